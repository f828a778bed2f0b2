/*
 * Plans and posts the month-end vouchers that take the tax out of tax-inclusive purchases and
 * sales. RunMonthEndTaxJournal refuses an exempt or already settled period, asks the user, then
 * calls PostMonthEndInclusiveTaxJournals. That function looks up the five account codes, checks
 * the period, and has PlanMonthEndTaxVouchers walk the journal recordset. The planner takes each
 * row's tax from InclusiveTaxOfRow and sums it per calendar month into four voucher kinds, chosen
 * by the counter account. Posting writes only the vouchers whose number the journal lacks, all in
 * one transaction. MonthEndTaxRowOf recognises those numbers when the journal is read back.
 */
#include "journal/month_end_tax.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "journal/accounts_in_use.h"
#include "journal/code_lookup.h"
#include "journal/consumption_tax.h"
#include "journal/period_journal.h"
#include "platform/text/format.h"
#include "shell/messages.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"

namespace zorv {

namespace {

// The five accounts, in the order of the codes handed to the planner.
constexpr std::array<const char*, 5> kTaxJournalAccounts = {"仮払消費税", "買掛金", "現金", "未払消費税",
                                                            "売掛金"};
// Indexes the code vector built from kTaxJournalAccounts, so both must keep the same order.
enum AccountIndex { kInputTax, kPayable, kCash, kTaxPayable, kReceivable };

constexpr const char* kMonthEndTitle = "月末の消費税仕訳登録（内税）";
constexpr const char* kPostedTaxChanged =
    "次の消費税仕訳は既に登録されていますが、金額が現在の集計と異なります。仕訳を確認してください。";

// One calendar month's accumulator in the planner.
struct MonthTotals {
    // Gives both the month-end date and the month number shown in the description.
    Date reference;                      // the first counted row of the month
    // Indexed by VoucherKind.
    std::array<std::int64_t, 4> sums{};  // purchases on account, in cash; sales on account, in cash
    // Overwritten by every counted purchase row, so the month's last such row decides it.
    std::string purchaseAccount;         // 借方コード of the month's last purchase row
    std::string salesAccount;            // 貸方コード of the month's last sale row
};

// The amount of the voucher posted under `voucherNumber`, if the journal holds one.
std::optional<std::int64_t> PostedAmount(Database& db, const std::string& voucherNumber) {
    // HAVING count(*) > 0 yields no row when no line carries the number, which the IsNull check
    // below reads as not posted. The coalesce makes a posted voucher whose 入金 is all Null read as
    // 0 rather than as absent.
    const Value amount = db.QueryValue(
        R"(SELECT coalesce(sum("入金"), 0) FROM "T_仕訳" WHERE "伝票番号" = ? HAVING count(*) > 0)",
        {voucherNumber});
    if (amount.IsNull()) return std::nullopt;
    return amount.Int64();
}

// The voucher kinds of a month, in posting order.
enum VoucherKind { kPurchasesOnAccount, kPurchasesInCash, kSalesOnAccount, kSalesInCash, kVoucherKinds };

// The number of a month's voucher of `kind`, dated `monthEnd`: 2024/04/300001 and 2024/04/300002
// for the purchases, 2404300003 and 2404300004 for the sales.
std::string MonthEndVoucherNumber(const Date& monthEnd, int kind) {
    // MonthEndTaxRowOf rebuilds this number from a row's own date, so both must use this same
    // format. The trailing kind + 1 keeps a month's four numbers distinct.
    return Format(monthEnd, kind < kSalesOnAccount ? "yyyy/mm/dd" : "yymmdd") + "000" + std::to_string(kind + 1);
}

// Every line a tax settlement writes, by its 摘要.
constexpr const char* kSettlementDescriptions[] = {
    kTaxSettlementDescription,    kInterimTaxDescription,      kTaxDueDescription,
    kTaxRemainderDescription,     kSalesTaxDescription,        kDeductedTaxDescription,
    kMonthEndSalesTaxDescription, kInputTaxClearingDescription};

constexpr const char* kRunFailed = "月末消費税仕訳を登録できませんでした。\n";
constexpr const char* kExemptMessage = "申告区分が免税のため、消費税の仕訳は作成しません";
constexpr const char* kSettledMessage =
    "消費税の精算仕訳が登録済みのため、月末の消費税仕訳は作成しません\n"
    "作成するときは、決算仕訳の消費税精算仕訳を削除してから作成し、精算仕訳を登録し直してください";

// True, after saying why, when the run must book nothing: the business is exempt (申告区分 "1"),
// or the closing window has settled the tax already.
bool RefusedRun(const JournalWindowContext& context) {
    // 申告区分 is read only when settings has a current row; the settlement query runs only for a
    // business that is not exempt.
    const char* why = nullptr;
    if (!context.settings.Bof() && !context.settings.Eof() && context.settings.Text("申告区分") == "1")
        why = kExemptMessage;
    else if (TaxSettlementPosted(context.database))
        why = kSettledMessage;
    // Any DbError from the query propagates to RunMonthEndTaxJournal.
    if (!why) return false;
    context.host.MsgBox(why, MsgButtons::Ok, kMonthEndTitle);
    return true;
}

}  // namespace

// The string_view comparison matches by content, not by pointer.
bool IsTaxSettlementDescription(std::string_view description) {
    return std::find(std::begin(kSettlementDescriptions), std::end(kSettlementDescriptions), description) !=
           std::end(kSettlementDescriptions);
}

bool TaxSettlementPosted(Database& db) {
    // One placeholder per description, so the IN list follows kSettlementDescriptions as it grows.
    std::string sql = R"(SELECT 1 FROM "Q_決算仕訳台帳" WHERE "摘要" IN ()";
    std::vector<Value> descriptions;
    for (const char* description : kSettlementDescriptions) {
        sql += descriptions.empty() ? "?" : ", ?";
        descriptions.emplace_back(description);
    }
    // A non-Null value means at least one closing row carries a settlement 摘要.
    return !db.QueryValue(sql + ") LIMIT 1", descriptions).IsNull();
}

// The two sides are independent: a row taxable on both sides gets both taxes, each at the rate for
// its own simplified flag on `day`.
RowInclusiveTax InclusiveTaxOfRow(const Date& day, std::int32_t debitAmount, const TaxAccountSide& debit,
                                  std::int32_t creditAmount, const TaxAccountSide& credit,
                                  const TaxRateTable& rates, std::string_view rounding) {
    RowInclusiveTax tax;
    if (debit.taxable) {
        tax.debitTaxable = true;
        tax.debitTax = ComputeTaxInclusive(debitAmount, rates.RateOn(day, debit.simplified), rounding);
        tax.purchase = debit.costOfSales;
        tax.saleReturned = debit.sales;
    }
    if (credit.taxable) {
        tax.creditTaxable = true;
        tax.creditTax = ComputeTaxInclusive(creditAmount, rates.RateOn(day, credit.simplified), rounding);
        tax.sale = credit.sales;
        tax.purchaseReturned = credit.costOfSales;
    }
    return tax;
}

TaxAccountSide TaxAccountSideOf(bool taxable, bool simplified, std::string_view minorClass) {
    // The flags set here decide which of purchase, sale and the two return flags InclusiveTaxOfRow
    // marks.
    return {taxable, simplified, minorClass == "売上高", minorClass == "売上原価"};
}

RowInclusiveTax InclusiveTaxOfRow(const Recordset& journal, Recordset& rates, Recordset& settings) {
    const TaxAccountSide debit = TaxAccountSideOf(journal.Bool("消費税"), journal.Bool("簡易課税"), journal.Text("小分類"));
    const TaxAccountSide credit =
        TaxAccountSideOf(journal.Bool("消費税2"), journal.Bool("簡易課税2"), journal.Text("小分類2"));
    // Returning early keeps a row without tax from building a rate table or reading the rounding
    // setting.
    if (!debit.taxable && !credit.taxable) return {};  // the rate table is then not read
    return InclusiveTaxOfRow(journal.DateField("日付"), journal.Int("入金"), debit, journal.Int("出金"), credit,
                             TaxRateTable(rates), ReadRounding(settings));
}

MonthEndTaxRow MonthEndTaxRowOf(const JournalRowKey& row, const std::string& inputTaxCode,
                                const std::string& taxPayableCode) {
    // Closing entries and undated rows are never month-end vouchers.
    if (row.closingEntry || row.date.isNull()) return MonthEndTaxRow::None;
    // The number of a kind is made only for a row on that kind's account.
    const bool purchaseTax = row.debitCode == inputTaxCode, salesTax = row.creditCode == taxPayableCode;
    // Kinds 0 and 1 are tried only when the debit is 仮払消費税, and kinds 2 and 3 only when the credit
    // is 未払消費税. For example, a row dated 2024/04/30 that debits 仮払消費税 with number 2024/04/300002
    // matches kind 1 and gives PurchaseTax. The same number on a row dated 2024/04/15 matches
    // nothing.
    for (int kind = 0; kind < kVoucherKinds; ++kind) {
        if (kind < kSalesOnAccount ? !purchaseTax : !salesTax) continue;
        if (row.voucherNumber == MonthEndVoucherNumber(row.date, kind))
            return kind < kSalesOnAccount ? MonthEndTaxRow::PurchaseTax : MonthEndTaxRow::SalesTax;
    }
    return MonthEndTaxRow::None;
}

std::vector<MonthEndTaxVoucher> PlanMonthEndTaxVouchers(const JournalWindowContext& context,
                                                        const std::vector<std::string>& accountCodes) {
    Recordset& settings = context.settings;
    const Date start = settings.DateField("会計期間開始日");
    const Date end = settings.DateField("会計期間終了日");

    // Keyed by (year, month), so iteration, and with it the voucher order, runs chronologically.
    std::map<std::pair<int, int>, MonthTotals> months;
    Recordset& rs = context.journal;
    if (!rs.IsEmpty()) {
        // The field indexes are looked up once rather than by name on every row.
        const int date = rs.FieldIndex("日付"), debit = rs.FieldIndex("借方コード"),
                  credit = rs.FieldIndex("貸方コード");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const Date day = rs.DateField(date);
            // Undated rows and rows outside the fiscal period count in no month.
            if (day.isNull() || day < start || day > end) continue;
            const RowInclusiveTax tax = InclusiveTaxOfRow(rs, context.taxRates, settings);
            // Returns (purchaseReturned, saleReturned) are not counted.
            if (!tax.purchase && !tax.sale) continue;
            const std::string creditCode = rs.Text(credit), debitCode = rs.Text(debit);
            MonthTotals& month = months[{day.year, day.month}];
            if (month.reference.isNull()) month.reference = day;
            // A purchase counts only when it is credited to 買掛金 or 現金; any other credit account
            // adds nothing. For example, 11,000 debited to a 売上原価 account at a 10% rate, credited
            // to 買掛金, adds its contained tax of 1,000 to sums[kPurchasesOnAccount].
            if (tax.purchase && (creditCode == accountCodes[kPayable] || creditCode == accountCodes[kCash])) {
                month.sums[creditCode == accountCodes[kPayable] ? kPurchasesOnAccount : kPurchasesInCash] +=
                    tax.debitTax;
                month.purchaseAccount = debitCode;
            }
            if (tax.sale && (debitCode == accountCodes[kReceivable] || debitCode == accountCodes[kCash])) {
                month.sums[debitCode == accountCodes[kReceivable] ? kSalesOnAccount : kSalesInCash] +=
                    tax.creditTax;
                month.salesAccount = creditCode;
            }
        }
    }

