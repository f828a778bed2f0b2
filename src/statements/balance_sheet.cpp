/*
 * Builds a balance sheet from an accounts recordset and renders it for the closing window.
 * BuildBalanceSheet walks the assets, liabilities and capital classes by 大分類, grouping accounts by
 * 中分類 with signed balances, then adds the earnings accounts, taken in class order, to the capital
 * class. The sheet is then laid out as the account form's three tab lists with their totals, as
 * the report form's single list, or as printed columns of either form. Each Form34 method builds
 * the sheet anew from AccountsInUse and takes the unit from Settings, and each clears the shared
 * edit flag.
 */
#include "statements/balance_sheet.h"

#include <algorithm>
#include <cmath>

#include "books/book_columns.h"
#include "closing/form34.h"
#include "platform/text/format.h"
#include "shell/shared_state.h"
#include "statements/class_order.h"
#include "statements/statement_options.h"
#include "statements/statement_print.h"

namespace zorv::statements {

namespace {

// Both the 小分類 that marks a cash account and the label of the line that merges a run of them.
const char* const kCash = "現金預金";
// Full-width spaces indent the class total labels within their label width.
const char* const kAssetTotal = "　　　　　　　　資産合計";
const char* const kLiabilityTotal = "　　　　　　　　負債合計";
const char* const kCapitalTotal = "　　　　　　　　資本合計";
const char* const kLiabilityAndCapitalTotal = "　　　　　負債、資本合計";

// The one class whose own side is side 0 in SheetSign; every other class counts side 1 as its own.
const char* const kAssetClass = "資産の部";

// The balance of the account on the current row, on its own side, as the ledger runs it, and
// that side (AccountSide).
struct OwnBalance {
    std::int64_t amount;
    int side;
};
OwnBalance OwnBalanceOf(const Recordset& accounts) {
    const int side = books::AccountSide(accounts, accounts.FieldIndex("借貸区分"));
    const std::int64_t movement = accounts.Int64("借方合計") - accounts.Int64("貸方合計");
    // Example: an opening balance of 100 with debits 50 and credits 20 gives 130 on side 0, and
    // 100 - 30 = 70 on the other side.
    return {accounts.Int64("期首残高") + (side == 0 ? movement : -movement), side};
}

void WalkClass(Recordset& accounts, BalanceSheetClass& sheetClass, bool asset) {
    // An empty recordset, or no row of this class, leaves the class without groups and with a
    // total of 0.
    if (accounts.IsEmpty()) return;
    // Starts at the class's first row; the walk below stops at the first row of another 大分類, so
    // only a contiguous run of the class is read.
    accounts.FindFirst("大分類", sheetClass.name);
    if (accounts.NoMatch()) return;
    int major = accounts.FieldIndex("大分類");
    int middle = accounts.FieldIndex("中分類");
    int minor = accounts.FieldIndex("小分類");
    int name = accounts.FieldIndex("勘定科目名");

    std::int64_t cash = 0;
    // Consecutive cash accounts of an asset class gather here and are written as one cash line, at
    // their place among the lines, to the group they came from; a sum of 0 writes nothing.
    auto writeCash = [&] {
        if (cash == 0) return;
        sheetClass.groups.back().lines.push_back({kCash, cash, true});
        cash = 0;
    };
    for (; !accounts.Eof() && accounts.Text(major) == sheetClass.name; accounts.MoveNext()) {
        std::string group = accounts.Text(middle);
        // A change of 中分類 opens a new group; a name that recurs after another group opens a second
        // group of that name.
        if (sheetClass.groups.empty() || sheetClass.groups.back().name != group) {
            // Cash gathered so far is written before the new group is pushed, so it stays in its
            // own group.
            if (!sheetClass.groups.empty()) writeCash();
            sheetClass.groups.push_back({group, {}, 0});
        }
        BalanceSheetGroup& current = sheetClass.groups.back();
        // An account kept on the other side of its class (貸倒引当金 among the assets) stands in
        // the class as a deduction.
        const OwnBalance own = OwnBalanceOf(accounts);
        // Example: 貸倒引当金 with a balance of 50 on its own credit side stands among the assets as
        // -50.
        const std::int64_t balance = own.amount * SheetSign(sheetClass.name, own.side);
        // The group total takes every account, cash and zero balances included, before any cash is
        // set aside.
        current.total += balance;
        if (asset && accounts.Text(minor) == kCash) {
            cash += balance;
            continue;
        }
        // A non-cash asset account closes any cash run before its own line.
        if (asset) writeCash();
        // An account with a zero balance gets no line.
        if (balance != 0) current.lines.push_back({accounts.Text(name), balance, false});
    }
    if (!sheetClass.groups.empty()) writeCash();
    // The class total is the sum of its group totals.
    for (const BalanceSheetGroup& group : sheetClass.groups) sheetClass.total += group.total;
}

// The accounts of the result and of 決算, in class order: the result summed, each other account
// of 決算 with a balance on a line of its own, the result's line last.
void WalkEarnings(Recordset& accounts, BalanceSheet& sheet) {
    if (accounts.IsEmpty()) return;
    const int middle = accounts.FieldIndex("中分類"), name = accounts.FieldIndex("勘定科目名");
    // Only rows of the earnings classes are read, each reached by its bookmark.
    for (const ClassedRow& row : RowsInClassOrder(accounts)) {
        if (!IsEarningsClass(row.statementClass)) continue;
        accounts.SetBookmark(row.bookmark);
        const OwnBalance own = OwnBalanceOf(accounts);
        const std::int64_t balance = own.amount * SheetSign(row.statementClass, own.side);
        // Result accounts are summed, not listed; other accounts of 決算 get a line when their
        // balance is not 0.
        if (IsPeriodResultAccount(row.statementClass, accounts.Text(middle)))
            sheet.periodResult += balance;
        else if (balance != 0)
            sheet.earnings.push_back({accounts.Text(name), balance, false});
    }
    // The result's line is added only when it is not 0, labelled by its sign.
    if (sheet.periodResult != 0)
        sheet.earnings.push_back({PeriodResultLabel(sheet.periodResult), sheet.periodResult, false});
    // Added after WalkClass has set the capital total, so the capital class must be walked first.
    for (const BalanceSheetLine& line : sheet.earnings) sheet.capital.total += line.amount;
}

std::string ClassHeading(const BalanceSheetClass& sheetClass) {
    return "（" + sheetClass.name + "）";
}

// Amounts are converted to the unit before the line is built.
std::string Amount(const std::string& label, int width, std::int64_t yen, AmountUnit unit) {
    return AmountLine(label, width, InUnit(yen, unit));
}

std::string GroupTotal(const BalanceSheetGroup& group, int width, AmountUnit unit) {
    return Amount(group.name + "合計", width, group.total, unit);
}

// The earnings lines that close the capital class, each an amount line of `width`.
void EarningsLines(std::vector<std::string>& list, const BalanceSheet& sheet, int width, AmountUnit unit) {
    for (const BalanceSheetLine& line : sheet.earnings) list.push_back(Amount(line.label, width, line.amount, unit));
}

// The groups of a class in a tab list of the account form: heading, lines, total line.
void AccountFormGroups(std::vector<std::string>& list, const BalanceSheetClass& sheetClass, AmountUnit unit) {
    // Account form: the group name, its lines and its total line, with no blank entries.
    for (const BalanceSheetGroup& group : sheetClass.groups) {
        list.push_back(group.name);
        for (const BalanceSheetLine& line : group.lines)
            list.push_back(Amount(line.label, kAccountFormLabelWidth, line.amount, unit));
        list.push_back(GroupTotal(group, kAccountFormLabelWidth, unit));
    }
}

// The class heading and groups of the report form on the tab.
void ReportFormClass(std::vector<std::string>& list, const BalanceSheetClass& sheetClass, AmountUnit unit) {
    list.push_back(ClassHeading(sheetClass));
    // Report form: an empty entry after the class heading, and single-blank entries before and
    // after each group total.
    list.push_back("");
    for (const BalanceSheetGroup& group : sheetClass.groups) {
        list.push_back(group.name);
        for (const BalanceSheetLine& line : group.lines)
            list.push_back(Amount(line.label, kReportFormLabelWidth, line.amount, unit));
        list.push_back(" ");
        list.push_back(GroupTotal(group, kReportFormLabelWidth, unit));
        list.push_back(" ");
    }
}

// The groups of a class in a printed column of the account form.
void PrintedAccountFormGroups(PrintColumn& column, const BalanceSheetClass& sheetClass, AmountUnit unit) {
    const auto& groups = sheetClass.groups;
    // Each group's heading after the first is printed at the end of the block before it, ahead of
    // that block's Gap.
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i == 0) column.Line(groups[i].name);
        for (const BalanceSheetLine& line : groups[i].lines)
            column.Line(Amount(line.label, kAccountFormLabelWidth, line.amount, unit));
        column.BlankLine().Line(GroupTotal(groups[i], kAccountFormLabelWidth, unit)).BlankLine();
        if (i + 1 < groups.size()) column.Line(groups[i + 1].name);
        column.Gap();
    }
}

