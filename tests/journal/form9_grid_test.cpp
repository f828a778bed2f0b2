// Form9's frame and grid: load, tax-settings line, edit mode, dates, voucher kind, amounts,
// accounts with the automatic tax line, amount correction and DataCheck.
#include <gtest/gtest.h>

#include "journal/form9_fixture.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

TEST(TaxSettingsTextTest, WordsByTheSettingCodes) {
    struct Case {
        int rate;
        const char* filing;
        const char* method;
        bool automatic;
        const char* rounding;
        const char* expected;
    };
    const Case cases[] = {
        {10, "3", "1", true, "1", "消費税：10% 原則課税、外税、消費税自動計算、端数切捨て"},
        {10, "1", "2", true, "2", "消費税：10% 免税"},
        {8, "2", "2", false, "2", "消費税：8% 簡易課税、内税、手計算、四捨五入"},
        {0, "3", "3", false, "3", "消費税：0% 原則課税、別途入力、手計算、切り上げ"},
        {5, "3", "4", true, "9", "消費税：5% 原則課税、計算なし、消費税自動計算"},
        {10, "", "", false, "", "消費税：10% 、手計算"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaxSettingsText(c.rate, c.filing, c.method, c.automatic, c.rounding), c.expected)
            << c.expected;
}

TEST(ParseAmountTextTest, NumbersAsTyped) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"1,000", 1000},
        {"1.5", 2},
        {"2.5", 2},
        {"-3", -3},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"3000000000", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"+12", 12},
        {"1-2", std::nullopt},
        {"-", std::nullopt},
        {" 7 ", 7},
        {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseAmountText(c.text), c.value) << c.text;
}

TEST_F(Form9Test, LoadShowsAnEmptyLockedGridForToday) {
    Form9& form = Open();
    EXPECT_EQ(form.Caption(), "テスト商店 第1期　会計 仕訳入力");
    EXPECT_EQ(form.Label10.Caption(), "消費税：10% 原則課税、外税、消費税自動計算、端数切捨て");
    EXPECT_EQ(form.Text8[0].Text(), "0");
    EXPECT_EQ(form.Text9[0].Text(), "0");
    for (int i = 0; i < Form9::kLines; ++i) {
        EXPECT_FALSE(form.Text1[i].Enabled());
        EXPECT_FALSE(form.Combo9[i].Enabled());
        EXPECT_EQ(form.Combo1[i].Text(), "");
        if (i > 0) {
            EXPECT_EQ(form.Text8[i].Text(), "");
        }
    }
    EXPECT_TRUE(form.Text8[Form9::kTotal].Enabled());
    EXPECT_EQ(form.Label1.Caption(), "");
    EXPECT_EQ(form.Combo2[0].Text(), "2024年");
    EXPECT_EQ(form.Combo2[1].Text(), "05月");
    EXPECT_EQ(form.Combo2[2].Text(), "10日");
    EXPECT_EQ(form.Combo2[2].ListCount(), 31);
    EXPECT_EQ(form.Combo2[0].List(0), "2023年");
    EXPECT_EQ(form.Combo2[1].List(4), "5月");
    EXPECT_EQ(form.Label3.Caption(), "令和6年");
    EXPECT_TRUE(form.Option8[0].Value());
    EXPECT_FALSE(form.Command1[8].Visible());
    EXPECT_EQ(form.TaxJournalAccountCodes[Form9::kCash], "111");
    EXPECT_EQ(form.TaxJournalAccountCodes[Form9::kTaxDue], "213");
    // Account lists: one-sided accounts on their side, 相方有無 on both, unused ones on none.
    EXPECT_EQ(form.Combo1[0].ListCount(), 8);  // 現金 普通預金 当座預金 売掛金 仮払消費税 仕入 給与手当 諸口
    EXPECT_EQ(form.Combo7[3].ListCount(),
              8);  // 現金 普通預金 当座預金 買掛金 仮受消費税 未払消費税 売上 固定資産売却益
    EXPECT_EQ(form.Combo9[0].ListCount(), 3);
    EXPECT_EQ(form.Combo11[0].List(1), "O'Brien商店");
}

TEST_F(Form9Test, AFileThatCannotBeOpenedIsReportedAndTheWindowCloses) {
    Shared().CurrentDatabasePath = folder_ + "/ない第1期.mdb";
    EXPECT_EQ(windows_->Show("Form9"), nullptr);
    EXPECT_NE(host_.LastMessage().find("会計データを開けませんでした。"), std::string::npos);
    EXPECT_FALSE(windows_->IsLoaded("Form9"));
    EXPECT_FALSE(Shared().EditEnabled);
}

