#pragma once
// The totals pass over a period file's accounts in use, shared by the closing window and the
// year update (which runs it on the copy it rolls over).
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace zorv {

// 借方合計 and 貸方合計 of every row of `accounts` (Q_使用勘定科目表) from the journal rows of
// `db` dated within the period of `settings` (会計設定). A total beyond the 32-bit column
// throws std::runtime_error with the message for the user.
void ComputeAccountTotals(Database& db, const Recordset& settings, Recordset& accounts);
// 期末貸借合計 and 期末残高 of every row of `accounts` from its totals and 期首残高; the same
// range failure.
void ComputeClosingBalances(Recordset& accounts);

}  // namespace zorv
