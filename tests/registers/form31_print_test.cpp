// The setup window's print tab on the sample company with a few assets, leases and customers:
// the ten setup lists in one job on the recording printer, their headers, columns and page
// breaks, edit mode after the run, a printer that fails in the middle of the job, and what
// keeps every line on the sheet and every amount whole (long names and descriptions, nine-digit
// amounts, on paper and in the registers' lists).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/print/recording_printer.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form31.h"
#include "shell/nothing_to_print.h"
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
            // The purchase date stays as first registered; the register shows and updates the
            // acquisition date.
            db->Execute(R"(INSERT INTO "T_リース資産" ("契約番号", "資産名称", "リース回数", "支払総額", "月リース料金",
                           "リース会社", "取得年月日", "購入日", "使用部署", "備考") VALUES
                           ('L-001', '複合機', 60, 1200000, 20000, 'さくらリース', '2024-05-20', '2024-04-01', '総務部', NULL),
                           ('L-002', '社用車', 48, 2400000, 50000, 'みなとオートリース', '2024-06-15', '2024-06-15', '営業部', '月末払い'))");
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

    // No: nothing printed, the boxes stay.
    RecordingPrinter printer;
    host_.SetPrinter(printer);
    form.Check1[0].UserClick();
    host_.QueueAnswer(MsgResult::No);
    form.Command1[6].UserClick();
    EXPECT_EQ(host_.Messages().back().text, "Ａ４用紙に印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.Messages().back().title, "会計初期設定");
    EXPECT_EQ(form.Check1[0].Value(), CheckBox::Checked);
    EXPECT_TRUE(printer.runs().empty());
    EXPECT_EQ(printer.finishedJobs(), 0);
}

// A run with nothing to print says why before any question (a beep and an OK box) and sends
// nothing to the printer: no box ticked, or only lists whose table has no row. With a list that
// prints beside the empty ones, the run asks and prints that list alone.
TEST_F(Form31PrintTest, NothingToPrintIsSaidBeforeAnyQuestion) {
    const std::string choose =
        "印刷する帳票が選択されていません\n「帳票印刷」の一覧から、印刷する帳票にチェックを付けてください"
        "（「全て選択」ですべてを選べます）";
    const std::string noTemplate = "定型仕訳が登録されていないため、印刷する定型仕訳一覧表がありません";
    const std::string noCustomer = "取引先が登録されていないため、印刷する取引先一覧表がありません";
    const std::string noAsset = "固定資産が登録されていないため、印刷する固定資産台帳がありません";
    const std::string noLease = "リース物件が登録されていないため、印刷するリース物件台帳がありません";
    const std::string noUsed = "使用する勘定科目がないため、印刷する使用勘定科目一覧表がありません";
    const std::string noUsedText = "使用する勘定科目がないため、印刷する使用勘定科目説明文がありません";
    struct Case {
        const char* name;
        std::vector<std::string> sql;  // what the file lacks
        std::vector<int> ticks;  // box clicks, in order; -1 clicks 全て選択
        std::string message;
    };
    const Case cases[] = {
        {"as the window opens", {}, {}, choose},
        {"全て選択 ticked and cleared", {}, {-1, -1}, choose},
        {"a box ticked and cleared", {}, {3, 3}, choose},
        {"no template", {R"(DELETE FROM "T_仕訳定型")"}, {1}, noTemplate},
        {"no customer", {R"(DELETE FROM "T_取引先")"}, {4}, noCustomer},
        {"no fixed asset", {R"(DELETE FROM "T_固定資産")"}, {5}, noAsset},
        {"no lease", {R"(DELETE FROM "T_リース資産")"}, {6}, noLease},
        {"no account in use", {R"(UPDATE "T_勘定科目" SET "適用" = 0)"}, {3, 8}, noUsed + "\n" + noUsedText},
        {"empty registers",
         {R"(DELETE FROM "T_仕訳定型")", R"(DELETE FROM "T_取引先")", R"(DELETE FROM "T_固定資産")",
          R"(DELETE FROM "T_リース資産")"},
         {1, 4, 5, 6},
         noTemplate + "\n" + noCustomer + "\n" + noAsset + "\n" + noLease},
        {"empty chart", {R"(DELETE FROM "T_勘定科目")"}, {2, 7, 9},
         "勘定科目が登録されていないため、印刷する勘定科目一覧表（マスター台帳）がありません\n"
         "勘定科目が登録されていないため、印刷する勘定科目（マスター台帳）の説明文がありません\n"
         "勘定科目が登録されていないため、印刷する業種別勘定科目がありません"},
    };
    RecordingPrinter printer;
    host_.SetPrinter(printer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows_->UnloadAll();
        windows_->Collect();
        for (const std::string& sql : c.sql) Database::Open(path_, DatabaseOptions{})->Execute(sql);
        Form31& form = Open();
        for (int box : c.ticks) (box < 0 ? form.Check4 : form.Check1[box]).UserClick();
        host_.ClearRecord();
        form.Command1[6].UserClick();  // no answer queued: no question may be asked
        ExpectNothingToPrintSaid(host_, printer, c.message);
    }

    // The settings report beside the empty registers: asked, and printed alone on one page.
    windows_->UnloadAll();
    windows_->Collect();
    Open();
    host_.ClearRecord();
    PrintLists(printer, {0, 1, 4, 5, 6});
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), "Ａ４用紙に印刷します 準備はよろしいですか？");
    ASSERT_EQ(printer.pagesPerJob(), std::vector<int>{1});
    EXPECT_NE(printer.PageLines(1)[0].find(" 会計 初期設定  "), std::string::npos);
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

    // The lease register's columns are the fields the lease register writes; the date is the
    // acquisition date it shows.
    auto leases = printer.PageLines(8);
    ASSERT_EQ(leases.size(), 3u);
    EXPECT_EQ(leases[1],
              "      L-001          複合機                          60回      1,200,000         20,000 さくらリース       "
              " 2024年     05月     20日      総務部                                           ");
    // The customer without a closing day or term prints blanks in both columns, as wide as a
    // filled " 31日" (5 byte columns) and "  30日後" (8).
    auto customers = printer.PageLines(6);
    EXPECT_TRUE(has(customers, "      空欄商会" + std::string(72 - 8, ' ')));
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

