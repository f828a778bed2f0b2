// The period files built from data/: the master period file and the sample company's first
// period. They are opened read-only with the SQLite C API, so these tests depend on nothing
// but the files themselves.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_tmp.h"

namespace {

namespace fs = std::filesystem;

const std::string kDataDir = ZORV_BUILD_DATA_DIR;
const std::string kMasterFile = "法定ﾏｽﾀｰ第1期.mdb";
const std::string kSampleFile = "さくら商事第1期.mdb";

// Counts of the bank list as the zengin-code package delivers it (1.0.0-p20260824).
constexpr int kPackageBanks = 1146;
constexpr int kPackageBranches = 28944;

using Row = std::vector<std::optional<std::string>>;

// A read-only connection that runs a query and returns every row as texts (Null kept apart).
class PeriodFile {
  public:
    explicit PeriodFile(const std::string& name) {
        const std::string path = kDataDir + "/" + name;
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        }
    }
    ~PeriodFile() { sqlite3_close(db_); }
    PeriodFile(const PeriodFile&) = delete;
    PeriodFile& operator=(const PeriodFile&) = delete;

    std::vector<Row> Query(const std::string& sql, const std::vector<std::string>& params = {}) const {
        std::vector<Row> rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return rows;
        }
        for (size_t i = 0; i < params.size(); ++i) {
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.emplace_back();
                } else {
                    row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    // The single value of a query that yields one row and one column ("" for none or Null).
    std::string Value(const std::string& sql, const std::vector<std::string>& params = {}) const {
        const auto rows = Query(sql, params);
        if (rows.empty() || rows[0].empty() || !rows[0][0]) return "";
        return *rows[0][0];
    }

    int64_t Count(const std::string& sql, const std::vector<std::string>& params = {}) const {
        return std::stoll("0" + Value(sql, params));
    }

  private:
    sqlite3* db_ = nullptr;
};

std::string Text(const std::optional<std::string>& value) {
    return value.value_or("");
}

// ---------------------------------------------------------------- chart of accounts

struct ClassWord {
    const char* column;  // 大分類, 中分類 or 小分類
    const char* word;
    const char* major;  // the 大分類 its accounts belong to
};

// Every class word the windows and statements test, with the major class it belongs in.
const ClassWord kClassWords[] = {
    {"大分類", "資産の部", "資産の部"},
    {"大分類", "負債の部", "負債の部"},
    {"大分類", "資本の部", "資本の部"},
    {"大分類", "経常損益", "経常損益"},
    {"大分類", "特別損益", "特別損益"},
    {"大分類", "決算", "決算"},
    {"中分類", "製造原価", "経常損益"},
    {"中分類", "決算１", "決算"},
    {"中分類", "決算２", "決算"},
    {"小分類", "現金預金", "資産の部"},
    {"小分類", "有形固定資産", "資産の部"},
    {"小分類", "売上債権", "資産の部"},
    {"小分類", "他流動負債", "負債の部"},
    {"小分類", "売上高", "経常損益"},
    {"小分類", "仕入高", "経常損益"},
    {"小分類", "売上原価", "経常損益"},
    {"小分類", "製造原価", "経常損益"},
    {"小分類", "販売管理費", "経常損益"},
    {"小分類", "営業外収益", "経常損益"},
    {"小分類", "営業外費用", "経常損益"},
    {"小分類", "特別利益", "特別損益"},
    {"小分類", "特別損失", "特別損益"},
    {"小分類", "期首材料棚卸高", "経常損益"},
    {"小分類", "材料費", "経常損益"},
    {"小分類", "期末材料棚卸高", "経常損益"},
    {"小分類", "労務費", "経常損益"},
    {"小分類", "製造経費", "経常損益"},
    {"小分類", "期首仕掛品棚卸高", "経常損益"},
    {"小分類", "期末仕掛品棚卸高", "経常損益"},
};

struct AccountName {
    const char* name;
    const char* major;
    const char* minor;      // nullptr: any
    const char* not_minor;  // a 小分類 the account must not carry, or nullptr
};

const AccountName kAccountNames[] = {
    {"現金", "資産の部", "現金預金", nullptr},
    {"当座預金", "資産の部", "現金預金", nullptr},
    {"普通預金", "資産の部", "現金預金", nullptr},
    {"通知預金", "資産の部", "現金預金", nullptr},
    {"売掛金", "資産の部", "売上債権", nullptr},
    {"買掛金", "負債の部", "他流動負債", nullptr},
    {"仮払消費税", "資産の部", nullptr, "売上原価"},
    {"仮受消費税", "負債の部", nullptr, nullptr},
    {"未払消費税", "負債の部", nullptr, "売上高"},
    {"仮払金", "資産の部", nullptr, nullptr},
    {"雑収入", "経常損益", nullptr, nullptr},
    {"租税公課", "経常損益", nullptr, nullptr},
    {"減価償却費", "経常損益", nullptr, nullptr},
    {"法定福利費", "経常損益", nullptr, nullptr},
    {"役員報酬", "経常損益", nullptr, nullptr},
    {"給与手当", "経常損益", nullptr, nullptr},
    {"賞与", "経常損益", nullptr, nullptr},
    {"雑給", "経常損益", nullptr, nullptr},
    {"諸口", "決算", nullptr, nullptr},
};

TEST(MasterChart, EveryClassWordStandsInItsMajorClass) {
    const PeriodFile db(kMasterFile);
    for (const auto& c : kClassWords) {
        const auto majors =
            db.Query(std::string("SELECT DISTINCT 大分類 FROM Q_勘定科目コード表 WHERE ") + c.column + " = ?",
                     {c.word});
        ASSERT_EQ(majors.size(), 1u) << c.column << " " << c.word;
        EXPECT_EQ(Text(majors[0][0]), c.major) << c.column << " " << c.word;
    }
}

TEST(MasterChart, EveryNamedAccountExistsOnceInItsClass) {
    const PeriodFile db(kMasterFile);
    for (const auto& a : kAccountNames) {
        const auto rows =
            db.Query("SELECT 大分類, 小分類 FROM Q_勘定科目コード表 WHERE 勘定科目名 = ?", {a.name});
        ASSERT_EQ(rows.size(), 1u) << a.name;
        EXPECT_EQ(Text(rows[0][0]), a.major) << a.name;
        if (a.minor) {
            EXPECT_EQ(Text(rows[0][1]), a.minor) << a.name;
        }
        if (a.not_minor) {
            EXPECT_NE(Text(rows[0][1]), a.not_minor) << a.name;
        }
    }
    // Accounts are found by name, first match wins: no name may stand twice.
    EXPECT_EQ(db.Count("SELECT count(*) FROM (SELECT 勘定科目名 FROM T_勘定科目 GROUP BY 勘定科目名 "
                       "HAVING count(*) > 1)"),
              0);
    // The payroll journal finds 法定福利費 among the accounts in use.
    EXPECT_EQ(db.Count("SELECT count(*) FROM Q_使用勘定科目表 WHERE 勘定科目名 = '法定福利費'"), 1);
    // Purchases: a taxable account of the class 売上原価; sales: a taxable one of 売上高.
    EXPECT_GE(db.Count("SELECT count(*) FROM Q_使用勘定科目表 WHERE 小分類 = '売上原価' AND 消費税 <> 0"), 1);
    EXPECT_GE(db.Count("SELECT count(*) FROM Q_使用勘定科目表 WHERE 小分類 = '売上高' AND 消費税 <> 0"), 1);
    // The simplified rate is empty in the rate table, so no account may ask for it.
    EXPECT_EQ(db.Count("SELECT count(*) FROM T_勘定科目 WHERE 簡易課税 <> 0"), 0);
    // The industry name sets: the standard set is the working chart, without the manufacturing
    // cost accounts, which only the manufacturing set names.
    EXPECT_EQ(db.Count("SELECT count(*) FROM T_勘定科目 WHERE 標準使用 <> 適用 OR 標準勘定科目名 IS NOT "
                       "(CASE WHEN 中分類 = '製造原価' THEN NULL ELSE 勘定科目名 END)"),
              0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM T_勘定科目 WHERE coalesce(製造業勘定科目名, '') = ''"), 0);
    EXPECT_GT(db.Count("SELECT count(*) FROM T_勘定科目 WHERE 製造使用 <> 0 AND 中分類 = '製造原価'"), 0);
}

// The chart's order is class order: each class is one run, the runs in the order the
// statements walk them, and the account codes ascend along it.
TEST(MasterChart, CodesAscendInClassOrder) {
    const PeriodFile db(kMasterFile);
    const auto rows = db.Query("SELECT 勘定科目コード, 大分類, 中分類, 小分類 FROM Q_勘定科目コード表");
    ASSERT_GT(rows.size(), 50u);

    const std::vector<std::string> majors = {"資産の部", "負債の部", "資本の部",
                                             "経常損益", "特別損益", "決算"};
    const std::vector<std::string> report_groups = {"売上高",     "仕入高",     "売上原価",
                                                    "製造原価",   "販売管理費", "営業外収益",
                                                    "営業外費用", "特別利益",   "特別損失"};
    std::vector<std::string> major_runs, middle_runs, minor_runs;
    std::set<std::string> seen_major, seen_middle, seen_minor;
    std::string previous_code, previous_major, previous_middle, previous_minor;
    for (const auto& row : rows) {
        const std::string code = Text(row[0]), major = Text(row[1]), middle = Text(row[2]),
                          minor = Text(row[3]);
        EXPECT_EQ(code.size(), 3u) << code;
        EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
        EXPECT_LT(previous_code, code) << "code order breaks at " << code;
        if (major != previous_major) {
            EXPECT_TRUE(seen_major.insert(major).second) << "大分類 " << major << " split at " << code;
            major_runs.push_back(major);
        }
        if (major != previous_major || middle != previous_middle) {
            EXPECT_TRUE(seen_middle.insert(major + "/" + middle).second)
                << "中分類 " << middle << " split at " << code;
            middle_runs.push_back(middle);
        }
        if (major != previous_major || middle != previous_middle || minor != previous_minor) {
            EXPECT_TRUE(seen_minor.insert(major + "/" + middle + "/" + minor).second)
                << "小分類 " << minor << " split at " << code;
            minor_runs.push_back(minor);
        }
        previous_code = code, previous_major = major, previous_middle = middle, previous_minor = minor;
    }
    EXPECT_EQ(major_runs, majors);

    std::vector<std::string> groups_in_order;
    for (const auto& minor : minor_runs) {
        for (const auto& group : report_groups) {
            if (minor == group) groups_in_order.push_back(minor);
        }
    }
    EXPECT_EQ(groups_in_order, report_groups);

    // Closing accounts: 決算１ first, 諸口 before 決算２; manufacturing accounts form one run.
    std::vector<std::string> closing_middles(middle_runs.end() - 3, middle_runs.end());
    EXPECT_EQ(closing_middles, (std::vector<std::string>{"決算１", "諸口", "決算２"}));
    EXPECT_EQ(std::count(middle_runs.begin(), middle_runs.end(), "製造原価"), 1);

    // For the shipped chart the view's order is plain code order.
    const auto by_code = db.Query("SELECT 勘定科目コード FROM T_勘定科目 ORDER BY 勘定科目コード");
    ASSERT_EQ(by_code.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(by_code[i][0], rows[i][0]);
}

TEST(PeriodFiles, CreditSideCopyEqualsTheChart) {
    for (const auto& name : {kMasterFile, kSampleFile}) {
        const PeriodFile db(name);
        const std::string chart =
            "SELECT 勘定科目コード, 勘定科目名, 消費税, 簡易課税, 大分類, 中分類, 小分類 FROM T_勘定科目";
        const std::string copy =
            "SELECT 勘定科目コード2, 勘定科目名2, 消費税2, 簡易課税2, 大分類2, 中分類2, 小分類2 FROM "
            "T_勘定科目2";
        EXPECT_EQ(db.Count("SELECT count(*) FROM T_勘定科目"), db.Count("SELECT count(*) FROM T_勘定科目2"))
            << name;
        EXPECT_EQ(db.Count("SELECT count(*) FROM (" + chart + " EXCEPT " + copy + ")"), 0) << name;
        EXPECT_EQ(db.Count("SELECT count(*) FROM (" + copy + " EXCEPT " + chart + ")"), 0) << name;
    }
}

// ---------------------------------------------------------------- other master tables

TEST(MasterData, ErasRatesDepositKindsAndSettings) {
    const PeriodFile db(kMasterFile);
    EXPECT_EQ(db.Query("SELECT 年号, 和暦名称 FROM Q_年号コード"),
              (std::vector<Row>{{"1868-10-23", "明治"},
                                {"1912-07-30", "大正"},
                                {"1926-12-25", "昭和"},
                                {"1989-01-08", "平成"},
                                {"2019-05-01", "令和"}}));
    EXPECT_EQ(db.Query("SELECT 日付, 税率, 簡易税率 FROM Q_消費税率"),
              (std::vector<Row>{{"1989-04-01", "3", std::nullopt},
                                {"1997-04-01", "5", std::nullopt},
                                {"2014-04-01", "8", std::nullopt},
                                {"2019-10-01", "10", std::nullopt}}));
    EXPECT_EQ(db.Query("SELECT 種別 FROM 預金種別 ORDER BY rid"),
              (std::vector<Row>{{"普通預金"}, {"当座預金"}, {"通知預金"}}));
    // Every deposit kind is the name of a cash-and-deposit account of the chart.
    EXPECT_EQ(db.Count("SELECT count(*) FROM 預金種別 k WHERE NOT EXISTS (SELECT 1 FROM T_勘定科目 a "
                       "WHERE a.勘定科目名 = k.種別 AND a.小分類 = '現金預金')"),
              0);

    const auto settings = db.Query(
        "SELECT coalesce(事業所名, ''), 会計年度, 会計期間開始日, 会計期間終了日, 申告区分, 処理方法, "
        "端数処理, 業種, "
        "金額単位 FROM 会計設定");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0], (Row{"", "1", "2025-04-01", "2026-03-31", "3", "2", "1", "0", "円"}));
    // A master file carries no company data.
    for (const auto* table :
         {"T_仕訳", "T_仕訳変更履歴", "T_取引銀行", "T_取引先", "T_固定資産", "T_リース資産"}) {
        EXPECT_EQ(db.Count(std::string("SELECT count(*) FROM ") + table), 0) << table;
    }
}

// The salary and bonus journals find their templates as the first row, in the template view's
// order, with the given debit account (and for the part-time bonus a 摘要 ending in 賞与), and
// read that row and the three after it.
TEST(MasterData, PayrollTemplatesAreFoundAsThePayrollRunsLookForThem) {
    for (const auto& name : {kMasterFile, kSampleFile}) {
        const PeriodFile db(name);
        const auto rows =
            db.Query("SELECT 仕訳ID, 追番, 勘定科目名, coalesce(摘要, ''), 勘定科目名2 FROM Q_仕訳定型台帳");
        auto find = [&](const std::string& account, bool bonus_part_time) -> std::optional<size_t> {
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string text = Text(rows[i][3]);
                const bool ends_in_bonus = text.size() >= 6 && text.compare(text.size() - 6, 6, "賞与") == 0;
                if (Text(rows[i][2]) == account && (!bonus_part_time || ends_in_bonus)) return i;
            }
            return std::nullopt;
        };
        for (const auto& [account, bonus_part_time] :
             std::vector<std::pair<std::string, bool>>{{"役員報酬", false},
                                                       {"給与手当", false},
                                                       {"雑給", false},
                                                       {"賞与", false},
                                                       {"雑給", true}}) {
            const auto first = find(account, bonus_part_time);
            ASSERT_TRUE(first) << name << " " << account;
            ASSERT_LE(*first + 4, rows.size()) << account;
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(rows[*first + k][0], rows[*first][0]) << account << " line " << k + 1;
                EXPECT_EQ(Text(rows[*first + k][1]), std::to_string(k + 1)) << account;
                EXPECT_EQ(Text(rows[*first + k][2]), account) << account;
                EXPECT_FALSE(Text(rows[*first + k][4]).empty()) << account << ": credit account missing";
            }
        }
        // The salary run's part-time template is not the bonus one.
        const std::string salary_text = Text(rows[*find("雑給", false)][3]);
        EXPECT_NE(salary_text.substr(salary_text.size() - 6), "賞与") << name;
    }
}

