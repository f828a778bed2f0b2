#pragma once
// The fixed-width lines of Form9's journal list and template list: columns counted in
// code-page-932 bytes, with a date, customer, account or bank left blank where it repeats the
// one remembered from the lines above.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What a list remembers from the lines above the next one: the date, customer, accounts and
// branch that the next line leaves blank when it repeats them.
struct ListMemory {
    Date date;
    std::string customer, debitCode, creditCode, branchCode;
    bool operator==(const ListMemory&) const = default;
};

class ListLineBuilder {
  public:
    enum class Kind { Journal, Template };
    // Amount columns hold every 32-bit amount whole ("-2,147,483,648").
    static constexpr int kAmountWidth = 14;

    explicit ListLineBuilder(Kind kind, int descriptionWidth = 33, ListMemory memory = {})
        : kind_(kind), descriptionWidth_(descriptionWidth), memory_(std::move(memory)) {}
    // The line of the next row; the rows must come in list order. The line stays valid until
    // the next call.
    const std::string& Line(const ListRow& row);
    const ListMemory& Memory() const { return memory_; }

  private:
    Kind kind_;
    int descriptionWidth_;
    ListMemory memory_;
    std::string line_;  // kept from line to line: a list of many lines allocates it once
};

// The rows of a journal list, read by their place in it; a row's texts stay valid until the next
// read.
class ListRowSource {
  public:
    virtual ~ListRowSource() = default;
    virtual std::size_t Count() = 0;
    virtual ListRow Row(std::size_t place) = 0;
    // Single fields of a row, for the searches up and down the list (a source may read them
    // cheaper than the whole row).
    virtual Date DateAt(std::size_t place) { return Row(place).date; }
    virtual std::string_view CustomerAt(std::size_t place) { return Row(place).customer; }
    virtual std::string_view BranchAt(std::size_t place) { return Row(place).branchCode; }
};

// The last customer named above a place, as a search up the list found it: a later search from
// further down looks no higher than that place (a list with few customers is searched once).
struct CustomerAbove {
    std::size_t place = 0;
    std::string customer;
};

// What the journal list remembers before its line `place`, from the rows above as far back as
// they tell it: the same memory a fill from the first line has there. `known`, when given, is the
// last customer found by an earlier search of the same rows, and takes this search's.
ListMemory JournalMemoryBefore(ListRowSource& rows, std::size_t place, CustomerAbove* known = nullptr);

// After the rows above `place` changed (rows put in, taken out or rewritten up to it), the lines
// from `place` on that can show otherwise: the line at `place`, and the first lines after it that
// show a date, a customer or a branch the changed rows may have remembered otherwise. The search
// ends before `end`, where the caller builds again anyway. Every other line below reads as before.
std::vector<std::size_t> JournalLinesFollowing(ListRowSource& rows, std::size_t place, std::size_t end);

}  // namespace zorv
