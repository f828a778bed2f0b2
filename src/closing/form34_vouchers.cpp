// Form34's closing voucher grid and its buttons: the account and amount boxes with the
// automatic tax lines, 入力クリア, 登録, 更新, 削除, 編集 and 金額補正, and the recall of a closing
// template or a posted closing voucher. Every change of the closing journal is one transaction
// and an update or a delete first copies the voucher's rows into the change history.
#include <climits>
#include <vector>

#include "closing/form34.h"
#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {

// Messages for one grid line are shown after LineLabel, so "1行目の" comes before them.
constexpr const char* kUnknownDebit = "借方勘定科目が登録されていません";
constexpr const char* kUnknownCredit = "貸方勘定科目が登録されていません";
constexpr const char* kNoBank = "銀行名または支店名が設定されていません";
constexpr const char* kBadDate = "日付が正しくありません";
constexpr const char* kBadAmount = "数値が正しくありません";
constexpr const char* kNoAmounts = "金額が入力されていません";

// Line amounts are kept as 32-bit values; the 64-bit results of tax, sums and corrections pass
// this test before they are narrowed.
bool FitsAmount(std::int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

// Lines are shown counting from 1, so index 0 gives "1行目の".
std::string LineLabel(int i) {
    return std::to_string(i + 1) + "行目の";
}

std::string PeriodDateText(const Date& date) {
    return Format(date, "yyyy年mm月dd日");
}

}  // namespace

// Example with rate 10 and amount 1234, giving 12340 hundredths: rounding "1" gives 123, "2" gives
// 12390 / 100 = 123, and "3" gives 12430 / 100 = 124. Any other rounding text gives 0.
std::int64_t ClosingTaxExclusive(int rate, std::int64_t amount, const std::string& rounding) {
    // rate × amount / 100 plus the rounding's addend, in hundredths, cut toward zero.
    const std::int64_t hundredths = static_cast<std::int64_t>(rate) * amount;
    if (rounding == "1") return hundredths / 100;
    if (rounding == "2") return (hundredths + 50) / 100;
    if (rounding == "3") return (hundredths + 90) / 100;
    return 0;
}

std::int64_t Form34::CalcTaxExclusive(const DateTime& date, std::int64_t amount) {
    // The rate is the one looked up for the given date, and the rounding code comes from the 端数処理
    // setting.
    return ClosingTaxExclusive(LookupTaxRate(date), amount, settings_->Text("端数処理"));
}

// --- The grid ---

void Form34::ClearEntryGrid() {
    // The boxes and the stored DebitAmounts and CreditAmounts are kept apart, so both must be
    // reset here, including the totals.
    Text8[kTotal].setText("");
    Text9[kTotal].setText("");
    for (int i = 0; i < kLines; ++i) {
        Text1[i].setText("");
        Combo11[i].setText("");
        Combo1[i].setText("");
        Text8[i].setText("");
        Combo7[i].setText("");
        Text9[i].setText("");
        Combo8[i].setText("");
        Combo9[i].setText("");
        DebitAmounts[i] = 0;
        CreditAmounts[i] = 0;
    }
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
    // Gaining focus resolves the entry without taking the focus back when it is refused.
    ResolveAccountEntry(Index, true, false);
}
void Form34::Combo1_LostFocus(int Index) {
    // Leaving clears the guard, so the next ordinary focus gain resolves normally.
    refusedDebitBox_ = -1;
    ResolveAccountEntry(Index, true, true);
}
void Form34::Combo7_GotFocus(int Index) {
    // In edit mode the whole text is selected, so typing replaces it.
    if (Shared().EditEnabled && !Combo7[Index].Text().empty()) {
        Combo7[Index].setSelStart(0);
        Combo7[Index].setSelLength(static_cast<int>(Combo7[Index].Text().size()));
    }
}
void Form34::Combo7_LostFocus(int Index) {
    ResolveAccountEntry(Index, false, true);
}

