// The income statement on the closing window: both layouts after the totals pass, by balances
// and, once a closing voucher exists, by totals; the same pre-tax result in both layouts for
// every industry; the statement in the single-report print job.
#include <gtest/gtest.h>

#include <memory>

#include "books/test_text.h"
#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"
#include "statements/form34_fixture.h"
#include "statements/statement_fixture.h"

namespace zorv::testing {
namespace {

class Form34IncomeStatementTest : public Form34WindowTest {
  protected:
    void SetUp() override {
        Form34WindowTest::SetUp();
        // A manufacturer's material account beside sales, purchases and wages, all through cash:
        // pre-tax 10,000 − 4,000 − 200 − 2,000 = 3,800.
        AddAccount("541", "材料費", "経常損益", "製造原価", "材料費", 0);
        Post("111", "411", 10000);
        Post("511", "111", 4000);
        Post("541", "111", 200);
        Post("611", "111", 2000);
    }
    void Post(const std::string& debit, const std::string& credit, int amount, bool closing = false) {
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                        VALUES ('250101000000', 1, '2024-05-01', ?, ?, ?, ?, ?))",
                     {Value(debit), Value(credit), Value(amount), Value(amount), Value(closing ? 1 : 0)});
    }
    static std::string Line(const ListBox& list, const std::string& label) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i).find(label) != std::string::npos) return list.List(i);
        return "";
    }
    static std::string Amount(const std::string& line) { return line.substr(line.find_last_of(' ') + 1); }

};

TEST_F(Form34IncomeStatementTest, BothLayoutsGiveTheSamePreTaxResultForEveryIndustry) {
    for (int industry : {0, 1, 2, 3, 4, 5, 6, 7}) {
        db_->Execute(R"(UPDATE "会計設定" SET "業種" = ?)", {Value(industry)});
        Form34& form = Open();
        EXPECT_EQ(Amount(Line(form.List5[0], "税引前当期利益")), "3,800") << industry;
        EXPECT_EQ(Amount(Line(form.List5[2], "税引前当期利益")), "3,800") << industry;
        EXPECT_NE(Line(form.List5[0], "当期製品製造原価"), "") << industry;
        EXPECT_EQ(form.Text3[0].Text(), "10,000");
        EXPECT_EQ(form.Text3[1].Text(), "10,000");
        windows_->UnloadAll();
        windows_->Collect();
    }
}

TEST_F(Form34IncomeStatementTest, ByTotalsOnceAClosingVoucherExists) {
    // A carried balance on the special gain shows by balances only.
    AddAccount("712", "前期損益修正益", "特別損益", "特別利益", "特別利益", 1);
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 500 WHERE "勘定科目コード" = '712')");
    Form34& form = Open();
    EXPECT_EQ(Amount(Line(form.List5[2], "税引前当期利益")), "4,300");
    EXPECT_EQ(Line(form.List5[0], "費用合計"), "");
    EXPECT_EQ(form.Label9[2].Caption(), "（単位：円）");

    Post("811", "411", 0, true);  // a closing voucher: the statement now reads the period totals
    form.Command1[12].Press();
    EXPECT_EQ(Amount(Line(form.List5[2], "税引前当期利益")), "3,800");
    EXPECT_EQ(Line(form.List5[2], "前期損益修正益"), "");
    EXPECT_EQ(form.List5[0].List(form.List5[0].ListCount() - 1),
              Fit("　　      費用合計", 20) + " " + Right("6,200", 18));
}

TEST_F(Form34IncomeStatementTest, PrintJobPrintsTheStatementUnderTheRealHeader) {
    Form34& form = Open();
    form.SSTab1.UserSelectTab(8);
    form.Check1[4].UserClick();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].Press();
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{1});
    auto page = printer_.PageLines(1);
    EXPECT_EQ(page.at(0), AtColumn10("【テスト商店】会計　損益計算書   2025/04/10(木) 09:30"));
    EXPECT_EQ(page.at(1), AtColumn10("損益計算書"));
    EXPECT_EQ(page.at(4), AtColumn10("経常損益の部"));
    EXPECT_NE(std::find(page.begin(), page.end(), AtColumn10("　　販売費及び一般管理費")), page.end());

    // With the SG&A schedule in the same job the statement does not itemise the SG&A accounts.
    form.Check1[6].UserClick();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].Press();
    auto second = printer_.PageLines(1, 2);
    EXPECT_EQ(std::find(second.begin(), second.end(), AtColumn10("　　販売費及び一般管理費")), second.end());
}

}  // namespace
}  // namespace zorv::testing
