#include "closing/year_update.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "books/bank_balances.h"
#include "closing/account_totals.h"
#include "platform/db/recordset.h"
#include "platform/fs/fs.h"
#include "shell/period_db.h"

namespace zorv {

namespace {

namespace stdfs = std::filesystem;

constexpr const char* kNoPeriodMark = "ファイル名に「第」がないため、次年度のファイル名を決められません。\n";
constexpr const char* kTargetExists =
    "次年度のファイルがすでにあります。次年度の仕訳が入力されている場合があるため、年度更新は行いません。\n";
constexpr const char* kNoCarriedProfit =
    "繰越利益の勘定科目（中分類「決算２」）が使用されていないため、当期の損益を繰り越せません。\n"
    "年度更新は行いません。";
constexpr const char* kFailedPrefix =
    "次年度のファイルを作成できませんでした。現在のファイルは変更されていません。\n";

std::string FileNameOf(const std::string& path) {
    return stdfs::path(path).filename().string();
}

std::string FolderOf(const std::string& path) {
    return stdfs::path(path).parent_path().string();
}

void RemoveTemporaryFile(const std::string& temp) {
    std::error_code ec;
    stdfs::remove(temp + "-journal", ec);
    stdfs::remove(temp, ec);
}

// A consistent copy of the database at `sourcePath` into a new file `temp` through the backup
// interface: the source is read under one read lock and never written.
void CopyDatabase(const std::string& sourcePath, const std::string& temp) {
    auto source = Database::Open(sourcePath, DatabaseOptions{.readOnly = true});
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    std::string failure;
    bool busy = false;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(dest, 5000);
        // The copy is a scratch file: it is removed on any failure, never renamed into place.
        sqlite3_exec(dest, "PRAGMA synchronous = OFF; PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source->handle(), "main");
        if (!backup) {
            failure = sqlite3_errmsg(dest);
        } else {
            // Another program writing the file is waited for a few seconds, not for ever.
            for (int attempt = 0;; ++attempt) {
                rc = sqlite3_backup_step(backup, -1);
                if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || attempt == 100) break;
                sqlite3_sleep(50);
            }
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) busy = true;
            if (rc != SQLITE_DONE) failure = sqlite3_errstr(rc);
            rc = sqlite3_backup_finish(backup);
            if (failure.empty() && rc != SQLITE_OK) failure = sqlite3_errmsg(dest);
        }
    } else {
        failure = dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(dest);
    if (busy)
        throw DbError(DbErrorKind::Locked, "データベースは他で使用中です。しばらくしてからやり直してください。", failure);
    if (!failure.empty()) throw DbError(DbErrorKind::Failed, "ファイルをコピーできませんでした。", failure);
}

// Renames `from` to `to` only when nothing is there: a file that appears meanwhile is kept.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a hard link fails on an existing name as well.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void CheckIntegrity(Database& db) {
    Value result = db.QueryValue("PRAGMA integrity_check");
    if (result.Text() != "ok")
        throw DbError(DbErrorKind::Failed, "作成したファイルの検査で誤りが見つかりました。", result.Text());
}

struct Period {
    Date start, end;
    bool Contains(const Date& date) const { return !date.isNull() && date >= start && date <= end; }
};

// A profit-and-loss account: it starts every year at 0, its balance goes into the year's result.
bool IsProfitAndLoss(const std::string& major, const std::string& middle) {
    return major == "経常損益" || major == "特別損益" || (major == "決算" && middle == "決算１");
}

