// The automatic closing journals: the consumption-tax settlement voucher and the depreciation
// journal. Each returns true when it wrote lines, so that the closing journal is read again.
//
// Both post closing rows dated with the closing date of the date boxes, as vouchers of at most
// ten lines that each take a free 伝票番号 of their own, in one transaction. When the period
// already holds such a journal the user is asked before another is posted (No by default), so a
// second press or a double click posts nothing unless the user says so. A closing date before
// the period is refused and one after it asked about first, as the journal window does it.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "books/book_columns.h"
#include "closing/form34.h"
#include "journal/accounts_in_use.h"
#include "journal/code_lookup.h"
#include "journal/consumption_tax.h"
#include "journal/form9.h"
#include "journal/month_end_tax.h"
#include "journal/period_journal.h"
#include "journal/voucher_rows.h"
#include "shell/messages.h"
#include "shell/period_db.h"
#include "statements/class_order.h"

namespace zorv {

namespace {

constexpr const char* kSettlementTitle = "精算仕訳自動作成";
constexpr const char* kClosingTitle = "決算処理";
constexpr const char* kDepreciationAccount = "減価償却費";
constexpr int kLinesPerVoucher = 10;
constexpr const char* kBeyondRange = "消費税精算の金額が記録できる範囲を超えています";


// The sum of `amount` over the period's journal rows that meet `condition` (one bound parameter).
// The settlement settles the tax of the rows dated within the fiscal period, both ends included:
// vouchers of the next period entered before the year update belong to that period's settlement.
std::int64_t PeriodSum(Database& db, const FiscalPeriod& period, const char* amount, const std::string& condition,
                       const Value& parameter) {
    return db
        .QueryValue(std::string("SELECT COALESCE(SUM(\"") + amount + "\"), 0) FROM \"Q_仕訳台帳\" WHERE " + condition +
                        " AND \"日付\" BETWEEN ? AND ?",
                    {parameter, Value(period.start), Value(period.end)})
        .Int64();
}

// The net debit of the account with `name` over the period's journal rows that are not closing
// entries: its debits (入金 on the debit side) less its credits (出金 on the credit side).
std::int64_t NetDebit(Database& db, const FiscalPeriod& period, const std::string& name) {
    return PeriodSum(db, period, "入金", "\"勘定科目名\" = ? AND \"決算仕訳\" = 0", Value(name)) -
           PeriodSum(db, period, "出金", "\"勘定科目名2\" = ? AND \"決算仕訳\" = 0", Value(name));
}

// Adds `lines` to the closing journal as vouchers of at most ten lines: each voucher takes the
// next free 伝票番号 from the clock and numbers its lines from 1. All lines or none.
void PostClosingLines(Database& db, Recordset& closingJournal, std::vector<JournalLine> lines, const DateTime& now) {
    Transaction transaction(db);
    std::string number;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k % kLinesPerVoucher == 0) number = NextFreeStamp(db, "Q_仕訳台帳", "伝票番号", now);
        lines[k].voucherNumber = number;
        lines[k].lineNumber = static_cast<int>(k % kLinesPerVoucher) + 1;
        lines[k].closingEntry = true;
        AddJournalRow(closingJournal, lines[k]);
    }
    transaction.Commit();
}

JournalLine ClosingLine(const Date& date, std::string description, std::string debitCode, std::int64_t debit,
                        std::string creditCode, std::int64_t credit) {
    JournalLine line;
    line.date = date;
    line.description = std::move(description);
    line.debitCode = std::move(debitCode);
    line.creditCode = std::move(creditCode);
    line.debitAmount = static_cast<std::int32_t>(debit);
    line.creditAmount = static_cast<std::int32_t>(credit);
    return line;
}

