// Form9's 登録, 更新 and 削除 with the change history.
#include <gtest/gtest.h>

#include <functional>

#include "journal/form9_fixture.h"
#include "journal/voucher_grid_cases.h"
#include "platform/print/recording_printer.h"

namespace zorv::testing {
namespace {

class Form9RegisterTest : public Form9Test {
  protected:
    // A three-line sale: 売掛金 / 売上, the tax line, and a bank line on line 4 (line 3 empty).
    void EnterSale(Form9& form) {
        EnterLine(0, "売上", "売掛金", "10000", "売上");
        Enter(form.Combo11[0], "山田商事");
        EnterLine(1, "消費税", "売掛金", "1000", "仮受消費税");
        EnterLine(3, "入金", "普通預金", "11000", "売掛金");
        Enter(form.Combo11[3], "O'Brien商店");
        Enter(form.Combo8[3], "りそな");
        Enter(form.Combo9[3], "東京");
    }
    std::unique_ptr<Recordset> Rows(const std::string& voucher = {}) {
        if (voucher.empty()) return db_->OpenRecordset("Q_仕訳台帳", RecordsetType::Snapshot);
        return db_->OpenRecordset("SELECT * FROM \"Q_仕訳台帳\" WHERE \"伝票番号\" = '" + voucher + "'",
                                  RecordsetType::Snapshot);
    }
};

TEST_F(Form9RegisterTest, RegisterStoresTheLinesWithAmounts) {
    Form9& form = OpenForEdit();
    SetDate("2024年", "4月", "1日");
    EnterSale(form);
    form.Command1[1].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    auto rs = Rows();
    ASSERT_EQ(rs->RecordCount(), 3u);
    struct Expected {
        int line;
        const char* customer;
        const char* debit;
        const char* credit;
        int amount;
        const char* bank;
        const char* branch;
    };
    const Expected expected[] = {
        {1, "山田商事", "121", "411", 10000, "", ""},
        {2, "山田商事", "121", "212", 1000, "", ""},
        {3, "O'Brien商店", "112", "121", 11000, "0005", "0005001"},  // the 東京 branch of りそな
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(rs->Text("伝票番号"), "240510100000");
        EXPECT_EQ(rs->Int("追番"), e.line);
        EXPECT_EQ(rs->DateField("日付"), (Date{2024, 4, 1}));
        EXPECT_EQ(rs->Text("取引先"), e.customer);
        EXPECT_EQ(rs->Text("借方コード"), e.debit);
        EXPECT_EQ(rs->Text("貸方コード"), e.credit);
        EXPECT_EQ(rs->Int("入金"), e.amount);
        EXPECT_EQ(rs->Int("出金"), e.amount);
        EXPECT_EQ(rs->Text("銀行コード"), e.bank);
        EXPECT_EQ(rs->Text("支店コード"), e.branch);
        EXPECT_FALSE(rs->Bool("決算仕訳"));
        rs->MoveNext();
    }
    EXPECT_EQ(form.List2.ListCount(), 3);
    EXPECT_EQ(form.List2.ListIndex(), -1);
    EXPECT_EQ(form.Text1[0].Text(), "売上");  // the grid stays filled
}

TEST_F(Form9RegisterTest, TwoRegistersInOneSecondAreTwoVouchers) {
    Form9& form = OpenForEdit();
    EnterLine(0, "売上", "現金", "500", "売上");
    form.Command1[1].UserClick();
    form.Command1[1].UserClick();
    EXPECT_EQ(Rows("240510100000")->RecordCount(), 1u);
    EXPECT_EQ(Rows("240510100001")->RecordCount(), 1u);
    host_.QueueAnswer(MsgResult::Yes);
    form.List2.UserSelect(0);
    form.Command1[3].UserClick();
    EXPECT_EQ(Count("T_仕訳"), 1);
    EXPECT_EQ(Rows("240510100001")->RecordCount(), 1u);
}

TEST_F(Form9RegisterTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(Form9&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"empty line 1", [](Form9& f) { f.Text1[0].setText(""); },
         "摘要または勘定科目名が設定されていません"},
        {"unknown debit on line 1", [](Form9& f) { f.Combo1[0].setText("交際費"); },
         "借方勘定科目が登録されていません"},
        {"unknown account on line 3",
         [this](Form9& f) {
             EnterLine(2, "雑費", "現金", "10", "謎の科目");
             (void)f;
         },
         "貸方勘定科目が登録されていません"},
        {"deposit line without a branch", [](Form9& f) { f.Combo9[3].setText(""); },
         "4行目の銀行名または支店名が設定されていません"},
        {"deposit line with a branch of another bank",
         [](Form9& f) {
             f.Combo8[3].setText("みずほ");
             f.Combo9[3].setText("大阪");
         },
         "4行目の銀行名または支店名が設定されていません"},
        {"impossible date", [this](Form9&) { SetDate("2023年", "2月", "29日"); }, "日付が正しくありません"},
        // Line 1 is not stored: line 2's empty credit box has no account carried down to it.
        {"line 2 without a credit account under an unstored line 1",
         [](Form9& f) {
             f.Text8[0].setText("");
             f.Text9[0].setText("");
             f.Combo7[1].setText("");
         },
         "摘要または勘定科目名が設定されていません"},
        // The other box still shows the amount and the totals count it on both sides: storing 0
        // on one side would write an unbalanced line behind balanced totals.
        {"one amount box of a line emptied", [](Form9& f) { f.Text9[1].setText(""); },
         "金額が入力されていません"},
        {"no amount at all",
         [](Form9& f) {
             for (int i = 0; i < Form9::kLines; ++i) {
                 f.Text8[i].setText("");
                 f.Text9[i].setText("");
             }
         },
         "金額が入力されていません"},
    };
    Form9& form = OpenForEdit();
    for (const Case& c : cases) {
        form.Command1[0].UserClick();
        SetDate("2024年", "4月", "1日");
        EnterSale(form);
        c.spoil(form);
        host_.ClearRecord();
        form.Command1[1].UserClick();
        EXPECT_EQ(host_.LastMessage(), c.message) << c.name;
        EXPECT_EQ(host_.BeepCount(), 1) << c.name;
        EXPECT_EQ(Count("T_仕訳"), 0) << c.name;
    }
}

// A customer's bank on a line that is no deposit line: a bank in use that is not one of the
// company's accounts. Stored with its branch by 登録, 更新 and the template save, and shown again.
TEST_F(Form9RegisterTest, ACustomersBankOnAnyLineIsStoredWithItsBranch) {
    db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0009', '三井', 1))");
    db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店") VALUES
        ('0009', '0009001', '新宿', 1), ('0009', '0009002', '東京', 1))");
    Form9& form = OpenForEdit();
    SetDate("2024年", "4月", "1日");
    auto enterSale = [&](const std::string& bank, const std::string& branch) {
        form.Command1[0].UserClick();
        EnterLine(0, "売上", "売掛金", "10000", "売上");
        Enter(form.Combo8[0], bank);
        Enter(form.Combo9[0], branch);
    };
    // Refused: a branch that this bank does not have, a bank without a branch, an unknown bank.
    for (auto [bank, branch] : {std::pair{"三井", "大阪"}, {"三井", ""}, {"無名銀行", "新宿"}}) {
        enterSale(bank, branch);
        host_.ClearRecord();
        form.Command1[1].UserClick();
        EXPECT_EQ(host_.LastMessage(), "1行目の銀行名または支店名が設定されていません") << bank << branch;
        form.Command1[10].UserClick();
        EXPECT_EQ(host_.LastMessage(), "1行目の銀行名または支店名が設定されていません") << bank << branch;
        EXPECT_EQ(Count("T_仕訳") + Count("T_仕訳定型"), 0) << bank << branch;
    }
    enterSale("三井", "東京");  // 東京 of 三井, not the first 東京 in the list of branches
    host_.ClearRecord();
    form.Command1[1].UserClick();
    form.Command1[10].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    auto journal = Rows();
    ASSERT_EQ(journal->RecordCount(), 1u);
    EXPECT_EQ(journal->Text("銀行コード"), "0009");
    EXPECT_EQ(journal->Text("支店コード"), "0009002");
    auto templates = db_->OpenRecordset("T_仕訳定型", RecordsetType::Snapshot);
    EXPECT_EQ(templates->Text("銀行コード"), "0009");
    EXPECT_EQ(templates->Text("支店コード"), "0009002");