    static const char* const kTexts[kVoucherKinds] = {"仮払消費税（買掛金）", "仮払消費税（現金)",
                                                      "未払消費税（売掛金）", "未払消費税（現金）"};
    std::vector<MonthEndTaxVoucher> vouchers;
    for (const auto& [key, month] : months) {
        // The last day of the month: for April this is day 30.
        const Date monthEnd{month.reference.year, month.reference.month,
                            o::DaysInMonth(static_cast<std::int16_t>(month.reference.year),
                                           static_cast<std::int16_t>(month.reference.month))};
        for (int k = 0; k < kVoucherKinds; ++k) {
            // A zero sum makes no voucher, so a month yields from zero to four vouchers.
            if (month.sums[k] == 0) continue;
            MonthEndTaxVoucher v;
            v.voucherNumber = MonthEndVoucherNumber(monthEnd, k);
            // Looked up per voucher, so the poster can skip or compare vouchers already in the
            // journal.
            v.postedAmount = PostedAmount(context.database, v.voucherNumber);
            v.date = monthEnd;
            // Gives a 摘要 such as "4月分" followed by the kind's text.
            v.description = Format(std::int64_t{month.reference.month}, "#0") + "月分" + kTexts[k];
            // Purchase kinds debit 仮払消費税 against the month's last purchase account; sales kinds
            // debit the last sales account against 未払消費税.
            v.debitCode = k < kSalesOnAccount ? accountCodes[kInputTax] : month.salesAccount;
            v.creditCode = k < kSalesOnAccount ? month.purchaseAccount : accountCodes[kTaxPayable];
            v.amount = month.sums[k];
            vouchers.push_back(std::move(v));
        }
    }
    return vouchers;
}

