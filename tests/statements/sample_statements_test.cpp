// The closing window's statements on copies of the sample company: the company turned
// manufacturer in a loss year, and the company with an account registered under a code
// ahead of its class.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "books/test_text.h"
#include "closing/form34.h"
#include "platform/db/database.h"
#include "platform/print/recording_printer.h"
#include "platform/text/format.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"
#include "test_tmp.h"

namespace zorv::testing {
namespace {

constexpr double kA4Width = 566.9, kA4Height = 813.5;
constexpr double kB5Width = 487.6, kB5Height = 700.2;

struct Posting {
    const char* debit;
    const char* credit;
    long long amount;
};

std::vector<std::string> Items(const ListControl& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
}

// The amount at the end of the first line that holds `label`.
long long AmountOn(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& line : lines) {
        const size_t at = line.find(label);
        if (at == std::string::npos) continue;
        std::string digits;
        for (char c : line.substr(at + label.size()))
            if (c == '-' || (c >= '0' && c <= '9')) digits += c;
        return digits.empty() ? 0 : std::stoll(digits);
    }
    ADD_FAILURE() << "no line with " << label;
    return 0;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SampleStatementsTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = MakeTempFolder("sample_statements"); }
    void TearDown() override {
        CloseWindow();
        Shared() = SharedState{};
        std::filesystem::remove_all(folder_);
    }

    // A copy of the sample company in a folder of its own, with `postings` dated in its period.
    std::string SampleCopy(const std::string& name, const std::vector<Posting>& postings) {
        std::filesystem::create_directories(folder_ + "/" + name);
        const std::string path = folder_ + "/" + name + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path);
        db_ = Database::Open(path);
        int voucher = 0;
        for (const Posting& p : postings)
            db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                            VALUES (?, 1, '2026-03-31', '振替', ?, ?, ?, ?))",
                         {std::to_string(260331990000 + ++voucher), p.debit, p.credit, p.amount, p.amount});
        return path;
    }
    // An account registered as the setup window does: the classes of `like`, in use.
    void AddAccountLike(const std::string& code, const std::string& name, const std::string& like) {
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "相方有無", "適用")
                        SELECT ?, ?, "大分類", "中分類", "小分類", "借貸区分", "相方有無", 1 FROM "T_勘定科目"
                        WHERE "勘定科目コード" = ?)",
                     {Value(code), Value(name), Value(like)});
        db_->Execute(R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "大分類2", "中分類2", "小分類2")
                        SELECT "勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類" FROM "T_勘定科目"
                        WHERE "勘定科目コード" = ?)",
                     {Value(code)});
    }

    Form34& OpenWindow(const std::string& path) {
        CloseWindow();
        db_.reset();
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path;
        Shared().DataFolder = std::filesystem::path(path).parent_path().string();
        host_.SetNow({{2026, 5, 10}, 10, 0, 0});
        windows_ = std::make_unique<WindowManager>(host_);
        InstallRegisteredWindows(*windows_);
        const size_t messages = host_.Messages().size();
        Form34& form = windows_->Show<Form34>("Form34");
        EXPECT_EQ(host_.Messages().size(), messages) << host_.LastMessage();
        return form;
    }
    void CloseWindow() {
        if (!windows_) return;
        windows_->UnloadAll();
        windows_->Collect();
        windows_.reset();
    }
    // The lines of the single-report job with the reports of `boxes` ticked, on `printer`.
    std::vector<std::string> Printed(Form34& form, RecordingPrinter& printer, std::initializer_list<int> boxes) {
        host_.SetPrinter(printer);
        form.SSTab1.UserSelectTab(8);
        for (int box : boxes) form.Check1[box].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        form.Command1[6].Press();
        for (int box : boxes) form.Check1[box].UserClick();
        std::vector<std::string> lines;
        const int pages = printer.pagesPerJob().empty() ? 0 : printer.pagesPerJob().back();
        const int job = static_cast<int>(printer.pagesPerJob().size());
        for (int page = 1; page <= pages; ++page)
            for (const std::string& line : printer.PageLines(page, job)) lines.push_back(line);
        return lines;
    }

    std::string folder_;
    std::shared_ptr<Database> db_;
    ScriptedHost host_;
    std::unique_ptr<WindowManager> windows_;
};

