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
#include <string_view>
#include <unordered_map>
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
    // 簡易課税: the sales (売上高) less the sales returned, and the cost of sales (売上原価) less
    // the purchases returned.
    std::int64_t salesClassTax = 0, costClassTax = 0;
    // What the month-end vouchers booked: sales tax credited to 未払消費税, purchase tax debited
    // to 仮払消費税. Those vouchers are not counted as rows.
    std::int64_t bookedSalesTax = 0, bookedPurchaseTax = 0;
};

// An account as the settlement reads a journal row's side of it: the debit side from T_勘定科目
// and the credit side from T_勘定科目2, as Q_仕訳台帳 joins them; the side (借貸区分, read as the
// ledger reads it) and whether it is part of the year's result from T_勘定科目 on both sides. A
// code neither table has is an account of the credit side that bears no tax, as the join reads it.
struct SettlementAccount {
    std::string name;
    TaxAccountSide tax;
    bool income = true;  // an account of the credit side: its taxable credits are income
    bool periodResult = false;
};
using SettlementChart = std::unordered_map<std::string, SettlementAccount, AccountCodeHash, std::equal_to<>>;

struct SettlementCharts {
    SettlementChart debit, credit;
    const SettlementAccount& Debit(std::string_view code) const { return Find(debit, code); }
    const SettlementAccount& Credit(std::string_view code) const { return Find(credit, code); }

  private:
    static const SettlementAccount& Find(const SettlementChart& chart, std::string_view code) {
        static const SettlementAccount kNone;
        const auto found = chart.find(code);
        return found == chart.end() ? kNone : found->second;
    }
};

SettlementCharts ReadSettlementCharts(Database& db) {
    SettlementCharts charts;
    const std::unique_ptr<Recordset> accounts = db.OpenRecordset(
        R"(SELECT "勘定科目コード", "勘定科目名", "小分類", "消費税", "簡易課税", "借貸区分", "大分類", "中分類"
             FROM "T_勘定科目")",
        {}, RecordsetType::Snapshot);
    const int side = accounts->FieldIndex("借貸区分");
    for (; !accounts->Eof(); accounts->MoveNext()) {
        SettlementAccount& account = charts.debit[accounts->Text("勘定科目コード")];
        account.name = accounts->Text("勘定科目名");
        account.tax = TaxAccountSideOf(accounts->Bool("消費税"), accounts->Bool("簡易課税"), accounts->Text("小分類"));
        account.income = books::AccountSide(*accounts, side) == 1;
        account.periodResult = statements::IsPeriodResultAccount(accounts->Text("大分類"), accounts->Text("中分類"));
        SettlementAccount& asCredit = charts.credit[accounts->Text("勘定科目コード")];
        asCredit.income = account.income;
        asCredit.periodResult = account.periodResult;
    }
    const std::unique_ptr<Recordset> credits = db.OpenRecordset(
        R"(SELECT "勘定科目コード2", "勘定科目名2", "小分類2", "消費税2", "簡易課税2" FROM "T_勘定科目2")", {},
        RecordsetType::Snapshot);
    for (; !credits->Eof(); credits->MoveNext()) {
        SettlementAccount& account = charts.credit[credits->Text("勘定科目コード2")];
        account.name = credits->Text("勘定科目名2");
        account.tax = TaxAccountSideOf(credits->Bool("消費税2"), credits->Bool("簡易課税2"), credits->Text("小分類2"));
    }
    return charts;
}

// What the 外税 settlement clears, net of returns and corrections: the tax received (仮受消費税's
// credits less its debits), the tax paid and the interim payments (仮払消費税's and 仮払金's
// debits less their credits), by account name, over the rows that are not closing entries.
struct ExclusiveTaxTotals {
    std::int64_t received = 0, paid = 0, interim = 0;
};

void AddExclusiveTax(ExclusiveTaxTotals& totals, const JournalRowCodes& row, const SettlementAccount& debit,
                     const SettlementAccount& credit) {
    // Earlier settlements are closing rows and do not count; returns and corrections do.
    if (row.ClosingEntry()) return;
    auto net = [&](const char* name) -> std::int64_t {
        return (debit.name == name ? row.debitAmount : 0) - (credit.name == name ? row.creditAmount : 0);
    };
    totals.received -= net("仮受消費税");
    totals.paid += net("仮払消費税");
    totals.interim += net("仮払金");
}

// A journal row's date, read once for the rows of one day (the walk meets them together).
class RowDates {
  public:
    const Date& Of(std::string_view text) {
        if (text != text_) {
            text_.assign(text);
            const std::optional<DateTime> parsed = ParseDateTimeText(text_);
            date_ = parsed ? parsed->date : Date{};
        }
        return date_;
    }

  private:
    std::string text_{"-"};
    Date date_;
};

struct InclusiveTaxWalk {
    const SettlementCharts& charts;
    const TaxRateTable& rates;
    std::string_view rounding;
    const std::string& inputTaxCode;
    const std::string& taxPayableCode;
    RowDates dates;
    InclusiveTaxTotals totals;

