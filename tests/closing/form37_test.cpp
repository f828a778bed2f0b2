#include "closing/form37.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>

#include "books/books_fixture.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/menu_fixture.h"

namespace zorv {
namespace {

using namespace zorv::testing;
namespace stdfs = std::filesystem;

// A period file of a year 2024/04/01 to 2025/03/31 with the tax and carried-profit accounts of
// the shipped chart, and the year-update window opened on it.
class Form37Test : public BooksTest {
  protected:
    void SetUp() override {
        BooksTest::SetUp();
        Shared().DataFolder = folder_;
        Shared().CurrentFileName = "テスト第1期.mdb";
        windows_->Register("Form37", [](WindowContext& c) { return std::make_unique<Form37>(c); });
        db_->Execute(R"(UPDATE "会計設定" SET "決算報告日" = '2025-05-31')");
        // As in the shipped chart: 諸口 is a class of its own, tax and carried profit close the chart.
        db_->Execute(R"(UPDATE "T_勘定科目" SET "中分類" = '諸口', "小分類" = '諸口' WHERE "勘定科目コード" = '811')");
        AddAccount("951", "法人税等", "決算", "決算１", "決算１", 0);
        AddAccount("991", "前期繰越利益", "決算", "決算２", "決算２", 1);
        target_ = folder_ + "/テスト第2期.mdb";
    }
    void TearDown() override {
        newDb_.reset();
        BooksTest::TearDown();
    }

    Form37& Open() { return windows_->Show<Form37>("Form37"); }
    // The run with the answer Yes, the totals pass included.
    Form37& Run() {
        Form37& f = Open();
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[0].UserClick();
        return f;
    }
    // The run with the answer Yes; the totals on the copy are taken as they stand.
    Form37& RunWithoutTotalsPass() {
        Form37& f = Open();
        f.options().totalsPass = {};
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[0].UserClick();
        return f;
    }
    Database& NewFile() {
        if (!newDb_) newDb_ = Database::Open(target_);
        return *newDb_;
    }
    std::int64_t NewValue(const std::string& sql, const std::vector<Value>& params = {}) {
        return NewFile().QueryValue(sql, params).Int64();
    }
    std::string NewText(const std::string& sql) { return NewFile().QueryValue(sql).Text(); }
    std::int64_t Opening(const std::string& code) {
        return NewValue(R"(SELECT "期首残高" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {code});
    }
    void ExpectNothingMade(const std::string& sourceBytes) {
        EXPECT_FALSE(stdfs::exists(target_));
        EXPECT_FALSE(stdfs::exists(YearUpdateTempPath(target_)));
        EXPECT_FALSE(stdfs::exists(YearUpdateTempPath(target_) + "-journal"));
        EXPECT_EQ(ReadFileBytes(path_), sourceBytes);
    }

    std::string target_;
    std::shared_ptr<Database> newDb_;
};

TEST_F(Form37Test, LoadShowsTheWindowOfTheLoadedFile) {
    Form37& f = Open();
    EXPECT_EQ(f.Caption(), "テスト商店 第1期　会計 年次更新");
    EXPECT_EQ(f.LoadedPath(), path_);
    EXPECT_EQ(f.Label1[0].Caption(), "財務会計　年度更新処理");
    EXPECT_EQ(f.Label2[2].Caption(), "⑤会計年度及び会計期間の更新");
    EXPECT_EQ(f.Command1[0].Caption(), "年度更新");
    EXPECT_EQ(f.Command1[1].Caption(), "終了");
    f.Command1[1].UserClick();
    EXPECT_FALSE(windows_->IsLoaded("Form37"));
}

TEST_F(Form37Test, RollsAYearIntoTheNextPeriodFile) {
    db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店") VALUES
                    ('0001', '0001002', '駅前', 1), ('0005', '0005010', '中央', 1))");
    db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0005', 'りそな', 1))");
    // Balanced openings: debit 800,000 (現金, 普通預金), credit 800,000 (買掛金, 前期繰越利益).
    SetOpening("111", 500000);
    SetOpening("112", 300000);
    SetOpening("211", 200000);
    SetOpening("991", 600000);
    db_->Execute(R"(UPDATE "T_勘定科目" SET "前年決算残高" = 400000, "前2決算残高" = 300000, "前3決算残高" = 200000,
                    "前4決算残高" = 100000, "前5決算残高" = 50000, "予算管理" = 7, "期末貸借合計" = 8
                    WHERE "勘定科目コード" = '111')");
    // Stale figures that the update must not carry.
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期末残高" = 123456789)");
    AddBankAccount("0001", "0001001", "普通預金", 300000);
    AddBankAccount("0001", "0001002", "普通預金", 1000);
    AddBankAccount("9999", "9999001", "普通預金", 5);  // no bank of that code: carried by its codes
    AddBankAccount("0005", "0005010", "当座預金", 2000);
    AddAccount("113", "当座預金", "資産の部", "流動資産", "現金預金", 0);  // the account of that kind
    db_->Execute(R"(UPDATE "T_取引銀行" SET "現残高" = 999)");
    Add({{"2024-04-01", "111", "411", 100000, "現金売上"},
         {"2024-06-10", "511", "211", 40000, "仕入"},
         {"2024-07-01", "611", "112", 30000, "給与", "", "0001", "0001001"},
         {"2024-09-01", "112", "711", 50000, "売却益", "", "0001", "0001001"},
         {"2025-03-31", "951", "111", 20000, "法人税等", "", "", "", true},
         {"2025-03-31", "211", "112", 10000, "買掛金支払", "", "0001", "0001001"},
         // The next period's rows, entered before the update.
         {"2025-04-01", "111", "411", 7000, "翌期売上"},
         {"2025-04-02", "611", "112", 3000, "翌期給与", "", "0001", "0001001"}});
    db_->Execute(R"(INSERT INTO "T_仕訳変更履歴" ("変更日", "日付") VALUES
                    ('2024-05-02 10:00:00', '2024-05-01'), ('2025-04-03 10:00:00', '2025-04-01'))");
    std::string sourceBytes = ReadFileBytes(path_);

