#pragma once
// A period file holding the whole shipped bank list (about 1,100 banks and 29,000 branches),
// made once in the bench folder and kept; its path goes to stderr.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "period_generator.h"
#include "platform/db/database.h"
#include "shell/period_db.h"

namespace zorv::bench {

// Imports a CSV file of the master data (a header line of column names, no quoting, an empty
// field is Null) into `table`.
inline void ImportMasterCsv(Database& db, const std::string& csv, const std::string& table) {
    std::ifstream in(std::string(ZORV_SOURCE_DIR) + "/data/master/" + csv);
    auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t at; (at = line.find(',', from)) != std::string::npos; from = at + 1)
            fields.push_back(line.substr(from, at - from));
        fields.push_back(line.substr(from));
        return fields;
    };
    std::string line;
    std::getline(in, line);
    std::vector<std::string> columns = split(line);
    std::string sql = "INSERT INTO \"" + table + "\" (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", \"" : "\"") + columns[i] + "\"";
    sql += ") VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    while (std::getline(in, line)) {
        std::vector<Value> values;
        for (const std::string& field : split(line)) values.push_back(field.empty() ? Value() : Value(field));
        db.Execute(sql, values);
    }
}

inline std::string BankMasterBenchFile() {
    auto path = (BenchFolder() / "金融機関ベンチ第1期.mdb").string();
    if (!std::filesystem::exists(path)) {
        auto db = CreatePeriodFile(path);
        Transaction transaction(*db);
        db->Execute(R"(INSERT INTO "会計設定" (rid, "事業所名", "会計年度") VALUES (1, 'ベンチ商事', 1))");
        ImportMasterCsv(*db, "banks.csv", "T_銀行");
        ImportMasterCsv(*db, "branches.csv", "T_支店");
        transaction.Commit();
    }
    std::fprintf(stderr, "period file: %s\n", path.c_str());
    return path;
}

}  // namespace zorv::bench
