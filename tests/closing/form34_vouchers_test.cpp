// Form34's closing voucher grid: the account and amount boxes, the tax lines, 登録, 更新, 削除,
// 金額補正 and the recalls.
#include <functional>

#include "closing/form34_voucher_fixture.h"
#include "journal/voucher_grid_cases.h"

namespace zorv::testing {
namespace {

TEST_F(Form34VoucherTest, TypedCodesAmountsAndTheTaxLine) {
    Form34& form = OpenForEdit();
    EnterLine(0, "仕入計上", "仕入", "1,000", "買掛金");
    EXPECT_EQ(form.Text8[0].Text(), "1,000");
    EXPECT_EQ(form.Text9[0].Text(), "1,000");
    Enter(form.Text1[2], "追加");
    Enter(form.Text8[2], "845");
    Enter(form.Combo1[3], "131");  // the code of 仮払消費税: the tax on line 3's amount, rate 10 %
    EXPECT_EQ(form.Combo1[3].Text(), "仮払消費税");
    EXPECT_EQ(form.Text8[3].Text(), "85");
    EXPECT_EQ(form.Text9[3].Text(), "85");
    EXPECT_EQ(form.Combo7[3].Text(), "買掛金");
    EXPECT_EQ(form.DebitTotal, 1000 + 845 + 85);
    EXPECT_EQ(form.Text9[Form34::kTotal].Text(), "1,930");

    // A credit amount mirrors into a zero debit and names line 0's debit account.
    Enter(form.Text9[4], "300");
    EXPECT_EQ(form.Combo1[4].Text(), "仕入");
    EXPECT_EQ(form.DebitAmounts[4], 300);
    // Not a number, or beyond 32 bits: a beep, the message, the focus back, nothing stored.
    for (const char* text : {"abc", "3000000000"}) {
        host_.ClearRecord();
        Enter(form.Text8[5], text);
        EXPECT_EQ(host_.BeepCount(), 1) << text;
        ASSERT_EQ(host_.Messages().size(), 1u) << text;
        EXPECT_EQ(host_.LastMessage(), "数値が正しくありません") << text;
        EXPECT_EQ(form.ActiveControl(), &form.Text8[5]) << text;
        EXPECT_EQ(form.DebitAmounts[5], 0) << text;
        form.Text8[5].setText("");
    }
}

TEST_F(Form34VoucherTest, AnUnknownCodeIsReportedOnce) {
    Form34& form = OpenForEdit();
    Enter(form.Combo1[1], "999");
    EXPECT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), "勘定科目コードが登録されていません");
    EXPECT_EQ(form.ActiveControl(), &form.Combo1[1]);
    EXPECT_EQ(form.Combo1[1].Text(), "999");
    // Leaving again reports it again, once.
    form.UserFocus(form.Text1[9]);
    EXPECT_EQ(host_.Messages().size(), 2u);
    EXPECT_EQ(form.ActiveControl(), &form.Combo1[1]);
}

