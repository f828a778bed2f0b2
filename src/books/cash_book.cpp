// The cash book of the books window, on screen and on paper.
#include "books/book_columns.h"
#include "books/form14.h"
#include "shell/shared_routines.h"

namespace zorv {

using namespace books;

namespace {

// The list's line and the printed line. The printed description, customer, counter, bank and
// branch columns are narrower than the list's, so that the line with its amount columns wide
// enough for every 32-bit amount fits A4 portrait at ＭＳ ゴシック 9 (125 columns of 4.5 points).
const BookLayout kCashPrint{{BookColumn::Date, 0, kDateWidth},      {BookColumn::Description, 1, 10},
                            {BookColumn::Customer, 1, 10},         {BookColumn::Counter, 3, 12},
                            {BookColumn::FirstAmount, 2, kAmountWidth}, {BookColumn::SecondAmount, 1, kAmountWidth},
                            {BookColumn::Balance, 1, kBalanceWidth}, {BookColumn::Bank, 1, 10},
                            {BookColumn::Branch, 1, 8}};

// A row of Q_現金出納帳 is money in when it debits the cash account, else money out; a row with
// cash on both sides shows both amounts and moves the balance by their difference.
BookEntry CashEntry(const JournalLine& line, const std::string& cashCode) {
    const bool moneyIn = !cashCode.empty() && line.debitCode == cashCode;
    return TakenEntryOf(line, 0, {moneyIn, !moneyIn || line.creditCode == cashCode}, line.debitName);
}

}  // namespace

const BookLayout& Form14::CashListLine() {
    static const BookLayout line{{BookColumn::Date, 0, kDateWidth},          {BookColumn::Description, 1, 36},
                                 {BookColumn::Customer, 1, 17},             {BookColumn::Counter, 3, 15},
                                 {BookColumn::FirstAmount, 2, kAmountWidth}, {BookColumn::SecondAmount, 1, kAmountWidth},
                                 {BookColumn::Balance, 1, kBalanceWidth},    {BookColumn::Bank, 2, 14},
                                 {BookColumn::Branch, 1, 14}};
    return line;
}

void Form14::FillCashBookList() {
    List1.Clear();
    if (cashBook_->IsEmpty()) return;
    JournalFields fields(*cashBook_);
    std::string cashCode = CashCode();
    std::int64_t balance = settings_->Int64("期首現金残高");
    List1.AddItem(CashListLine().OpeningLine(BookColumn::Description, kCarriedForward, balance));
    DateColumn dates;
    for (cashBook_->MoveFirst(); !cashBook_->Eof(); cashBook_->MoveNext()) {
        JournalLine line = fields.Read(*cashBook_);
        BookEntry entry = CashEntry(line, cashCode);
        balance = entry.Apply(balance);
        List1.AddItem(CashListLine().Line({dates.Next(line.date), line, entry, balance, DashColumn()}));
    }
}

void Form14::PrintCashBook() {
    if (cashBook_->IsEmpty()) return;
    JournalFields fields(*cashBook_);
    std::string cashCode = CashCode();
    PagedReport report(host().printer(), Header(" 会計 現金出納帳  "), 80);
    FitFontToColumns(report.printer(), kReportLeftColumns + kCashPrint.Width());
    std::int64_t balance = settings_->Int64("期首現金残高");
    DateColumn dates;
    for (cashBook_->MoveFirst(); !cashBook_->Eof(); cashBook_->MoveNext()) {
        if (report.lines().HeaderDue()) {
            report.HeaderIfDue();
            if (report.lines().page() == 1) {
                PrintReportLine(report.printer(), kReportLeftColumns,
                                {kCashPrint.OpeningLine(BookColumn::Description, kCarriedForward, balance)});
                o::AddPrinterLineGap(report.printer());
            }
        }
        JournalLine line = fields.Read(*cashBook_);
        BookEntry entry = CashEntry(line, cashCode);
        balance = entry.Apply(balance);
        report.Line(kReportLeftColumns, {kCashPrint.Line({dates.Next(line.date), line, entry, balance, DashColumn()})});
        report.EndRecord(1);
    }
    report.printer().NewPage();
}

}  // namespace zorv
