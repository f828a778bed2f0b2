// The ten-line voucher grid as the three windows that carry it use it: the journal window, the
// closing window's voucher tab and the setup window's template tab. One table of cases runs
// through all three: what each refuses (and with which words), and the rows each stores.
#include <gtest/gtest.h>

#include "journal/voucher_grid_windows_fixture.h"
#include "platform/print/recording_printer.h"
#include "statements/trial_balance_totals.h"

namespace zorv::testing {
namespace {

constexpr const char* kTransferRefused =
    "借方と貸方の両方が預金の行は登録できません\n預金から預金への振替は、諸口を使って銀行ごとに1行ずつ、2行で入力してください";
constexpr const char* kTotalTooLarge = "合計金額が大きすぎます（2,147,483,647円まで）";

// What 登録 refuses: each case spoils a sound one-line voucher, and every window beeps, says
// the same words, and stores nothing.
TEST_F(VoucherGridWindowsTest, EveryGridRefusesTheSameVouchersInTheSameWords) {
    struct Case {
        const char* what;
        std::function<void(GridWindow&)> enter;
        const char* message;
    };
    const Case cases[] = {
        // A transfer between two of the company's bank accounts on one line reaches one bank book.
        {"current to ordinary deposit on one line",
         [](GridWindow& g) {
             g.EnterLine(0, "預金振替", "当座預金", "1,000,000", "普通預金");
             g.EnterBank(0, "みずほ", "東京");
         },
         kTransferRefused},
        {"ordinary deposit on both sides",
         [](GridWindow& g) {
             g.EnterLine(0, "預金振替", "普通預金", "1,000,000", "普通預金");
             g.EnterBank(0, "りそな", "東京");
         },
         kTransferRefused},
        {"a transfer on line 2",
         [](GridWindow& g) {
             g.EnterLine(0, "売上", "売掛金", "1,000", "売上");
             g.EnterLine(1, "預金振替", "当座預金", "500", "普通預金");
             g.EnterBank(1, "みずほ", "東京");
         },
         kTransferRefused},
        // A deposit line belongs to one of the company's bank accounts.
        {"a deposit line without a bank",
         [](GridWindow& g) { g.EnterLine(0, "入金", "普通預金", "1,000", "売掛金"); },
         "1行目の銀行名または支店名が設定されていません"},
        {"a deposit line at a branch where the company has no account",
         [](GridWindow& g) {
             g.EnterLine(0, "入金", "普通預金", "1,000", "売掛金");
             g.EnterBank(0, "りそな", "大阪");
         },
         "1行目の銀行名または支店名が設定されていません"},
        {"a current deposit where the company keeps only an ordinary one",
         [](GridWindow& g) {
             g.EnterLine(0, "入金", "当座預金", "1,000", "売掛金");
             g.EnterBank(0, "りそな", "東京");
         },
         "1行目の銀行名または支店名が設定されていません"},
        {"a deposit line whose account was deleted beside the window",
         [this](GridWindow& g) {
             g.EnterLine(0, "入金", "普通預金", "1,000", "売掛金");
             g.EnterBank(0, "みずほ", "東京");
             db_->Execute(R"(DELETE FROM "T_取引銀行" WHERE "支店コード" = '0001001' AND "種別" = '普通預金')");
         },
         "1行目の銀行名または支店名が設定されていません"},
        // A line naming an account the chart lacks is no line of the books.
        {"an unknown debit account on line 2",
         [](GridWindow& g) {
             g.EnterLine(0, "消耗品", "仕入", "1,000", "現金");
             g.EnterLine(1, "消耗品", "消耗費", "300", "現金");
         },
         "借方勘定科目が登録されていません"},
        {"an unknown credit account on line 2",
         [](GridWindow& g) {
             g.EnterLine(0, "消耗品", "仕入", "1,000", "現金");
             g.EnterLine(1, "消耗品", "仕入", "300", "未払金");
         },
         "貸方勘定科目が登録されていません"},
        // Amounts: a box that holds no amount, and totals beyond what an amount can hold.
        {"an amount box changed to a text that is no number",
         [](GridWindow& g) {
             g.EnterLine(0, "売上", "売掛金", "1,000", "売上");
             g.Text9[0].setText("1,0x0");
         },
         "数値が正しくありません"},
        {"two lines of 2,147,483,647",
         [](GridWindow& g) {
             g.EnterLine(0, "売上", "売掛金", "2,147,483,647", "売上");
             g.EnterLine(1, "売上", "売掛金", "2,147,483,647", "売上");
         },
         kTotalTooLarge},
    };
    for (Kind kind : kKinds) {
        for (const Case& c : cases) {
            GridWindow g = OpenGrid(kind);
            SCOPED_TRACE(g.name + ": " + c.what);
            c.enter(g);
            host_.ClearRecord();
            g.Command1[1].UserClick();  // 登録
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(host_.LastMessage(), c.message);
            EXPECT_EQ(Count(g.table), 0);
            EXPECT_FALSE(g.Text1[0].Text().empty());  // the grid is kept
            CloseGrid(g);
        }
    }
}

// A voucher whose totals differ is asked about in every grid: No stores nothing, Yes stores it.
TEST_F(VoucherGridWindowsTest, EveryGridAsksAboutDifferentTotals) {
    for (Kind kind : kKinds) {
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        g.EnterLine(0, "雑費", "仕入", "1,000", "現金");
        g.Text9[0].setText("900");  // changed without its handler: the boxes are what is stored
        for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            host_.ClearRecord();
            host_.QueueAnswer(answer);
            g.Command1[1].UserClick();
            ASSERT_EQ(host_.Messages().size(), 1u);
            EXPECT_EQ(host_.Messages()[0].text,
                      "借方合計 1,000 と貸方合計 900 が相違します\n登録します　よろしいですか？");
            EXPECT_EQ(Count(g.table), answer == MsgResult::Yes ? 1 : 0);
        }
        EXPECT_EQ(StoredRows(g.table), (std::vector<std::string>{"1|雑費|511|1000|111|900||"}));
        CloseGrid(g);
    }
}

// A text typed into an amount box that is no amount, or beyond 32 bits: a beep, the message,
// the focus back in the box, nothing taken.
TEST_F(VoucherGridWindowsTest, EveryGridSaysWhatIsWrongWithATypedAmount) {
    for (Kind kind : kKinds) {
        for (const char* text : {"abc", "2,147,483,648"}) {
            GridWindow g = OpenGrid(kind);
            SCOPED_TRACE(g.name + ": " + text);
            g.EnterLine(0, "売上", "売掛金", "1,000", "売上");
            host_.ClearRecord();
            g.Enter(g.Text8[1], text);
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(host_.LastMessage(), "数値が正しくありません");
            EXPECT_EQ(g.window.ActiveControl(), &g.Text8[1]);
            EXPECT_EQ(g.Text9[1].Text(), "");
            EXPECT_EQ(g.Text8[10].Text(), "1,000");
            CloseGrid(g);
        }
    }
}

// The journal window's own "save as template" asks and refuses as the grids do.
TEST_F(VoucherGridWindowsTest, TheJournalsTemplateSaveChecksAsTheGridsDo) {
    GridWindow g = OpenGrid(Kind::Journal);
    g.EnterLine(0, "預金振替", "当座預金", "1,000", "普通預金");
    g.EnterBank(0, "みずほ", "東京");
    host_.ClearRecord();
    g.Command1[10].UserClick();
    EXPECT_EQ(host_.LastMessage(), kTransferRefused);
    EXPECT_EQ(Count("T_仕訳定型"), 0);

    g.Command1[0].UserClick();
    g.EnterLine(0, "雑費", "仕入", "1,000", "現金");
    g.Text9[0].setText("900");
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::No);
    g.Command1[10].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].text,
              "借方合計 1,000 と貸方合計 900 が相違します\n定型仕訳登録します　よろしいですか？");
    EXPECT_EQ(Count("T_仕訳定型"), 0);
    CloseGrid(g);
}

