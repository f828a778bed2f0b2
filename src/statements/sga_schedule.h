#pragma once
// The SG&A schedule (販売費及び一般管理費内訳書): the selling, general and administrative
// expense accounts (小分類 "販売管理費") that carry a period-end balance, each with its amount,
// and their total. The tab shows each account's movement of the period, the paper its
// period-end balance.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "statements/statement_text.h"

namespace zorv::statements {

inline constexpr int kSgaNameWidth = 16;

struct SgaLine {
    std::string name;
    std::int64_t amount = 0;  // yen
};

struct SgaSchedule {
    std::vector<SgaLine> lines;
    std::int64_t total = 0;  // yen, the exact sum of the lines
};

// Which figure a listed account carries.
enum class SgaAmount {
    Movement,  // 借方合計 − 貸方合計 (the tab)
    Balance,   // 期末残高 (the paper)
};

// Walks the accounts in use (Q_使用勘定科目表) from the first row whose 小分類 is "販売管理費"
// up to the end or the first row of another 小分類 (an empty 小分類 does not end the run), and
// lists every account whose 期末残高 is not 0. Without any SG&A account in use the schedule is
// empty with a 0 total. The recordset is left where the walk stopped.
SgaSchedule BuildSgaSchedule(Recordset& accounts, SgaAmount amount);

// The lines of the tab's list: one per account, " ", the total line ("合計"), in `unit`.
std::vector<std::string> SgaScheduleLines(const SgaSchedule& schedule, AmountUnit unit);

// `PrintSgaSchedule`: under `header`, one line advance, the account lines one text line apart
// (no gaps), one line advance and the total line; then a new page.
void PrintSgaSchedule(Printer& printer, const SgaSchedule& schedule, AmountUnit unit,
                      const std::function<void()>& header);

}  // namespace zorv::statements
