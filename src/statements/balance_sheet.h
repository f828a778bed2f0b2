#pragma once
// The balance sheet (貸借対照表) from the accounts in use and their period totals: the three
// sheet classes with their 中分類 groups, in the account form (表形式, assets left, liabilities
// and capital right) and the report form (報告書形式, one column), on screen and on paper.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "statements/statement_text.h"

namespace zorv::statements {

// One line of a group: an account, or the cash accounts of a run summed as "現金預金".
struct BalanceSheetLine {
    std::string label;
    std::int64_t amount = 0;  // yen
    bool cash = false;
};

struct BalanceSheetGroup {
    std::string name;  // 中分類
    std::vector<BalanceSheetLine> lines;
    std::int64_t total = 0;
};

struct BalanceSheetClass {
    std::string name;  // 大分類
    std::vector<BalanceSheetGroup> groups;
    std::int64_t total = 0;
};

struct BalanceSheet {
    BalanceSheetClass assets{"資産の部", {}, 0}, liabilities{"負債の部", {}, 0}, capital{"資本の部", {}, 0};
    // What closes the capital class after its groups, counted in its total: the balance of each
    // account of 決算 outside the period's result (前期繰越利益, by its name), then the period's
    // result, each when it is not 0.
    std::vector<BalanceSheetLine> earnings;
    // The period's result: the balances of the profit-and-loss accounts and of the taxes on
    // the result (IsPeriodResultAccount), the credit side counting up; the income statement's
    // 当期純利益額 (税引前当期利益, or 当期損失 as a negative figure, without taxes).
    std::int64_t periodResult = 0;
};

// The result line's label: 当期純利益, or 当期純損失 for a negative result (shown negative).
std::string PeriodResultLabel(std::int64_t result);

// How an account of `sheetClass` (大分類) with side `side` (借貸区分 as AccountSide reads it: 0
// debit, 1 credit) stands in the sheet: 1 when its side is its class's own (the debit side for
// 資産の部, the credit side for 負債の部, 資本の部 and the accounts of the result and 決算), −1
// for an account kept on the other side (貸倒引当金 among the assets), whose balance the sheet
// shows as a deduction.
int SheetSign(const std::string& sheetClass, int side);

// Walks the accounts in use (Q_使用勘定科目表) class by class, each class from its first row
// found by its 大分類, and sums every account's balance: 期首残高 + 借方合計 − 貸方合計 for a
// debit-side account (借貸区分 0), 期首残高 + 貸方合計 − 借方合計 for a credit-side one, as the
// ledger runs it, signed by SheetSign. An account with a zero balance gets no line; a run of
// 現金預金 assets gives one "現金預金" line where the next asset of another 小分類 or the end of
// its group is met. A class without an account in use is empty with a 0 total. The accounts of
// the other classes (経常損益, 特別損益, 決算) give the earnings lines, so that the assets equal
// the liabilities and capital whenever the journal balances: the sheet needs no closing voucher
// to balance, before or after one that moves the result to 繰越利益剰余金, and in every period
// after the year update (which carries the result into 前期繰越利益). The recordset is moved.
BalanceSheet BuildBalanceSheet(Recordset& accounts);

// The label widths of the two layouts.
inline constexpr int kAccountFormLabelWidth = 26;
inline constexpr int kReportFormLabelWidth = 30;

// The account form on the tab: the lines of the three lists and the four totals (assets,
// liabilities, capital, liabilities and capital), in `unit`.
struct BalanceSheetAccountForm {
    std::vector<std::string> assets, liabilities, capital;
    std::int64_t totals[4] = {0, 0, 0, 0};
};
BalanceSheetAccountForm AccountFormLists(const BalanceSheet& sheet, AmountUnit unit);

// The report form on the tab: the lines of its one list.
std::vector<std::string> ReportFormLines(const BalanceSheet& sheet, AmountUnit unit);

// The two prints: `header` prints the page head (again on each continued page); each ends
// with a new page.
void PrintBalanceSheetAccountForm(Printer& printer, const BalanceSheet& sheet, AmountUnit unit,
                                  const std::function<void()>& header);
void PrintBalanceSheetReportForm(Printer& printer, const BalanceSheet& sheet, AmountUnit unit,
                                 const std::function<void()>& header);

}  // namespace zorv::statements
