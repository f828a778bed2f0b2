// The sub-ledgers (purchases, payables, sales, receivables) and the journal of one customer
// on the books window.
#include "books/book_columns.h"
#include "books/form14.h"

namespace zorv {

using namespace books;

const BookLayout& Form14::SubLedgerLine() {
    static const BookLayout line{{BookColumn::Date, 0, kDateWidth},          {BookColumn::Description, 1, 40},
                                 {BookColumn::Customer, 1, 13},             {BookColumn::Counter, 3, 15},
                                 {BookColumn::FirstAmount, 2, kAmountWidth}, {BookColumn::SecondAmount, 1, kAmountWidth},
                                 {BookColumn::Balance, 1, kBalanceWidth},    {BookColumn::Bank, 1, 14},
                                 {BookColumn::Branch, 2, 14}};
    return line;
}

// The customer's own name is not a column of the journal of one customer.
const BookLayout& Form14::CustomerLine() {
    static const BookLayout line{{BookColumn::Date, 0, kDateWidth},          {BookColumn::Description, 1, 36},
                                 {BookColumn::Counter, 3, 15},             {BookColumn::FirstAmount, 2, kAmountWidth},
                                 {BookColumn::SecondAmount, 1, kAmountWidth}, {BookColumn::Balance, 1, kBalanceWidth},
                                 {BookColumn::Bank, 1, 14},                 {BookColumn::Branch, 2, 14}};
    return line;
}

void Form14::FillClassLedgerList(const SubLedger& ledger) {
    ListBox& list = List3[ledger.listIndex];
    list.Clear();
    Recordset& rs = *ledgerView_;
    if (rs.IsEmpty()) return;
    JournalFields fields(rs);
    int debitTest = rs.FieldIndex(ledger.debitField);
    int creditTest = rs.FieldIndex(ledger.creditField);
    std::int64_t balance = 0;
    DateColumn dates;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        JournalLine line = fields.Read(rs);
        BookEntry entry = SidedEntryOf(line, ledger.side,
                                       rs.Text(ledger.side == 0 ? debitTest : creditTest) == ledger.word);
        balance = entry.Apply(balance);
        list.AddItem(SubLedgerLine().Line({dates.Next(line.date), line, entry, balance, DashColumn()}));
    }
}

void Form14::FillCustomerJournalList(const std::string& customerName) {
    ledgerView_ = db_->OpenRecordset("Q_仕訳台帳");
    for (int i = 1; i <= 4; ++i) Label9[i].setCaption("");
    if (!customers_->IsEmpty() && !customers_->Eof() && !customers_->Bof()) {
        std::string rank = customers_->Text("取引先ランク");
        std::int64_t closingDay = customers_->Int64("締日");
        std::int64_t paymentDays = customers_->Int64("支払日");
        if (!rank.empty()) Label9[1].setCaption("ランク：" + rank);
        if (closingDay != 0) Label9[2].setCaption("締日：" + std::to_string(closingDay) + "日");
        if (paymentDays != 0) Label9[3].setCaption("支払日：" + std::to_string(paymentDays) + "日後");
        Label9[4].setCaption("取引内容：" + customers_->Text("取引内容"));
    }
    List4.Clear();
    Recordset& rs = *ledgerView_;
    if (!rs.IsEmpty()) {
        JournalFields fields(rs);
        int customer = rs.FieldIndex("取引先");
        int debitSide = rs.FieldIndex("借貸区分");
        // The reference side is the first account in use's; with none in use, the debit side.
        int referenceSide = accountsInUse_->IsEmpty() || accountsInUse_->Eof()
                                ? 0
                                : AccountSide(*accountsInUse_, accountsInUse_->FieldIndex("借貸区分"));
        // The credit-side rule leaves the untouched column blank, the debit-side rule dashes it.
        std::string filler = referenceSide == 0 ? DashColumn() : Blanks(kAmountWidth);
        std::int64_t balance = 0;
        DateColumn dates;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.IsNull(customer) || rs.Text(customer) != customerName) continue;
            JournalLine line = fields.Read(rs);
            // A row whose debit account has no side (its code is missing from the chart) is
            // on neither side: it takes the rule's other branch, not the debit-side one.
            int rowSide = rs.IsNull(debitSide) ? -1 : rs.Int(debitSide);
            BookEntry entry = SidedEntryOf(line, referenceSide, rowSide == (referenceSide == 0 ? 0 : 1));
            balance = entry.Apply(balance);
            List4.AddItem(CustomerLine().Line({dates.Next(line.date), line, entry, balance, filler}));
        }
    }
    ledgerView_->Close();
    ledgerView_.reset();
}

}  // namespace zorv