// A class of the printed report form, from its heading to its total line; `closing` are the
// lines after its groups (the capital class's earnings).
void PrintedReportFormClass(PrintColumn& column, const BalanceSheetClass& sheetClass,
                            const std::vector<BalanceSheetLine>& closing, const char* totalLabel, AmountUnit unit) {
    // The second argument to Line is false for headings, totals and merged cash lines, and true
    // for the other account lines.
    column.Line(ClassHeading(sheetClass), false).BlankLine();
    const auto& groups = sheetClass.groups;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i == 0) column.Line(groups[i].name, false);
        for (const BalanceSheetLine& line : groups[i].lines)
            column.Line(Amount(line.label, kReportFormLabelWidth, line.amount, unit), !line.cash);
        column.BlankLine().Line(GroupTotal(groups[i], kReportFormLabelWidth, unit), false).BlankLine();
        if (i + 1 < groups.size()) column.Line(groups[i + 1].name, false);
    }
    // The capital class's earnings lines follow its groups and come before its total, which
    // already includes them.
    for (const BalanceSheetLine& line : closing) column.Line(Amount(line.label, kReportFormLabelWidth, line.amount, unit));
    column.Line(Amount(totalLabel, kReportFormLabelWidth, sheetClass.total, unit), false);
}

}  // namespace