    form.Command1[0].UserClick();
    form.List2.UserSelect(0);
    EXPECT_EQ(form.Combo8[0].Text(), "三井");
    EXPECT_EQ(form.Combo9[0].Text(), "東京");
    EXPECT_NE(form.List2.List(0).find("三井"), std::string::npos);
    Enter(form.Combo9[0], "新宿");
    form.Command1[2].UserClick();
    EXPECT_EQ(Rows()->Text("支店コード"), "0009001");
}

// A date after 2024/04/01～2025/03/31 is asked about, No the default; No stores nothing. A date
// before it is refused: no period would count the voucher.
TEST_F(Form9RegisterTest, ADateOutsideThePeriodIsAskedAbout) {
    Form9& form = OpenForEdit();
    EnterLine(0, "売上", "現金", "100", "売上");
    for (auto [year, month, day] : {std::tuple{"2025年", "4月", "1日"}, {"2024年", "3月", "31日"},
                                    {"0001年", "1月", "1日"}, {"9999年", "12月", "31日"}}) {
        SetDate(year, month, day);
        const bool before = std::string(year) < "2025年";
        host_.ClearRecord();
        if (!before) host_.QueueAnswer(MsgResult::No);
        form.Command1[1].UserClick();
        ASSERT_EQ(host_.Messages().size(), 1u) << year;
        if (before) {
            EXPECT_EQ(host_.Messages()[0].text,
                      "日付が会計期間（2024/04/01～2025/03/31）より前のため、登録できません\n"
                      "会計期間より前の日付の伝票は、前期のファイルで入力してください");
            EXPECT_EQ(host_.Messages()[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(host_.BeepCount(), 1);
        } else {
            EXPECT_EQ(host_.Messages()[0].text,
                      "日付が会計期間（2024/04/01～2025/03/31）の外です\n登録します　よろしいですか？");
            EXPECT_EQ(host_.Messages()[0].buttons, MsgButtons::YesNoDefaultNo);
            EXPECT_EQ(host_.Messages()[0].title, "仕訳入力");
        }
        EXPECT_EQ(Count("T_仕訳"), 0) << year;
    }
    SetDate("2025年", "4月", "1日");  // the next period's voucher, entered before the year update
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[1].UserClick();
    EXPECT_EQ(Count("T_仕訳"), 1);
    // Inside the period: no question. An update to a date outside asks first.
    SetDate("2025年", "3月", "31日");
    host_.ClearRecord();
    form.Command1[1].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    form.List2.UserSelect(0);
    SetDate("2025年", "4月", "2日");
    host_.QueueAnswer(MsgResult::No);
    form.Command1[2].UserClick();
    EXPECT_EQ(host_.LastMessage(),
              "日付が会計期間（2024/04/01～2025/03/31）の外です\n更新します　よろしいですか？");
    EXPECT_EQ(Count("T_仕訳変更履歴"), 0);
    EXPECT_EQ(db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "日付" = '2025-04-02')").Int(), 0);
}

// What closing the window would lose (the menu asks before it opens the window on another
// period): the grid as changed since it was last cleared, recalled or stored.
TEST_F(Form9RegisterTest, TypingNotYetStoredIsTheGridChangedSinceItWasClearedRecalledOrStored) {
    Form9& form = OpenForEdit();
    EXPECT_FALSE(form.HoldsUnstoredTyping());  // an empty new voucher
    form.Option8[1].UserClick();               // 入金伝票 puts its cash account on line 1
    ASSERT_EQ(form.Combo1[0].Text(), "現金");
    SetDate("2024年", "4月", "2日");  // a date alone is no voucher
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    form.UserFocus(form.Text1[0]);
    form.Text1[0].UserEdit("売上");  // typed, the box not left
    EXPECT_TRUE(form.HoldsUnstoredTyping());
    form.Command1[0].UserClick();  // 入力クリア
    EXPECT_FALSE(form.HoldsUnstoredTyping());

    form.Option8[0].UserClick();
    EnterSale(form);
    EXPECT_TRUE(form.HoldsUnstoredTyping());
    form.Command1[1].UserClick();  // 登録: the grid shows what is stored
    ASSERT_EQ(Count("T_仕訳"), 3);
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    form.List2.UserSelect(1);  // recalled, and left as it is
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    SetDate("2024年", "4月", "3日");  // a recalled voucher's date
    EXPECT_TRUE(form.HoldsUnstoredTyping());
    form.Command1[2].UserClick();  // 更新
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    Enter(form.Text8[0], "20000");  // an amount, left and mirrored
    EXPECT_TRUE(form.HoldsUnstoredTyping());
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[3].UserClick();  // 削除 empties the grid
    EXPECT_EQ(Count("T_仕訳"), 0);
    EXPECT_FALSE(form.HoldsUnstoredTyping());
}

TEST_F(Form9RegisterTest, UpdateReplacesTheVoucherAfterWritingItsHistory) {
    Form9& form = OpenForEdit();
    SetDate("2024年", "4月", "1日");
    EnterSale(form);
    form.Command1[1].UserClick();
    form.Command1[0].UserClick();
    EnterLine(0, "別", "現金", "1", "売上");
    form.Command1[1].UserClick();  // a second voucher, 240510100001, listed after the first

    form.List2.UserSelect(1);  // the sale's second line recalls the whole sale
    ASSERT_EQ(form.Text1[2].Text(), "入金");
    form.Text8[1].setText("");
    form.Text9[1].setText("");  // line 2 emptied
    EnterLine(3, "手数料", "給与手当", "440", "普通預金");
    Enter(form.Combo8[3], "みずほ");
    Enter(form.Combo9[3], "東京");
    SetDate("2024年", "4月", "2日");  // now listed after the other voucher
    form.Command1[2].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();

    auto rs = Rows("240510100000");
    ASSERT_EQ(rs->RecordCount(), 3u);
    EXPECT_EQ(rs->Text("摘要"), "売上");
    rs->MoveNext();
    EXPECT_EQ(rs->Text("摘要"), "入金");
    EXPECT_EQ(rs->Int("追番"), 2);
    EXPECT_EQ(rs->DateField("日付"), (Date{2024, 4, 2}));
    rs->MoveNext();
    EXPECT_EQ(rs->Text("摘要"), "手数料");
    EXPECT_EQ(rs->Text("支店コード"), "0001001");
    EXPECT_EQ(Count("T_仕訳"), 4);

    auto history = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Snapshot);
    ASSERT_EQ(history->RecordCount(), 3u);
    for (int line = 1; line <= 3; ++line, history->MoveNext()) {
        EXPECT_EQ(history->Text("変更理由"), "1");
        EXPECT_EQ(history->Text("伝票番号"), "240510100000");
        EXPECT_EQ(history->Int("追番"), line);
        EXPECT_EQ(history->DateField("日付"), (Date{2024, 4, 1}));
    }
    // The list selects the updated voucher by its number, now on the second list line.
    EXPECT_EQ(form.List2.ListIndex(), 1);
    EXPECT_EQ(form.Text1[0].Text(), "売上");
    EXPECT_EQ(form.Text1[2].Text(), "手数料");

    host_.QueueAnswer(MsgResult::No);
    form.Command1[3].UserClick();
    EXPECT_EQ(Count("T_仕訳"), 4);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[3].UserClick();
    EXPECT_EQ(host_.Messages().back().title, "仕訳入力");
    EXPECT_EQ(Count("T_仕訳"), 1);
    EXPECT_EQ(db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳変更履歴" WHERE "変更理由" = '2')").Int(), 3);
    EXPECT_EQ(form.Text1[0].Text(), "");
    EXPECT_EQ(form.List2.ListCount(), 1);
}

