#pragma once
// The industry account-name sets: beside its working name, every account of the chart carries
// the name each of seven industries gives it (and a flag whether the industry uses it). The
// company's industry is 会計設定.業種, 0 to 6. Registering an account writes its name into
// the column of the company's industry; nothing else in the program writes the sets.
#include <string>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace zorv {

inline constexpr int kIndustryCount = 7;

// The name and in-use columns of 業種 0 to 6.
struct IndustryColumns {
    const char* caption;  // 標準, 販売, …
    const char* nameColumn;
    const char* inUseColumn;
};
extern const IndustryColumns kIndustryColumns[kIndustryCount];

// The name column of a 業種 value; nullptr for no value or a code outside 0 to 6.
const char* IndustryNameColumn(const Value& industry);

// Sets the new or edited chart row's name in the column of `industry`; for no industry code,
// nothing.
void SetIndustryName(Recordset& chart, const Value& industry, const std::string& name);

}  // namespace zorv
