/*
 * Gathers the period-file rules every window shares: which file names are period files and what
 * the next period's file is called, how a file's settings record is read for messages, and how a
 * file is checked against the schema script built into the program before a window uses it. The
 * shipped schema is parsed once into an in-memory database and compared first by statement text,
 * then table by table and column by column. Window loads and rereads track the file's DataVersion
 * so a reread runs only after another connection commits, and some reads can run without waiting
 * for another program's lock. The rest reads and adds journal rows and sums opening cash from the
 * chart.
 */
#include "shell/period_db.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "platform/db/db_error.h"
#include "platform/fs/fs.h"
#include "platform/text/format.h"

namespace zorv {

// The marker may stand anywhere in the name, so a name that would otherwise pass IsPeriodFileName
// is still refused when it contains it.
bool IsMasterFileName(std::string_view fileName) {
    return fileName.find("法定ﾏｽﾀｰ") != std::string_view::npos;
}

namespace {

// The length in bytes of the digit that ends `text`, half-width or full-width (０ to ９ are
// EF BC 90 to EF BC 99 in UTF-8); 0 when it ends in no digit.
std::size_t TrailingDigitLength(std::string_view text) {
    // A half-width digit is a single byte; this test comes first so a one- or two-byte text can
    // still end in one.
    if (!text.empty() && text.back() >= '0' && text.back() <= '9') return 1;
    // A full-width digit takes three bytes, so a shorter text cannot end in one.
    if (text.size() < 3) return 0;
    auto byte = [&](std::size_t fromEnd) { return static_cast<unsigned char>(text[text.size() - fromEnd]); };
    // byte(1) is the last byte. For "１" (EF BC 91) the last byte 0x91 falls in 0x90..0x99, giving
    // 3.
    return byte(3) == 0xEF && byte(2) == 0xBC && byte(1) >= 0x90 && byte(1) <= 0x99 ? 3 : 0;
}

}  // namespace

// Worked case: "A社第１２期.mdb" loses "期.mdb", giving "A社第１２". Three bytes for ２ and three for １ are
// stripped, leaving "A社第". A digit was seen and the text ends in 第, so it is a period file.
// "A社第期.mdb" fails because no digit is stripped. Half-width and full-width digits may be mixed.
bool IsPeriodFileName(std::string_view fileName) {
    constexpr std::string_view kEnd = "期.mdb";
    if (!fileName.ends_with(kEnd) || IsMasterFileName(fileName)) return false;
    std::string_view rest = fileName.substr(0, fileName.size() - kEnd.size());
    bool number = false;
    // The loop condition runs before the step that sets `number`, so `number` becomes true only
    // once at least one digit has been removed.
    for (std::size_t digit; (digit = TrailingDigitLength(rest)) > 0; number = true) rest.remove_suffix(digit);
    return number && rest.ends_with("第");
}

// The split is at the first 第, not the last, and the number is always written in half-width
// digits. "A社第３期.mdb" with 4 gives "A社第4期.mdb". A name without 第 gives just "第4期.mdb".
std::string NextPeriodFileName(std::string_view fileName, int nextPeriod) {
    std::size_t mark = fileName.find("第");
    std::string prefix(mark == std::string_view::npos ? std::string_view{} : fileName.substr(0, mark));
    return prefix + "第" + std::to_string(nextPeriod) + "期.mdb";
}

// Only the file name changes; the folder stays, so the next file is looked for beside this one.
std::string NextPeriodFilePath(const std::string& path, int nextPeriod) {
    const std::filesystem::path file(path);
    return fs::JoinPath(file.parent_path().string(), NextPeriodFileName(file.filename().string(), nextPeriod));
}

// An empty 会計年度 leaves `period` unset. The dates are taken as they stand and may be null dates;
// callers test them.
PeriodSettings PeriodSettingsOf(const Recordset& settings) {
    PeriodSettings read;
    read.businessName = settings.Text("事業所名");
    if (!settings.IsNull("会計年度")) read.period = settings.Int64("会計年度");
    read.start = settings.DateField("会計期間開始日");
    read.end = settings.DateField("会計期間終了日");
    return read;
}

// Any DbError ends in nothing: a file that will not open, is still locked after 1000 ms, or has no
// 会計設定 table. An empty table also gives nothing.
std::optional<PeriodSettings> ReadPeriodSettings(Workspace& workspace, const std::string& path) {
    try {
        DatabaseOptions options;
        options.readOnly = true;
        options.busyTimeoutMs = 1000;
        std::shared_ptr<Database> db = workspace.OpenDatabase(path, options);
        std::unique_ptr<Recordset> settings = db->OpenRecordset("会計設定", RecordsetType::Table);
        if (settings->IsEmpty()) return std::nullopt;
        settings->MoveFirst();
        return PeriodSettingsOf(*settings);  // the recordset and the file close here
    } catch (const DbError&) {
        return std::nullopt;
    }
}

std::string CompanyText(const std::string& businessName) {
    return businessName.empty() ? std::string("事業所名のない会社") : "「" + businessName + "」";
}

std::string PeriodSettingsText(const PeriodSettings& settings) {
    // Without 会計年度 the text says "会計年度のない期" instead of a number, and the dates are still shown.
    const std::string period = settings.period ? "第" + std::to_string(*settings.period) + "期" : "会計年度のない期";
    return CompanyText(settings.businessName) + "の" + period + "（" + PeriodDatesText({settings.start, settings.end}) +
           "）";
}

std::string PeriodFileText(const std::string& path) {
    if (const std::optional<PeriodSettings> settings = ReadPeriodSettings(*DefaultWorkspace(), path))
        return PeriodSettingsText(*settings);
    // The name in 「」 is the fallback when ReadPeriodSettings gives nothing.
    return "「" + std::filesystem::path(path).filename().string() + "」";
}

NextPeriodFile FindNextPeriodFile(const std::string& path, const PeriodSettings& period) {
    NextPeriodFile next;
    const std::string name = std::filesystem::path(path).filename().string();
    // With no 第 in the name, or no period number, the result is NoFile with an empty path.
    if (name.find("第") == std::string::npos || !period.period) return next;
    // Refuses a negative period and one whose successor would not fit an int, so the cast on the
    // next line cannot overflow.
    if (*period.period < 0 || *period.period >= INT32_MAX) return next;
    next.path = NextPeriodFilePath(path, static_cast<int>(*period.period + 1));
    // The path is kept even when no file is there, so a caller can still name the place.
    if (!fs::FileExists(next.path)) return next;
    const std::optional<PeriodSettings> found = ReadPeriodSettings(*DefaultWorkspace(), next.path);
    if (!found) {
        next.holds = NextPeriodFile::Holds::Unreadable;
        return next;
    }
    next.found = *found;
    // All three must agree. For example, a period ending 2026/03/31 is followed only by a file of
    // the same 事業所名 whose 会計年度 is one more and whose start is 2026/04/01. A null end date makes
    // the file AnotherPeriod.
    const bool following = found->businessName == period.businessName && found->period == *period.period + 1 &&
                           !period.end.isNull() && found->start == DayAfter(period.end);
    next.holds = following ? NextPeriodFile::Holds::NextPeriod : NextPeriodFile::Holds::AnotherPeriod;
    return next;
}

std::optional<std::string> NextPeriodExistsNotice(const std::string& path, const Recordset& settings) {
    const PeriodSettings period = PeriodSettingsOf(settings);
    const NextPeriodFile next = FindNextPeriodFile(path, period);
    // Only NextPeriod gets past here, and FindNextPeriodFile gives that only when `period.period`
    // is set, so the dereferences below hold.
    if (next.holds != NextPeriodFile::Holds::NextPeriod) return std::nullopt;
    const std::string thisPeriod = "第" + std::to_string(*period.period) + "期";
    const std::string nextPeriod = "第" + std::to_string(*period.period + 1) + "期";
    return "年度更新により、次の期のファイル「" + std::filesystem::path(next.path).filename().string() +
           "」がすでに作成されています。\n"
           "この期（" + thisPeriod + "）で登録・変更・削除した仕訳は、" + nextPeriod +
           "の期首残高には反映されません。\n" + nextPeriod + "の期首残高は、メニューで" + nextPeriod +
           "のファイルを選び、導入初期設定の「期首残高設定」で設定してください。";
}

namespace {

// One index of the schema script: its name, the table it is on, and its whole statement up to but
// not including the semicolon.
struct SchemaIndex {
    std::string name;
    std::string table;
    std::string sql;
};

// The shipped schema's indexes, read once.
const std::vector<SchemaIndex>& SchemaIndexes() {
    // The function-local static is built on the first call only; later calls return the same
    // vector.
    static const std::vector<SchemaIndex> indexes = [] {
        std::vector<SchemaIndex> found;
        const std::string script(SchemaScript());
        // Only the form CREATE INDEX "name" ON "table" with quoted names is collected. An index
        // statement written another way is not found here, so AddMissingIndexes never adds it.
        static const std::regex kCreateIndex(R"re(CREATE\s+INDEX\s+"([^"]+)"\s+ON\s+"([^"]+)"[^;]*)re");
        for (std::sregex_iterator it(script.begin(), script.end(), kCreateIndex), end; it != end; ++it)
            found.push_back({(*it)[1].str(), (*it)[2].str(), it->str()});
        return found;
    }();
    return indexes;
}

// The tables with their columns, the views and the triggers of a database, in its schema's order.
struct SchemaContents {
    // Each table's column names in cid order, tables in sqlite_master rowid order.
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    std::vector<std::string> views;
    std::vector<std::string> triggers;
};

// The statements a database's tables, views and triggers were made by, by type and name.
using SchemaStatements = std::map<std::pair<std::string, std::string>, std::string, std::less<>>;

// The key is (type, name), for example ("table", "会計設定"), and the value is the stored CREATE text.
SchemaStatements ReadSchemaStatements(Database& db) {
    SchemaStatements statements;
    Statement objects(db, "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')");
    while (objects.Step())
        statements.emplace(std::pair{objects.Column(0).Text(), objects.Column(1).Text()}, objects.Column(2).Text());
    return statements;
}

SchemaContents ReadSchemaContents(Database& db) {
    SchemaContents contents;
    {
        // Ordering by m.rowid then c.cid keeps each table's columns together, which the loop below
        // relies on to start a new entry when the table name changes. The ESCAPE clause makes _
        // literal, so only the sqlite_ internal tables are left out.
        Statement columns(db, R"(SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c
                                 WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!'
                                 ORDER BY m.rowid, c.cid)");
        while (columns.Step()) {
            std::string table = columns.Column(0).Text();
            if (contents.tables.empty() || contents.tables.back().first != table)
                contents.tables.emplace_back(std::move(table), std::vector<std::string>{});
            contents.tables.back().second.push_back(columns.Column(1).Text());
        }
    }
    Statement others(db, "SELECT type, name FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY rowid");
    while (others.Step())
        (others.Column(0).Text() == "view" ? contents.views : contents.triggers).push_back(others.Column(1).Text());
    return contents;
}

// What every period file holds: the shipped schema's contents and statements, read once.
struct ShippedSchema {
    SchemaContents contents;
    SchemaStatements statements;
};
const ShippedSchema& Shipped() {
    static const ShippedSchema shipped = [] {
        // The shipped schema is read from a fresh in-memory database made from the script, once
        // per process.
        auto db = Database::CreateInMemory(std::string(SchemaScript()));
        return ShippedSchema{ReadSchemaContents(*db), ReadSchemaStatements(*db)};
    }();
    return shipped;
}

// Every table, view and trigger of the shipped schema stands in `db` made by the shipped
// statement: the case of every file the program made, told from the schema's text alone.
bool MadeAsShipped(Database& db) {
    const SchemaStatements file = ReadSchemaStatements(db);
    const SchemaStatements& shipped = Shipped().statements;
    // Objects in the file beyond the shipped ones do not matter; only the shipped ones must be
    // present with the same text.
    return std::all_of(shipped.begin(), shipped.end(), [&](const auto& object) {
        auto found = file.find(object.first);
        // Any text difference, even spacing, only sends the file on to CheckSchemaContents; it
        // refuses nothing by itself.
        return found != file.end() && found->second == object.second;
    });
}

// The parts of the shipped schema that `file` lacks, one line each for the user.
std::vector<std::string> MissingSchemaParts(const SchemaContents& file) {
    // An empty column name marks that the table exists. The views point into `file`, which
    // outlives this set.
    std::set<std::pair<std::string_view, std::string_view>> columns;
    for (const auto& [table, names] : file.tables) {
        columns.emplace(table, std::string_view{});
        for (const std::string& name : names) columns.emplace(table, name);
    }
    const std::set<std::string_view> views(file.views.begin(), file.views.end());
    const std::set<std::string_view> triggers(file.triggers.begin(), file.triggers.end());
    std::vector<std::string> missing;
    const SchemaContents& shipped = Shipped().contents;
    for (const auto& [table, names] : shipped.tables) {
        // A missing table is reported once, without listing each of its columns.
        if (!columns.count({table, {}})) {
            missing.push_back("テーブル「" + table + "」");
            continue;
        }
        for (const std::string& name : names)
            if (!columns.count({table, name})) missing.push_back("テーブル「" + table + "」の項目「" + name + "」");
    }
    for (const std::string& view : shipped.views)
        if (!views.count(view)) missing.push_back("クエリ「" + view + "」");
    for (const std::string& trigger : shipped.triggers)
        if (!triggers.count(trigger)) missing.push_back("トリガー「" + trigger + "」");
    return missing;
}

// For example, 11 missing parts show 8 lines and then "ほか 3 件".
constexpr std::size_t kMissingPartsShown = 8;

// A file whose schema text differs from the shipped one, checked table by table and column by
// column: it may be whole all the same (made by another release, or by hand).
void CheckSchemaContents(Database& db) {
    const SchemaContents file = ReadSchemaContents(db);
    const SchemaContents& shipped = Shipped().contents;
    // When none of the shipped tables is present, the file is refused as not an accounting file at
    // all, rather than listing every table as missing.
    const bool anyTableOfOurs = std::any_of(shipped.tables.begin(), shipped.tables.end(), [&](const auto& table) {
        return std::any_of(file.tables.begin(), file.tables.end(),
                           [&](const auto& present) { return present.first == table.first; });
    });
    if (!anyTableOfOurs)
        throw DbError(DbErrorKind::NotADatabase, "会計データのファイルではありません。\n" + db.path(), db.path());
    const std::vector<std::string> missing = MissingSchemaParts(file);
    if (!missing.empty()) {
        std::string message = "会計データのファイルが壊れています。このプログラムが使う次のものがありません。\n" +
                              db.path();
        for (std::size_t i = 0; i < missing.size() && i < kMissingPartsShown; ++i) message += "\n" + missing[i];
        if (missing.size() > kMissingPartsShown)
            message += "\nほか " + std::to_string(missing.size() - kMissingPartsShown) + " 件";
        // The error's third argument names only the first missing part; the message carries up to
        // eight.
        throw DbError(DbErrorKind::NoSuchObject, message, missing.front());
    }
}

}  // namespace

void CheckPeriodFile(Database& db) {
    // The text match is tried first; only a file whose statements differ is read column by column.
    // The row count below is checked either way.
    if (!MadeAsShipped(db)) CheckSchemaContents(db);
    if (db.QueryValue(R"(SELECT count(*) FROM "会計設定")").Int64() == 0)
        throw DbError(DbErrorKind::NoCurrentRow, "会計設定が登録されていません。\n" + db.path(), db.path());
}

void AddMissingIndexes(Database& db) {
    std::set<std::string> present;
    // Tables and indexes share one set of names. An index is skipped when a name like it is
    // already there, or when its table is absent from the file.
    for (auto objects = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')",
                                         RecordsetType::Snapshot);
         !objects->Eof(); objects->MoveNext())
        present.insert(objects->Text(0));
    for (const SchemaIndex& index : SchemaIndexes()) {
        if (present.count(index.name) || !present.count(index.table)) continue;
        try {
            // Each index is tried on its own, so one failure does not stop the rest.
            db.Execute(index.sql);
        } catch (const DbError&) {
            // A file that cannot be written now (read-only, busy) is read without the index.
        }
    }
}

