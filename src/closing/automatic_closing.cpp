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

namespace zorv {

namespace {

constexpr const char* kSettlementTitle = "精算仕訳自動作成";
constexpr const char* kClosingTitle = "決算処理";
constexpr const char* kDepreciationAccount = "減価償却費";
constexpr int kLinesPerVoucher = 10;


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
                 ClosingLine(*date, "（中間消費税支払）", received, 0, interim, interimPaid),
                 ClosingLine(*date, "（確定納付額）", received, 0, due, amountDue),
                 ClosingLine(*date, "（消費税雑収入）", received, 0, income, remainder)};
        for (std::int64_t amount : {taxReceived, taxPaid, interimPaid, amountDue}) {
            if (FitsAmountColumn(amount)) continue;
            Beep();
            MsgBox("消費税精算の金額が記録できる範囲を超えています", MsgButtons::Ok, kSettlementTitle);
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
        // The tax contained in the period's taxable sales and purchases, closing entries included,
        // row by row at each row's own rate, as the month-end journal takes it.
        std::int64_t tax = 0;
        {
            const std::unique_ptr<Recordset> rows = db_->OpenRecordset(
                R"(SELECT * FROM "Q_仕訳台帳" WHERE "日付" BETWEEN ? AND ? AND ("小分類" = ? OR "小分類2" = ?))",
                {Value(period.start), Value(period.end), Value("売上原価"), Value("売上高")}, RecordsetType::Snapshot);
            for (; !rows->Eof(); rows->MoveNext()) {
                const RowInclusiveTax row = InclusiveTaxOfRow(*rows, *taxRates_, *settings_);
                tax += row.saleTax - row.purchaseTax;
            }
        }
        // What the month-end vouchers booked already is not booked again; their purchase tax is
        // cleared from 仮払消費税 against 未払消費税, so that 未払消費税 moves by the tax once.
        const std::string inputTax = LookupAccountCode(*chart_, "仮払消費税");
        const MonthEndTaxBooked booked =
            inputTax.empty() ? MonthEndTaxBooked{} : BookedMonthEndTax(*db_, period.start, period.end, inputTax, due);
        const std::int64_t amount = tax - (booked.salesTax - booked.purchaseTax);
        if (!FitsAmountColumn(amount) || !FitsAmountColumn(booked.purchaseTax)) {
            Beep();
            MsgBox("消費税精算の金額が記録できる範囲を超えています", MsgButtons::Ok, kSettlementTitle);
            return false;
        }
        const bool monthEndBooked = booked.salesTax != 0 || booked.purchaseTax != 0;
        if (amount != 0 || !monthEndBooked)
            lines.push_back(ClosingLine(*date, kTaxSettlementDescription, taxes, amount, due, amount));
        if (booked.purchaseTax != 0)
            lines.push_back(
                ClosingLine(*date, kInputTaxClearingDescription, due, booked.purchaseTax, inputTax, booked.purchaseTax));
        if (lines.empty()) {
            MsgBox("消費税は月末の消費税仕訳で計上済みです（未払消費税 " + Format(booked.salesTax, kAmount) +
                       "）\n精算仕訳はありません",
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
