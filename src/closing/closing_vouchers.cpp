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
constexpr const char* kClosingListName = "決算仕訳リスト";
}  // namespace

bool Form34::DataCheck() {
    if (Text1[0].Text().empty()) return true;
    return Combo1[0].Text().empty() && Combo7[0].Text().empty();
}

bool Form34::ReadShownAmounts() {
    // The boxes, not the memory, are what the user sees: an amount typed while the handlers
    // stored nothing (no account on line 0 yet, edit mode off) counts as it stands.
    const std::optional<GridAmounts> amounts = grid_.ReadShownAmounts();
    if (!amounts) return false;
    DebitAmounts = amounts->debit;
    CreditAmounts = amounts->credit;
    return true;
}

std::vector<int> Form34::StoredLines() const {
    std::vector<int> stored;
    for (int i = 0; i < kLines; ++i)
        if (DebitAmounts[i] != 0 || CreditAmounts[i] != 0) stored.push_back(i);
    return stored;
}

CodeLookupSources Form34::LineLookupSources() const {
    return CodeLookupSources{chart_.get(), companyBanks_.get(), branchesInUse_.get(), banksInUse_.get()};
}

std::optional<CheckedGrid> Form34::CheckVoucher(std::optional<Date>& date, const std::string& action) {
    date = DateFromComboTexts(Combo2[0].Text(), Combo2[1].Text(), Combo2[2].Text());
    if (!date) {
        Beep();
        MsgBox(kBadDate);
        return std::nullopt;
    }
    // A company bank account deleted in the setup window beside this one names no bank book.
    if (std::unique_ptr<Recordset> banks = ReadNowWithoutLockWait(*db_, "Q_取引銀行")) companyBanks_ = std::move(banks);
    std::optional<CheckedGrid> checked =
        grid_.CheckBeforeStore(*db_, StoredLines(), *chart_, LineLookupSources(), action);
    if (!checked) return std::nullopt;
    if (!ConfirmVoucherDate(host(), *settings_, *date, action, {})) return std::nullopt;
    return checked;
}