    Form37& f = Open();
    host_.QueueAnswer(MsgResult::Yes);
    f.Command1[0].UserClick();

    ASSERT_EQ(host_.Messages().size(), 2u) << host_.LastMessage();
    EXPECT_EQ(host_.Messages()[0].text, Form37::kQuestion);
    EXPECT_EQ(host_.Messages()[0].title, Form37::kQuestionTitle);
    // The end message names the bank account the bank master no longer names.
    EXPECT_EQ(host_.Messages()[1].text.rfind(Form37::kDone, 0), 0u);
    EXPECT_NE(host_.Messages()[1].text.find("銀行コード 9999　支店コード 9999001　普通預金"), std::string::npos);
    EXPECT_EQ(host_.Messages()[1].title, "");
    EXPECT_EQ(ReadFileBytes(path_), sourceBytes);
    ASSERT_TRUE(stdfs::exists(target_));
    EXPECT_FALSE(stdfs::exists(YearUpdateTempPath(target_)));

    EXPECT_EQ(NewValue(R"(SELECT "会計年度" FROM "会計設定")"), 2);
    EXPECT_EQ(NewText(R"(SELECT "会計期間開始日" || ' ' || "会計期間終了日" || ' ' || "決算報告日" FROM "会計設定")"),
              "2025-04-01 2026-03-31 2026-05-31");

    // In-period movements only; the year's result after tax (100,000 + 50,000 − 40,000 −
    // 30,000 − 20,000) goes to the carried profit, every profit-and-loss account starts at 0.
    EXPECT_EQ(Opening("111"), 580000);
    EXPECT_EQ(Opening("112"), 310000);
    EXPECT_EQ(Opening("211"), 230000);
    EXPECT_EQ(Opening("991"), 660000);
    for (const char* code : {"411", "511", "611", "711", "951"}) EXPECT_EQ(Opening(code), 0) << code;
    EXPECT_EQ(NewValue(R"(SELECT sum("期首残高") FROM "T_勘定科目" WHERE "適用" <> 0 AND "借貸区分" = 0)"),
              NewValue(R"(SELECT sum("期首残高") FROM "T_勘定科目" WHERE "適用" <> 0 AND "借貸区分" = 1)"));
    EXPECT_EQ(NewValue(R"(SELECT "期首現金残高" FROM "会計設定")"), 580000);
    EXPECT_EQ(NewValue(R"(SELECT "期首預金残高" FROM "会計設定")"), 310000);

