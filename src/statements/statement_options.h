#pragma once
// The statement options stored in the period file's 会計設定 record: Japanese-era dates of the
// closing report, the "△" minus sign, the amount unit and the paper of the two print jobs.
#include <string_view>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "statements/statement_text.h"

namespace zorv::statements {

inline constexpr std::string_view kEraDatesField = "元号";
inline constexpr std::string_view kTriangleField = "負記号";
inline constexpr std::string_view kUnitField = "金額単位";
inline constexpr std::string_view kStatementsB5Field = "決算書用紙B5";
inline constexpr std::string_view kReportsB5Field = "帳票用紙B5";

// The stored options as the statements read them: a Boolean that is not true reads as false,
// a unit that is not "百万円" as yen.
struct StoredOptions {
    bool eraDates = false;
    bool triangle = false;
    AmountUnit unit = AmountUnit::Yen;
    bool statementsB5 = false;
    bool reportsB5 = false;
};
StoredOptions ReadStoredOptions(const Recordset& settings);

// The amount unit of the statements from the 会計設定 row.
inline AmountUnit StatementUnit(const Recordset& settings) { return ReadStoredOptions(settings).unit; }

// Writes one option field of the current 会計設定 row at once; no other field is touched. A
// failure leaves the recordset out of edit mode and reaches the caller.
void StoreOption(Recordset& settings, std::string_view field, const Value& value);

// The paper code handed to SetupPrinter for a B5 choice (13) or an A4 one (9).
inline std::int16_t PaperCode(bool b5) { return b5 ? 13 : 9; }

}  // namespace zorv::statements
