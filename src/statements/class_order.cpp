/*
 * Sets the fixed order of the six statement classes and sorts the account rows into it. The rows
 * are handled by bookmark, and a row with an empty 大分類 takes the class of the row before it. The
 * earnings test reads the same list by position.
 */
#include "statements/class_order.h"

#include <algorithm>

namespace zorv::statements {

const std::vector<std::string>& StatementClasses() {
    static const std::vector<std::string> classes = {"資産の部", "負債の部", "資本の部", "経常損益", "特別損益", "決算"};
    return classes;
}

bool IsEarningsClass(const std::string& statementClass) {
    const std::vector<std::string>& classes = StatementClasses();
    const auto at = std::find(classes.begin(), classes.end(), statementClass);
    // Positions 3 to 5 hold 経常損益, 特別損益 and 決算; a class missing from the list is never earnings.
    return at != classes.end() && at - classes.begin() >= 3;
}

bool IsPeriodResultAccount(const std::string& major, const std::string& middle) {
    return major == "経常損益" || major == "特別損益" || (major == "決算" && middle == "決算１");
}

std::vector<ClassedRow> RowsInClassOrder(Recordset& accounts) {
    std::vector<ClassedRow> rows;
    if (accounts.IsEmpty()) return rows;
    const int major = accounts.FieldIndex("大分類");
    std::string previous;
    for (accounts.MoveFirst(); !accounts.Eof(); accounts.MoveNext()) {
        std::string cls = accounts.Text(major);
        // A first row with an empty 大分類 stays empty, because previous starts empty.
        if (cls.empty()) cls = previous;
        previous = cls;
        rows.push_back({accounts.GetBookmark(), std::move(cls)});
    }
    const std::vector<std::string>& classes = StatementClasses();
    auto rank = [&classes](const ClassedRow& row) {
        // A class missing from the list ranks 6, the list's size, so it sorts after all six, and
        // stable_sort keeps the query's order within each rank.
        return std::find(classes.begin(), classes.end(), row.statementClass) - classes.begin();
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&rank](const ClassedRow& a, const ClassedRow& b) { return rank(a) < rank(b); });
    return rows;
}

}  // namespace zorv::statements
