// The year end of the sample company, in the order a bookkeeper goes through it: the next
// year's first vouchers entered before the closing, the tax settlement, 決算処理 and the year
// update; the setup window changing an opening balance while the closing window is open; and a
// period file that has lost the end of its period.
// Every figure is the file's own, checked by SQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "closing/form34.h"
#include "closing/form37.h"
#include "closing/year_update.h"
#include "journal/form9.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "setup/setup_fixture.h"
#include "statements/trial_balance_totals.h"

namespace zorv::testing {
namespace {

namespace stdfs = std::filesystem;

// A copy of the sample company's first period beside the fixture's small file, made current;
// the clock stands after the period's end.
class SampleYearEndTest : public SetupWindowTest {
  protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        db_.reset();
        path_ = folder_ + "/さくら商事第1期.mdb";
        stdfs::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        db_ = Database::Open(path_);
        Shared().DataFolder = folder_;
        Shared().CurrentFileName = "さくら商事第1期.mdb";
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2026, 4, 15}, 10, 0, 0});
    }

    std::int64_t Number(Database& db, const std::string& sql) { return db.QueryValue(sql).Int64(); }
    // The four total columns of every account, as the file holds them.
    std::string StoredTotals() {
        return db_->QueryValue(R"(SELECT group_concat("借方合計" || '/' || "貸方合計" || '/' || "期末貸借合計" || '/' ||
                                                       "期末残高", ' ') FROM (SELECT * FROM "T_勘定科目" ORDER BY rid))")
            .Text();
    }
    std::int64_t Closing(const std::string& code) {
        return db_->QueryValue(R"(SELECT "期末残高" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {code}).Int64();
    }
    // The year update with the answer Yes; the next period's file.
    std::shared_ptr<Database> UpdateYear() {
        auto& update = windows_->Show<Form37>("Form37");
        host_.QueueAnswer(MsgResult::Yes);
        update.Command1[0].UserClick();
        return Database::Open(folder_ + "/さくら商事第2期.mdb");
    }
    // 貸借対照表.csv as the closing window writes it: the column names and each series' figures
    // (期末残高, 予算管理, 前年決算残高 ..), and which columns are the sheet's assets.
    struct SheetCsv {
        std::vector<std::string> names;
        std::vector<std::vector<std::int64_t>> figures;
        std::vector<bool> asset;
        std::int64_t AssetSum(int series) const { return Sum(series, true); }
        std::int64_t OtherSum(int series) const { return Sum(series, false); }
        std::int64_t Sum(int series, bool assets) const {
            std::int64_t sum = 0;
            for (std::size_t k = 0; k < names.size(); ++k)
                if (asset[k] == assets) sum += figures[series][k];
            return sum;
        }
    };
    SheetCsv ExportSheetCsv(Form34& closing, Database& db) {
        host_.QueueAnswer(MsgResult::Ok);
        closing.Command1[8].Press();
        EXPECT_EQ(host_.LastMessage(), "ＣＳＶ用ファイルを作成しました");
        std::ifstream in(folder_ + "/貸借対照表.csv", std::ios::binary);
        std::vector<std::vector<std::string>> lines;
        for (std::string line; std::getline(in, line);) {
            line = Cp932ToUtf8(line.substr(0, line.size() - 1));  // without its CR
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
            lines.push_back(fields);
        }
        EXPECT_EQ(lines.size(), 8u);
        SheetCsv csv;
        if (lines.size() != 8u) return csv;
        csv.names = lines[0];
        for (std::size_t series = 1; series < lines.size(); ++series) {
            std::vector<std::int64_t> figures;
            for (const std::string& field : lines[series])
                figures.push_back(std::stoll(field.substr(1, field.size() - 2)));
            EXPECT_EQ(figures.size(), csv.names.size()) << series;
            figures.resize(csv.names.size());
            csv.figures.push_back(figures);
        }
        for (const std::string& name : csv.names)
            csv.asset.push_back(
                db.QueryValue(
                      R"(SELECT count(*) FROM "T_勘定科目" WHERE "勘定科目名" = ? AND "大分類" = '資産の部')",
                      {name})
                    .Int64() > 0);
        return csv;
    }
    // The sum of the openings of the accounts in use on one side.
    std::int64_t Openings(Database& db, int side) {
        return db.QueryValue(R"(SELECT sum("期首残高") FROM "T_勘定科目" WHERE "適用" <> 0 AND "借貸区分" = ?)", {side})
            .Int64();
    }
    std::int64_t Opening(Database& db, const char* code) {
        return db.QueryValue(R"(SELECT "期首残高" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {code}).Int64();
    }
    // A row 2025-06-30 of 5,000 that the totals cannot count, refused with `told` (up to what
    // each refusal keeps): by the closing window's load and 決算処理, which store nothing, and by
    // the year update, which makes no file. The closing window, left open.
    Form34& ExpectTotalsAndYearUpdateRefused(const std::string& told) {
        const std::string before = StoredTotals();
        const std::int64_t rows = Number(*db_, R"(SELECT count(*) FROM "T_仕訳")");
        host_.ClearRecord();
        auto& closing = windows_->Show<Form34>("Form34");
        EXPECT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), told + "集計結果は前回のままです。");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(StoredTotals(), before);
        host_.ClearRecord();
        closing.Command1[12].UserClick();  // 決算処理
        EXPECT_EQ(host_.LastMessage(), told + "集計結果は前回のままです。");
        EXPECT_EQ(StoredTotals(), before);

        auto& update = windows_->Show<Form37>("Form37");
        host_.QueueAnswer(MsgResult::Yes);
        host_.ClearRecord();
        update.Command1[0].UserClick();  // 年度更新
        EXPECT_EQ(host_.LastMessage(), told + "年度更新は行いません。");
        EXPECT_FALSE(stdfs::exists(folder_ + "/さくら商事第2期.mdb"));
        EXPECT_FALSE(stdfs::exists(YearUpdateTempPath(folder_ + "/さくら商事第2期.mdb")));
        EXPECT_EQ(StoredTotals(), before);
        EXPECT_EQ(Number(*db_, R"(SELECT count(*) FROM "T_仕訳")"), rows);
        return closing;
    }
    // That row mended as a 5,000 expense from 現金: 決算処理 stores the journal's sums of the
    // period on both sides of the trial balance, and the next period opens with equal sides.
    void ExpectTheJournalsSumsAndAnEvenNextPeriod(Form34& closing) {
        host_.ClearRecord();
        closing.Command1[12].UserClick();  // 決算処理
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        const auto [debit, credit] = TrialBalanceTotals(closing);
        const std::string period = R"( FROM "T_仕訳" WHERE "日付" BETWEEN '2025-04-01' AND '2026-03-31')";
        EXPECT_EQ(debit, Number(*db_, R"(SELECT sum("入金"))" + period));
        EXPECT_EQ(credit, Number(*db_, R"(SELECT sum("出金"))" + period));
        EXPECT_EQ(debit, 328363273);
        EXPECT_EQ(credit, 328363273);

        auto next = UpdateYear();
        EXPECT_EQ(host_.LastMessage(), Form37::kDone);
        EXPECT_EQ(Openings(*next, 0), 26996930);
        EXPECT_EQ(Openings(*next, 1), 26996930);
        EXPECT_EQ(Opening(*next, "991"), 2563950 - 5000);
    }
    void Journal(const char* date, const char* debit, const char* credit, int amount) {
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                        VALUES ('N' || (SELECT count(*) FROM "T_仕訳"), 1, ?, ?, ?, ?, ?, 0))",
                     {date, debit, credit, amount, amount});
    }
};