TEST(MasterData, TheBankListIsCompleteAndNoneInUse) {
    for (const auto& name : {kMasterFile, kSampleFile}) {
        const PeriodFile db(name);
        EXPECT_EQ(db.Count("SELECT count(*) FROM T_銀行"), kPackageBanks) << name;
        EXPECT_EQ(db.Count("SELECT count(DISTINCT 銀行コード) FROM T_銀行"), kPackageBanks) << name;
        EXPECT_EQ(db.Count("SELECT count(*) FROM T_支店"), kPackageBranches) << name;
        EXPECT_EQ(db.Count("SELECT count(DISTINCT 支店コード) FROM T_支店"), kPackageBranches) << name;
        // Codes of four digits, and bank code + three digits for a branch under an existing bank.
        EXPECT_EQ(db.Count("SELECT count(*) FROM T_銀行 WHERE 銀行コード NOT GLOB '[0-9][0-9][0-9][0-9]' "
                           "OR coalesce(銀行名, '') = '' OR coalesce(振込銀行名, '') = ''"),
                  0)
            << name;
        EXPECT_EQ(db.Count("SELECT count(*) FROM T_支店 s WHERE 支店コード NOT GLOB "
                           "'[0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
                           "OR substr(支店コード, 1, 4) <> 銀行コード OR coalesce(支店名, '') = '' "
                           "OR NOT EXISTS (SELECT 1 FROM T_銀行 b WHERE b.銀行コード = s.銀行コード)"),
                  0)
            << name;
        EXPECT_EQ(db.Count("SELECT count(*) FROM T_銀行 b WHERE NOT EXISTS (SELECT 1 FROM T_支店 s "
                           "WHERE s.銀行コード = b.銀行コード)"),
                  0)
            << name;
    }
    const PeriodFile master(kMasterFile);
    EXPECT_EQ(master.Count("SELECT count(*) FROM Q_使用銀行"), 0);
    EXPECT_EQ(master.Count("SELECT count(*) FROM Q_使用銀行支店"), 0);
}