// The tax contained in the period's journal (the rows dated within the fiscal period, closing
// entries included), each side of a row taxed by InclusiveTaxOfRow, as the 内税 settlement takes it.
struct InclusiveTaxTotals {
    // 原則課税: the taxable income, credits on a taxable account of the credit side (借貸区分 1,
    // a sale) less the debits on it (a sale returned); the taxable costs, expenses and assets,
    // debits on any other taxable account less the credits on it (a return, a disposal).
    std::int64_t incomeTax = 0, deductibleTax = 0;
    // 簡易課税: the sales (売上高) and the cost of sales (売上原価), as the month-end journal counts them.
    std::int64_t salesClassTax = 0, costClassTax = 0;
    // What the month-end vouchers booked: sales tax credited to 未払消費税, purchase tax debited
    // to 仮払消費税. Those vouchers are not counted as rows.
    std::int64_t bookedSalesTax = 0, bookedPurchaseTax = 0;
};

// An account of the credit side, as the ledger reads its 借貸区分: its taxable credits are income.
bool IncomeAccount(const Recordset& rows, const char* sideField) {
    return books::AccountSide(rows, rows.FieldIndex(sideField)) == 1;
}

InclusiveTaxTotals SumInclusiveTax(Database& db, const FiscalPeriod& period, Recordset& rates,
                                   Recordset& settings, const std::string& inputTaxCode,
                                   const std::string& taxPayableCode) {
    InclusiveTaxTotals totals;
    const std::unique_ptr<Recordset> rows = db.OpenRecordset(
        R"(SELECT q.*, k."借貸区分" AS "借貸区分2", d."大分類" AS "debitClass", d."中分類" AS "debitGroup",
                  k."大分類" AS "creditClass", k."中分類" AS "creditGroup" FROM "Q_仕訳台帳" q
             LEFT JOIN "T_勘定科目" d ON d."勘定科目コード" = q."借方コード"
             LEFT JOIN "T_勘定科目" k ON k."勘定科目コード" = q."貸方コード"
            WHERE q."日付" BETWEEN ? AND ?)",
        {Value(period.start), Value(period.end)}, RecordsetType::Snapshot);
    for (; !rows->Eof(); rows->MoveNext()) {
        const MonthEndTaxRow monthEnd = MonthEndTaxRowOf(*rows, inputTaxCode, taxPayableCode);
        if (monthEnd == MonthEndTaxRow::PurchaseTax) totals.bookedPurchaseTax += rows->Int64("入金");
        if (monthEnd == MonthEndTaxRow::SalesTax) totals.bookedSalesTax += rows->Int64("出金");
        if (monthEnd != MonthEndTaxRow::None) continue;
        // An earlier settlement's lines are no sale and no purchase.
        if (IsTaxSettlementLine(*rows)) continue;

        RowInclusiveTax tax = InclusiveTaxOfRow(*rows, rates, settings);
        // An asset moved against a cost, expense, loss or income that bears no tax is bought
        // from no one and sold to no one: a depreciation charge, a write-off, the loss on a
        // sale (the price is what the money account received), a charge put back.
        const bool debitResult = statements::IsPeriodResultAccount(rows->Text("debitClass"), rows->Text("debitGroup"));
        const bool creditResult =
            statements::IsPeriodResultAccount(rows->Text("creditClass"), rows->Text("creditGroup"));
        const bool assetAgainstResult = !debitResult && creditResult && !tax.creditTaxable;
        const bool resultAgainstAsset = debitResult && !creditResult && !tax.debitTaxable;
        if (assetAgainstResult) tax.debitTaxable = false;
        if (resultAgainstAsset) tax.creditTaxable = false;
        if (tax.sale) totals.salesClassTax += tax.creditTax;
        if (tax.purchase) totals.costClassTax += tax.debitTax;
        if (tax.debitTaxable) {
            if (IncomeAccount(*rows, "借貸区分"))
                totals.incomeTax -= tax.debitTax;
            else
                totals.deductibleTax += tax.debitTax;
        }
        if (tax.creditTaxable) {
            if (IncomeAccount(*rows, "借貸区分2"))
                totals.incomeTax += tax.creditTax;
            else
                totals.deductibleTax -= tax.creditTax;
        }
    }
    return totals;
}

// One line of an 内税 settlement: `amount` from the debit account to the credit account.
struct SettlementPart {
    const char* description;
    std::string debitCode, creditCode;
    std::int64_t amount;
};

