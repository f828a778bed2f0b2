#pragma once
// The fixed-width lines of Form9's journal list and template list: columns counted in
// code-page-932 bytes, with a date, customer, account or bank left blank where it repeats the
// one remembered from the lines above.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace zorv {

// What a list line shows of one journal or template row.
struct ListRow {
    int lineNumber = 0;  // 追番
    Date date;           // 日付 (journal rows only)
    std::string_view description, customer, debitCode, creditCode, branchCode;
    std::optional<std::int64_t> debitAmount, creditAmount;  // nothing for a Null amount
    bool closing = false;
    std::string_view debitName, creditName, bankName, branchName;
};

class ListLineBuilder {
  public:
    enum class Kind { Journal, Template };
    // Amount columns hold every 32-bit amount whole ("-2,147,483,648").
    static constexpr int kAmountWidth = 14;

    explicit ListLineBuilder(Kind kind, int descriptionWidth = 33)
        : kind_(kind), descriptionWidth_(descriptionWidth) {}
    // The line of the next row; the rows must come in list order. The line stays valid until
    // the next call.
    const std::string& Line(const ListRow& row);

  private:
    Kind kind_;
    int descriptionWidth_;
    Date date_;
    std::string customer_, debitCode_, creditCode_, branchCode_;
    std::string line_;  // kept from line to line: a list of many lines allocates it once
};

}  // namespace zorv
