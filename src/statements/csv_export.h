#pragma once
// The CSV files of the balance-sheet and income-statement series: one column per account with
// a figure in any series, one line per series (names, closing balances, budgets, the
// closing balances of the five past years), in code page 932 with CR LF line ends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace zorv::statements {

// The series of one exported account, in the order of the file's lines 2 to 8: 期末残高,
// 予算管理, 前年決算残高 .. 前5決算残高.
inline constexpr int kCsvSeries = 7;
struct CsvAccount {
    std::string name;
    std::array<std::int64_t, kCsvSeries> series{};
};

// One of the two files: its name in the data folder, the 大分類 it exports, and whether it is
// the balance sheet's.
struct CsvFile {
    std::string name;
    std::vector<std::string> classes;
    bool balanceSheet = false;
};
const CsvFile& BalanceSheetCsv();     // 貸借対照表.csv: 資産の部, 負債の部, 資本の部
const CsvFile& IncomeStatementCsv();  // 損益計算書.csv: 経常損益

// The accounts of `file` in class order (RowsInClassOrder): those of its classes with a figure
// other than 0 in any of their series (a balance cleared this year keeps last year's figure and
// its column; an account with 0 in every series has none). Every figure of an account has the
// sign its statement shows: in the balance sheet's file an account kept on the other side of its
// class (貸倒引当金 among the assets) is a negative figure in each series (SheetSign), and the
// file closes with the sheet's earnings columns: each other account of 決算 with a figure in any
// series (前期繰越利益), then the period's result (当期純利益 or 当期純損失) by the same rule,
// each series of it summed over the accounts of the result as that series stood (the budgets,
// the past years' results).
std::vector<CsvAccount> CsvAccounts(Recordset& accounts, const CsvFile& file);

// A field as a spreadsheet reads it back: quoted, with its quotes doubled, when it holds ",",
// '"', CR or LF; as it stands otherwise.
std::string CsvField(const std::string& text);

// The file's lines (UTF-8, without line ends): the names, then the seven series, every line
// with one field per account; a series without values is written as quoted zeros. Without an
// account the eight lines are there, each empty, so a reader always finds the series lines.
std::vector<std::string> CsvLines(const std::vector<CsvAccount>& accounts);

// The first account whose name code page 932 cannot hold (Cp932Holds), if any.
std::optional<std::string> NameOutsideCp932(const std::vector<CsvAccount>& accounts);

}  // namespace zorv::statements