TEST_F(Form9Test, TheMenusOpenItByItsFormName) {
    WindowManager windows(host_);
    InstallRegisteredWindows(windows);
    Window* window = ShowFunctionWindow(windows, "Form9");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<Form9*>(window), nullptr);
    EXPECT_TRUE(host_.Messages().empty());
    windows.UnloadAll();
    windows.Collect();
}

TEST_F(Form9Test, MonthEndButtonOnlyForInclusiveTax) {
    db_->Execute(R"(UPDATE "会計設定" SET "処理方法" = '2')");
    EXPECT_TRUE(Open().Command1[8].Visible());
}

TEST_F(Form9Test, ClearingPresetsLineOneByTheVoucherKind) {
    Form9& form = OpenForEdit();
    form.Option8[1].UserClick();
    EXPECT_EQ(form.Combo1[0].Text(), "現金");
    EXPECT_EQ(form.Combo7[0].Text(), "");
    form.Option8[2].UserClick();
    EXPECT_EQ(form.Combo1[0].Text(), "");
    EXPECT_EQ(form.Combo7[0].Text(), "現金");
    Enter(form.Text1[3], "x");
    form.Command1[0].UserClick();  // 入力クリア
    EXPECT_EQ(form.Text1[3].Text(), "");
    EXPECT_EQ(form.Combo7[0].Text(), "現金");
    EXPECT_EQ(form.Text8[0].Text(), "0");
    // Outside edit mode the kind is chosen but line 1 keeps its accounts.
    form.Command1[4].UserClick();
    form.Option8[1].UserClick();
    EXPECT_TRUE(form.Option8[1].Value());
    EXPECT_EQ(form.Combo7[0].Text(), "現金");
}

TEST_F(Form9Test, EditToggleFollowsTheSharedFlag) {
    Form9& form = Open();
    Shared().EditEnabled = true;  // another window's 編集
    form.Command1[4].UserClick();
    EXPECT_FALSE(Shared().EditEnabled);
    EXPECT_EQ(form.Command1[4].Caption(), "編集");
    EXPECT_FALSE(form.Text1[0].Enabled());
    form.Command1[4].UserClick();
    EXPECT_TRUE(Shared().EditEnabled);
    EXPECT_EQ(form.Command1[4].Caption(), "編集解除");
    EXPECT_TRUE(form.Text1[0].Enabled());
    // Buttons that need edit mode do nothing without it.
    Enter(form.Text1[0], "売上");
    Shared().EditEnabled = false;
    form.Command1[0].UserClick();
    EXPECT_EQ(form.Text1[0].Text(), "売上");
}

// Another window (the setup window closed in edit mode) left edit mode on: the window opens in
// it, its lines open and its button ending it.
TEST_F(Form9Test, OpenedInEditModeItsLinesTakeInput) {
    Shared().EditEnabled = true;
    Form9& form = Open();
    EXPECT_TRUE(Shared().EditEnabled);
    EXPECT_EQ(form.Command1[4].Caption(), "編集解除");
    EXPECT_TRUE(form.Text1[0].Enabled());
    Enter(form.Text1[0], "売上");
    EXPECT_EQ(form.Text1[0].Text(), "売上");
    form.Command1[4].UserClick();
    EXPECT_FALSE(Shared().EditEnabled);
    EXPECT_FALSE(form.Text1[0].Enabled());
}

TEST_F(Form9Test, AmountEntryMirrorsFillsTheAccountAndTotals) {
    Form9& form = OpenForEdit();
    Enter(form.Combo1[0], "仕入");
    Enter(form.Text8[0], "5000");
    Enter(form.Text8[2], "1,000");
    EXPECT_EQ(form.DebitAmounts[2], 1000);
    EXPECT_EQ(form.CreditAmounts[2], 1000);
    EXPECT_EQ(form.Text8[2].Text(), "1,000");
    EXPECT_EQ(form.Text9[2].Text(), "1,000");
    EXPECT_EQ(form.Combo1[2].Text(), "仕入");
    EXPECT_EQ(form.Combo7[2].Text(), "");
    EXPECT_EQ(form.Text8[Form9::kTotal].Text(), "6,000");
    EXPECT_EQ(form.Text9[Form9::kTotal].Text(), "6,000");
    // A credit entry replaces both amounts.
    Enter(form.Text9[2], "-3");
    EXPECT_EQ(form.Text8[2].Text(), "-3");
    EXPECT_EQ(form.DebitTotal, 4997);
    // Emptying a box changes nothing.
    Enter(form.Text8[2], "");
    EXPECT_EQ(form.DebitAmounts[2], -3);
    EXPECT_EQ(form.DebitTotal, 4997);
}

