// The closing window's two print jobs: the ticked single reports of tab 8 and the closing
// report of tab 2 with its cover and closing sentence.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/nothing_to_print.h"
#include "statements/form34_fixture.h"

namespace zorv::testing {
namespace {

class Form34PrintJobTest : public Form34WindowTest {
  protected:
    void SetUp() override {
        Form34WindowTest::SetUp();
        SetAmounts("111", 1000, 0, 0);
        SetAmounts("311", 1000, 0, 0);
        Post("111", "411", 500);
        Post("611", "111", 200);
        AddAccount("531", "材料仕入高", "経常損益", "製造原価", "材料費", 0);
        Post("531", "111", 300);
    }
    // True when a line of the page names the account.
    static bool PageNames(const RecordingPrinter& printer, int page, const std::string& name) {
        for (const std::string& line : printer.PageLines(page))
            if (line.find(name) != std::string::npos) return true;
        return false;
    }
    // The title of every page of a job, in the order printed: the line under the business line
    // when the page has one, else the first line.
    static std::vector<std::string> PageTitles(const RecordingPrinter& printer, int job = 1) {
        std::vector<std::string> titles;
        for (int page = 1; page <= printer.pagesPerJob().at(job - 1); ++page) {
            auto lines = printer.PageLines(page, job);
            const bool businessLine = lines.at(0).find("【") != std::string::npos;
            titles.push_back(lines.at(businessLine ? 1 : 0));
        }
        return titles;
    }
};

TEST_F(Form34PrintJobTest, EveryTickedReportInOneJobOnA4AndB5) {
    struct Paper {
        bool b5;
        double width, height;
    };
    for (const Paper& paper : {Paper{false, kA4Width, kA4Height}, Paper{true, kB5Width, kB5Height}}) {
        RecordingPrinter printer(paper.width, paper.height);
        host_.SetPrinter(printer);
        Form34& form = Open();
        form.SSTab1.UserSelectTab(8);
        form.Option6[paper.b5 ? 0 : 1].UserClick();
        form.Check1[0].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        form.Command1[6].Press();
        EXPECT_EQ(host_.Messages().back().title, "各種帳票印刷");
        ASSERT_EQ(printer.finishedJobs(), 1) << paper.b5;
        // The manufacturing cost report comes before the SG&A schedule in this job.
        EXPECT_EQ(PageTitles(printer), (std::vector<std::string>{AtColumn10("合計残高試算表"), AtColumn10("貸借対照表"),
                                                                 AtColumn10("損益計算書"), AtColumn10("製造原価報告書"),
                                                                 AtColumn10("販売費及び一般管理費内訳書")}))
            << paper.b5;
        EXPECT_FALSE(PageNames(printer, 3, "給与手当"));  // itemised in the schedule, not in the statement
        EXPECT_EQ(printer.PageRuns(1).front().font.name, "ＭＳ 明朝");
        EXPECT_EQ(printer.PageRuns(1).front().font.size, 9);
        windows_->UnloadAll();
    }
}

TEST_F(Form34PrintJobTest, TheIncomeStatementAloneItemisesTheSgaAccounts) {
    Form34& form = Open();
    form.SSTab1.UserSelectTab(8);
    form.Check1[4].UserClick();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].Press();
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{1});
    EXPECT_TRUE(PageNames(printer_, 1, "給与手当"));
}

