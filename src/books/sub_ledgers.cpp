// The sub-ledgers (purchases, payables, sales, receivables) and the journal of one customer
// on the books window.
#include "books/book_columns.h"
#include "books/form14.h"

#include <optional>

namespace zorv {

using namespace books;

namespace {

// Receivables are the accounts of their class; payables the 買掛金 account itself, since its
// class holds every other current liability as well.
const Form14::BookAccounts kReceivables{"小分類", "小分類2", "売上債権"};
const Form14::BookAccounts kPayables{"勘定科目名", "勘定科目名2", "買掛金"};
constexpr const char* kMoneyClass = "現金預金";
// The first line of the journal of one customer: what its running balance counts.
constexpr const char* kPeriodLinesOnly = "当期の仕訳のみ（前期からの残高を含まず０から）";

// Which sides of the view's current row take in the accounts, with the view's fields resolved
// once.
class TakenIn {
  public:
    TakenIn(const Recordset& rs, const Form14::BookAccounts& accounts)
        : debit_(rs.FieldIndex(accounts.debitField)), credit_(rs.FieldIndex(accounts.creditField)),
          word_(accounts.word) {}
    TakenSides Of(const Recordset& rs) const { return {rs.Text(debit_) == word_, rs.Text(credit_) == word_}; }

  private:
    int debit_, credit_;
    std::string word_;
};

// The account a line that a book takes on both sides or on neither is shown against: the one of
// its two accounts that is not cash or a deposit, the debit account when both or neither are.
class LineSubject {
  public:
    explicit LineSubject(const Recordset& rs) : money_(rs, {"小分類", "小分類2", kMoneyClass}) {}
    const std::string& Of(const Recordset& rs, const JournalLine& line) const {
        TakenSides money = money_.Of(rs);
        return money.debit && !money.credit ? line.creditName : line.debitName;
    }

  private:
    TakenIn money_;
};

}  // namespace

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

const std::vector<Form14::SubLedger>& Form14::SubLedgers() {
    static const std::vector<SubLedger> ledgers = {
        {0, "小分類='売上原価' or 小分類2='売上原価'",
         {"小分類", "小分類2", "売上原価"}, 0, false},
        {3, "勘定科目名='買掛金' or 勘定科目名2='買掛金'", kPayables, 1, true},
        {1, "小分類='売上高' or 小分類2='売上高'", {"小分類", "小分類2", "売上高"}, 1, false},
        {2, "小分類='売上債権' or 小分類2='売上債権'", kReceivables, 0, true},
    };
    return ledgers;
}

std::int64_t Form14::OpeningBalance(const BookAccounts& accounts) {
    std::int64_t sum = 0;
    Recordset& rs = *accountsInUse_;
    if (rs.IsEmpty()) return sum;
    int field = rs.FieldIndex(accounts.debitField);
    int opening = rs.FieldIndex("期首残高");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (rs.Text(field) == accounts.word) sum += rs.Int64(opening);
    return sum;
}

// A balance-sheet ledger opens with its accounts' opening balance, as the cash book does, and
// runs on from it to their balance at the period's end; without any line it still shows an
// opening balance that is not 0.
void Form14::FillClassLedgerList(const SubLedger& ledger) {
    ListBox& list = List3[ledger.listIndex];
    list.Clear();
    if (period_->refusal()) return;
    Recordset& rs = *ledgerView_;
    std::int64_t balance = ledger.opening ? OpeningBalance(ledger.accounts) : 0;
    if (rs.IsEmpty() && balance == 0) return;
    if (ledger.opening) list.AddItem(SubLedgerLine().OpeningLine(BookColumn::Description, kCarriedForward, balance));
    if (rs.IsEmpty()) return;
    JournalFields fields(rs);
    TakenIn taken(rs, ledger.accounts);
    LineSubject subject(rs);
    DateColumn dates;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        JournalLine line = fields.Read(rs);
        BookEntry entry = TakenEntryOf(line, ledger.side, taken.Of(rs), subject.Of(rs, line));
        balance = entry.Apply(balance);
        list.AddItem(SubLedgerLine().Line({dates.Next(line.date), line, entry, balance, DashColumn()}));
    }
}

// The journal of one partner runs what stands open with it: the lines on a receivable or a
// payable move the balance, sided like the ledger of such an account. The partner's first line
// on either decides the side: on a receivable (a debit-side account), what the partner owes
// rises with debits; on a payable, what is owed to the partner rises with credits. A sale or a
// purchase on account and its settlement so fall on opposite sides and cancel out. A line on
// neither (a cash sale, a fee) shows both its amounts and leaves the balance as it was. The
// balance starts at 0, as the partner's opening balance is not kept, and the list's first line
// says so, with that 0 in the balance column.
void Form14::FillCustomerJournalList(const std::string& customerName) {
    ledgerView_ = period_->Open(*db_, "Q_仕訳台帳");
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
    List4.AddItem(CustomerLine().OpeningLine(BookColumn::Description, kPeriodLinesOnly, 0));
    Recordset& rs = *ledgerView_;
    if (!rs.IsEmpty()) {
        JournalFields fields(rs);
        int customer = rs.FieldIndex("取引先");
        TakenIn receivables(rs, kReceivables), payables(rs, kPayables);
        LineSubject subject(rs);
        std::optional<int> side;
        std::int64_t balance = 0;
        DateColumn dates;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.IsNull(customer) || rs.Text(customer) != customerName) continue;
            JournalLine line = fields.Read(rs);
            TakenSides receivable = receivables.Of(rs), payable = payables.Of(rs);
            TakenSides open{receivable.debit || payable.debit, receivable.credit || payable.credit};
            if (!side && (open.debit || open.credit)) side = receivable.debit || receivable.credit ? 0 : 1;
            BookEntry entry = TakenEntryOf(line, side.value_or(0), open, subject.Of(rs, line));
            balance = entry.Apply(balance);
            List4.AddItem(CustomerLine().Line({dates.Next(line.date), line, entry, balance, DashColumn()}));
        }
    }
    ledgerView_->Close();
    ledgerView_.reset();
}

}  // namespace zorv
