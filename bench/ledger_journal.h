#pragma once
// Writes a period file's journal as a journal of the `ledger` command-line accounting tool, so
// that the totals pass can be compared with `ledger balance` on the same vouchers. One ledger
// transaction per journal line: the debit account takes 入金, the credit account gives 出金
// (accounts are named by their codes); a line whose amounts differ gets a balancing posting.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/db/database.h"

namespace zorv::bench {

inline std::string LedgerAccount(const Value& code) {
    return code.IsNull() || code.Text().empty() ? std::string("Unassigned") : "Account:" + code.Text();
}

// Returns the number of transactions written.
inline long long WriteLedgerJournal(Database& db, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) throw std::runtime_error("cannot write " + path);
    Statement rows(db, R"(SELECT "日付", "摘要", "借方コード", "貸方コード", coalesce("入金", 0), coalesce("出金", 0)
                          FROM "T_仕訳" WHERE "日付" IS NOT NULL ORDER BY "日付", "伝票番号", "追番", rid)");
    long long written = 0;
    while (rows.Step()) {
        std::string date = rows.Column(0).Text();
        for (char& c : date)
            if (c == '-') c = '/';
        const long long debit = rows.Column(4).Int64(), credit = rows.Column(5).Int64();
        std::fprintf(out, "%s %s\n    %s  %lld\n    %s  %lld\n", date.c_str(),
                     rows.Column(1).Text().empty() ? "-" : rows.Column(1).Text().c_str(),
                     LedgerAccount(rows.Column(2)).c_str(), debit, LedgerAccount(rows.Column(3)).c_str(), -credit);
        if (debit != credit) std::fprintf(out, "    Difference  %lld\n", credit - debit);
        std::fputc('\n', out);
        ++written;
    }
    std::fclose(out);
    return written;
}

}  // namespace zorv::bench