TEST_F(Form34PrintJobTest, DecliningPrintsNothing) {
    Form34& form = Open();
    form.SSTab1.UserSelectTab(8);
    form.Check1[2].UserClick();
    host_.QueueAnswer(MsgResult::No);
    form.Command1[6].Press();
    EXPECT_EQ(host_.Messages().size(), 1u);
    form.SSTab1.UserSelectTab(2);
    form.Check2[1].UserClick();
    host_.QueueAnswer(MsgResult::No);
    form.Command1[11].Press();
    EXPECT_EQ(host_.Messages().back().text, "決算報告書書類を印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.Messages().back().title, "決算報告書印刷");
    EXPECT_EQ(printer_.finishedJobs(), 0);
    EXPECT_TRUE(printer_.runs().empty());
}

// A print that would print nothing says why before it asks anything (a beep and an OK box) and
// sends nothing to the printer: no box ticked (also after 全て選択 was ticked and unticked), or
// only reports that are empty now. A job with something to print still prints it.
TEST_F(Form34PrintJobTest, NothingChosenOrNothingToPrintIsSaidBeforeAnyQuestion) {
    // No manufacturing figure and no closing voucher: both reports print nothing.
    db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "借方コード" = '531')");
    const std::string chooseReports =
        "印刷する帳票が選択されていません\n「各種帳票印刷」の決算仕訳、合計残高試算表、貸借対照表、損益計算書、"
        "製造原価報告書、販売費及び一般管理費内訳書から、印刷する帳票にチェックを付けてください";
    const std::string chooseParts =
        "印刷する書類が選択されていません\n「財務諸表」の表紙、貸借対照表、損益計算書、販売費及び一般管理費内訳書、"
        "製造原価報告書（製造業）、報告文、代表者名から、印刷する書類にチェックを付けてください";
    const std::string noClosingVoucher = "決算仕訳が登録されていないため、印刷する決算仕訳リストがありません";
    const std::string noManufacturing = "製造原価の勘定科目に金額がないため、印刷する製造原価報告書がありません";
    struct Case {
        const char* name;
        int tab, button;
        std::vector<int> ticks;  // box clicks, in order
        std::string message;
    };
    const Case cases[] = {
        {"tab 8 as it opens", 8, 6, {}, chooseReports},
        {"tab 8, all ticked and unticked", 8, 6, {0, 0}, chooseReports},
        {"tab 2 as it opens", 2, 11, {}, chooseParts},
        {"tab 2, all ticked and unticked", 2, 11, {0, 0}, chooseParts},
        {"closing journal list, no closing voucher", 8, 6, {1}, noClosingVoucher},
        {"manufacturing cost report on tab 8", 8, 6, {5}, noManufacturing},
        {"both empty reports", 8, 6, {1, 5}, noClosingVoucher + "\n" + noManufacturing},
        {"manufacturing cost report on tab 2", 2, 11, {5}, noManufacturing},
    };
    for (const Case& c : cases) {
        Form34& form = Open();
        form.SSTab1.UserSelectTab(c.tab);
        for (int box : c.ticks) (c.tab == 8 ? form.Check1 : form.Check2)[box].UserClick();
        host_.ClearRecord();
        form.Command1[c.button].Press();  // no answer queued: no question may be asked
        SCOPED_TRACE(c.name);
        ExpectNothingToPrintSaid(host_, printer_, c.message);
        windows_->UnloadAll();
        windows_->Collect();
    }

    // With a report that prints beside the empty ones, the job asks and prints that report.
    Form34& form = Open();
    form.SSTab1.UserSelectTab(8);
    form.Check1[1].UserClick();
    form.Check1[2].UserClick();
    form.Check1[5].UserClick();
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].Press();
    EXPECT_EQ(host_.LastMessage(), "各種帳票を印刷します 準備はよろしいですか？");
    EXPECT_EQ(PageTitles(printer_), std::vector<std::string>{AtColumn10("合計残高試算表")});
}

TEST_F(Form34PrintJobTest, APrinterFailureAbandonsTheJobWithAMessage) {
    Form34& form = Open();
    form.SSTab1.UserSelectTab(8);
    form.Check1[2].UserClick();
    form.Check1[3].UserClick();
    printer_.FailAtPage(2);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].Press();
    EXPECT_EQ(printer_.finishedJobs(), 0);  // the trial balance alone is not handed on as printed
    EXPECT_EQ(printer_.abandonedJobs(), 1);
    EXPECT_NE(host_.LastMessage().find("印刷を中止しました"), std::string::npos);
    EXPECT_NE(host_.LastMessage().find("プリンタが応答しません。"), std::string::npos);
    // The next job starts afresh.
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].Press();
    EXPECT_EQ(printer_.pagesPerJob(), std::vector<int>{2});
}