TEST_F(Form9RegisterTest, UpdateKeepsTheRowsAfterTheTenthAndDeleteTakesThemAll) {
    for (int line = 1; line <= 12; ++line)
        db_->Execute(
            R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                        VALUES ('240401000001', ?, '2024-04-01', ?, '611', '111', ?, ?))",
            {line, "行" + std::to_string(line), line * 100, line * 100});
    Form9& form = OpenForEdit();
    form.List2.UserSelect(11);
    ASSERT_EQ(form.Text1[9].Text(), "行10");
    form.Text8[4].setText("");
    form.Text9[4].setText("");  // line 5 emptied
    SetDate("2024年", "4月", "3日");
    form.Command1[2].UserClick();
    auto rs = Rows("240401000001");
    ASSERT_EQ(rs->RecordCount(), 11u);
    rs->MoveLast();
    EXPECT_EQ(rs->Text("摘要"), "行12");
    EXPECT_EQ(rs->Int("追番"), 11);
    EXPECT_EQ(rs->DateField("日付"), (Date{2024, 4, 3}));
    EXPECT_EQ(Count("T_仕訳変更履歴"), 12);
    EXPECT_EQ(form.List2.ListIndex(), 0) << host_.LastMessage();

    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[3].UserClick();
    EXPECT_EQ(Count("T_仕訳"), 0) << host_.LastMessage();
    EXPECT_EQ(Count("T_仕訳変更履歴"), 23);
}

