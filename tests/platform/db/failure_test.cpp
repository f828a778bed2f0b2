/*
 * Checks that each way a database operation can fail surfaces as a DbError of a specific kind with
 * a readable message, and that the failure leaves the file and its rows unchanged. KindOf runs an
 * action and reports which kind it threw. Contents reads a file's raw bytes so a test can compare
 * them before and after a failed call. The fixture supplies the folder, the period file's path, an
 * open database and row counting.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <fstream>
#include <functional>
#include <sstream>

#include "shell/period_fixture.h"

namespace zorv {
namespace {

using FailureTest = testing::PeriodFileTest;

// Only DbError is caught; any other exception passes through to the test. If nothing is thrown, it
// records a failure and returns Failed.
DbErrorKind KindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& error) {
        // Every DbError must carry a non-empty message, whatever its kind.
        EXPECT_FALSE(std::string(error.what()).empty());
        return error.kind();
    }
    ADD_FAILURE() << "no DbError";
    return DbErrorKind::Failed;
}

std::string Contents(const std::string& path) {
    // Binary mode keeps the bytes exact, so a before and after comparison sees any change at all.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(FailureTest, MissingFileAndTextFileAreRefusedWithoutWriting) {
    std::string missing = folder_ + "/無い第2期.mdb";
    // Opening a missing path must not create it. The folder itself is also refused as FileMissing.
    EXPECT_EQ(KindOf([&] { Database::Open(missing); }), DbErrorKind::FileMissing);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(KindOf([&] { Database::Open(folder_); }), DbErrorKind::FileMissing);

    std::string text = folder_ + "/メモ第3期.mdb";
    // A plain text file with a database name must be refused as NotADatabase, with its bytes
    // untouched and no "-journal" file left beside it.
    std::ofstream(text) << "これはテキストファイルです。\n";
    std::string before = Contents(text);
    EXPECT_EQ(KindOf([&] { Database::Open(text); }), DbErrorKind::NotADatabase);
    EXPECT_EQ(Contents(text), before);
    EXPECT_FALSE(std::filesystem::exists(text + "-journal"));
}

// The message names what is missing and shows none of the SQL that missed it.
TEST_F(FailureTest, MissingViewAndFieldAreOneErrorNamedWithoutSql) {
    struct Case {
        std::function<void()> action;
        DbErrorKind kind;
        const char* named;
    };
    const Case cases[] = {
        {[&] { db_->OpenRecordset("Q_存在しない台帳"); }, DbErrorKind::NoSuchObject, "Q_存在しない台帳"},
        {[&] { db_->OpenRecordset("SELECT * FROM Q_存在しない台帳 WHERE x = 1"); }, DbErrorKind::NoSuchObject,
         "Q_存在しない台帳"},
        {[&] { db_->QueryValue(R"(SELECT NOT EXISTS (SELECT 1 FROM "Q_無い台帳"))"); }, DbErrorKind::NoSuchObject,
         "Q_無い台帳"},
        {[&] { db_->OpenRecordset("SELECT 無い列 FROM Q_仕訳台帳"); }, DbErrorKind::NoSuchField, "無い列"},
        {[&] { db_->OpenRecordset(R"(SELECT j."無い列" FROM "T_仕訳" AS j)"); }, DbErrorKind::NoSuchField, "無い列"},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << "no DbError for " << c.named;
        } catch (const DbError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.kind(), c.kind) << message;
            // The text after the first newline must be exactly the missing name. With no newline,
            // find gives npos, and npos + 1 wraps to 0, so the whole message is compared.
            EXPECT_EQ(message.substr(message.find('\n') + 1), c.named) << message;
            // No SQL keyword or double quote may appear anywhere in the message.
            for (const char* sql : {"SELECT", "FROM", "\""}) EXPECT_EQ(message.find(sql), std::string::npos) << message;
        }
    }
}

// A write that the disk has no room for says so and names the file; the file keeps its rows.
// No room two ways: the system refuses the write (here by a file-size limit the file has
// reached), or the engine finds no page left (as on a full disk).
TEST_F(FailureTest, AFullDiskIsNamedAndTheFileKeepsItsRows) {
    // The recordset is opened once, before the cases, so CancelUpdate can drop the pending row
    // after each failed write.
    auto journal = db_->OpenRecordset("Q_仕訳台帳");
    const std::int64_t rows = Count("T_仕訳");
    const std::string before = Contents(path_);
    auto addLargeRow = [&] {
        journal->AddNew();
        journal->SetField("伝票番号", "1");
        journal->SetField("摘要", std::string(256 * 1024, 'x'));  // more pages than the file has
        journal->Update();
    };
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"system",
         [&] {
             struct rlimit saved {};
             ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
             struct rlimit limit = saved;
             // The soft file-size limit is set to the file's current size, so any growth is
             // refused.
             limit.rlim_cur = std::filesystem::file_size(path_);
             // With SIGXFSZ ignored, an oversized write fails with an error instead of ending the
             // process.
             auto savedSignal = signal(SIGXFSZ, SIG_IGN);
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
             try {
                 addLargeRow();
             } catch (...) {
                 setrlimit(RLIMIT_FSIZE, &saved);
                 signal(SIGXFSZ, savedSignal);
                 throw;
             }
             setrlimit(RLIMIT_FSIZE, &saved);
             signal(SIGXFSZ, savedSignal);
         }},
        {"engine",
         [&] {
             // Capping the page count at its current value leaves the engine no page to allocate.
             db_->Execute("PRAGMA max_page_count = " + std::to_string(db_->QueryValue("PRAGMA page_count").Int64()));
             addLargeRow();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        DbErrorKind kind = DbErrorKind::Failed;
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const DbError& error) {
            message = error.what();
            kind = error.kind();
        }
        // Discards the row that the failed Update left pending before the file is checked.
        journal->CancelUpdate();
        EXPECT_EQ(kind, DbErrorKind::DiskFull) << message;
        EXPECT_NE(message.find("ディスクの空き容量が足りません"), std::string::npos) << message;
        EXPECT_NE(message.find(path_), std::string::npos) << message;
        EXPECT_EQ(Count("T_仕訳"), rows);
        EXPECT_TRUE(Contents(path_) == before);
        EXPECT_EQ(db_->QueryValue("PRAGMA integrity_check").Text(), "ok");
    }
}

TEST_F(FailureTest, LockedFileGivesOneErrorAndWritesNothing) {
    // This second connection is opened before the lock is taken. Its 50 ms busy timeout makes each
    // locked call fail quickly.
    auto window = Database::Open(path_, {.readOnly = false, .busyTimeoutMs = 50});
    auto journal = window->OpenRecordset("Q_仕訳台帳");
    // The exclusive transaction on db_ shuts out other connections, so both a fresh open and the
    // window's Update must report Locked.
    db_->Execute("BEGIN EXCLUSIVE");
    EXPECT_EQ(KindOf([&] { Database::Open(path_, {.readOnly = false, .busyTimeoutMs = 50}); }),
              DbErrorKind::Locked);
    journal->AddNew();
    journal->SetField("摘要", "書けない");
    EXPECT_EQ(KindOf([&] { journal->Update(); }), DbErrorKind::Locked);
    journal->CancelUpdate();
    db_->Execute("COMMIT");
    EXPECT_EQ(Count("T_仕訳"), 0);
    EXPECT_EQ(journal->RecordCount(), 0u);
}

TEST_F(FailureTest, TransactionThatFailsHalfWayLeavesNothing) {
    auto journal = db_->OpenRecordset("Q_仕訳台帳");
    auto history = db_->OpenRecordset("Q_仕訳変更履歴");
    // The second Update is refused because 変更日 is missing. The uncommitted Transaction is
    // destroyed as the exception leaves the block, and its rollback must take the first row with
    // it.
    EXPECT_THROW(
        {
            Transaction transaction(*db_);
            journal->AddNew();
            journal->SetField("伝票番号", "1");
            journal->Update();
            history->AddNew();
            history->SetField("変更理由", "1");  // 変更日 missing: refused by the file
            history->Update();
            transaction.Commit();
        },
        DbError);
    EXPECT_EQ(Count("T_仕訳"), 0);
    EXPECT_EQ(Count("T_仕訳変更履歴"), 0);
    EXPECT_FALSE(db_->InTransaction());

    {
        // After the rollback, a new transaction on the same database still commits normally.
        Transaction transaction(*db_);
        journal->AddNew();
        journal->SetField("伝票番号", "2");
        journal->Update();
        transaction.Commit();
    }
    EXPECT_EQ(Count("T_仕訳"), 1);
}

}  // namespace
}  // namespace zorv
