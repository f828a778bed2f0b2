/*
 * Wraps one SQLite connection per Database. Open, Create and CreateInMemory make the handle, and
 * Configure sets the busy handler, foreign keys, journal and sync modes and reads the zorv_views
 * list. Execute, QueryValue and Statement then run SQL through that handle. Every engine failure
 * goes through Fail, which turns the result code into a DbError whose message a window can show.
 * Transaction guards share the connection's transactionDepth_ so that nested guards become
 * savepoints, and OnBusy with WithoutLockWait decides how long a locked file is waited for.
 */
#include "platform/db/database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <iterator>
#include <filesystem>

#include "platform/db/recordset.h"

namespace zorv {

namespace {

// Doubles each embedded double quote and wraps the whole in quotes, so a name such as a"b becomes
// "a""b" and cannot end the identifier early.
std::string Quote(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Parameter indexes are 1-based. SQLITE_TRANSIENT makes the engine copy the text, so the Value may
// go away before the statement is stepped. Anything that is neither integer, real nor text is
// bound as Null.
void BindValue(sqlite3_stmt* stmt, int index, const Value& value) {
    if (auto* i = value.IfInteger()) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (auto* r = value.IfReal()) {
        sqlite3_bind_double(stmt, index, *r);
    } else if (auto* t = value.IfText()) {
        sqlite3_bind_text(stmt, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

// A write the file system refused for want of room: the engine names a full disk itself only
// when a write came out short; one refused outright (no space, a quota, a file-size limit) is a
// write error whose reason the file keeps.
bool WriteFoundNoRoom(sqlite3* db, int resultCode) {
    // Only the primary code is compared here: the low byte of an extended code is its primary
    // code, so the test holds whether or not extended codes are switched on.
    if (!db || (resultCode & 0xff) != SQLITE_IOERR) return false;
    const int extended = sqlite3_extended_errcode(db);
    if (extended != SQLITE_IOERR_WRITE && extended != SQLITE_IOERR_FSYNC && extended != SQLITE_IOERR_TRUNCATE)
        return false;
    int fileError = 0;
    // The errno left by the main file's last failed operation. The connection's system errno is
    // checked as well, since either may hold the reason.
    sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &fileError);
    for (int error : {fileError, sqlite3_system_errno(db)})
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) return true;
    return false;
}

// The engine's settings for the whole process, made before its first connection: no memory
// statistics (they take a process-wide lock on every allocation, which serialises connections
// read side by side on several threads).
void ConfigureEngine() {
    // A function-local static runs its initialiser once, even when several threads open at once.
    // sqlite3_config only takes effect before the library initialises, which is why Open and
    // MakeFromScript call this before sqlite3_open_v2.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

}  // namespace

std::string QuoteName(std::string_view name) {
    return Quote(name);
}

std::size_t LongestDatabaseFileName(const std::string& folder) {
    // Eight bytes, the length of "-journal".
    constexpr std::size_t kSideFileSuffix = sizeof("-journal") - 1;
    // An empty folder means a bare file name, which lives in the current directory. pathconf gives
    // -1 on failure or when there is no limit, and NAME_MAX is used then. Example: a limit of 255
    // leaves 247 bytes for the database file's name.
    long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = NAME_MAX;
    return static_cast<std::size_t>(limit) - kSideFileSuffix;
}

bool DatabaseFileNameTooLong(const std::string& path) {
    const std::filesystem::path file(path);
    // Bytes are counted, not characters: a name of 248 bytes in a folder limited to 255 is
    // refused.
    return file.filename().string().size() > LongestDatabaseFileName(file.parent_path().string());
}

std::string DatabaseFileNameTooLongMessage(const std::string& path) {
    const std::size_t longest = LongestDatabaseFileName(std::filesystem::path(path).parent_path().string());
    return "ファイル名が長すぎるため、このファイルには書き込めません。\n"
           "ファイル名を" + std::to_string(longest) + "バイト（日本語の文字は1文字3バイト）以内にしてください。\n" + path;
}

void Database::Fail(int resultCode, const std::string& context) const {
    // Without a handle, because the open returned none, only the generic text for the code is
    // available.
    std::string engine = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode);
    std::string detail = engine + " [" + context + "]";
    // Disk full is decided first, since a refused write arrives as an I/O error that the switch
    // below would report as a plain failure.
    const bool diskFull = (resultCode & 0xff) == SQLITE_FULL || WriteFoundNoRoom(db_, resultCode);
    if (diskFull) throw DbError(DbErrorKind::DiskFull, "ディスクの空き容量が足りません。\n" + path_, detail);
    // Masking to the low byte maps any extended code onto the primary codes listed here.
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw DbError(DbErrorKind::Locked,
                          "データベースは他で使用中です。しばらくしてからやり直してください。", detail);
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            throw DbError(DbErrorKind::NotADatabase, "データベースファイルではありません。\n" + path_,
                          detail);
        case SQLITE_CANTOPEN:
            throw DbError(DbErrorKind::FileMissing, "データベースファイルが開けません。\n" + path_, detail);
        case SQLITE_CONSTRAINT:
            throw DbError(DbErrorKind::InvalidValue, "値が正しくないため書き込めません。", detail);
        case SQLITE_READONLY:
            throw DbError(DbErrorKind::ReadOnly, "データベースに書き込めません。", detail);
        default:
            break;
    }
    // The user is shown the name the engine missed, never the SQL that missed it.
    auto missedName = [&engine] {
        // The name is what follows the engine's ": ", and the part up to its last dot (a schema or
        // alias) is dropped. Example: "no such column: j.摘要" gives "摘要".
        std::string name = engine.substr(engine.find(": ") + 2);
        const std::size_t dot = name.rfind('.');  // "main.T_仕訳", "j.摘要"
        return dot == std::string::npos ? name : name.substr(dot + 1);
    };
    // rfind from position 0 only tests whether the text starts with the prefix.
    if (engine.rfind("no such table: ", 0) == 0 || engine.rfind("no such view: ", 0) == 0)
        throw DbError(DbErrorKind::NoSuchObject, "テーブルまたはクエリが見つかりません。\n" + missedName(), detail);
    if (engine.rfind("no such column: ", 0) == 0)
        throw DbError(DbErrorKind::NoSuchField, "フィールドが見つかりません。\n" + missedName(), detail);
    throw DbError(DbErrorKind::Failed, "データベースの処理に失敗しました。\n" + path_, detail);
}

std::shared_ptr<Database> Database::Open(const std::string& path, const DatabaseOptions& options) {
    // The file must already exist: the flags below carry no SQLITE_OPEN_CREATE, and checking first
    // gives FileMissing with the path instead of an engine error. An error from is_regular_file
    // counts as no file.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        throw DbError(DbErrorKind::FileMissing, "データベースファイルが見つかりません。\n" + path, path);
    // The name limit only matters for writing, so a read-only open of a long-named file goes
    // ahead.
    if (!options.readOnly && DatabaseFileNameTooLong(path))
        throw DbError(DbErrorKind::Failed, DatabaseFileNameTooLongMessage(path), path);
    ConfigureEngine();
    sqlite3* handle = nullptr;
    // NOMUTEX leaves the connection unserialised, so one Database must not be used by two threads
    // at once.
    int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    // The handle is owned before rc is checked: the engine can return a handle even when opening
    // fails, and the destructor closes it when Fail throws.
    std::shared_ptr<Database> db(new Database(path, handle));
    if (rc != SQLITE_OK) db->Fail(rc, "open");
    db->Configure(options);
    return db;
}

std::shared_ptr<Database> Database::Create(const std::string& path, const std::string& script) {
    // Any existing entry at the path is refused, so Create never writes over a file. An error from
    // exists counts as absent.
    std::error_code error;
    if (std::filesystem::exists(path, error))
        throw DbError(DbErrorKind::Failed, "同じ名前のファイルがすでにあります。\n" + path, path);
    if (DatabaseFileNameTooLong(path))
        throw DbError(DbErrorKind::Failed, DatabaseFileNameTooLongMessage(path), path);
    return MakeFromScript(path, path, script);
}

std::shared_ptr<Database> Database::CreateInMemory(const std::string& script) {
    // The empty path keeps the failure branch of MakeFromScript from removing any file.
    return MakeFromScript({}, ":memory:", script);
}

std::shared_ptr<Database> Database::MakeFromScript(const std::string& path, const std::string& filename,
                                                   const std::string& script) {
    ConfigureEngine();
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(filename.c_str(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::shared_ptr<Database> db(new Database(path, handle));
    if (rc != SQLITE_OK) db->Fail(rc, "create");
    char* message = nullptr;
    // The whole script runs inside one transaction, so a failure partway leaves none of its
    // objects behind.
    rc = sqlite3_exec(handle, ("BEGIN;\n" + script + "\nCOMMIT;").c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string detail = message ? message : "";
        // The engine's message is copied before it is freed with sqlite3_free, as sqlite3_exec
        // requires.
        sqlite3_free(message);
        // The connection is closed before the file is removed, so nothing holds the file open
        // while it is deleted.
        db.reset();
        std::error_code error;
        if (!path.empty()) std::filesystem::remove(path, error);
        throw DbError(DbErrorKind::Failed, "データベースファイルを作成できません。\n" + path, detail);
    }
    // Default options mean writable, so a new file also gets the DELETE journal and synchronous
    // FULL.
    db->Configure({});
    return db;
}

void Database::Configure(const DatabaseOptions& options) {
    busyTimeoutMs_ = options.busyTimeoutMs;
    // The handler keeps `this`. A Database is never copied and lives behind a shared_ptr, so the
    // pointer stays valid for the life of the connection.
    sqlite3_busy_handler(db_, &Database::OnBusy, this);
    // Result codes come back as primary codes. WriteFoundNoRoom still reads the extended one
    // through sqlite3_extended_errcode.
    sqlite3_extended_result_codes(db_, 0);
    Execute("PRAGMA foreign_keys = ON");
    // Reading the schema here makes a file that is no database fail now, not at the first use.
    Statement views(*this, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'zorv_views'");
    views.Step();
    bool hasViews = sqlite3_column_int(views.handle(), 0) != 0;
    if (!options.readOnly) {
        Statement journal(*this, "PRAGMA journal_mode = DELETE");
        journal.Step();
        Execute("PRAGMA synchronous = FULL");
    }
    // Views are only loaded when the table exists. A file without it opens with an empty view
    // list.
    if (hasViews) LoadViews();
}

void Database::LoadViews() {
    // The map is cleared first, so views removed from the table disappear. A view name listed
    // twice keeps its last row, and a Null column reads as "".
    views_.clear();
    Statement list(*this, "SELECT view_name, base_table, order_by FROM zorv_views");
    while (list.Step()) {
        auto text = [&](int i) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(list.handle(), i));
            return std::string(p ? p : "");
        };
        views_[text(0)] = ViewInfo{text(1), text(2)};
    }
}

Database::~Database() {
    // close_v2 defers the close while statements are still unfinalised, instead of failing.
    if (db_) sqlite3_close_v2(db_);
}

const ViewInfo* Database::FindView(std::string_view name) const {
    auto it = views_.find(name);
    // The pointer stays valid until LoadViews clears the map.
    return it == views_.end() ? nullptr : &it->second;
}

bool Database::HasObject(std::string_view name) {
    return QueryValue("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?",
                      {Value(name)})
               .Int() != 0;
}

void Database::Execute(const std::string& sql, const std::vector<Value>& params) {
    Statement statement(*this, sql, params);
    while (statement.Step()) {
    }
}

Value Database::QueryValue(const std::string& sql, const std::vector<Value>& params) {
    Statement statement(*this, sql, params);
    // No row gives Null. The statement is finalised on return, so no read stays open afterwards.
    if (!statement.Step()) return {};
    return statement.Column(0);
}

std::int64_t Database::DataVersion() {
    return QueryValue("PRAGMA data_version").Int64();
}

std::unique_ptr<Recordset> Database::OpenRecordset(const std::string& source, RecordsetType type) {
    // shared_from_this works because every Database is made by these factories inside a
    // shared_ptr. The recordset's copy keeps the connection alive as long as the recordset lives.
    return std::unique_ptr<Recordset>(new Recordset(shared_from_this(), source, {}, type));
}

std::unique_ptr<Recordset> Database::OpenRecordset(const std::string& source, const std::vector<Value>& params,
                                                   RecordsetType type) {
    return std::unique_ptr<Recordset>(new Recordset(shared_from_this(), source, params, type));
}

Statement::Statement(const Database& db, const std::string& sql, const std::vector<Value>& params)
    : db_(db), sql_(sql) {
    // When the prepare fails, Fail throws with the SQL itself as context, so the detail shows
    // which statement was refused.
    int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc, sql);
    // Values go to the ? marks by position: params[0] to the first mark.
    for (std::size_t i = 0; i < params.size(); ++i) BindValue(stmt_, static_cast<int>(i + 1), params[i]);
}

Value Statement::Column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(stmt_, index)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt_, index));
        case SQLITE_NULL:
            return {};
        default:
            // Text and blobs both come back as bytes taken by length, so embedded zero bytes are
            // kept.
            return Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))));
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Fail always throws, so this function never ends without returning a value.
    db_.Fail(rc, sql_);
}