TEST_F(Form9RegisterTest, UpdateOfTheFilesOnlyVoucher) {
    Form9& form = OpenForEdit();
    EnterLine(0, "売上", "現金", "500", "売上");
    form.Command1[1].UserClick();
    form.List2.UserSelect(0);
    Enter(form.Text8[0], "700");
    form.Command1[2].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    auto rs = Rows("240510100000");
    ASSERT_EQ(rs->RecordCount(), 1u);
    EXPECT_EQ(rs->Int("出金"), 700);
}

TEST_F(Form9RegisterTest, UpdateAndDeleteNeedASelectedLine) {
    Form9& form = OpenForEdit();
    EnterLine(0, "売上", "現金", "500", "売上");
    form.Command1[1].UserClick();
    form.Command1[2].UserClick();
    form.Command1[3].UserClick();  // would ask, and the host has no answer queued
    EXPECT_EQ(Count("T_仕訳変更履歴"), 0);
}

TEST_F(Form9RegisterTest, AFailureHalfWayLeavesNoPartialVoucher) {
    Form9& form = OpenForEdit();
    EnterSale(form);
    form.Command1[1].UserClick();
    db_->Execute(R"(CREATE TRIGGER fail_second_line BEFORE INSERT ON "T_仕訳" WHEN NEW."追番" = 2
                    BEGIN SELECT RAISE(ABORT, 'disk full'); END)");
    host_.ClearRecord();
    form.Command1[1].UserClick();
    EXPECT_EQ(Count("T_仕訳"), 3);
    EXPECT_NE(host_.LastMessage().find("保存されていません"), std::string::npos);
    EXPECT_EQ(form.List2.ListCount(), 3);

    // The same for an update: neither history nor rows change.
    form.List2.UserSelect(0);
    host_.ClearRecord();
    form.Command1[2].UserClick();
    EXPECT_NE(host_.LastMessage().find("保存されていません"), std::string::npos);
    EXPECT_EQ(Count("T_仕訳"), 3);
    EXPECT_EQ(Count("T_仕訳変更履歴"), 0);
    EXPECT_EQ(Rows("240510100000")->RecordCount(), 3u);
}

