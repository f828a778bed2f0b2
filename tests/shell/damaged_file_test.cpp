// Period files that lack part of what the program uses: a copy of the sample company whose
// journal lost its column 摘要, one without its settings record, and an empty file. Every window
// refuses such a file when it loads, with a message that names the file and what it lacks; the
// year update makes no next file from it; nothing is written into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "closing/year_update.h"
#include "shell/menu_fixture.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

namespace stdfs = std::filesystem;

const char* const kFunctionWindows[] = {"Form9", "Form14", "Form33", "Form31", "Form34", "Form37", "Form2"};

class DamagedFileTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        path_ = DataPath("さくら商事第1期.mdb");
        stdfs::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        InstallRegisteredWindows(windows_);
        Shared().DataFolder = dataFolder_;
        Shared().CurrentFileName = "さくら商事第1期.mdb";
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2026, 4, 15}, 10, 0, 0});
    }
    void Damage(const std::function<void(Database&)>& change) {
        auto db = Database::Open(path_);
        change(*db);
    }

    // Each window refuses the file with one message that holds every text of `said` and the
    // file's path and no SQL; the file keeps its bytes.
    void ExpectRefusedByEveryWindow(const std::vector<std::string>& said) {
        const std::string before = ReadFileBytes(path_);
        for (const char* form : kFunctionWindows) {
            SCOPED_TRACE(form);
            host_.ClearRecord();
            EXPECT_EQ(ShowFunctionWindow(windows_, form), nullptr);
            EXPECT_FALSE(windows_.IsLoaded(form));
            ASSERT_EQ(host_.Messages().size(), 1u) << host_.LastMessage();
            const std::string& message = host_.LastMessage();
            EXPECT_EQ(host_.Messages().back().icon, MsgIcon::Critical);
            for (const std::string& text : said) EXPECT_NE(message.find(text), std::string::npos) << message;
            EXPECT_NE(message.find(path_), std::string::npos) << message;
            EXPECT_EQ(message.find("SELECT"), std::string::npos) << message;
            EXPECT_TRUE(ReadFileBytes(path_) == before) << "the file changed";
            windows_.Collect();
        }
    }
    // The year update refuses the file before it asks, and leaves no next file behind.
    void ExpectNoNextFile(const std::string& said) {
        try {
            PlanYearUpdate(path_);
            ADD_FAILURE() << "the year update was planned";
        } catch (const YearUpdateError& refused) {
            EXPECT_NE(std::string(refused.what()).find(said), std::string::npos) << refused.what();
        }
        for (const auto& entry : stdfs::directory_iterator(dataFolder_))
            EXPECT_EQ(entry.path().filename(), "さくら商事第1期.mdb") << entry.path();
    }

    std::string path_;
};

TEST_F(DamagedFileTest, EveryWindowOpensTheSoundSample) {
    for (const char* form : kFunctionWindows) {
        host_.ClearRecord();
        EXPECT_NE(ShowFunctionWindow(windows_, form), nullptr) << form << ": " << host_.LastMessage();
    }
    EXPECT_NO_THROW(PlanYearUpdate(path_));
}

// A file whose schema was written otherwise but holds everything (here a column of its own) is
// checked part by part, and opens.
TEST_F(DamagedFileTest, AFileWithAColumnOfItsOwnOpens) {
    Damage([](Database& db) { db.Execute(R"(ALTER TABLE "T_仕訳" ADD COLUMN "備考" TEXT)"); });
    for (const char* form : {"Form9", "Form33"})
        EXPECT_NE(ShowFunctionWindow(windows_, form), nullptr) << form << ": " << host_.LastMessage();
    EXPECT_NO_THROW(PlanYearUpdate(path_));
}

TEST_F(DamagedFileTest, AJournalWithoutItsDescriptionColumnIsNamed) {
    Damage([](Database& db) { DropColumnLeavingItsViews(db, "T_仕訳", "摘要"); });
    ExpectRefusedByEveryWindow({"テーブル「T_仕訳」の項目「摘要」"});
    ExpectNoNextFile("テーブル「T_仕訳」の項目「摘要」");
}

TEST_F(DamagedFileTest, MissingTablesViewsAndTriggersAreNamedAFewAtATime) {
    Damage([](Database& db) {
        // nine parts: a view and a table, and a view with its three triggers each
        db.Execute(R"(DROP VIEW "Q_取引先管理")");
        db.Execute(R"(DROP VIEW "Q_リース資産管理")");
        db.Execute(R"(DROP TABLE "T_リース資産")");
    });
    ExpectRefusedByEveryWindow({"テーブル「T_リース資産」", "クエリ「Q_取引先管理」", "ほか 1 件"});
    ExpectNoNextFile("クエリ「Q_取引先管理」");
}

TEST_F(DamagedFileTest, AFileWithoutItsSettingsRecordSaysSo) {
    Damage([](Database& db) { db.Execute(R"(DELETE FROM "会計設定")"); });
    ExpectRefusedByEveryWindow({"会計設定が登録されていません"});
    ExpectNoNextFile("会計設定が登録されていません");
}

TEST_F(DamagedFileTest, AnEmptyFileIsNamed) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc).close();
    ASSERT_EQ(stdfs::file_size(path_), 0u);
    ExpectRefusedByEveryWindow({"会計データのファイルではありません"});
    ExpectNoNextFile("会計データのファイルではありません");
    EXPECT_EQ(stdfs::file_size(path_), 0u);
}

}  // namespace
}  // namespace zorv::testing