    // The past-year columns move back a year; the totals are cleared, budget and difference kept.
    EXPECT_EQ(NewText(R"(SELECT "前年決算残高" || ',' || "前2決算残高" || ',' || "前3決算残高" || ',' || "前4決算残高"
                         || ',' || "前5決算残高" || ',' || "期末残高" || ',' || "借方合計" || ',' || "貸方合計"
                         || ',' || "予算管理" FROM "T_勘定科目" WHERE "勘定科目コード" = '111')"),
              "580000,400000,300000,200000,100000,0,0,0,7");
    EXPECT_EQ(NewValue(R"(SELECT "前年決算残高" FROM "T_勘定科目" WHERE "勘定科目コード" = '411')"), 100000);
    // An account not in use is not rolled.
    EXPECT_EQ(NewValue(R"(SELECT "期末残高" FROM "T_勘定科目" WHERE "勘定科目コード" = '311')"), 123456789);

    // Bank accounts: 現残高 recomputed over the period and carried, the row without a bank too.
    EXPECT_EQ(NewText(R"(SELECT group_concat("期首残高" || '/' || "現残高", ' ') FROM
                         (SELECT * FROM "T_取引銀行" ORDER BY rid))"),
              "310000/310000 1000/1000 5/5 2000/2000");

    // The old period's rows are gone, the next period's stay.
    EXPECT_EQ(NewText(R"(SELECT group_concat("日付", ' ') FROM (SELECT "日付" FROM "T_仕訳" ORDER BY "日付"))"),
              "2025-04-01 2025-04-02");
    EXPECT_EQ(NewText(R"(SELECT group_concat("日付", ' ') FROM "T_仕訳変更履歴")"), "2025-04-01");

    // The window now works on the new file; the shared paths still name the old one.
    EXPECT_EQ(f.database()->path(), target_);
    EXPECT_EQ(Shared().SharedDatabase->path(), target_);
    EXPECT_EQ(Shared().CurrentDatabasePath, path_);

    // The next period's bank line counts once: the bank book of the new file runs from the
    // rolled opening.
    newDb_.reset();
    windows_->Unload(*windows_->Find("Form37"));
    windows_->Collect();
    Shared().CurrentDatabasePath = target_;
    OpenForm14();
    EXPECT_EQ(NewValue(R"(SELECT "現残高" FROM "T_取引銀行" ORDER BY rid LIMIT 1)"), 307000);
}

TEST_F(Form37Test, EveryDayOfThePeriodCountsOnce) {
    // The year is read in runs of days side by side: a row on every day, and on the days just
    // before and after the period, shows a day read twice or not at all. (The day before holds
    // rows of 0: one with an amount, which no period counts, is refused.)
    AddBankAccount("0001", "0001001", "普通預金", 0);
    std::vector<JournalRow> rows;
    for (Date d{2024, 3, 31}; d <= Date{2025, 4, 1};
         d = d.day < DaysOfMonth(d.year, d.month) ? Date{d.year, d.month, d.day + 1}
                                                  : (d.month == 12 ? Date{d.year + 1, 1, 1} : Date{d.year, d.month + 1, 1})) {
        const int amount = d < Date{2024, 4, 1} ? 0 : 1;
        rows.push_back({ToIsoText(d), "111", "411", amount});
        rows.push_back({ToIsoText(d), "112", "711", 10 * amount, "", "", "0001", "0001001"});
    }
    Add(rows);
    Run();
    ASSERT_EQ(host_.LastMessage(), Form37::kDone);
    EXPECT_EQ(Opening("111"), 365);
    EXPECT_EQ(Opening("112"), 3650);
    EXPECT_EQ(NewValue(R"(SELECT "期首残高" FROM "T_取引銀行")"), 3650);
    EXPECT_EQ(NewText(R"(SELECT group_concat(DISTINCT "日付") FROM (SELECT "日付" FROM "T_仕訳" ORDER BY "日付"))"),
              "2024-03-31,2025-04-01");
}

TEST_F(Form37Test, NeverOverwritesTheNextPeriodsFile) {
    std::ofstream(target_) << "vouchers of the next period";
    std::string sourceBytes = ReadFileBytes(path_);
    Form37& f = Open();
    host_.QueueAnswer(MsgResult::Yes);
    f.Command1[0].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage().find("次年度のファイルがすでにあります"), std::string::npos);
    EXPECT_NE(host_.LastMessage().find(target_), std::string::npos);
    EXPECT_EQ(host_.PendingAnswers(), 1);  // nothing was asked
    EXPECT_EQ(ReadFileBytes(target_), "vouchers of the next period");
    EXPECT_EQ(ReadFileBytes(path_), sourceBytes);
    EXPECT_EQ(f.database()->path(), path_);
}

