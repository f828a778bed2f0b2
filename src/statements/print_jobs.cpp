// The two print jobs of the closing window: the single reports of tab 8 and the closing report
// of tab 2.
#include "closing/form34.h"

namespace zorv {

void Form34::PrintSelectedReports() {}
void Form34::PrintFinancialReport() {}

}  // namespace zorv
