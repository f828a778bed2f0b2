// Form34's closing voucher buttons 登録, 更新, 削除 and 金額補正, and the recall of a closing
// template or a posted closing voucher. Every change of the closing journal is one transaction
// and an update or a delete first copies the voucher's rows into the change history.
#include <climits>
#include <vector>

#include "closing/form34.h"
#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "shell/messages.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {

std::string LineLabel(int i) {
    return std::to_string(i + 1) + "行目の";
}

}  // namespace

bool Form34::DataCheck() {
    if (Text1[0].Text().empty()) return true;
    return Combo1[0].Text().empty() && Combo7[0].Text().empty();
}

bool Form34::ReadShownAmounts() {
    // The boxes, not the memory, are what the user sees: an amount typed while the handlers
    // stored nothing (no account on line 0 yet, edit mode off) counts as it stands.
    std::array<std::int32_t, 11> debit{}, credit{};
    for (int i = 0; i < kLines; ++i) {
        const bool hasDebit = !Text8[i].Text().empty(), hasCredit = !Text9[i].Text().empty();
        if (!hasDebit && !hasCredit) continue;
        for (TextBox* box : {&Text8[i], &Text9[i]}) {
            // One side left empty would store a line the totals do not show.
            const char* refusal = box->Text().empty()             ? kNoAmounts
                                  : !ParseAmountText(box->Text()) ? kBadNumber
                                                                  : nullptr;
            if (refusal) {
                Beep();
                MsgBox(LineLabel(i) + refusal);
                box->SetFocus();
                return false;
            }
        }
        debit[i] = *ParseAmountText(Text8[i].Text());
        credit[i] = *ParseAmountText(Text9[i].Text());
    }
    DebitAmounts = debit;
    CreditAmounts = credit;
    return true;
}

bool Form34::RefuseVoucher(std::optional<Date>& date, const std::string& action) {
    auto refuse = [this](const std::string& message, Control* focus = nullptr) {
        Beep();
        MsgBox(message);
        if (focus) focus->SetFocus();
        return true;
    };
    date = DateFromComboTexts(Combo2[0].Text(), Combo2[1].Text(), Combo2[2].Text());
    if (!date) return refuse(kBadDate);
    std::int64_t debitSum = 0, creditSum = 0;
    for (int i = 0; i < kLines; ++i) {
        debitSum += DebitAmounts[i];
        creditSum += CreditAmounts[i];
        if (DebitAmounts[i] == 0 && CreditAmounts[i] == 0) continue;
        // An empty name takes line 0's code; a name the chart lacks is a typing error.
        if (!Combo1[i].Text().empty() && LookupAccountCode(*chart_, Combo1[i].Text()).empty())
            return refuse(LineLabel(i) + kUnknownDebit, &Combo1[i]);
        if (!Combo7[i].Text().empty() && LookupAccountCode(*chart_, Combo7[i].Text()).empty())
            return refuse(LineLabel(i) + kUnknownCredit, &Combo7[i]);
        const std::string& bank = Combo8[i].Text();
        const std::string& branch = Combo9[i].Text();
        if (bank.empty() && branch.empty()) continue;
        CodeLookupSources sources{chart_.get(), banksInUse_.get(), branchesInUse_.get()};
        if ((!bank.empty() && LookupBankCode(*banksInUse_, bank).empty()) ||
            LookupBranchCodeForLine(sources, bank, branch).empty())
            return refuse(LineLabel(i) + kNoBank, &Combo8[i]);
    }
    if (!FitsAmountColumn(debitSum) || !FitsAmountColumn(creditSum)) return refuse(kBadNumber);
    std::vector<int> stored;
    for (int i = 0; i < kLines; ++i)
        if (DebitAmounts[i] != 0 || CreditAmounts[i] != 0) stored.push_back(i);
    const auto codeOf = [this](const std::string& name) { return LookupAccountCode(*chart_, name); };
    if (!grid_.ReadyToStore(stored, codeOf, action)) return true;
    const std::optional<std::string> question = OutsidePeriodQuestion(*settings_, *date, action);
    if (question && MsgBox(*question, MsgButtons::YesNoDefaultNo) != MsgResult::Yes) return true;
    return false;
}

