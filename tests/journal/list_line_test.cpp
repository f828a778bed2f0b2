// The journal list's memory read backwards from the rows, and the lines that can change below
// rows put in or taken out, against lists filled from the first line: random journals of few
// dates, customers, accounts and branches, so that every repeat rule meets every other.
#include "journal/list_line.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace zorv {
namespace {

struct OwnedRow {
    int lineNumber = 1;
    Date date;
    std::string customer, debitCode, creditCode, branchCode;

    ListRow View() const {
        ListRow row;
        row.lineNumber = lineNumber;
        row.date = date;
        row.description = "摘要";
        row.customer = customer;
        row.debitCode = debitCode;
        row.creditCode = creditCode;
        row.branchCode = branchCode;
        row.debitAmount = 100;
        row.creditAmount = 100;
        row.debitName = debitCode.empty() ? "" : "科目" + debitCode;
        row.creditName = creditCode.empty() ? "" : "科目" + creditCode;
        row.bankName = branchCode.empty() ? "" : "銀行";
        row.branchName = branchCode.empty() ? "" : "支店" + branchCode;
        return row;
    }
};

struct Rows : ListRowSource {
    std::vector<OwnedRow> rows;
    std::string names[4];  // the views' texts live until the next read
    std::size_t Count() override { return rows.size(); }
    ListRow Row(std::size_t place) override {
        ListRow row = rows.at(place).View();
        names[0] = std::string(row.debitName), names[1] = std::string(row.creditName);
        names[2] = std::string(row.bankName), names[3] = std::string(row.branchName);
        row.debitName = names[0], row.creditName = names[1], row.bankName = names[2], row.branchName = names[3];
        return row;
    }
};

OwnedRow RandomRow(std::mt19937& random) {
    auto pick = [&](std::initializer_list<const char*> choices) {
        return std::string(*(choices.begin() + random() % choices.size()));
    };
    OwnedRow row;
    row.lineNumber = static_cast<int>(random() % 4);  // 0 to 3, 1 often enough to start vouchers
    const int day = static_cast<int>(random() % 4);
    if (day > 0) row.date = Date{2024, 4, day};  // a quarter of the rows without a date
    row.customer = pick({"", "", "", "甲商店", "乙商店"});
    row.debitCode = pick({"", "111", "121"});
    row.creditCode = pick({"", "111", "411"});
    row.branchCode = pick({"", "", "0001001", "0005010"});
    return row;
}

std::vector<std::string> FillFromTheTop(Rows& rows) {
    std::vector<std::string> lines;
    ListLineBuilder builder(ListLineBuilder::Kind::Journal);
    for (std::size_t i = 0; i < rows.Count(); ++i) lines.push_back(builder.Line(rows.Row(i)));
    return lines;
}

TEST(JournalListMemoryTest, ReadBackwardsItIsTheMemoryOfAFillFromTheTop) {
    std::mt19937 random(5);
    for (int journal = 0; journal < 200; ++journal) {
        Rows rows;
        for (int i = 0; i < 30; ++i) rows.rows.push_back(RandomRow(random));
        ListLineBuilder builder(ListLineBuilder::Kind::Journal);
        CustomerAbove known;  // searches down the list, each from where the last found its customer
        for (std::size_t i = 0; i <= rows.Count(); ++i) {
            ASSERT_EQ(JournalMemoryBefore(rows, i), builder.Memory()) << "journal " << journal << " line " << i;
            if (i % 3 == journal % 3)
                ASSERT_EQ(JournalMemoryBefore(rows, i, &known), builder.Memory()) << "journal " << journal << " line " << i;
            if (i < rows.Count()) builder.Line(rows.Row(i));
        }
    }
}

// Rows taken out at one place and put in at another, as a voucher that is registered, deleted
// or moved to another date: the lines built again (those put in, and those that JournalLinesFollowing
// names below each change) make the list a fill from the top makes.
TEST(JournalListMemoryTest, TheLinesBuiltAgainAfterAChangeMakeTheListOfAFillFromTheTop) {
    std::mt19937 random(9);
    for (int change = 0; change < 2000; ++change) {
        Rows rows;
        const std::size_t count = 1 + random() % 25;
        for (std::size_t i = 0; i < count; ++i) rows.rows.push_back(RandomRow(random));
        std::vector<std::string> lines = FillFromTheTop(rows);

        // Take out a run, then put in a run elsewhere (either may be empty).
        const std::size_t from = random() % (rows.Count() + 1);
        const std::size_t taken = std::min<std::size_t>(random() % 4, rows.Count() - from);
        rows.rows.erase(rows.rows.begin() + from, rows.rows.begin() + from + taken);
        lines.erase(lines.begin() + from, lines.begin() + from + taken);
        const std::size_t at = random() % (rows.Count() + 1);
        const std::size_t added = random() % 4;
        for (std::size_t i = 0; i < added; ++i) rows.rows.insert(rows.rows.begin() + at, RandomRow(random));
        lines.insert(lines.begin() + at, added, std::string("?"));
        // Where the rows of each change end, the old lines go on.
        std::size_t takenEnd = from;
        if (at <= takenEnd) takenEnd += added;
        std::set<std::size_t> rebuild;
        for (std::size_t i = at; i < at + added; ++i) rebuild.insert(i);
        // Each change's following lines are looked for down to the next change.
        const std::set<std::size_t> changes = {takenEnd, at, at + added};
        for (std::size_t end : {takenEnd, at + added}) {
            const auto next = changes.upper_bound(end);
            for (std::size_t line : JournalLinesFollowing(rows, end, next == changes.end() ? rows.Count() : *next))
                rebuild.insert(line);
        }
        for (std::size_t line : rebuild) {
            ListLineBuilder builder(ListLineBuilder::Kind::Journal, 33, JournalMemoryBefore(rows, line));
            lines[line] = builder.Line(rows.Row(line));
        }
        ASSERT_EQ(lines, FillFromTheTop(rows)) << "change " << change;
    }
}

}  // namespace
}  // namespace zorv