TEST_F(SampleYearEndTest, NextYearsVouchersEnteredBeforeTheClosingStayOutOfIt) {
    // The next period's first sale and purchase: tax 10,000 received and 5,000 paid.
    Journal("2026-04-10", "112", "501", 100000);
    Journal("2026-04-10", "112", "311", 10000);
    Journal("2026-04-11", "522", "302", 50000);
    Journal("2026-04-11", "147", "302", 5000);

    auto& closing = windows_->Show<Form34>("Form34");
    closing.SSTab1.UserSelectTab(0);
    closing.Command1[5].UserClick();  // 消費税精算仕訳登録
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(Number(*db_, R"(SELECT "入金" FROM "T_仕訳" WHERE "決算仕訳" AND "摘要" = '消費税精算')"), 6624060);
    EXPECT_EQ(Number(*db_, R"(SELECT "出金" FROM "T_仕訳" WHERE "決算仕訳" AND "摘要" = '（確定納付額）')"), 2058000);
    closing.Command1[12].UserClick();  // 決算処理
    EXPECT_EQ(Closing("311"), 0);  // 仮受消費税
    EXPECT_EQ(Closing("147"), 0);  // 仮払消費税
    EXPECT_EQ(Closing("307"), 2058000);  // 未払消費税
    windows_->UnloadAll();
    windows_->Collect();

    // The bank master has lost the bank of the first company account meanwhile.
    db_->Execute(R"(DELETE FROM "T_銀行" WHERE "銀行コード" = '0009')");
    auto next = UpdateYear();
    EXPECT_NE(host_.LastMessage().find("銀行コード 0009"), std::string::npos) << host_.LastMessage();
    // The tax accounts start at 0 and the amount due is owed; the remainder of 871 yen taken
    // as 雑収入 adds to the year's result. The openings: the sample's 27,001,930 less the tax
    // received 6,624,060, plus 2,058,000 due and 871.
    EXPECT_EQ(Openings(*next, 0), 22436741);
    EXPECT_EQ(Openings(*next, 1), 22436741);
    EXPECT_EQ(Opening(*next, "991"), 2563950 + 871);
    EXPECT_EQ(Opening(*next, "311"), 0);
    EXPECT_EQ(Opening(*next, "147"), 0);
    EXPECT_EQ(Opening(*next, "307"), 2058000);
    // Both bank books open where their ledgers do; the next period's vouchers are there once.
    EXPECT_EQ(next->QueryValue(R"(SELECT group_concat("期首残高", ' ') FROM (SELECT * FROM "T_取引銀行" ORDER BY rid))")
                  .Text(),
              "8931067 549420");
    EXPECT_EQ(Number(*next, R"(SELECT count(*) FROM "T_仕訳")"), 4);
}

