#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/period_fixture.h"

namespace zorv {
namespace {

using FailureTest = testing::PeriodFileTest;

DbErrorKind KindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& error) {
        EXPECT_FALSE(std::string(error.what()).empty());
        return error.kind();
    }
    ADD_FAILURE() << "no DbError";
    return DbErrorKind::Failed;
}

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(FailureTest, MissingFileAndTextFileAreRefusedWithoutWriting) {
    std::string missing = folder_ + "/無い第2期.mdb";
    EXPECT_EQ(KindOf([&] { Database::Open(missing); }), DbErrorKind::FileMissing);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(KindOf([&] { Database::Open(folder_); }), DbErrorKind::FileMissing);

    std::string text = folder_ + "/メモ第3期.mdb";
    std::ofstream(text) << "これはテキストファイルです。\n";
    std::string before = Contents(text);
    EXPECT_EQ(KindOf([&] { Database::Open(text); }), DbErrorKind::NotADatabase);
    EXPECT_EQ(Contents(text), before);
    EXPECT_FALSE(std::filesystem::exists(text + "-journal"));
}

TEST_F(FailureTest, MissingViewAndFieldAreOneError) {
    EXPECT_EQ(KindOf([&] { db_->OpenRecordset("Q_存在しない台帳"); }), DbErrorKind::NoSuchObject);
    EXPECT_EQ(KindOf([&] { db_->OpenRecordset("SELECT * FROM Q_存在しない台帳 WHERE x = 1"); }),
              DbErrorKind::NoSuchObject);
    EXPECT_EQ(KindOf([&] { db_->OpenRecordset("SELECT 無い列 FROM Q_仕訳台帳"); }), DbErrorKind::NoSuchField);
}

TEST_F(FailureTest, LockedFileGivesOneErrorAndWritesNothing) {
    auto window = Database::Open(path_, {.readOnly = false, .busyTimeoutMs = 50});
    auto journal = window->OpenRecordset("Q_仕訳台帳");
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