void Form34::ResolveAccountEntry(int index, bool debit, bool leaving) {
    // The totals row and any index outside the lines are ignored.
    if (index < 0 || index >= kLines) return;
    ComboBox& box = debit ? Combo1[index] : Combo7[index];
    if (box.Text().empty()) return;
    // Text that parses as a number is taken as an account code and replaced by its name. An
    // unknown code keeps the typed text and stops here.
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
    // The automatic line needs a name present in the chart, exactly 仮払消費税 on the debit side or
    // 仮受消費税 on the credit side, and the 消費税計算 setting switched on.
    if (box.Text() != (debit ? "仮払消費税" : "仮受消費税")) return;
    if (!settings_->Bool("消費税計算")) return;

    // The automatic tax line: the tax on the line above's amount on the same side, on both sides.
    std::int64_t tax = CalcTaxExclusive(TaxDate, debit ? DebitAmounts[index - 1] : CreditAmounts[index - 1]);
    // A tax outside 32 bits beeps and leaves the line's amounts as they were.
    if (!FitsAmount(tax)) {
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
    // Text that is not a number beeps and keeps the focus in the box.
    if (!value) {
        Beep();
        box.SetFocus();
        return;
    }
    std::int32_t& own = debit ? DebitAmounts[index] : CreditAmounts[index];
    std::int32_t& other = debit ? CreditAmounts[index] : DebitAmounts[index];
    own = *value;
    // A zero on the other side mirrors this amount. For example, 5000 typed as a debit on a fresh
    // line also sets the credit to 5000; an existing nonzero other side is kept.
    if (other == 0) other = own;
    if (!debit && Combo1[index].Text().empty()) Combo1[index].setText(Combo1[0].Text());
    // Both boxes are rewritten in kAmount11 form, including a mirrored side.
    Text8[index].setText(Format(static_cast<std::int64_t>(DebitAmounts[index]), kAmount11));
    Text9[index].setText(Format(static_cast<std::int64_t>(CreditAmounts[index]), kAmount11));
    RecalcGridTotals();
}

void Form34::SelectAllOnFocus(TextBox& box) {
    if (!Shared().EditEnabled) return;
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}
void Form34::Text8_GotFocus(int Index) {
    SelectAllOnFocus(Text8[Index]);
}
void Form34::Text9_GotFocus(int Index) {
    SelectAllOnFocus(Text9[Index]);
}

// --- Buttons ---

void Form34::RunVoucherButton(int Index) {
    // Index is the Command1 index from the entry page's button table. Buttons 0 to 3 need edit
    // mode, and 2 and 3 also need a selected List2 row; 4 and 7 run in any mode, and every other
    // index does nothing.
    const bool edit = Shared().EditEnabled;
    switch (Index) {
        case 0:
            if (!edit) return;
            ClearEntryGrid();
            // The journal list is refilled after the grid is cleared.
            FillClosingJournalList();
            return;
        case 1:
            if (edit) RegisterClosingVoucher();
            return;
        case 2:
            if (edit && List2.ListIndex() >= 0) UpdateClosingVoucher();
            return;
        case 3:
            if (edit && List2.ListIndex() >= 0) DeleteClosingVoucher();
            return;
        case 4:
            ToggleEdit();
            return;
        case 7:
            CorrectAmounts();
            return;
        default:
            return;
    }
}

bool Form34::DataCheck() {
    if (Text1[0].Text().empty()) return true;
    return Combo1[0].Text().empty() && Combo7[0].Text().empty();
}

bool Form34::ReadShownAmounts() {
    // The boxes, not the memory, are what the user sees: an amount typed while the handlers
    // stored nothing (no account on line 0 yet, edit mode off) counts as it stands.
    std::array<std::int32_t, 11> debit{}, credit{};
    // A line with both boxes empty keeps zero on both sides.
    for (int i = 0; i < kLines; ++i) {
        const bool hasDebit = !Text8[i].Text().empty(), hasCredit = !Text9[i].Text().empty();
        if (!hasDebit && !hasCredit) continue;
        for (TextBox* box : {&Text8[i], &Text9[i]}) {
            // One side left empty would store a line the totals do not show.
            const char* refusal = box->Text().empty()             ? kNoAmounts
                                  : !ParseAmountText(box->Text()) ? kBadAmount
                                                                  : nullptr;
            if (refusal) {
                Beep();
                MsgBox(LineLabel(i) + refusal);
                box->SetFocus();
                return false;
            }
        }
        // Both texts passed the parse check just above, so the dereferences hold.
        debit[i] = *ParseAmountText(Text8[i].Text());
        credit[i] = *ParseAmountText(Text9[i].Text());
    }
    // The stored arrays change only when every line passes; any refusal leaves them as they were.
    DebitAmounts = debit;
    CreditAmounts = credit;
    return true;
}

// Returns true when the voucher must not be written. The checks run in order: the date, then each
// nonzero line's accounts and bank, then the sums, then the period. The date is written to the out
// parameter before any check.
bool Form34::RefuseVoucher(std::optional<Date>& date) {
    auto refuse = [this](const std::string& message, Control* focus = nullptr) {
        Beep();
        MsgBox(message);
        if (focus) focus->SetFocus();
        return true;
    };
    date = DateFromComboTexts(Combo2[0].Text(), Combo2[1].Text(), Combo2[2].Text());
    if (!date) return refuse(kBadDate);
    // Sums use 64 bits over all lines, so 32-bit overflow is caught after the loop.
    std::int64_t debitSum = 0, creditSum = 0;
    for (int i = 0; i < kLines; ++i) {
        debitSum += DebitAmounts[i];
        creditSum += CreditAmounts[i];
        // All-zero lines are not written, so they are not checked.
        if (DebitAmounts[i] == 0 && CreditAmounts[i] == 0) continue;
        // An empty name takes line 0's code; a name the chart lacks is a typing error.
        if (!Combo1[i].Text().empty() && LookupAccountCode(*chart_, Combo1[i].Text()).empty())
            return refuse(LineLabel(i) + kUnknownDebit, &Combo1[i]);
        if (!Combo7[i].Text().empty() && LookupAccountCode(*chart_, Combo7[i].Text()).empty())
            return refuse(LineLabel(i) + kUnknownCredit, &Combo7[i]);
        const std::string& bank = Combo8[i].Text();
        const std::string& branch = Combo9[i].Text();
        // Bank and branch both empty is accepted. Otherwise a named bank must be known, and the
        // branch look-up for the pair must yield a code.
        if (bank.empty() && branch.empty()) continue;
        CodeLookupSources sources{chart_.get(), banksInUse_.get(), branchesInUse_.get()};
        if ((!bank.empty() && LookupBankCode(*banksInUse_, bank).empty()) ||
            LookupBranchCodeForLine(sources, bank, branch).empty())
            return refuse(LineLabel(i) + kNoBank, &Combo8[i]);
    }
    if (!FitsAmount(debitSum) || !FitsAmount(creditSum)) return refuse(kBadAmount);
    const Date start = settings_->DateField("会計期間開始日");
    const Date end = settings_->DateField("会計期間終了日");
    // The period check runs only when both period dates are set, and any answer other than Yes
    // refuses the voucher.
    if (!start.isNull() && !end.isNull() && (*date < start || *date > end)) {
        // Next period's vouchers are entered before the year update; a mistyped year is not.
        const std::string question = "日付が会計期間（" + PeriodDateText(start) + "～" + PeriodDateText(end) +
                                     "）の外です。登録してよろしいですか？";
        if (MsgBox(question, MsgButtons::YesNo, {}, MsgIcon::Question) != MsgResult::Yes) return true;
    }
    return false;
}

int Form34::WriteClosingRows(const std::string& number, const Date& date, std::vector<Bookmark> reuse) {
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
        // Reused rows keep their existing voucher number, since only the listed fields are set.
        if (written < static_cast<int>(reuse.size())) {
            journal_->SetBookmark(reuse[written]);
            journal_->Edit();
            journal_->SetField("追番", row.lineNumber);
            journal_->SetField("日付", date);
            journal_->SetField("摘要", row.description);
            journal_->SetField("取引先", row.customer);
            journal_->SetField("借方コード", row.debitCode);
            journal_->SetField("貸方コード", row.creditCode);
            journal_->SetField("入金", row.debitAmount);
            journal_->SetField("出金", row.creditAmount);
            journal_->SetField("銀行コード", row.bankCode);
            journal_->SetField("支店コード", row.branchCode);
            journal_->Update();
        } else {
            AddJournalRow(*journal_, row);
        }
        ++written;
    }
    return written;
}