std::shared_ptr<Database> OpenWindowDatabase(SharedState& state) {
    state.SharedWorkspace = DefaultWorkspace();
    auto db = state.SharedWorkspace->OpenDatabase(state.CurrentDatabasePath);
    // CheckPeriodFile throws before SharedDatabase is set, so a refused file never becomes the
    // shared database.
    CheckPeriodFile(*db);
    AddMissingIndexes(*db);
    state.SharedDatabase = db;
    return db;
}

void ReopenAfterFailedWrite(Database& db, const std::function<void()>& reopen) {
    // The guard lasts only for `reopen`; later reads on `db` wait for locks again.
    WithoutLockWait once(db);
    try {
        reopen();
    } catch (const DbError&) {
        // The recordsets keep their rows: the write that failed changed none of them in the file.
    }
}

std::unique_ptr<Recordset> ReadNowWithoutLockWait(Database& db, const std::string& source) {
    try {
        // The guard is made inside the try, so a DbError from it also gives nullptr.
        WithoutLockWait refreshOnly(db);
        return db.OpenRecordset(source, RecordsetType::Snapshot);
    } catch (const DbError&) {
        return nullptr;
    }
}

void FileReadVersion::Note(Database& db) {
    version_ = db.DataVersion();
}

bool FileReadVersion::RereadIfChanged(Host& host, Database& db, const std::function<void()>& read,
                                      const std::function<bool()>& afterRead, bool waitForLocks) {
    std::optional<WithoutLockWait> refreshOnly;
    if (!waitForLocks) refreshOnly.emplace(db);
    try {
        // An unchanged version ends the call at once. With no version noted yet, the file is
        // always read.
        if (version_ && db.DataVersion() == *version_) return false;
        std::int64_t version = 0;
        {
            BusyCursor busy(host);  // a window's whole file read again
            // The version asked inside the transaction is the version of what it reads.
            Transaction reading(db, TransactionStart::Deferred);
            // Read inside the deferred transaction, the version belongs to the same snapshot that
            // `read` sees.
            version = db.DataVersion();
            read();
            reading.Commit();
        }
        // When `afterRead` reports false, the version is not kept, so the next call reads again.
        // The result is still true because `read` finished.
        if (!afterRead || afterRead()) version_ = version;
        return true;
    } catch (const DbError&) {
        // Without `waitForLocks` a failed read is reported as false and the noted version stays as
        // it was.
        if (waitForLocks) throw;
        return false;
    }
}

