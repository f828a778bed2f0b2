#pragma once
// The order the statements take the accounts in use in: class by class as a balance sheet and
// an income statement read, whatever codes the accounts carry. The saved query keeps the rows
// of one 大分類 (and within it of one 中分類 and 小分類) together, but places each class by the
// smallest code it holds, so an account registered under a free code ahead of its class moves
// the whole class; the statements find each class by its 大分類 instead.
#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace zorv::statements {

// The classes in statement order: 資産の部, 負債の部, 資本の部, 経常損益, 特別損益, 決算.
const std::vector<std::string>& StatementClasses();

// The classes that close the balance sheet's capital class as its earnings lines: those after
// the sheet's own three (経常損益, 特別損益, 決算).
bool IsEarningsClass(const std::string& statementClass);

// An account whose balance is part of the period's result (当期純利益): the profit-and-loss
// classes 経常損益 and 特別損益 and the taxes on the result (決算, 中分類 "決算１"). The year update
// starts them at 0 and carries their sum into the carried-profit account; the balance sheet
// shows that sum as its result line. The other accounts of 決算 (前期繰越利益, 諸口) keep
// their balances.
bool IsPeriodResultAccount(const std::string& major, const std::string& middle);

// A row of Q_使用勘定科目表 and the class it is read in: its 大分類, or for a row with an empty
// 大分類 the class of the row before it in the query's order (it stays where it stands).
struct ClassedRow {
    Bookmark bookmark;
    std::string statementClass;
};

// Every row, the classes in statement order and any other class after them as the query gives
// it; within a class the query's order. The recordset is left past its last row.
std::vector<ClassedRow> RowsInClassOrder(Recordset& accounts);

}  // namespace zorv::statements
