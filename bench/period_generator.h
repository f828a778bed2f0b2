#pragma once
// Makes a period file of realistic shape and size for the benchmarks: a small chart of its
// own, two banks, and N vouchers of two to four lines each (three on average) over one year.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/db/database.h"
#include "shell/period_db.h"

namespace zorv::bench {

inline void GeneratePeriodFile(const std::string& path, int vouchers) {
    auto db = CreatePeriodFile(path);
    db->Execute(R"(INSERT INTO "会計設定" (rid, "事業所名", "会計年度", "会計期間開始日", "会計期間終了日")
                   VALUES (1, 'ベンチ商事', 1, '2024-04-01', '2025-03-31'))");
    struct Account {
        const char* code;
        const char* name;
        const char* major;
        const char* middle;
        const char* minor;
        int side;
    };
    static const Account kChart[] = {
        {"111", "現金", "資産の部", "流動資産", "現金預金", 0},
        {"112", "普通預金", "資産の部", "流動資産", "現金預金", 0},
        {"113", "当座預金", "資産の部", "流動資産", "現金預金", 0},
        {"121", "売掛金", "資産の部", "流動資産", "売上債権", 0},
        {"131", "仮払消費税", "資産の部", "流動資産", "他流動資産", 0},
        {"211", "買掛金", "負債の部", "流動負債", "他流動負債", 1},
        {"212", "仮受消費税", "負債の部", "流動負債", "他流動負債", 1},
        {"311", "資本金", "資本の部", "資本金", "資本金", 1},
        {"411", "売上", "経常損益", "売上高", "売上高", 1},
        {"511", "仕入", "経常損益", "売上原価", "売上原価", 0},
        {"611", "給与手当", "経常損益", "販売管理費", "販売管理費", 0},
        {"612", "地代家賃", "経常損益", "販売管理費", "販売管理費", 0},
        {"613", "水道光熱費", "経常損益", "販売管理費", "販売管理費", 0},
        {"614", "通信費", "経常損益", "販売管理費", "販売管理費", 0},
        {"615", "消耗品費", "経常損益", "販売管理費", "販売管理費", 0},
        {"711", "受取利息", "経常損益", "営業外収益", "営業外収益", 1},
    };
    for (const Account& a : kChart) {
        db->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類",
                       "借貸区分", "適用", "消費税") VALUES (?, ?, ?, ?, ?, ?, 1, ?))",
                    {a.code, a.name, a.major, a.middle, a.minor, a.side, a.code[0] >= '4' ? 1 : 0});
    }
    db->Execute(
        R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "消費税2", "簡易課税2", "大分類2",
                   "中分類2", "小分類2") SELECT "勘定科目コード", "勘定科目名", "消費税", "簡易課税", "大分類",
                   "中分類", "小分類" FROM "T_勘定科目")");
    db->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0001', '第一銀行', 1),
                   ('0005', '第五銀行', 1))");
    db->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店") VALUES
                   ('0001', '0001001', '本店', 1), ('0001', '0001002', '駅前', 1), ('0005', '0005010', '中央', 1))");

    static const char* kDescriptions[] = {"商品売上", "商品仕入",   "事務用品購入", "電話料金", "家賃支払",
                                          "給与支払", "売掛金回収", "買掛金支払",   "電気料金", "利息受取"};
    static const char* kCustomers[] = {"", "", "山田商事", "鈴木物産", "田中工業", "佐藤商店"};
    static const char* kBanks[][2] = {{"0001", "0001001"}, {"0001", "0001002"}, {"0005", "0005010"}};
    std::mt19937 random(20240401);
    sqlite3* handle = db->handle();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(handle,
                       R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "取引先", "借方コード",
                          "貸方コード", "入金", "出金", "銀行コード", "支店コード") VALUES (?,?,?,?,?,?,?,?,?,?,?))",
                       -1, &insert, nullptr);
    constexpr int kAccounts = sizeof kChart / sizeof kChart[0];
    for (int v = 0; v < vouchers; ++v) {
        int day = static_cast<int>(random() % 365);
        int month = 4 + day / 31;
        int dayOfMonth = 1 + day % 28;
        int year = month > 12 ? 2025 : 2024;
        month = month > 12 ? month - 12 : month;
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month % 100, dayOfMonth % 100);
        char voucher[16];
        std::snprintf(voucher, sizeof voucher, "%02d%02d%02d%06d", year % 100, month % 100, dayOfMonth % 100,
                      v % 1000000);
        int lines = 2 + static_cast<int>(random() % 3);
        for (int line = 1; line <= lines; ++line) {
            const Account& debit = kChart[random() % kAccounts];
            const Account& credit = kChart[random() % kAccounts];
            int amount = 100 + static_cast<int>(random() % 500000);
            bool bank = debit.code == std::string("112") || credit.code == std::string("112");
            const char* const* bankCodes = kBanks[random() % 3];
            sqlite3_bind_text(insert, 1, voucher, -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, line);
            sqlite3_bind_text(insert, 3, date, -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, kDescriptions[random() % 10], -1, SQLITE_STATIC);
            const char* customer = kCustomers[random() % 6];
            if (*customer)
                sqlite3_bind_text(insert, 5, customer, -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, 5);
            sqlite3_bind_text(insert, 6, debit.code, -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, credit.code, -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 8, amount);
            sqlite3_bind_int(insert, 9, amount);
            if (bank) {
                sqlite3_bind_text(insert, 10, bankCodes[0], -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 11, bankCodes[1], -1, SQLITE_STATIC);
            } else {
                sqlite3_bind_null(insert, 10);
                sqlite3_bind_null(insert, 11);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

// Where the benchmarks keep the files they make: $ZORV_BENCH_DIR, or a temporary folder.
inline std::filesystem::path BenchFolder() {
    const char* folder = std::getenv("ZORV_BENCH_DIR");
    std::filesystem::path base = folder ? folder : (std::filesystem::temp_directory_path() / "zorv-bench");
    std::filesystem::create_directories(base);
    return base;
}

// The generated file of `vouchers` vouchers in the bench folder, made once and kept, so that
// runs compare on the same data; its path goes to stderr.
inline std::string BenchFile(int vouchers) {
    auto path = (BenchFolder() / ("ベンチ" + std::to_string(vouchers) + "第1期.mdb")).string();
    if (!std::filesystem::exists(path)) GeneratePeriodFile(path, vouchers);
    std::fprintf(stderr, "period file: %s\n", path.c_str());
    return path;
}

// About three lines per voucher: this many vouchers give close to 1,000,000 journal lines.
inline constexpr int kMillionLineVouchers = 333334;

// The million-line file with amounts that a year's totals fit: the generated amounts summed over
// a year overflow the 32-bit total columns (the totals pass refuses such a file and rolls back),
// so each is a thousandth of its own, the rows kept. It also has a carried-profit account and
// the company's bank accounts, so that the year update carries the bank books' balances over.
// Made once in its own folder of the bench folder, where the year update puts its next period.
inline std::string FittingBenchFile() {
    const std::filesystem::path folder = BenchFolder() / "year-update";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "ベンチ第1期.mdb").string();
    if (!std::filesystem::exists(path)) {
        const std::string building = path + ".part";
        std::filesystem::copy_file(BenchFile(kMillionLineVouchers), building,
                                   std::filesystem::copy_options::overwrite_existing);
        {
            auto db = Database::Open(building);
            db->Execute(R"(UPDATE "T_仕訳" SET "入金" = "入金" / 1000, "出金" = "出金" / 1000)");
            db->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類",
                           "借貸区分", "適用") VALUES ('991', '前期繰越利益', '決算', '決算２', '決算２', 1, 1))");
            db->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別", "期首残高") VALUES
                           ('0001', '0001001', '普通預金', 1000000), ('0001', '0001002', '普通預金', 0),
                           ('0005', '0005010', '当座預金', 500000), ('0005', '0005010', '普通預金', 0))");
        }
        std::filesystem::rename(building, path);
    }
    std::fprintf(stderr, "period file: %s\n", path.c_str());
    return path;
}

}  // namespace zorv::bench
