#pragma once
// The totals pass over a period file's accounts in use, shared by the closing window and the
// year update (which runs it on the copy it rolls over).
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/text/datetime.h"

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
struct JournalRowCodes {
    std::string_view debitCode, creditCode, bankCode, branchCode;
    std::int32_t debitAmount = 0, creditAmount = 0;
};

// One walk over the rows of the journal table `journal` (its quoted name, qualified by the schema
// of an attached file when it is one) dated within start..end, both included: 入金 summed by
// 借方コード and 出金 by 貸方コード. A side without a code (empty or Null) is summed under the
// empty code, whose `rows` are the rows with an amount on such a side; `eachRow`, when given,
// also sees every row walked.
AccountSumsByCode SumPeriodJournal(Database& db, const std::string& journal, const Date& start, const Date& end,
                                   const std::function<void(const JournalRowCodes&)>& eachRow = {});

// Journal rows whose account is not in use (or not in the chart at all), with an amount on a
// side without an account code, or with an amount but without a date (no period counts them):
// totals stored without them would be short by their amounts, the trial balance out of balance.
// what() names each account with its rows and where to put it in use, counts the rows without a
// code or a date and says how to give them one; each caller adds what it then keeps.
class JournalRowsOutOfUse : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// 借方合計 and 貸方合計 of every row of `accounts` (Q_使用勘定科目表) from `sums` (0 for an
// account without rows). Sums on a code that no account in use has, rows with an amount on a
// side without a code, and rows of the journal of `accounts`' file with an amount but without a
// date, throw JournalRowsOutOfUse before anything is stored; a total beyond the 32-bit column
// throws std::runtime_error with the message for the user.
void StoreAccountTotals(const AccountSumsByCode& sums, Recordset& accounts);

// 借方合計 and 貸方合計 of every row of `accounts` (Q_使用勘定科目表) from the journal rows of
// `db` dated within the period of `settings` (会計設定), as StoreAccountTotals stores them. A
// period without its start or end date, or ending before it starts, throws std::runtime_error
// with the message for the user, before anything is stored.
void ComputeAccountTotals(Database& db, const Recordset& settings, Recordset& accounts);
// 期末貸借合計 and 期末残高 of every row of `accounts` from its totals and 期首残高; the same
// range failure.
void ComputeClosingBalances(Recordset& accounts);

}  // namespace zorv