std::pair<std::unique_ptr<Recordset>, std::unique_ptr<Recordset>> ReadSettingsAndRates(Database& db,
                                                                                      RecordsetType settingsType) {
    std::unique_ptr<Recordset> settings = db.OpenRecordset("会計設定", settingsType);
    // The tax rates are opened only after the settings record is found, so an empty 会計設定 opens
    // nothing more.
    if (settings->IsEmpty()) throw DbError(DbErrorKind::NoCurrentRow, "会計設定が登録されていません。");
    return {std::move(settings), db.OpenRecordset("Q_消費税率", RecordsetType::Snapshot)};
}

FiscalPeriod FiscalPeriodOf(const Recordset& settings) {
    return {settings.DateField("会計期間開始日"), settings.DateField("会計期間終了日")};
}

std::string PeriodDatesText(const FiscalPeriod& period) {
    return Format(period.start, "yyyy/mm/dd") + "～" + Format(period.end, "yyyy/mm/dd");
}

std::optional<std::string> UnsoundPeriodRefusal(const FiscalPeriod& period, std::string_view refusal,
                                                std::string_view consequence) {
    std::string cause;
    const char* todo = "登録してください。";
    if (period.start.isNull() || period.end.isNull()) {
        cause = period.start.isNull() && period.end.isNull() ? "開始日と終了日"
                : period.start.isNull()                      ? "開始日"
                                                             : "終了日";
        cause += "が登録されていない";
    } else if (period.end < period.start) {
        cause = "終了日（" + Format(period.end, "yyyy/mm/dd") + "）が開始日（" + Format(period.start, "yyyy/mm/dd") +
                "）より前の";
        todo = "正しく登録してください。";
    } else {
        return std::nullopt;
    }
    std::string message = "会計期間の" + cause + "ため、" + std::string(refusal) +
                          "\n導入初期設定の「会社基本情報」タブで会計期間を" + todo;
    if (!consequence.empty()) message += "\n" + std::string(consequence);
    return message;
}

