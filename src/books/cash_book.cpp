// The cash book of the books window, on screen and on paper.
#include "books/book_columns.h"
#include "books/form14.h"
#include "shell/shared_routines.h"

namespace zorv {

using namespace books;

namespace {

// One row of Q_現金出納帳 as the cash book takes it: money in when cash is debited.
struct CashRow {
    Date date;
    std::string description, customer, counter, bankName, branchName;
    bool moneyIn = false;
    std::int64_t amount = 0;
};

class CashRows {
  public:
    CashRows(const Recordset& rs, std::string cashCode)
        : rs_(rs),
          cashCode_(std::move(cashCode)),
          date_(rs.FieldIndex("日付")),
          description_(rs.FieldIndex("摘要")),
          customer_(rs.FieldIndex("取引先")),
          debitCode_(rs.FieldIndex("借方コード")),
          debitName_(rs.FieldIndex("勘定科目名")),
          creditName_(rs.FieldIndex("勘定科目名2")),
          debitAmount_(rs.FieldIndex("入金")),
          creditAmount_(rs.FieldIndex("出金")),
          bankName_(rs.FieldIndex("銀行名")),
          branchName_(rs.FieldIndex("支店名")) {}

    CashRow Read() const {
        CashRow row;
        row.date = rs_.DateField(date_);
        row.description = rs_.Text(description_);
        row.customer = rs_.Text(customer_);
        row.moneyIn = !rs_.IsNull(debitCode_) && rs_.Text(debitCode_) == cashCode_;
        row.counter = rs_.Text(row.moneyIn ? creditName_ : debitName_);
        row.amount = rs_.Int64(row.moneyIn ? debitAmount_ : creditAmount_);
        row.bankName = rs_.Text(bankName_);
        row.branchName = rs_.Text(branchName_);
        return row;
    }

  private:
    const Recordset& rs_;
    std::string cashCode_;
    int date_, description_, customer_, debitCode_, debitName_, creditName_, debitAmount_, creditAmount_,
        bankName_, branchName_;
};

std::int64_t Apply(std::int64_t balance, const CashRow& row) {
    return row.moneyIn ? balance + row.amount : balance - row.amount;
}

}  // namespace

void Form14::FillCashBookList() {
    List1.Clear();
    if (cashBook_->IsEmpty()) return;
    CashRows rows(*cashBook_, CashCode());
    std::int64_t balance = settings_->Int64("期首現金残高");
    List1.AddItem(Blanks(12) + " " + TextColumn("前期より繰り越し", 39) + " " + Blanks(63) + " " +
                  BalanceColumn(balance));
    DateColumn dates;
    for (cashBook_->MoveFirst(); !cashBook_->Eof(); cashBook_->MoveNext()) {
        CashRow row = rows.Read();
        balance = Apply(balance, row);
        List1.AddItem(dates.Next(row.date) + " " + TextColumn(row.description, 36) + " " +
                      TextColumn(row.customer, 17) + "   " + TextColumn(row.counter, 15) + "  " +
                      (row.moneyIn ? AmountColumn(row.amount) : DashColumn()) + " " +
                      (row.moneyIn ? DashColumn() : AmountColumn(row.amount)) + " " + BalanceColumn(balance) +
                      "  " + TextColumn(row.bankName, 14) + " " + TextColumn(row.branchName, 14));
    }
}

void Form14::PrintCashBook() {
    if (cashBook_->IsEmpty()) return;
    CashRows rows(*cashBook_, CashCode());
    PagedReport report(host().printer(), Header(" 会計 現金出納帳  "), 80);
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
        CashRow row = rows.Read();
        balance = Apply(balance, row);
        report.Line(
            kReportLeftColumns,
            {dates.Next(row.date), " ", TextColumn(row.description, 16), " ", TextColumn(row.customer, 10),
             "   ", TextColumn(row.counter, 12), "  ", row.moneyIn ? AmountColumn(row.amount) : DashColumn(),
             " ", row.moneyIn ? DashColumn() : AmountColumn(row.amount), " ", BalanceColumn(balance), " ",
             TextColumn(row.bankName, 14), TextColumn(row.branchName, 14)});
        report.EndRecord(1);
    }
    report.printer().NewPage();
}

}  // namespace zorv
