#pragma once
// The accounts a journal row may be written with: only those in use (適用). The totals pass, the
// trial balance, the statements and the year update count the accounts in use alone, so an
// amount on an account out of use is an amount the books lose. The voucher grids refuse such a
// line, and each automatic journal refuses to post before it writes anything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/period_db.h"

namespace zorv {

// The setup window's tab where an account is put in use, as the messages name it.
inline constexpr const char* kWhereToPutInUse = "導入初期設定の期首残高設定で「使用」にしてから";

// The name of the account with `code` when `chart` (Q_勘定科目コード表) does not have it in use:
// its name, or "コード" and the code when the chart lacks it; "" for an account in use or an
// empty code.
std::string OutOfUseAccountName(Recordset& chart, std::string_view code);

// The refusal of a voucher line whose account on side `debit` is `name`, not in use.
std::string OutOfUseLineMessage(bool debit, std::string_view name);

// The refusal of an automatic journal whose rows `lines` would be written on an account that
// is not in use in the file now (read without waiting for a lock; `chart` when the file cannot
// be read now): its message, naming the accounts, or nothing when every account is in use.
std::optional<std::string> AutomaticJournalOutOfUse(Database& db, Recordset& chart,
                                                    const std::vector<JournalLine>& lines);

}  // namespace zorv
