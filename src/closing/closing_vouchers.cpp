// Registering, updating and deleting closing vouchers, and the amount correction of line 0.
#include "closing/form34.h"

namespace zorv {

void Form34::RegisterClosingVoucher() {}
void Form34::UpdateClosingVoucher() {}
void Form34::DeleteClosingVoucher() {}
void Form34::CorrectClosingAmounts() {}

}  // namespace zorv