void Form34::RegisterClosingVoucher() {
    // A refusal from DataCheck beeps with no message.
    if (DataCheck()) {
        Beep();
        return;
    }
    // The boxes are read first, then the totals are redrawn from them, and only then are the
    // voucher's fields checked.
    if (!ReadShownAmounts()) return;
    RecalcGridTotals();
    std::optional<Date> date;
    if (RefuseVoucher(date)) return;
    try {
        Transaction transaction(*db_);
        // The voucher number comes from NextFreeStamp on the 伝票番号 field of Q_仕訳台帳 for the current
        // time.
        std::string number = NextFreeStamp(*db_, "Q_仕訳台帳", "伝票番号", Now());
        WriteClosingRows(number, *date, {});
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
    }
    // The grid is cleared and the journal reopened whether or not the write succeeded.
    ClearEntryGrid();
    ReopenClosingJournal();
}

void Form34::UpdateClosingVoucher() {
    if (!ReadShownAmounts()) return;
    RecalcGridTotals();
    std::optional<Date> date;
    if (RefuseVoucher(date)) return;
    bool anyLine = false;
    for (int i = 0; i < kLines; ++i) anyLine = anyLine || DebitAmounts[i] != 0 || CreditAmounts[i] != 0;
    if (!anyLine) {  // 削除 removes a voucher; an update never empties one
        Beep();
        MsgBox(kNoAmounts);
        return;
    }
    // Leaves the journal on the first row of the voucher selected in List2, where the row
    // collection below starts.
    PositionVoucherAtListIndex();
    if (journal_->IsEmpty() || journal_->Eof()) return;
    const std::string number = journal_->Text("伝票番号");
    try {
        Transaction transaction(*db_);
        // The old rows go into the history with reason "1" before anything changes; a delete uses
        // "2".
        WriteVoucherHistory(*journal_, *history_, Now(), "1");
        // The grid showed the voucher's first ten rows: they take the grid's lines in order;
        // those left over go, lines beyond them are added, and rows after the tenth follow.
        std::vector<Bookmark> shown, rest;
        for (int k = 0; !journal_->Eof() && journal_->Text("伝票番号") == number; ++k, journal_->MoveNext())
            (k < kLines ? shown : rest).push_back(journal_->GetBookmark());
        int written = 0;
        // written counts the grid's nonzero lines. For example, a voucher of 12 rows edited down
        // to 7 lines keeps 10 rows in shown and 2 in rest; shown[7] to shown[9] are deleted, 7
        // rows are reused, and the 2 in rest become rows 8 and 9.
        for (int i = 0; i < kLines; ++i) written += DebitAmounts[i] != 0 || CreditAmounts[i] != 0;
        for (std::size_t k = static_cast<std::size_t>(written); k < shown.size(); ++k) {
            journal_->SetBookmark(shown[k]);
            journal_->Delete();
        }
        if (shown.size() > static_cast<std::size_t>(written)) shown.resize(static_cast<std::size_t>(written));
        int lineNumber = WriteClosingRows(number, *date, shown);
        // Rows after the tenth are not in the grid; they keep their contents and take only the new
        // date and the next line numbers.
        for (Bookmark row : rest) {
            journal_->SetBookmark(row);
            journal_->Edit();
            journal_->SetField("日付", *date);
            journal_->SetField("追番", ++lineNumber);
            journal_->Update();
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
    }
    // The history recordset is reopened so it holds the rows just written.
    ReopenRecordset(history_, "Q_仕訳変更履歴");
    ClearEntryGrid();
    ReopenClosingJournal();
}

void Form34::DeleteClosingVoucher() {
    // Only a Yes answer goes on to delete.
    if (MsgBox("選択された仕訳を削除します　よろしいですか？", MsgButtons::YesNo, "仕訳入力") != MsgResult::Yes)
        return;
    PositionVoucherAtListIndex();
    if (journal_->IsEmpty() || journal_->Eof()) return;
    try {
        Transaction transaction(*db_);
        // The rows go into the history with reason "2" before they are deleted.
        WriteChangeHistory("2");
        DeleteVoucherRows(*journal_);
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
    }
    ReopenRecordset(history_, "Q_仕訳変更履歴");
    ClearEntryGrid();
    ReopenClosingJournal();
}

void Form34::WriteChangeHistory(const std::string& reason) {
    WriteVoucherHistory(*journal_, *history_, Now(), reason);
}

void Form34::ToggleEdit() {
    SharedState& shared = Shared();
    // The caption follows the state before the flip: turning editing on shows 編集解除, and turning it
    // off shows 編集 again.
    Command1[4].setCaption(shared.EditEnabled ? "編集" : "編集解除");
    shared.EditEnabled = !shared.EditEnabled;
}

void Form34::CorrectAmounts() {
    // Copies are taken because ReadShownAmounts replaces the arrays before the overflow test.
    std::array<std::int32_t, 11> debitBefore = DebitAmounts, creditBefore = CreditAmounts;
    if (!ReadShownAmounts()) return;
    std::int64_t debitRest = 0, creditRest = 0;
    for (int i = 1; i < kLines; ++i) {
        debitRest += DebitAmounts[i];
        creditRest += CreditAmounts[i];
    }
    const std::int64_t debit = DebitAmounts[0] - debitRest;
    const std::int64_t credit = CreditAmounts[0] - creditRest;
    if (!FitsAmount(debit) || !FitsAmount(credit)) {
        DebitAmounts = debitBefore;
        CreditAmounts = creditBefore;
        Beep();
        MsgBox(kBadAmount);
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
    // The List2 selection is matched to the journal by 伝票番号; List1 uses 仕訳ID in the templates.
    PositionAtListIndex(List2, *journal_, "伝票番号");
}
void Form34::PositionTemplateAtListIndex() {
    PositionAtListIndex(List1, *templates_, "仕訳ID");
}

void Form34::List1_Click() {
    if (List1.ListIndex() < 0) return;
    ClearEntryGrid();
    PositionTemplateAtListIndex();
    // Recalling a template fills only the lines, never the date boxes.
    if (templates_->IsEmpty() || templates_->Eof()) return;
    Bookmark first = templates_->GetBookmark();
    LoadGroupIntoGrid(*templates_, "仕訳ID");
    // Loading moves past the group, so the cursor goes back to the template's first row.
    templates_->SetBookmark(first);
}

void Form34::List2_Click() {
    if (List2.ListIndex() < 0) return;
    if (journal_->IsEmpty()) return;
    std::optional<Bookmark> kept;
    // The cursor is saved only when it is on a row; at BOF or EOF it stays where the loading
    // leaves it.
    if (!journal_->Bof() && !journal_->Eof()) kept = journal_->GetBookmark();
    ClearEntryGrid();
    PositionVoucherAtListIndex();
    if (journal_->Eof()) return;
    Date date = journal_->DateField("日付");
    // The date goes into the three boxes with the same 年, 月 and 日 endings that the date parse
    // reads.
    Combo2[0].setText(Format(date, "yyyy") + "年");
    Combo2[1].setText(Format(date, "mm") + "月");
    Combo2[2].setText(Format(date, "dd") + "日");
    Label3.setCaption(Format(date, "yyyy年mm月dd日(aaa)"));
    LoadGroupIntoGrid(*journal_, "伝票番号");
    if (kept) journal_->SetBookmark(*kept);
}

// Fills the grid from the group (template or voucher) on whose first row `rs` stands, at most
// ten rows.
void Form34::LoadGroupIntoGrid(Recordset& rs, const char* keyField) {
    // Reads until the key changes, EOF or ten rows, leaving rs past the last row read. Only
    // non-empty fields are filled, and each amount is read only with its side's account code.
    const int key = rs.FieldIndex(keyField);
    const std::string noted = rs.Text(key);
    for (int i = 0; i < kLines && !rs.Eof() && rs.Text(key) == noted; ++i, rs.MoveNext()) {
        if (std::string text = rs.Text("摘要"); !text.empty()) Text1[i].setText(text);
        if (std::string text = rs.Text("取引先"); !text.empty()) Combo11[i].setText(text);
        if (std::string code = rs.Text("借方コード"); !code.empty()) {
            Combo1[i].setText(RecalledAccountName(rs, "勘定科目名", *chart_, code));
            DebitAmounts[i] = rs.Int("入金");
            Text8[i].setText(Format(static_cast<std::int64_t>(DebitAmounts[i]), kAmount));
        }
        if (std::string code = rs.Text("貸方コード"); !code.empty()) {
            Combo7[i].setText(RecalledAccountName(rs, "勘定科目名2", *chart_, code));
            CreditAmounts[i] = rs.Int("出金");
            Text9[i].setText(Format(static_cast<std::int64_t>(CreditAmounts[i]), kAmount));
        }
        // The bank and branch names are shown only when the row carries their codes.
        if (!rs.Text("銀行コード").empty()) Combo8[i].setText(rs.Text("銀行名"));
        if (!rs.Text("支店コード").empty()) Combo9[i].setText(rs.Text("支店名"));
    }
    // The totals are recalculated, then rewritten in the same kAmount form as the recalled lines.
    RecalcGridTotals();
    Text8[kTotal].setText(Format(DebitTotal, kAmount));
    Text9[kTotal].setText(Format(CreditTotal, kAmount));
}

// Callers still clear the grid and reopen the lists after this message.
void Form34::ReportDbFailure(const std::exception& error) {
    Beep();
    MsgBox(std::string("データベースに書き込めませんでした。変更は保存されていません。\n") + error.what(),
           MsgButtons::Ok, {}, MsgIcon::Critical);
}

}  // namespace zorv
