#pragma once
// The period's journal summed by account code, and the rows no account total of the period can
// count. The totals pass, the year update and the automatic journals that sum the journal (the
// tax settlements, the month-end 内税 journal) read the journal here and refuse alike while it
// holds such rows: a figure summed without them is short by their amounts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/period_db.h"

struct sqlite3_stmt;

namespace zorv {

struct AccountSums {
    std::int64_t debit = 0;   // 入金 of the rows with the account as 借方コード
    std::int64_t credit = 0;  // 出金 of the rows with the account as 貸方コード
    std::int64_t rows = 0;    // the rows that name the account on either side (or both)
};
// Account codes are a few characters: a short inline hash (FNV-1a) costs less than the library's.
struct AccountCodeHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view code) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : code) hash = (hash ^ c) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};
using AccountSumsByCode = std::unordered_map<std::string, AccountSums, AccountCodeHash, std::equal_to<>>;

// What one journal row holds for the walk below (a Null text reads as empty, a Null amount as 0).
// The voucher's fields (its date text 'YYYY-MM-DD', number, 摘要 and closing flag) are there
// for a walk that asks for them, each read when it is first asked for.
struct JournalRowCodes {
    std::string_view debitCode, creditCode, bankCode, branchCode;
    std::int32_t debitAmount = 0, creditAmount = 0;

    std::string_view DateText() const;
    std::string_view VoucherNumber() const;
    std::string_view Description() const;
    bool ClosingEntry() const;

    sqlite3_stmt* row = nullptr;  // the walk's statement, standing on this row
};
enum class RowFields { Codes, WithVoucher };

// One walk over the rows of the journal table `journal` (its quoted name, qualified by the schema
// of an attached file when it is one) dated within start..end, both included: 入金 summed by
// 借方コード and 出金 by 貸方コード. A side without a code (empty or Null) is summed under the
// empty code, whose `rows` are the rows with an amount on such a side; `eachRow`, when given,
// also sees every row walked, with the voucher's fields when `fields` asks for them.
AccountSumsByCode SumPeriodJournal(Database& db, const std::string& journal, const Date& start, const Date& end,
                                   const std::function<void(const JournalRowCodes&)>& eachRow = {},
                                   RowFields fields = RowFields::Codes);

// Adds rows written after a walk to its sums, as the walk would have counted them.
void AddToAccountSums(AccountSumsByCode& sums, std::string_view debitCode, std::int32_t debitAmount,
                      std::string_view creditCode, std::int32_t creditAmount);

// The refusal of a run over the journal of `db` (T_仕訳) for `period` while it holds rows with an
// amount that no account total of the period counts: rows of the period on a code that no
// account of `accountsInUse` (Q_使用勘定科目表) has, or with an amount on a side without a code
// (`sums`, SumPeriodJournal of the period), and rows of any account without a date or dated
// before the period's start (no period counts them, and the year update carries them into every
// next file). The text names each account with its rows, counts the rows without a code, a date
// or a date in the period, and says how to mend them, ending "、やり直してください。"; each caller
// adds what it then keeps. Nothing when every row counts. Rows of 0 take nothing from any total
// and pass.
std::optional<std::string> UncountedRowsRefusal(Database& db, const FiscalPeriod& period,
                                                const AccountSumsByCode& sums, Recordset& accountsInUse);
// The same for the journal of `db` summed as `sums` (or summed here), against the accounts in
// use as the file holds them now.
std::optional<std::string> UncountedRowsRefusal(Database& db, const FiscalPeriod& period,
                                                const AccountSumsByCode& sums);
std::optional<std::string> UncountedRowsRefusal(Database& db, const FiscalPeriod& period);

}  // namespace zorv
