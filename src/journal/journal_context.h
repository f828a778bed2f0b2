#pragma once
// What the journal-entry window hands to its automatic journals and its print: the host, its
// own database and the recordsets it opened when it loaded, and how it reopens its journal.
// The window builds one at the call: RunMonthEndTaxJournal(JournalWindowContext{...}).
#include <functional>
#include <string>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/host.h"

namespace zorv {

struct JournalWindowContext {
    Host& host;                 // messages, beep, clock and printer
    Database& database;         // the window's own period database
    Recordset& settings;        // 会計設定
    Recordset& taxRates;        // Q_消費税率
    Recordset& chart;           // Q_勘定科目コード表
    Recordset& accountsInUse;   // Q_使用勘定科目表
    Recordset& templates;       // Q_仕訳定型台帳 (dynaset); not touched after reopenJournal
    Recordset& journal;         // Q_仕訳台帳 (dynaset); not touched after reopenJournal
    std::string programFolder;  // ProgramFolder, where jvDBPath.txt lies
    // Closes and reopens the window's Q_仕訳台帳 and Q_仕訳定型台帳 and refills its two lists; may
    // be empty.
    std::function<void()> reopenJournal;
};

}  // namespace zorv
