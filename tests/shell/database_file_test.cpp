/*
 * Tests for splitting a period file's path into drive, folder tail and file name, for joining a
 * folder with a name, and for the stored-path file in the program folder. SplitDatabasePath fills
 * the chosen parts of SharedState, and AdoptChosenDatabase then copies them into the current ones,
 * so the split has to come first. ChooseDatabaseFile asks the host for a file, splits the answer
 * and writes it to QXDBPATH.txt as one code page 932 line ending in CR LF.
 */
#include "shell/database_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text/cp932.h"
#include "platform/ui/scripted_host.h"
#include "shell/menu_fixture.h"

namespace zorv {
namespace {

using testing::ReadFileBytes;

// A path is usable only when it gives an absolute folder: "C:foo.mdb" still yields drive "C:" but
// is refused, and "\\server\本店.mdb" has no share, so the whole text becomes the drive and the name
// stays empty. In a POSIX path only '/' splits, so "a\\b第1期.mdb" stays whole as the file name.
TEST(SplitDatabasePath, WorkedTable) {
    struct Case {
        const char* path;
        const char* drive;
        const char* tail;
        const char* name;
        bool usable;
    };
    const Case cases[] = {
        // The drive-letter and network forms.
        {R"(C:\会計\データ\本店第3期.mdb)", "C:", R"(\会計\データ)", "本店第3期.mdb", true},
        {R"(D:\本店第3期.mdb)", "D:", "", "本店第3期.mdb", true},
        {R"(\\server\share\data\本店第3期.mdb)", R"(\\server\share)", R"(\data)", "本店第3期.mdb", true},
        {R"(\\server\share\本店第3期.mdb)", R"(\\server\share)", "", "本店第3期.mdb", true},
        // POSIX paths.
        {"/home/hanako/会計/本店第3期.mdb", "", "/home/hanako/会計", "本店第3期.mdb", true},
        {"/本店第3期.mdb", "", "", "本店第3期.mdb", true},
        {"/data/dir with space/a\\b第1期.mdb", "", "/data/dir with space", "a\\b第1期.mdb", true},
        // Paths that give no usable folder.
        {"C:foo.mdb", "C:", "", "foo.mdb", false},
        {R"(C:foo\本店第3期.mdb)", "C:", "foo", "本店第3期.mdb", false},
        {R"(\\server\share)", R"(\\server\share)", "", "", false},
        {R"(\\server\本店.mdb)", R"(\\server\本店.mdb)", "", "", false},
        {"会計/本店第3期.mdb", "", "会計", "本店第3期.mdb", false},
        {"本店第3期.mdb", "", "", "本店第3期.mdb", false},
        {"/home/hanako/", "", "/home/hanako", "", false},
        {"", "", "", "", false},
    };
    for (const Case& c : cases) {
        o::DatabasePathParts parts = o::SplitPath(c.path);
        EXPECT_EQ(parts.drive, c.drive) << c.path;
        EXPECT_EQ(parts.folderTail, c.tail) << c.path;
        EXPECT_EQ(parts.fileName, c.name) << c.path;
        EXPECT_EQ(parts.usable, c.usable) << c.path;
    }
    // Folder() joins drive and tail: "\\server\share" with "\data" gives the full folder, and an
    // empty tail leaves just "D:".
    EXPECT_EQ(o::SplitPath(R"(\\server\share\data\本店第3期.mdb)").Folder(), R"(\\server\share\data)");
    EXPECT_EQ(o::SplitPath(R"(D:\本店第3期.mdb)").Folder(), "D:");
}

TEST(SplitDatabasePath, SetsTheSharedPartsAndAnEmptyPathChangesNothing) {
    SharedState state;
    o::SplitDatabasePath("/data/本店第3期.mdb", state);
    EXPECT_EQ(state.ChosenDatabasePath, "/data/本店第3期.mdb");
    EXPECT_EQ(state.DataDrive, "");
    EXPECT_EQ(state.DataFolderTail, "/data");
    EXPECT_EQ(state.ChosenFileName, "本店第3期.mdb");
    // An empty path keeps every part set by the earlier split.
    o::SplitDatabasePath("", state);
    EXPECT_EQ(state.ChosenDatabasePath, "/data/本店第3期.mdb");
    EXPECT_EQ(state.ChosenFileName, "本店第3期.mdb");

    // DataFolder is drive plus tail, here "" and "/data".
    o::AdoptChosenDatabase(state);
    EXPECT_EQ(state.CurrentDatabasePath, "/data/本店第3期.mdb");
    EXPECT_EQ(state.DataFolder, "/data");
    EXPECT_EQ(state.CurrentFileName, "本店第3期.mdb");
}

TEST(SplitDatabasePath, DataFolderPathKeepsTheFoldersSeparator) {
    EXPECT_EQ(o::DataFolderPath("/data", "本店第1期.mdb"), "/data/本店第1期.mdb");
    // An empty folder stands for the root, so the name still gets a leading '/'.
    EXPECT_EQ(o::DataFolderPath("", "本店第1期.mdb"), "/本店第1期.mdb");
    // A folder written with backslashes is joined with a backslash.
    EXPECT_EQ(o::DataFolderPath(R"(C:\会計)", "本店第1期.mdb"), R"(C:\会計\本店第1期.mdb)");
    EXPECT_EQ(o::DataFolderPath(R"(\\server\share)", "a.mdb"), R"(\\server\share\a.mdb)");
    EXPECT_EQ(o::ListingFolder(""), "/");
    EXPECT_EQ(o::ListingFolder("/data"), "/data");
}

// Each test gets a fresh temporary folder as the program folder, which TearDown removes.
class StoredPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::MakeTempFolder();
        state_.ProgramFolder = folder_;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string StoredFile() const { return folder_ + "/QXDBPATH.txt"; }
    void Store(const std::string& bytes) { std::ofstream(StoredFile(), std::ios::binary) << bytes; }