// What every grid stores for ordinary work, as it stored it before the grid's rules were made
// one: a three-line split with a tax line, 更新 that adds a line, 金額補正 then 更新, 削除, and a
// write that fails.
TEST_F(VoucherGridWindowsTest, OrdinaryWorkStoresTheSameRowsAsBefore) {
    // The three windows store the same rows.
    const std::vector<std::string> registered = {"1|仕入計上|511|10000|211|10000||", "2|消費税|131|1000|211|1000||",
                                                 "3|入金|112|5000|121|5000|0005|0005001"};
    std::vector<std::string> updated = registered;
    updated.push_back("4|追加|611|700|111|700||");
    std::vector<std::string> corrected = updated;
    corrected[0] = "1|仕入計上|511|3300|211|3300||";
    for (Kind kind : kKinds) {
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        host_.ClearRecord();
        g.EnterLine(0, "仕入計上", "仕入", "10,000", "買掛金");
        g.EnterLine(1, "消費税", "仮払消費税", "", "");  // the automatic tax line: 10 % of 10,000
        EXPECT_EQ(g.Text8[1].Text(), "1000");
        g.EnterLine(2, "入金", "普通預金", "5,000", "売掛金");
        g.EnterBank(2, "りそな", "東京");
        g.Command1[1].UserClick();  // 登録
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        EXPECT_EQ(StoredRows(g.table), registered);

        // 更新 of the recalled voucher with one line more.
        g.list.UserSelect(1);
        g.EnterLine(3, "追加", "給与手当", "700", "現金");
        g.Command1[2].UserClick();
        EXPECT_EQ(StoredRows(g.table), updated);

        // 金額補正: line 1 turns from the gross amount into what lines 2 to 4 leave, then 更新.
        g.list.UserSelect(0);
        g.Command1[7].UserClick();
        EXPECT_EQ(g.Text8[0].Text(), "3,300");
        EXPECT_EQ(g.Text8[10].Text(), "10,000");
        g.Command1[2].UserClick();
        EXPECT_EQ(StoredRows(g.table), corrected);

        // A write that fails stores nothing and keeps the grid.
        g.list.UserSelect(0);
        db_->Execute("CREATE TRIGGER fail BEFORE INSERT ON \"" + g.table +
                     "\" BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        host_.ClearRecord();
        g.Command1[1].UserClick();
        EXPECT_NE(host_.LastMessage().find("保存されていません"), std::string::npos);
        EXPECT_EQ(StoredRows(g.table), corrected);
        EXPECT_EQ(g.Text1[3].Text(), "追加");
        db_->Execute("DROP TRIGGER fail");

        // 削除 of the voucher takes every row of it.
        g.list.UserSelect(2);
        host_.QueueAnswer(MsgResult::Yes);
        g.Command1[3].UserClick();
        EXPECT_EQ(Count(g.table), 0);
        CloseGrid(g);
    }
}

// A recall over typing stored nowhere asks first in every grid: No keeps the grid and the list
// on the voucher being corrected, which 更新 then stores; Yes recalls. Clicking through stored
// vouchers asks nothing.
TEST_F(VoucherGridWindowsTest, ARecallOverTypingAsksFirst) {
    const std::map<std::string, std::string> titles = {
        {"journal", "仕訳入力"}, {"closing", "決算処理"}, {"templates", "定型仕訳入力"}};
    // What a click of the list recalls, by window.
    const std::map<std::string, std::string> recalled = {
        {"journal", "仕訳"}, {"closing", "決算仕訳"}, {"templates", "定型仕訳"}};
    for (Kind kind : kKinds) {
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        g.EnterLine(0, "給与", "給与手当", "8,000", "現金");
        g.Command1[1].UserClick();  // 登録
        g.Command1[0].UserClick();  // 入力クリア
        g.EnterLine(0, "売上", "売掛金", "5,000", "売上");
        g.Command1[1].UserClick();
        host_.ClearRecord();
        g.list.UserSelect(g.LineShowing("給与"));
        g.list.UserSelect(g.LineShowing("売上"));
        g.list.UserSelect(g.LineShowing("給与"));
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();

        g.Enter(g.Text1[0], "給与（訂正）");
        const int corrected = g.list.ListIndex();
        host_.QueueAnswer(MsgResult::No);
        g.list.UserSelect(g.LineShowing("売上"));
        ASSERT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), "入力中の仕訳は登録も更新もされていません\n" + recalled.at(g.name) +
                                           "を呼び出すと、入力中の内容は消えます　よろしいですか？");
        EXPECT_EQ(host_.Messages().back().title, titles.at(g.name));
        EXPECT_EQ(g.Text1[0].Text(), "給与（訂正）");
        EXPECT_EQ(g.list.ListIndex(), corrected);
        g.Command1[2].UserClick();  // 更新: the corrected voucher
        const std::vector<std::string> rows = StoredRows(g.table);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return r.find("|給与（訂正）|") != std::string::npos; }), 1);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return r.find("|売上|") != std::string::npos; }), 1);
        EXPECT_EQ(rows.size(), 2u);

        g.list.UserSelect(g.LineShowing("給与"));
        g.Enter(g.Text1[0], "給与（再訂正）");
        host_.QueueAnswer(MsgResult::Yes);
        g.list.UserSelect(g.LineShowing("売上"));
        EXPECT_EQ(g.Text1[0].Text(), "売上");
        EXPECT_EQ(StoredRows(g.table), rows);
        CloseGrid(g);
    }
}