TEST_F(Form9Test, AmountTextsThatAreNoNumberAreRefused) {
    Form9& form = OpenForEdit();
    Enter(form.Text8[1], "700");
    for (const char* text : {"abc", "3000000000"}) {
        host_.ClearRecord();
        Enter(form.Text8[1], text);
        EXPECT_EQ(host_.BeepCount(), 1) << text;
        EXPECT_EQ(host_.LastMessage(), "数値が正しくありません");
        EXPECT_EQ(form.ActiveControl(), &form.Text8[1]);
        EXPECT_EQ(form.DebitAmounts[1], 700);
        EXPECT_EQ(form.Text9[1].Text(), "700");
        form.Text8[1].UserEdit("700");
    }
    Enter(form.Text8[1], "1.5");
    EXPECT_EQ(form.DebitAmounts[1], 2);
    Enter(form.Text8[1], "2.5");
    EXPECT_EQ(form.DebitAmounts[1], 2);
    // Rounded on the decimal text, not on a binary value near it.
    const std::pair<const char*, std::int32_t> exact[] = {
        {"1.49999999999999999", 1}, {"2.5000000000000001", 3}, {"-2.5", -2},  {"3.5", 4},
        {"0.5", 0},                 {"2147483647.4", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"1,234.50", 1234},
    };
    for (auto [text, value] : exact) EXPECT_EQ(ParseAmountText(text), value) << text;
    for (const char* text : {"2147483647.5", "-2147483648.6", "99999999999999999999"})
        EXPECT_EQ(ParseAmountText(text), std::nullopt) << text;
}

// Outside edit mode the lines take no typing: an amount box left then takes only what was typed
// into it before another window ended edit mode, quietly; a text that is no amount stays as typed
// for 登録 to refuse, and a box whose amount the line holds changes nothing.
TEST_F(Form9Test, AmountHandlersOutsideEditModeTakeOnlyWhatWasTypedBefore) {
    Form9& form = OpenForEdit();
    auto typeThenLeaveOutsideEditMode = [&](TextBox& box, const std::string& text) {
        Shared().EditEnabled = true;
        form.UserFocus(box);
        box.UserEdit(text);
        Shared().EditEnabled = false;  // another window ended edit mode; the lines stay unlocked here
        form.UserFocus(form.Text1[9]);
    };
    host_.ClearRecord();
    typeThenLeaveOutsideEditMode(form.Text8[1], "700");
    EXPECT_EQ(form.DebitAmounts[1], 700);
    EXPECT_EQ(form.Text9[1].Text(), "700");
    typeThenLeaveOutsideEditMode(form.Text8[2], "7x0");
    EXPECT_EQ(form.DebitAmounts[2], 0);
    EXPECT_EQ(form.Text8[2].Text(), "7x0");
    EXPECT_EQ(form.Text9[2].Text(), "");
    typeThenLeaveOutsideEditMode(form.Text9[1], "700");
    EXPECT_EQ(form.CreditAmounts[1], 700);
    EXPECT_EQ(host_.BeepCount(), 0);
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Form9Test, TypedAccountCodes) {
    Form9& form = OpenForEdit();
    Enter(form.Combo1[1], "511");
    EXPECT_EQ(form.Combo1[1].Text(), "仕入");
    Enter(form.Combo7[1], "311");  // 資本金 is not in use
    EXPECT_EQ(host_.LastMessage(), "勘定科目コードが登録されていません");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(form.Combo7[1].Text(), "311");
    EXPECT_EQ(form.ActiveControl(), &form.Combo7[1]);
}

