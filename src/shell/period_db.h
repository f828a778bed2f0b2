#pragma once
// The period-file conventions: file names, how a function window opens its database, the era
// rows, and the journal line as the windows read it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/host.h"
#include "shell/era.h"
#include "shell/shared_state.h"

namespace zorv {

// Whether a yen amount fits the file's amount columns (signed 32 bits).
constexpr bool FitsAmountColumn(std::int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

// The master period file's name contains "法定ﾏｽﾀｰ": the file companies are made from, no company.
bool IsMasterFileName(std::string_view fileName);
// A period file's name ends in "第", the period's number (half-width or full-width digits) and
// "期.mdb", and is no master file's name: the menu lists such files alone.
bool IsPeriodFileName(std::string_view fileName);
// The next period's file name: the name up to its first "第", then "第", the number and "期.mdb".
std::string NextPeriodFileName(std::string_view fileName, int nextPeriod);
// The next period's file of the period file at `path`: beside it, in its own folder, named by
// NextPeriodFileName. The year update writes it there; the windows look for it there.
std::string NextPeriodFilePath(const std::string& path, int nextPeriod);

// Whose period a period file holds, and which: its settings record (会計設定) as read.
struct PeriodSettings {
    std::string businessName;           // 事業所名
    std::optional<std::int64_t> period;  // 会計年度; nothing when empty
    Date start;                         // 会計期間開始日
    Date end;                           // 会計期間終了日
};
// The current row of a settings recordset.
PeriodSettings PeriodSettingsOf(const Recordset& settings);
// The settings of the period file at `path`, read without writing to the file (opened read-only,
// waiting a moment for another program's lock); nothing when it cannot be read or holds no
// settings record.
std::optional<PeriodSettings> ReadPeriodSettings(Workspace& workspace, const std::string& path);
// A company and a period as the messages name them: "「会社名」" ("事業所名のない会社" without a
// name), and "「会社名」の第N期（yyyy/mm/dd～yyyy/mm/dd）".
std::string CompanyText(const std::string& businessName);
std::string PeriodSettingsText(const PeriodSettings& settings);
// The period of the file at `path` as the messages name it (PeriodSettingsText), or the file's
// name in 「」 when its settings cannot be read.
std::string PeriodFileText(const std::string& path);

// The file at a period's next period's file name, and what it holds. Two companies whose names
// agree up to their first "第" in one folder share that name, so the file is the period's own
// next period only when its settings say so: the same 事業所名, 会計年度 one more, and a period
// that starts the day after this one ends.
struct NextPeriodFile {
    enum class Holds {
        NoFile,                  // no file of that name (or the name gives none)
        NextPeriod,              // this company's next period
        AnotherPeriod,           // another company's period, or another period: `found` says which
        Unreadable,              // a file that cannot be read, or without a settings record
    };
    Holds holds = Holds::NoFile;
    std::string path;  // the next period's file name beside the period's file
    PeriodSettings found;
};
NextPeriodFile FindNextPeriodFile(const std::string& path, const PeriodSettings& period);

// What the windows that change a period's journal say when they open on a period whose next
// period's file exists (the year update has run): what is changed here does not reach that
// file's opening balances, and where to set them there. `settings` is the period's settings
// record (会計設定) at its row. Nothing when the file name gives no next file, none exists, or the
// file there is not this company's next period (FindNextPeriodFile).
std::optional<std::string> NextPeriodExistsNotice(const std::string& path, const Recordset& settings);

// A function window's load: the default workspace into SharedWorkspace, the database at
// CurrentDatabasePath opened, checked (CheckPeriodFile) and stored into SharedDatabase. The
// window keeps the result as its own database for all its later opens and reopens.
// The file is then given the indexes of the shipped schema that it lacks (a file made by an
// earlier release), where it can be written.
std::shared_ptr<Database> OpenWindowDatabase(SharedState& state = Shared());
void AddMissingIndexes(Database& db);

// Refuses, with a DbError naming the file and what it lacks, a period file that lacks a table,
// a table's column, a saved query or a trigger of the schema the program makes period files
// from, or its settings record. Reads the file's schema only, not its rows.
void CheckPeriodFile(Database& db);

// The reads a window makes again after a write that failed and was rolled back (`reopen`), made
// without waiting for a file that another program holds: the write waited for it once already.
// A read that fails leaves the window with the rows it holds; the write's own message stands.
void ReopenAfterFailedWrite(Database& db, const std::function<void()>& reopen);

// `source` (a table or saved query) as the file holds it now, also where a window beside this
// one changed it since this one read it (the setup window's chart or bank accounts); nothing
// when the file cannot be read now, without waiting for another program's lock (the caller
// keeps what it read, and the write that follows waits for the file and reports it).
std::unique_ptr<Recordset> ReadNowWithoutLockWait(Database& db, const std::string& source);

// What a window shows of its file as another connection may change it (another window, another
// copy of the program): the file's DataVersion as the window last read it.
class FileReadVersion {
  public:
    // The version of the read about to start (a window's load): noted before it, so that a
    // change committed while it runs is read at the next look.
    void Note(Database& db);
    // At the window's activation: one look at the file, and nothing more, while no other
    // connection has committed since the last read (this connection's own writes count as none).
    // Else `read` runs inside one read transaction, under `host`'s busy cursor (everything it reads is the file of one
    // moment), then `afterRead` (the window's store of what the read found; false when it could
    // not write), both without waiting for another program's lock. The read counts as made only
    // when both have ended; a file that refuses the read now (locked) throws nothing: the window
    // keeps what it shows and the next activation reads again. True when `read` ran to its end.
    // `read` shows no message (it would hold the file for other windows while it stands open):
    // `afterRead` says what the read found.
    // With `waitForLocks` (before an action that must act on the file as it is) the read waits
    // for another program's lock as any read does, and a read that fails throws.
    bool RereadIfChanged(Host& host, Database& db, const std::function<void()>& read,
                         const std::function<bool()>& afterRead = {}, bool waitForLocks = false);
    // Whether another connection committed since the last read (or nothing was read yet).
    bool Changed(Database& db) const { return !version_ || db.DataVersion() != *version_; }

  private:
    std::optional<std::int64_t> version_;
};

// The settings record (会計設定, opened as `settingsType`) and the tax rates (Q_消費税率), in that
// order, both read before either is returned; a file without a settings record is refused.
std::pair<std::unique_ptr<Recordset>, std::unique_ptr<Recordset>> ReadSettingsAndRates(Database& db,
                                                                                      RecordsetType settingsType);

// The fiscal period of a settings record (会計設定): its first and last day, both included.
struct FiscalPeriod {
    Date start, end;
};
// 会計期間開始日 and 会計期間終了日 of the current row of `settings`.
FiscalPeriod FiscalPeriodOf(const Recordset& settings);
// The period's dates as the messages name them: "2026/04/01～2027/03/31".
std::string PeriodDatesText(const FiscalPeriod& period);

// The refusal of a run over the journal of `period` whose dates cannot tell which rows belong to
// it: a start or end date that is missing, or an end before the start. The message names the
// date and where it is set, in three lines: the cause followed by `refusal` ("集計できません。"),
// where to set the period, then `consequence` when given ("集計結果は前回のままです。").
// Nothing when both dates are there and the end is not before the start.
std::optional<std::string> UnsoundPeriodRefusal(const FiscalPeriod& period, std::string_view refusal,
                                                std::string_view consequence = {});

// The eras of Q_年号コード, oldest first.
std::vector<Era> LoadEras(Database& db);
// The loads that format era years replace the shared era rows with their file's.
void OpenEraRecordset(Database& db, SharedState& state = Shared());

// The opening cash and deposits of the settings record (期首現金残高, 期首預金残高), from the
// opening balances of the chart's accounts in the chart's order: the account named "現金" (the
// last such row) and the rest of the class "現金預金".
struct OpeningCash {
    std::int64_t cash = 0;
    std::int64_t deposits = 0;
    bool operator==(const OpeningCash&) const = default;
};
// What an account gives the two figures.
struct CashAccount {
    std::string name;          // 勘定科目名
    std::string minorClass;    // 小分類
    std::int64_t opening = 0;  // 期首残高
};
// The accounts of `chart` (a recordset on Q_勘定科目コード表), walked from its first row.
std::vector<CashAccount> CashAccountsOf(Recordset& chart);
OpeningCash OpeningCashOf(const std::vector<CashAccount>& accounts);
OpeningCash OpeningCashOf(Recordset& chart);

// The period-file schema (data/schema.sql), carried in the program itself, and a new period file
// made from it.
std::string_view SchemaScript();
std::shared_ptr<Database> CreatePeriodFile(const std::string& path);

// One row of the journal family (Q_仕訳台帳 and the views over it) as the windows read it.
struct JournalLine {
    std::int64_t rid = 0;
    std::string voucherNumber;      // 伝票番号
    int lineNumber = 0;             // 追番
    Date date;                      // 日付
    std::string description;        // 摘要
    std::string customer;           // 取引先
    std::string debitCode;          // 借方コード
    std::string creditCode;         // 貸方コード
    std::int32_t debitAmount = 0;   // 入金
    std::int32_t creditAmount = 0;  // 出金
    std::string bankCode;           // 銀行コード
    std::string branchCode;         // 支店コード
    bool closingEntry = false;      // 決算仕訳
    std::string debitName;          // 勘定科目名
    std::string creditName;         // 勘定科目名2
    std::string bankName;           // 銀行名
    std::string branchName;         // 支店名
};

// Field indexes of a journal recordset, resolved once for a walk.
class JournalFields {
  public:
    explicit JournalFields(const Recordset& rs);
    JournalLine Read(const Recordset& rs) const;

  private:
    int rid_, voucher_, line_, date_, description_, customer_, debit_, credit_, debitAmount_, creditAmount_,
        bank_, branch_, closing_, debitName_, creditName_, bankName_, branchName_;
};

// Adds `line` to a journal recordset (Q_仕訳台帳) as a new row and stores it: 伝票番号, 追番,
// 日付, the two codes and amounts; 摘要, 取引先, 銀行コード and 支店コード only when not empty and
// 決算仕訳 only for a closing entry, so that an unset field keeps the table's default.
void AddJournalRow(Recordset& journal, const JournalLine& line);

}  // namespace zorv