// A closing voucher recalled in both the journal window and the closing window and changed or
// deleted in one of them: the other's 更新 or 削除 writes nothing over it and says so once, also
// when the journal window read its journal again in between (a print and an automatic journal,
// which read the file first, a write that failed, its return to the front): that read lets the
// recalled voucher go with the word, or the press compares the file with the rows it recalled,
// not with the rows read again.
TEST_F(VoucherGridWindowsTest, AVoucherChangedInTheOtherWindowIsNotWrittenOver) {
    enum class Between { Nothing, Print, AutomaticJournal, FailedWrite, BackToFront };
    struct Case {
        Kind stale;
        int otherButton, staleButton;  // 2 更新, 3 削除
        Between between;
        const char* told;              // the start of what the stale window says
    };
    const char* journalTold = "呼び出していた仕訳がほかの画面で変更または削除されたため、";
    const char* closingTold = "呼び出していた決算仕訳がほかの画面で変更または削除されたため、";
    std::vector<Case> cases = {{Kind::Closing, 2, 2, Between::Nothing, closingTold},
                               {Kind::Closing, 3, 2, Between::Nothing, closingTold},
                               {Kind::Closing, 2, 3, Between::Nothing, closingTold}};
    for (Between between :
         {Between::Nothing, Between::Print, Between::AutomaticJournal, Between::FailedWrite, Between::BackToFront})
        for (auto [otherButton, staleButton] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}})
            cases.push_back({Kind::Journal, otherButton, staleButton, between, journalTold});
    // 内税, so that the journal window offers its month-end journal.
    db_->Execute(R"(UPDATE "会計設定" SET "処理方法" = '2')");
    RecordingPrinter printer;
    host_.SetPrinter(printer);
    for (const Case& c : cases) {
        GridWindow closing = OpenGrid(Kind::Closing);
        closing.EnterLine(0, "決算整理", "給与手当", "1,000", "現金");
        closing.Command1[1].UserClick();
        GridWindow journal = OpenGrid(Kind::Journal);
        GridWindow& stale = c.stale == Kind::Journal ? journal : closing;
        GridWindow& other = c.stale == Kind::Journal ? closing : journal;
        SCOPED_TRACE(stale.name + " " + std::to_string(c.otherButton) + " " + std::to_string(c.staleButton) +
                     " after " + std::to_string(static_cast<int>(c.between)));
        journal.list.UserSelect(journal.LineShowing("決算整理"));
        closing.list.UserSelect(closing.LineShowing("決算整理"));
        ASSERT_EQ(stale.Text1[0].Text(), "決算整理");

        other.Enter(other.Text1[0], "決算整理（他）");
        if (c.otherButton == 3) host_.QueueAnswer(MsgResult::Yes);
        other.Command1[c.otherButton].UserClick();
        const std::vector<std::string> rows = StoredRows("T_仕訳");
        const std::int64_t history = Count("T_仕訳変更履歴");

        stale.Enter(stale.Text1[0], "決算整理（古）");
        host_.ClearRecord();
        switch (c.between) {
            case Between::Nothing:
                break;
            case Between::Print:
                // A journal that the other window's 削除 emptied has no book to print: no question.
                if (c.otherButton != 3) host_.QueueAnswer(MsgResult::Yes);
                stale.Command1[5].UserClick();
                break;
            case Between::AutomaticJournal:
                host_.QueueAnswer(MsgResult::Yes);
                stale.Command1[8].UserClick();  // 月末消費税仕訳登録（内税）: nothing to post
                break;
            case Between::FailedWrite:
                db_->Execute(R"(CREATE TRIGGER fail BEFORE INSERT ON "T_仕訳" BEGIN SELECT RAISE(ABORT, 'disk full'); END)");
                stale.Command1[1].UserClick();  // 登録 of the grid as a new voucher, refused by the file
                db_->Execute("DROP TRIGGER fail");
                break;
            case Between::BackToFront:
                windows_->Show(stale.window.FormName());  // the menu brings it to the front
                break;
        }
        ASSERT_EQ(host_.PendingAnswers(), 0);
        // A window that read the file between let the voucher go and said so then; its 更新 and
        // 削除 then say that no voucher is chosen.
        const bool letGo = stale.list.ListIndex() < 0;
        if (c.staleButton == 3 && !letGo) host_.QueueAnswer(MsgResult::Yes);
        stale.Command1[c.staleButton].UserClick();
        EXPECT_EQ(host_.PendingAnswers(), 0);
        const std::string pressed = c.staleButton == 2 ? "更新" : "削除";
        EXPECT_EQ(host_.LastMessage().rfind(letGo ? pressed + "する仕訳が選ばれていない" : c.told, 0), 0u)
            << host_.LastMessage();
        // Said once, when the window let the voucher go or refused the press.
        EXPECT_EQ(std::count_if(host_.Messages().begin(), host_.Messages().end(),
                                [&](const auto& m) { return m.text.rfind(c.told, 0) == 0; }),
                  1)
            << host_.LastMessage();
        EXPECT_EQ(StoredRows("T_仕訳"), rows);
        EXPECT_EQ(Count("T_仕訳変更履歴"), history);
        EXPECT_EQ(stale.Text1[0].Text(), "決算整理（古）");  // the grid kept
        journal.window.Unload();
        CloseGrid(closing);
    }
}

