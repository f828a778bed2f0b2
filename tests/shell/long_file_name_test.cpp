// Period files whose names leave no room within the file system's limit on names for the side
// file the engine writes beside them ("-journal"): they are listed and can be read, but every
// write would fail. The menu says plainly that the name is too long where such a file is chosen
// or a window is opened on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/database_file.h"
#include "shell/form1.h"
#include "shell/menu_fixture.h"

namespace zorv::testing {
namespace {

constexpr const char* kTooLong = "ファイル名が長すぎる";

class LongFileNameTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        longest_ = LongestDatabaseFileName(dataFolder_);
        windows_.Register<Form1>("Form1");
        windows_.Register("Form9", [](WindowContext& c) { return std::make_unique<FakeFunctionWindow>(c, "Form9"); });
    }
    // A period file made under a short name and then given `name`, as a user renames one.
    std::string MakeNamed(const std::string& name) {
        const std::string made = MakePeriodFile(dataFolder_, "作成中の第1期.mdb", "長い名前商店", 1);
        const std::string path = DataPath(name);
        std::filesystem::rename(made, path);
        return path;
    }
    bool SaidTooLong() const {
        const std::string& said = host_.LastMessage();
        return said.find(kTooLong) != std::string::npos &&
               said.find(std::to_string(longest_) + "バイト") != std::string::npos;
    }

    std::size_t longest_ = 0;
};

TEST_F(LongFileNameTest, AFileWhoseSideFileNameFitsIsWrittenAndOneByteLongerIsRefusedForWriting) {
    ASSERT_EQ(PeriodFileNameOfBytes(longest_).size(), longest_);
    ASSERT_GE(longest_, 200u);
    for (std::size_t bytes : {longest_, longest_ + 1}) {
        SCOPED_TRACE(bytes);
        const std::string path = MakeNamed(PeriodFileNameOfBytes(bytes));
        // Read as the menu's list reads it, whatever its name.
        auto reader = Database::Open(path, DatabaseOptions{.readOnly = true});
        EXPECT_EQ(reader->QueryValue(R"(SELECT "事業所名" FROM "会計設定")").Text(), "長い名前商店");
        reader.reset();
        if (bytes == longest_) {
            auto db = Database::Open(path);
            db->Execute(R"(UPDATE "会計設定" SET "事業所名" = '書けた商店')");
            EXPECT_EQ(db->QueryValue(R"(SELECT "事業所名" FROM "会計設定")").Text(), "書けた商店");
        } else {
            try {
                Database::Open(path);
                ADD_FAILURE() << "a file that cannot be written was opened for writing";
            } catch (const DbError& e) {
                const std::string said = e.what();
                EXPECT_NE(said.find(kTooLong), std::string::npos) << said;
                EXPECT_NE(said.find(std::to_string(longest_) + "バイト"), std::string::npos) << said;
                EXPECT_NE(said.find(path), std::string::npos) << said;
            }
            EXPECT_THROW(Database::Create(DataPath(PeriodFileNameOfBytes(bytes + 1)), ""), DbError);
            EXPECT_FALSE(std::filesystem::exists(DataPath(PeriodFileNameOfBytes(bytes + 1))));
        }
        std::filesystem::remove(path);
    }
}

TEST_F(LongFileNameTest, TheMenuListsSuchAFileAndAWindowOpenedOnItSaysTheNameIsTooLong) {
    const std::string fits = MakeNamed(PeriodFileNameOfBytes(longest_));
    MakeNamed(PeriodFileNameOfBytes(longest_ + 1));
    StorePath(fits);
    Form1& menu = windows_.Show<Form1>("Form1");
    auto& list = static_cast<ListBox&>(*menu.FindControl("List1"));
    ASSERT_EQ(menu.PeriodFileNames().size(), 2u);
    for (int line = 0; line < 2; ++line) {
        const std::string name = menu.PeriodFileNames()[line];
        SCOPED_TRACE(name.size());
        EXPECT_EQ(list.List(line).rfind("長い名前商店", 0), 0u) << "listed with its settings";
        host_.ClearRecord();
        list.UserSelect(line);
        menu.FindControl("Command2(1)")->UserClick();
        if (DataPath(name) == fits) {
            ASSERT_TRUE(windows_.IsLoaded("Form9")) << host_.LastMessage();
            windows_.Unload(*windows_.Find("Form9"));
        } else {
            EXPECT_FALSE(windows_.IsLoaded("Form9"));
            EXPECT_TRUE(SaidTooLong()) << host_.LastMessage();
        }
        windows_.Collect();
    }
}

TEST_F(LongFileNameTest, TheDatabaseFileDialogRefusesSuchAFileAndKeepsTheChoiceBefore) {
    const std::string fits = MakeNamed(PeriodFileNameOfBytes(longest_));
    const std::string tooLong = MakeNamed(PeriodFileNameOfBytes(longest_ + 1));
    StorePath(fits);
    Form1& menu = windows_.Show<Form1>("Form1");
    const std::string stored = ReadFileBytes(StoredFile());

    host_.ClearRecord();
    host_.QueueOpenFile(tooLong);
    menu.Image2_Click(1);
    EXPECT_TRUE(SaidTooLong()) << host_.LastMessage();
    EXPECT_EQ(Shared().CurrentDatabasePath, fits);
    EXPECT_EQ(Shared().ChosenDatabasePath, fits);
    EXPECT_EQ(ReadFileBytes(StoredFile()), stored);

    // At start, with no file remembered: the menu starts with an empty list, as when cancelled.
    windows_.UnloadAll();
    windows_.Collect();
    std::filesystem::remove(StoredFile());
    Shared() = SharedState{};
    host_.ClearRecord();
    host_.QueueOpenFile(tooLong);
    Form1& again = windows_.Show<Form1>("Form1");
    EXPECT_TRUE(SaidTooLong()) << host_.LastMessage();
    EXPECT_TRUE(again.PeriodFileNames().empty());
    EXPECT_FALSE(std::filesystem::exists(StoredFile()));
}

}  // namespace
}  // namespace zorv::testing