// The sample set to 内税 under 原則課税, one row of 110,000 (10,000 tax at 10 %, 切捨て) added on
// the period's last day: the settlement books the tax in the taxable income, 6,021,815 without
// the row, less the tax in every taxable cost, expense and asset row, 4,150,047 (the file's own
// sums of each taxable row's tax), each row moving its part by its side. The depreciation
// journal posted first (its charges credited to 車両運搬具 and 工具器具備品) moves nothing.
// 未払消費税 moves by the amount due, and the trial balance balances.
TEST_F(SampleYearEndTest, InclusiveTaxDeductsTheTaxOnEveryTaxableCostExpenseAndAsset) {
    struct Case {
        const char* name;
        const char* debit;  // the row added, or nullptr
        const char* credit;
        std::int64_t income, deducted;  // beside the sample's own
        bool depreciation = false;
    };
    const Case cases[] = {
        {"none", nullptr, nullptr, 0, 0},
        {"a sale", "101", "501", 10000, 0},
        {"a purchase (仕入高)", "522", "101", 0, 10000},
        {"rent (地代家賃)", "724", "101", 0, 10000},
        {"a tool (工具器具備品)", "206", "101", 0, 10000},
        {"a sale returned", "501", "101", -10000, 0},
        {"a purchase returned", "101", "522", 0, -10000},
        {"a tool sold", "101", "206", 0, -10000},
        {"supplies taken into tools, both sides taxable", "206", "716", 0, 0},
        {"rent set off against a sale, both sides taxable", "724", "501", 10000, 10000},
        // An asset moved against a cost, expense or loss that bears no tax is no purchase and no
        // disposal for a consideration: it bears no tax, whichever way it moves.
        {"a tool written off (固定資産除却損)", "922", "206", 0, 0},
        {"a tool's loss on its sale (固定資産売却損)", "921", "206", 0, 0},
        {"a depreciation charge put back", "206", "732", 0, 0},
        {"the depreciation journal", nullptr, nullptr, 0, 0, true},
    };
    db_->Execute(R"(UPDATE "会計設定" SET "申告区分" = '3', "処理方法" = '2', "端数処理" = '1')");
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "決算仕訳" OR "伝票番号" = 'T1')");
        if (c.debit)
            db_->Execute(
                R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                            VALUES ('T1', 1, '2026-03-31', ?, ?, 110000, 110000, 0))",
                {c.debit, c.credit});
        auto& closing = windows_->Show<Form34>("Form34");
        closing.SSTab1.UserSelectTab(0);
        if (c.depreciation) {
            host_.QueueAnswer(MsgResult::Yes);
            closing.Command1[10].UserClick();  // 減価償却費仕訳登録
            EXPECT_EQ(Number(*db_, R"(SELECT count(*) FROM "T_仕訳" WHERE "決算仕訳")"), 3);
        }
        host_.ClearRecord();
        closing.Command1[5].UserClick();  // 消費税精算仕訳登録
        EXPECT_TRUE(host_.Messages().empty()) << c.name << host_.LastMessage();
        const std::int64_t income = 6021815 + c.income, deducted = 4150047 + c.deducted;
        const std::string settlement = R"( FROM "T_仕訳" WHERE "決算仕訳" AND "摘要" LIKE '%税額）')";
        EXPECT_EQ(Number(*db_, "SELECT count(*)" + settlement), 2) << c.name;
        EXPECT_EQ(
            Number(*db_,
                   R"(SELECT "入金" FROM "T_仕訳" WHERE "決算仕訳" AND "摘要" = '消費税精算（課税売上の税額）'
                                     AND "借方コード" = '728' AND "貸方コード" = '307' AND "出金" = "入金")"),
            income)
            << c.name;
        EXPECT_EQ(
            Number(*db_, R"(SELECT "入金" FROM "T_仕訳" WHERE "決算仕訳" AND "摘要" = '（課税仕入等の税額）'
                                     AND "借方コード" = '307' AND "貸方コード" = '728' AND "出金" = "入金")"),
            deducted)
            << c.name;
        const std::int64_t due = income - deducted;
        EXPECT_EQ(Number(*db_, R"(SELECT sum(CASE WHEN "貸方コード" = '307' THEN "出金" ELSE 0 END) -
                                         sum(CASE WHEN "借方コード" = '307' THEN "入金" ELSE 0 END)
                                    FROM "T_仕訳" WHERE "決算仕訳")"),
                  due)
            << c.name;

        closing.Command1[12].UserClick();  // 決算処理
        const auto [debit, credit] = TrialBalanceTotals(closing);
        EXPECT_EQ(debit, credit) << c.name;
        EXPECT_EQ(Closing("307"),
                  Number(*db_, R"(SELECT "期首残高" FROM "T_勘定科目" WHERE "勘定科目コード" = '307')") +
                      Number(*db_, R"(SELECT sum(CASE WHEN "貸方コード" = '307' THEN "出金" ELSE 0 END) -
                                                             sum(CASE WHEN "借方コード" = '307' THEN "入金" ELSE 0 END)
                                                        FROM "T_仕訳")"))
            << c.name;
        windows_->UnloadAll();
        windows_->Collect();
    }
}

