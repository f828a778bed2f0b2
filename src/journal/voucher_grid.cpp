#include "journal/voucher_grid.h"

#include "journal/accounts_in_use.h"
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

std::vector<Control*> VoucherGrid::LineBoxes(int index) const {
    const VoucherGridView& v = view_;
    return {&v.descriptions[index], &v.customers[index], &v.debitAccounts[index], &v.debitAmountBoxes[index],
            &v.creditAccounts[index], &v.creditAmountBoxes[index], &v.banks[index], &v.branches[index]};
}

std::vector<Control*> VoucherGrid::BoxesOfLines(int count) const {
    std::vector<Control*> boxes;
    for (int i = 0; i < count; ++i)
        for (Control* c : LineBoxes(i)) boxes.push_back(c);
    return boxes;
}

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
    Load(rs, GroupPlaces(rs, keyField), chart, eachRow);
}

void VoucherGrid::Load(Recordset& rs, const std::vector<Bookmark>& places, Recordset& chart,
                       const std::function<void(const Recordset&)>& eachRow) {
    LoadGroupLines(view_, rs, places, chart, eachRow);
    RecalcTotals();
    view_.debitAmountBoxes[kTotal].setText(Format(debitTotal_, kAmount));
    view_.creditAmountBoxes[kTotal].setText(Format(creditTotal_, kAmount));
}

void VoucherGrid::EnterAmount(int index, bool debit) {
    if (index < 0 || index >= kLines) return;
    TextBox& box = AmountBox(index, debit);
    if (box.Text().empty()) return;
    if (rules_.amountsNeedLineZeroDebit && view_.debitAccounts[0].Text().empty()) return;
    std::int32_t& own = debit ? view_.debitAmounts[index] : view_.creditAmounts[index];
    std::int32_t& other = debit ? view_.creditAmounts[index] : view_.debitAmounts[index];
    const std::optional<std::int32_t> value = ParseAmountText(box.Text());
    if (!Shared().EditEnabled) {
        // Outside edit mode the boxes take no typing, so a box that shows an amount its line does
        // not hold was typed into before edit mode ended while it had the focus (another window's
        // load, the 編集 button, a print): the line takes it now, as it would have in edit mode. A
        // text that is no amount stays as typed; 登録 and 更新 refuse it with their word.
        if (!value || *value == own) return;
    } else if (!value) {
        Refuse(kBadNumber, box);
        return;
    }
    if (rules_.creditEntryFillsDebitAccount) {
        if (!debit) FillAccountFromLineZero(index, true);
    } else {
        FillAccountFromLineZero(index, debit);
    }
    // The other side takes the amount only when this side's changes: passing through a box
    // replaces nothing. Where only a zero side takes it, a side whose box shows an amount keeps
    // that amount (typed while the line took none).
    if (*value == own) {
        box.setText(Format(static_cast<std::int64_t>(own), rules_.amountFormat));
        return;
    }
    own = *value;
    const std::optional<std::int32_t> otherShown = ParseAmountText(AmountBox(index, !debit).Text());
    if (!rules_.mirrorOnlyIntoZero || !otherShown || *otherShown == 0)
        other = own;
    else
        other = *otherShown;
    view_.debitAmountBoxes[index].setText(Format(static_cast<std::int64_t>(view_.debitAmounts[index]), rules_.amountFormat));
    view_.creditAmountBoxes[index].setText(
        Format(static_cast<std::int64_t>(view_.creditAmounts[index]), rules_.amountFormat));
    RecalcTotals();
}

void VoucherGrid::TakeFocusedAmount() {
    if (Shared().EditEnabled) return;
    for (int i = 0; i < kLines; ++i)
        for (bool debit : {true, false})
            if (window_.ActiveControl() == &AmountBox(i, debit)) return EnterAmount(i, debit);
}