TEST_F(Form9Test, AutomaticTaxLineOnEitherSide) {
    Form9& form = OpenForEdit();
    EnterLine(0, "仕入", "仕入", "10000", "現金");
    Enter(form.Combo1[1], "仮払消費税");
    EXPECT_EQ(form.DebitAmounts[1], 1000);
    EXPECT_EQ(form.CreditAmounts[1], 1000);
    EXPECT_EQ(form.Text8[1].Text(), "1000");
    EXPECT_EQ(form.Text9[1].Text(), "1,000");
    EXPECT_EQ(form.Combo7[1].Text(), "現金");
    EXPECT_EQ(form.DebitTotal, 11000);

    form.Command1[0].UserClick();
    EnterLine(0, "売上", "売掛金", "12345", "売上");
    Enter(form.Combo7[1], "仮受消費税");
    EXPECT_EQ(form.CreditAmounts[1], 1234);
    EXPECT_EQ(form.Text9[1].Text(), "1234");
    EXPECT_EQ(form.Combo1[1].Text(), "売掛金");

    // On line 1 nothing is computed; above a non-taxable account the tax is 0.
    form.Command1[0].UserClick();
    Enter(form.Combo1[0], "仮払消費税");
    EXPECT_EQ(form.Text8[0].Text(), "0");
    EnterLine(0, "振替", "給与手当", "5000", "現金");
    Enter(form.Combo1[1], "仮払消費税");
    EXPECT_EQ(form.DebitAmounts[1], 0);
    EXPECT_EQ(form.Text8[1].Text(), "0");
}

// The setup window beside the journal window changes the rounding and then the rate: the next
// tax line follows each change, and so does the window's tax caption.
TEST_F(Form9Test, TaxLineFollowsSettingsChangedBesideTheWindow) {
    Form9& form = OpenForEdit();
    EnterLine(0, "売上", "売掛金", "12345", "売上");
    Enter(form.Combo7[1], "仮受消費税");
    EXPECT_EQ(form.CreditAmounts[1], 1234);
    const std::string caption = form.Label10.Caption();

    db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = '3')");  // rounded up
    form.Command1[0].UserClick();
    EnterLine(0, "売上", "売掛金", "12345", "売上");
    Enter(form.Combo7[1], "仮受消費税");
    EXPECT_EQ(form.CreditAmounts[1], 1235);
    EXPECT_NE(form.Label10.Caption(), caption);

    db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2000-01-01', 12, 0))");
    db_->Execute(R"(DELETE FROM "T_消費税率" WHERE "税率" <> 12)");
    form.Command1[0].UserClick();
    EnterLine(0, "売上", "売掛金", "12345", "売上");
    Enter(form.Combo7[1], "仮受消費税");
    EXPECT_EQ(form.CreditAmounts[1], 1482);  // 12 % of 12,345, rounded up
}

TEST_F(Form9Test, TaxLineUsesTheRateFromItsOwnDateAndNeedsAValidDate) {
    Form9& form = OpenForEdit();
    SetDate("2019年", "10月", "01日");
    EnterLine(0, "仕入", "仕入", "10000", "現金");
    Enter(form.Combo1[1], "仮払消費税");
    EXPECT_EQ(form.DebitAmounts[1], 1000);
    SetDate("2019年", "09月", "30日");
    Enter(form.Combo1[1], "");
    Enter(form.Combo1[1], "仮払消費税");
    EXPECT_EQ(form.DebitAmounts[1], 800);
    // No calendar date: no tax line, nothing shown.
    form.Command1[0].UserClick();
    SetDate("2023年", "02月", "29日");
    EnterLine(0, "仕入", "仕入", "10000", "現金");
    Enter(form.Combo1[1], "仮払消費税");
    EXPECT_EQ(form.DebitAmounts[1], 0);
    EXPECT_EQ(form.Text8[1].Text(), "");
}

TEST_F(Form9Test, LeavingTheMonthOrYearRebuildsTheDayList) {
    Form9& form = Open();
    SetDate("2024年", "2月", "31日");
    form.UserFocus(form.Combo2[1]);
    form.UserFocus(form.Combo2[0]);
    EXPECT_EQ(form.Combo2[2].Text(), "29日");
    EXPECT_EQ(form.Combo2[2].ListCount(), 29);
    EXPECT_EQ(form.VoucherDate, (DateTime{{2024, 2, 29}}));
    EXPECT_EQ(form.Label3.Caption(), "令和6年");
    form.Combo2[0].setText("2023年");
    form.UserFocus(form.Combo2[2]);  // leaves the year box
    EXPECT_EQ(form.Combo2[2].Text(), "28日");
    EXPECT_EQ(form.Combo2[2].ListCount(), 28);
    EXPECT_EQ(form.VoucherDate, (DateTime{{2023, 2, 28}}));
    // Leaving the day box does not rebuild; an invalid date keeps VoucherDate.
    form.Combo2[2].setText("31日");
    form.UserFocus(form.Combo2[1]);
    EXPECT_EQ(form.Combo2[2].ListCount(), 28);
    EXPECT_EQ(form.VoucherDate, (DateTime{{2023, 2, 28}}));
}

