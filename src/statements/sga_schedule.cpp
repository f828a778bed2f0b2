// The SG&A schedule on tab 5 (List7).
#include "closing/form34.h"

namespace zorv {

void Form34::FillSgaSchedule() {}

}  // namespace zorv