// Debit and credit totals that differ (a template or a stored voucher that does not balance)
// are asked about before 登録 and 更新 store them, No the default; No stores nothing.
TEST_F(Form9RegisterTest, AnUnbalancedVoucherIsAskedAbout) {
    db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('T1', 1, '雑費', '611', '111', 1000, 900))");
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('240401000000', 1, '2024-04-01', '雑費', '611', '111', 1000, 900))");
    Form9& form = OpenForEdit();
    struct Case {
        const char* action;
        int button;
        ListBox& list;
    };
    const Case cases[] = {{"登録", 1, form.List1}, {"更新", 2, form.List2}};
    for (const Case& c : cases) {
        c.list.UserSelect(0);
        SetDate("2024年", "4月", "1日");
        ASSERT_EQ(form.Text9[0].Text(), "900") << c.action;
        const std::int64_t rows = Count("T_仕訳");
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::No);
        form.Command1[c.button].UserClick();
        ASSERT_EQ(host_.Messages().size(), 1u) << c.action;
        EXPECT_EQ(host_.LastMessage(),
                  std::string("借方合計 1,000 と貸方合計 900 が相違します\n") + c.action + "します　よろしいですか？");
        EXPECT_EQ(host_.Messages().back().buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(host_.Messages().back().title, "仕訳入力");
        EXPECT_EQ(Count("T_仕訳"), rows) << c.action;
        EXPECT_EQ(Count("T_仕訳変更履歴"), 0) << c.action;
        EXPECT_EQ(form.Text8[0].Text(), "1,000") << c.action;
        host_.QueueAnswer(MsgResult::Yes);
        form.Command1[c.button].UserClick();
        EXPECT_EQ(host_.PendingAnswers(), 0) << c.action;
    }
    EXPECT_EQ(Count("T_仕訳"), 2);
    EXPECT_EQ(Count("T_仕訳変更履歴"), 1);
}