TEST_F(SampleYearEndTest, TheSamplesYearUpdateStands) {
    auto next = UpdateYear();
    EXPECT_EQ(host_.LastMessage(), Form37::kDone);
    EXPECT_EQ(Openings(*next, 0), 27001930);
    EXPECT_EQ(Openings(*next, 1), 27001930);
    EXPECT_EQ(Opening(*next, "991"), 2563950);

    // The next period's trial balance before its first voucher: the openings alone, the year's
    // result among them as 前期繰越利益, even on both sides.
    Shared().CurrentFileName = "さくら商事第2期.mdb";
    Shared().CurrentDatabasePath = folder_ + "/" + Shared().CurrentFileName;
    auto& closing = windows_->Show<Form34>("Form34");
    const ListBox& list = closing.List3;
    bool shown = false;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).find("前期繰越利益") != std::string::npos)
            shown = list.List(i).ends_with(std::string(7, ' ') + "2,563,950");  // the credit balance
    EXPECT_TRUE(shown);
    EXPECT_EQ(TrialBalanceSums(closing), (std::vector<std::int64_t>{27001930, 0, 0, 27001930}));

    // 貸借対照表.csv: the past year's line balances as this year's does, the past year's result
    // in its own column while this year's is 0.
    const SheetCsv csv = ExportSheetCsv(closing, *next);
    ASSERT_EQ(csv.names.back(), "当期純利益");
    EXPECT_EQ(csv.figures[0].back(), 0);
    EXPECT_EQ(csv.figures[2].back(), 2563950);
    for (int series : {0, 2}) {  // 期末残高, 前年決算残高
        EXPECT_EQ(csv.AssetSum(series), 27001930) << series;
        EXPECT_EQ(csv.OtherSum(series), 27001930) << series;
    }
}

// In the second period 前払費用 is used up (地代家賃) and 未払金 paid: both keep their columns in
// 貸借対照表.csv with 0 this year and last year's closing balance, and the past year's line still
// foots at the first period's total. This year's line foots at the file's own asset balances.
TEST_F(SampleYearEndTest, AnAccountClearedInTheSecondPeriodKeepsItsColumnInTheCsvFile) {
    auto next = UpdateYear();
    ASSERT_EQ(host_.LastMessage(), Form37::kDone);
    next->Execute(
        R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                     VALUES ('260410000001', 1, '2026-04-10', '724', '143', 120000, 120000),
                            ('260410000002', 1, '2026-04-10', '304', '103', 185000, 185000))");
    Shared().CurrentFileName = "さくら商事第2期.mdb";
    Shared().CurrentDatabasePath = folder_ + "/" + Shared().CurrentFileName;
    auto& closing = windows_->Show<Form34>("Form34");
    const SheetCsv csv = ExportSheetCsv(closing, *next);
    for (const auto& [name, lastYear] : {std::pair{"前払費用", 120000}, std::pair{"未払金", 185000}}) {
        const auto at = std::find(csv.names.begin(), csv.names.end(), name);
        if (at == csv.names.end()) {
            ADD_FAILURE() << "no column " << name;
            continue;
        }
        EXPECT_EQ(csv.figures[0][at - csv.names.begin()], 0) << name;
        EXPECT_EQ(csv.figures[2][at - csv.names.begin()], lastYear) << name;
    }
    const std::int64_t assets =
        Number(*next, R"(SELECT sum(CASE "借貸区分" WHEN 0 THEN "期末残高" ELSE -"期末残高" END)
                                                   FROM "T_勘定科目" WHERE "大分類" = '資産の部' AND "適用" <> 0)");
    EXPECT_EQ(assets, 27001930 - 120000 - 185000);
    EXPECT_EQ(csv.AssetSum(0), assets);
    EXPECT_EQ(csv.OtherSum(0), assets);
    EXPECT_EQ(csv.AssetSum(2), 27001930);
    EXPECT_EQ(csv.OtherSum(2), 27001930);
}

