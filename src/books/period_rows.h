#pragma once
// The journal rows the books and the ledger show: those dated within the period of the file's
// settings record, both days included, as the totals pass counts them. Rows of the next period
// entered before the closing stay out, so that every book ends at its account's period-end
// balance; the year update carries them into the next period's file, where they are shown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/host.h"
#include "shell/period_db.h"

namespace zorv::books {

class PeriodRows {
  public:
    // The period of the current row of `settings` (会計設定); `refusal` ends the message given
    // while its dates cannot tell the period's rows ("帳簿を表示できません。").
    PeriodRows(const Recordset& settings, std::string_view refusal, std::string_view consequence = {});

    // The message to give instead of the books while the period's start or end is missing, or
    // its end is before its start; nothing while the period is sound.
    const std::optional<std::string>& refusal() const { return refusal_; }
    // Before a book is shown or printed: true while the period is unsound, after its refusal is
    // said through `host`.
    bool RefusedAndSaid(Host& host) const;

    // The rows of the journal view `view` (Q_仕訳台帳, Q_現金出納帳, Q_取引銀行仕訳) dated within
    // the period, in the view's order, narrowed by `condition` (SQL over the view's fields) with
    // `params` bound to its marks. No row while the period is unsound.
    std::unique_ptr<Recordset> Open(Database& db, const std::string& view, const std::string& condition = {},
                                    std::vector<Value> params = {},
                                    RecordsetType type = RecordsetType::Dynaset) const;

  private:
    FiscalPeriod period_;
    std::optional<std::string> refusal_;
};

}  // namespace zorv::books
