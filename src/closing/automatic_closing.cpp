// The automatic closing journals: the consumption-tax settlement voucher and the depreciation
// journal. Each returns true when it wrote lines, so that the closing journal is read again.
#include "closing/form34.h"

namespace zorv {

bool Form34::RegisterTaxSettlementEntry() {
    return false;
}

bool Form34::RegisterDepreciationJournal() {
    return false;
}

}  // namespace zorv