TEST_F(SampleYearEndTest, AnOpeningChangedBesideTheClosingWindowCountsAtTheNextClosing) {
    auto& closing = windows_->Show<Form34>("Form34");
    EXPECT_EQ(Closing("103"), 8931067);  // 普通預金
    // The setup window, open beside it, changes 普通預金's opening balance.
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 5500000 WHERE "勘定科目コード" = '103')");
    closing.Command1[12].UserClick();
    EXPECT_EQ(Closing("103"), 8951067);
    bool shown = false;
    for (int i = 0; i < closing.List4[0].ListCount(); ++i) {
        const std::string line = closing.List4[0].List(i);
        if (line.find("現金預金") != std::string::npos) shown = line.find("9,843,491") != std::string::npos;
    }
    EXPECT_TRUE(shown);
}

// The setup window beside the closing window moves the period a month on: 決算処理 then finds
// April 2025's vouchers before the period, which no period would count, and stores nothing. With
// the period's start set back and its end kept, it counts the vouchers of the new period (April
// 2026 in), and the window shows it.
TEST_F(SampleYearEndTest, APeriodChangedBesideTheClosingWindowCountsAtTheNextClosing) {
    Journal("2026-04-10", "103", "501", 100000);  // 普通預金 from 売上高, next April
    auto& closing = windows_->Show<Form34>("Form34");
    const std::string before = StoredTotals();
    db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2025-05-01', "会計期間終了日" = '2026-04-30')");
    host_.ClearRecord();
    closing.Command1[12].UserClick();  // 決算処理
    const std::int64_t april = Number(*db_, R"(SELECT count(*) FROM "T_仕訳" WHERE "日付" < '2025-05-01'
                                                 AND ("入金" <> 0 OR "出金" <> 0))");
    ASSERT_GT(april, 0);
    EXPECT_EQ(host_.LastMessage(), "次の仕訳を集計できません。\n会計期間（2025/05/01～2026/04/30）より前の日付の仕訳があります（仕訳" +
                                       Format(april, kAmount) +
                                       "行）\n仕訳入力の一覧の先頭にあるその伝票を呼び出して期間内の日付を入力して更新するか、"
                                       "削除してから、やり直してください。\n集計結果は前回のままです。");
    EXPECT_EQ(StoredTotals(), before);

    db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2025-04-01')");
    host_.ClearRecord();
    closing.Command1[12].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    const std::int64_t expected = Number(*db_, R"(
        SELECT a."期首残高" + (SELECT coalesce(sum("入金"), 0) FROM "T_仕訳" WHERE "借方コード" = '103'
                                  AND date("日付") BETWEEN '2025-04-01' AND '2026-04-30')
                            - (SELECT coalesce(sum("出金"), 0) FROM "T_仕訳" WHERE "貸方コード" = '103'
                                  AND date("日付") BETWEEN '2025-04-01' AND '2026-04-30')
          FROM "T_勘定科目" a WHERE a."勘定科目コード" = '103')");
    EXPECT_EQ(expected, 8931067 + 100000);  // the old period's figure and next April's sale
    EXPECT_EQ(Closing("103"), expected);
    EXPECT_NE(closing.Label11.Caption().find("至2026年04月30日"), std::string::npos) << closing.Label11.Caption();
}

