#include "books/period_rows.h"

namespace zorv::books {

PeriodRows::PeriodRows(const Recordset& settings, std::string_view refusal, std::string_view consequence)
    : period_(FiscalPeriodOf(settings)), refusal_(UnsoundPeriodRefusal(period_, refusal, consequence)) {}

bool PeriodRows::RefusedAndSaid(Host& host) const {
    if (!refusal_) return false;
    host.MsgBox(*refusal_, MsgButtons::Ok, {}, MsgIcon::Critical);
    return true;
}

std::unique_ptr<Recordset> PeriodRows::Open(Database& db, const std::string& view, const std::string& condition,
                                            std::vector<Value> params, RecordsetType type) const {
    // An unsound period holds no row: "日付" BETWEEN a missing or reversed pair matches none.
    // The date is compared as "+日付", which no index serves: each view is read by the index it
    // is read by without the period (an account's ledger by its codes, the bank lines by their
    // bank), not by a walk of the whole period's rows for every account.
    std::string sql = "SELECT * FROM " + QuoteName(view) + R"( WHERE +"日付" BETWEEN ? AND ?)";
    if (!condition.empty()) sql += " AND (" + condition + ")";
    std::vector<Value> bound = refusal_ ? std::vector<Value>{Value(), Value()}
                                        : std::vector<Value>{Value(period_.start), Value(period_.end)};
    bound.insert(bound.end(), std::make_move_iterator(params.begin()), std::make_move_iterator(params.end()));
    return db.OpenRecordset(sql, bound, type);
}

}  // namespace zorv::books
