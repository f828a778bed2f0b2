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
// The printed description column: narrower than the list's, so that the line with its amount
// columns wide enough for every 32-bit amount stays within the width of A4 paper (125 columns).
constexpr int kPrintedDescription = 19;
constexpr int kPrintedColumns = kReportLeftColumns + kDateWidth + 1 + kPrintedDescription + 1 + 20 + 1 + 16 + 1 +
                                2 * kAmountWidth + 1 + 1 + kBalanceWidth;

std::string Columns(DateColumn& dates, const JournalLine& line, const BookEntry& entry, std::int64_t balance,
                    int descriptionWidth, const char* beforeBalance) {
    return dates.Next(line.date) + " " + TextColumn(line.description, descriptionWidth) + " " +
           TextColumn(line.customer, 20) + " " + TextColumn(entry.counter, 16) + " " +
           entry.AmountColumns(DashColumn()) + beforeBalance + BalanceColumn(balance);
}

}  // namespace

void Form14::FillBankBookLists() {
    for (int i = 0; i < kShownAccounts; ++i) {
        List2[i].Clear();
        Label4[i].setCaption("");
        Label5[i].setCaption("");
        Label6[i].setCaption("");
        Label7[i].setCaption("");
        List2[i].setVisible(false);
    }
    std::vector<BankAccount> accounts = ReadBankAccounts(*bankAccounts_);
    if (accounts.empty()) return;
    int shown = std::min<int>(kShownAccounts, static_cast<int>(accounts.size()));
    for (int i = 0; i < shown; ++i) {
        const BankAccount& a = accounts[i];
        Label4[i].setCaption(a.bankName + " " + a.branchName);
        Label5[i].setCaption(a.kind);
        Label6[i].setCaption("期首残高：" + RightAlignWhole(Format(a.opening, kBankAmount) + "円", 12));
        List2[i].setVisible(true);
        List2[i].AddItem(Blanks(48) + "期首残高" + Blanks(64) + BalanceColumn(a.opening));
    }
    // One walk over the lines carries every account's balance; the first four are listed.
    std::vector<DateColumn> dates(shown);
    CarryBankBalances(accounts, *bankLines_, [&](std::size_t i, const JournalLine& line, const BookEntry& entry) {
        if (static_cast<int>(i) < shown)
            List2[i].AddItem(Columns(dates[i], line, entry, accounts[i].balance, 34, "     "));
    });
    // With no bank line at all in the journal the current balances stay unshown.
    for (int i = 0; i < shown && !bankLines_->IsEmpty(); ++i)
        Label7[i].setCaption("現在残高：" + RightAlignWhole(Format(accounts[i].balance, kBankAmount), 12) + "円");

    // 現残高 of every account, in one transaction. A balance that the 32-bit field cannot hold
    // is not stored (the account keeps its last stored value) and is reported.
    std::string tooLarge;
    Guarded([&] {
        Transaction transaction(*db_);
        tooLarge = StoreCurrentBalances(*bankAccounts_, accounts);
        transaction.Commit();
    });
    if (!tooLarge.empty())
        MsgBox("現在残高が記録できる範囲を超えたため、次の口座の現残高は更新していません" + tooLarge,
               MsgButtons::Ok, {}, MsgIcon::Exclamation);
}

void Form14::PrintBankBooks() {
    std::vector<BankAccount> accounts = ReadBankAccounts(*bankAccounts_);
    if (accounts.empty() || bankLines_->IsEmpty()) return;
    Printer& printer = host().printer();
    JournalFields fields(*bankLines_);
    ReportHeader header = Header(" 会計 取引銀行  ");
    FitFontToColumns(printer, kPrintedColumns);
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
                // The account's line fits itself like the header: long names never cut its amount.
                PrintFittedLine(printer, kReportLeftColumns, "", a.bankName + " " + a.branchName + " " + a.kind,
                                " 期首残高 " + Format(a.opening, kBankAmount) + "円");
                o::AdvancePrinterLines(printer, 1);
            }
            BookEntry entry = BankEntry(line, a);
            balance = entry.Apply(balance);
            PrintReportLine(printer, kReportLeftColumns,
                            {Columns(dates, line, entry, balance, kPrintedDescription, " ")});
            o::AddPrinterLineGap(printer);
            counter.CountLine();
            counter.EndRecord(printer, 1);
        }
    }
}

}  // namespace zorv