// A voucher whose rows carry one number on two dates (written by an older program or mended by
// hand), its rows side by side in the list or apart, with another voucher between: recalled from
// either date it shows every row of its number, and is no voucher changed elsewhere; 更新 stores
// every row as the grid shows it, on the grid's date and numbered from 1, 削除 deletes every row,
// and the history keeps every row, in the journal window and in the closing window alike.
TEST_F(VoucherGridWindowsTest, AVoucherIsEveryRowOfItsNumberWhateverItsDates) {
    struct Case {
        const char* what;
        bool apart;            // another voucher's row lies between the two dates
        const char* recalled;  // the line clicked
        int button;            // 更新 2, 削除 3
    };
    const Case cases[] = {
        {"side by side, 更新 from the first date", false, "二日付の一行目", 2},
        {"side by side, 更新 from the second date", false, "二日付の二行目", 2},
        {"apart, 更新 from the first date", true, "二日付の一行目", 2},
        {"apart, 更新 from the second date", true, "二日付の二行目", 2},
        {"apart, 削除 from the first date", true, "二日付の一行目", 3},
        {"apart, 削除 from the second date", true, "二日付の二行目", 3},
    };
    auto voucherRows = [this] {
        std::vector<std::string> rows = StoredRows("T_仕訳");
        std::erase_if(rows, [](const std::string& row) { return row.find("あいだの仕訳") != std::string::npos; });
        return rows;
    };
    auto history = [this] {
        std::vector<std::string> rows;
        auto rs = db_->OpenRecordset(R"(SELECT "追番" || ' ' || "摘要" || ' ' || "日付" || ' ' || "変更理由"
                                         FROM "T_仕訳変更履歴" ORDER BY "日付", "追番")",
                                     RecordsetType::Snapshot);
        for (; !rs->IsEmpty() && !rs->Eof(); rs->MoveNext()) rows.push_back(rs->Text(0));
        return rows;
    };
    for (Kind kind : {Kind::Journal, Kind::Closing}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind == Kind::Journal ? "journal: " : "closing: ") + c.what);
            const int closing = kind == Kind::Closing ? 1 : 0;
            db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                           VALUES ('240501090000', 1, '2024-05-01', '二日付の一行目', '611', '111', 1000, 1000, ?),
                                  ('240501090000', 2, '2024-05-03', '二日付の二行目', '611', '111', 2000, 2000, ?))",
                         {closing, closing});
            if (c.apart)
                db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                               VALUES ('240502090000', 1, '2024-05-02', 'あいだの仕訳', '611', '111', 500, 500, ?))",
                             {closing});
            GridWindow g = OpenGrid(kind);
            g.list.UserSelect(g.LineShowing(c.recalled));
            // The whole voucher, from its first row.
            EXPECT_EQ(g.Text1[0].Text(), "二日付の一行目");
            EXPECT_EQ(g.Text1[1].Text(), "二日付の二行目");
            EXPECT_EQ(g.Text8[10].Text(), "3,000");
            host_.ClearRecord();
            if (c.button == 2) {
                g.Enter(g.Text1[0], "二日付の一行目（訂正）");
                g.Command1[2].UserClick();  // 更新
                EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
                EXPECT_EQ(voucherRows(), (std::vector<std::string>{"1|二日付の一行目（訂正）|611|1000|111|1000||",
                                                                   "2|二日付の二行目|611|2000|111|2000||"}));
                EXPECT_EQ(db_->QueryValue(R"(SELECT group_concat(DISTINCT "日付") FROM "T_仕訳"
                                             WHERE "伝票番号" = '240501090000')")
                              .Text(),
                          "2024-05-01");
            } else {
                host_.QueueAnswer(MsgResult::Yes);
                g.Command1[3].UserClick();  // 削除
                EXPECT_EQ(host_.PendingAnswers(), 0);
                EXPECT_EQ(host_.BeepCount(), 0) << host_.LastMessage();
                EXPECT_TRUE(voucherRows().empty());
            }
            const std::string reason = c.button == 2 ? "1" : "2";
            EXPECT_EQ(history(), (std::vector<std::string>{"1 二日付の一行目 2024-05-01 " + reason,
                                                           "2 二日付の二行目 2024-05-03 " + reason}));
            EXPECT_EQ(Count("T_仕訳"), (c.button == 2 ? 2 : 0) + (c.apart ? 1 : 0));
            EXPECT_EQ(g.list.ListCount(), static_cast<int>(Count("T_仕訳")));
            CloseGrid(g);
        }
    }
}