// Every bank account's 現残高 recomputed over the period's bank lines as the bank books carry
// it, then carried into 期首残高 from the first row until the first row without a bank name.
void CarryBankBalances(Database& db, const Period& period) {
    auto bankAccounts = db.OpenRecordset("Q_取引銀行");
    auto bankLines = db.OpenRecordset("Q_取引銀行仕訳", RecordsetType::Snapshot);
    std::vector<books::BankAccount> accounts = books::ReadBankAccounts(*bankAccounts);
    books::CarryBankBalances(accounts, *bankLines, [&](const JournalLine& line) { return period.Contains(line.date); });
    bankLines->Close();
    std::string tooLarge = books::StoreCurrentBalances(*bankAccounts, accounts);
    if (!tooLarge.empty())
        throw YearUpdateError("次の口座の残高が記録できる範囲を超えたため、年度更新は行いません。" + tooLarge);
    bankAccounts->Reopen();
    for (; !bankAccounts->Eof(); bankAccounts->MoveNext()) {
        if (bankAccounts->IsNull("銀行名")) break;
        bankAccounts->Edit();
        bankAccounts->SetField("期首残高", bankAccounts->Field("現残高"));
        bankAccounts->Update();
    }
}

// The opening balances of the next period: profit-and-loss accounts at 0, the year's result
// after tax added to the carried-profit account, every other account carrying its 期末残高;
// the past-year columns shifted by one year and the period's totals cleared.
void RollAccounts(Database& db) {
    auto accounts = db.OpenRecordset("Q_使用勘定科目表");
    const int major = accounts->FieldIndex("大分類"), middle = accounts->FieldIndex("中分類"),
              side = accounts->FieldIndex("借貸区分"), closing = accounts->FieldIndex("期末残高");
    std::int64_t result = 0;
    std::optional<Bookmark> carriedProfit;
    for (; !accounts->Eof(); accounts->MoveNext()) {
        if (IsProfitAndLoss(accounts->Text(major), accounts->Text(middle))) {
            std::int64_t balance = accounts->Int64(closing);
            result += accounts->Int(side) == 1 ? balance : -balance;
        } else if (!carriedProfit && accounts->Text(middle) == "決算２") {
            carriedProfit = accounts->GetBookmark();
        }
    }
    if (!carriedProfit) throw YearUpdateError(kNoCarriedProfit);

    if (accounts->IsEmpty()) return;
    for (accounts->MoveFirst(); !accounts->Eof(); accounts->MoveNext()) {
        std::int64_t balance = accounts->Int64(closing);
        std::int64_t opening = balance;
        if (IsProfitAndLoss(accounts->Text(major), accounts->Text(middle))) {
            opening = 0;
        } else if (accounts->GetBookmark() == *carriedProfit) {
            opening = balance + (accounts->Int(side) == 1 ? result : -result);
            if (!FitsAmountColumn(opening))
                throw YearUpdateError("繰越利益の期首残高が記録できる範囲を超えたため、年度更新は行いません。\n" +
                                      accounts->Text("勘定科目名"));
        }
        accounts->Edit();
        accounts->SetField("前5決算残高", accounts->Field("前4決算残高"));
        accounts->SetField("前4決算残高", accounts->Field("前3決算残高"));
        accounts->SetField("前3決算残高", accounts->Field("前2決算残高"));
        accounts->SetField("前2決算残高", accounts->Field("前年決算残高"));
        accounts->SetField("前年決算残高", Value(static_cast<long long>(balance)));
        accounts->SetField("期首残高", Value(static_cast<long long>(opening)));
        accounts->SetField("期末残高", Value(0));
        accounts->SetField("借方合計", Value(0));
        accounts->SetField("貸方合計", Value(0));
        accounts->Update();
    }
}

// 期首現金残高 and 期首預金残高 from the rolled opening balances, as the setup window computes them.
void SetOpeningCash(Database& db) {
    auto chart = db.OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
    const OpeningCash opening = OpeningCashOf(*chart);
    if (!FitsAmountColumn(opening.deposits))
        throw YearUpdateError("期首預金残高が記録できる範囲を超えたため、年度更新は行いません。");
    db.Execute(R"(UPDATE "会計設定" SET "期首現金残高" = ?, "期首預金残高" = ?)",
               {Value(static_cast<long long>(opening.cash)), Value(static_cast<long long>(opening.deposits))});
}

