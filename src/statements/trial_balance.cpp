/*
 * Builds the trial balance as text lines from the accounts recordset, for the closing window's
 * list and for paper. TrialBalanceLines walks the accounts in class order by bookmark, puts each
 * period-end balance in the debit or credit column, and keeps yen sums for the totals line. The
 * window fill and the print both use these lines, so screen and paper show the same text. The unit
 * is read from the statement settings at each fill or print.
 */
#include "statements/trial_balance.h"

#include <cstdlib>

#include "books/book_columns.h"
#include "closing/form34.h"
#include "platform/text/format.h"
#include "shell/shared_state.h"
#include "statements/class_order.h"
#include "statements/statement_options.h"
#include "statements/statement_print.h"

namespace zorv::statements {

namespace {

// Converting before formatting means a total in millions is its yen sum truncated once, not a sum
// of truncated rows.
std::string Field(std::int64_t yen, AmountUnit unit) {
    return AmountField(InUnit(yen, unit), kAmount, kTrialBalanceAmountWidth);
}

// A field that shows its amount unless it is 0.
std::string FieldOrBlank(std::int64_t yen, AmountUnit unit) {
    // A blank keeps the field's full width, so the columns stay aligned on lines with zeros.
    return yen == 0 ? std::string(kTrialBalanceAmountWidth, ' ') : Field(yen, unit);
}

std::string Line(const std::string& debitBalance, const std::string& debitTotal, const std::string& name,
                 const std::string& creditTotal, const std::string& creditBalance) {
    // The full-width space before the name takes two columns; lines align while no figure outgrows
    // its 16-character field.
    return debitBalance + " " + debitTotal + "　" + FitLabel(name, kTrialBalanceNameWidth) + " " + creditTotal +
           " " + creditBalance;
}

}  // namespace

std::vector<std::string> TrialBalanceLines(Recordset& accounts, AmountUnit unit) {
    std::vector<std::string> lines;
    // Yen sums in print order: debit balance, debit total, credit total, credit balance.
    std::int64_t sums[4] = {0, 0, 0, 0};
    // An empty recordset skips the field lookups and yields only the dash line and a totals line
    // of zeros.
    if (!accounts.IsEmpty()) {
        const int name = accounts.FieldIndex("勘定科目名"), side = accounts.FieldIndex("借貸区分"),
                  debitField = accounts.FieldIndex("借方合計"), creditField = accounts.FieldIndex("貸方合計"),
                  balanceField = accounts.FieldIndex("期末残高");
        for (const ClassedRow& row : RowsInClassOrder(accounts)) {
            // Each row is read by moving the recordset to its bookmark, so the recordset's
            // position is changed afterwards.
            accounts.SetBookmark(row.bookmark);
            const std::int64_t debit = accounts.Int64(debitField);
            const std::int64_t credit = accounts.Int64(creditField);
            const std::int64_t balance = accounts.Int64(balanceField);
            // An account with no movement and no balance gets no line and adds nothing to the
            // sums.
            if (debit == 0 && credit == 0 && balance == 0) continue;
            // The balance stands on the account's side, or on the other when it is negative.
            const bool onDebitSide = (books::AccountSide(accounts, side) == 0) == (balance >= 0);
            const std::int64_t debitBalance = onDebitSide ? std::abs(balance) : 0;
            const std::int64_t creditBalance = onDebitSide ? 0 : std::abs(balance);
            lines.push_back(Line(FieldOrBlank(debitBalance, unit), FieldOrBlank(debit, unit), accounts.Text(name),
                                 FieldOrBlank(credit, unit), FieldOrBlank(creditBalance, unit)));
            sums[0] += debitBalance;
            sums[1] += debit;
            sums[2] += credit;
            sums[3] += creditBalance;
        }
    }
    std::string dashes(kTrialBalanceAmountWidth, '-');
    lines.push_back(Line(dashes, dashes, " ", dashes, dashes));
    // Totals are converted from the exact yen sums, so they need not equal the shown figures added
    // up.
    lines.push_back(Line(Field(sums[0], unit), Field(sums[1], unit), " ", Field(sums[2], unit), Field(sums[3], unit)));
    return lines;
}

void PrintTrialBalance(Printer& printer, Recordset& accounts, AmountUnit unit, const std::function<void()>& header) {
    // With no accounts the statement is printed with an empty header function, so no header
    // appears.
    bool hasRows = !accounts.IsEmpty();
    PrintColumn column;
    for (const std::string& line : TrialBalanceLines(accounts, unit)) column.Line(line);
    PrintStatement(printer, hasRows ? header : std::function<void()>(), column);
}

}  // namespace zorv::statements

// --- The trial balance of the closing window: tab 1 (List3) and its print ---

namespace zorv {

void Form34::FillTrialBalance() {
    // Each fill switches the shared edit mode off.
    Shared().EditEnabled = false;
    const statements::AmountUnit unit = statements::StatementUnit(Settings());
    // The caption is reset on every fill, so it names the unit the list's figures are in.
    Label9[0].setCaption(statements::UnitCaption(unit));
    List3.Clear();
    for (const std::string& line : statements::TrialBalanceLines(AccountsInUse(), unit)) List3.AddItem(line);
}

void Form34::PrintTrialBalance(Printer& printer) {
    // The header lambda captures printer by reference and may be called again for each continued
    // page.
    statements::PrintTrialBalance(printer, AccountsInUse(), statements::StatementUnit(Settings()),
                                  [&] { PrintReportHeader(printer, false, "合計残高試算表"); });
}

}  // namespace zorv
