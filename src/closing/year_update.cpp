#include "closing/year_update.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <thread>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "books/bank_balances.h"
#include "closing/account_totals.h"
#include "journal/accounts_in_use.h"
#include "platform/db/recordset.h"
#include "shell/period_db.h"
#include "statements/class_order.h"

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
constexpr const char* kNoSafeRename =
    "次年度のファイルを作成できませんでした。\n"
    "このフォルダーのファイルシステムでは、ファイルを安全に名前変更できません"
    "（既存のファイルを置き換えない名前変更も、ハードリンクもできません）。\n"
    "何も変更していません。現在のファイルもそのままです。\n";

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

enum class RenameResult { Renamed, Failed, Unsupported };

// An errno that says the file system does not offer the call at all.
bool Unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Renames `from` to `to` only when nothing is there: a file that appears meanwhile is kept.
RenameResult RenameWithoutReplacing(const std::string& from, const std::string& to, const YearUpdateOptions& options) {
    const int renamed = options.renameWithoutReplacing
                            ? options.renameWithoutReplacing(from.c_str(), to.c_str())
                            : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (renamed == 0) return RenameResult::Renamed;
    // EPERM of a rename is a refusal of the folder, not a missing call.
    if (errno != EINVAL && errno != ENOSYS) return RenameResult::Failed;
    // A file system without that rename: a hard link fails on an existing name as well.
    const int linked = options.hardLink ? options.hardLink(from.c_str(), to.c_str()) : ::link(from.c_str(), to.c_str());
    if (linked != 0) return Unsupported(errno) ? RenameResult::Unsupported : RenameResult::Failed;
    ::unlink(from.c_str());
    return RenameResult::Renamed;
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

// The period's first and last day, both included.
using Period = FiscalPeriod;

// The attached name of the period file the next one is made from.
constexpr const char* kSource = "source";

// The names Q_仕訳台帳 joins to a journal row: 勘定科目名 of its 借方コード, 勘定科目名2 of its
// 貸方コード (codes are unique in both charts; an unknown code has no name).
class JoinedAccountNames {
  public:
    explicit JoinedAccountNames(Database& db) {
        Read(db, R"(SELECT "勘定科目コード", "勘定科目名" FROM "T_勘定科目")", debit_);
        Read(db, R"(SELECT "勘定科目コード2", "勘定科目名2" FROM "T_勘定科目2")", credit_);
    }
    std::string Debit(std::string_view code) const { return Find(debit_, code); }
    std::string Credit(std::string_view code) const { return Find(credit_, code); }

  private:
    using Names = std::unordered_map<std::string, std::string, AccountCodeHash, std::equal_to<>>;
    static void Read(Database& db, const char* sql, Names& names) {
        Statement rows(db, sql);
        while (rows.Step())
            if (!rows.Column(0).IsNull()) names.emplace(rows.Column(0).Text(), rows.Column(1).Text());
    }
    static std::string Find(const Names& names, std::string_view code) {
        auto found = names.find(code);
        return found == names.end() ? std::string() : found->second;
    }
    Names debit_, credit_;
};

// The period's journal, read once from the source file: each account's sums for the totals
// pass, and each bank account's 現残高 carried over the period's bank lines as the bank books
// carry it (a bank line is a row of Q_取引銀行仕訳: a bank and a branch code, the joined names).
struct PeriodFigures {
    AccountSumsByCode sums;
    std::vector<books::BankAccount> banks;
};

// The figures of the rows of `journal` on `db` dated within start..end, the bank balances
// carried from those of `banks`.
PeriodFigures ReadJournalPart(Database& db, const std::string& journal, const Date& start, const Date& end,
                              const JoinedAccountNames& names, std::vector<books::BankAccount> banks) {
    PeriodFigures part{{}, std::move(banks)};
    JournalLine line;
    part.sums = SumPeriodJournal(db, journal, start, end, [&](const JournalRowCodes& row) {
        if (part.banks.empty() || row.bankCode.empty() || row.branchCode.empty()) return;
        line.debitCode = row.debitCode;
        line.creditCode = row.creditCode;
        line.debitAmount = row.debitAmount;
        line.creditAmount = row.creditAmount;
        line.bankCode = row.bankCode;
        line.branchCode = row.branchCode;
        line.debitName = names.Debit(row.debitCode);
        line.creditName = names.Credit(row.creditCode);
        books::CarryBankLine(part.banks, line);
    });
    return part;
}

// The period cut into `parts` runs of days, in order, together covering it exactly.
std::vector<Period> SplitPeriod(const Period& period, int parts) {
    using namespace std::chrono;
    auto days = [](const Date& d) {
        return sys_days(year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)}, day{static_cast<unsigned>(d.day)}});
    };
    auto date = [](sys_days d) {
        year_month_day ymd(d);
        return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                    static_cast<int>(static_cast<unsigned>(ymd.day()))};
    };
    if (!IsValidDate(period.start) || !IsValidDate(period.end) || period.end < period.start) return {period};
    const sys_days first = days(period.start), last = days(period.end);
    const int length = static_cast<int>((last - first).count()) + 1;
    parts = std::clamp(parts, 1, length);
    std::vector<Period> runs;
    for (int i = 0; i < parts; ++i) {
        sys_days from = first + sys_days::duration(length * i / parts);
        sys_days to = first + sys_days::duration(length * (i + 1) / parts - 1);
        runs.push_back({date(from), date(to)});
    }
    return runs;
}

