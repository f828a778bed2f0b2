#pragma once
// The manufacturing cost report (製造原価報告書): the cost of the goods manufactured in the
// period, from the accounts in use whose 中分類 is "製造原価", on the tab and on paper.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "statements/statement_text.h"

namespace zorv::statements {

// The figures of the report, in yen. Every manufacturing account (中分類 "製造原価") brings its
// period balance 期末残高, that is its opening balance and the period's movements, so an opening
// inventory counts the same whether it was entered as 期首残高 or booked by a transfer voucher.
// Its 小分類 (either word of the chart) names the figure it adds to:
//   openingMaterials  "期首材料棚卸高", "期首原材料棚卸高"
//   purchases         "材料費", "原材料仕入高"; "原材料仕入れ値引き戻し高" (returns) kept on the
//                     credit side lowers them
//   closingMaterials  "期末材料棚卸高", "期末原材料棚卸高"
//   labour            "労務費"
//   expenses          "製造経費", "経費", and any other 小分類
//   openingWork       "期首仕掛品棚卸高"
//   closingWork       "期末仕掛品棚卸高"
// A balance counts on its account's side (借貸区分): the closing inventories are credit-side
// figures, the others debit-side ones, and an account kept on the other side lowers its figure.
// So the cost of goods manufactured is the debit-side balances of all manufacturing accounts
// less their credit-side ones, the amount they bring to the income statement.
struct ManufacturingCost {
    std::int64_t openingMaterials = 0, purchases = 0, closingMaterials = 0, labour = 0, expenses = 0,
                 openingWork = 0, closingWork = 0;

    std::int64_t MaterialCost() const { return openingMaterials + purchases - closingMaterials; }
    // 当期総製造費用: material cost, labour and expenses.
    std::int64_t TotalCost() const { return MaterialCost() + labour + expenses; }
    // 当期製造原価 (Ⅰ+Ⅱ+Ⅲ): the total cost with the work in progress of both ends.
    std::int64_t CostOfGoodsManufactured() const { return TotalCost() + openingWork - closingWork; }
    bool AllZero() const {
        return openingMaterials == 0 && purchases == 0 && closingMaterials == 0 && labour == 0 && expenses == 0 &&
               openingWork == 0 && closingWork == 0;
    }
};

// True for an account of the manufacturing class (中分類 "製造原価").
bool IsManufacturingAccount(const std::string& middle);
// Adds one manufacturing account: its 小分類, 借貸区分 as the ledger reads it (0 debit, any other
// value the credit side) and 期末残高.
void AddManufacturingAccount(ManufacturingCost& cost, const std::string& minor, int side, std::int64_t balance);

// The figures from every manufacturing account in use, on the tab and on paper alike. The
// recordset is moved.
ManufacturingCost BuildManufacturingCost(Recordset& accounts);

// The lines of the tab's list, amounts in `unit`.
std::vector<std::string> ManufacturingCostLines(const ManufacturingCost& cost, AmountUnit unit);

// `PrintManufacturingCostReport`: nothing at all when every figure is 0; otherwise one line
// advance, `header`, one line advance, the title at the print column, one line advance, the
// report's lines each followed by a gap, and a new page.
void PrintManufacturingCostReport(Printer& printer, const ManufacturingCost& cost, AmountUnit unit,
                                  const std::function<void()>& header);

}  // namespace zorv::statements