TEST_F(Form9Test, AmountCorrectionTurnsLineOneIntoTheRemainder) {
    Form9& form = OpenForEdit();
    EnterLine(0, "売上", "現金", "11000", "売上");
    EnterLine(1, "消費税", "現金", "1000", "仮受消費税");
    form.Command1[7].UserClick();
    EXPECT_EQ(form.DebitAmounts[0], 10000);
    EXPECT_EQ(form.CreditAmounts[0], 10000);
    EXPECT_EQ(form.Text8[0].Text(), "10,000");
    EXPECT_EQ(form.Text9[Form9::kTotal].Text(), "11,000");

    Enter(form.Text8[0], "11000");
    form.Text9[0].setText("10,000");  // as a recalled line whose two amounts differ shows them
    host_.ClearRecord();
    form.Command1[7].UserClick();
    EXPECT_EQ(host_.LastMessage(), "1行目の借方、貸方の合計金額が相違します");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(form.DebitAmounts[0], 11000);
}

// After 登録 the register's check has left the memory holding only the leading complete lines;
// the correction works from what the grid shows.
TEST_F(Form9Test, AmountCorrectionAfterRegisterCountsEveryLineTheGridShows) {
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('240401000001', 1, '2024-04-01', '売上', '111', '411', 11000, 11000))");
    Form9& form = OpenForEdit();
    form.List2.UserSelect(0);
    Enter(form.Text8[1], "1000");  // line 2: an amount, no description
    form.Command1[1].UserClick();
    ASSERT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(form.DebitAmounts[1], 0);  // the check stopped at line 2
    form.Command1[7].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(form.DebitAmounts[0], 10000);
    EXPECT_EQ(form.CreditAmounts[0], 10000);
    EXPECT_EQ(form.Text8[0].Text(), "10,000");
    EXPECT_EQ(form.Text9[0].Text(), "10,000");
    EXPECT_EQ(form.Text8[Form9::kTotal].Text(), "11,000");
}

TEST_F(Form9Test, DataCheckRefusesAnEmptyLineOneAndReadsTheLeadingLines) {
    Form9& form = OpenForEdit();
    EXPECT_TRUE(form.DataCheck());  // no description
    Enter(form.Text1[0], "売上");
    form.Combo1[0].setText("");
    form.Combo7[0].setText("");
    EXPECT_TRUE(form.DataCheck());  // neither account
    EnterLine(0, "売上", "現金", "11000", "売上");
    EnterLine(1, "売上", "現金", "2,000", "売上");
    Enter(form.Combo1[2], "現金");
    Enter(form.Combo7[2], "売上");
    Enter(form.Text8[2], "300");  // no description on line 3
    EnterLine(3, "売上", "現金", "4000", "売上");
    EXPECT_FALSE(form.DataCheck());
    EXPECT_EQ(form.DebitAmounts[0], 11000);
    EXPECT_EQ(form.CreditAmounts[1], 2000);
    EXPECT_EQ(form.DebitAmounts[2], 0);
    EXPECT_EQ(form.DebitAmounts[3], 0);
    EXPECT_EQ(form.DebitTotal, 17300);  // the totals are left alone
}

TEST_F(Form9Test, SelectAllOnFocusOnlyInEditMode) {
    Form9& form = OpenForEdit();
    Enter(form.Text1[0], "売上高");
    form.UserFocus(form.Text1[0]);
    EXPECT_EQ(form.Text1[0].SelLength(), 3);
    form.UserFocus(form.Check1);
    form.Combo2[0].setSelLength(0);
    Shared().EditEnabled = false;
    form.UserFocus(form.Combo2[0]);
    EXPECT_EQ(form.Combo2[0].SelLength(), 0);
}

TEST_F(Form9Test, PayrollButtonsAskFirstAndWorkOutsideEditMode) {
    Form9& form = Open();
    for (int button : {6, 11}) {
        host_.QueueAnswer(MsgResult::No);
        form.Command1[button].UserClick();
        EXPECT_EQ(host_.Messages().back().buttons, MsgButtons::YesNo) << button;
    }
    EXPECT_EQ(host_.PendingAnswers(), 0);
    EXPECT_EQ(Count("T_仕訳"), 0);
}

}  // namespace
}  // namespace zorv::testing