std::vector<Era> LoadEras(Database& db) {
    auto rs = db.OpenRecordset("Q_年号コード", RecordsetType::Snapshot);
    // The field indexes are resolved once; each row is then read in the order the saved query
    // returns them.
    int start = rs->FieldIndex("年号");
    int name = rs->FieldIndex("和暦名称");
    std::vector<Era> eras;
    for (; !rs->Eof(); rs->MoveNext()) eras.push_back(Era{rs->DateField(start), rs->Text(name)});
    return eras;
}

void OpenEraRecordset(Database& db, SharedState& state) {
    state.EraRecordset = LoadEras(db);
}

std::shared_ptr<Database> CreatePeriodFile(const std::string& path) {
    return Database::Create(path, std::string(SchemaScript()));
}

// Each column index is found by name once, so Read can take a row per call without looking names
// up again.
JournalFields::JournalFields(const Recordset& rs)
    : rid_(rs.FieldIndex("rid")),
      voucher_(rs.FieldIndex("伝票番号")),
      line_(rs.FieldIndex("追番")),
      date_(rs.FieldIndex("日付")),
      description_(rs.FieldIndex("摘要")),
      customer_(rs.FieldIndex("取引先")),
      debit_(rs.FieldIndex("借方コード")),
      credit_(rs.FieldIndex("貸方コード")),
      debitAmount_(rs.FieldIndex("入金")),
      creditAmount_(rs.FieldIndex("出金")),
      bank_(rs.FieldIndex("銀行コード")),
      branch_(rs.FieldIndex("支店コード")),
      closing_(rs.FieldIndex("決算仕訳")),
      debitName_(rs.FieldIndex("勘定科目名")),
      creditName_(rs.FieldIndex("勘定科目名2")),
      bankName_(rs.FieldIndex("銀行名")),
      branchName_(rs.FieldIndex("支店名")) {}

