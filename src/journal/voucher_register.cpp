// Form9's 登録, 更新 and 削除: the grid becomes journal rows, an update or a delete first copies
// the voucher's rows into the change history, and every change is one transaction.
#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "shell/messages.h"
#include "shell/period_db.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {
constexpr const char* kJournalListName = "仕訳リスト";
}  // namespace

std::string Form9::AccountCode(const std::string& name) {
    return LookupAccountCode(*chart_, name);
}

CodeLookupSources Form9::LineLookupSources() const {
    return CodeLookupSources{chart_.get(), companyBanks_.get(), branchesInUse_.get(), banksInUse_.get()};
}

bool Form9::ValidateVoucher() {
    auto refuse = [this](const char* message) {
        Beep();
        MsgBox(message);
        return true;
    };
    if (Text1[0].Text().empty() || Combo1[0].Text().empty() || Combo7[0].Text().empty())
        return refuse(kNoDescriptionOrAccount);
    if (AccountCode(Combo1[0].Text()).empty()) return refuse(kUnknownDebit);
    if (AccountCode(Combo7[0].Text()).empty()) return refuse(kUnknownCredit);
    bool anyLine = false;
    for (int k = 0; k < kLines; ++k) anyLine = anyLine || !Text8[k].Text().empty() || !Text9[k].Text().empty();
    if (!ComboDate()) return refuse(kBadDate);
    if (!anyLine) return refuse(kNoAmounts);
    return false;
}

std::vector<int> Form9::StoredLines() const {
    std::vector<int> stored;
    for (int k = 0; k < kLines; ++k)
        if (!Text8[k].Text().empty() || !Text9[k].Text().empty()) stored.push_back(k);
    return stored;
}

// Writes the checked grid's lines as the rows of voucher `number`, numbered from 1. A register
// carries a line's customer down to the lines below that name none; an update stores each
// line's own. An empty text is left unset.
int Form9::WriteVoucherRows(const std::string& number, const Date& date, bool closing, bool registering,
                            const CheckedGrid& grid) {
    const std::vector<int>& stored = grid.stored;
    const std::vector<LineCodes>& codes = grid.codes;
    std::string lastCustomer;
    for (std::size_t n = 0; n < stored.size(); ++n) {
        const int k = stored[n];
        JournalLine row;
        row.voucherNumber = number;
        row.lineNumber = static_cast<int>(n) + 1;
        row.date = date;
        row.description = Text1[k].Text();
        row.customer = Combo11[k].Text();
        if (registering) {
            if (row.customer.empty()) row.customer = lastCustomer;
            lastCustomer = row.customer;
        }
        row.debitCode = codes[n].debit;
        row.creditCode = codes[n].credit;
        row.bankCode = codes[n].bank;
        row.branchCode = codes[n].branch;
        row.debitAmount = grid.amounts.debit[k];
        row.creditAmount = grid.amounts.credit[k];
        row.closingEntry = closing;
        AddJournalRow(*journal_, row);
    }
    return static_cast<int>(stored.size());
}

std::optional<CheckedGrid> Form9::ReadyToStore(const std::vector<int>& lines, const std::string& action) {
    // A company bank account deleted in the setup window beside this one names no bank book.
    if (std::unique_ptr<Recordset> banks = ReadNowWithoutLockWait(*db_, "Q_取引銀行")) companyBanks_ = std::move(banks);
    return grid_.CheckBeforeStore(*db_, lines, *chart_, LineLookupSources(), action);
}

bool Form9::ConfirmDateOutsidePeriod(const std::string& action) {
    RereadTaxSettings();
    return ConfirmVoucherDate(host(), *settings_, *ComboDate(), action, "仕訳入力");
}

