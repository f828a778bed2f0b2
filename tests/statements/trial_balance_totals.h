#pragma once
// The debit and credit totals the closing window's trial balance shows on its last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "closing/form34.h"

namespace zorv::testing {

// The four sums of the last line, left to right: debit balances, debit totals, credit totals,
// credit balances.
inline std::vector<std::int64_t> TrialBalanceSums(Form34& closing) {
    std::istringstream line(closing.List3.List(closing.List3.ListCount() - 1));
    std::vector<std::int64_t> amounts;
    for (std::string field; line >> field;) {
        field.erase(std::remove(field.begin(), field.end(), ','), field.end());
        amounts.push_back(std::stoll(field));
    }
    EXPECT_EQ(amounts.size(), 4u);
    return amounts;
}

inline std::pair<std::int64_t, std::int64_t> TrialBalanceTotals(Form34& closing) {
    const std::vector<std::int64_t> amounts = TrialBalanceSums(closing);
    return amounts.size() == 4 ? std::pair{amounts[1], amounts[2]} : std::pair<std::int64_t, std::int64_t>{};
}

}  // namespace zorv::testing
