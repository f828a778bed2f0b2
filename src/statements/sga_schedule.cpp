/*
 * Builds the SG&A schedule from the accounts in use and turns it into the lines of tab 5's list or
 * into a printed statement. Both paths format every line with ScheduleLine, so screen and paper
 * share the label width and amount field. The tab reads each account's movement, the paper its
 * balance, and the paper version hands the lines to PrintStatement, which breaks a long schedule
 * over pages.
 */
#include "statements/sga_schedule.h"

#include "closing/form34.h"
#include "statements/statement_options.h"
#include "statements/statement_print.h"

namespace zorv::statements {

namespace {

const char* const kSgaClass = "販売管理費";

// 勘定科目名 fitted to its width, one blank, the amount in the statements' field.
std::string ScheduleLine(const std::string& label, std::int64_t yen, AmountUnit unit) {
    return FitLabel(label, kSgaNameWidth) + " " +
           AmountField(InUnit(yen, unit), kStatementAmount, kStatementAmountWidth);
}

}  // namespace

SgaSchedule BuildSgaSchedule(Recordset& accounts, SgaAmount amount) {
    SgaSchedule schedule;
    if (accounts.IsEmpty()) return schedule;
    // Rows are read in the recordset's order from the first match, so an SG&A account standing
    // after a row of another 小分類 is never reached.
    accounts.FindFirst("小分類", kSgaClass);
    if (accounts.NoMatch()) return schedule;
    int minor = accounts.FieldIndex("小分類");
    int name = accounts.FieldIndex("勘定科目名");
    int balance = accounts.FieldIndex("期末残高");
    int debit = accounts.FieldIndex("借方合計");
    int credit = accounts.FieldIndex("貸方合計");
    for (; !accounts.Eof(); accounts.MoveNext()) {
        std::string group = accounts.Text(minor);
        if (!group.empty() && group != kSgaClass) break;
        // An account with a 0 balance is left out on the tab too, whatever its movement.
        if (accounts.Int64(balance) == 0) continue;
        // Movement example: 借方合計 120000 and 貸方合計 20000 give 100000.
        std::int64_t figure = amount == SgaAmount::Balance ? accounts.Int64(balance)
                                                           : accounts.Int64(debit) - accounts.Int64(credit);
        schedule.lines.push_back({accounts.Text(name), figure});
        schedule.total += figure;
    }
    return schedule;
}

std::vector<std::string> SgaScheduleLines(const SgaSchedule& schedule, AmountUnit unit) {
    std::vector<std::string> lines;
    for (const SgaLine& line : schedule.lines) lines.push_back(ScheduleLine(line.name, line.amount, unit));
    lines.push_back(" ");
    lines.push_back(ScheduleLine("合計", schedule.total, unit));
    return lines;
}

void PrintSgaSchedule(Printer& printer, const SgaSchedule& schedule, AmountUnit unit,
                      const std::function<void()>& header) {
    PrintColumn column;
    // The account lines carry no gaps; PrintStatement adds the header on each page and the final
    // new page.
    column.BlankLine();
    for (const SgaLine& line : schedule.lines) column.Line(ScheduleLine(line.name, line.amount, unit), false);
    column.BlankLine();
    column.Line(ScheduleLine("合計", schedule.total, unit), false);
    PrintStatement(printer, header, column);
}

}  // namespace zorv::statements

// --- The SG&A schedule of the closing window: tab 5 (List7) and its print ---

namespace zorv {

void Form34::FillSgaSchedule() {
    const statements::AmountUnit unit = statements::StatementUnit(Settings());
    Label9[3].setCaption(statements::UnitCaption(unit));
    // The list is cleared first, so a refill never doubles its lines; the unit caption is set
    // beside it.
    List7.Clear();
    for (const std::string& line : statements::SgaScheduleLines(
             statements::BuildSgaSchedule(AccountsInUse(), statements::SgaAmount::Movement), unit))
        List7.AddItem(line);
}

void Form34::PrintSgaSchedule(Printer& printer, bool omitBusinessLine) {
    statements::PrintSgaSchedule(printer, statements::BuildSgaSchedule(AccountsInUse(), statements::SgaAmount::Balance),
                                 statements::StatementUnit(Settings()),
                                 [&] { PrintReportHeader(printer, omitBusinessLine, "販売費及び一般管理費内訳書"); });
}

}  // namespace zorv