TEST_F(Form37Test, AFailureAtAnyStepLeavesNoNewFileAndTheCurrentOneUntouched) {
    Add({{"2024-05-01", "111", "411", 1000}});
    std::string sourceBytes = ReadFileBytes(path_);
    for (const char* failing : {"copy", "totals", "banks", "accounts", "rows", "period", "closed"}) {
        SCOPED_TRACE(failing);
        host_.ClearRecord();
        Form37& f = Open();
        f.options().totalsPass = {};
        f.options().checkpoint = [&](std::string_view step) {
            if (step == failing) throw DbError(DbErrorKind::Failed, "ディスクに書き込めません。");
        };
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[0].UserClick();
        EXPECT_NE(host_.LastMessage().find("作成できませんでした"), std::string::npos) << host_.LastMessage();
        EXPECT_NE(host_.LastMessage().find("ディスクに書き込めません。"), std::string::npos);
        ExpectNothingMade(sourceBytes);
        EXPECT_EQ(f.database()->path(), path_);
    }
}

TEST_F(Form37Test, ATemporaryFileOfAKilledRunIsRemovedByTheNextRun) {
    std::string temp = YearUpdateTempPath(target_);
    std::ofstream(temp) << "half a file";
    std::ofstream(temp + "-journal") << "half a journal";
    RunWithoutTotalsPass();
    EXPECT_EQ(host_.LastMessage(), Form37::kDone);
    EXPECT_EQ(NewValue(R"(SELECT "会計年度" FROM "会計設定")"), 2);
    EXPECT_FALSE(stdfs::exists(temp));
    EXPECT_FALSE(stdfs::exists(temp + "-journal"));
}

TEST_F(Form37Test, AProgramKilledAtAnyStepLeavesNoNewFileAndTheNextRunCompletes) {
    Add({{"2024-05-01", "111", "411", 1000}, {"2025-04-01", "111", "411", 2000}});
    std::string sourceBytes = ReadFileBytes(path_);
    YearUpdatePlan plan = PlanYearUpdate(path_);
    for (const char* killedAt : {"copy", "period", "rows", "closed"}) {
        SCOPED_TRACE(killedAt);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            YearUpdateOptions options{.totalsPass = {}, .checkpoint = [&](std::string_view step) {
                                          if (step == killedAt) ::kill(::getpid(), SIGKILL);
                                      }};
            try {
                BuildNextPeriodFile(plan, options);
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_FALSE(stdfs::exists(target_));
        EXPECT_EQ(ReadFileBytes(path_), sourceBytes);
    }
    RunWithoutTotalsPass();
    EXPECT_EQ(host_.LastMessage(), Form37::kDone);
    EXPECT_EQ(NewValue(R"(SELECT count(*) FROM "T_仕訳")"), 1);
    EXPECT_EQ(NewText("PRAGMA integrity_check"), "ok");
    for (const auto& entry : stdfs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find("作成中"), std::string::npos) << entry.path();
}

TEST_F(Form37Test, RefusesWithoutChangingAnything) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no carried-profit account", [&] { db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" = '991')"); },
         "決算２"},
        {"no at the question", [&] { host_.QueueAnswer(MsgResult::No); }, Form37::kQuestion},
        {"no end of the period", [&] { db_->Execute(R"(UPDATE "会計設定" SET "会計期間終了日" = NULL)"); },
         "会計期間の終了日が登録されていないため、年度更新は行いません。"},
    };
    std::string sourceBytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.ClearRecord();
        c.arrange();
        sourceBytes = ReadFileBytes(path_);
        Form37& f = Open();
        f.options().totalsPass = {};
        if (host_.PendingAnswers() == 0) host_.QueueAnswer(MsgResult::Yes);
        f.Command1[0].UserClick();
        EXPECT_NE(host_.LastMessage().find(c.message), std::string::npos) << host_.LastMessage();
        ExpectNothingMade(sourceBytes);
    }
}