// The sample's trial balance: every account that moved or holds a balance at the year's end (43
// by SQL: the seven accounts with an opening balance alone among them), its 残高 the year-end
// balance on its side, and both pairs of columns even.
TEST_F(SampleStatementsTest, TrialBalanceShowsEachAccountsYearEndBalance) {
    Form34& form = OpenWindow(SampleCopy("trial", {}));
    const std::vector<std::string> lines = Items(form.List3);
    EXPECT_EQ(lines.size(), 43u + 2);
    auto line = [](std::int64_t debitBalance, std::int64_t debitTotal, const std::string& name,
                   std::int64_t creditTotal, std::int64_t creditBalance) {
        auto field = [](std::int64_t yen) { return yen == 0 ? Blank(16) : Right(Format(yen, kAmount), 16); };
        return field(debitBalance) + " " + field(debitTotal) + "　" + Fit(name, 20) + " " + field(creditTotal) +
               " " + field(creditBalance);
    };
    for (const std::string& expected : {
             line(343004, 1730300, "現金", 1707296, 0),
             line(8931067, 65763542, "普通預金", 62312475, 0),
             line(1350000, 0, "商品", 0, 0),
             line(0, 0, "資本金", 0, 5000000),
             line(0, 0, "売上高", 66240600, 66240600),
             line(0, 38500000, "諸口", 38500000, 0),
         })
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    EXPECT_EQ(lines.back(), line(90681012, 328358273, "", 328358273, 90681012));
}

// The sample turned manufacturer: opening materials of 1,200,000 entered as 期首残高, opening work
// in progress of 1,000,000 booked by a transfer voucher, and a year of manufacturing costs.
// Cost of goods manufactured: 1,200,000 + 20,000,000 − 1,500,000 (materials) + 18,000,000
// (labour) + 8,756,788 (expenses) + 1,000,000 − 700,000 (work in progress) = 46,756,788. With the
// sample's cost of sales 40,517,200, sales 66,240,600, SG&A 23,085,382 and non-operating
// 2,432 − 76,500: cost of sales 87,273,988, 売上総利益 −21,033,388, 営業利益 −44,118,770,
// 経常利益 −44,192,838, no special items, so a loss of 44,192,838.
TEST_F(SampleStatementsTest, ManufacturerInALossYearFootsEverywhere) {
    const std::string path = SampleCopy("manufacturer", {{"651", "134", 1000000},
                                                         {"611", "302", 20000000},
                                                         {"133", "621", 1500000},
                                                         {"631", "103", 18000000},
                                                         {"641", "302", 5000000},
                                                         {"642", "103", 2456788},
                                                         {"644", "206", 1300000},
                                                         {"134", "661", 700000}});
    db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1 WHERE "中分類" = '製造原価' OR "勘定科目コード" IN ('133', '134'))");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 1200000 WHERE "勘定科目コード" = '601')");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 1000000 WHERE "勘定科目コード" = '134')");
    Form34& form = OpenWindow(path);

    auto checkTab = [&](const char* basis) {
        SCOPED_TRACE(basis);
        const std::vector<std::string> report = Items(form.List5[2]);
        EXPECT_EQ(AmountOn(report, "当期製品製造原価"), 46756788);
        EXPECT_EQ(AmountOn(report, "売上総利益　"), -21033388);
        EXPECT_EQ(AmountOn(report, "経常利益　"), -44192838);
        EXPECT_EQ(AmountOn(report, "当期損失"), 44192838);
        // The cost-of-sales subtotal stands right before the empty line over 売上総利益.
        const auto gross = std::find_if(report.begin(), report.end(),
                                        [](const std::string& line) { return line.find("売上総利益") != std::string::npos; });
        ASSERT_GE(gross - report.begin(), 2);
        EXPECT_EQ(AmountOn({*(gross - 2)}, " "), 87273988);
        EXPECT_EQ(AmountOn(Items(form.List5[1]), "当期損失"), 44192838);
        const std::vector<std::string> manufacturing = Items(form.List6);
        EXPECT_EQ(AmountOn(manufacturing, "期首材料棚卸高"), 1200000);
        EXPECT_EQ(AmountOn(manufacturing, "期首仕掛品棚卸高"), 1000000);
        EXPECT_EQ(AmountOn(manufacturing, "当期製造原価"), 46756788);
    };
    checkTab("by balances");

    for (auto [width, height] : {std::pair{kA4Width, kA4Height}, std::pair{kB5Width, kB5Height}}) {
        RecordingPrinter printer(width, height);
        const std::vector<std::string> paper = Printed(form, printer, {4, 5});
        EXPECT_EQ(AmountOn(paper, "当期製品製造原価"), 46756788) << width;
        EXPECT_EQ(AmountOn(paper, "売上総利益　"), -21033388) << width;
        EXPECT_EQ(AmountOn(paper, "営業利益"), -44118770) << width;
        EXPECT_EQ(AmountOn(paper, "経常利益　"), -44192838) << width;
        EXPECT_EQ(AmountOn(paper, "当期損失"), 44192838) << width;
        EXPECT_EQ(AmountOn(paper, "期首仕掛品棚卸高"), 1000000) << width;
        EXPECT_EQ(AmountOn(paper, "当期製造原価"), 46756788) << width;
    }

    // The closing inventories booked as closing vouchers: the tab now reads the period totals,
    // and the opening materials of 期首残高 still count.
    {
        auto db = Database::Open(path);
        db->Execute(R"(UPDATE "T_仕訳" SET "決算仕訳" = 1 WHERE "貸方コード" IN ('621', '661'))");
    }
    form.Command1[12].Press();
    checkTab("by totals");
}