    std::string folder_;
    SharedState state_;
    ScriptedHost host_;
};

TEST_F(StoredPathTest, ReadsTheFirstLineInCodePage932) {
    // A missing file gives no value, while an empty file (below) gives an empty path, so the two
    // cases stay apart.
    EXPECT_FALSE(o::ReadStoredDatabasePath(folder_).has_value());
    Store(Utf8ToCp932("/data/本店第3期.mdb") + "\r\n/other/支店第1期.mdb\r\n");
    EXPECT_EQ(o::ReadStoredDatabasePath(folder_), "/data/本店第3期.mdb");
    Store(Utf8ToCp932("/data/本店第3期.mdb"));  // no line end
    EXPECT_EQ(o::ReadStoredDatabasePath(folder_), "/data/本店第3期.mdb");
    Store("");
    EXPECT_EQ(o::ReadStoredDatabasePath(folder_), "");
}

// The old file's second line is dropped: the write replaces the whole file with one line.
TEST_F(StoredPathTest, WritesOneLineInCodePage932WithCrLf) {
    Store("/old/第1期.mdb\r\n/second/line\r\n");
    ASSERT_TRUE(o::WriteStoredDatabasePath(folder_, "/data/ｻｸﾗ商事第3期.mdb"));
    EXPECT_EQ(ReadFileBytes(StoredFile()), Utf8ToCp932("/data/ｻｸﾗ商事第3期.mdb") + "\r\n");
}

// The emoji has no code page 932 form, so the write returns false and the old bytes stay; a folder
// that does not exist also gives false.
TEST_F(StoredPathTest, RefusesAPathTheCodePageCannotHoldAndLeavesTheFile) {
    Store("/old/第1期.mdb\r\n");
    EXPECT_FALSE(o::WriteStoredDatabasePath(folder_, "/data/😀第1期.mdb"));
    EXPECT_EQ(ReadFileBytes(StoredFile()), "/old/第1期.mdb\r\n");
    EXPECT_FALSE(o::WriteStoredDatabasePath(folder_ + "/no such folder", "/data/第1期.mdb"));
}

// Both a cancel (nullopt) and an empty answer return 0, leave the chosen path alone and write no
// file; the dialog starts at the chosen file name.
TEST_F(StoredPathTest, ChooseDatabaseFileCancelledOrEmptyChangesNothing) {
    state_.ChosenDatabasePath = "/before/第1期.mdb";
    state_.ChosenFileName = "第1期.mdb";
    host_.QueueOpenFile(std::nullopt);
    host_.QueueOpenFile("");
    EXPECT_EQ(o::ChooseDatabaseFile(host_, state_), 0);
    EXPECT_EQ(o::ChooseDatabaseFile(host_, state_), 0);
    EXPECT_EQ(state_.ChosenDatabasePath, "/before/第1期.mdb");
    EXPECT_FALSE(std::filesystem::exists(StoredFile()));
    ASSERT_EQ(host_.OpenRequests().size(), 2u);
    const OpenFileRequest& request = host_.OpenRequests()[0];
    EXPECT_EQ(request.title, "会計データベース設定");
    EXPECT_EQ(request.filter, "会計データベース (*.mdb)|*.mdb|すべてのﾌｧｲﾙ (*.*)|*.*");
    EXPECT_EQ(request.initialFileName, "第1期.mdb");
}

TEST_F(StoredPathTest, ChooseDatabaseFileSetsThePartsAndWritesTheFile) {
    host_.QueueOpenFile("/data/本店第3期.mdb");
    EXPECT_EQ(o::ChooseDatabaseFile(host_, state_), 0);
    EXPECT_EQ(state_.ChosenDatabasePath, "/data/本店第3期.mdb");
    EXPECT_EQ(state_.DataFolderTail, "/data");
    EXPECT_EQ(state_.ChosenFileName, "本店第3期.mdb");
    EXPECT_EQ(ReadFileBytes(StoredFile()), Utf8ToCp932("/data/本店第3期.mdb") + "\r\n");
    EXPECT_TRUE(host_.Messages().empty());
}

// The write fails, yet the call still returns 0 and keeps the new choice; the only message is
// kStoredPathNotWritten.
TEST_F(StoredPathTest, AFailedWriteIsReportedAndTheChoiceStands) {
    state_.ProgramFolder = folder_ + "/no such folder";
    host_.QueueOpenFile("/data/本店第3期.mdb");
    EXPECT_EQ(o::ChooseDatabaseFile(host_, state_), 0);
    EXPECT_EQ(state_.ChosenDatabasePath, "/data/本店第3期.mdb");
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), o::kStoredPathNotWritten);
}

// A bare file name has no usable folder: the call returns -1, sets no chosen path, stores nothing
// and shows one message.
TEST_F(StoredPathTest, AChosenPathWithoutAUsableFolderIsRefused) {
    host_.QueueOpenFile("本店第3期.mdb");
    EXPECT_EQ(o::ChooseDatabaseFile(host_, state_), -1);
    EXPECT_EQ(state_.ChosenDatabasePath, "");
    EXPECT_FALSE(std::filesystem::exists(StoredFile()));
    EXPECT_EQ(host_.Messages().size(), 1u);
}

}  // namespace
}  // namespace zorv