// A file that lost part of what the program uses after the window opened it: named before the
// question, and no next file is made from it.
TEST_F(Form37Test, AFileDamagedSinceTheLoadIsNamedAndNothingIsMade) {
    Form37& f = Open();
    f.options().totalsPass = {};
    DropColumnLeavingItsViews(*db_, "T_仕訳", "摘要");
    const std::string sourceBytes = ReadFileBytes(path_);
    host_.ClearRecord();
    f.Command1[0].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u) << host_.LastMessage();
    EXPECT_NE(host_.LastMessage().find("テーブル「T_仕訳」の項目「摘要」"), std::string::npos) << host_.LastMessage();
    EXPECT_NE(host_.LastMessage().find("年度更新は行いません"), std::string::npos) << host_.LastMessage();
    ExpectNothingMade(sourceBytes);
}

TEST_F(Form37Test, AFileAnotherProgramHoldsIsReportedAndNothingIsMade) {
    Form37& f = Open();
    f.options().totalsPass = {};
    std::string sourceBytes = ReadFileBytes(path_);
    auto other = Database::Open(path_);
    other->Execute("BEGIN EXCLUSIVE");
    host_.QueueAnswer(MsgResult::Yes);
    f.Command1[0].UserClick();
    EXPECT_NE(host_.LastMessage().find("使用中"), std::string::npos) << host_.LastMessage();
    other->Execute("ROLLBACK");
    ExpectNothingMade(sourceBytes);
}

TEST_F(Form37Test, ANameWithoutThePeriodMarkIsRefused) {
    db_.reset();
    std::string plain = folder_ + "/テスト.mdb";
    stdfs::rename(path_, plain);
    Shared().CurrentDatabasePath = plain;
    Shared().CurrentFileName = "テスト.mdb";
    Form37& f = Open();
    host_.QueueAnswer(MsgResult::Yes);
    f.Command1[0].UserClick();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage().find("「第」"), std::string::npos);
    EXPECT_EQ(stdfs::directory_iterator(folder_)->path().filename().string(), "テスト.mdb");
    EXPECT_EQ(std::distance(stdfs::directory_iterator(folder_), stdfs::directory_iterator()), 1);
}

// The next period's file is built under its name and "作成中" and written through the engine's side
// file ("-journal") beside each: a name that leaves no room for those within the file system's
// limit on names is refused before anything is made, with the reason. The period number may
// make the next name a byte longer (第9期 → 第10期).
TEST_F(Form37Test, ANextFileWhoseNameWouldBeTooLongIsRefusedAndNothingIsMade) {
    const std::size_t longest = LongestDatabaseFileName(folder_);
    const std::size_t building = YearUpdateTempPath("").size();  // what the temporary name adds
    struct Case {
        std::size_t bytes;
        int period;
        bool made;
    };
    const Case cases[] = {
        {longest - building, 1, true},       // the next name and its temporary name just fit
        {longest - building + 1, 1, false},  // one byte more
        {longest - building, 9, false},      // 第10期 is one byte longer than 第9期
    };
    db_.reset();
    std::string source = path_;
    for (const Case& c : cases) {
        const std::string name = PeriodFileNameOfBytes(c.bytes, c.period);
        const std::string next = PeriodFileNameOfBytes(c.bytes + (c.period == 9 ? 1 : 0), c.period + 1);
        SCOPED_TRACE(name);
        ASSERT_EQ(name.size(), c.bytes);
        const std::string renamed = folder_ + "/" + name;
        stdfs::rename(source, renamed);
        source = renamed;
        Database::Open(source)->Execute(R"(UPDATE "会計設定" SET "会計年度" = ?)", {Value(static_cast<long long>(c.period))});
        const std::string sourceBytes = ReadFileBytes(source);
        Shared().CurrentDatabasePath = source;
        Shared().CurrentFileName = name;
        host_.ClearRecord();
        Form37& f = Open();
        f.options().totalsPass = {};
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[0].UserClick();
        const std::string made = folder_ + "/" + next;
        if (c.made) {
            EXPECT_EQ(host_.LastMessage().rfind(Form37::kDone, 0), 0u) << host_.LastMessage();
            EXPECT_TRUE(stdfs::exists(made));
            stdfs::remove(made);
        } else {
            EXPECT_NE(host_.LastMessage().find("次年度のファイル名が長すぎる"), std::string::npos) << host_.LastMessage();
            EXPECT_NE(host_.LastMessage().find(std::to_string(longest - building) + "バイト"), std::string::npos)
                << host_.LastMessage();
            EXPECT_FALSE(stdfs::exists(made));
            EXPECT_FALSE(stdfs::exists(YearUpdateTempPath(made)));
        }
        EXPECT_EQ(ReadFileBytes(source), sourceBytes);
        EXPECT_EQ(std::distance(stdfs::directory_iterator(folder_), stdfs::directory_iterator()), 1);
        windows_->Unload(f);
        windows_->Collect();
    }
}

