#pragma once
// The month-end inclusive-tax journal ("月末消費税仕訳登録（内税）"): for a business that books
// purchases and sales with the tax included (処理方法 "2"), the tax contained in each month's
// taxable purchases and sales on account or in cash is taken out by up to four one-line
// vouchers dated the month's last day: 仮払消費税 against the purchase account, and the sales
// account against 未払消費税.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/consumption_tax.h"
#include "journal/journal_context.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/text/datetime.h"

namespace zorv {

// The tax contained in one row of Q_仕訳台帳 (tax-inclusive amounts): in its debit amount (入金)
// when its debit account is marked 消費税, and in its credit amount (出金) when its credit account
// is, each at the rate in force on the row's own date for its account's rate kind (簡易税率 for an
// account marked 簡易課税), rounded by 端数処理; 0 for a side whose account bears no tax. `purchase`
// marks a debit on a taxable account of 小分類 売上原価 and `sale` a credit on a taxable account of
// 小分類 売上高, the rows the month-end journal counts; `purchaseReturned` a credit on a taxable
// account of 売上原価 and `saleReturned` a debit on a taxable account of 売上高. The month-end
// journal and the closing window's settlement take every row's tax from here.
struct RowInclusiveTax {
    bool debitTaxable = false, creditTaxable = false;
    std::int64_t debitTax = 0, creditTax = 0;
    bool purchase = false, sale = false;
    bool purchaseReturned = false, saleReturned = false;
};
// What the tax of a row's side takes from its account: 消費税, 簡易課税, and whether its 小分類 is
// 売上高 or 売上原価.
struct TaxAccountSide {
    bool taxable = false, simplified = false;
    bool sales = false, costOfSales = false;
};
TaxAccountSide TaxAccountSideOf(bool taxable, bool simplified, std::string_view minorClass);
RowInclusiveTax InclusiveTaxOfRow(const Date& day, std::int32_t debitAmount, const TaxAccountSide& debit,
                                  std::int32_t creditAmount, const TaxAccountSide& credit,
                                  const TaxRateTable& rates, std::string_view rounding);
// The same for the current row of a journal recordset (Q_仕訳台帳's fields).
RowInclusiveTax InclusiveTaxOfRow(const Recordset& journal, Recordset& rates, Recordset& settings);

// The month-end voucher a row of Q_仕訳台帳 is, as the journal holds it now: one that booked
// purchase tax, debited to 仮払消費税 (`inputTaxCode`), or sales tax, credited to 未払消費税
// (`taxPayableCode`). A month-end voucher is known by the number the run gives it for its own
// date; a closing entry is none.
enum class MonthEndTaxRow { None, PurchaseTax, SalesTax };
struct JournalRowKey {
    bool closingEntry = false;
    std::string_view voucherNumber;
    Date date;
    std::string_view debitCode, creditCode;
};
MonthEndTaxRow MonthEndTaxRowOf(const JournalRowKey& row, const std::string& inputTaxCode,
                                const std::string& taxPayableCode);

// The 摘要 of the closing window's tax settlement lines. 外税: the settlement, the interim tax, the
// amount due and the remainder. 内税 under 簡易課税: the settlement, and the line that clears the
// month-end vouchers' 仮払消費税. 内税 under 原則課税: the tax contained in the taxable income, the
// tax contained in the taxable costs, expenses and assets, the month-end vouchers' 未払消費税
// taken off, and their 仮払消費税 cleared.
inline constexpr const char* kTaxSettlementDescription = "消費税精算";
inline constexpr const char* kInterimTaxDescription = "（中間消費税支払）";
inline constexpr const char* kTaxDueDescription = "（確定納付額）";
inline constexpr const char* kTaxRemainderDescription = "（消費税雑収入）";
inline constexpr const char* kSalesTaxDescription = "消費税精算（課税売上の税額）";
inline constexpr const char* kDeductedTaxDescription = "（課税仕入等の税額）";
inline constexpr const char* kMonthEndSalesTaxDescription = "（月末仕訳の未払消費税）";
inline constexpr const char* kInputTaxClearingDescription = "（月末仮払消費税振替）";

// True for the 摘要 of a line a tax settlement writes (a closing row with it is such a line).
bool IsTaxSettlementDescription(std::string_view description);

// True when the file's closing entries hold a tax settlement line.
bool TaxSettlementPosted(Database& db);

// One voucher of the run (one journal row, 追番 1, the amount on both sides).
struct MonthEndTaxVoucher {
    std::string voucherNumber;
    Date date;
    std::string description;
    std::string debitCode;
    std::string creditCode;
    std::int64_t amount = 0;
    // The amount of the voucher that the journal holds under this number already, if any.
    std::optional<std::int64_t> postedAmount;
};

// The vouchers for the journal's taxable rows dated within the fiscal period, every month with
// a non-zero sum included, each row's tax at the rate in force on its own date. A voucher whose
// number the journal holds already carries the amount posted then. `accountCodes` are the codes of
// 仮払消費税, 買掛金, 現金, 未払消費税 and 売掛金. The journal recordset is walked from its first row.
std::vector<MonthEndTaxVoucher> PlanMonthEndTaxVouchers(const JournalWindowContext& context,
                                                        const std::vector<std::string>& accountCodes);

// The run without the question (RunMonthEndTaxJournal has refused what must book nothing): checks the five
// accounts and the period, posts the planned vouchers that are not posted yet in one
// transaction, and names the months posted already whose tax has changed since. Messages for
// what stops it; returns the vouchers posted.
int PostMonthEndInclusiveTaxJournals(const JournalWindowContext& context);

// The button: asks, runs, then reopens the journal (also when nothing was posted). Returns the
// vouchers posted; 0 when the user declines. A tax-exempt business, and a period whose tax the
// closing window has settled already (the settlement would not see vouchers posted after it, so
// the tax would be booked twice), are told so before the question, and nothing is posted.
int RunMonthEndTaxJournal(const JournalWindowContext& context);

}  // namespace zorv
