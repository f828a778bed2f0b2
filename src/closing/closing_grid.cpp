// The closing window's voucher grid: its choice lists, clearing it, its totals, the account
// boxes that turn a typed code into its name and make the automatic tax lines, and the amount
// boxes.
#include <climits>

#include "closing/form34.h"
#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {


}  // namespace

std::int64_t ClosingTaxExclusive(int rate, std::int64_t amount, const std::string& rounding) {
    // rate × amount / 100 plus the rounding's addend, in hundredths, cut toward zero.
    const std::int64_t hundredths = static_cast<std::int64_t>(rate) * amount;
    if (rounding == "1") return hundredths / 100;
    if (rounding == "2") return (hundredths + 50) / 100;
    if (rounding == "3") return (hundredths + 90) / 100;
    return 0;
}

std::int64_t Form34::CalcTaxExclusive(const DateTime& date, std::int64_t amount) {
    return ClosingTaxExclusive(LookupTaxRate(date), amount, settings_->Text("端数処理"));
}


void Form34::FillEntryCombos() {
    zorv::FillEntryCombos({Combo1, Combo7, Combo11, Combo8, Combo9, Combo2},
                          {*banksInUse_, *branchesInUse_, *customers_, *accountsInUse_}, Now());
}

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

void Form34::ClearEntryGrid() {
    Text8[kTotal].setText("");
    Text9[kTotal].setText("");
    ClearGridLines({Text1, Combo11, Combo1, Text8, Combo7, Text9, Combo8, Combo9, DebitAmounts, CreditAmounts});
    DebitTotal = 0;
    CreditTotal = 0;
}

void Form34::RecalcGridTotals() {
    zorv::RecalcGridTotals(DebitAmounts, CreditAmounts, DebitTotal, CreditTotal, Text8[kTotal], Text9[kTotal]);
}

void Form34::Combo1_GotFocus(int Index) {
    // The focus given back after a refused code: the look-up has just spoken.
    if (refusedDebitBox_ == Index) {
        refusedDebitBox_ = -1;
        return;
    }
    ResolveAccountEntry(Index, true, false);
}
void Form34::Combo1_LostFocus(int Index) {
    refusedDebitBox_ = -1;
    ResolveAccountEntry(Index, true, true);
}
void Form34::Combo7_GotFocus(int Index) {
    if (Shared().EditEnabled && !Combo7[Index].Text().empty()) {
        Combo7[Index].setSelStart(0);
        Combo7[Index].setSelLength(static_cast<int>(Combo7[Index].Text().size()));
    }
}
void Form34::Combo7_LostFocus(int Index) {
    ResolveAccountEntry(Index, false, true);
}

void Form34::ResolveAccountEntry(int index, bool debit, bool leaving) {
    if (index < 0 || index >= kLines) return;
    ComboBox& box = debit ? Combo1[index] : Combo7[index];
    if (box.Text().empty()) return;
    if (ParseAmountText(box.Text())) {
        std::string name = LookupAccountNameByCode(*accountsInUse_, host(), box.Text());
        if (name.empty()) {
            // Leaving the box: the focus goes back to it, and its focus gain then stays quiet.
            if (leaving) {
                if (debit) refusedDebitBox_ = index;
                box.SetFocus();
            }
            return;
        }
        box.setText(name);
    }
    if (index == 0) return;
    if (LookupAccountCode(*chart_, box.Text()).empty()) return;
    if (box.Text() != (debit ? "仮払消費税" : "仮受消費税")) return;
    if (!settings_->Bool("消費税計算")) return;

    // The automatic tax line: the tax on the line above's amount on the same side, on both sides.
    std::int64_t tax = CalcTaxExclusive(TaxDate, debit ? DebitAmounts[index - 1] : CreditAmounts[index - 1]);
    if (!FitsAmountColumn(tax)) {
        Beep();
        return;
    }
    DebitAmounts[index] = static_cast<std::int32_t>(tax);
    CreditAmounts[index] = static_cast<std::int32_t>(tax);
    Text8[index].setText(Format(tax, kPlainAmount));
    Text9[index].setText(Format(tax, kPlainAmount));
    ComboBox& opposite = debit ? Combo7[index] : Combo1[index];
    if (opposite.Text().empty()) opposite.setText(debit ? Combo7[0].Text() : Combo1[0].Text());
    RecalcGridTotals();
}

void Form34::Text8_LostFocus(int Index) {
    ApplyAmountEntry(Index, true);
}
void Form34::Text9_LostFocus(int Index) {
    ApplyAmountEntry(Index, false);
}

void Form34::ApplyAmountEntry(int index, bool debit) {
    if (index < 0 || index >= kLines) return;
    TextBox& box = debit ? Text8[index] : Text9[index];
    if (!Shared().EditEnabled || box.Text().empty() || Combo1[0].Text().empty()) return;
    std::optional<std::int32_t> value = ParseAmountText(box.Text());
    if (!value) {
        Beep();
        box.SetFocus();
        return;
    }
    std::int32_t& own = debit ? DebitAmounts[index] : CreditAmounts[index];
    std::int32_t& other = debit ? CreditAmounts[index] : DebitAmounts[index];
    own = *value;
    if (other == 0) other = own;
    if (!debit && Combo1[index].Text().empty()) Combo1[index].setText(Combo1[0].Text());
    Text8[index].setText(Format(static_cast<std::int64_t>(DebitAmounts[index]), kAmount11));
    Text9[index].setText(Format(static_cast<std::int64_t>(CreditAmounts[index]), kAmount11));
    RecalcGridTotals();
}

void Form34::Text8_GotFocus(int Index) {
    if (Shared().EditEnabled) Text8[Index].SelectAll();
}
void Form34::Text9_GotFocus(int Index) {
    if (Shared().EditEnabled) Text9[Index].SelectAll();
}

}  // namespace zorv