// 更新 and 削除 with no voucher recalled from the list say what to do, ask nothing and write
// nothing; the typing stays for 登録.
TEST_F(VoucherGridWindowsTest, UpdateAndDeleteWithNoVoucherRecalledSayWhatToDo) {
    for (Kind kind : {Kind::Journal, Kind::Closing}) {
        for (int button : {2, 3}) {
            GridWindow g = OpenGrid(kind);
            g.EnterLine(0, "保存済み", "給与手当", "1,000", "現金");
            g.Command1[1].UserClick();  // 登録: a voucher in the list, none recalled
            ASSERT_EQ(g.list.ListCount(), 1);
            g.EnterLine(0, "入力中", "給与手当", "2,000", "現金");
            const std::vector<std::string> rows = StoredRows("T_仕訳");
            const std::string action = button == 2 ? "更新" : "削除";
            SCOPED_TRACE(g.name + " " + action);
            host_.ClearRecord();
            g.Command1[button].UserClick();
            ASSERT_EQ(host_.Messages().size(), 1u);
            EXPECT_EQ(host_.LastMessage(),
                      action + "する仕訳が選ばれていないため、" + action + "しませんでした\n" +
                          (kind == Kind::Journal ? "仕訳リスト" : "決算仕訳リスト") + "から" + action +
                          "する仕訳を選んでください（入力中の内容は、登録すると新しい仕訳として登録されます）");
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(StoredRows("T_仕訳"), rows);
            EXPECT_EQ(Count("T_仕訳変更履歴"), 0);
            EXPECT_EQ(g.Text1[0].Text(), "入力中");
            CloseGrid(g);
        }
    }
}

