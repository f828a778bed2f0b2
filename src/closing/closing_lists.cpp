// Form34's closing template list List1 and closing journal list List2, and the printed closing
// journal list. Every text column is fitted to its width in code-page-932 bytes; an amount
// stands right-aligned in 10 characters and is never cut (a longer one widens its field).
#include <algorithm>

#include "closing/form34.h"
#include "journal/form9.h"
#include "platform/print/printer.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {

constexpr int kAmountField = 10;
constexpr const char* kRecalledVoucherChanged =
    "呼び出していた決算仕訳がほかの画面で変更または削除されたため、決算仕訳リストの選択を外しました\n"
    "入力中の内容はそのまま残してあります（登録すると新しい決算仕訳として登録されます）";
// Rows on a page of the printed list: the header counts 5, a page ends once the count passes 86.
constexpr int kPrintCountAfterHeader = 5;
constexpr int kPrintCountLimit = 86;

std::string Fitted(const std::string& text, int width) {
    std::string copy = text;
    return o::FitToByteWidth(copy, width);
}

std::string AmountField(const std::optional<std::int64_t>& amount) {
    if (!amount) return std::string(kAmountField, ' ');
    std::string text = Format(*amount, kAmount);
    if (static_cast<int>(text.size()) >= kAmountField) return text;
    return RightAlign(text, kAmountField);
}

std::string LineNumberText(int lineNumber) {
    return lineNumber > 0 ? std::to_string(lineNumber) : " ";
}

// The columns from the line number on, with the given widths of the text columns.
std::string RowColumns(const ClosingListRow& row, const ClosingColumnWidths& widths) {
    std::string line = LineNumberText(row.lineNumber);
    line += ' ' + Fitted(row.description, widths.description);
    line += ' ' + Fitted(row.customer, widths.customer);
    line += ' ' + Fitted(row.debitName, widths.account);
    line += "   " + AmountField(row.debitAmount);
    line += ' ' + Fitted(row.creditName, widths.account);
    line += "   " + AmountField(row.creditAmount);
    line += "  " + Fitted(row.bankName, widths.bank);
    line += ' ' + Fitted(row.branchName, widths.bank);
    return line;
}

ClosingListRow ReadListRow(const Recordset& rs, bool journal) {
    ClosingListRow row;
    row.lineNumber = rs.Int("追番");
    if (journal) row.date = rs.DateField("日付");
    row.description = rs.Text("摘要");
    row.customer = rs.Text("取引先");
    row.debitName = rs.Text("勘定科目名");
    row.creditName = rs.Text("勘定科目名2");
    if (!rs.IsNull(rs.FieldIndex("入金"))) row.debitAmount = rs.Int64("入金");
    if (!rs.IsNull(rs.FieldIndex("出金"))) row.creditAmount = rs.Int64("出金");
    row.bankName = rs.Text("銀行名");
    row.branchName = rs.Text("支店名");
    return row;
}

}  // namespace

std::string ClosingTemplateListLine(const ClosingListRow& row) {
    return ' ' + RowColumns(row, {34, 16, 20, 15});
}

std::string ClosingJournalListLine(const ClosingListRow& row, bool showDate) {
    std::string date = showDate ? Fitted(Format(row.date, "yy/mm/dd(aaa)"), 12) : std::string(12, ' ');
    return date + ' ' + RowColumns(row, {36, 16, 20, 15});
}

std::string ClosingJournalPrintLine(const ClosingListRow& row, const ClosingColumnWidths& widths) {
    return RowColumns(row, widths);
}

ClosingColumnWidths FitClosingPrintWidths(int lineBytes, int amountWidth, const ClosingColumnWidths& widest) {
    ClosingColumnWidths widths;
    // The room no text takes goes first: an empty customer or bank column leaves the
    // description whole.
    for (auto [width, text] : {std::pair{&widths.description, widest.description},
                               std::pair{&widths.customer, widest.customer}, std::pair{&widths.account, widest.account},
                               std::pair{&widths.bank, widest.bank}})
        *width = std::min(*width, std::max(text, 0));
    // Line number, the blanks between the columns and the two amounts stand whole.
    const int fixed = 2 + 1 + 1 + 1 + 3 + 1 + 3 + 2 + 1 + 2 * std::max(amountWidth, kAmountField);
    int excess = fixed + widths.description + widths.customer + 2 * widths.account + 2 * widths.bank - lineBytes;
    // Narrowed in this order, each down to its least width: bank and branch, description,
    // customer, the two account names.
    struct Step {
        int* width;
        int least;
        int count;  // columns of this width
    };
    const Step steps[] = {{&widths.bank, 8, 2}, {&widths.description, 16, 1}, {&widths.customer, 6, 1},
                          {&widths.account, 10, 2}};
    for (const Step& step : steps) {
        if (excess <= 0) break;
        const int cut = std::min(std::max(*step.width - step.least, 0), (excess + step.count - 1) / step.count);
        *step.width -= cut;
        excess -= cut * step.count;
    }
    return widths;
}