// The journal is read in up to eight runs of days side by side, each on a connection of its
// own: while `next` holds its read lock on the source no writer can change the file (a file in
// write-ahead-log mode could show a later state to a new connection: it is read in one run).
PeriodFigures ReadPeriodFigures(Database& next, const std::string& sourcePath, const std::string& journalTable,
                                const Period& period) {
    PeriodFigures figures;
    {
        auto bankAccounts = next.OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
        figures.banks = books::ReadBankAccounts(*bankAccounts);
    }
    const JoinedAccountNames names(next);
    const bool walMode = next.QueryValue(std::string("PRAGMA ") + kSource + ".journal_mode").Text() == "wal";
    const int workers = walMode ? 1 : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const std::vector<Period> runs = SplitPeriod(period, workers);

    std::vector<books::BankAccount> fromZero = figures.banks;
    for (books::BankAccount& account : fromZero) account.balance = 0;
    std::vector<PeriodFigures> parts(runs.size());
    if (runs.size() == 1) {
        parts[0] = ReadJournalPart(next, std::string(kSource) + "." + QuoteName(journalTable), period.start,
                                   period.end, names, fromZero);
    } else {
        std::vector<std::exception_ptr> failures(runs.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            threads.emplace_back([&, i] {
                try {
                    auto source = Database::Open(sourcePath, DatabaseOptions{.readOnly = true});
                    parts[i] = ReadJournalPart(*source, QuoteName(journalTable), runs[i].start, runs[i].end, names,
                                               fromZero);
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
    }
    for (const PeriodFigures& part : parts) {
        for (const auto& [code, sums] : part.sums) {
            AccountSums& total = figures.sums[code];
            total.debit += sums.debit;
            total.credit += sums.credit;
            total.rows += sums.rows;
        }
        for (std::size_t i = 0; i < figures.banks.size(); ++i) figures.banks[i].balance += part.banks[i].balance;
    }
    return figures;
}

// A company bank account as the messages name it: its bank, branch and kind, or by its codes
// when the bank master no longer names its bank or branch.
std::string BankAccountLabel(const Recordset& account) {
    if (account.IsNull("銀行名") || account.IsNull("支店名"))
        return "銀行コード " + account.Text("銀行コード") + "　支店コード " + account.Text("支店コード") + "　" +
               account.Text("種別");
    return account.Text("銀行名") + " " + account.Text("支店名") + " " + account.Text("種別");
}

// A company bank account is kept in the account its deposit kind names. One whose kind names no
// account in use holds money no ledger holds: carried on, it would open the next period in the
// bank books alone, outside 期首預金残高 and every statement. Refused, each account named, before
// anything is carried.
void RefuseBanksWithoutAccount(Database& db) {
    auto banks = db.OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
    auto chart = db.OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
    std::string named;
    for (; !banks->Eof(); banks->MoveNext())
        if (const std::optional<UnusableAccount> account = UnusableDepositKindAccount(*chart, banks->Text("種別")))
            named += "取引銀行「" + BankAccountLabel(*banks) + "」：" + DepositKindAccountText(*account) + "\n";
    if (named.empty()) return;
    throw YearUpdateError("次の取引銀行の預金は、種別と同じ名前の勘定科目が使用されていないため、"
                          "どの勘定科目の残高にも入りません。年度更新は行いません。\n" +
                          named + "導入初期設定の期首残高設定で、その勘定科目を登録して「使用」にしてから、やり直してください。");
}

// Every bank account's recomputed 現残高 stored, then carried into 期首残高, every account's:
// one whose bank or branch the bank master no longer names is carried by its codes (its lines
// belong to it by their codes) and returned, one line each.
std::vector<std::string> StoreBankBalances(Database& db, const std::vector<books::BankAccount>& banks) {
    auto bankAccounts = db.OpenRecordset("Q_取引銀行");
    std::string tooLarge = books::StoreCurrentBalances(*bankAccounts, banks);
    if (!tooLarge.empty())
        throw YearUpdateError("次の口座の残高が記録できる範囲を超えたため、年度更新は行いません。" + tooLarge);
    std::vector<std::string> byCode;
    bankAccounts->Reopen();
    for (; !bankAccounts->Eof(); bankAccounts->MoveNext()) {
        if (bankAccounts->IsNull("銀行名") || bankAccounts->IsNull("支店名"))
            byCode.push_back(BankAccountLabel(*bankAccounts));
        bankAccounts->Edit();
        bankAccounts->SetField("期首残高", bankAccounts->Field("現残高"));
        bankAccounts->Update();
    }
    return byCode;
}

// The opening balances of the next period: profit-and-loss accounts at 0, the year's result
// after tax added to the carried-profit account, every other account carrying its 期末残高;
// the past-year columns shifted by one year and the period's totals cleared. Each account is read
// on its side as the ledger and the totals pass read it (a side code other than 0 the credit side).
void RollAccounts(Database& db) {
    auto accounts = db.OpenRecordset("Q_使用勘定科目表");
    const int major = accounts->FieldIndex("大分類"), middle = accounts->FieldIndex("中分類"),
              side = accounts->FieldIndex("借貸区分"), closing = accounts->FieldIndex("期末残高");
    std::int64_t result = 0;
    std::optional<Bookmark> carriedProfit;
    for (; !accounts->Eof(); accounts->MoveNext()) {
        if (statements::IsPeriodResultAccount(accounts->Text(major), accounts->Text(middle))) {
            std::int64_t balance = accounts->Int64(closing);
            result += books::AccountSide(*accounts, side) == 0 ? -balance : balance;
        } else if (!carriedProfit && accounts->Text(middle) == "決算２") {
            carriedProfit = accounts->GetBookmark();
        }
    }
    if (!carriedProfit) throw YearUpdateError(kNoCarriedProfit);

    if (accounts->IsEmpty()) return;
    for (accounts->MoveFirst(); !accounts->Eof(); accounts->MoveNext()) {
        std::int64_t balance = accounts->Int64(closing);
        std::int64_t opening = balance;
        if (statements::IsPeriodResultAccount(accounts->Text(major), accounts->Text(middle))) {
            opening = 0;
        } else if (accounts->GetBookmark() == *carriedProfit) {
            opening = balance + (books::AccountSide(*accounts, side) == 0 ? -result : result);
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


// The table a view of the source file reads its rows from.
std::string SourceBaseTable(Database& next, const char* view) {
    Value table = next.QueryValue(std::string("SELECT base_table FROM ") + kSource + ".zorv_views WHERE view_name = ?",
                                  {Value(std::string(view))});
    if (table.IsNull()) throw DbError(DbErrorKind::NoSuchObject, "テーブルまたはクエリが見つかりません。\n" + std::string(view));
    return table.Text();
}

// The source file's tables, indexes, views and triggers made in the next period's file, and
// every row copied but the old period's journal and change-history rows (both ends of the
// period included; rows without a date stay). Writing the kept rows into a fresh file costs far
// less than copying the file and deleting a year of rows from a table and each of its indexes,
// and leaves no free pages behind. Returns the old period and the source's journal table.
std::pair<Period, std::string> CopyKeptRows(Database& next, const YearUpdateOptions& options) {
    std::vector<std::string> filtered;
    for (const char* view : {"Q_仕訳台帳", "Q_仕訳変更履歴"}) filtered.push_back(SourceBaseTable(next, view));
    struct Object {
        std::string type, name, sql;
    };
    std::vector<Object> objects;
    {
        Statement schema(next, std::string("SELECT type, name, sql FROM ") + kSource + R"(.sqlite_master
                                   WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite!_%' ESCAPE '!'
                                   ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2
                                            ELSE 3 END, rowid)");
        auto text = [&](int i) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(schema.handle(), i));
            return std::string(p ? p : "");
        };
        while (schema.Step()) objects.push_back({text(0), text(1), text(2)});
    }
    for (const Object& o : objects) next.Execute(o.sql);
    auto copy = [&](const Object& o) { return "INSERT INTO main." + QuoteName(o.name) + " SELECT * FROM " + kSource + "." + QuoteName(o.name); };
    for (const Object& o : objects)
        if (o.type == "table" && std::find(filtered.begin(), filtered.end(), o.name) == filtered.end())
            next.Execute(copy(o));
    if (options.checkpoint) options.checkpoint("copy");
    next.LoadViews();

    Period period;
    {
        auto settings = next.OpenRecordset("会計設定", RecordsetType::Snapshot);
        if (settings->IsEmpty()) throw YearUpdateError("会計設定が登録されていません。");
        period = FiscalPeriodOf(*settings);
    }
    // Without both ends of the period, or with its end before its start, no row could be told
    // to belong to it.
    if (const auto refusal = UnsoundPeriodRefusal(period, "年度更新は行いません。"))
        throw YearUpdateError(*refusal);
    for (const Object& o : objects)
        if (o.type == "table" && std::find(filtered.begin(), filtered.end(), o.name) != filtered.end())
            next.Execute(copy(o) + R"( WHERE "日付" < ? OR "日付" > ? OR "日付" IS NULL)",
                         {Value(period.start), Value(period.end)});
    if (options.checkpoint) options.checkpoint("rows");
    return {period, filtered.front()};
}

// A next period's file whose name (or the temporary name it is built under) leaves no room for
// its side file could be made but never written.
void RefuseNameTooLong(const std::string& targetPath) {
    if (!DatabaseFileNameTooLong(YearUpdateTempPath(targetPath))) return;
    const std::size_t longest =
        LongestDatabaseFileName(FolderOf(targetPath)) - (YearUpdateTempPath("").size());
    throw YearUpdateError("次年度のファイル名が長すぎるため、年度更新は行いません。\n"
                          "次年度のファイル名は" + std::to_string(longest) +
                          "バイト（日本語の文字は1文字3バイト）までです。現在のファイル名を短くしてからやり直してください。\n" +
                          FileNameOf(targetPath));
}

// The next period's file exists already: never replaced. Told by what it holds: this company's
// next period, a file that cannot be read, or another company's file (or another period's) that
// has the same name because the two names agree up to their first "第".
[[noreturn]] void RefuseExistingNextFile(const std::string& targetPath, const std::string& sourcePath,
                                         const PeriodSettings& current) {
    const NextPeriodFile next = FindNextPeriodFile(sourcePath, current);
    if (next.holds == NextPeriodFile::Holds::AnotherPeriod)
        throw YearUpdateError("次年度のファイルがすでにあります。このファイルは" + PeriodSettingsText(next.found) +
                              "のファイルで、" + CompanyText(current.businessName) + "の第" +
                              std::to_string(current.period.value_or(0) + 1) +
                              "期のファイルではありません。年度更新は行いません。\n"
                              "ファイル名の最初の「第」より前の部分が同じ会社どうし（会社名が「第」で始まる会社など）は、"
                              "次年度のファイル名が同じになります。会社ごとに別のフォルダーにファイルを置き、"
                              "メニューのデータベースの絵（会計データベース設定）でそのフォルダーのファイルを選んでから、"
                              "年度更新を行ってください。\n" +
                              targetPath);
    if (next.holds == NextPeriodFile::Holds::Unreadable)
        throw YearUpdateError("次年度のファイルがすでにあります。このファイルを読み取れないため、"
                              "どの会社のどの期のファイルか確かめられません。年度更新は行いません。\n" +
                              targetPath);
    throw YearUpdateError(kTargetExists + targetPath);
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

void RunAccountTotalsPass(Database& db, const AccountSumsByCode& sums) {
    try {
        Transaction pass(db);
        auto accounts = db.OpenRecordset("Q_使用勘定科目表");
        // The file's period: the year update runs the pass before it advances the period.
        StoreAccountTotals(sums, *accounts, FiscalPeriodOf(*db.OpenRecordset("会計設定", RecordsetType::Snapshot)));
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

YearUpdatePlan PlanYearUpdate(const std::string& sourcePath) {
    std::string name = FileNameOf(sourcePath);
    if (name.find("第") == std::string::npos) throw YearUpdateError(kNoPeriodMark + name);
    std::int64_t period;
    PeriodSettings current;
    {
        auto source = Database::Open(sourcePath, DatabaseOptions{.readOnly = true});
        // A damaged file would be carried into a next file that no window can open.
        try {
            CheckPeriodFile(*source);
        } catch (const DbError& damaged) {
            if (damaged.kind() == DbErrorKind::Locked) throw;
            throw YearUpdateError(std::string(damaged.what()) + "\n年度更新は行いません。");
        }
        auto settings = source->OpenRecordset("会計設定", RecordsetType::Snapshot);
        current = PeriodSettingsOf(*settings);
        period = current.period.value_or(0);
    }
    if (period < 0 || period >= std::numeric_limits<std::int32_t>::max())
        throw YearUpdateError("会計年度が正しくないため、年度更新は行いません。");
    YearUpdatePlan plan;
    plan.sourcePath = sourcePath;
    plan.nextPeriod = static_cast<int>(period + 1);
    plan.targetPath = NextPeriodFilePath(sourcePath, plan.nextPeriod);
    RefuseNameTooLong(plan.targetPath);
    std::error_code ec;
    if (stdfs::exists(plan.targetPath, ec)) RefuseExistingNextFile(plan.targetPath, sourcePath, current);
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

// The next period's file at `path`, in one transaction on it: the kept rows of the source file
// (attached, and only read: under one read lock for the whole transaction, so every figure
// comes from one state of it), then the year's figures read from the source's journal, the
// opening balances of the next period and the period advanced by one year.
static YearUpdateOutcome WriteNextPeriodFile(const std::string& sourcePath, const std::string& path,
                                             const YearUpdateOptions& options) {
    YearUpdateOutcome outcome;
    auto step = [&](std::string_view name) {
        if (options.checkpoint) options.checkpoint(name);
    };
    auto next = Database::Create(path, "");
    next->Execute("ATTACH DATABASE ? AS " + std::string(kSource), {Value(sourcePath)});
    {
        Transaction transaction(*next, TransactionStart::Deferred);
        auto [period, journalTable] = CopyKeptRows(*next, options);
        RefuseBanksWithoutAccount(*next);
        PeriodFigures figures = ReadPeriodFigures(*next, sourcePath, journalTable, period);
        if (options.totalsPass) options.totalsPass(*next, figures.sums);
        step("totals");
        outcome.bankAccountsByCode = StoreBankBalances(*next, figures.banks);
        step("banks");
        RollAccounts(*next);
        step("accounts");
        SetOpeningCash(*next);
        AdvancePeriod(*next);
        step("period");
        transaction.Commit();
    }
    next->Execute("DETACH DATABASE " + std::string(kSource));
    CheckIntegrity(*next);
    return outcome;
}

YearUpdateOutcome BuildNextPeriodFile(const YearUpdatePlan& plan, const YearUpdateOptions& options) {
    std::error_code ec;
    if (stdfs::exists(plan.targetPath, ec)) throw YearUpdateError(kTargetExists + plan.targetPath);
    // The file is written under a temporary name and renamed to the target only when whole.
    const std::string nextPath = YearUpdateTempPath(plan.targetPath);
    auto removeTemporaryFiles = [&] {
        RemoveTemporaryFile(nextPath);
        RemoveTemporaryFile(nextPath + "2");  // the second temporary file of earlier versions
    };
    removeTemporaryFiles();
    try {
        YearUpdateOutcome outcome = WriteNextPeriodFile(plan.sourcePath, nextPath, options);
        if (options.checkpoint) options.checkpoint("closed");
        const RenameResult renamed = RenameWithoutReplacing(nextPath, plan.targetPath, options);
        if (renamed == RenameResult::Unsupported) throw YearUpdateError(kNoSafeRename + FolderOf(plan.targetPath));
        if (renamed != RenameResult::Renamed) {
            if (stdfs::exists(plan.targetPath, ec)) throw YearUpdateError(kTargetExists + plan.targetPath);
            throw YearUpdateError(kFailedPrefix + plan.targetPath);
        }
        SyncFolder(FolderOf(plan.targetPath));
        return outcome;
    } catch (const DbError& e) {
        removeTemporaryFiles();
        throw YearUpdateError(kFailedPrefix + std::string(e.what()));
    } catch (...) {
        removeTemporaryFiles();
        throw;
    }
}

}  // namespace zorv
