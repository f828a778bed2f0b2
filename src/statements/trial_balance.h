#pragma once
// The trial balance (合計残高試算表): every account in use that moved in the period or holds a
// balance, with the period's debit and credit totals and its balance at the period's end, then a
// dash line and the totals.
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
// of RowsInClassOrder; the recordset is moved): one per account whose 借方合計, 貸方合計 or
// 期末残高 is not 0, the dash line and the totals line. The 合計 columns are the period's
// movements; the 残高 columns hold 期末残高, the opening balance with the period's movements as
// the totals pass stores it and the ledger runs it, on the account's side (借貸区分 0 the debit
// side, any other the credit side), or on the other side when it is negative. Amounts are shown
// in `unit`, the totals summed in yen and converted once.
std::vector<std::string> TrialBalanceLines(Recordset& accounts, AmountUnit unit);

// `PrintTrialBalance`: the same lines on paper at the report print column, each followed by a
// gap, under `header` (printed again on every continued page; not at all when the accounts
// table is empty), then a new page.
void PrintTrialBalance(Printer& printer, Recordset& accounts, AmountUnit unit, const std::function<void()>& header);

}  // namespace zorv::statements