std::string PeriodResultLabel(std::int64_t result) {
    // Zero gets the profit label, though WalkEarnings writes no result line for 0.
    return result < 0 ? "当期純損失" : "当期純利益";
}

int SheetSign(const std::string& sheetClass, int side) {
    const int classSide = sheetClass == kAssetClass ? 0 : 1;
    // Examples: an asset on side 0 gives +1, a liability on side 1 gives +1, and an asset-class
    // account on side 1 gives -1.
    return side == classSide ? 1 : -1;
}

BalanceSheet BuildBalanceSheet(Recordset& accounts) {
    BalanceSheet sheet;
    // Each class walk positions itself with FindFirst; the earnings come last because they add to
    // the capital total.
    WalkClass(accounts, sheet.assets, true);
    WalkClass(accounts, sheet.liabilities, false);
    WalkClass(accounts, sheet.capital, false);
    WalkEarnings(accounts, sheet);
    return sheet;
}

BalanceSheetAccountForm AccountFormLists(const BalanceSheet& sheet, AmountUnit unit) {
    const int width = kAccountFormLabelWidth;
    // Liabilities plus capital, earnings included.
    std::int64_t both = sheet.liabilities.total + sheet.capital.total;
    BalanceSheetAccountForm form;
    // Only the assets list has an empty entry after its heading.
    form.assets = {ClassHeading(sheet.assets), ""};
    AccountFormGroups(form.assets, sheet.assets, unit);
    form.assets.push_back(Amount(kAssetTotal, width, sheet.assets.total, unit));
    form.liabilities = {ClassHeading(sheet.liabilities)};
    AccountFormGroups(form.liabilities, sheet.liabilities, unit);
    form.liabilities.push_back(Amount(kLiabilityTotal, width, sheet.liabilities.total, unit));
    form.capital = {ClassHeading(sheet.capital)};
    AccountFormGroups(form.capital, sheet.capital, unit);
    EarningsLines(form.capital, sheet, width, unit);
    form.capital.push_back(Amount(kCapitalTotal, width, sheet.capital.total, unit));
    form.capital.push_back(Amount(kLiabilityAndCapitalTotal, width, both, unit));
    // Totals in the chosen unit, in the order assets, liabilities, capital, then liabilities plus
    // capital.
    form.totals[0] = InUnit(sheet.assets.total, unit);
    form.totals[1] = InUnit(sheet.liabilities.total, unit);
    form.totals[2] = InUnit(sheet.capital.total, unit);
    form.totals[3] = InUnit(both, unit);
    return form;
}

std::vector<std::string> ReportFormLines(const BalanceSheet& sheet, AmountUnit unit) {
    const int width = kReportFormLabelWidth;
    std::vector<std::string> list;
    ReportFormClass(list, sheet.assets, unit);
    list.push_back(Amount(kAssetTotal, width, sheet.assets.total, unit));
    ReportFormClass(list, sheet.liabilities, unit);
    list.push_back(Amount(kLiabilityTotal, width, sheet.liabilities.total, unit));
    ReportFormClass(list, sheet.capital, unit);
    EarningsLines(list, sheet, width, unit);
    list.push_back(Amount(kCapitalTotal, width, sheet.capital.total, unit));
    list.push_back(Amount(kLiabilityAndCapitalTotal, width, sheet.liabilities.total + sheet.capital.total, unit));
    return list;
}

