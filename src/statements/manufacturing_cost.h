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

// The figures of the report, in yen. Each is the sum over the manufacturing accounts of its
// 小分類 (the chart's words):
//   openingMaterials  "期首材料棚卸高"    期首残高
//   purchases         "材料費"            less "原材料仕入れ値引き戻し高" (allowances and returns)
//   closingMaterials  "期末材料棚卸高"    期末残高
//   labour            "労務費"
//   expenses          "製造経費"
//   openingWork       "期首仕掛品棚卸高"  期首残高
//   closingWork       "期末仕掛品棚卸高"  期末残高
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

// Where the figures come from.
enum class ManufacturingSource {
    // The tab: every manufacturing account in the recordset; purchases, labour and expenses
    // from 期末残高.
    Screen,
    // The paper: the run of manufacturing accounts from the first one in class order;
    // purchases, labour and expenses from the period movement 借方合計 − 貸方合計.
    Paper,
};

// The returns account reduces the purchases by its movement 貸方合計 − 借方合計 from either
// source. The recordset is left where the walk stopped.
ManufacturingCost BuildManufacturingCost(Recordset& accounts, ManufacturingSource source);

// The lines of the tab's list, amounts in `unit`.
std::vector<std::string> ManufacturingCostLines(const ManufacturingCost& cost, AmountUnit unit);

// `PrintManufacturingCostReport`: nothing at all when every figure is 0; otherwise one line
// advance, `header`, one line advance, the title at the print column, one line advance, the
// report's lines each followed by a gap, and a new page.
void PrintManufacturingCostReport(Printer& printer, const ManufacturingCost& cost, AmountUnit unit,
                                  const std::function<void()>& header);

}  // namespace zorv::statements