// A database failure in 登録, 更新 or 削除: nothing is stored, and the grid, the voucher date
// and the list selection stay as typed; once the file takes writes again the same button works.
TEST_F(Form9RegisterTest, AFailedWriteKeepsTheGridAsTyped) {
    Form9& form = OpenForEdit();
    SetDate("2024年", "4月", "1日");
    EnterLine(0, "売上", "現金", "500", "売上");
    form.Command1[1].UserClick();
    ExpectFailedWritesKeepTheGrid(form, *db_, host_, "2日", "800", {3, 2, 0}, [&] {
        form.ReopenJournal();
    });
}

TEST_F(Form9RegisterTest, PrintAndMonthEndButtonsRunOnTheWindowsJournal) {
    RecordingPrinter printer;
    host_.SetPrinter(printer);
    Form9& form = OpenForEdit();
    EnterLine(0, "売上", "現金", "500", "売上");
    form.Command1[1].UserClick();
    form.List2.UserSelect(0);
    host_.QueueAnswer(MsgResult::No);
    form.Command1[5].UserClick();
    EXPECT_EQ(printer.finishedJobs(), 0);
    EXPECT_EQ(form.List2.ListIndex(), 0);  // declined: the list is not refilled
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[5].UserClick();
    EXPECT_EQ(printer.finishedJobs(), 1);
    // The journal was reopened and the list refilled; the recalled voucher stays selected, so
    // that 更新 and 削除 still act on it.
    EXPECT_EQ(form.List2.ListIndex(), 0);
    EXPECT_EQ(form.Text1[0].Text(), "売上");

    db_->Execute(R"(UPDATE "会計設定" SET "処理方法" = '2')");
    Form9& inclusive = Open();
    host_.QueueAnswer(MsgResult::Yes);
    inclusive.Command1[8].UserClick();
    EXPECT_GT(inclusive.List2.ListCount(), 1);  // the month's tax voucher joins the list
    EXPECT_EQ(inclusive.List2.ListCount(), Count("T_仕訳"));
}

}  // namespace
}  // namespace zorv::testing