// The lists are refilled without touching the grid: what it shows is the user's until 登録, 更新,
// 削除 or 入力クリア.
void Form34::FillClosingTemplateList() {
    EditModePause pause;
    List1.Clear();
    recalledTemplateLine_ = -1;
    Recordset& rs = *closingTemplates_;
    if (rs.IsEmpty()) return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) List1.AddItem(ClosingTemplateListLine(ReadListRow(rs, false)));
    rs.MoveFirst();
}

void Form34::FillClosingJournalList() {
    EditModePause pause;
    List2.Clear();
    Recordset& rs = *closingJournal_;
    // The recalled voucher's first line and its rows as they are now.
    int recalledLine = -1;
    std::string recalledRows;
    if (!rs.IsEmpty()) {
        Date lastShown;  // stored dates carry no time: the first row always shows its date
        int line = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++line) {
            ClosingListRow row = ReadListRow(rs, true);
            const bool showDate = !row.date.isNull() && row.date != lastShown;
            if (showDate) lastShown = row.date;
            List2.AddItem(ClosingJournalListLine(row, showDate));
            if (!recalled_.number.empty() && rs.Text("伝票番号") == recalled_.number) {
                if (recalledLine < 0) recalledLine = line;
                recalledRows += JournalRowText(rs);
            }
        }
        rs.MoveFirst();
    }
    if (recalled_.number.empty()) return;
    if (recalledLine >= 0 && recalledRows == recalled_.rows) {
        recalled_.line = recalledLine;
        List2.SelectWithoutClick(recalledLine);
        return;
    }
    // Stored over or deleted in another window (仕訳入力) since the recall: 更新 would write the
    // grid over what that window stored, so the voucher is no longer the one they act on.
    recalled_ = {};
    MsgBoxOverWindow(kRecalledVoucherChanged, MsgIcon::Exclamation, true);
}

void Form34::PrintClosingJournalList(Printer& printer) {
    Shared().EditEnabled = false;  // a print leaves edit mode off
    Recordset& rs = *closingJournal_;
    if (rs.IsEmpty()) return;
    // The row fits the sheet: its text columns narrow on paper too small for the whole layout;
    // the amounts always stand whole.
    int amountWidth = kAmountField;
    ClosingColumnWidths widest{0, 0, 0, 0};
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const ClosingListRow row = ReadListRow(rs, true);
        for (const auto& amount : {row.debitAmount, row.creditAmount})
            if (amount) amountWidth = std::max(amountWidth, static_cast<int>(Format(*amount, kAmount).size()));
        widest.description = std::max(widest.description, Cp932Width(row.description));
        widest.customer = std::max(widest.customer, Cp932Width(row.customer));
        widest.account = std::max({widest.account, Cp932Width(row.debitName), Cp932Width(row.creditName)});
        widest.bank = std::max({widest.bank, Cp932Width(row.bankName), Cp932Width(row.branchName)});
    }
    const double byteWidth = printer.textWidth("0");
    const int lineBytes = byteWidth > 0 ? static_cast<int>(printer.scaleWidth() / byteWidth) - kReportLeftColumns : 0;
    const ClosingColumnWidths widths = FitClosingPrintWidths(lineBytes, amountWidth, widest);
    int count = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (count == 0) {
            PrintReportHeader(printer, false, "決算仕訳リスト");
            count = kPrintCountAfterHeader;
        }
        PrintReportLine(printer, kReportLeftColumns, {ClosingJournalPrintLine(ReadListRow(rs, true), widths)});
        o::AddPrinterLineGap(printer);
        ++count;
        // By the count, or earlier on paper that holds fewer lines.
        if (count > kPrintCountLimit || PageFull(printer, 1)) {
            printer.NewPage();
            count = 0;
        }
    }
    rs.MoveFirst();
    printer.NewPage();
}

}  // namespace zorv