// 原則課税: the tax contained in the taxable income booked to 未払消費税 and the tax contained in
// the taxable costs, expenses and assets deducted from it, each against 租税公課 (`taxesCode`),
// so that 未払消費税 moves by the tax due. What the month-end vouchers booked is taken off: the
// 未払消費税 they credited goes back to 租税公課, and the 仮払消費税 they debited is cleared to it.
std::vector<SettlementPart> InclusiveSettlement(const InclusiveTaxTotals& totals,
                                                const std::string& taxesCode, const std::string& dueCode,
                                                const std::string& inputTaxCode) {
    std::vector<SettlementPart> parts = {{kSalesTaxDescription, taxesCode, dueCode, totals.incomeTax},
                                         {kDeductedTaxDescription, dueCode, taxesCode, totals.deductibleTax}};
    if (totals.bookedSalesTax != 0)
        parts.push_back({kMonthEndSalesTaxDescription, dueCode, taxesCode, totals.bookedSalesTax});
    if (totals.bookedPurchaseTax != 0)
        parts.push_back({kInputTaxClearingDescription, taxesCode, inputTaxCode, totals.bookedPurchaseTax});
    return parts;
}

// 簡易課税: the tax in the sales less the tax in the cost of sales, as far as the month-end
// vouchers have not booked it, to 未払消費税 against 租税公課; their 仮払消費税 is cleared against
// 未払消費税. Nothing when the month-end vouchers booked it all.
std::vector<SettlementPart> SimplifiedInclusiveSettlement(const InclusiveTaxTotals& totals,
                                                          const std::string& taxesCode,
                                                          const std::string& dueCode,
                                                          const std::string& inputTaxCode) {
    const std::int64_t amount =
        totals.salesClassTax - totals.costClassTax - (totals.bookedSalesTax - totals.bookedPurchaseTax);
    const bool monthEndBooked = totals.bookedSalesTax != 0 || totals.bookedPurchaseTax != 0;
    std::vector<SettlementPart> parts;
    if (amount != 0 || !monthEndBooked)
        parts.push_back({kTaxSettlementDescription, taxesCode, dueCode, amount});
    if (totals.bookedPurchaseTax != 0)
        parts.push_back({kInputTaxClearingDescription, dueCode, inputTaxCode, totals.bookedPurchaseTax});
    return parts;
}

}  // namespace

bool Form34::RefusedForPeriod(const FiscalPeriod& period, const char* refusal, const char* title) {
    // The journals are dated and summed by the period: without sound dates a settlement of 0, or
    // lines dated outside the year, would be posted without a word.
    const std::optional<std::string> message = UnsoundPeriodRefusal(period, refusal, kNothingPosted);
    if (!message) return false;
    Beep();
    MsgBox(*message, MsgButtons::Ok, title);
    return true;
}

bool Form34::RefusedForAccounts(const std::vector<JournalLine>& lines, const char* title) {
    const std::optional<std::string> message = AutomaticJournalOutOfUse(*db_, *chart_, lines);
    if (!message) return false;
    Beep();
    MsgBox(*message, MsgButtons::Ok, title);
    return true;
}

bool Form34::RefusedForUncountedRows(const FiscalPeriod& period, const char* title) {
    const std::optional<std::string> refusal = UncountedRowsRefusal(*db_, period);
    if (!refusal) return false;
    Beep();
    MsgBox(*refusal + "\n" + kNothingPosted, MsgButtons::Ok, title);
    return true;
}

bool Form34::ConfirmPostingDate(const Date& date, const char* title) {
    return ConfirmVoucherDate(host(), *settings_, date, "登録", title, title);
}