TEST_F(Form37Test, ThePeriodNumberAndTheCopyComeFromTheLoadedFile) {
    // The period number is the file's own, not the one in its name; another file made current
    // by the menu meanwhile plays no part.
    db_->Execute(R"(UPDATE "会計設定" SET "会計年度" = 9)");
    Form37& f = Open();
    Shared().CurrentFileName = "他社第4期.mdb";
    Shared().CurrentDatabasePath = folder_ + "/他社第4期.mdb";
    f.options().totalsPass = {};
    host_.QueueAnswer(MsgResult::Yes);
    f.Command1[0].UserClick();
    target_ = folder_ + "/テスト第10期.mdb";
    EXPECT_EQ(host_.LastMessage(), Form37::kDone);
    EXPECT_EQ(NewValue(R"(SELECT "会計年度" FROM "会計設定")"), 10);
    EXPECT_EQ(NewText(R"(SELECT "事業所名" FROM "会計設定")"), "テスト商店");
    // A second run in the same window would number from the same loaded file: refused.
    host_.QueueAnswer(MsgResult::Yes);
    f.Command1[0].UserClick();
    EXPECT_NE(host_.LastMessage().find("すでにあります"), std::string::npos);
}

// A row of an older build with 普通預金 on both sides (8,000 / 6,000) moves the deposit by 2,000 in
// the ledger and in the bank book alike: the next period opens the bank account where the
// ledger's account opens.
TEST_F(Form37Test, ADepositOnBothSidesCarriesTheBankBalanceTheLedgerHas) {
    SetOpening("112", 10000);
    SetOpening("991", 10000);
    AddBankAccount("0001", "0001001", "普通預金", 10000);
    Add({{"2024-04-01", "112", "112", 8000, "振替", "", "0001", "0001001", false, 6000},
         {"2024-04-02", "611", "112", 1000, "振込", "", "0001", "0001001"}});
    Run();
    ASSERT_EQ(host_.LastMessage(), Form37::kDone);
    EXPECT_EQ(Opening("112"), 11000);
    EXPECT_EQ(NewText(R"(SELECT "期首残高" || '/' || "現残高" FROM "T_取引銀行")"), "11000/11000");
}

// A hand-edited 借貸区分 other than 0 and 1 is the credit side, as the ledger and the totals pass
// read it: a sale on such an account carries its profit, not a loss, into 前期繰越利益.
TEST_F(Form37Test, AnotherSideCodeCarriesTheResultOfACreditSideAccount) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "借貸区分" = 2 WHERE "勘定科目コード" = '411')");
    SetOpening("111", 1000);
    SetOpening("991", 1000);
    Add({{"2024-05-01", "111", "411", 5000, "現金売上"}, {"2024-05-02", "611", "111", 1500, "給与"}});
    Run();
    ASSERT_EQ(host_.LastMessage(), Form37::kDone);
    EXPECT_EQ(Opening("111"), 4500);
    EXPECT_EQ(Opening("411"), 0);
    EXPECT_EQ(Opening("991"), 4500);
}