// ---------------------------------------------------------------- the sample company

TEST(SampleCompany, SettingsAndOpeningBalancesAgree) {
    const PeriodFile db(kSampleFile);
    const auto settings = db.Query(
        "SELECT 事業所名, 会計年度, 会計期間開始日, 会計期間終了日, 申告区分, 処理方法, 消費税計算, "
        "端数処理, "
        "期首現金残高, 期首預金残高 FROM 会計設定");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(Text(settings[0][0]), "株式会社さくら商事");
    EXPECT_EQ(Row(settings[0].begin() + 1, settings[0].begin() + 8),
              (Row{"1", "2025-04-01", "2026-03-31", "3", "1", "1", "1"}));
    // Opening cash and deposits as the setup recomputes them from the chart.
    EXPECT_EQ(Text(settings[0][8]), db.Value("SELECT 期首残高 FROM T_勘定科目 WHERE 勘定科目名 = '現金'"));
    EXPECT_EQ(
        Text(settings[0][9]),
        db.Value("SELECT sum(期首残高) FROM T_勘定科目 WHERE 小分類 = '現金預金' AND 勘定科目名 <> '現金'"));
    // The opening balance sheet balances.
    EXPECT_EQ(db.Value("SELECT sum(期首残高) FROM T_勘定科目 WHERE 大分類 = '資産の部'"),
              db.Value("SELECT sum(期首残高) FROM T_勘定科目 WHERE 大分類 IN ('負債の部', '資本の部')"));
    EXPECT_NE(db.Value("SELECT sum(期首残高) FROM T_勘定科目 WHERE 大分類 = '資産の部'"), "0");
    // Each company bank account opens with its deposit account's balance on the chart.
    EXPECT_EQ(
        db.Count("SELECT count(*) FROM Q_取引銀行 t WHERE 銀行名 IS NULL OR 支店名 IS NULL OR 期首残高 <> "
                 "(SELECT sum(期首残高) FROM T_勘定科目 WHERE 勘定科目名 = t.種別)"),
        0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM Q_取引銀行"), 2);
    EXPECT_GE(db.Count("SELECT count(*) FROM Q_取引先管理"), 5);
}

TEST(SampleCompany, JournalBalancesAndStaysInsideThePeriodAndTheChart) {
    const PeriodFile db(kSampleFile);
    EXPECT_GE(db.Count("SELECT count(DISTINCT 伝票番号) FROM T_仕訳"), 300);
    // Each line carries its own debit and credit amount; each voucher balances.
    EXPECT_EQ(db.Count("SELECT count(*) FROM T_仕訳 WHERE 入金 IS NOT 出金 OR 入金 IS NULL OR 入金 = 0"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM (SELECT 伝票番号 FROM T_仕訳 GROUP BY 伝票番号 "
                       "HAVING sum(入金) <> sum(出金) OR count(DISTINCT 日付) <> 1)"),
              0);
    // A voucher's lines are numbered 1, 2, … without gaps.
    EXPECT_EQ(db.Count("SELECT count(*) FROM (SELECT 伝票番号 FROM T_仕訳 GROUP BY 伝票番号 "
                       "HAVING min(追番) <> 1 OR max(追番) <> count(*) OR count(DISTINCT 追番) <> count(*))"),
              0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM T_仕訳, 会計設定 WHERE 日付 IS NULL "
                       "OR 日付 < 会計期間開始日 OR 日付 > 会計期間終了日"),
              0);
    // Every account code is an account in use.
    EXPECT_EQ(
        db.Count("SELECT count(*) FROM T_仕訳 j WHERE NOT EXISTS (SELECT 1 FROM Q_使用勘定科目表 a "
                 "WHERE a.勘定科目コード = j.借方コード) OR NOT EXISTS (SELECT 1 FROM Q_使用勘定科目表 a "
                 "WHERE a.勘定科目コード = j.貸方コード)"),
        0);
}

TEST(SampleCompany, BankLinesNameABankAndBranchInUse) {
    const PeriodFile db(kSampleFile);
    EXPECT_GE(db.Count("SELECT count(*) FROM Q_使用銀行"), 2);
    // A line with a bank names a bank and a branch of that bank, both in use.
    EXPECT_EQ(
        db.Count("SELECT count(*) FROM T_仕訳 j WHERE coalesce(銀行コード, '') <> '' OR coalesce(支店コード, "
                 "'') <> ''"),
        db.Count(
            "SELECT count(*) FROM T_仕訳 j WHERE EXISTS (SELECT 1 FROM Q_使用銀行 b WHERE b.銀行コード = "
            "j.銀行コード) AND EXISTS (SELECT 1 FROM Q_使用銀行支店 s WHERE s.支店コード = j.支店コード "
            "AND s.銀行コード = j.銀行コード)"));
    // A line on a deposit account names the company account it moves, as the voucher check asks.
    EXPECT_EQ(
        db.Count(
            "SELECT count(*) FROM Q_仕訳台帳 j WHERE (勘定科目名 IN ('当座預金', '普通預金', '通知預金') "
            "OR 勘定科目名2 IN ('当座預金', '普通預金', '通知預金')) AND NOT EXISTS (SELECT 1 FROM "
            "T_取引銀行 t WHERE t.銀行コード = j.銀行コード AND t.支店コード = j.支店コード AND "
            "(t.種別 = j.勘定科目名 OR t.種別 = j.勘定科目名2))"),
        0);
    // No two branches in use share a name: the windows find a branch by its name.
    EXPECT_EQ(db.Count("SELECT count(*) - count(DISTINCT 支店名) FROM Q_使用銀行支店"), 0);
}

// Tax lines are as the voucher grid adds them for 外税 with truncation: the line after a
// taxable line, on the tax account of its side, for 10 % of that line's amount.
TEST(SampleCompany, TaxLinesFollowTheirTaxableLines) {
    const PeriodFile db(kSampleFile);
    const auto rows = db.Query(
        "SELECT 伝票番号, 勘定科目名, 勘定科目名2, 入金, 消費税, 消費税2 FROM Q_仕訳台帳 ORDER BY 伝票番号, "
        "追番");
    int tax_lines = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool debit_tax = Text(rows[i][1]) == "仮払消費税",
                   credit_tax = Text(rows[i][2]) == "仮受消費税";
        if (!debit_tax && !credit_tax) continue;
        ++tax_lines;
        ASSERT_GT(i, 0u);
        const Row& item = rows[i - 1];
        ASSERT_EQ(item[0], rows[i][0]) << "a tax line opens voucher " << Text(rows[i][0]);
        EXPECT_EQ(Text(debit_tax ? item[4] : item[5]), "1")
            << "untaxed line before tax, voucher " << Text(rows[i][0]);
        EXPECT_EQ(std::stoll(Text(rows[i][3])), std::stoll(Text(item[3])) * 10 / 100) << Text(rows[i][0]);
    }
    EXPECT_GE(tax_lines, 100);
}

