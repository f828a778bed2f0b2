// The closing window's voucher grid: its choice lists, clearing it and its totals.
#include "closing/form34.h"

namespace zorv {

// The account, customer, bank and branch choices of the grid lines and the date lists; filled
// once at load. (The grid's entry is built with the voucher grid.)
void Form34::FillEntryCombos() {}

// Empties the grid lines and their amounts. (Built with the voucher grid.)
void Form34::ClearEntryGrid() {}

}  // namespace zorv
