// The income statement on tab 3: the account layout (List5(0), List5(1)) and the report layout
// (List5(2)), from the closing balances while no closing voucher is posted, else from the
// period totals.
#include "closing/form34.h"

namespace zorv {

void Form34::FillIncomeStatementAccountFormByBalances() {}
void Form34::FillIncomeStatementReportFormByBalances() {}
void Form34::FillIncomeStatementAccountFormByTotals() {}
void Form34::FillIncomeStatementReportFormByTotals() {}

}  // namespace zorv