void VoucherGrid::FillAccountFromLineZero(int index, bool debit) {
    ComboBox& box = AccountBox(index, debit);
    if (index == 0 || !box.Text().empty()) return;
    box.setText(AccountBox(0, debit).Text());
    // A deposit account belongs to one bank account: line 1's, so the line reaches its book.
    ComboBox& bank = view_.banks[index];
    ComboBox& branch = view_.branches[index];
    if (IsDepositAccount(box.Text()) && bank.Text().empty() && branch.Text().empty()) {
        bank.setText(view_.banks[0].Text());
        branch.setText(view_.branches[0].Text());
    }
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
    // Outside edit mode the boxes take no typing: a tax account box passed through there makes the
    // tax line only on a line that shows no amount yet (its account chosen before edit mode
    // ended); a recalled line keeps the amounts it shows, as 更新 would store them.
    if (!Shared().EditEnabled &&
        !(view_.debitAmountBoxes[index].Text().empty() && view_.creditAmountBoxes[index].Text().empty()))
        return;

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
    FillAccountFromLineZero(index, !debit);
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

void VoucherGrid::Refuse(const std::string& message, Control& box) {
    window_.host().Beep();
    window_.host().MsgBox(message, MsgButtons::Ok, {}, MsgIcon::None);
    box.SetFocus();
}

void VoucherGrid::MarkStored(const std::vector<Control*>& alongside) {
    std::vector<Control*> boxes = BoxesOfLines(kLines);
    boxes.insert(boxes.end(), alongside.begin(), alongside.end());
    stored_.Take(boxes);
}

bool VoucherGrid::AcceptRecall(ListControl& list, int& shownLine, const std::string& recalled,
                               const std::string& title) {
    if (list.ListIndex() < 0) {
        shownLine = -1;
        return false;
    }
    if (ChangedSinceStored() &&
        window_.host().MsgBox("入力中の仕訳は登録も更新もされていません\n" + recalled +
                                  "を呼び出すと、入力中の内容は消えます　よろしいですか？",
                              MsgButtons::YesNoDefaultNo, title, MsgIcon::Question) != MsgResult::Yes) {
        list.SelectWithoutClick(shownLine);
        return false;
    }
    shownLine = list.ListIndex();
    return true;
}

std::vector<int> VoucherGrid::AllLines() {
    std::vector<int> lines;
    for (int i = 0; i < kLines; ++i) lines.push_back(i);
    return lines;
}

std::optional<GridAmounts> VoucherGrid::ReadShownAmounts(const std::vector<int>& lines) {
    GridAmounts amounts;
    for (int i : lines) {
        if (view_.debitAmountBoxes[i].Text().empty() && view_.creditAmountBoxes[i].Text().empty()) continue;
        for (bool debit : {true, false}) {
            TextBox& box = AmountBox(i, debit);
            const std::optional<std::int32_t> value = ParseAmountText(box.Text());
            if (!value) {
                Refuse(box.Text().empty() ? kNoAmounts : kBadNumber, box);
                return std::nullopt;
            }
            (debit ? amounts.debit : amounts.credit)[i] = *value;
        }
    }
    return amounts;
}

std::vector<LineCodes> VoucherGrid::StoredCodes(const std::vector<int>& stored, Recordset& chart,
                                                const CodeLookupSources& sources,
                                                const std::vector<LineCodes>& kept) const {
    std::vector<LineCodes> lines;
    LineCodes carried;  // the line the next line's empty boxes take their accounts from
    for (std::size_t n = 0; n < stored.size(); ++n) {
        const int i = stored[n];
        LineCodes own;
        own.debit = LookupAccountCode(chart, view_.debitAccounts[i].Text());
        own.credit = LookupAccountCode(chart, view_.creditAccounts[i].Text());
        const bool keeps = n < kept.size();
        if (own.debit.empty()) {
            own.debit = keeps ? kept[n].debit : carried.debit;
            own.debitCarried = !keeps && !own.debit.empty();
        }
        if (own.credit.empty()) {
            own.credit = keeps ? kept[n].credit : carried.credit;
            own.creditCarried = !keeps && !own.credit.empty();
        }
        const std::string& bankName = view_.banks[i].Text();
        const std::string& branchName = view_.branches[i].Text();
        const bool depositCarried = (own.debitCarried && IsDepositAccount(LookupAccountName(chart, own.debit))) ||
                                    (own.creditCarried && IsDepositAccount(LookupAccountName(chart, own.credit)));
        if (depositCarried && bankName.empty() && branchName.empty()) {
            own.bank = carried.bank;
            own.branch = carried.branch;
            own.bankCarried = true;
        } else {
            const LineBankCodes bank = LookupLineBankCodes(sources, bankName, branchName);
            own.bank = bank.bank;
            own.branch = bank.branch;
        }
        if (rules_.carry == AccountCarry::LineAbove || i == 0) carried = own;
        lines.push_back(own);
    }
    return lines;
}

std::optional<CheckedGrid> VoucherGrid::CheckBeforeStore(Database& db, const std::vector<int>& stored,
                                                         Recordset& windowChart, const CodeLookupSources& sources,
                                                         const std::string& action, const std::vector<LineCodes>& kept) {
    std::optional<GridAmounts> amounts = ReadShownAmounts(stored);
    if (!amounts) return std::nullopt;
    // The setup window beside this one may have put an account in use, or out of use, since
    // this window read the chart.
    const std::unique_ptr<Recordset> chartNow = ReadNowWithoutLockWait(db, "Q_勘定科目コード表");
    Recordset& chart = chartNow ? *chartNow : windowChart;
    std::vector<LineCodes> codes = StoredCodes(stored, chart, sources, kept);
    for (std::size_t n = 0; n < stored.size(); ++n) {
        const int i = stored[n];
        const LineCodes& line = codes[n];
        if (!view_.debitAccounts[i].Text().empty() && LookupAccountCode(chart, view_.debitAccounts[i].Text()).empty()) {
            Refuse(kUnknownDebit, view_.debitAccounts[i]);
            return std::nullopt;
        }
        if (!view_.creditAccounts[i].Text().empty() &&
            LookupAccountCode(chart, view_.creditAccounts[i].Text()).empty()) {
            Refuse(kUnknownCredit, view_.creditAccounts[i]);
            return std::nullopt;
        }
        // No amount is written on an account that no total counts, nor on a code the chart lacks.
        // A carried account is its source line's, refused there; a template row's kept code is
        // judged as its own.
        for (bool debitSide : {true, false}) {
            const std::optional<UnusableAccount> unusable =
                UnusableAccountOf(chart, debitSide ? line.debit : line.credit);
            if (!unusable) continue;
            Refuse(UnusableLineMessage(debitSide, *unusable), AccountBox(i, debitSide));
            return std::nullopt;
        }
        // Judged on the accounts the row is stored with: a carried deposit account counts as a typed one.
        const std::string debit = LookupAccountName(chart, line.debit);
        const std::string credit = LookupAccountName(chart, line.credit);
        if (IsDepositAccount(debit) && IsDepositAccount(credit)) {
            Refuse(kDepositTransfer, AccountBox(i, line.debitCarried && !line.creditCarried));
            return std::nullopt;
        }
        if (!line.bankCarried &&
            LineBankRefused(sources, debit, credit, view_.banks[i].Text(), view_.branches[i].Text())) {
            Refuse(std::to_string(i + 1) + "行目の" + kNoBank, view_.banks[i]);
            return std::nullopt;
        }
    }
    for (std::size_t n = 0; n < stored.size(); ++n) {
        if (codes[n].debit.empty() || codes[n].credit.empty()) {
            Refuse(kNoDescriptionOrAccount, AccountBox(stored[n], codes[n].debit.empty()));
            return std::nullopt;
        }
    }
    std::int64_t debitTotal = 0, creditTotal = 0;
    for (int i : stored) {
        debitTotal += amounts->debit[i];
        creditTotal += amounts->credit[i];
    }
    if (!FitsAmountColumn(debitTotal) || !FitsAmountColumn(creditTotal)) {
        Refuse(kTotalTooLarge, view_.debitAmountBoxes[stored.back()]);
        return std::nullopt;
    }
    if (!ConfirmUnbalanced(debitTotal, creditTotal, action)) return std::nullopt;
    return CheckedGrid{stored, *amounts, std::move(codes)};
}

void VoucherGrid::CorrectLineZero() {
    const std::optional<GridAmounts> amounts = ReadShownAmounts();
    if (!amounts) return;
    if (rules_.correctionNeedsEqualLineZero && amounts->debit[0] != amounts->credit[0]) {
        window_.host().Beep();
        window_.host().MsgBox(kUnequalLineOne, MsgButtons::Ok, {}, MsgIcon::None);
        return;
    }
    std::int64_t debit = amounts->debit[0], credit = amounts->credit[0];
    for (int i = 1; i < kLines; ++i) {
        debit -= amounts->debit[i];
        credit -= amounts->credit[i];
    }
    if (!FitsAmountColumn(debit) || !FitsAmountColumn(credit)) {
        window_.host().Beep();
        window_.host().MsgBox(kBadNumber, MsgButtons::Ok, {}, MsgIcon::None);
        return;
    }
    view_.debitAmounts = amounts->debit;
    view_.creditAmounts = amounts->credit;
    view_.debitAmounts[0] = static_cast<std::int32_t>(debit);
    view_.creditAmounts[0] = static_cast<std::int32_t>(credit);
    view_.debitAmountBoxes[0].setText(Format(debit, kAmount11));
    view_.creditAmountBoxes[0].setText(Format(credit, kAmount11));
    RecalcTotals();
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

}  // namespace zorv
