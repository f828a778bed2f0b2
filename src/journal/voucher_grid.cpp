#include "journal/voucher_grid.h"

#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "shell/messages.h"
#include "shell/period_db.h"
#include "shell/shared_state.h"

namespace zorv {

VoucherGrid::VoucherGrid(Window& window, const VoucherGridView& view, std::int64_t& debitTotal,
                         std::int64_t& creditTotal, const std::unique_ptr<Recordset>& accountsInUse,
                         VoucherGridRules rules, TaxLineRoutine taxLine)
    : window_(window),
      view_(view),
      debitTotal_(debitTotal),
      creditTotal_(creditTotal),
      rules_(std::move(rules)),
      accountsInUse_(accountsInUse),
      taxLine_(std::move(taxLine)) {}

TextBox& VoucherGrid::AmountBox(int index, bool debit) const {
    return debit ? view_.debitAmountBoxes[index] : view_.creditAmountBoxes[index];
}

ComboBox& VoucherGrid::AccountBox(int index, bool debit) const {
    return debit ? view_.debitAccounts[index] : view_.creditAccounts[index];
}

void VoucherGrid::Clear() {
    view_.debitAmountBoxes[kTotal].setText("");
    view_.creditAmountBoxes[kTotal].setText("");
    ClearGridLines(view_);
    debitTotal_ = 0;
    creditTotal_ = 0;
}

void VoucherGrid::RecalcTotals() {
    RecalcGridTotals(view_.debitAmounts, view_.creditAmounts, debitTotal_, creditTotal_,
                     view_.debitAmountBoxes[kTotal], view_.creditAmountBoxes[kTotal]);
}

void VoucherGrid::Load(Recordset& rs, const char* keyField, Recordset& chart,
                       const std::function<void(const Recordset&)>& eachRow) {
    LoadGroupLines(view_, rs, keyField, chart, eachRow);
    RecalcTotals();
    view_.debitAmountBoxes[kTotal].setText(Format(debitTotal_, kAmount));
    view_.creditAmountBoxes[kTotal].setText(Format(creditTotal_, kAmount));
}

void VoucherGrid::EnterAmount(int index, bool debit) {
    if (index < 0 || index >= kLines || !Shared().EditEnabled) return;
    TextBox& box = AmountBox(index, debit);
    if (box.Text().empty()) return;
    if (rules_.amountsNeedLineZeroDebit && view_.debitAccounts[0].Text().empty()) return;
    const std::optional<std::int32_t> value = ParseAmountText(box.Text());
    if (!value) {
        window_.host().Beep();
        if (rules_.badAmountMessage) window_.host().MsgBox(kBadNumber, MsgButtons::Ok, {}, MsgIcon::None);
        box.SetFocus();
        return;
    }
    std::int32_t& own = debit ? view_.debitAmounts[index] : view_.creditAmounts[index];
    std::int32_t& other = debit ? view_.creditAmounts[index] : view_.debitAmounts[index];
    own = *value;
    if (!rules_.mirrorOnlyIntoZero || other == 0) other = own;
    if (rules_.creditEntryFillsDebitAccount) {
        if (!debit && view_.debitAccounts[index].Text().empty())
            view_.debitAccounts[index].setText(view_.debitAccounts[0].Text());
    } else if (index > 0 && AccountBox(index, debit).Text().empty()) {
        AccountBox(index, debit).setText(AccountBox(0, debit).Text());
    }
    view_.debitAmountBoxes[index].setText(Format(static_cast<std::int64_t>(view_.debitAmounts[index]), rules_.amountFormat));
    view_.creditAmountBoxes[index].setText(
        Format(static_cast<std::int64_t>(view_.creditAmounts[index]), rules_.amountFormat));
    RecalcTotals();
}

void VoucherGrid::ResolveAccount(int index, bool debit, bool leaving) {
    if (index < 0 || index >= kLines) return;
    if (leaving && debit) refusedDebitBox_ = -1;
    ComboBox& box = AccountBox(index, debit);
    if (box.Text().empty()) return;
    if (ParseAmountText(box.Text())) {
        const std::string name =
            accountsInUse_ ? LookupAccountNameByCode(*accountsInUse_, window_.host(), box.Text()) : std::string();
        if (name.empty()) {
            // Only a box being left takes the focus back; its focus gain then stays quiet.
            if (leaving) {
                if (debit && rules_.debitFocusResolves) refusedDebitBox_ = index;
                box.SetFocus();
            }
            return;
        }
        box.setText(name);
    }
    if (index == 0 || box.Text() != (debit ? "仮払消費税" : "仮受消費税") || !taxLine_) return;

    // The automatic tax line: the tax on the line above's amount on the same side, on both sides.
    const std::int32_t base = debit ? view_.debitAmounts[index - 1] : view_.creditAmounts[index - 1];
    const std::optional<std::int64_t> tax = taxLine_(index, debit, base);
    if (!tax) return;
    if (!FitsAmountColumn(*tax)) {
        window_.host().Beep();
        return;
    }
    view_.debitAmounts[index] = static_cast<std::int32_t>(*tax);
    view_.creditAmounts[index] = static_cast<std::int32_t>(*tax);
    AmountBox(index, debit).setText(Format(*tax, rules_.taxOwnFormat));
    AmountBox(index, !debit).setText(Format(*tax, rules_.taxOtherFormat));
    ComboBox& opposite = AccountBox(index, !debit);
    if (opposite.Text().empty()) opposite.setText(AccountBox(0, !debit).Text());
    RecalcTotals();
}

void VoucherGrid::AccountGotFocus(int index, bool debit) {
    if (debit && rules_.debitFocusResolves) {
        // The focus given back after a refused code: the look-up has just spoken.
        if (refusedDebitBox_ == index) {
            refusedDebitBox_ = -1;
            return;
        }
        ResolveAccount(index, true, false);
        return;
    }
    ComboBox& box = AccountBox(index, debit);
    if (Shared().EditEnabled && !box.Text().empty()) box.SelectAll();
}

void VoucherGrid::AmountGotFocus(int index, bool debit) {
    if (Shared().EditEnabled) AmountBox(index, debit).SelectAll();
}

std::pair<std::int64_t, std::int64_t> VoucherGrid::ShownTotals() const {
    std::int64_t debit = 0, credit = 0;
    for (int i = 0; i < kLines; ++i) {
        debit += ParseAmountText(view_.debitAmountBoxes[i].Text()).value_or(0);
        credit += ParseAmountText(view_.creditAmountBoxes[i].Text()).value_or(0);
    }
    return {debit, credit};
}

bool VoucherGrid::RefuseLineWithoutAccount(const std::vector<int>& stored,
                                           const std::function<std::string(const std::string&)>& codeOf) {
    std::string carriedDebit, carriedCredit;
    for (int i : stored) {
        std::string debit = codeOf(view_.debitAccounts[i].Text());
        std::string credit = codeOf(view_.creditAccounts[i].Text());
        if (debit.empty()) debit = carriedDebit;
        if (credit.empty()) credit = carriedCredit;
        if (debit.empty() || credit.empty()) {
            window_.host().Beep();
            window_.host().MsgBox(kNoDescriptionOrAccount, MsgButtons::Ok, {}, MsgIcon::None);
            AccountBox(i, debit.empty()).SetFocus();
            return true;
        }
        if (rules_.carry == AccountCarry::LineAbove || i == 0) {
            carriedDebit = debit;
            carriedCredit = credit;
        }
    }
    return false;
}

std::string UnbalancedVoucherQuestion(std::int64_t debitTotal, std::int64_t creditTotal, const std::string& action) {
    return "借方合計 " + Format(debitTotal, kAmount11) + " と貸方合計 " + Format(creditTotal, kAmount11) +
           " が相違します\n" + action + "します　よろしいですか？";
}

bool VoucherGrid::ConfirmUnbalanced(std::int64_t debitTotal, std::int64_t creditTotal, const std::string& action) {
    if (debitTotal == creditTotal) return true;
    return window_.host().MsgBox(UnbalancedVoucherQuestion(debitTotal, creditTotal, action),
                                 MsgButtons::YesNoDefaultNo, rules_.questionTitle, MsgIcon::None) == MsgResult::Yes;
}

bool VoucherGrid::ReadyToStore(const std::vector<int>& stored,
                               const std::function<std::string(const std::string&)>& codeOf,
                               const std::string& action) {
    if (RefuseLineWithoutAccount(stored, codeOf)) return false;
    const auto [debit, credit] = ShownTotals();
    return ConfirmUnbalanced(debit, credit, action);
}

}  // namespace zorv
