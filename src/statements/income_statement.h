#pragma once
// The income statement (損益計算書) from the accounts in use and their period totals: the
// account form (費用 and 収益 side by side), the report form with its nine report groups,
// subtotals and profit lines, and the printed report form.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "statements/statement_text.h"

namespace zorv::statements {

// An account of the walk as the statement reads it; an empty amount reads as 0.
struct IncomeAccount {
    std::string major;   // 大分類
    std::string middle;  // 中分類
    std::string minor;   // 小分類
    std::string name;    // 勘定科目名
    int side = 1;        // 借貸区分 as the ledger reads it: 0 debit, any other value (1) credit
    std::int64_t balance = 0;  // 期末残高
    std::int64_t debit = 0;    // 借方合計
    std::int64_t credit = 0;   // 貸方合計
};

// The rows the statement reads, each class found by its 大分類 (RowsInClassOrder), whatever
// codes the accounts carry: the profit-and-loss accounts (経常損益, then 特別損益; a row of an
// empty 大分類 goes with the class it stands in) and the closing accounts (決算). The
// manufacturing accounts (中分類 "製造原価") stand as one account "当期製品製造原価" of the
// 製造原価 group, on the debit side, in place of the first of them: the cost of goods
// manufactured of the manufacturing cost report, from their period balances in either basis,
// so that it enters the cost of sales and every profit line.
struct IncomeStatementRows {
    std::vector<IncomeAccount> profitAndLoss;
    std::vector<IncomeAccount> closing;
};
// Reads them from Q_使用勘定科目表; the recordset is moved.
IncomeStatementRows ReadIncomeStatementRows(Recordset& accounts);

// Which amount an account brings: its closing balance (no closing voucher yet) or its
// movement of the period (once closing vouchers exist).
enum class IncomeBasis { Balances, Totals };

// The pre-tax result of the walk: credit-side accounts less debit-side accounts, in yen.
std::int64_t PreTaxResult(const IncomeStatementRows& rows, IncomeBasis basis);

// The account form on the tab: the cost and revenue lists and the total both columns show,
// in `unit`. The balancing line stands on the smaller side: 税引前当期利益 among the costs, or
// 当期損失 among the revenues, so both columns add up to the larger side's total.
struct IncomeAccountForm {
    std::vector<std::string> costs, revenues;
    std::int64_t total = 0;
};
IncomeAccountForm IncomeStatementAccountForm(const IncomeStatementRows& rows, IncomeBasis basis, AmountUnit unit);

// The report form on the tab, in `unit`.
std::vector<std::string> IncomeStatementReportForm(const IncomeStatementRows& rows, IncomeBasis basis,
                                                   AmountUnit unit);
// The "費用合計" line that closes the cost list when the statement is made from the totals.
std::string CostTotalLine(const IncomeStatementRows& rows, AmountUnit unit);

// The printed report form, always from the closing balances. `itemiseSga` lists the SG&A
// accounts one by one (the job prints no SG&A schedule); `triangle` prints a negative account
// amount with "△". `header` prints the page head (again on each continued page); ends with a
// new page.
struct IncomePrintOptions {
    AmountUnit unit = AmountUnit::Yen;
    bool triangle = false;
    bool itemiseSga = true;
};
void PrintIncomeStatementReportForm(Printer& printer, const IncomeStatementRows& rows,
                                    const IncomePrintOptions& options, const std::function<void()>& header);

}  // namespace zorv::statements
