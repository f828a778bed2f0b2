// The statements on the closing window: the trial-balance and balance-sheet tabs after a load,
// the stored options and "全て選択", and the single-report print job with the real page header.
#include <gtest/gtest.h>

#include <memory>

#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"
#include "statements/balance_sheet.h"
#include "statements/form34_fixture.h"
#include "statements/statement_fixture.h"
#include "statements/trial_balance.h"

namespace zorv::testing {
namespace {

class Form34StatementsTest : public Form34WindowTest {
  protected:
    void SetUp() override {
        Form34WindowTest::SetUp();
        SetAmounts("111", 1000, 0, 0);
        SetAmounts("311", 1000, 0, 0);
        // 売上 500 into cash: the totals pass gives 現金 a debit total and 売上 a credit total.
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                        VALUES ('250101000000', 1, '2024-05-01', '111', '411', 500, 500))");
    }
    std::vector<std::string> Items(const ListBox& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
        return items;
    }

};

TEST_F(Form34StatementsTest, TabsShowTheStatementsAfterTheTotalsPass) {
    Shared().EditEnabled = true;
    Form34& form = Open();
    auto accounts = Accounts();
    EXPECT_EQ(Items(form.List3), statements::TrialBalanceLines(*accounts, statements::AmountUnit::Yen));
    EXPECT_EQ(form.List3.ListCount(), 5);  // 現金, 資本金 (its opening balance), 売上, dashes, totals
    auto sheet = statements::BuildBalanceSheet(*accounts);
    auto lists = statements::AccountFormLists(sheet, statements::AmountUnit::Yen);
    EXPECT_EQ(Items(form.List4[0]), lists.assets);
    EXPECT_EQ(Items(form.List4[2]), lists.capital);
    EXPECT_EQ(Items(form.List4[3]), statements::ReportFormLines(sheet, statements::AmountUnit::Yen));
    EXPECT_EQ(form.Text2[0].Text(), "1,500");  // 1,000 + 500 into cash
    EXPECT_EQ(form.Text2[3].Text(), "1,500");  // the year's profit 500 closes the capital
    EXPECT_EQ(form.Label9[1].Caption(), "（単位：円）");
    EXPECT_TRUE(Shared().EditEnabled);  // the refresh restores what the fills cleared
}

TEST_F(Form34StatementsTest, OptionsAreStoredOnClickAndShownAtTheNextLoad) {
    Form34& form = Open();
    form.SSTab1.UserSelectTab(2);
    form.Option10[0].UserClick();
    form.Option9[1].UserClick();
    form.Option4[1].UserClick();
    form.Option3[0].UserClick();
    form.SSTab1.UserSelectTab(8);
    form.Option6[0].UserClick();
    auto settings = db_->OpenRecordset("会計設定");
    EXPECT_EQ(settings->Text("金額単位"), "百万円");
    EXPECT_TRUE(settings->Bool("負記号") && settings->Bool("決算書用紙B5") && settings->Bool("帳票用紙B5"));
    EXPECT_FALSE(settings->Bool("元号"));

    // The unit applies at the next refresh; the load of another window shows the stored choice.
    form.Command1[12].Press();
    EXPECT_EQ(form.Label9[1].Caption(), "（単位：百万円）");
    EXPECT_EQ(form.Text2[0].Text(), "0");
    windows_->UnloadAll();
    Form34& again = Open();
    EXPECT_TRUE(again.Option4[1].Value() && again.Option10[0].Value() && again.Option9[1].Value() &&
                again.Option3[0].Value() && again.Option6[0].Value());

    // "全て選択" ticks and unticks its six boxes.
    again.SSTab1.UserSelectTab(8);
    again.Check1[0].UserClick();
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(again.Check1[i].Value(), CheckBox::Checked);
    again.Check1[0].UserClick();
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(again.Check2[i].Value() + again.Check1[i].Value(), 0);
}

TEST_F(Form34StatementsTest, UnknownUnitReadsAsYenAndIsNotOverwritten) {
    db_->Execute(R"(UPDATE "会計設定" SET "金額単位" = '千円')");
    Form34& form = Open();
    EXPECT_TRUE(form.Option4[0].Value());
    EXPECT_EQ(form.Label9[1].Caption(), "（単位：円）");
    EXPECT_EQ(db_->QueryValue(R"(SELECT "金額単位" FROM "会計設定")").Text(), "千円");
}

TEST_F(Form34StatementsTest, PrintJobPrintsTheTickedStatementsUnderTheRealHeader) {
    Form34& form = Open();
    form.SSTab1.UserSelectTab(8);
    form.Check1[2].UserClick();
    form.Check1[3].UserClick();
    form.Option5[1].UserClick();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].Press();
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{2});
    auto trial = printer_.PageLines(1);
    EXPECT_EQ(trial.at(0), AtColumn10("【テスト商店】会計　合計残高試算表   2025/04/10(木) 09:30"));
    EXPECT_EQ(trial.at(1), AtColumn10("合計残高試算表"));
    EXPECT_EQ(trial.at(2), AtColumn10("2024年04月01日から2025年03月31日まで"));
    EXPECT_EQ(trial.at(3), std::string(100, ' ') + "（単位：円）");
    EXPECT_EQ(trial.size(), 9u);  // the header's four lines, 現金, 資本金, 売上, dashes, totals
    auto sheet = printer_.PageLines(2);
    EXPECT_EQ(sheet.at(1), AtColumn10("貸借対照表"));
    EXPECT_EQ(sheet.at(4), AtColumn10("（資産の部）"));
    EXPECT_EQ(sheet.back(), AtColumn10(" " + statements::FitLabel("　　　　　負債、資本合計", 30) + " " +
                                       std::string(13, ' ') + "1,500"));
    EXPECT_FALSE(Shared().EditEnabled);  // a balance-sheet print leaves edit mode off
}

}  // namespace
}  // namespace zorv::testing