TEST_F(Form31PrintTest, ARunThatFailsPartWayIsAbandonedWhole) {
    Form31& form = Open();
    RecordingPrinter printer(kA4Width, kTallSheet);
    printer.FailAtPage(2);  // the settings report is drawn, the template list's page is refused
    PrintLists(printer, {0, 2, 7});
    EXPECT_EQ(printer.finishedJobs(), 0);  // nothing is handed on as printed
    EXPECT_EQ(printer.abandonedJobs(), 1);
    EXPECT_TRUE(printer.runs().empty());
    EXPECT_EQ(host_.LastMessage(), "帳票を印刷できませんでした。印刷を中止しました。\nプリンタが応答しません。");
    EXPECT_EQ(host_.Messages().back().title, "会計初期設定");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_FALSE(Shared().EditEnabled);
    // The window goes on: a second run prints in a job of its own, whole.
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[6].UserClick();
    EXPECT_EQ(printer.finishedJobs(), 1);
    EXPECT_EQ(printer.pagesPerJob()[0], 1 + 2 + 2);
}

// A long company name, a long address and an account description longer than the sheet: on A4
// and on B5 every text drawn stays inside the printable area, every page keeps its header with
// the page text, and the description is printed whole on the lines below its own.
TEST_F(Form31PrintTest, LongNamesAndDescriptionsStayOnTheSheet) {
    std::string name = "株式会社";  // 40 full-width characters
    for (int i = 0; i < 36; ++i) name += "長";
    std::string description;
    for (int i = 0; i < 15; ++i) description += "現金の出納と残高を管理する勘定科目abc";
    {
        auto db = Database::Open(path_, DatabaseOptions{});
        db->Execute(R"(UPDATE "会計設定" SET "事業所名" = ')" + name + R"(', "住所1" = printf('%.70c', '東'))");
        db->Execute(R"(UPDATE "T_勘定科目" SET "内容" = ')" + description + R"(' WHERE "勘定科目コード" = '101')");
    }
    struct Paper {
        const char* name;
        double width, height;
    };
    for (const Paper& paper : {Paper{"A4", kA4Width, 813.5}, Paper{"B5", kB5Width, kB5Height}}) {
        SCOPED_TRACE(paper.name);
        Open();
        RecordingPrinter printer(paper.width, paper.height);
        form_->Check4.UserClick();
        PrintLists(printer, {});
        ASSERT_EQ(printer.finishedJobs(), 1);
        for (const RecordedRun& run : printer.runs()) {
            EXPECT_LE(run.x + Cp932Width(run.text) * run.font.size / 2, paper.width + 0.01) << run.text;
            EXPECT_LE(run.y + run.font.size, paper.height + 0.01) << run.text;
        }
        std::vector<std::string> lines;
        for (int page = 1; page <= printer.pagesPerJob()[0]; ++page) {
            auto pageLines = printer.PageLines(page);
            ASSERT_FALSE(pageLines.empty());
            EXPECT_NE(pageLines.front().find("【" + name + "】"), std::string::npos) << page;
            EXPECT_NE(pageLines.front().find("    ページ"), std::string::npos) << page;
            lines.insert(lines.end(), pageLines.begin(), pageLines.end());
        }
        // The description under its column: the account's line, then lines of 26 blanks and more.
        const std::string head = "       101 現金           ";
        auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return StartsWith(l, head); });
        ASSERT_NE(at, lines.end());
        std::string printed = at->substr(head.size());
        for (++at; at != lines.end() && StartsWith(*at, std::string(26, ' ')); ++at) printed += at->substr(26);
        EXPECT_EQ(printed, description);
        windows_->UnloadAll();
        windows_->Collect();
    }
}

