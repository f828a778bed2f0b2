#pragma once
// Small period files for tests, made from data/schema.sql in a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/period_db.h"
#include "test_tmp.h"

namespace zorv::testing {

// A chart coded in class order, its credit-side copy, one bank with a branch, eras and a
// customer whose name has an apostrophe.
inline void SeedPeriodFile(Database& db) {
    db.Execute(R"(INSERT INTO "会計設定" (rid, "事業所名", "会計年度", "会計期間開始日", "会計期間終了日")
                  VALUES (1, 'テスト商店', 1, '2024-04-01', '2025-03-31'))");
    db.Execute(
        R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用") VALUES
        ('111', '現金', '資産の部', '流動資産', '現金預金', 0, 1),
        ('112', '普通預金', '資産の部', '流動資産', '現金預金', 0, 1),
        ('121', '売掛金', '資産の部', '流動資産', '売上債権', 0, 1),
        ('211', '買掛金', '負債の部', '流動負債', '他流動負債', 1, 1),
        ('311', '資本金', '資本の部', '資本金', '資本金', 1, 0),
        ('411', '売上', '経常損益', '売上高', '売上高', 1, 1),
        ('511', '仕入', '経常損益', '売上原価', '売上原価', 0, 1),
        ('611', '給与手当', '経常損益', '販売管理費', '販売管理費', 0, 1),
        ('711', '固定資産売却益', '特別損益', '特別利益', '特別利益', 1, 1),
        ('811', '諸口', '決算', '決算１', '決算', 0, 1))");
    db.Execute(
        R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "大分類2", "中分類2", "小分類2")
                  SELECT "勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類" FROM "T_勘定科目")");
    db.Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0001', 'みずほ', 1))");
    db.Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店")
                  VALUES ('0001', '0001001', '東京', 1))");
    db.Execute(
        R"(INSERT INTO "T_年号" ("年号", "和暦名称") VALUES ('1989-01-08', '平成'), ('2019-05-01', '令和'))");
    db.Execute(R"(INSERT INTO "T_取引先" ("取引先名") VALUES ('山田商事'), ('O''Brien商店'))");
}

// Takes `column` out of `table` as a damaged or hand-edited file lacks it: the table is made
// again without it, with its rows, while the views and triggers that name it stay as they are.
inline void DropColumnLeavingItsViews(Database& db, const std::string& table, const std::string& column) {
    std::string kept;
    {
        Statement columns(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid", {Value(table)});
        while (columns.Step())
            if (columns.Column(0).Text() != column) kept += (kept.empty() ? "" : ", ") + QuoteName(columns.Column(0).Text());
    }
    db.Execute("PRAGMA legacy_alter_table = ON");
    db.Execute("CREATE TABLE zorv_damaged AS SELECT " + kept + " FROM " + QuoteName(table));
    db.Execute("DROP TABLE " + QuoteName(table));
    db.Execute("ALTER TABLE zorv_damaged RENAME TO " + QuoteName(table));
    db.Execute("PRAGMA legacy_alter_table = OFF");
}

class PeriodFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTempFolder();
        path_ = folder_ + "/テスト第1期.mdb";
        db_ = CreatePeriodFile(path_);
        SeedPeriodFile(*db_);
    }
    void TearDown() override {
        db_.reset();
        std::filesystem::remove_all(folder_);
    }
    std::int64_t Count(const std::string& table) {
        return db_->QueryValue("SELECT count(*) FROM \"" + table + "\"").Int64();
    }

    std::string folder_;
    std::string path_;
    std::shared_ptr<Database> db_;
};

}  // namespace zorv::testing
