/*
 * Sorts the accounts whose 中分類 is 製造原価 into a ManufacturingCost by their 小分類, then lays that cost
 * out as the manufacturing cost report for tab 6 and for paper. AddManufacturingAccount is the one
 * place a balance is sorted into a field. BuildManufacturingCost and the income statement's row
 * reader both feed it, so the two statements share one cost. ReportLines describes the report
 * once; ManufacturingCostLines and PrintManufacturingCostReport each render it, and the screen
 * keeps or expands lines that the paper drops.
 */
#include "statements/manufacturing_cost.h"

#include "books/book_columns.h"
#include "closing/form34.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"
#include "statements/statement_options.h"
#include "statements/statement_print.h"

namespace zorv::statements {

namespace {

const char* const kManufacturingGroup = "製造原価";

// A line of the report: a heading, a blank (screen only), an amount line, or the section line
// of the labour costs (paper only; on the screen it is a heading and an amount line).
struct ReportLine {
    // Rule, like Blank, is drawn only on the screen; the printed report skips both.
    enum Kind { Heading, Blank, Amount, Section, Rule } kind;
    std::string screenLabel;
    std::string paperLabel;
    std::int64_t amount = 0;
};

// The two 合計 amounts are computed here: materials adds opening materials and purchases (100 + 400
// gives 500), and withWork adds opening work in progress to the total cost. Every other amount
// comes straight from the cost's fields and methods.
std::vector<ReportLine> ReportLines(const ManufacturingCost& cost) {
    const std::int64_t materials = cost.openingMaterials + cost.purchases;
    const std::int64_t withWork = cost.TotalCost() + cost.openingWork;
    return {
        {ReportLine::Heading, "Ⅰ　材料費", "Ⅰ　材料費"},
        {ReportLine::Blank, "", ""},
        {ReportLine::Amount, "期首材料棚卸高", "期首原材料棚卸高", cost.openingMaterials},
        {ReportLine::Amount, "当期材料仕入高", "当期材料仕入高", cost.purchases},
        {ReportLine::Amount, "　　　　　合計", "　　　　　　　合計", materials},
        {ReportLine::Amount, "期末材料棚卸高", "期末原材料棚卸高", cost.closingMaterials},
        {ReportLine::Amount, "当期材料費", "　　　　　当期材料費", cost.MaterialCost()},
        {ReportLine::Blank, "", ""},
        {ReportLine::Section, "Ⅱ　労務費", "Ⅱ　労務費", cost.labour},
        {ReportLine::Blank, "", ""},
        {ReportLine::Heading, "Ⅲ　製造経費", "Ⅲ　製造経費"},
        {ReportLine::Blank, "", ""},
        {ReportLine::Amount, "製造経費", "製造経費", cost.expenses},
        {ReportLine::Blank, "", ""},
        {ReportLine::Amount, "当期総製造費用", "当期総製造費用", cost.TotalCost()},
        {ReportLine::Amount, "期首仕掛品棚卸高", "期首仕掛品棚卸高", cost.openingWork},
        {ReportLine::Amount, "　　　　　合計", "　　　　　　　合計", withWork},
        {ReportLine::Amount, "期末仕掛品棚卸高", "期末仕掛品棚卸高", cost.closingWork},
        {ReportLine::Rule, "", ""},
        {ReportLine::Amount, "当期製造原価（Ⅰ+Ⅱ+Ⅲ）", "当期製造原価（Ⅰ+Ⅱ+Ⅲ）", cost.CostOfGoodsManufactured()},
    };
}

// The line is six spaces, then the label fitted to 30 columns, then a 14-column amount, so every
// screen amount ends in the same column.
std::string ScreenAmountLine(const std::string& label, std::int64_t yen, AmountUnit unit) {
    return std::string(6, ' ') + FitLabel(label, 30) + AmountField(InUnit(yen, unit), kStatementAmount, 14);
}

}  // namespace

bool IsManufacturingAccount(const std::string& middle) {
    return middle == kManufacturingGroup;
}

void AddManufacturingAccount(ManufacturingCost& cost, const std::string& minor, int side, std::int64_t balance) {
    // Balances are given a debit-side sign: a debit account adds its balance and a credit account
    // subtracts it. The closing inventories negate this again, so they hold credit-side amounts: a
    // debit balance of 300 on 期末材料棚卸高 leaves closingMaterials at -300, and a credit balance of 300
    // leaves it at 300.
    const std::int64_t debitSide = side == 0 ? balance : -balance;
    // Names are matched exactly. Any 小分類 not named in these branches, an empty one included, is
    // counted as a manufacturing expense.
    if (minor == "期首材料棚卸高" || minor == "期首原材料棚卸高")
        cost.openingMaterials += debitSide;
    else if (minor == "材料費" || minor == "原材料仕入高" || minor == "原材料仕入れ値引き戻し高")
        cost.purchases += debitSide;
    else if (minor == "期末材料棚卸高" || minor == "期末原材料棚卸高")
        cost.closingMaterials -= debitSide;
    else if (minor == "労務費")
        cost.labour += debitSide;
    else if (minor == "期首仕掛品棚卸高")
        cost.openingWork += debitSide;
    else if (minor == "期末仕掛品棚卸高")
        cost.closingWork -= debitSide;
    else
        cost.expenses += debitSide;
}

// Walks every row from the first and moves the recordset's cursor, keeping only 製造原価 rows. It uses
// the period balance only, never the debit or credit totals. An empty recordset gives an all-zero
// cost.
ManufacturingCost BuildManufacturingCost(Recordset& accounts) {
    ManufacturingCost cost;
    if (accounts.IsEmpty()) return cost;
    const int middle = accounts.FieldIndex("中分類"), minor = accounts.FieldIndex("小分類"),
              side = accounts.FieldIndex("借貸区分"), balance = accounts.FieldIndex("期末残高");
    for (accounts.MoveFirst(); !accounts.Eof(); accounts.MoveNext()) {
        if (!IsManufacturingAccount(accounts.Text(middle))) continue;
        AddManufacturingAccount(cost, accounts.Text(minor), books::AccountSide(accounts, side), accounts.Int64(balance));
    }
    return cost;
}

std::vector<std::string> ManufacturingCostLines(const ManufacturingCost& cost, AmountUnit unit) {
    std::vector<std::string> lines;
    for (const ReportLine& line : ReportLines(cost)) {
        switch (line.kind) {
            case ReportLine::Heading:
                lines.push_back(line.screenLabel);
                break;
            case ReportLine::Blank:
                lines.push_back("  ");
                break;
            case ReportLine::Amount:
                lines.push_back(ScreenAmountLine(line.screenLabel, line.amount, unit));
                break;
            // On the screen the labour section becomes three lines: its heading, a blank, and an
            // amount line labelled 労務費.
            case ReportLine::Section:
                lines.push_back(line.screenLabel);
                lines.push_back("  ");
                lines.push_back(ScreenAmountLine("労務費", line.amount, unit));
                break;
            case ReportLine::Rule:
                lines.push_back("      ---------------------------");
                break;
        }
    }
    return lines;
}

void PrintManufacturingCostReport(Printer& printer, const ManufacturingCost& cost, AmountUnit unit,
                                  const std::function<void()>& header) {
    // When every amount is zero nothing reaches the printer: no page is started and header is
    // never called.
    if (cost.AllZero()) return;
    PrintColumn column;
    column.Line("製造原価報告書", false).BlankLine();
    for (const ReportLine& line : ReportLines(cost)) {
        const std::string amount = AmountField(InUnit(line.amount, unit), kStatementAmount, kStatementAmountWidth);
        switch (line.kind) {
            case ReportLine::Heading:
                column.Line(line.paperLabel);
                break;
            case ReportLine::Amount:  // four columns further in than the headings
                column.Line("    " + FitLabel(line.paperLabel, 24) + " " + amount);
                break;
            case ReportLine::Section:  // its amount ends five columns right of the others
                column.Line(FitLabel(line.paperLabel, 24) + std::string(10, ' ') + amount);
                break;
            case ReportLine::Blank:
            case ReportLine::Rule:
                break;
        }
    }
    PrintStatement(printer,
                   [&] {
                       o::AdvancePrinterLines(printer, 1);
                       if (header) header();
                       o::AdvancePrinterLines(printer, 1);
                   },
                   column);
}

}  // namespace zorv::statements

// --- The manufacturing cost report of the closing window: tab 6 (List6) and its print ---

namespace zorv {

// Sets the unit caption, then rebuilds the cost from the accounts in use on every call, so List6
// always follows the current unit setting.
void Form34::FillManufacturingCostReport() {
    const statements::AmountUnit unit = statements::StatementUnit(Settings());
    Label9[4].setCaption(statements::UnitCaption(unit));
    List6.Clear();
    for (const std::string& line : statements::ManufacturingCostLines(
             statements::BuildManufacturingCost(AccountsInUse()), unit))
        List6.AddItem(line);
}

void Form34::PrintManufacturingCostReport(Printer& printer, bool omitBusinessLine) {
    statements::PrintManufacturingCostReport(
        printer, statements::BuildManufacturingCost(AccountsInUse()),
        statements::StatementUnit(Settings()),
        [&] { PrintReportHeader(printer, omitBusinessLine, "製造原価報告書"); });
}

}  // namespace zorv