JournalLine JournalFields::Read(const Recordset& rs) const {
    JournalLine line;
    line.rid = rs.Int64(rid_);
    line.voucherNumber = rs.Text(voucher_);
    line.lineNumber = rs.Int(line_);
    line.date = rs.DateField(date_);
    line.description = rs.Text(description_);
    line.customer = rs.Text(customer_);
    line.debitCode = rs.Text(debit_);
    line.creditCode = rs.Text(credit_);
    line.debitAmount = rs.Int(debitAmount_);
    line.creditAmount = rs.Int(creditAmount_);
    line.bankCode = rs.Text(bank_);
    line.branchCode = rs.Text(branch_);
    line.closingEntry = rs.Bool(closing_);
    line.debitName = rs.Text(debitName_);
    line.creditName = rs.Text(creditName_);
    line.bankName = rs.Text(bankName_);
    line.branchName = rs.Text(branchName_);
    return line;
}

void AddJournalRow(Recordset& journal, const JournalLine& line) {
    journal.AddNew();
    journal.SetField("伝票番号", line.voucherNumber);
    journal.SetField("追番", line.lineNumber);
    journal.SetField("日付", line.date);
    if (!line.description.empty()) journal.SetField("摘要", line.description);
    if (!line.customer.empty()) journal.SetField("取引先", line.customer);
    journal.SetField("借方コード", line.debitCode);
    journal.SetField("貸方コード", line.creditCode);
    journal.SetField("入金", line.debitAmount);
    journal.SetField("出金", line.creditAmount);
    if (!line.bankCode.empty()) journal.SetField("銀行コード", line.bankCode);
    if (!line.branchCode.empty()) journal.SetField("支店コード", line.branchCode);
    if (line.closingEntry) journal.SetField("決算仕訳", true);
    journal.Update();
}