struct Shown {
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> boxes, paper;
    std::string balanceSheetCsv, incomeStatementCsv;
};

// Every statement of the sample with a sales account and a special gain, the account coded
// 500 (in class order) or 050 (ahead of every class), gives the same lines on the tabs, on
// paper and in the CSV files.
TEST_F(SampleStatementsTest, AnAccountCodedAheadOfItsClassChangesNoStatement) {
    auto shown = [&](const std::string& code) {
        const std::string path = SampleCopy(code, {{"101", code.c_str(), 300000}, {"101", "901", 100000}});
        AddAccountLike(code, "雑売上", "501");
        Form34& form = OpenWindow(path);
        Shown s;
        s.lists = {Items(form.List3),    Items(form.List4[0]), Items(form.List4[1]), Items(form.List4[2]),
                   Items(form.List4[3]), Items(form.List5[0]), Items(form.List5[1]), Items(form.List5[2]),
                   Items(form.List6),    Items(form.List7)};
        for (int k = 0; k < 4; ++k) s.boxes.push_back(form.Text2[k].Text());
        for (int k = 0; k < 2; ++k) s.boxes.push_back(form.Text3[k].Text());
        RecordingPrinter printer(kA4Width, kA4Height);
        s.paper = Printed(form, printer, {2, 3, 4, 5, 6});
        host_.QueueAnswer(MsgResult::Ok);
        form.Command1[8].Press();
        const std::string folder = std::filesystem::path(path).parent_path().string();
        s.balanceSheetCsv = ReadBytes(folder + "/貸借対照表.csv");
        s.incomeStatementCsv = ReadBytes(folder + "/損益計算書.csv");
        return s;
    };
    const Shown inOrder = shown("500");
    const Shown ahead = shown("050");
    ASSERT_EQ(inOrder.lists.size(), ahead.lists.size());
    for (size_t k = 0; k < inOrder.lists.size(); ++k) EXPECT_EQ(inOrder.lists[k], ahead.lists[k]) << k;
    EXPECT_EQ(inOrder.boxes, ahead.boxes);
    EXPECT_EQ(inOrder.paper, ahead.paper);
    EXPECT_EQ(inOrder.balanceSheetCsv, ahead.balanceSheetCsv);
    EXPECT_EQ(inOrder.incomeStatementCsv, ahead.incomeStatementCsv);
    // The statement shows the account and the special gain: 2,563,950 + 300,000 + 100,000.
    EXPECT_EQ(AmountOn(ahead.lists[7], "雑売上"), 300000);
    EXPECT_EQ(AmountOn(ahead.lists[7], "固定資産売却益"), 100000);
    EXPECT_EQ(AmountOn(ahead.lists[7], "税引前当期利益"), 2963950);
}

}  // namespace
}  // namespace zorv::testing