// The fixed assets keep the opening book value and this period's charge that the register's
// calculation from the acquisition gives, so the depreciation journal posts real charges. The
// chart's opening balances stay as they were, so the sample's opening figures are unchanged.
TEST(SampleCompany, FixedAssetsKeepTheirStatutoryValues) {
    const PeriodFile db(kSampleFile);
    EXPECT_EQ(db.Query("SELECT 管理番号, 残存価格, 減価償却費 FROM Q_固定資産台帳 ORDER BY 管理番号"),
              (std::vector<Row>{{"A-001", "1156578", "385140"}, {"B-001", "640000", "160000"},
                                {"B-002", "280000", "40833"}}));
}

// Every book and sub-ledger of the books window has lines to show.
TEST(SampleCompany, EveryBookHasLines) {
    const PeriodFile db(kSampleFile);
    for (const auto* sql : {
             "SELECT count(*) FROM Q_現金出納帳",
             "SELECT count(*) FROM Q_仕訳台帳 WHERE (小分類='売上原価' or 小分類2='売上原価')",
             "SELECT count(*) FROM Q_仕訳台帳 WHERE (勘定科目名='買掛金' or 勘定科目名2='買掛金')",
             "SELECT count(*) FROM Q_仕訳台帳 WHERE (小分類='売上高' or 小分類2='売上高')",
             "SELECT count(*) FROM Q_仕訳台帳 WHERE 小分類='売上債権' or 小分類2='売上債権'",
             "SELECT count(*) FROM Q_仕訳台帳 WHERE 小分類='販売管理費' or 小分類2='販売管理費'",
             "SELECT count(*) FROM Q_仕訳台帳 WHERE 小分類 IN ('営業外収益', '営業外費用') "
             "OR 小分類2 IN ('営業外収益', '営業外費用')",
             "SELECT count(*) FROM Q_仕訳台帳 WHERE 取引先 IN (SELECT 取引先名 FROM Q_取引先管理)",
             "SELECT count(*) FROM Q_固定資産台帳",
         }) {
        EXPECT_GT(db.Count(sql), 0) << sql;
    }
    for (const auto& account : db.Query("SELECT 銀行コード, 支店コード FROM Q_取引銀行")) {
        EXPECT_GT(db.Count("SELECT count(*) FROM Q_取引銀行仕訳 WHERE 銀行コード = ? AND 支店コード = ?",
                           {Text(account[0]), Text(account[1])}),
                  10);
    }
}