// level_ is the depth before this guard: 0 for the outermost guard, which begins a real
// transaction, and 1 and up for nested guards, which become savepoints named by their level
// (zorv_1, zorv_2 and so on).
Transaction::Transaction(Database& db, TransactionStart start) : db_(db), level_(db.transactionDepth_) {
    const char* begin = start == TransactionStart::Immediate ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED";
    db_.Execute(level_ == 0 ? std::string(begin) : "SAVEPOINT zorv_" + std::to_string(level_));
    // The depth only rises after BEGIN or SAVEPOINT has succeeded. A throwing constructor runs no
    // destructor, so the count stays right.
    ++db_.transactionDepth_;
}

void Transaction::Commit() {
    if (done_) return;
    db_.Execute(level_ == 0 ? "COMMIT" : "RELEASE zorv_" + std::to_string(level_));
    // done_ is only set after the commit succeeded. If COMMIT throws, the destructor still rolls
    // back and lowers the depth.
    done_ = true;
    --db_.transactionDepth_;
}

Transaction::~Transaction() {
    if (done_) return;
    --db_.transactionDepth_;
    if (level_ == 0) {
        // sqlite3_exec is used directly and its result ignored, since a destructor must not throw.
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        std::string name = "zorv_" + std::to_string(level_);
        // ROLLBACK TO undoes the savepoint's writes but keeps the savepoint open. The RELEASE then
        // removes it so the outer transaction goes on.
        sqlite3_exec(db_.handle(), ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr, nullptr,
                     nullptr);
    }
}