// A stored line with an amount on a side without an account code (a file of an earlier version,
// a hand-edited one) is recalled with that amount beside the empty account box in every grid:
// given its account, 更新 stores the line with the amount it had.
TEST_F(VoucherGridWindowsTest, ALineWithoutAnAccountIsRecalledWithItsAmountAndTakesOne) {
    struct Case {
        const char* what;
        const char* debit;  // SQL literal
        const char* credit;
        bool debitMissing;
        const char* account;
    };
    const Case cases[] = {
        {"a Null debit code", "NULL", "'111'", true, "給与手当"},
        {"an empty credit code", "'611'", "''", false, "現金"},
    };
    for (Kind kind : kKinds) {
        for (const Case& c : cases) {
            const bool journal = kind != Kind::Templates;
            db_->Execute(std::string("INSERT INTO ") +
                         (journal ? R"("T_仕訳" ("伝票番号", "日付", "決算仕訳", )"
                                  : R"("T_仕訳定型" ("仕訳ID", "表示順位", "決算仕訳", )") +
                         R"("追番", "摘要", "借方コード", "貸方コード", "入金", "出金") VALUES ('240501090000', )" +
                         (journal ? "'2024-05-01', " : "'1', ") + (kind == Kind::Closing ? "1, " : "0, ") +
                         "1, '手入力の行', " + c.debit + ", " + c.credit + ", 5000, 5000)");
            GridWindow g = OpenGrid(kind);
            SCOPED_TRACE(g.name + ": " + c.what);
            g.list.UserSelect(g.LineShowing("手入力の行"));
            ComboBox& account = c.debitMissing ? g.Combo1[0] : g.Combo7[0];
            EXPECT_EQ(account.Text(), "");
            EXPECT_EQ(g.Text8[0].Text(), "5,000");
            EXPECT_EQ(g.Text9[0].Text(), "5,000");
            g.Enter(account, c.account);
            host_.ClearRecord();
            g.Command1[2].UserClick();  // 更新
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            EXPECT_EQ(StoredRows(g.table), std::vector<std::string>{"1|手入力の行|611|5000|111|5000||"});
            CloseGrid(g);
        }
    }
}

// The journal window and the setup window side by side on one file: a company bank account
// deleted in the setup window is no longer one that the journal window's 登録 accepts.
TEST_F(VoucherGridWindowsTest, ABankAccountDeletedBesideTheJournalWindowIsRefused) {
    GridWindow journal = OpenGrid(Kind::Journal);
    Form31& setup = OpenOnTab(Form31::kAccountsPage);
    ASSERT_EQ(setup.List7.ListCount(), 3);
    setup.List7.UserSelect(0);  // みずほ 東京 普通預金, used by no line
    EXPECT_EQ(setup.Combo2[0].Text(), "みずほ");
    setup.Command8[2].UserClick();  // 削除
    ASSERT_EQ(setup.List7.ListCount(), 2);

    journal.EnterLine(0, "入金", "普通預金", "1,000", "売掛金");
    journal.EnterBank(0, "みずほ", "東京");
    host_.ClearRecord();
    journal.Command1[1].UserClick();
    EXPECT_EQ(host_.LastMessage(), "1行目の銀行名または支店名が設定されていません");
    EXPECT_EQ(Count("T_仕訳"), 0);

    // The account that still stands is taken.
    journal.EnterBank(0, "りそな", "東京");
    host_.ClearRecord();
    journal.Command1[1].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(StoredRows("T_仕訳"), (std::vector<std::string>{"1|入金|112|1000|121|1000|0005|0005001"}));
}

// One table through the three grids: 登録 of a voucher whose second line leaves an account box
// empty, what is stored (or the refusal, its words and the box it points at), and the books.
TEST_F(CarriedDepositTest, TheBankRulesJudgeTheAccountALineIsStoredWith) {
    auto bankFee = [](GridWindow& g) { EnterSampleBankLine(g, "振込手数料", "支払手数料", "1,000", "普通預金"); };
    auto sale = [](GridWindow& g) { EnterSampleBankLine(g, "売上", "普通預金", "10,000", "売上高"); };
    auto creditLine = [](GridWindow& g, const std::string& description, const std::string& credit,
                         const std::string& amount) {
        g.Enter(g.Text1[1], description);
        g.Enter(g.Combo7[1], credit);
        g.Enter(g.Text9[1], amount);
        g.EmptyAccount(1, true);
    };
    const std::vector<Case> cases = {
        // The fee's second line takes 普通預金 and its bank: the row reaches 三井住友's book.
        {"a split fee whose second line leaves the credit box empty",
         [&](GridWindow& g) {
             bankFee(g);
             g.EnterLine(1, "振込雑費", "雑費", "500", "");
             g.EmptyAccount(1, false);
         },
         "", nullptr,
         {"1|振込手数料|722|1000|103|1000|0009|0009034", "2|振込雑費|735|500|103|500|0009|0009034"}},
        // 普通預金 carried beside a typed 当座預金: a transfer between two banks on one line.
        {"a carried ordinary deposit beside a current deposit",
         [&](GridWindow& g) {
             sale(g);
             creditLine(g, "振替", "当座預金", "3,000");
             g.EnterBank(1, "みずほ", "八重洲口");
         },
         kTransferRefused, [](GridWindow& g) -> Control& { return g.Combo1[1]; }, {}},
        // 普通預金 carried to a line naming みずほ 八重洲口, where the company keeps only 当座預金.
        {"a carried ordinary deposit at a bank that holds no ordinary account",
         [&](GridWindow& g) {
             sale(g);
             creditLine(g, "入金", "売掛金", "2,000");
             g.EnterBank(1, "みずほ", "八重洲口");
         },
         "2行目の銀行名または支店名が設定されていません", [](GridWindow& g) -> Control& { return g.Combo8[1]; }, {}},
        // A carried account that is no deposit carries no bank.
        {"a carried salary account beside a withholding",
         [&](GridWindow& g) {
             g.EnterLine(0, "給与", "給与手当", "300,000", "普通預金");
             g.EnterBank(0, "三井住友", "日本橋東");
             creditLine(g, "源泉所得税", "預り金", "20,000");
         },
         "", nullptr,
         {"1|給与|702|300000|103|300000|0009|0009034", "2|源泉所得税|702|20000|309|20000||"}},
    };
    RegisterInEveryGrid(cases);
}