// ---------------------------------------------------------------- preparing the data folder

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string ToCp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in_ptr = const_cast<char*>(utf8.data());
    size_t in_left = utf8.size();
    char* out_ptr = out.data();
    size_t out_left = out.size();
    const size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    EXPECT_NE(done, static_cast<size_t>(-1)) << utf8;
    out.resize(out.size() - out_left);
    return out;
}

// The files of a folder with their contents and modification times.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = {ReadFile(entry.path()), entry.last_write_time()};
    }
    return files;
}

class PrepareData : public ::testing::Test {
  protected:
    void SetUp() override { home_ = zorv::testing::MakeTempFolder("prepare_data."); }
    void TearDown() override { fs::remove_all(home_); }

    // Runs the script with a fresh HOME and no ZORV_DATA, so the folder is ~/zorv-data.
    int Run() const {
        const std::string command = "env -u ZORV_DATA HOME='" + home_.string() +
                                    "' bash '" ZORV_SOURCE_DIR "/scripts/prepare_data.sh' '" + kDataDir +
                                    "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    fs::path home_;
};

TEST_F(PrepareData, FreshFolderGetsBothFilesAndTheRememberedPathAndASecondRunChangesNothing) {
    ASSERT_EQ(Run(), 0);
    const fs::path folder = home_ / "zorv-data";
    EXPECT_EQ(ReadFile(folder / kMasterFile), ReadFile(kDataDir + "/" + kMasterFile));
    EXPECT_EQ(ReadFile(folder / kSampleFile), ReadFile(kDataDir + "/" + kSampleFile));
    EXPECT_EQ(ReadFile(folder / "QXDBPATH.txt"), ToCp932((folder / kSampleFile).string()) + "\r\n");
    // The sample payroll database and the file that names it for the salary and bonus journals.
    EXPECT_EQ(ReadFile(folder / "給与明細.db"), ReadFile(kDataDir + "/給与明細.db"));
    EXPECT_EQ(ReadFile(folder / "jvDBPath.txt"), ToCp932((folder / "給与明細.db").string()) + "\r\n");
    const auto first = Snapshot(folder);
    EXPECT_EQ(first.size(), 5u);

    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Snapshot(folder), first);
}

TEST_F(PrepareData, NeverOverwritesTheUsersFiles) {
    const fs::path folder = home_ / "zorv-data";
    fs::create_directories(folder);
    std::ofstream(folder / "QXDBPATH.txt", std::ios::binary) << "/elsewhere/会社第3期.mdb\r\n";
    std::ofstream(folder / kSampleFile, std::ios::binary) << "the user's own books";
    std::ofstream(folder / "jvDBPath.txt", std::ios::binary) << "/elsewhere/給与.db\r\n";
    const auto before = Snapshot(folder);

    ASSERT_EQ(Run(), 0);
    const auto after = Snapshot(folder);
    EXPECT_EQ(after.at("QXDBPATH.txt"), before.at("QXDBPATH.txt"));
    EXPECT_EQ(after.at(kSampleFile), before.at(kSampleFile));
    EXPECT_EQ(after.at("jvDBPath.txt"), before.at("jvDBPath.txt"));
    EXPECT_EQ(ReadFile(folder / kMasterFile), ReadFile(kDataDir + "/" + kMasterFile));
    EXPECT_EQ(after.size(), 5u);
}

}  // namespace