bool Form34::RegisterTaxSettlementEntry() {
    const std::string filing = settings_->Text("申告区分");
    const std::string method = settings_->Text("処理方法");
    if (filing == "1" || (method != "1" && method != "2")) return false;  // 免税, 別途入力, 税計算なし
    const FiscalPeriod period = FiscalPeriodOf(*settings_);
    if (RefusedForPeriod(period, "消費税の精算仕訳を作成できません。", kSettlementTitle)) return false;

    const std::optional<Date> date = DateFromComboTexts(Combo2[0].Text(), Combo2[1].Text(), Combo2[2].Text());
    if (!date) {
        Beep();
        MsgBox(kBadDate);
        return false;
    }

    std::vector<JournalLine> lines;
    if (method == "1") {  // 外税
        const std::string received = LookupAccountCode(*chart_, "仮受消費税");
        const std::string paid = LookupAccountCode(*chart_, "仮払消費税");
        const std::string interim = LookupAccountCode(*chart_, "仮払金");
        const std::string due = LookupAccountCode(*chart_, "未払消費税");
        const std::string income = LookupAccountCode(*chart_, "雑収入");
        if (received.empty() || paid.empty() || interim.empty() || due.empty() || income.empty()) {
            MsgBox("勘定科目が登録されていません　仮受消費税、仮払消費税、仮払金、未払消費税、雑収入", MsgButtons::OkCancel,
                   kSettlementTitle);
            return false;
        }
        // Earlier settlements are closing rows and do not count; returns and corrections do.
        const std::int64_t taxReceived = -NetDebit(*db_, period, "仮受消費税");
        const std::int64_t taxPaid = NetDebit(*db_, period, "仮払消費税");
        const std::int64_t interimPaid = NetDebit(*db_, period, "仮払金");
        std::int64_t amountDue = taxReceived - interimPaid - taxPaid;
        const std::int64_t remainder = amountDue % 1000;  // with the sign of the amount due
        amountDue -= remainder;
        lines = {ClosingLine(*date, kTaxSettlementDescription, received, taxReceived, paid, taxPaid),
                 ClosingLine(*date, kInterimTaxDescription, received, 0, interim, interimPaid),
                 ClosingLine(*date, kTaxDueDescription, received, 0, due, amountDue),
                 ClosingLine(*date, kTaxRemainderDescription, received, 0, income, remainder)};
        for (std::int64_t amount : {taxReceived, taxPaid, interimPaid, amountDue}) {
            if (FitsAmountColumn(amount)) continue;
            Beep();
            MsgBox(kBeyondRange, MsgButtons::Ok, kSettlementTitle);
            return false;
        }
    } else {  // 内税
        const std::string taxes = LookupAccountCode(*chart_, "租税公課");
        const std::string due = LookupAccountCode(*chart_, "未払消費税");
        if (taxes.empty() || due.empty()) {
            MsgBox("租税公課、未払消費税の勘定科目が登録されていません", MsgButtons::OkCancel, kSettlementTitle);
            return false;
        }
        const std::string rounding = settings_->Text("端数処理");
        if (rounding != kRoundDown && rounding != kRoundHalfUp && rounding != kRoundUp) {
            Beep();
            MsgBox("端数処理が設定されていないため消費税を計算できません", MsgButtons::Ok, kSettlementTitle);
            return false;
        }
        const std::string inputTax = LookupAccountCode(*chart_, "仮払消費税");
        const InclusiveTaxTotals totals = SumInclusiveTax(*db_, period, *taxRates_, *settings_, inputTax, due);
        const std::vector<SettlementPart> parts =
            filing == "3" ? InclusiveSettlement(totals, taxes, due, inputTax)
                          : SimplifiedInclusiveSettlement(totals, taxes, due, inputTax);
        for (const SettlementPart& part : parts) {
            if (FitsAmountColumn(part.amount)) continue;
            Beep();
            MsgBox(kBeyondRange, MsgButtons::Ok, kSettlementTitle);
            return false;
        }
        for (const SettlementPart& part : parts)
            lines.push_back(ClosingLine(*date, part.description, part.debitCode, part.amount, part.creditCode,
                                        part.amount));
        if (lines.empty()) {
            MsgBox("消費税は月末の消費税仕訳で計上済みです（未払消費税 " +
                       Format(totals.bookedSalesTax, kAmount) + "）\n精算仕訳はありません",
                   MsgButtons::Ok, kSettlementTitle);
            return false;
        }
    }

    if (RefusedForAccounts(lines, kSettlementTitle)) return false;
    // The settlement sums the period's journal: beside a row the totals cannot count, it would
    // settle a tax the totals do not show, and be short once the row is mended.
    if (RefusedForUncountedRows(period, kSettlementTitle)) return false;
    if (!ConfirmPostingDate(*date, kSettlementTitle)) return false;
    if (TaxSettlementPosted(*db_) &&
        MsgBox("消費税の精算仕訳は登録済みです　もう一度作成しますか？", MsgButtons::YesNoDefaultNo, kSettlementTitle,
               MsgIcon::Question) != MsgResult::Yes)
        return false;
    try {
        PostClosingLines(*db_, *closingJournal_, std::move(lines), Now());
    } catch (const DbError& error) {
        ReportDbFailure(error);
    }
    return true;  // read the closing journal again, also after a failed write
}

