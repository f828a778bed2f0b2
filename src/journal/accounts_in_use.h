#pragma once
// The accounts a journal row may be written with: only those in use (適用). The totals pass, the
// trial balance, the statements and the year update count the accounts in use alone, so an
// amount on an account out of use is an amount the books lose. The voucher grids refuse such a
// line, and each automatic journal refuses to post before it writes anything. A code that the
// chart lacks altogether (a template or asset row stored with an old code, an account deleted
// while the window was open) is refused as not registered, which is a different mend.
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

// An account code that no row may take now, as `chart` (Q_勘定科目コード表) has it.
struct UnusableAccount {
    std::string code;
    bool registered = false;  // the chart has the code, out of use
    std::string name;         // the chart's name for it
};

// The account with `code` when `chart` does not have it in use, or lacks it; nothing for an
// account in use or an empty code.
std::optional<UnusableAccount> UnusableAccountOf(Recordset& chart, std::string_view code);

// The sides of a row that have no account code ("借方", "貸方", "借方と貸方"); nothing when
// both have one. No journal row is written without a code on each side.
const char* SidesWithoutCode(std::string_view debitCode, std::string_view creditCode);

// The account a company bank account of deposit kind `kind` is kept in (the bank books take a
// journal line by the account of the kind's name), when the chart lacks an account of that name
// (`code` empty, `name` the kind) or has it out of use; nothing when it is in use.
std::optional<UnusableAccount> UnusableDepositKindAccount(Recordset& chart, std::string_view kind);
// That account named for a refusal: "勘定科目「別段預金」が登録されていません", or
// "勘定科目「通知預金」（コード 104）は使用していない勘定科目です".
std::string DepositKindAccountText(const UnusableAccount& account);

// The refusal of a voucher line whose account on side `debit` may not take an amount.
std::string UnusableLineMessage(bool debit, const UnusableAccount& account);

// The refusal of an automatic journal because of `code`, which the chart lacks. `whereChosen`
// names the setup window's tab where the rows' code was chosen ("定型仕訳", "固定資産管理"),
// or is empty when the journal takes its accounts by name from the chart.
std::string UnregisteredCodeMessage(std::string_view code, std::string_view whereChosen);

// The refusal of an automatic journal whose rows `lines` would be written on an account that
// is not in use in the file now, or that the chart lacks (read without waiting for a lock;
// `chart` when the file cannot be read now): its message, naming the accounts and codes, or
// nothing when every account is in use. A row without a code on a side is refused first, naming
// its description. `whereChosen` as above.
std::optional<std::string> AutomaticJournalOutOfUse(Database& db, Recordset& chart,
                                                    const std::vector<JournalLine>& lines,
                                                    std::string_view whereChosen = {});

}  // namespace zorv