int Form34::WriteClosingRows(const std::string& number, const Date& date, const std::vector<Bookmark>& reuse) {
    CodeLookupSources sources{chart_.get(), banksInUse_.get(), branchesInUse_.get()};
    std::string lineZeroDebit, lineZeroCredit;
    int written = 0;
    for (int i = 0; i < kLines; ++i) {
        if (DebitAmounts[i] == 0 && CreditAmounts[i] == 0) continue;
        JournalLine row;
        row.voucherNumber = number;
        row.lineNumber = written + 1;
        row.date = date;
        row.description = Text1[i].Text();
        row.customer = Combo11[i].Text();
        row.debitCode = LookupAccountCode(*chart_, Combo1[i].Text());
        row.creditCode = LookupAccountCode(*chart_, Combo7[i].Text());
        if (row.debitCode.empty()) row.debitCode = lineZeroDebit;
        if (row.creditCode.empty()) row.creditCode = lineZeroCredit;
        if (i == 0) {
            lineZeroDebit = row.debitCode;
            lineZeroCredit = row.creditCode;
        }
        row.debitAmount = DebitAmounts[i];
        row.creditAmount = CreditAmounts[i];
        row.bankCode = LookupBankCode(*banksInUse_, Combo8[i].Text());
        row.branchCode = LookupBranchCodeForLine(sources, Combo8[i].Text(), Combo9[i].Text());
        row.closingEntry = true;
        if (written < static_cast<int>(reuse.size())) {
            closingJournal_->SetBookmark(reuse[written]);
            closingJournal_->Edit();
            closingJournal_->SetField("追番", row.lineNumber);
            closingJournal_->SetField("日付", date);
            closingJournal_->SetField("摘要", row.description);
            closingJournal_->SetField("取引先", row.customer);
            closingJournal_->SetField("借方コード", row.debitCode);
            closingJournal_->SetField("貸方コード", row.creditCode);
            closingJournal_->SetField("入金", row.debitAmount);
            closingJournal_->SetField("出金", row.creditAmount);
            closingJournal_->SetField("銀行コード", row.bankCode);
            closingJournal_->SetField("支店コード", row.branchCode);
            closingJournal_->Update();
        } else {
            AddJournalRow(*closingJournal_, row);
        }
        ++written;
    }
    return written;
}