bool Form34::RegisterDepreciationJournal() {
    if (MsgBox("固定資産台帳から減価償却費の仕訳を作成します よろしいですか？", MsgButtons::YesNo, kClosingTitle) !=
        MsgResult::Yes)
        return false;
    if (RefusedForPeriod(FiscalPeriodOf(*settings_), "減価償却費の仕訳を作成できません。", kClosingTitle)) return false;
    const std::optional<Date> date = DateFromComboTexts(Combo2[0].Text(), Combo2[1].Text(), Combo2[2].Text());
    if (!date) {
        Beep();
        MsgBox(kBadDate);
        return false;
    }
    const std::string expenseCode = LookupAccountCode(*chart_, kDepreciationAccount);
    if (expenseCode.empty()) {
        Beep();
        MsgBox("減価償却費の勘定科目が登録されていません", MsgButtons::Ok, kClosingTitle);
        return false;
    }

    std::vector<JournalLine> lines;
    {
        std::unique_ptr<Recordset> assets = db_->OpenRecordset("Q_固定資産台帳", RecordsetType::Snapshot);
        for (; !assets->Eof(); assets->MoveNext()) {
            const std::string number = assets->Text("管理番号"), name = assets->Text("名称");
            const std::string code = assets->Text("勘定科目コード");
            if (code.empty() || LookupAccountName(*chart_, code).empty()) {
                Beep();
                MsgBox("固定資産「" + number + " " + name + "」の" +
                           (code.empty() ? std::string("勘定科目が設定されていません")
                                         : UnregisteredCodeMessage(code, "固定資産管理")),
                       MsgButtons::Ok, kClosingTitle);
                return false;
            }
            const std::int32_t charge = assets->Int("減価償却費");
            // A charge stored before the register refused negative figures would write the asset up.
            if (charge < 0) {
                Beep();
                MsgBox("固定資産「" + number + " " + name + "」の減価償却費がマイナスです（" + Format(std::int64_t{charge}, kAmount) +
                           "）\n導入初期設定の固定資産管理で0以上の減価償却費を入力してから、もう一度作成してください" +
                           kNothingPostedLine,
                       MsgButtons::Ok, kClosingTitle);
                return false;
            }
            lines.push_back(ClosingLine(*date, number + name, expenseCode, charge, code, charge));
        }
    }
    if (lines.empty()) return false;  // an empty register posts nothing
    if (RefusedForAccounts(lines, kClosingTitle)) return false;
    if (!ConfirmPostingDate(*date, kClosingTitle)) return false;

    // A line of an earlier run: a closing row from 減価償却費 to an asset's account that bears
    // the asset's number and name.
    const Value earlier = db_->QueryValue(
        R"(SELECT 1 FROM "Q_決算仕訳台帳" j JOIN "Q_固定資産台帳" f
             ON j."摘要" = COALESCE(f."管理番号", '') || COALESCE(f."名称", '') AND j."貸方コード" = f."勘定科目コード"
            WHERE j."借方コード" = ? LIMIT 1)",
        {expenseCode});
    if (!earlier.IsNull() && MsgBox("減価償却費の仕訳は登録済みです　もう一度作成しますか？", MsgButtons::YesNoDefaultNo,
                                    kClosingTitle, MsgIcon::Question) != MsgResult::Yes)
        return false;
    try {
        PostClosingLines(*db_, *closingJournal_, std::move(lines), Now());
    } catch (const DbError& error) {
        ReportDbFailure(error);
    }
    return true;
}

}  // namespace zorv