TEST_F(Form37Test, EveryBankAccountIsCarriedAndOneTheMasterNoLongerNamesIsNamed) {
    // The first account's bank is gone from the bank master; the second moves in the period.
    db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0005', 'りそな', 1))");
    db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店")
                    VALUES ('0005', '0005010', '中央', 1))");
    AddBankAccount("9999", "9999001", "普通預金", 5000);
    AddBankAccount("0005", "0005010", "普通預金", 20000);
    Add({{"2024-07-01", "611", "112", 3000, "給与", "", "0005", "0005010"},
         {"2024-08-01", "112", "411", 400, "入金", "", "9999", "9999001"}});
    RunWithoutTotalsPass();
    EXPECT_EQ(NewText(R"(SELECT group_concat("期首残高" || '/' || "現残高", ' ') FROM
                         (SELECT * FROM "T_取引銀行" ORDER BY rid))"),
              "5400/5400 17000/17000");
    const std::string done = host_.LastMessage();
    EXPECT_EQ(done.rfind(Form37::kDone, 0), 0u) << done;
    EXPECT_NE(done.find("銀行コード 9999　支店コード 9999001　普通預金"), std::string::npos) << done;
    EXPECT_EQ(done.find("0005"), std::string::npos) << done;
}

// A company bank account is kept in the account its deposit kind names. One whose kind names no
// account in use would open the next period with money no ledger holds: the run is refused,
// naming each such account and its kind's account, and nothing is made. With the account in use
// the same file is carried.
TEST_F(Form37Test, ABankAccountOfAKindWithoutAnAccountInUseIsNamedAndNothingIsMade) {
    const char* const refused =
        "次の取引銀行の預金は、種別と同じ名前の勘定科目が使用されていないため、どの勘定科目の残高にも入りません。"
        "年度更新は行いません。\n";
    const char* const mend = "導入初期設定の期首残高設定で、その勘定科目を登録して「使用」にしてから、やり直してください。";
    struct Case {
        const char* what;
        const char* kind;
        bool ordinaryOutOfUse;  // 112 普通預金 out of use
        std::string named;
    };
    const Case cases[] = {
        {"no account of the kind's name", "別段預金", false,
         "取引銀行「みずほ 東京 別段預金」：勘定科目「別段預金」が登録されていません\n"},
        {"the kind's account out of use", "普通預金", true,
         "取引銀行「みずほ 東京 普通預金」：勘定科目「普通預金」（コード 112）は使用していない勘定科目です\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_->Execute(R"(DELETE FROM "T_取引銀行")");
        AddBankAccount("0001", "0001001", c.kind, 1000000);
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = ? WHERE "勘定科目コード" = '112')",
                     {Value(c.ordinaryOutOfUse ? 0 : 1)});
        const std::string sourceBytes = ReadFileBytes(path_);
        host_.ClearRecord();
        RunWithoutTotalsPass();
        EXPECT_EQ(host_.LastMessage(), refused + c.named + mend);
        ExpectNothingMade(sourceBytes);
        windows_->UnloadAll();
        windows_->Collect();
    }
    AddAccount("113", "別段預金", "資産の部", "流動資産", "現金預金", 0);
    db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1 WHERE "勘定科目コード" = '112')");
    db_->Execute(R"(DELETE FROM "T_取引銀行")");
    AddBankAccount("0001", "0001001", "別段預金", 1000000);
    AddBankAccount("0001", "0001001", "普通預金", 2000);
    RunWithoutTotalsPass();
    EXPECT_EQ(host_.LastMessage().rfind(Form37::kDone, 0), 0u) << host_.LastMessage();
    EXPECT_EQ(NewText(R"(SELECT group_concat("種別" || ' ' || "期首残高", ', ') FROM
                         (SELECT * FROM "T_取引銀行" ORDER BY rid))"),
              "別段預金 1000000, 普通預金 2000");
}

TEST_F(Form37Test, TheNewFileIsMadeBesideTheFileUpdated) {
    // The menu has meanwhile been pointed at another company's folder.
    const std::string other = folder_ + "/他社";
    stdfs::create_directories(other);
    Shared().DataFolder = other;
    RunWithoutTotalsPass();
    EXPECT_TRUE(stdfs::exists(target_));
    EXPECT_FALSE(stdfs::exists(other + "/テスト第2期.mdb"));
    // The end message says where it is, as the menu does not list that folder.
    EXPECT_EQ(host_.LastMessage(), std::string(Form37::kDone) + "\n作成したファイル：" + target_);
}