// The next period's file written from the rolled copy: every table, index, view and trigger
// of the copy, and every row but the old period's journal, change-history and bank-journal
// rows (the bank journal is a view of the journal), both ends of the period included; rows
// without a date stay. Writing the kept rows into a fresh file costs far less than deleting a
// year of rows from a table and each of its indexes, and leaves no free pages behind.
void WriteNextPeriodFile(Database& rolled, const std::string& path, const Period& period,
                         const YearUpdateOptions& options) {
    std::vector<std::string> filtered;
    for (const char* view : {"Q_仕訳台帳", "Q_仕訳変更履歴"}) {
        const ViewInfo* info = rolled.FindView(view);
        if (!info) throw DbError(DbErrorKind::NoSuchObject, "テーブルまたはクエリが見つかりません。\n" + std::string(view));
        filtered.push_back(info->baseTable);
    }
    auto next = Database::Create(path, "");
    next->Execute("ATTACH DATABASE ? AS rolled", {Value(rolled.path())});
    struct Object {
        std::string type, name, sql;
    };
    std::vector<Object> objects;
    {
        Statement schema(*next, R"(SELECT type, name, sql FROM rolled.sqlite_master
                                   WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite!_%' ESCAPE '!'
                                   ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2
                                            ELSE 3 END, rowid)");
        auto text = [&](int i) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(schema.handle(), i));
            return std::string(p ? p : "");
        };
        while (schema.Step()) objects.push_back({text(0), text(1), text(2)});
    }
    {
        Transaction transaction(*next);
        for (const Object& o : objects) next->Execute(o.sql);
        for (const Object& o : objects) {
            if (o.type != "table") continue;
            std::string table = "\"" + o.name + "\"";
            std::string copy = "INSERT INTO main." + table + " SELECT * FROM rolled." + table;
            bool byDate = std::find(filtered.begin(), filtered.end(), o.name) != filtered.end();
            if (byDate)
                next->Execute(copy + R"( WHERE NOT ("日付" BETWEEN ? AND ?) OR "日付" IS NULL)",
                              {Value(period.start), Value(period.end)});
            else
                next->Execute(copy);
        }
        if (options.checkpoint) options.checkpoint("rows");
        transaction.Commit();
    }
    next->Execute("DETACH DATABASE rolled");
}

void AdvancePeriod(Database& db) {
    auto settings = db.OpenRecordset("会計設定");
    if (settings->IsEmpty()) throw YearUpdateError("会計設定が登録されていません。");
    settings->Edit();
    settings->SetField("会計年度", Value(static_cast<long long>(settings->Int64("会計年度") + 1)));
    for (const char* field : {"会計期間開始日", "会計期間終了日", "決算報告日"}) {
        Date date = settings->DateField(field);
        if (!date.isNull()) settings->SetField(field, Value(SameDayNextYear(date)));
    }
    settings->Update();
}

}  // namespace

void RunAccountTotalsPass(Database& db) {
    try {
        Transaction pass(db);
        auto settings = db.OpenRecordset("会計設定", RecordsetType::Snapshot);
        if (settings->IsEmpty()) throw YearUpdateError("会計設定が登録されていません。");
        auto accounts = db.OpenRecordset("Q_使用勘定科目表");
        ComputeAccountTotals(db, *settings, *accounts);
        ComputeClosingBalances(*accounts);
        pass.Commit();
    } catch (const DbError&) {
        throw;
    } catch (const YearUpdateError&) {
        throw;
    } catch (const std::runtime_error& outOfRange) {
        throw YearUpdateError(std::string(outOfRange.what()) + "\n年度更新は行いません。");
    }
}

