// The setup window's print tab on the sample company with a few assets, leases and customers:
// the ten setup lists in one job on the recording printer, their headers, columns and page
// breaks, edit mode after the run, and a printer that fails in the middle of the job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/print/recording_printer.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form31.h"
#include "shell/period_db.h"
#include "shell/shared_state.h"
#include "test_tmp.h"

namespace zorv::testing {
namespace {

constexpr double kA4Width = 566.9;
constexpr double kTallSheet = 900;  // room for every line count, so the counts decide the pages
constexpr double kB5Width = 498.9, kB5Height = 700.0;

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

class Form31PrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTempFolder("setup_print");
        path_ = folder_ + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        {
            auto db = Database::Open(path_, DatabaseOptions{});
            db->Execute(R"(INSERT INTO "T_リース資産" ("契約番号", "資産名称", "リース回数", "支払総額", "月リース料金",
                           "リース会社", "購入日", "使用部署", "備考") VALUES
                           ('L-001', '複合機', 60, 1200000, 20000, 'さくらリース', '2024-04-01', '総務部', NULL),
                           ('L-002', '社用車', 48, 2400000, 50000, 'みなとオートリース', '2024-06-15', '営業部', '月末払い'))");
            db->Execute(R"(INSERT INTO "T_取引先" ("取引先名", "取引内容", "締日", "支払日") VALUES ('空欄商会', '', 0, 0))");
        }
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        host_.SetNow(DateTime{{2024, 9, 4}, 10, 5, 0});
        windows_ = std::make_unique<WindowManager>(host_);
        windows_->Register("Form31", MakeForm31);
    }
    void TearDown() override {
        windows_->UnloadAll();
        windows_->Collect();
        windows_.reset();
        Shared() = SharedState{};
        std::filesystem::remove_all(folder_);
    }

    Form31& Open() {
        form_ = &windows_->Show<Form31>("Form31");
        form_->SSTab1.UserSelectTab(Form31::kPrintsPage);
        return *form_;
    }
    // Ticks the given boxes, answers Yes and presses 印刷 on `printer`.
    void PrintLists(Printer& printer, std::initializer_list<int> boxes) {
        host_.SetPrinter(printer);
        for (int k : boxes) form_->Check1[k].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        form_->Command1[6].UserClick();
    }
    // The header line of each page of the first job.
    static std::vector<std::string> Headers(const RecordingPrinter& printer) {
        std::vector<std::string> headers;
        for (int page = 1; page <= printer.pagesPerJob().at(0); ++page) {
            auto lines = printer.PageLines(page);
            headers.push_back(lines.empty() ? "(blank)" : lines.front());
        }
        return headers;
    }

    std::string folder_, path_;
    ScriptedHost host_;
    std::unique_ptr<WindowManager> windows_;
    Form31* form_ = nullptr;
};

TEST_F(Form31PrintTest, SelectAllAndTheQuestion) {
    Form31& form = Open();
    form.Check1[3].UserClick();
    form.Check4.UserClick();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(form.Check1[k].Value(), CheckBox::Checked) << k;
    form.Check4.UserClick();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(form.Check1[k].Value(), CheckBox::Unchecked) << k;

    // No: nothing printed, the boxes stay. Yes with no box ticked: an empty job, no sheet.
    RecordingPrinter printer;
    host_.SetPrinter(printer);
    form.Check1[0].UserClick();
    host_.QueueAnswer(MsgResult::No);
    form.Command1[6].UserClick();
    EXPECT_EQ(host_.Messages().back().text, "Ａ４用紙に印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.Messages().back().title, "会計初期設定");
    EXPECT_EQ(form.Check1[0].Value(), CheckBox::Checked);
    form.Check1[0].UserClick();
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].UserClick();
    EXPECT_TRUE(printer.runs().empty());
    EXPECT_EQ(printer.finishedJobs(), 0);
}