TEST_F(Form34VoucherTest, RegisterFromATemplateRecallUpdateAndDelete) {
    db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                    VALUES ('T1', 1, '期末商品棚卸高', '511', '121', 1000, 1000, 1),
                           ('T1', 2, '消費税', '131', '211', 100, 100, 1),
                           ('T1', 3, '雑', '611', '111', 50, 50, 1))");
    Form34& form = OpenForEdit();
    ASSERT_EQ(form.List1.ListCount(), 3);
    form.List1.UserSelect(1);  // any line of the template recalls it whole
    EXPECT_EQ(form.Text1[0].Text(), "期末商品棚卸高");
    EXPECT_EQ(form.Combo7[2].Text(), "現金");
    EXPECT_EQ(form.Text8[Form34::kTotal].Text(), "1,150");
    form.Command1[1].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    auto rows = Rows();
    ASSERT_EQ(rows->RecordCount(), 3u);
    for (int line = 1; line <= 3; ++line, rows->MoveNext()) {
        EXPECT_EQ(rows->Text("伝票番号"), "240510100000");
        EXPECT_EQ(rows->Int("追番"), line);
        EXPECT_EQ(rows->DateField("日付"), (Date{2025, 3, 31}));  // the closing date
        EXPECT_TRUE(rows->Bool("決算仕訳"));
    }
    EXPECT_EQ(form.Text1[0].Text(), "");
    EXPECT_EQ(form.List2.ListCount(), 3);

    // Recall from the list, empty line 2, add line 4, update.
    form.List2.UserSelect(2);
    EXPECT_EQ(form.Label3.Caption(), "2025年03月31日(月)");
    EXPECT_EQ(form.Combo2[1].Text(), "03月");
    EXPECT_EQ(form.Text1[1].Text(), "消費税");
    form.Text8[1].setText("");
    form.Text9[1].setText("");
    EnterLine(3, "追加行", "給与手当", "20", "現金");
    Enter(form.Combo8[3], "りそな");
    Enter(form.Combo9[3], "大阪");
    form.Command1[2].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    rows = Rows();
    ASSERT_EQ(rows->RecordCount(), 3u);
    const char* descriptions[] = {"期末商品棚卸高", "雑", "追加行"};
    for (int line = 1; line <= 3; ++line, rows->MoveNext()) {
        EXPECT_EQ(rows->Text("伝票番号"), "240510100000");
        EXPECT_EQ(rows->Int("追番"), line);
        EXPECT_EQ(rows->Text("摘要"), descriptions[line - 1]);
        EXPECT_TRUE(rows->Bool("決算仕訳"));
    }
    auto last = Rows("\"摘要\" = '追加行'");
    EXPECT_EQ(last->Int("入金"), 20);
    EXPECT_EQ(last->Text("銀行コード"), "0005");
    EXPECT_EQ(last->Text("支店コード"), "0005002");
    auto history = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Snapshot);
    ASSERT_EQ(history->RecordCount(), 3u);
    for (int line = 1; line <= 3; ++line, history->MoveNext()) {
        EXPECT_EQ(history->Text("変更理由"), "1");
        EXPECT_EQ(history->Text("伝票番号"), "240510100000");
        EXPECT_EQ(history->Int("追番"), line);
    }
    EXPECT_EQ(form.List2.ListIndex(), -1);
    EXPECT_EQ(form.Text1[0].Text(), "");

    form.List2.UserSelect(0);
    host_.QueueAnswer(MsgResult::No);
    form.Command1[3].UserClick();
    EXPECT_EQ(Count("T_仕訳"), 3);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[3].UserClick();
    EXPECT_EQ(host_.Messages().back().text, "選択された仕訳を削除します　よろしいですか？");
    EXPECT_EQ(host_.Messages().back().title, "仕訳入力");
    EXPECT_EQ(Count("T_仕訳"), 0);
    EXPECT_EQ(db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳変更履歴" WHERE "変更理由" = '2'
                                 AND "伝票番号" = '240510100000')")
                  .Int(),
              3);
    EXPECT_EQ(form.List2.ListCount(), 0);
}

// What closing the window would lose (the menu asks before it opens the window on another
// period): the grid changed since it was last cleared or recalled.
TEST_F(Form34VoucherTest, TypingNotYetStoredIsTheGridChangedSinceItWasClearedOrRecalled) {
    db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                    VALUES ('T1', 1, '期末商品棚卸高', '511', '121', 1000, 1000, 1))");
    Form34& form = OpenForEdit();
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    form.List1.UserSelect(0);  // a closing template recalled
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    form.Command1[1].UserClick();  // 登録 empties the grid
    ASSERT_EQ(Count("T_仕訳"), 1);
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    form.List2.UserSelect(0);  // the voucher recalled, and left as it is
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    SetDate("2025年", "03月", "30日");  // a recalled voucher's date
    EXPECT_TRUE(form.HoldsUnstoredTyping());
    form.Command1[0].UserClick();  // 入力クリア
    EXPECT_FALSE(form.HoldsUnstoredTyping());
    Enter(form.Text1[0], "棚卸");
    EXPECT_TRUE(form.HoldsUnstoredTyping());
}

TEST_F(Form34VoucherTest, TwoRegistersInOneSecondAreTwoVouchers) {
    Form34& form = OpenForEdit();
    for (int k = 0; k < 2; ++k) {
        EnterLine(0, "棚卸", "仕入", "500", "売掛金");
        form.Command1[1].UserClick();
    }
    EXPECT_EQ(Rows("\"伝票番号\" = '240510100000'")->RecordCount(), 1u);
    EXPECT_EQ(Rows("\"伝票番号\" = '240510100001'")->RecordCount(), 1u);
}

