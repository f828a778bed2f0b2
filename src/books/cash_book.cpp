// The cash book of the books window, on screen and on paper.
#include "books/book_columns.h"
#include "books/form14.h"
#include "shell/shared_routines.h"

namespace zorv {

using namespace books;

namespace {

// The printed line's description, bank and branch columns: narrower than the list's, so that
// the line with its amount columns wide enough for every 32-bit amount fits A4 portrait at
// ＭＳ ゴシック 9 (125 columns of 4.5 points).
constexpr int kPrintedDescription = 10, kPrintedBank = 10, kPrintedBranch = 8;
constexpr int kPrintedCashColumns = kReportLeftColumns + kDateWidth + 1 + kPrintedDescription + 1 + 10 + 3 + 12 +
                                    2 + 2 * kAmountWidth + 1 + 1 + kBalanceWidth + 1 + kPrintedBank + 1 +
                                    kPrintedBranch;

// A row of Q_現金出納帳 is money in when it debits the cash account, else money out.
BookEntry CashEntry(const JournalLine& line, const std::string& cashCode) {
    bool moneyIn = !cashCode.empty() && line.debitCode == cashCode;
    return EntryOf(line, moneyIn, moneyIn);
}

}  // namespace

void Form14::FillCashBookList() {
    List1.Clear();
    if (cashBook_->IsEmpty()) return;
    JournalFields fields(*cashBook_);
    std::string cashCode = CashCode();
    std::int64_t balance = settings_->Int64("期首現金残高");
    List1.AddItem(Blanks(12) + " " + TextColumn("前期より繰り越し", 39) + " " + Blanks(63) + " " +
                  BalanceColumn(balance));
    DateColumn dates;
    for (cashBook_->MoveFirst(); !cashBook_->Eof(); cashBook_->MoveNext()) {
        JournalLine line = fields.Read(*cashBook_);
        BookEntry entry = CashEntry(line, cashCode);
        balance = entry.Apply(balance);
        List1.AddItem(dates.Next(line.date) + " " + TextColumn(line.description, 36) + " " +
                      TextColumn(line.customer, 17) + "   " + TextColumn(entry.counter, 15) + "  " +
                      entry.AmountColumns(DashColumn()) + " " + BalanceColumn(balance) + "  " +
                      TextColumn(line.bankName, 14) + " " + TextColumn(line.branchName, 14));
    }
}

void Form14::PrintCashBook() {
    if (cashBook_->IsEmpty()) return;
    JournalFields fields(*cashBook_);
    std::string cashCode = CashCode();
    PagedReport report(host().printer(), Header(" 会計 現金出納帳  "), 80);
    FitFontToColumns(report.printer(), kPrintedCashColumns);
    std::int64_t balance = settings_->Int64("期首現金残高");
    DateColumn dates;
    for (cashBook_->MoveFirst(); !cashBook_->Eof(); cashBook_->MoveNext()) {
        if (report.lines().HeaderDue()) {
            report.HeaderIfDue();
            if (report.lines().page() == 1) {
                PrintReportLine(report.printer(), kReportLeftColumns,
                                {Blanks(12), " ", TextColumn("前期より繰り越し", 19), " ", Blanks(53), " ",
                                 BalanceColumn(balance)});
                o::AddPrinterLineGap(report.printer());
            }
        }
        JournalLine line = fields.Read(*cashBook_);
        BookEntry entry = CashEntry(line, cashCode);
        balance = entry.Apply(balance);
        report.Line(
            kReportLeftColumns,
            {dates.Next(line.date), " ", TextColumn(line.description, kPrintedDescription), " ",
             TextColumn(line.customer, 10), "   ", TextColumn(entry.counter, 12), "  ",
             entry.AmountColumns(DashColumn()), " ", BalanceColumn(balance), " ",
             TextColumn(line.bankName, kPrintedBank), " ", TextColumn(line.branchName, kPrintedBranch)});
        report.EndRecord(1);
    }
    report.printer().NewPage();
}

}  // namespace zorv