void Form34::RegisterClosingVoucher() {
    if (DataCheck()) {
        Beep();
        return;
    }
    if (!ReadShownAmounts()) return;
    RecalcGridTotals();
    std::optional<Date> date;
    if (RefuseVoucher(date, "登録")) return;
    try {
        Transaction transaction(*db_);
        std::string number = NextFreeStamp(*db_, "Q_仕訳台帳", "伝票番号", Now());
        WriteClosingRows(number, *date, {});
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    ClearEntryGrid();
    ReopenClosingJournal();
    FillClosingJournalList();
}

void Form34::UpdateClosingVoucher() {
    if (List2.ListIndex() < 0) return;
    if (!ReadShownAmounts()) return;
    RecalcGridTotals();
    std::optional<Date> date;
    if (RefuseVoucher(date, "更新")) return;
    bool anyLine = false;
    for (int i = 0; i < kLines; ++i) anyLine = anyLine || DebitAmounts[i] != 0 || CreditAmounts[i] != 0;
    if (!anyLine) {  // 削除 removes a voucher; an update never empties one
        Beep();
        MsgBox(kNoAmounts);
        return;
    }
    PositionVoucherAtListIndex();
    if (closingJournal_->IsEmpty() || closingJournal_->Eof()) return;
    const std::string number = closingJournal_->Text("伝票番号");
    try {
        Transaction transaction(*db_);
        WriteVoucherHistory(*closingJournal_, *history_, Now(), "1");
        // The grid showed the voucher's first ten rows: they take the grid's lines in order;
        // those left over go, lines beyond them are added, and rows after the tenth follow.
        std::vector<Bookmark> shown, rest;
        for (int k = 0; !closingJournal_->Eof() && closingJournal_->Text("伝票番号") == number; ++k, closingJournal_->MoveNext())
            (k < kLines ? shown : rest).push_back(closingJournal_->GetBookmark());
        int written = 0;
        for (int i = 0; i < kLines; ++i) written += DebitAmounts[i] != 0 || CreditAmounts[i] != 0;
        for (std::size_t k = static_cast<std::size_t>(written); k < shown.size(); ++k) {
            closingJournal_->SetBookmark(shown[k]);
            closingJournal_->Delete();
        }
        if (shown.size() > static_cast<std::size_t>(written)) shown.resize(static_cast<std::size_t>(written));
        int lineNumber = WriteClosingRows(number, *date, shown);
        for (Bookmark row : rest) {
            closingJournal_->SetBookmark(row);
            closingJournal_->Edit();
            closingJournal_->SetField("日付", *date);
            closingJournal_->SetField("追番", ++lineNumber);
            closingJournal_->Update();
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    ClearEntryGrid();
    ReopenClosingJournal();
    FillClosingJournalList();
}

void Form34::DeleteClosingVoucher() {
    if (List2.ListIndex() < 0) return;
    if (MsgBox("選択された仕訳を削除します　よろしいですか？", MsgButtons::YesNo, "仕訳入力") != MsgResult::Yes)
        return;
    PositionVoucherAtListIndex();
    if (closingJournal_->IsEmpty() || closingJournal_->Eof()) return;
    try {
        Transaction transaction(*db_);
        WriteChangeHistory("2");
        DeleteVoucherRows(*closingJournal_);
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    ClearEntryGrid();
    ReopenClosingJournal();
    FillClosingJournalList();
}

void Form34::KeepGridAfterFailure() {
    // The file is as it was, so the list still shows it: only the recordsets, whose rows the
    // rolled-back writes touched, are read again; the grid, the date and the selection stay.
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    ReopenClosingJournal();
}

void Form34::WriteChangeHistory(const std::string& reason) {
    WriteVoucherHistory(*closingJournal_, *history_, Now(), reason);
}

void Form34::CorrectClosingAmounts() {
    std::array<std::int32_t, 11> debitBefore = DebitAmounts, creditBefore = CreditAmounts;
    if (!ReadShownAmounts()) return;
    std::int64_t debitRest = 0, creditRest = 0;
    for (int i = 1; i < kLines; ++i) {
        debitRest += DebitAmounts[i];
        creditRest += CreditAmounts[i];
    }
    const std::int64_t debit = DebitAmounts[0] - debitRest;
    const std::int64_t credit = CreditAmounts[0] - creditRest;
    if (!FitsAmountColumn(debit) || !FitsAmountColumn(credit)) {
        DebitAmounts = debitBefore;
        CreditAmounts = creditBefore;
        Beep();
        MsgBox(kBadNumber);
        return;
    }
    DebitTotal = DebitAmounts[0];
    CreditTotal = CreditAmounts[0];
    DebitAmounts[0] = static_cast<std::int32_t>(debit);
    CreditAmounts[0] = static_cast<std::int32_t>(credit);
    Text8[0].setText(Format(debit, kAmount11));
    Text9[0].setText(Format(credit, kAmount11));
    Text8[kTotal].setText(Format(DebitTotal, kAmount11));
    Text9[kTotal].setText(Format(CreditTotal, kAmount11));
}

// --- Recall ---

void Form34::PositionVoucherAtListIndex() {
    PositionAtListIndex(List2, *closingJournal_, "伝票番号");
}
void Form34::PositionTemplateAtListIndex() {
    PositionAtListIndex(List1, *closingTemplates_, "仕訳ID");
}

void Form34::List1_Click() {
    if (List1.ListIndex() < 0) return;
    ClearEntryGrid();
    PositionTemplateAtListIndex();
    if (closingTemplates_->IsEmpty() || closingTemplates_->Eof()) return;
    Bookmark first = closingTemplates_->GetBookmark();
    grid_.Load(*closingTemplates_, "仕訳ID", *chart_);
    closingTemplates_->SetBookmark(first);
}

void Form34::List2_Click() {
    if (List2.ListIndex() < 0) return;
    if (closingJournal_->IsEmpty()) return;
    std::optional<Bookmark> kept;
    if (!closingJournal_->Bof() && !closingJournal_->Eof()) kept = closingJournal_->GetBookmark();
    ClearEntryGrid();
    PositionVoucherAtListIndex();
    if (closingJournal_->Eof()) return;
    Date date = closingJournal_->DateField("日付");
    Combo2[0].setText(Format(date, "yyyy") + "年");
    Combo2[1].setText(Format(date, "mm") + "月");
    Combo2[2].setText(Format(date, "dd") + "日");
    Label3.setCaption(Format(date, "yyyy年mm月dd日(aaa)"));
    grid_.Load(*closingJournal_, "伝票番号", *chart_);
    if (kept) closingJournal_->SetBookmark(*kept);
}

void Form34::ReportDbFailure(const std::exception& error) {
    Beep();
    MsgBox(std::string("データベースに書き込めませんでした。変更は保存されていません。\n") + error.what(),
           MsgButtons::Ok, {}, MsgIcon::Critical);
}

}  // namespace zorv
