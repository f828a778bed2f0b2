// The trial balance on tab 1 (List3) and on paper.
#include "closing/form34.h"

namespace zorv {

void Form34::FillTrialBalance() {}

}  // namespace zorv
