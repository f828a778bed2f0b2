// The balance sheet on tab 4: the account layout (List4(0) to List4(2)) and the report layout
// (List4(3)).
#include "closing/form34.h"

namespace zorv {

void Form34::FillBalanceSheetAccountForm() {}
void Form34::FillBalanceSheetReportForm() {}

}  // namespace zorv