// A settings record without its end date, or whose end lies before its start (a damaged or
// hand-edited file): no journal row can be told to belong to the period. The window opens on the
// totals the last pass stored and says what is wrong and where it is set; 決算処理 stores nothing
// and the screens stay as they were; the year update names the same cause and makes no file.
TEST_F(SampleYearEndTest, APeriodWithoutSoundDatesKeepsTheTotalsAndSaysWhereToSetIt) {
    struct Case {
        const char* what;
        const char* period;     // SQL
        const char* cause;      // the refusal's first words, up to "ため、"
        const char* setAgain;   // where to set it, to the line's end
    };
    const Case cases[] = {
        {"no end", R"(UPDATE "会計設定" SET "会計期間終了日" = NULL)", "会計期間の終了日が登録されていないため、",
         "導入初期設定の「会社基本情報」タブで会計期間を登録してください。"},
        {"end before start", R"(UPDATE "会計設定" SET "会計期間開始日" = '2026-04-01', "会計期間終了日" = '2026-03-31')",
         "会計期間の終了日（2026/03/31）が開始日（2026/04/01）より前のため、",
         "導入初期設定の「会社基本情報」タブで会計期間を正しく登録してください。"},
    };
    const std::string totals =
        R"(SELECT group_concat("借方合計" || '/' || "貸方合計" || '/' || "期末貸借合計" || '/' ||
                                                    "期末残高", ' ') FROM (SELECT * FROM "T_勘定科目" ORDER BY rid))";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_.reset();
        stdfs::remove(path_);
        stdfs::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        db_ = Database::Open(path_);
        windows_->Show<Form34>("Form34").Command1[12].UserClick();
        windows_->UnloadAll();
        windows_->Collect();
        ASSERT_EQ(Closing("103"), 8931067);
        const std::string before = db_->QueryValue(totals).Text();
        db_->Execute(c.period);
        const std::string told =
            std::string(c.cause) + "集計できません。\n" + c.setAgain + "\n集計結果は前回のままです。";

        host_.ClearRecord();
        auto& closing = windows_->Show<Form34>("Form34");
        EXPECT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), told);
        EXPECT_EQ(db_->QueryValue(totals).Text(), before);
        // The trial balance shows the stored totals: 普通預金's debits among them.
        const std::vector<std::string> shown = Items(closing.List3);
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
            return line.find("65,763,542") != std::string::npos;
        }));

        host_.ClearRecord();
        closing.Command1[12].UserClick();
        EXPECT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), told);
        EXPECT_EQ(db_->QueryValue(totals).Text(), before);
        EXPECT_EQ(Items(closing.List3), shown);

        // The message names the setup window's own tab.
        auto& setup = windows_->Show<Form31>("Form31");
        EXPECT_NE(told.find("「" + setup.SSTab1.TabCaption(Form31::kCompanyPage) + "」"), std::string::npos);

        auto& update = windows_->Show<Form37>("Form37");
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);
        update.Command1[0].UserClick();
        EXPECT_EQ(host_.LastMessage(), std::string(c.cause) + "年度更新は行いません。\n" + c.setAgain);
        EXPECT_FALSE(stdfs::exists(folder_ + "/さくら商事第2期.mdb"));
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

// A voucher line on 賃借料 stored before the account was taken out of use (files of earlier
// versions hold such rows): the closing window and the year update name it and store nothing.
// Put in use in the setup window's chart tab, both count it: the trial balance shows the
// journal's sums and the next period opens with equal sides.
TEST_F(SampleYearEndTest, AnOldRowOnAnAccountOutOfUseIsNamedUntilTheChartTabPutsItInUse) {
    Journal("2025-06-30", "725", "101", 5000);  // 賃借料 from 現金
    Form34& closing = ExpectTotalsAndYearUpdateRefused(
        "次の勘定科目の仕訳を集計できません。\n勘定科目「725 賃借料」は使用していない勘定科目です（仕訳1行）\n"
        "導入初期設定の期首残高設定で「使用」にしてから、やり直してください。\n");

    // 期首残高設定: 賃借料 marked 使用 and 更新.
    auto& setup = windows_->Show<Form31>("Form31");
    if (!Shared().EditEnabled) setup.Command5[0].UserClick();  // 編集
    setup.SSTab1.UserSelectTab(Form31::kAccountsPage);
    for (int i = 0; i < setup.List2.ListCount(); ++i)
        if (setup.List2.List(i).rfind("725 ", 0) == 0) setup.List2.UserSelect(i);
    ASSERT_EQ(setup.Text5[1].Text(), "賃借料");
    setup.Check2[0].setValue(CheckBox::Checked);
    host_.ClearRecord();
    setup.Command2[1].UserClick();  // 更新
    ASSERT_TRUE(host_.Messages().empty()) << host_.LastMessage();

    ExpectTheJournalsSumsAndAnEvenNextPeriod(closing);
}