// 更新 alike: a line added to a recalled voucher with its credit box empty takes the carried
// deposit account and its bank; naming another bank there is refused.
TEST_F(CarriedDepositTest, AnUpdateCarriesTheBankAsARegisterDoes) {
    for (Kind kind : kKinds) {
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        const std::int64_t last = LastRid(g.table);
        EnterSampleBankLine(g, "ネット振込手数料", "支払手数料", "1,000", "普通預金");
        g.EnterLine(1, "振込雑費", "雑費", "500", "");
        g.EmptyAccount(1, false);
        g.Command1[1].UserClick();

        g.list.UserSelect(g.LineShowing("ネット振込手数料"));
        ASSERT_EQ(g.Combo7[1].Text(), "普通預金");  // recalled as stored
        EXPECT_EQ(g.Combo8[1].Text(), "三井住友");
        g.EnterLine(2, "振込雑費", "雑費", "200", "");
        g.EmptyAccount(2, false);
        host_.ClearRecord();
        g.Command1[2].UserClick();  // 更新
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        const std::vector<std::string> updated = {"1|ネット振込手数料|722|1000|103|1000|0009|0009034",
                                                  "2|振込雑費|735|500|103|500|0009|0009034",
                                                  "3|振込雑費|735|200|103|200|0009|0009034"};
        std::vector<std::string> rows = RowsAfter(g.table, last);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, updated);
        ExpectEveryBankBookEqualsItsLedger();

        g.list.UserSelect(g.LineShowing("ネット振込手数料"));
        g.EnterLine(3, "入金", "雑費", "700", "");
        g.EmptyAccount(3, false);
        g.EnterBank(3, "みずほ", "八重洲口");
        host_.ClearRecord();
        g.Command1[2].UserClick();
        EXPECT_EQ(host_.LastMessage(), "4行目の銀行名または支店名が設定されていません");
        EXPECT_EQ(g.window.ActiveControl(), &g.Combo8[3]);
        rows = RowsAfter(g.table, last);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, updated);
        g.window.Unload();
        windows_->Collect();
        db_->Execute("DELETE FROM \"" + g.table + "\" WHERE rid > ?", {last});
    }
}

// An account out of use takes no amount: the totals pass, the trial balance and the statements
// count only the accounts in use. One table through the three grids on the sample company,
// whose chart has 賃借料 (725) and 定期預金 (105) out of use.
class OutOfUseAccountTest : public CarriedDepositTest {
  protected:
    std::int64_t JournalSum(const char* amount) {
        return db_->QueryValue(std::string("SELECT sum(\"") + amount + R"(") FROM "T_仕訳" j, "会計設定" s
                                WHERE j."日付" BETWEEN s."会計期間開始日" AND s."会計期間終了日")")
            .Int64();
    }
    bool InUse(const char* code) {
        return db_->QueryValue(R"(SELECT "適用" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {code}).Bool();
    }
};

TEST_F(OutOfUseAccountTest, EveryGridRefusesAnAccountOutOfUse) {
    constexpr const char* kRentOutOfUse =
        "借方勘定科目「賃借料」は使用していない勘定科目です\n導入初期設定の期首残高設定で「使用」にしてから入力してください";
    RegisterInEveryGrid({
        {"賃借料 typed by name",
         [](GridWindow& g) { g.EnterLine(0, "事務所家賃", "賃借料", "50,000", "現金"); }, kRentOutOfUse,
         [](GridWindow& g) -> Control& { return g.Combo1[0]; }, {}},
        {"定期預金 typed on the credit side",
         [](GridWindow& g) { g.EnterLine(0, "定期預金へ", "雑費", "30,000", "定期預金"); },
         "貸方勘定科目「定期預金」は使用していない勘定科目です\n導入初期設定の期首残高設定で「使用」にしてから入力してください",
         [](GridWindow& g) -> Control& { return g.Combo7[0]; }, {}},
        {"賃借料 on a second line whose credit is carried",
         [](GridWindow& g) {
             g.EnterLine(0, "雑費", "雑費", "1,000", "現金");
             g.EnterLine(1, "事務所家賃", "賃借料", "50,000", "");
             g.EmptyAccount(1, false);
         },
         kRentOutOfUse, [](GridWindow& g) -> Control& { return g.Combo1[1]; }, {}},
    });
    for (Kind kind : kKinds) {
        // Its code is refused where it is typed, as before.
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name + ": 725 typed");
        const std::int64_t last = LastRid(g.table);
        g.EnterLine(0, "事務所家賃", "", "50,000", "現金");
        host_.ClearRecord();
        g.Enter(g.Combo1[0], "725");
        EXPECT_EQ(host_.LastMessage(), "勘定科目コードが登録されていません");
        g.Command1[1].UserClick();
        EXPECT_EQ(RowsAfter(g.table, last), std::vector<std::string>{});
        g.window.Unload();
        windows_->Collect();
    }
    // The journal window's 定型仕訳登録 judges the name as 登録 does.
    GridWindow g = OpenGrid(Kind::Journal);
    const std::int64_t last = LastRid("T_仕訳定型");
    g.EnterLine(0, "事務所家賃", "賃借料", "50,000", "現金");
    host_.ClearRecord();
    g.Command1[10].UserClick();
    EXPECT_EQ(host_.LastMessage(), kRentOutOfUse);
    EXPECT_EQ(RowsAfter("T_仕訳定型", last), std::vector<std::string>{});
}