    void Add(const JournalRowCodes& row, const SettlementAccount& debit, const SettlementAccount& credit) {
        const bool closingEntry = row.ClosingEntry();
        // Only a row on 仮払消費税 or 未払消費税 can be a month-end voucher: the others' numbers
        // are not read.
        if (row.debitCode == inputTaxCode || row.creditCode == taxPayableCode) {
            switch (MonthEndTaxRowOf(
                {closingEntry, row.VoucherNumber(), dates.Of(row.DateText()), row.debitCode, row.creditCode},
                inputTaxCode, taxPayableCode)) {
                case MonthEndTaxRow::PurchaseTax:
                    totals.bookedPurchaseTax += row.debitAmount;
                    return;
                case MonthEndTaxRow::SalesTax:
                    totals.bookedSalesTax += row.creditAmount;
                    return;
                case MonthEndTaxRow::None:
                    break;
            }
        }
        // An earlier settlement's lines are no sale and no purchase.
        if (closingEntry && IsTaxSettlementDescription(row.Description())) return;
        if (!debit.tax.taxable && !credit.tax.taxable) return;
        const Date& day = dates.Of(row.DateText());

        RowInclusiveTax tax =
            InclusiveTaxOfRow(day, row.debitAmount, debit.tax, row.creditAmount, credit.tax, rates, rounding);
        // An asset moved against a cost, expense, loss or income that bears no tax is bought
        // from no one and sold to no one: a depreciation charge, a write-off, the loss on a
        // sale (the price is what the money account received), a charge put back.
        const bool assetAgainstResult = !debit.periodResult && credit.periodResult && !tax.creditTaxable;
        const bool resultAgainstAsset = debit.periodResult && !credit.periodResult && !tax.debitTaxable;
        if (assetAgainstResult) tax.debitTaxable = false;
        if (resultAgainstAsset) tax.creditTaxable = false;
        if (tax.sale) totals.salesClassTax += tax.creditTax;
        if (tax.saleReturned) totals.salesClassTax -= tax.debitTax;
        if (tax.purchase) totals.costClassTax += tax.debitTax;
        if (tax.purchaseReturned) totals.costClassTax -= tax.creditTax;
        if (tax.debitTaxable) {
            if (debit.income)
                totals.incomeTax -= tax.debitTax;
            else
                totals.deductibleTax += tax.debitTax;
        }
        if (tax.creditTaxable) {
            if (credit.income)
                totals.incomeTax += tax.creditTax;
            else
                totals.deductibleTax -= tax.creditTax;
        }
    }
};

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

bool Form34::RefusedForUncountedRows(const FiscalPeriod& period, const AccountSumsByCode& sums, const char* title) {
    const std::optional<std::string> refusal = UncountedRowsRefusal(*db_, period, sums);
    if (!refusal) return false;
    Beep();
    MsgBox(*refusal + "\n" + kNothingPosted, MsgButtons::Ok, title);
    return true;
}

bool Form34::ConfirmPostingDate(const Date& date, const char* title) {
    return ConfirmVoucherDate(host(), *settings_, date, "登録", title, title);
}

bool Form34::RegisterTaxSettlementEntry(std::optional<CountedJournal>& counted) {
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

    // One walk of the period's journal gives the settlement its sums, the refusal of rows the
    // totals cannot count its account sums, and the statements refreshed after it their totals.
    CountedJournal count;
    count.dataVersion = db_->DataVersion();
    const SettlementCharts charts = ReadSettlementCharts(*db_);
    auto walkJournal = [&](const auto& takeRow) {
        count.sums = SumPeriodJournal(
            *db_, R"("T_仕訳")", period.start, period.end,
            [&](const JournalRowCodes& row) { takeRow(row, charts.Debit(row.debitCode), charts.Credit(row.creditCode)); },
            RowFields::WithVoucher);
    };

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
        ExclusiveTaxTotals tax;
        walkJournal([&tax](const JournalRowCodes& row, const SettlementAccount& debit, const SettlementAccount& credit) {
            AddExclusiveTax(tax, row, debit, credit);
        });
        const std::int64_t taxReceived = tax.received, taxPaid = tax.paid, interimPaid = tax.interim;
        std::int64_t amountDue = taxReceived - interimPaid - taxPaid;
        // The amount paid is rounded down to whole thousands and the rest taken as income; a
        // refund is paid to the yen, so 未払消費税 takes all of it.
        const std::int64_t remainder = amountDue > 0 ? amountDue % 1000 : 0;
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
        const TaxRateTable rates(*taxRates_);
        InclusiveTaxWalk tax{charts, rates, rounding, inputTax, due, {}, {}};
        walkJournal([&tax](const JournalRowCodes& row, const SettlementAccount& debit, const SettlementAccount& credit) {
            tax.Add(row, debit, credit);
        });
        const InclusiveTaxTotals& totals = tax.totals;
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
    if (RefusedForUncountedRows(period, count.sums, kSettlementTitle)) return false;
    if (!ConfirmPostingDate(*date, kSettlementTitle)) return false;
    if (TaxSettlementPosted(*db_) &&
        MsgBox("消費税の精算仕訳は登録済みです　もう一度作成しますか？", MsgButtons::YesNoDefaultNo, kSettlementTitle,
               MsgIcon::Question) != MsgResult::Yes)
        return false;
    try {
        // The lines as the walk would have counted them: a closing date after the period (asked
        // about above) puts them outside it.
        if (*date >= period.start && *date <= period.end)
            for (const JournalLine& line : lines)
                AddToAccountSums(count.sums, line.debitCode, line.debitAmount, line.creditCode, line.creditAmount);
        PostClosingLines(*db_, *closingJournal_, std::move(lines), Now());
        counted = std::move(count);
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