TEST_F(Form37Test, AFileSystemWithoutASafeRenameIsNamedAndNothingIsMade) {
    struct Case {
        int linkError;
        const char* message;
    };
    const Case cases[] = {
        {EPERM, "ファイルを安全に名前変更できません"},  // no hard links (FAT and the like)
        {EOPNOTSUPP, "ファイルを安全に名前変更できません"},
        {EIO, "次年度のファイルを作成できませんでした。現在のファイルは変更されていません。"},
    };
    const std::string sourceBytes = ReadFileBytes(path_);
    for (const Case& c : cases) {
        Form37& f = Open();
        f.options().totalsPass = {};
        f.options().renameWithoutReplacing = [](const char*, const char*) {
            errno = EINVAL;  // the file system has no rename that refuses an existing name
            return -1;
        };
        static int linkError;
        linkError = c.linkError;
        f.options().hardLink = [](const char*, const char*) {
            errno = linkError;
            return -1;
        };
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[0].UserClick();
        const std::string shown = host_.LastMessage();
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        if (c.linkError != EIO) {
            EXPECT_NE(shown.find("何も変更していません"), std::string::npos) << shown;
            EXPECT_NE(shown.find(folder_), std::string::npos) << shown;
        }
        EXPECT_EQ(host_.Messages().back().title, Form37::kQuestionTitle);
        ExpectNothingMade(sourceBytes);
        windows_->Unload(f);
        windows_->Collect();
    }
}

TEST_F(Form37Test, ThePeriodMovesByOneYearAndFebruaryKeepsItsLastDay) {
    struct Case {
        Date from, to;
    };
    const Case cases[] = {{{2023, 2, 28}, {2024, 2, 29}}, {{2024, 2, 29}, {2025, 2, 28}},
                          {{2024, 2, 28}, {2025, 2, 28}}, {{2024, 3, 1}, {2025, 3, 1}},
                          {{2024, 12, 31}, {2025, 12, 31}}, {{}, {}}};
    for (const Case& c : cases) EXPECT_EQ(SameDayNextYear(c.from), c.to) << ToIsoText(c.from);

    db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2022-03-01', "会計期間終了日" = '2023-02-28',
                    "決算報告日" = NULL)");
    RunWithoutTotalsPass();
    EXPECT_EQ(NewText(R"(SELECT "会計期間開始日" || ' ' || "会計期間終了日" || ' ' || ifnull("決算報告日", '-') FROM "会計設定")"),
              "2023-03-01 2024-02-29 -");
}

TEST_F(Form37Test, TheMenuListsTheNewFile) {
    // The menu opened on the data folder lists the new file after the run.
    stdfs::create_directories(folder_ + "/program");
    host_.SetCurrentFolder(folder_ + "/program");
    host_.QueueOpenFile(path_);
    windows_->Register("Form1", [](WindowContext& c) { return std::make_unique<Form1>(c); });
    Form1& menu = windows_->Show<Form1>("Form1");
    ASSERT_EQ(menu.PeriodFileNames(), std::vector<std::string>{"テスト第1期.mdb"});
    RunWithoutTotalsPass();
    EXPECT_EQ(menu.PeriodFileNames(), (std::vector<std::string>{"テスト第1期.mdb", "テスト第2期.mdb"}));
}

TEST_F(Form37Test, BothMenusOpenTheWindow) {
    windows_->Register("Form2", [](WindowContext& c) { return std::make_unique<Form2>(c); });
    windows_->Show("Form2")->FindControl("Command2(5)")->UserClick();
    ASSERT_TRUE(windows_->IsLoaded("Form37")) << host_.LastMessage();
    windows_->Unload(*windows_->Find("Form37"));
    host_.QueueOpenFile(path_);
    windows_->Register("Form1", [](WindowContext& c) { return std::make_unique<Form1>(c); });
    windows_->Show("Form1")->FindControl("Command2(5)")->UserClick();
    EXPECT_TRUE(windows_->IsLoaded("Form37")) << host_.LastMessage();
}

}  // namespace
}  // namespace zorv