TEST_F(Form31PrintTest, EveryListInOneJobEachFromTheTopOfAPage) {
    Form31& form = Open();
    form.Command5[0].UserClick();  // edit mode on: the run leaves it on
    RecordingPrinter printer(kA4Width, kTallSheet);
    PrintLists(printer, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(Shared().EditEnabled);
    EXPECT_EQ(form.Command5[0].Caption(), "編集解除");

    // 134 accounts in the chart, 68 in use, 20 template lines: the master lists take two pages.
    ASSERT_EQ(printer.finishedJobs(), 1);
    const std::string when = "   2024/09/04(水) 10:05";
    const std::vector<std::string> expected = {
        "      【株式会社さくら商事】 会計 初期設定  " + when + "    ページ     1",
        "      【株式会社さくら商事】 会計 仕訳定型リスト  " + when + "    ページ   1 ",
        "      【株式会社さくら商事】 会計 勘定科目一覧表（マスター台帳）" + when + "    ページ  1 ",
        "      【株式会社さくら商事】 会計 勘定科目一覧表（マスター台帳）" + when + "    ページ  2 ",
        "      【株式会社さくら商事】 会計 使用勘定科目一覧表" + when + "    ページ  1 ",
        "      【株式会社さくら商事】 会計 取引先リスト  " + when + "    ページ     1",
        "      【株式会社さくら商事】 会計 固定資産管理台帳  " + when + "    ページ     1",
        "      【株式会社さくら商事】 会計 リース物件台帳  " + when + "    ページ     1",
        "      【株式会社さくら商事】 会計 勘定科目説明文（マスター台帳）  " + when + "    ページ  1 ",
        "      【株式会社さくら商事】 会計 勘定科目説明文（マスター台帳）  " + when + "    ページ  2 ",
        "      【株式会社さくら商事】 会計 使用勘定科目一覧表  " + when + "    ページ  1 ",
        "      【株式会社さくら商事】 会計 業種別勘定科目一覧表 " + when + "    ページ  1 ",
        "      【株式会社さくら商事】 会計 業種別勘定科目一覧表 " + when + "    ページ  2 ",
    };
    EXPECT_EQ(Headers(printer), expected);

    // Rows per page: 84 in the account lists, 86 in the description lists, 87 industry rows.
    auto rowsOn = [&](int page, int headerLines) { return static_cast<int>(printer.PageLines(page).size()) - headerLines; };
    EXPECT_EQ(rowsOn(3, 2), 84);
    EXPECT_EQ(rowsOn(4, 2), 134 - 84);
    EXPECT_EQ(rowsOn(5, 2), 68);
    EXPECT_EQ(rowsOn(9, 1), 86);
    EXPECT_EQ(rowsOn(10, 1), 134 - 86);
    EXPECT_EQ(rowsOn(12, 2), 87);

    // The settings report: labels and values, the tax words, the rates.
    auto settings = printer.PageLines(1);
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(settings, "      事業所名      ：株式会社さくら商事"));
    EXPECT_TRUE(has(settings, "      《 消費税設定 》"));
    EXPECT_TRUE(has(settings, "      申告区分      ：原則課税"));
    EXPECT_TRUE(has(settings, "      端数処理    　：切捨て"));
    EXPECT_TRUE(has(settings, "      2019/10/01 10%"));

    // The master list: the class columns only where the class changes, a page that starts
    // inside a group shows them blank.
    auto master = printer.PageLines(3);
    EXPECT_TRUE(StartsWith(master[2], "      資産の部  流動資産  現金預金          "));
    const std::string top = printer.PageLines(4)[2];  // a new middle class inside 経常損益
    EXPECT_TRUE(StartsWith(top, std::string(6 + 10, ' ') + "販売費及び販売管理費        701 役員報酬"));

    // The lease register's columns are the fields the lease register writes.
    auto leases = printer.PageLines(8);
    ASSERT_EQ(leases.size(), 3u);
    EXPECT_EQ(leases[1],
              "      L-001          複合機                          60回      1,200,000         20,000 さくらリース       "
              " 2024年     04月     01日      総務部                                           ");
    // The customer without a closing day or term prints blanks in both columns.
    auto customers = printer.PageLines(6);
    EXPECT_TRUE(has(customers, "      空欄商会" + std::string(69 - 8, ' ')));
}