// 123,456,789 in every amount of a template, an asset and a lease: whole in the fixed-asset and
// lease lists of the register tab and in the printed template, fixed-asset and lease lists.
TEST_F(Form31PrintTest, NineDigitAmountsStandWholeOnScreenAndOnPaper) {
    {
        auto db = Database::Open(path_, DatabaseOptions{});
        db->Execute(R"(DELETE FROM "T_仕訳定型")");
        db->Execute(R"(DELETE FROM "T_リース資産")");
        db->Execute(R"(DELETE FROM "T_固定資産")");
        db->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                       VALUES ('240901000000', 1, '大口売上', '111', '411', 123456789, 123456789, 0))");
        db->Execute(R"(INSERT INTO "T_固定資産" ("管理番号", "名称", "数量", "取得年月日", "取得価格", "償却方法", "耐用年数",
                       "償却率", "残存価格", "減価償却費") VALUES
                       ('A-9', '本社ビル', 1, '2024-04-01', 123456789, '定額法', 50, 0.02, 123456789, 123456789))");
        db->Execute(R"(INSERT INTO "T_リース資産" ("契約番号", "資産名称", "取得年月日", "購入金額", "支払総額", "リース回数",
                       "月リース料金", "月支払利息") VALUES
                       ('L-9', '製造設備', '2024-04-01', 123456789, 123456789, 60, 123456789, 123456789))");
    }
    Form31& form = Open();
    RecordingPrinter printer(kA4Width, kTallSheet);
    PrintLists(printer, {1, 5, 6});
    ASSERT_EQ(printer.pagesPerJob(), std::vector<int>{3});
    auto count = [](const std::vector<std::string>& lines) {
        int n = 0;
        for (const std::string& line : lines)
            for (size_t at = line.find("123,456,789"); at != std::string::npos; at = line.find("123,456,789", at + 1)) ++n;
        return n;
    };
    struct Place {
        const char* name;
        std::vector<std::string> lines;
        int amounts;
    };
    const Place places[] = {
        {"fixed-asset list", {form.List5.List(0)}, 3},
        {"lease list", {form.List6.List(0)}, 4},
        {"printed template list", printer.PageLines(1), 2},
        {"printed fixed-asset register", printer.PageLines(2), 3},
        {"printed lease register", printer.PageLines(3), 2},
    };
    for (const Place& place : places) EXPECT_EQ(count(place.lines), place.amounts) << place.name;
    // The book value and the charge stand next to each other: a blank still parts them.
    EXPECT_NE(form.List5.List(0).find("123,456,789 123,456,789"), std::string::npos);
    // A line widened by its amounts still fits the sheet.
    for (const RecordedRun& run : printer.runs())
        EXPECT_LE(run.x + Cp932Width(run.text) * run.font.size / 2, kA4Width + 0.01) << run.text;
}