TEST_F(Form34VoucherTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(Form34&)> spoil;
        const char* message;  // nullptr: a beep only
    };
    const Case cases[] = {
        {"no description on line 1", [](Form34& f) { f.Text1[0].setText(""); }, nullptr},
        {"impossible date", [this](Form34&) { SetDate("2025年", "2月", "29日"); }, "日付が正しくありません"},
        {"unknown name on line 2", [](Form34& f) { f.Combo1[1].setText("謎の科目"); },
         "借方勘定科目が登録されていません"},
        {"branch of another bank", [](Form34& f) {
             f.Combo8[1].setText("みずほ");
             f.Combo9[1].setText("大阪");
         },
         "2行目の銀行名または支店名が設定されていません"},
        {"one amount box emptied", [](Form34& f) { f.Text9[1].setText(""); }, "金額が入力されていません"},
        {"total beyond 32 bits",
         [this](Form34&) {
             EnterLine(2, "大", "仕入", "2,000,000,000", "売掛金");
             EnterLine(3, "大", "仕入", "2,000,000,000", "売掛金");
         },
         "合計金額が大きすぎます（2,147,483,647円まで）"},
    };
    Form34& form = OpenForEdit();
    for (const Case& c : cases) {
        form.Command1[0].UserClick();
        SetDate("2025年", "3月", "31日");
        EnterLine(0, "棚卸", "仕入", "1000", "売掛金");
        EnterLine(1, "振替", "仕入", "200", "売掛金");
        c.spoil(form);
        host_.ClearRecord();
        form.Command1[1].UserClick();
        EXPECT_EQ(host_.BeepCount(), 1) << c.name;
        EXPECT_EQ(host_.LastMessage(), c.message ? c.message : "") << c.name;
        EXPECT_EQ(Count("T_仕訳"), 0) << c.name;
    }
}

TEST_F(Form34VoucherTest, ADateOutsideThePeriodIsAskedFirst) {
    Form34& form = OpenForEdit();
    SetDate("2025年", "4月", "1日");
    EnterLine(0, "棚卸", "仕入", "1000", "売掛金");
    host_.QueueAnswer(MsgResult::No);
    form.Command1[1].UserClick();
    EXPECT_EQ(host_.LastMessage(), "日付が会計期間（2024/04/01～2025/03/31）の外です\n登録します　よろしいですか？");
    EXPECT_EQ(Count("T_仕訳"), 0);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[1].UserClick();
    EXPECT_EQ(Count("T_仕訳"), 1);
}

TEST_F(Form34VoucherTest, CorrectAmountsWorksFromTheShownAmounts) {
    Form34& form = Open();
    // Edit mode off: the typed amounts are shown but not stored; 金額補正 counts what is shown.
    form.Text8[0].setText("1,000");
    form.Text9[0].setText("1,000");
    form.Text8[1].setText("300");
    form.Text9[1].setText("300");
    form.Text8[2].setText("200");
    form.Text9[2].setText("250");
    form.Command1[7].UserClick();
    EXPECT_EQ(form.Text8[0].Text(), "500");
    EXPECT_EQ(form.Text9[0].Text(), "450");
    EXPECT_EQ(form.Text8[Form34::kTotal].Text(), "1,000");
    EXPECT_EQ(form.Text9[Form34::kTotal].Text(), "1,000");
    EXPECT_EQ(form.DebitAmounts[0], 500);

    form.ClearEntryGrid();
    form.Command1[7].UserClick();  // an empty grid shows zeros
    EXPECT_EQ(form.Text8[0].Text(), "0");
    EXPECT_EQ(form.Text9[Form34::kTotal].Text(), "0");
}