int Database::OnBusy(void* self, int count) {
    auto& db = *static_cast<Database*>(self);
    // Returning 0 makes the engine give up with SQLITE_BUSY. Returning 1 makes it try again and
    // call this handler once more.
    if (!db.waitForLocks_ || db.busyTimeoutMs_ <= 0) return 0;
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    // A count of 0 marks a new wait: it is counted and its start time kept, so the timeout runs
    // from the first call of a wait, not from each call.
    if (count == 0) {
        ++db.lockWaits_;
        db.waitStartedMs_ = now;
    }
    const long long left = db.busyTimeoutMs_ - (now - db.waitStartedMs_);
    if (left <= 0) return 0;
    // Short sleeps first, as the engine's own timeout does: most locks are held for moments.
    static constexpr int kDelaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    // Example: the fourth call (count 3) sleeps 10 ms, and from the twelfth call on each sleep is
    // 100 ms. A sleep is never longer than the time left, so with 30 ms left a 100 ms step sleeps
    // 30.
    const long long delay = count < static_cast<int>(std::size(kDelaysMs)) ? kDelaysMs[count] : 100;
    sqlite3_sleep(static_cast<int>(std::min(delay, left)));
    return 1;
}

// The previous setting is saved and restored by the destructor, so these guards can nest.
WithoutLockWait::WithoutLockWait(Database& db) : db_(db), savedWaitForLocks_(db.waitForLocks_) {
    db_.waitForLocks_ = false;
}

WithoutLockWait::~WithoutLockWait() {
    db_.waitForLocks_ = savedWaitForLocks_;
}

std::shared_ptr<Workspace> DefaultWorkspace() {
    // Made on the first call and then shared by every caller.
    static auto workspace = std::make_shared<Workspace>();
    return workspace;
}

}  // namespace zorv
