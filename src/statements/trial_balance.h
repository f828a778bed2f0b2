#pragma once
// The trial balance (合計残高試算表): every account in use that moved in the period, with its
// debit and credit totals and the balance on the larger side, then a dash line and the totals.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "statements/statement_text.h"

namespace zorv::statements {

// The amount fields of a trial-balance line and the width of its account name.
inline constexpr int kTrialBalanceAmountWidth = 16;
inline constexpr int kTrialBalanceNameWidth = 20;

// The lines of the trial balance from the accounts in use (Q_使用勘定科目表, in the class order
// of RowsInClassOrder; the recordset is moved): one per account whose 借方合計 or 貸方合計 is
// not 0, the dash line and the totals line. Amounts are shown in `unit`, the totals summed in
// yen and converted once.
std::vector<std::string> TrialBalanceLines(Recordset& accounts, AmountUnit unit);

// `PrintTrialBalance`: the same lines on paper at the report print column, each followed by a
// gap, under `header` (printed again on every continued page; not at all when the accounts
// table is empty), then a new page.
void PrintTrialBalance(Printer& printer, Recordset& accounts, AmountUnit unit, const std::function<void()>& header);

}  // namespace zorv::statements