int Form34::WriteClosingRows(const std::string& number, const Date& date, const CheckedGrid& grid,
                             const std::vector<Bookmark>& reuse) {
    const std::vector<int>& stored = grid.stored;
    const std::vector<LineCodes>& codes = grid.codes;
    int written = 0;
    for (std::size_t n = 0; n < stored.size(); ++n) {
        const int i = stored[n];
        JournalLine row;
        row.voucherNumber = number;
        row.lineNumber = written + 1;
        row.date = date;
        row.description = Text1[i].Text();
        row.customer = Combo11[i].Text();
        row.debitCode = codes[n].debit;
        row.creditCode = codes[n].credit;
        row.debitAmount = grid.amounts.debit[i];
        row.creditAmount = grid.amounts.credit[i];
        row.bankCode = codes[n].bank;
        row.branchCode = codes[n].branch;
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
    const std::optional<CheckedGrid> checked = CheckVoucher(date, "登録");
    if (!checked) return;
    try {
        Transaction transaction(*db_);
        std::string number = NextFreeStamp(*db_, "Q_仕訳台帳", "伝票番号", Now());
        WriteClosingRows(number, *date, *checked, {});
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    ClearGridAndRecall();
    ReopenClosingJournal();
    RefreshStatements();  // the closing journal list with it
}

void Form34::UpdateClosingVoucher() {
    if (RefusedWithNoVoucherRecalled(host(), List2, recalled_, "更新", kClosingListName)) return;
    if (!ReadShownAmounts()) return;
    RecalcGridTotals();
    std::optional<Date> date;
    const std::optional<CheckedGrid> checked = CheckVoucher(date, "更新");
    if (!checked) return;
    if (checked->stored.empty()) {  // 削除 removes a voucher; an update never empties one
        Beep();
        MsgBox(kNoAmounts);
        return;
    }
    PositionVoucherAtListIndex();
    if (!AtRecalledVoucher("更新")) return;
    const std::string number = closingJournal_->Text("伝票番号");
    bool changedElsewhere = false;
    try {
        Transaction transaction(*db_);
        // Looked at inside the write: nothing can change the voucher between the look and the write.
        changedElsewhere = StoredVoucherRows(*closingJournal_, recalled_.number) != recalled_.rows;
        if (!changedElsewhere) {
            // Every row of the number, wherever it stands, goes to the history. The grid showed
            // the first ten: they take the grid's lines in order; those left over go, lines beyond
            // them are added, and rows after the tenth follow, on the grid's date.
            std::vector<Bookmark> shown = VoucherPlaces(*closingJournal_, number);
            WriteChangeHistory(shown, "1");
            const std::vector<Bookmark> rest = TakeRowsPastTheGrid(shown);
            const std::size_t written = checked->stored.size();
            if (shown.size() > written) {
                DeleteVoucherRows(*closingJournal_, {shown.begin() + static_cast<std::ptrdiff_t>(written), shown.end()});
                shown.resize(written);
            }
            FollowRowsPastTheGrid(*closingJournal_, rest, *date, WriteClosingRows(number, *date, *checked, shown));
            transaction.Commit();
        }
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    if (changedElsewhere) return FollowChangedVoucher();
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    ClearGridAndRecall();
    ReopenClosingJournal();
    RefreshStatements();
}

void Form34::DeleteClosingVoucher() {
    if (RefusedWithNoVoucherRecalled(host(), List2, recalled_, "削除", kClosingListName)) return;
    PositionVoucherAtListIndex();
    if (!AtRecalledVoucher("削除")) return;
    if (MsgBox("選択された仕訳を削除します　よろしいですか？", MsgButtons::YesNo, "仕訳入力") != MsgResult::Yes)
        return;
    bool changedElsewhere = false;
    try {
        Transaction transaction(*db_);
        changedElsewhere = StoredVoucherRows(*closingJournal_, recalled_.number) != recalled_.rows;
        if (!changedElsewhere) {
            const std::vector<Bookmark> places = VoucherPlaces(*closingJournal_, recalled_.number);
            WriteChangeHistory(places, "2");
            DeleteVoucherRows(*closingJournal_, places);
            transaction.Commit();
        }
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    if (changedElsewhere) return FollowChangedVoucher();
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    ClearGridAndRecall();
    ReopenClosingJournal();
    RefreshStatements();
}

void Form34::KeepGridAfterFailure() {
    // The file is as it was, so the list still shows it: only the recordsets, whose rows the
    // rolled-back writes touched, are read again; the grid, the date and the selection stay.
    ReopenAfterFailedWrite(*db_, [this] {
        history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
        ReopenClosingJournal();
    });
}

void Form34::WriteChangeHistory(const std::vector<Bookmark>& places, const std::string& reason) {
    WriteVoucherHistory(*closingJournal_, places, *history_, Now(), reason);
}

void Form34::CorrectClosingAmounts() {
    grid_.CorrectLineZero();
}

// --- Recall ---

void Form34::PositionVoucherAtListIndex() {
    PositionAtListIndex(List2, *closingJournal_, "伝票番号");
}
void Form34::PositionTemplateAtListIndex() {
    PositionAtListIndex(List1, *closingTemplates_, "仕訳ID");
}

void Form34::FollowChangedVoucher() {
    // The closing journal read again: its list drops the recalled voucher and says so (the grid
    // keeps what it shows), and the statements count what the other window stored.
    Beep();
    ReopenClosingJournal();
    RefreshStatements();
}

bool Form34::AtRecalledVoucher(const std::string& action) {
    if (!recalled_.number.empty() && !closingJournal_->IsEmpty() && !closingJournal_->Eof() &&
        closingJournal_->Text("伝票番号") == recalled_.number)
        return true;
    // The list line names a row by its place: when it no longer does (another window changed
    // the closing journal), no other voucher is written over.
    Beep();
    MsgBox("決算仕訳リストが最新の内容ではないため、" + action +
           "しませんでした\n決算仕訳リストを読み直しました　仕訳を確かめてから、もう一度操作してください");
    FillClosingJournalList();
    return false;
}

void Form34::List1_Click() {
    if (!grid_.AcceptRecall(List1, recalledTemplateLine_, "定型仕訳", "決算処理")) return;
    ClearEntryGrid();
    PositionTemplateAtListIndex();
    if (closingTemplates_->IsEmpty() || closingTemplates_->Eof()) return;
    Bookmark first = closingTemplates_->GetBookmark();
    grid_.Load(*closingTemplates_, "仕訳ID", *chart_);
    MarkEntryStored(false);
    closingTemplates_->SetBookmark(first);
    // The selected closing voucher stays: 更新 rewrites it with the template's lines.
}

void Form34::List2_Click() {
    if (closingJournal_->IsEmpty() || !grid_.AcceptRecall(List2, recalled_.line, "決算仕訳", "決算処理")) return;
    std::optional<Bookmark> kept;
    if (!closingJournal_->Bof() && !closingJournal_->Eof()) kept = closingJournal_->GetBookmark();
    ClearGridAndRecall();
    PositionVoucherAtListIndex();
    if (closingJournal_->Eof()) return;
    const std::string number = closingJournal_->Text("伝票番号");
    // Every row of the number, from the first in the journal's order, wherever the others stand.
    const std::vector<Bookmark> places = VoucherPlaces(*closingJournal_, number);
    recalled_ = {number, HeldVoucherRows(*closingJournal_, places), List2.ListIndex()};
    closingJournal_->SetBookmark(places.front());
    Date date = closingJournal_->DateField("日付");
    ShowClosingDate(date);
    Label3.setCaption(Format(date, "yyyy年mm月dd日(aaa)"));
    grid_.Load(*closingJournal_, places, *chart_);
    MarkEntryStored(true);
    if (kept) closingJournal_->SetBookmark(*kept);
}

void Form34::ReportDbFailure(const std::exception& error) {
    Beep();
    MsgBox(std::string("データベースに書き込めませんでした。変更は保存されていません。\n") + error.what(),
           MsgButtons::Ok, {}, MsgIcon::Critical);
}

}  // namespace zorv