TEST_F(Form31PrintTest, LongListsContinueOnANewPageWhenTheSheetIsFull) {
    // B5 holds fewer lines than the line counts allow: every page still ends inside the sheet and
    // every page starts with its header, numbered on.
    Form31& form = Open();
    (void)form;
    RecordingPrinter printer(kB5Width, kB5Height);
    PrintLists(printer, {2});
    ASSERT_EQ(printer.finishedJobs(), 1);
    const int pages = printer.pagesPerJob()[0];
    EXPECT_EQ(pages, 2);
    EXPECT_LT(printer.PageLines(1).size() - 2, 84u);  // the sheet was full before the count
    for (int page = 1; page <= pages; ++page) {
        auto lines = printer.PageLines(page);
        EXPECT_NE(lines.front().find("ページ  " + std::to_string(page) + " "), std::string::npos) << page;
    }
    for (const RecordedRun& run : printer.runs()) EXPECT_LE(run.y + run.font.size, kB5Height) << run.text;
    // The font fits the widest line to the narrow sheet.
    for (const RecordedRun& run : printer.runs()) EXPECT_LE(run.x + printer.runs().front().font.size / 2 * 123, kB5Width + 0.5);
    int rows = 0;
    for (int page = 1; page <= pages; ++page) rows += static_cast<int>(printer.PageLines(page).size()) - 2;
    EXPECT_EQ(rows, 134);
}

TEST_F(Form31PrintTest, TemplateListBreaksAfter78Lines) {
    {
        auto db = Database::Open(path_, DatabaseOptions{});
        db->Execute(R"(DELETE FROM "T_仕訳定型")");
        for (int i = 1; i <= 79; ++i)
            db->Execute("INSERT INTO \"T_仕訳定型\" (\"仕訳ID\", \"追番\", \"摘要\", \"借方コード\", \"入金\", \"決算仕訳\") "
                        "VALUES ('240901000000', " + std::to_string(i) + ", '家賃', '111', " +
                        (i == 1 ? "NULL" : "1000") + ", " + (i == 2 ? "1" : "0") + ")");
    }
    Open();
    RecordingPrinter printer(kA4Width, kTallSheet);
    PrintLists(printer, {1});
    ASSERT_EQ(printer.pagesPerJob(), std::vector<int>{2});
    auto first = printer.PageLines(1), second = printer.PageLines(2);
    EXPECT_EQ(first.size(), 79u);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_NE(second[0].find("    ページ   2 "), std::string::npos);
    // No amount: blanks in its column; a closing template's line starts with "*".
    EXPECT_TRUE(StartsWith(first[1], "        1 家賃" + std::string(16 + 1 + 10 + 1, ' ') + "受取手形" +
                                         std::string(12 + 1 + 10, ' ') + " "));
    EXPECT_TRUE(StartsWith(second[1], "        79 家賃"));
    EXPECT_TRUE(StartsWith(first[2], "      * 2 "));
}

// A printer that fails after a number of drawn texts, as a printer that goes offline.
class FailingPrinter : public RecordingPrinter {
  public:
    explicit FailingPrinter(int failAt) : failAt_(failAt) {}

  protected:
    void DrawText(double x, double y, std::string_view text, const PrinterFont& font) override {
        if (++drawn_ == failAt_) throw std::runtime_error("プリンタに接続できません。");
        RecordingPrinter::DrawText(x, y, text, font);
    }

  private:
    int failAt_;
    int drawn_ = 0;
};

TEST_F(Form31PrintTest, APrinterFailureEndsTheJobWithAMessage) {
    Form31& form = Open();
    FailingPrinter printer(30);
    PrintLists(printer, {0, 2, 7});
    EXPECT_EQ(host_.LastMessage(), "帳票を印刷できませんでした。\nプリンタに接続できません。");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(printer.finishedJobs(), 1);  // the pages drawn so far are sent; the job is ended
    EXPECT_FALSE(Shared().EditEnabled);
    // The window goes on: a second run prints in a job of its own.
    RecordingPrinter good;
    host_.SetPrinter(good);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].UserClick();
    EXPECT_EQ(good.finishedJobs(), 1);
}

}  // namespace
}  // namespace zorv::testing
