#pragma once
// The totals pass over a period file's accounts in use, shared by the closing window and the
// year update (which runs it on the copy it rolls over).
#include <stdexcept>

#include "journal/period_journal.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/period_db.h"

namespace zorv {

// Journal rows that no account total of the period counts (UncountedRowsRefusal): totals stored
// without them would be short by their amounts, the trial balance out of balance. what() is that
// refusal; each caller adds what it then keeps.
class JournalRowsOutOfUse : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// 借方合計 and 貸方合計 of every row of `accounts` (Q_使用勘定科目表) from `sums` of `period` (0 for
// an account without rows). While the journal of `accounts`' file holds rows that no total of the
// period counts, throws JournalRowsOutOfUse before anything is stored; a total beyond the 32-bit
// column throws std::runtime_error with the message for the user.
void StoreAccountTotals(const AccountSumsByCode& sums, Recordset& accounts, const FiscalPeriod& period);

// 借方合計 and 貸方合計 of every row of `accounts` (Q_使用勘定科目表) from the journal rows of
// `db` dated within the period of `settings` (会計設定), as StoreAccountTotals stores them: from
// `counted` when the caller has summed them (SumPeriodJournal), else summed here. A period
// without its start or end date, or ending before it starts, throws std::runtime_error with the
// message for the user, before anything is stored.
void ComputeAccountTotals(Database& db, const Recordset& settings, Recordset& accounts,
                          const AccountSumsByCode* counted = nullptr);
// 期末貸借合計 and 期末残高 of every row of `accounts` from its totals and 期首残高; the same
// range failure.
void ComputeClosingBalances(Recordset& accounts);

}  // namespace zorv
