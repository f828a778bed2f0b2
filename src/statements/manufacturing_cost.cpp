// The manufacturing cost report on tab 6 (List6).
#include "closing/form34.h"

namespace zorv {

void Form34::FillManufacturingCostReport() {}

}  // namespace zorv