YearUpdatePlan PlanYearUpdate(const std::string& sourcePath, const std::string& dataFolder) {
    std::string name = FileNameOf(sourcePath);
    if (name.find("第") == std::string::npos) throw YearUpdateError(kNoPeriodMark + name);
    std::int64_t period;
    {
        auto source = Database::Open(sourcePath, DatabaseOptions{.readOnly = true});
        Value value = source->QueryValue(R"(SELECT "会計年度" FROM "会計設定" ORDER BY rid LIMIT 1)");
        period = value.Int64();
    }
    if (period < 0 || period >= std::numeric_limits<std::int32_t>::max())
        throw YearUpdateError("会計年度が正しくないため、年度更新は行いません。");
    YearUpdatePlan plan;
    plan.sourcePath = sourcePath;
    plan.nextPeriod = static_cast<int>(period + 1);
    plan.targetPath = fs::JoinPath(dataFolder.empty() ? FolderOf(sourcePath) : dataFolder,
                                   NextPeriodFileName(name, plan.nextPeriod));
    std::error_code ec;
    if (stdfs::exists(plan.targetPath, ec)) throw YearUpdateError(kTargetExists + plan.targetPath);
    return plan;
}

std::string YearUpdateTempPath(const std::string& targetPath) {
    return targetPath + ".作成中";
}

Date SameDayNextYear(const Date& date) {
    if (date.isNull()) return date;
    Date next{date.year + 1, date.month, date.day};
    if (date.month == 2 && date.day == DaysOfMonth(date.year, 2)) next.day = DaysOfMonth(next.year, 2);
    return next;
}

// The roll-over of the copy, in one transaction: fresh totals and bank balances, the opening
// balances of the next period, the period advanced by one year. Returns the old period.
static Period RollOverPeriodFile(Database& copy, const YearUpdateOptions& options) {
    auto step = [&](std::string_view name) {
        if (options.checkpoint) options.checkpoint(name);
    };
    Transaction transaction(copy);
    Period period;
    {
        auto settings = copy.OpenRecordset("会計設定", RecordsetType::Snapshot);
        if (settings->IsEmpty()) throw YearUpdateError("会計設定が登録されていません。");
        period = {settings->DateField("会計期間開始日"), settings->DateField("会計期間終了日")};
    }
    if (options.totalsPass) options.totalsPass(copy);
    step("totals");
    CarryBankBalances(copy, period);
    step("banks");
    RollAccounts(copy);
    step("accounts");
    SetOpeningCash(copy);
    AdvancePeriod(copy);
    step("period");
    transaction.Commit();
    return period;
}

void BuildNextPeriodFile(const YearUpdatePlan& plan, const YearUpdateOptions& options) {
    std::error_code ec;
    if (stdfs::exists(plan.targetPath, ec)) throw YearUpdateError(kTargetExists + plan.targetPath);
    // The copy is rolled over under one temporary name and written as the next period's file
    // under another; only that one is renamed to the target.
    const std::string rolledPath = YearUpdateTempPath(plan.targetPath);
    const std::string nextPath = rolledPath + "2";
    auto removeTemporaryFiles = [&] {
        RemoveTemporaryFile(rolledPath);
        RemoveTemporaryFile(nextPath);
    };
    removeTemporaryFiles();
    try {
        CopyDatabase(plan.sourcePath, rolledPath);
        if (options.checkpoint) options.checkpoint("copy");
        {
            auto rolled = Database::Open(rolledPath);
            // A scratch file, removed on any failure: its journal may stay in memory.
            rolled->Execute("PRAGMA journal_mode = MEMORY");
            rolled->Execute("PRAGMA synchronous = OFF");
            Period period = RollOverPeriodFile(*rolled, options);
            WriteNextPeriodFile(*rolled, nextPath, period, options);
        }
        RemoveTemporaryFile(rolledPath);
        {
            auto next = Database::Open(nextPath);
            CheckIntegrity(*next);
        }
        if (options.checkpoint) options.checkpoint("closed");
        if (!RenameWithoutReplacing(nextPath, plan.targetPath)) {
            if (stdfs::exists(plan.targetPath, ec)) throw YearUpdateError(kTargetExists + plan.targetPath);
            throw YearUpdateError(kFailedPrefix + plan.targetPath);
        }
        SyncFolder(FolderOf(plan.targetPath));
    } catch (const DbError& e) {
        removeTemporaryFiles();
        throw YearUpdateError(kFailedPrefix + std::string(e.what()));
    } catch (...) {
        removeTemporaryFiles();
        throw;
    }
}

}  // namespace zorv