// Ten-digit amounts, and nine digits with a minus, in the account lists: the amount fields widen
// for the whole list, so that every amount keeps a blank before it and ends where its heading
// ends, on every line. In the settings report a bank, branch or kind name that fills its field
// keeps a blank after it, and its column starts at the same place on every bank line.
TEST_F(Form31PrintTest, TenDigitAmountsAndFullNamesStandApartUnderTheirHeadings) {
    {
        auto db = Database::Open(path_, DatabaseOptions{});
        db->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 1999999999, "借方合計" = 2000000000, "貸方合計" = 2000000000,
                       "期末残高" = -999999999 WHERE "勘定科目コード" = '101')");
        db->Execute(R"(UPDATE "T_勘定科目" SET "借方合計" = 1, "貸方合計" = -2000000000, "期末残高" = 7
                       WHERE "勘定科目コード" = '102')");
        db->Execute(R"(UPDATE "T_銀行" SET "銀行名" = '三井住友銀行東京本店営業部第一法人' WHERE "銀行コード" = '0009')");
        db->Execute(R"(UPDATE "T_取引銀行" SET "種別" = '当座預金（本店営業部決済用口座）' WHERE "銀行コード" = '0001')");
    }
    Open();
    RecordingPrinter printer(kA4Width, kTallSheet);
    PrintLists(printer, {0, 2, 3});
    ASSERT_EQ(printer.pagesPerJob(), std::vector<int>{4});

    const std::string blanks12(12, ' ');
    auto settings = printer.PageLines(1);
    const auto bank = std::find(settings.begin(), settings.end(), "      《 取引銀行 》");
    ASSERT_NE(bank, settings.end());
    EXPECT_EQ(bank[1], "      三井住友銀行東京本店営業部第一法 日本橋東" + blanks12 + "普通預金" + blanks12 + " 5,480,000");
    EXPECT_EQ(bank[2], "      みずほ              八重洲口" + blanks12 + "当座預金（本店営業部決済用口座） 2,150,000");

    // The end of `text` in `line`, in columns.
    auto end = [](const std::string& line, const std::string& text) {
        const size_t at = line.find(text);
        return at == std::string::npos ? -1 : Cp932Width(line.substr(0, at + text.size()));
    };
    // The layouts' own offsets, kept as the fields widen: in the master list the opening balance
    // ends three columns after its heading and each total one, in the used list one and none.
    struct List {
        int page, openingOffset, totalOffset;
    };
    for (const List& list : {List{2, 3, 1}, List{4, 1, 0}}) {
        SCOPED_TRACE(list.page);
        auto lines = printer.PageLines(list.page);
        const std::string& heading = lines.at(1);
        auto row = [&](const char* account) {
            auto at = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return l.find(account) != std::string::npos; });
            return at == lines.end() ? std::string() : *at;
        };
        const std::string cash = row("101 現金"), current = row("102 当座預金");
        EXPECT_NE(cash.find(" 1,999,999,999 "), std::string::npos) << cash;
        EXPECT_NE(cash.find("　  2,000,000,000  2,000,000,000   -999,999,999"), std::string::npos) << cash;
        EXPECT_NE(current.find("　              1 -2,000,000,000              7"), std::string::npos) << current;
        const int opening = end(heading, "期首残高") + list.openingOffset;
        EXPECT_EQ(end(cash, "1,999,999,999"), opening);
        EXPECT_EQ(end(current, "2,150,000"), opening);
        EXPECT_EQ(end(cash, "　  2,000,000,000"), end(heading, "借方合計") + list.totalOffset);
        EXPECT_EQ(end(current, "　              1"), end(heading, "借方合計") + list.totalOffset);
        EXPECT_EQ(end(current, "-2,000,000,000"), end(heading, "貸方合計") + list.totalOffset);
        EXPECT_EQ(end(cash, "-999,999,999"), end(heading, "期末残高") + list.totalOffset);
        EXPECT_EQ(Cp932Width(current), end(heading, "期末残高") + list.totalOffset);
    }
}

}  // namespace
}  // namespace zorv::testing