// A voucher line of the period whose debit or credit account code is empty or Null (files of
// earlier versions, a hand-edited file, a payroll run on a template line without an account), or
// a line without a date or dated before the period (which no period counts, and which the year
// update would carry into every next file): the closing window's load and 決算処理 and the year
// update count its rows and say how to mend them, and store nothing. Given its account or a date
// in the period in the journal window (recalled, the account or date entered, 更新), the trial
// balance shows the journal's sums and the next period opens with equal sides.
TEST_F(SampleYearEndTest, ARowWithoutAnAccountCodeOrADateIsCountedUntilTheJournalWindowGivesItOne) {
    struct Case {
        const char* what;
        const char* date;    // SQL literal
        const char* debit;   // SQL literal
        const char* credit;  // SQL literal
        bool debitMissing;   // the side the journal window gives its account
        const char* account;  // none: the journal window gives the date
        const char* recalledDate;  // the date boxes as the voucher is recalled
    };
    const Case cases[] = {
        {"an empty debit code", "'2025-06-30'", "''", "'101'", true, "保険料", ""},
        {"a Null debit code", "'2025-06-30'", "NULL", "'101'", true, "保険料", ""},
        {"an empty credit code", "'2025-06-30'", "'727'", "''", false, "現金", ""},
        {"a Null credit code", "'2025-06-30'", "'727'", "NULL", false, "現金", ""},
        {"no date", "NULL", "'727'", "'101'", false, nullptr, "年月日"},
        // Before the period: no period counts it either, and the year update would carry it on.
        {"a date before the period", "'2024-06-30'", "'727'", "'101'", false, nullptr, "2024年06月30日"},
    };
    const std::string header = "次の勘定科目の仕訳を集計できません。\n";
    const std::string withoutCode = "借方または貸方に勘定科目のない仕訳があります（仕訳1行）\n"
                                    "仕訳入力でその伝票を呼び出して勘定科目を入力し、更新してから、やり直してください。\n";
    const std::string withoutDate = "次の仕訳を集計できません。\n日付のない仕訳があります（仕訳1行）\n"
                                    "仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新してから、やり直してください。\n";
    const std::string beforePeriod =
        "次の仕訳を集計できません。\n会計期間（2025/04/01～2026/03/31）より前の日付の仕訳があります（仕訳1行）\n"
        "仕訳入力の一覧の先頭にあるその伝票を呼び出して期間内の日付を入力して更新するか、削除してから、やり直してください。\n";
    const std::string next = folder_ + "/さくら商事第2期.mdb";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_.reset();
        stdfs::remove(path_);
        stdfs::remove(next);
        stdfs::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        db_ = Database::Open(path_);
        db_->Execute(std::string(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード",
                                    "入金", "出金", "決算仕訳") VALUES ('250630120000', 1, )") +
                     c.date + ", '手入力の行', " + c.debit + ", " + c.credit + ", 5000, 5000, 0)");
        Form34& closing = ExpectTotalsAndYearUpdateRefused(c.account                        ? header + withoutCode
                                                           : std::string(c.date) == "NULL" ? withoutDate
                                                                                           : beforePeriod);

        // 仕訳入力: the voucher recalled, its account or date entered, 更新.
        auto& entry = windows_->Show<Form9>("Form9");
        if (!Shared().EditEnabled) entry.Command1[4].UserClick();  // 編集
        const std::vector<std::string> lines = Items(entry.List2);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.find("手入力の行") != std::string::npos; });
        ASSERT_NE(line, lines.end());
        if (!c.account) {
            EXPECT_EQ(line, lines.begin());  // where the message says it is
        }
        entry.List2.UserSelect(static_cast<int>(line - lines.begin()));
        ASSERT_EQ(entry.Text1[0].Text(), "手入力の行");
        if (c.account) {
            ComboBox& account = c.debitMissing ? entry.Combo1[0] : entry.Combo7[0];
            EXPECT_EQ(account.Text(), "");
            entry.UserFocus(account);
            account.UserEdit(c.account);
        } else {
            // The date boxes show the row's own date (empty without one: no other voucher's date
            // is kept), and 更新 refuses it.
            EXPECT_EQ(entry.Combo2[0].Text() + entry.Combo2[1].Text() + entry.Combo2[2].Text(), c.recalledDate);
            if (std::string(c.date) == "NULL") {
                EXPECT_EQ(entry.Label3.Caption(), "");
            }
            host_.ClearRecord();
            entry.Command1[2].UserClick();  // 更新
            EXPECT_EQ(host_.Messages().size(), 1u);
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(Number(*db_, std::string(R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '手入力の行' AND "日付" IS )") +
                                       c.date),
                      1);
            for (auto [box, text] : {std::pair{0, "2025年"}, {1, "06月"}, {2, "30日"}}) {
                entry.UserFocus(entry.Combo2[box]);
                entry.Combo2[box].UserEdit(text);
            }
        }
        entry.UserFocus(entry.Check1);
        host_.ClearRecord();
        entry.Command1[2].UserClick();  // 更新
        ASSERT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        EXPECT_EQ(Number(*db_, R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '手入力の行' AND "日付" = '2025-06-30'
                                   AND "借方コード" = '727' AND "貸方コード" = '101' AND "入金" = 5000 AND "出金" = 5000)"),
                  1);

        ExpectTheJournalsSumsAndAnEvenNextPeriod(closing);
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

