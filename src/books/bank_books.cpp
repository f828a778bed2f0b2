// The bank books of the books window: the lists of the first four bank accounts, every
// account's running balance stored into 現残高, and their print.
#include <vector>

#include "books/bank_balances.h"
#include "books/book_columns.h"
#include "books/form14.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv {

using namespace books;

namespace {

constexpr int kShownAccounts = 4;
// The printed line: its description column is narrower than the list's, so that the line with
// its amount columns wide enough for every 32-bit amount stays within the width of A4 paper
// (125 columns).
const BookLayout kBankPrint{{BookColumn::Date, 0, kDateWidth},          {BookColumn::Description, 1, 19},
                            {BookColumn::Customer, 1, 20},             {BookColumn::Counter, 1, 16},
                            {BookColumn::FirstAmount, 1, kAmountWidth}, {BookColumn::SecondAmount, 1, kAmountWidth},
                            {BookColumn::Balance, 1, kBalanceWidth}};
// The opening line, on screen and on paper: the word under the customer column, the opening
// balance in the balance column.
constexpr const char* kOpeningLabel = "期首残高";

}  // namespace

const BookLayout& Form14::BankListLine() {
    static const BookLayout line{{BookColumn::Date, 0, kDateWidth},          {BookColumn::Description, 1, 34},
                                 {BookColumn::Customer, 1, 20},             {BookColumn::Counter, 1, 16},
                                 {BookColumn::FirstAmount, 1, kAmountWidth}, {BookColumn::SecondAmount, 1, kAmountWidth},
                                 {BookColumn::Balance, 5, kBalanceWidth}};
    return line;
}

void Form14::FillBankBookLists() {
    for (int i = 0; i < kShownAccounts; ++i) {
        List2[i].Clear();
        Label4[i].setCaption("");
        Label5[i].setCaption("");
        Label6[i].setCaption("");
        Label7[i].setCaption("");
        List2[i].setVisible(false);
    }
    bankBalances_.clear();
    // While the period cannot be told, no balance is shown or stored (the load says why).
    if (period_->refusal()) return;
    std::vector<BankAccount>& accounts = bankBalances_;
    accounts = ReadBankAccounts(*bankAccounts_);
    if (accounts.empty()) return;
    int shown = std::min<int>(kShownAccounts, static_cast<int>(accounts.size()));
    for (int i = 0; i < shown; ++i) {
        const BankAccount& a = accounts[i];
        Label4[i].setCaption(a.bankName + " " + a.branchName);
        Label5[i].setCaption(a.kind);
        Label6[i].setCaption("期首残高：" + RightAlignWhole(Format(a.opening, kBankAmount) + "円", 12));
        List2[i].setVisible(true);
        List2[i].AddItem(BankListLine().OpeningLine(BookColumn::Customer, kOpeningLabel, a.opening));
    }
    // One walk over the lines carries every account's balance; the first four are listed.
    std::vector<DateColumn> dates(shown);
    CarryBankBalances(accounts, *bankLines_, [&](std::size_t i, const JournalLine& line, const BookEntry& entry) {
        if (static_cast<int>(i) < shown)
            List2[i].AddItem(
                BankListLine().Line({dates[i].Next(line.date), line, entry, accounts[i].balance, DashColumn()}));
    });
    // With no bank line at all in the journal the current balances stay unshown.
    for (int i = 0; i < shown && !bankLines_->IsEmpty(); ++i)
        Label7[i].setCaption("現在残高：" + RightAlignWhole(Format(accounts[i].balance, kBankAmount), 12) + "円");
    // Every account's balance, the fifth and later too, waits for StoreBankBalances (現残高).
}

std::string Form14::BankBooksNotPrinted() {
    std::vector<BankAccount> accounts = ReadBankAccounts(*bankAccounts_);
    if (accounts.empty()) return "取引銀行が登録されていないため、印刷する取引銀行の出納帳がありません";
    // An account gets a section of the print when a line of the period is its own.
    const int shown = std::min<int>(kShownAccounts, static_cast<int>(accounts.size()));
    if (!bankLines_->IsEmpty()) {
        JournalFields fields(*bankLines_);
        for (bankLines_->MoveFirst(); !bankLines_->Eof(); bankLines_->MoveNext()) {
            const JournalLine line = fields.Read(*bankLines_);
            for (int i = 0; i < shown; ++i)
                if (Belongs(line, accounts[i])) return {};
        }
    }
    return "当期の取引銀行の入出金がないため、印刷する取引銀行の出納帳がありません";
}

void Form14::PrintBankBooks() {
    std::vector<BankAccount> accounts = ReadBankAccounts(*bankAccounts_);
    if (accounts.empty() || bankLines_->IsEmpty()) return;
    Printer& printer = host().printer();
    JournalFields fields(*bankLines_);
    ReportHeader header = Header(" 会計 取引銀行  ");
    FitFontToColumns(printer, kReportLeftColumns + kBankPrint.Width());
    bool sectionPrinted = false;
    int shown = std::min<int>(kShownAccounts, static_cast<int>(accounts.size()));
    for (int i = 0; i < shown; ++i) {
        const BankAccount& a = accounts[i];
        LineCounter counter(66);
        std::int64_t balance = a.opening;
        DateColumn dates;
        bool started = false;
        for (bankLines_->MoveFirst(); !bankLines_->Eof(); bankLines_->MoveNext()) {
            JournalLine line = fields.Read(*bankLines_);
            if (!Belongs(line, a)) continue;
            if (!started) {
                started = true;
                if (sectionPrinted) printer.NewPage();
                sectionPrinted = true;
                PrintPageHeader(printer, header, 1);
                counter.HeaderPrinted(2);
                // The account's line fits itself like the header, so that long names stand whole;
                // the opening balance follows in the balance column, where the blank line under the
                // account's line stood.
                PrintFittedLine(printer, kReportLeftColumns, "", a.bankName + " " + a.branchName + " " + a.kind, "");
                PrintReportLine(printer, kReportLeftColumns,
                                {kBankPrint.OpeningLine(BookColumn::Customer, kOpeningLabel, a.opening)});
                o::AddPrinterLineGap(printer);
            }
            BookEntry entry = BankEntry(line, a);
            balance = entry.Apply(balance);
            PrintReportLine(printer, kReportLeftColumns,
                            {kBankPrint.Line({dates.Next(line.date), line, entry, balance, DashColumn()})});
            o::AddPrinterLineGap(printer);
            counter.CountLine();
            counter.EndRecord(printer, 1);
        }
    }
}

}  // namespace zorv
