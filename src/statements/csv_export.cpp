// The CSV files of the balance-sheet and income-statement series.
#include "closing/form34.h"

namespace zorv {

void Form34::ExportStatementsCsv() {}

}  // namespace zorv