// A voucher stored before the rule (or while its account was in use) is recalled as it stands;
// its 更新 is refused until the account is in use again.
TEST_F(OutOfUseAccountTest, AStoredVoucherOnAnAccountOutOfUseIsShownButNotUpdated) {
    const std::vector<std::string> stored = {"1|臨時倉庫賃料|725|50000|101|50000||"};
    for (Kind kind : kKinds) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1 WHERE "勘定科目コード" = '725')");
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        const std::int64_t last = LastRid(g.table);
        g.EnterLine(0, "臨時倉庫賃料", "賃借料", "50,000", "現金");
        g.Command1[1].UserClick();
        ASSERT_EQ(RowsAfter(g.table, last), stored);
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" = '725')");

        g.list.UserSelect(g.LineShowing("臨時倉庫賃料"));
        EXPECT_EQ(g.Combo1[0].Text(), "賃借料");
        g.Enter(g.Text8[0], "60,000");
        host_.ClearRecord();
        g.Command1[2].UserClick();  // 更新
        EXPECT_EQ(host_.LastMessage(),
                  "借方勘定科目「賃借料」は使用していない勘定科目です\n導入初期設定の期首残高設定で「使用」にしてから入力してください");
        EXPECT_EQ(g.window.ActiveControl(), &g.Combo1[0]);
        EXPECT_EQ(RowsAfter(g.table, last), stored);
        g.window.Unload();
        windows_->Collect();
        db_->Execute("DELETE FROM \"" + g.table + "\" WHERE rid > ?", {last});
    }
}

// The bookkeeper refused, puts 賃借料 in use in the setup window beside, and presses 登録 again:
// the voucher is stored and the closing's trial balance counts it.
TEST_F(OutOfUseAccountTest, AnAccountPutInUseBesideTheGridIsTakenAndCounted) {
    for (Kind kind : kKinds) {
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        const std::int64_t last = LastRid(g.table);
        g.EnterLine(0, "事務所家賃", "賃借料", "50,000", "現金");
        g.Command1[1].UserClick();
        ASSERT_EQ(RowsAfter(g.table, last), std::vector<std::string>{});

        Form31& setup = kind == Kind::Templates ? static_cast<Form31&>(g.window) : windows_->Show<Form31>("Form31");
        if (!Shared().EditEnabled) setup.Command5[0].UserClick();  // 編集 (its load leaves edit mode)
        setup.SSTab1.UserSelectTab(Form31::kAccountsPage);
        for (int i = 0; i < setup.List2.ListCount(); ++i)
            if (setup.List2.List(i).rfind("725 ", 0) == 0) setup.List2.UserSelect(i);
        ASSERT_EQ(setup.Text5[1].Text(), "賃借料");
        setup.Check2[0].setValue(CheckBox::Checked);
        setup.Command2[1].UserClick();  // 更新
        ASSERT_TRUE(InUse("725"));
        if (kind == Kind::Templates) setup.SSTab1.UserSelectTab(Form31::kTemplatesPage);

        host_.ClearRecord();
        g.Command1[1].UserClick();
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        EXPECT_EQ(RowsAfter(g.table, last), std::vector<std::string>{"1|事務所家賃|725|50000|101|50000||"});

        Form34& closing = kind == Kind::Closing ? static_cast<Form34&>(g.window) : windows_->Show<Form34>("Form34");
        closing.Command1[12].UserClick();  // 決算処理
        const auto [debit, credit] = TrialBalanceTotals(closing);
        EXPECT_EQ(debit, credit);
        EXPECT_EQ(debit, JournalSum("入金"));
        EXPECT_EQ(credit, JournalSum("出金"));

        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
        db_->Execute("DELETE FROM \"" + g.table + "\" WHERE rid > ?", {last});
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" = '725')");
    }
}

}  // namespace
}  // namespace zorv::testing