// A line with an amount and no account on a side (none of its own, none from line 0) is
// refused by 登録 and 更新 as the journal window refuses it: its message, the focus on the
// empty box, nothing stored.
TEST_F(Form34VoucherTest, ALineWithoutAnAccountIsRefused) {
    Form34& form = OpenForEdit();
    EnterLine(0, "棚卸", "仕入", "1,000", "売掛金");
    form.Command1[1].UserClick();
    ASSERT_EQ(Count("T_仕訳"), 1);
    struct Case {
        const char* name;
        int button;
        std::function<void()> fill;
        Control* empty;
    };
    const Case cases[] = {
        {"register, no credit account on line 1", 1, [&] { EnterLine(0, "雑費", "給与手当", "1,000", ""); },
         &form.Combo7[0]},
        {"register, line 1 without amounts, line 2 without a debit account", 1,
         [&] {
             Enter(form.Text1[0], "雑費");
             Enter(form.Combo1[0], "給与手当");
             Enter(form.Combo7[0], "現金");
             EnterLine(1, "雑費", "", "500", "現金");
         },
         &form.Combo1[1]},
        {"update, the credit account emptied", 2,
         [&] {
             form.List2.UserSelect(0);
             form.Combo7[0].setText("");
         },
         &form.Combo7[0]},
    };
    for (const Case& c : cases) {
        form.Command1[0].UserClick();
        c.fill();
        host_.ClearRecord();
        form.Command1[c.button].UserClick();
        EXPECT_EQ(host_.LastMessage(), "摘要または勘定科目名が設定されていません") << c.name;
        EXPECT_EQ(host_.BeepCount(), 1) << c.name;
        EXPECT_EQ(form.ActiveControl(), c.empty) << c.name;
        EXPECT_EQ(Count("T_仕訳"), 1) << c.name;
        EXPECT_EQ(Rows("\"貸方コード\" = '121' AND \"借方コード\" = '511'")->RecordCount(), 1u) << c.name;
        EXPECT_EQ(Count("T_仕訳変更履歴"), 0) << c.name;
    }
}

// Debit and credit totals that differ are asked about before 登録 and 更新 store them (No the
// default); No stores nothing and leaves the grid as it is.
TEST_F(Form34VoucherTest, AnUnbalancedVoucherIsAskedAbout) {
    Form34& form = OpenForEdit();
    EnterLine(0, "棚卸", "仕入", "1,000", "売掛金");
    form.Command1[1].UserClick();
    for (int button : {1, 2}) {
        const std::string action = button == 1 ? "登録" : "更新";
        form.Command1[0].UserClick();
        if (button == 2) form.List2.UserSelect(0);
        EnterLine(0, "雑費", "給与手当", "1,000", "現金");
        Enter(form.Text9[0], "900");
        ASSERT_EQ(form.DebitAmounts[0], 1000);
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::No);
        form.Command1[button].UserClick();
        ASSERT_EQ(host_.Messages().size(), 1u) << action;
        EXPECT_EQ(host_.LastMessage(), "借方合計 1,000 と貸方合計 900 が相違します\n" + action + "します　よろしいですか？");
        EXPECT_EQ(host_.Messages().back().buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(Count("T_仕訳"), 1) << action;
        EXPECT_EQ(Rows("\"出金\" = 900")->RecordCount(), 0u) << action;
        EXPECT_EQ(form.Text9[0].Text(), "900") << action;
        EXPECT_EQ(form.Text1[0].Text(), "雑費") << action;
        host_.QueueAnswer(MsgResult::Yes);
        form.Command1[button].UserClick();
        EXPECT_EQ(Rows("\"入金\" = 1000 AND \"出金\" = 900")->RecordCount(), 1u) << action;
        db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" <> '240510100000')");
        form.ReopenClosingJournal();
    }
}

// A database failure in 登録, 更新 or 削除: nothing is stored, and the grid, the closing date
// and the list selection stay as typed; once the file takes writes again the same button works.
TEST_F(Form34VoucherTest, AFailedWriteKeepsTheGridAsTyped) {
    Form34& form = OpenForEdit();
    EnterLine(0, "棚卸", "仕入", "1,000", "売掛金");
    form.Command1[1].UserClick();
    ExpectFailedWritesKeepTheGrid(form, *db_, host_, "30日", "1,300", {3, 2, 0}, [&] {
        form.ReopenClosingJournal();
        form.FillClosingJournalList();
    });
}

}  // namespace
}  // namespace zorv::testing