class ClosingReportTest : public Form34PrintJobTest {
  protected:
    void SetUp() override {
        Form34PrintJobTest::SetUp();
        db_->Execute(R"(UPDATE "会計設定" SET "決算報告日" = '2025-05-31', "事業主役職名" = '代表取締役',
                        "事業主氏名" = '山田太郎')");
    }
    void PrintClosingReport(Form34& form, std::initializer_list<int> parts) {
        form.SSTab1.UserSelectTab(2);
        for (int part : parts) form.Check2[part].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        form.Command1[11].Press();
    }
    static std::string Centred(const RecordedRun& run, double width) {
        return std::abs(run.x + Cp932Width(run.text) * run.font.size / 4 - width / 2) < 0.05 ? run.text : "off centre";
    }
};

TEST_F(ClosingReportTest, CoverAloneIsOnePageInWesternDates) {
    Form34& form = Open();
    PrintClosingReport(form, {1});
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{1});
    auto runs = printer_.PageRuns(1);
    ASSERT_EQ(runs.size(), 5u);
    std::vector<std::string> texts;
    for (const RecordedRun& run : runs) texts.push_back(Centred(run, kA4Width));
    EXPECT_EQ(texts, (std::vector<std::string>{"決　算　報　告　書", "第　1　期　", "自　2024年04月01日",
                                               "至　2025年03月31日", "テスト商店"}));
    EXPECT_EQ(runs[0].font.size, 16);
    EXPECT_EQ(runs[1].font.size, 12);
    EXPECT_EQ(runs[4].font.size, 12);
}

TEST_F(ClosingReportTest, CoverStatementAndClosingSentenceInEraDates) {
    db_->Execute(R"(UPDATE "会計設定" SET "元号" = 1)");
    RecordingPrinter printer(kB5Width, kB5Height);
    host_.SetPrinter(printer);
    Form34& form = Open();
    form.Option3[0].UserClick();
    PrintClosingReport(form, {1, 2, 6});
    ASSERT_EQ(printer.pagesPerJob(), std::vector<int>{3});
    auto cover = printer.PageLines(1);
    EXPECT_EQ(cover.at(2).substr(cover.at(2).find("自")), "自　令和6年04月01日");
    EXPECT_EQ(cover.at(3).substr(cover.at(3).find("至")), "至　令和7年03月31日");
    // The statement without the business line, in 9 point again.
    auto sheet = printer.PageLines(2);
    EXPECT_EQ(sheet.at(0), AtColumn10("貸借対照表"));
    EXPECT_EQ(printer.PageRuns(2).front().font.size, 9);
    EXPECT_EQ(printer.PageLines(3), (std::vector<std::string>{std::string(20, ' ') + "上記の通り報告致します",
                                                               std::string(50, ' ') + "令和7年05月31日",
                                                               std::string(50, ' ') + "代表取締役 山田太郎"}));
}

TEST_F(ClosingReportTest, EveryPartInTheClosingReportsOrder) {
    Form34& form = Open();
    PrintClosingReport(form, {0});
    ASSERT_EQ(printer_.finishedJobs(), 1);
    // The SG&A schedule comes before the manufacturing cost report here; no page has the
    // business line.
    EXPECT_EQ(PageTitles(printer_),
              (std::vector<std::string>{"決　算　報　告　書", AtColumn10("貸借対照表"), AtColumn10("損益計算書"),
                                        AtColumn10("販売費及び一般管理費内訳書"), AtColumn10("製造原価報告書"),
                                        std::string(20, ' ') + "上記の通り報告致します"}));
    EXPECT_FALSE(PageNames(printer_, 3, "給与手当"));
}

TEST_F(ClosingReportTest, ClosingSentenceAloneWithAnEmptyTitle) {
    db_->Execute(R"(UPDATE "会計設定" SET "事業主役職名" = '')");
    Form34& form = Open();
    PrintClosingReport(form, {6});
    ASSERT_EQ(printer_.pagesPerJob(), std::vector<int>{1});
    EXPECT_EQ(printer_.PageLines(1).back(), std::string(50, ' ') + " 山田太郎");
    EXPECT_EQ(printer_.PageLines(1).at(1), std::string(50, ' ') + "2025年05月31日");
}

}  // namespace
}  // namespace zorv::testing