void Form9::RegisterVoucher() {
    if (ValidateVoucher()) return;
    const std::optional<CheckedGrid> checked = ReadyToStore(StoredLines(), "登録");
    if (!checked || !ConfirmDateOutsidePeriod("登録")) return;
    DataCheck();
    Date date = *ComboDate();
    try {
        Transaction transaction(*db_);
        std::string number = NextFreeStamp(*db_, "Q_仕訳台帳", "伝票番号", Now());
        WriteVoucherRows(number, date, false, true, *checked);
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    MarkEntryStored(true);
    FollowStoredVoucher();
}

void Form9::KeepGridAfterFailure() {
    // The recordsets, whose rows the rolled-back writes touched, are read again; the grid, the
    // date and the recalled voucher's selection stay.
    ReopenAfterFailedWrite(*db_, [this] {
        ReopenRecordset(history_, "Q_仕訳変更履歴");
        ReopenJournalKeepingRecall();
    });
}

std::optional<std::vector<Bookmark>> Form9::RecalledVoucherPlaces() {
    // The selected line's voucher, as the journal was read: the one recalled, with its rows as
    // they were recalled (an automatic journal, a print or another writer may have read the
    // journal again since).
    PositionVoucherAtListIndex();
    if (recalled_.number.empty() || journal_->Eof() || journal_->Text("伝票番号") != recalled_.number)
        return std::nullopt;
    const Bookmark first = journal_->GetBookmark();
    std::vector<Bookmark> places = VoucherPlaces(*journal_, recalled_.number);
    const bool held = HeldVoucherRows(*journal_, places) == recalled_.rows;
    journal_->SetBookmark(first);
    if (!held) return std::nullopt;
    return places;
}

void Form9::WriteChangeHistory(const std::vector<Bookmark>& places, const std::string& reason) {
    WriteVoucherHistory(*journal_, places, *history_, Now(), reason);
}

void Form9::UpdateVoucher() {
    if (RefusedWithNoVoucherRecalled(host(), List2, recalled_, "更新", kJournalListName)) return;
    if (ValidateVoucher()) return;
    const std::optional<CheckedGrid> checked = ReadyToStore(StoredLines(), "更新");
    if (!checked || !ConfirmDateOutsidePeriod("更新")) return;
    std::optional<std::vector<Bookmark>> places = RecalledVoucherPlaces();
    if (!places) return RefuseChangedVoucher("更新");
    const std::string number = recalled_.number;
    bool closing = journal_->Bool("決算仕訳");
    Date date = *ComboDate();
    bool changedElsewhere = false;
    try {
        Transaction transaction(*db_);
        // Looked at inside the write: nothing can change the voucher between the look and the write.
        changedElsewhere = StoredVoucherRows(*journal_, number) != recalled_.rows;
        if (!changedElsewhere) {
            // Every row of the number, wherever it stands: all go to the history; the grid showed
            // the first ten, and rows after the tenth stay, after the new lines, on its date.
            WriteChangeHistory(*places, "1");
            const std::vector<Bookmark> rest = TakeRowsPastTheGrid(*places);
            DeleteVoucherRows(*journal_, *places);
            FollowRowsPastTheGrid(*journal_, rest, date, WriteVoucherRows(number, date, closing, false, *checked));
            transaction.Commit();
        }
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    if (changedElsewhere) return RefuseChangedVoucher("更新");
    MarkEntryStored(true);
    FollowStoredVoucher();
    // Recall the updated voucher again by its number: its place in the list may have moved.
    if (const int line = FirstLineOfGroup(*journal_, "伝票番号", number); line >= 0) List2.setListIndex(line);
}

void Form9::DeleteVoucher() {
    if (RefusedWithNoVoucherRecalled(host(), List2, recalled_, "削除", kJournalListName)) return;
    if (MsgBox("選択された仕訳を削除します　よろしいですか？", MsgButtons::YesNo, "仕訳入力") !=
        MsgResult::Yes)
        return;
    const std::optional<std::vector<Bookmark>> places = RecalledVoucherPlaces();
    if (!places) return RefuseChangedVoucher("削除");
    bool changedElsewhere = false;
    try {
        Transaction transaction(*db_);
        // Looked at inside the write: nothing can change the voucher between the look and the write.
        changedElsewhere = StoredVoucherRows(*journal_, recalled_.number) != recalled_.rows;
        if (!changedElsewhere) {
            WriteChangeHistory(*places, "2");
            DeleteVoucherRows(*journal_, *places);
            transaction.Commit();
        }
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        return KeepGridAfterFailure();
    }
    if (changedElsewhere) return RefuseChangedVoucher("削除");
    ClearEntryGrid();
    FollowStoredVoucher();
}

}  // namespace zorv