void PrintBalanceSheetAccountForm(Printer& printer, const BalanceSheet& sheet, AmountUnit unit,
                                  const std::function<void()>& header) {
    const int width = kAccountFormLabelWidth;
    PrintColumn left;
    // The left column holds the assets; the right column holds the liabilities, then the capital
    // with its earnings and the combined total.
    left.Line(ClassHeading(sheet.assets), false).BlankLine();
    PrintedAccountFormGroups(left, sheet.assets, unit);
    left.Line(Amount(kAssetTotal, width, sheet.assets.total, unit));

    PrintColumn right;
    right.Line(ClassHeading(sheet.liabilities)).BlankLine();
    PrintedAccountFormGroups(right, sheet.liabilities, unit);
    right.Line(Amount(kLiabilityTotal, width, sheet.liabilities.total, unit));
    right.Line(ClassHeading(sheet.capital), false).BlankLine();
    PrintedAccountFormGroups(right, sheet.capital, unit);
    for (const BalanceSheetLine& line : sheet.earnings) right.Line(Amount(line.label, width, line.amount, unit));
    right.Line(Amount(kCapitalTotal, width, sheet.capital.total, unit));
    right.Line(Amount(kLiabilityAndCapitalTotal, width, sheet.liabilities.total + sheet.capital.total, unit));

    // The right column stands 30 double blanks in; on narrow paper (B5) it moves left as far as
    // its widest line needs to stay on the sheet (only the blanks of the print column then
    // overlap the left column's amount fields).
    double rightX = std::round(printer.textWidth("  ") * 30);
    rightX = std::max(0.0, std::min(rightX, std::floor(printer.scaleWidth() - right.Widest(printer))));
    PrintStatementColumns(printer, header, {{0, left}, {rightX, right}});
}

void PrintBalanceSheetReportForm(Printer& printer, const BalanceSheet& sheet, AmountUnit unit,
                                 const std::function<void()>& header) {
    PrintColumn column;
    // Only the capital class has closing lines, its earnings.
    PrintedReportFormClass(column, sheet.assets, {}, kAssetTotal, unit);
    PrintedReportFormClass(column, sheet.liabilities, {}, kLiabilityTotal, unit);
    PrintedReportFormClass(column, sheet.capital, sheet.earnings, kCapitalTotal, unit);
    column.Line(Amount(kLiabilityAndCapitalTotal, kReportFormLabelWidth,
                       sheet.liabilities.total + sheet.capital.total, unit),
                false);
    PrintStatement(printer, header, column);
}

}  // namespace zorv::statements

// --- The balance sheet of the closing window: tab 4 and its two prints ---

namespace zorv {

void Form34::FillBalanceSheetAccountForm() {
    // Each of these four methods clears the shared edit flag first.
    Shared().EditEnabled = false;
    const statements::AmountUnit unit = statements::StatementUnit(Settings());
    // Label9[1] shows the unit the amounts are given in.
    Label9[1].setCaption(statements::UnitCaption(unit));
    statements::BalanceSheetAccountForm form =
        statements::AccountFormLists(statements::BuildBalanceSheet(AccountsInUse()), unit);
    // The three lists go to List4[0] to List4[2] in the order assets, liabilities, capital, each
    // cleared first.
    const std::vector<std::string>* lists[] = {&form.assets, &form.liabilities, &form.capital};
    for (int k = 0; k < 3; ++k) {
        List4[k].Clear();
        for (const std::string& line : *lists[k]) List4[k].AddItem(line);
    }
    // Text2[0] to Text2[3] take the four totals in the order AccountFormLists fills them.
    for (int k = 0; k < 4; ++k) Text2[k].setText(Format(form.totals[k], statements::kStatementAmount));
}

void Form34::FillBalanceSheetReportForm() {
    Shared().EditEnabled = false;
    // The report form uses List4[3].
    List4[3].Clear();
    for (const std::string& line : statements::ReportFormLines(statements::BuildBalanceSheet(AccountsInUse()),
                                                               statements::StatementUnit(Settings())))
        List4[3].AddItem(line);
}

void Form34::PrintBalanceSheetAccountForm(Printer& printer, bool omitBusinessLine) {
    Shared().EditEnabled = false;
    // The header routine captures the printer and the flag by reference and is handed to the print
    // routine; its title is 貸借対照表.
    statements::PrintBalanceSheetAccountForm(printer, statements::BuildBalanceSheet(AccountsInUse()),
                                             statements::StatementUnit(Settings()),
                                             [&] { PrintReportHeader(printer, omitBusinessLine, "貸借対照表"); });
}

void Form34::PrintBalanceSheetReportForm(Printer& printer, bool omitBusinessLine) {
    Shared().EditEnabled = false;
    statements::PrintBalanceSheetReportForm(printer, statements::BuildBalanceSheet(AccountsInUse()),
                                            statements::StatementUnit(Settings()),
                                            [&] { PrintReportHeader(printer, omitBusinessLine, "貸借対照表"); });
}

}  // namespace zorv
