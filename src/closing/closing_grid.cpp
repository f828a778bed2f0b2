// The closing window's voucher grid: its choice lists, its tax routine, and the handlers of its
// boxes, which the shared VoucherGrid serves with this window's rules (an amount mirrored only
// into a zero side and only once line 0 names a debit account, the tax lines at TaxDate).
#include <climits>

#include "closing/form34.h"
#include "journal/code_lookup.h"
#include "journal/consumption_tax.h"
#include "journal/form9.h"
#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "shell/shared_state.h"

namespace zorv {

std::int64_t Form34::CalcTaxExclusive(const DateTime& date, std::int32_t amount) {
    return zorv::CalcTaxExclusive(*taxRates_, *settings_, date.date, amount, true, false);
}


// Hands the shared filler six combo groups and four in-use recordsets together with the current
// time; the filler receives them in the order of both lists.
void Form34::FillEntryCombos() {
    zorv::FillEntryCombos({Combo1, Combo7, Combo11, Combo8, Combo9, Combo2},
                          {*banksInUse_, *branchesInUse_, *customers_, *accountsInUse_}, Now());
}

// Each focus handler passes its box index to grid_ with a side flag: true for the debit-side boxes
// Combo1 and Text8, false for Combo7 and Text9.
void Form34::WireEntryGrid() {
    Combo1.OnGotFocus(&Form34::Combo1_GotFocus);
    Combo1.OnLostFocus(&Form34::Combo1_LostFocus);
    Combo7.OnGotFocus(&Form34::Combo7_GotFocus);
    Combo7.OnLostFocus(&Form34::Combo7_LostFocus);
    Text8.OnGotFocus(&Form34::Text8_GotFocus);
    Text9.OnGotFocus(&Form34::Text9_GotFocus);
    Text8.OnLostFocus(&Form34::Text8_LostFocus);
    Text9.OnLostFocus(&Form34::Text9_LostFocus);
    List1.OnClick(&Form34::List1_Click);
    List2.OnClick(&Form34::List2_Click);
}

// After the grid empties, the entry is marked as not stored.
void Form34::ClearEntryGrid() {
    grid_.Clear();
    MarkEntryStored(false);
}

// Resetting recalled_ leaves no voucher named, so the voucher list no longer reselects one.
void Form34::ClearGridAndRecall() {
    ClearEntryGrid();
    recalled_ = {};
}

// dateAsShown_ keeps the three combo texts as they stand after the date is written into them.
void Form34::ShowClosingDate(const Date& date) {
    ShowDateInCombos(Combo2, date);
    dateAsShown_ = ShownClosingDate();
}

std::array<std::string, 3> Form34::ShownClosingDate() const {
    return {Combo2[0].Text(), Combo2[1].Text(), Combo2[2].Text()};
}

void Form34::RecalcGridTotals() {
    grid_.RecalcTotals();
}

void Form34::Combo1_GotFocus(int Index) {
    grid_.AccountGotFocus(Index, true);
}
void Form34::Combo1_LostFocus(int Index) {
    grid_.ResolveAccount(Index, true);
}
void Form34::Combo7_GotFocus(int Index) {
    grid_.AccountGotFocus(Index, false);
}
void Form34::Combo7_LostFocus(int Index) {
    grid_.ResolveAccount(Index, false);
}

// Yields no amount when the line's account text on its own side maps to no chart code, or when the
// 消費税計算 setting is off; otherwise the base is cast to a 32-bit amount and taxed as tax-exclusive
// at TaxDate.
std::optional<std::int64_t> Form34::TaxLineAmount(int index, bool debit, std::int64_t base) {
    if (LookupAccountCode(*chart_, (debit ? Combo1 : Combo7)[index].Text()).empty()) return std::nullopt;
    if (!settings_->Bool("消費税計算")) return std::nullopt;
    return CalcTaxExclusive(TaxDate, static_cast<std::int32_t>(base));
}

void Form34::Text8_LostFocus(int Index) {
    grid_.EnterAmount(Index, true);
}
void Form34::Text9_LostFocus(int Index) {
    grid_.EnterAmount(Index, false);
}
void Form34::Text8_GotFocus(int Index) {
    grid_.AmountGotFocus(Index, true);
}
void Form34::Text9_GotFocus(int Index) {
    grid_.AmountGotFocus(Index, false);
}

}  // namespace zorv
