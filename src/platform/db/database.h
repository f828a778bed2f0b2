#pragma once
// A connection to one database file. Every window holds its own (shared_ptr) for its whole
// life; its recordsets keep it alive. Files are opened as they exist, never created by Open.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db_error.h"
#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zorv {

class Recordset;

// `name` quoted as an SQL identifier (a table, view or column name).
std::string QuoteName(std::string_view name);

// A database file is written through a side file beside it, named as the file with
// "-journal" added: a file whose name leaves no room for that within the folder's limit on
// file names (255 bytes on most file systems) can be read but never written.
// How long a database file's name (in bytes) may be in `folder`.
std::size_t LongestDatabaseFileName(const std::string& folder);
// Whether the name of the database file at `path` is longer than that.
bool DatabaseFileNameTooLong(const std::string& path);
// What the user is told for such a file: the name is too long, how long it may be, the file.
std::string DatabaseFileNameTooLongMessage(const std::string& path);

enum class RecordsetType { Table, Dynaset, Snapshot };

struct DatabaseOptions {
    bool readOnly = false;
    int busyTimeoutMs = 5000;
};

// What the file's zorv_views table says about a view: the table its rows live in and the
// order the view's rows are read in.
struct ViewInfo {
    std::string baseTable;
    std::string orderBy;
};

class Database : public std::enable_shared_from_this<Database> {
  public:
    // Opens an existing file: rollback journal, synchronous=FULL, busy timeout, foreign keys.
    // A file opened for writing whose name is too long to be written is refused.
    static std::shared_ptr<Database> Open(const std::string& path, const DatabaseOptions& options = {});
    // Makes a new file from an SQL script; refuses a path that exists already, and a name too
    // long to be written.
    static std::shared_ptr<Database> Create(const std::string& path, const std::string& script);
    // A database in memory only, made from an SQL script.
    static std::shared_ptr<Database> CreateInMemory(const std::string& script);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return path_; }

    // A table or saved query by name, or an SQL text (a "SELECT * FROM name WHERE …" over a view
    // gets the view's order when it has none of its own, and can be written through).
    std::unique_ptr<Recordset> OpenRecordset(const std::string& source,
                                             RecordsetType type = RecordsetType::Dynaset);
    // An SQL text with `params` bound to its ? marks (also on every reopen).
    std::unique_ptr<Recordset> OpenRecordset(const std::string& source, const std::vector<Value>& params,
                                             RecordsetType type = RecordsetType::Dynaset);

    // Runs SQL that returns no rows, with bound parameters.
    void Execute(const std::string& sql, const std::vector<Value>& params = {});
    // The first column of the first row, Null when there is none.
    Value QueryValue(const std::string& sql, const std::vector<Value>& params = {});

    // A count that moves whenever another connection (another window) has committed a change to
    // the file since this connection last read it; this connection's own writes leave it.
    std::int64_t DataVersion();

    bool HasObject(std::string_view name);  // a table or view of that name
    const ViewInfo* FindView(std::string_view name) const;
    // Reads the file's view list (zorv_views) again, after this connection wrote the schema.
    void LoadViews();
    bool InTransaction() const { return transactionDepth_ > 0; }
    // How many times this connection began to wait for a file that another connection held.
    int LockWaits() const { return lockWaits_; }

    sqlite3* handle() const { return db_; }

    // Throws the DbError for an engine result code, with `context` (a name or SQL) in the detail.
    [[noreturn]] void Fail(int resultCode, const std::string& context) const;

  private:
    friend class Transaction;
    Database(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}
    // Opens `filename` (created when missing) and runs `script` in one transaction.
    static std::shared_ptr<Database> MakeFromScript(const std::string& path, const std::string& filename,
                                                    const std::string& script);
    void Configure(const DatabaseOptions& options);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, ViewInfo, std::less<>> views_;
    // Called by the engine while another connection holds the file: waits up to the busy
    // timeout from the first call of a wait, then gives up.
    static int OnBusy(void* self, int count);

    int transactionDepth_ = 0;
    int busyTimeoutMs_ = 0;
    bool waitForLocks_ = true;
    int lockWaits_ = 0;
    long long waitStartedMs_ = 0;
    friend class WithoutLockWait;
};

// While it lives, `db` gives up at once on a file that another program holds, instead of
// waiting for it: for the reads that only refresh what a window holds already, so that one
// action of the user meets the wait for a lock once, where its write meets it.
class WithoutLockWait {
  public:
    explicit WithoutLockWait(Database& db);
    ~WithoutLockWait();
    WithoutLockWait(const WithoutLockWait&) = delete;
    WithoutLockWait& operator=(const WithoutLockWait&) = delete;

  private:
    Database& db_;
    bool savedWaitForLocks_;
};

enum class TransactionStart {
    Immediate,  // the file is locked for writing at once
    Deferred,   // files are locked as they are first read or written (an attached file only read stays
                // only read, under one read lock until the end)
};

// Writes that belong together: commit them all or none. Nested guards use savepoints. A guard
// that is destroyed without Commit() rolls its writes back.
class Transaction {
  public:
    explicit Transaction(Database& db, TransactionStart start = TransactionStart::Immediate);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

  private:
    Database& db_;
    int level_;
    bool done_ = false;
};

// A prepared statement with bound values; finalised when it goes out of scope.
class Statement {
  public:
    Statement(const Database& db, const std::string& sql, const std::vector<Value>& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Step();  // true while there is a row
    // A column of the current row, Null when it holds none.
    Value Column(int index) const;
    sqlite3_stmt* handle() const { return stmt_; }

  private:
    const Database& db_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The one default workspace: what opens the period files and the payroll database.
class Workspace {
  public:
    // What OpenDatabase(path) opens with: shared, not read-only, the usual busy timeout.
    DatabaseOptions defaultOptions;

    std::shared_ptr<Database> OpenDatabase(const std::string& path) {
        return Database::Open(path, defaultOptions);
    }
    std::shared_ptr<Database> OpenDatabase(const std::string& path, const DatabaseOptions& options) {
        return Database::Open(path, options);
    }
};
std::shared_ptr<Workspace> DefaultWorkspace();

}  // namespace zorv