std::vector<CashAccount> CashAccountsOf(Recordset& chart) {
    std::vector<CashAccount> accounts;
    const int name = chart.FieldIndex("勘定科目名"), minor = chart.FieldIndex("小分類"),
              opening = chart.FieldIndex("期首残高");
    // Starts from the first row whatever the recordset's position was; an empty chart gives no
    // accounts.
    for (chart.MoveFirst(); !chart.IsEmpty() && !chart.Eof(); chart.MoveNext())
        accounts.push_back({chart.Text(name), chart.Text(minor), chart.Int64(opening)});
    return accounts;
}

// Worked case: 現金 100 and 普通預金 500, both in 現金預金, give a sum of 600 and a cash of 100, so deposits
// are 600 − 100 = 500. When several rows are named 現金, the last one read sets `cash`.
OpeningCash OpeningCashOf(const std::vector<CashAccount>& accounts) {
    std::int64_t sum = 0, cash = 0;
    for (const CashAccount& account : accounts) {
        if (account.minorClass == "現金預金") sum += account.opening;
        if (account.name == "現金") cash = account.opening;
    }
    return {cash, sum - cash};
}

OpeningCash OpeningCashOf(Recordset& chart) {
    return OpeningCashOf(CashAccountsOf(chart));
}

}  // namespace zorv