// 第2期, made by the year update: a late 第1期 voucher (2026/03/31 消耗品費 / 現金 2,000) is
// refused by the journal window and the closing window, registered or given by 更新, with the
// period named and where it belongs; nothing is stored. A voucher after the period's end (the
// next period's, entered early) is asked about and stored.
TEST_F(SampleYearEndTest, AVoucherBeforeThePeriodIsRefusedAndOneAfterItsEndAsked) {
    auto next = UpdateYear();
    ASSERT_EQ(host_.LastMessage(), Form37::kDone);
    windows_->UnloadAll();
    windows_->Collect();
    next.reset();
    db_.reset();
    path_ = folder_ + "/さくら商事第2期.mdb";
    db_ = Database::Open(path_);
    Shared().CurrentFileName = "さくら商事第2期.mdb";
    Shared().CurrentDatabasePath = path_;

    const std::string refused = "日付が会計期間（2026/04/01～2027/03/31）より前のため、";
    const std::string where = "できません\n会計期間より前の日付の伝票は、前期（第1期）のファイルで入力してください";
    const std::string asked = "日付が会計期間（2026/04/01～2027/03/31）の外です\n";
    struct Case {
        const char* window;
        bool update;  // 更新 of a voucher of 2026/04/10, else 登録
        const char* year;
        const char* month;
        const char* day;
        bool stored;  // after the question answered Yes; else refused
    };
    const Case cases[] = {
        {"Form9", false, "2026年", "03月", "31日", false},  {"Form9", true, "2026年", "03月", "31日", false},
        {"Form9", false, "2025年", "04月", "01日", false},  {"Form9", false, "2027年", "04月", "01日", true},
        {"Form9", true, "2027年", "04月", "01日", true},    {"Form34", false, "2026年", "03月", "31日", false},
        {"Form34", true, "2026年", "03月", "31日", false},  {"Form34", false, "2027年", "04月", "01日", true},
        {"Form34", true, "2027年", "04月", "01日", true},
    };
    // The same grid in both windows: its boxes, buttons and list.
    auto run = [&](auto& w, const Case& c) {
        if constexpr (std::is_same_v<std::decay_t<decltype(w)>, Form34>) w.SSTab1.UserSelectTab(0);
        if (!Shared().EditEnabled) w.Command1[4].UserClick();  // 編集
        auto enter = [&w](auto& box, const std::string& text) {
            w.UserFocus(box);
            box.UserEdit(text);
        };
        auto date = [&](const char* year, const char* month, const char* day) {
            for (auto [box, text] : {std::pair{0, year}, {1, month}, {2, day}}) enter(w.Combo2[box], text);
        };
        enter(w.Text1[0], "消耗品");
        enter(w.Combo1[0], "消耗品費");
        enter(w.Combo7[0], "現金");
        enter(w.Text8[0], "2000");
        w.UserFocus(w.Text1[1]);
        if (c.update) {
            date("2026年", "04月", "10日");
            host_.ClearRecord();
            w.Command1[1].UserClick();  // 登録
            ASSERT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            w.List2.UserSelect(0);
            ASSERT_EQ(w.Text1[0].Text(), "消耗品");
        }
        date(c.year, c.month, c.day);
        w.UserFocus(w.Text1[1]);
        const std::int64_t rows = Number(*db_, R"(SELECT count(*) FROM "T_仕訳")");
        host_.ClearRecord();
        if (c.stored) host_.QueueAnswer(MsgResult::Yes);
        w.Command1[c.update ? 2 : 1].UserClick();
        const std::string action = c.update ? "更新" : "登録";
        ASSERT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), c.stored ? asked + action + "します　よろしいですか？" : refused + action + where);
        EXPECT_EQ(host_.BeepCount(), c.stored ? 0 : 1);
        EXPECT_EQ(Number(*db_, R"(SELECT count(*) FROM "T_仕訳")"), rows + (c.stored && !c.update ? 1 : 0));
        const std::string day = std::string(c.year).substr(0, 4) + "-" + std::string(c.month).substr(0, 2) + "-" +
                                std::string(c.day).substr(0, 2);
        EXPECT_EQ(Number(*db_, R"(SELECT count(*) FROM "T_仕訳" WHERE "日付" = ')" + day + "'"), c.stored ? 1 : 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.update ? " 更新 " : " 登録 ") + c.year + c.month + c.day);
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        if (std::string(c.window) == "Form9")
            run(windows_->Show<Form9>("Form9"), c);
        else
            run(windows_->Show<Form34>("Form34"), c);
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

}  // namespace
}  // namespace zorv::testing
