// The sub-ledgers (purchases, payables, sales, receivables) and the journal of one customer
// on the books window.
#include "books/book_columns.h"
#include "books/form14.h"

namespace zorv {

using namespace books;

namespace {

// The fields of a journal view that the sub-ledgers and the customer journal read.
struct ViewFields {
    explicit ViewFields(const Recordset& rs)
        : date(rs.FieldIndex("日付")),
          description(rs.FieldIndex("摘要")),
          customer(rs.FieldIndex("取引先")),
          debitName(rs.FieldIndex("勘定科目名")),
          creditName(rs.FieldIndex("勘定科目名2")),
          debitSide(rs.FieldIndex("借貸区分")),
          debitAmount(rs.FieldIndex("入金")),
          creditAmount(rs.FieldIndex("出金")),
          bankName(rs.FieldIndex("銀行名")),
          branchName(rs.FieldIndex("支店名")) {}
    int date, description, customer, debitName, creditName, debitSide, debitAmount, creditAmount, bankName,
        branchName;
};

// What a row adds to a list: the counter account, the amount on the debit (借方) or credit
// (貸方) side, and whether it raises the balance.
struct Entry {
    std::string counter;
    bool debitColumn;
    std::int64_t amount;
    bool raises;
};

// A row whose own side is the debit side shows its 入金 in the 借方 column with the credit
// account as counter account; otherwise its 出金 in the 貸方 column against the debit account.
Entry MakeEntry(const Recordset& rs, const ViewFields& f, bool debitRow, bool raises) {
    if (debitRow) return {rs.Text(f.creditName), true, rs.Int64(f.debitAmount), raises};
    return {rs.Text(f.debitName), false, rs.Int64(f.creditAmount), raises};
}

std::int64_t Apply(std::int64_t balance, const Entry& e) {
    return e.raises ? balance + e.amount : balance - e.amount;
}

}  // namespace

void Form14::FillClassLedgerList(const SubLedger& ledger) {
    ListBox& list = List3[ledger.listIndex];
    list.Clear();
    Recordset& rs = *ledgerView_;
    if (rs.IsEmpty()) return;
    ViewFields f(rs);
    int debitTest = rs.FieldIndex(ledger.debitField);
    int creditTest = rs.FieldIndex(ledger.creditField);
    std::int64_t balance = 0;
    DateColumn dates;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Entry e = ledger.side == 0 ? (rs.Text(debitTest) == ledger.word ? MakeEntry(rs, f, true, true)
                                                                        : MakeEntry(rs, f, false, false))
                                   : (rs.Text(creditTest) == ledger.word ? MakeEntry(rs, f, false, true)
                                                                         : MakeEntry(rs, f, true, false));
        balance = Apply(balance, e);
        list.AddItem(dates.Next(rs.DateField(f.date)) + " " + TextColumn(rs.Text(f.description), 40) + " " +
                     TextColumn(rs.Text(f.customer), 13) + "   " + TextColumn(e.counter, 15) + "  " +
                     (e.debitColumn ? AmountColumn(e.amount) : DashColumn()) + " " +
                     (e.debitColumn ? DashColumn() : AmountColumn(e.amount)) + " " + BalanceColumn(balance) +
                     " " + TextColumn(rs.Text(f.bankName), 14) + "  " +
                     TextColumn(rs.Text(f.branchName), 14));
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
        ViewFields f(rs);
        // The reference side is the first account in use's; with none in use, the debit side.
        int referenceSide =
            accountsInUse_->IsEmpty() || accountsInUse_->Eof() ? 0 : accountsInUse_->Int("借貸区分");
        std::int64_t balance = 0;
        DateColumn dates;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.IsNull(f.customer) || rs.Text(f.customer) != customerName) continue;
            int rowSide = rs.Int(f.debitSide);
            Entry e = referenceSide == 0 ? MakeEntry(rs, f, rowSide == 0, rowSide == 0)
                                         : MakeEntry(rs, f, rowSide != 1, rowSide == 1);
            // The credit-side rule leaves the untouched column blank, the debit-side rule dashes it.
            std::string filler = referenceSide == 0 ? DashColumn() : Blanks(kAmountWidth);
            balance = Apply(balance, e);
            List4.AddItem(
                dates.Next(rs.DateField(f.date)) + " " + TextColumn(rs.Text(f.description), 36) + "   " +
                TextColumn(e.counter, 15) + "  " + (e.debitColumn ? AmountColumn(e.amount) : filler) + " " +
                (e.debitColumn ? filler : AmountColumn(e.amount)) + " " + BalanceColumn(balance) + " " +
                TextColumn(rs.Text(f.bankName), 14) + "  " + TextColumn(rs.Text(f.branchName), 14));
        }
    }
    ledgerView_->Close();
    ledgerView_.reset();
}

}  // namespace zorv