int PostMonthEndInclusiveTaxJournals(const JournalWindowContext& context) {
    Host& host = context.host;
    // Each stop returns 0, that is, no vouchers posted.
    auto refuse = [&host](const std::string& message) {
        host.Beep();
        host.MsgBox(message);
        return 0;
    };
    try {
        std::vector<std::string> codes;
        // The codes are pushed in kTaxJournalAccounts order, which the planner reads through
        // AccountIndex; the first missing account stops the run.
        for (const char* name : kTaxJournalAccounts) {
            codes.push_back(LookupAccountCode(context.chart, name));
            if (codes.back().empty())
                return refuse(std::string("勘定科目に「") + name + "」が登録されていません");
        }
        // FiscalPeriodOf reads the current settings row, so one must exist.
        if (context.settings.Bof() || context.settings.Eof()) return refuse("会計期間が登録されていません");
        const FiscalPeriod period = FiscalPeriodOf(context.settings);
        if (const auto refusal = UnsoundPeriodRefusal(period, "月末の消費税仕訳を作成できません。", kNothingPosted))
            return refuse(*refusal);

        const std::vector<MonthEndTaxVoucher> vouchers = PlanMonthEndTaxVouchers(context, codes);
        for (const MonthEndTaxVoucher& v : vouchers) {
            // Each row stores its amount as int32 (see the cast below), so an out-of-range sum
            // stops the run before anything is written.
            if (v.amount < std::numeric_limits<std::int32_t>::min() ||
                v.amount > std::numeric_limits<std::int32_t>::max())
                return refuse("消費税額が大きすぎるため仕訳を登録できません（" + v.description + "）");
        }

        // The vouchers not posted yet, all checked before any is written; a posted one whose
        // amount the journal no longer gives is left to the user.
        std::vector<JournalLine> newRows;
        std::string changed;
        for (const MonthEndTaxVoucher& v : vouchers) {
            // A voucher already posted is never rewritten; when its amount differs it is only
            // listed for the message.
            if (v.postedAmount) {
                if (*v.postedAmount != v.amount)
                    changed += "\n" + v.description + "　登録済 " + Format(*v.postedAmount, kAmount) +
                               "　集計 " + Format(v.amount, kAmount);
                continue;
            }
            JournalLine& row = newRows.emplace_back();
            row.voucherNumber = v.voucherNumber;
            row.lineNumber = 1;
            row.date = v.date;
            row.description = v.description;
            row.debitCode = v.debitCode;
            row.creditCode = v.creditCode;
            row.debitAmount = row.creditAmount = static_cast<std::int32_t>(v.amount);
        }
        // The rows are checked before the transaction opens, so a refusal writes nothing.
        if (const auto refusal = AutomaticJournalOutOfUse(context.database, context.chart, newRows))
            return refuse(*refusal);
        // The run sums the period's journal: beside a row the totals cannot count, its months
        // would book a tax the totals do not show.
        if (const auto refusal = UncountedRowsRefusal(context.database, period))
            return refuse(*refusal + "\n" + kNothingPosted);

        // Every new row is added before the single Commit.
        Transaction transaction(context.database);
        for (const JournalLine& row : newRows) AddJournalRow(context.journal, row);
        transaction.Commit();
        // The difference message comes after the commit, so the new vouchers are posted even when
        // some older ones differ.
        if (!changed.empty()) {
            host.Beep();
            host.MsgBox(std::string(kPostedTaxChanged) + changed);
        }
        // Counts only the rows written now, not the vouchers found already posted.
        return static_cast<int>(newRows.size());
    } catch (const DbError& error) {
        // A DbError from the lookups, the planning or the posting lands here and counts as nothing
        // posted.
        return refuse(std::string(kRunFailed) + error.what());
    }
}

int RunMonthEndTaxJournal(const JournalWindowContext& context) {
    try {
        // RefusedRun queries the database outside the poster's try block, so its DbError is caught
        // here.
        if (RefusedRun(context)) return 0;
    } catch (const DbError& error) {
        context.host.Beep();
        context.host.MsgBox(std::string(kRunFailed) + error.what());
        return 0;
    }
    if (context.host.MsgBox(
            "月別の「仕入」、「売上」消費税（内税）を集計して仕訳を作成します　よろしいですか？",
            MsgButtons::YesNo, kMonthEndTitle) != MsgResult::Yes)
        return 0;
    // The busy cursor stays up through posting and the reopen below.
    BusyCursor busy(context.host);  // the period's journal summed, posted and read again
    const int posted = PostMonthEndInclusiveTaxJournals(context);
    // The journal is reopened even when nothing was posted or the run was refused after the
    // question.
    if (context.reopenJournal) context.reopenJournal();
    return posted;
}

}  // namespace zorv
