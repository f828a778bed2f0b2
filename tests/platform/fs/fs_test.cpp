/*
 * Checks the file helpers against a real folder: wildcard listing that returns sorted file names
 * only, reading a first line, writing lines, copying, and telling files from folders. Each test
 * works in its own temporary folder, created when the fixture is built and removed with everything
 * in it afterwards.
 */
#include "platform/fs/fs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_tmp.h"

namespace zorv::fs {
namespace {

class FsTest : public ::testing::Test {
  protected:
    FsTest() : dir(testing::MakeTempFolder("fs")) {}
    ~FsTest() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(JoinPath(dir, name), std::ios::binary) << bytes;
    }
    std::string dir;
};

TEST_F(FsTest, ListsMatchingFilesSorted) {
    for (const char* name :
         {"会社第2期.mdb", "会社第1期.mdb", "法定ﾏｽﾀｰ第1期.mdb", "memo.txt", "第1期.mdb.bak"})
        Write(name, "x");
    // A folder whose name matches the pattern, so the listing must leave folders out.
    std::filesystem::create_directory(JoinPath(dir, "sub期.mdb"));
    EXPECT_EQ(ListFolder(dir, "*期.mdb"),
              (std::vector<std::string>{"会社第1期.mdb", "会社第2期.mdb", "法定ﾏｽﾀｰ第1期.mdb"}));
    EXPECT_EQ(ListFolder(dir, "会社第?期.mdb").size(), 2u);
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(ListFolder(JoinPath(dir, "missing"), "*").empty());
}

TEST_F(FsTest, FirstLineWriteLinesAndCopy) {
    std::string path = JoinPath(dir, "QXDBPATH.txt");
    // Before the write, no file exists, which reads as no value; an empty file instead reads as an
    // empty line.
    EXPECT_FALSE(ReadFirstLine(path).has_value());
    ASSERT_TRUE(WriteLines(path, {"/data/会社第1期.mdb"}));
    EXPECT_EQ(ReadFirstLine(path).value(), "/data/会社第1期.mdb");  // CR LF ends are taken off
    Write("empty.txt", "");
    EXPECT_EQ(ReadFirstLine(JoinPath(dir, "empty.txt")).value(), "");

    EXPECT_TRUE(CopyFile(path, JoinPath(dir, "copy.txt")));
    EXPECT_TRUE(CopyFile(path, JoinPath(dir, "copy.txt")));  // replaces
    EXPECT_EQ(ReadFirstLine(JoinPath(dir, "copy.txt")).value(), "/data/会社第1期.mdb");
    EXPECT_FALSE(CopyFile(JoinPath(dir, "missing"), JoinPath(dir, "x")));
    // Copying and writing into a folder that does not exist fail and report false.
    EXPECT_FALSE(CopyFile(path, JoinPath(dir, "no/such/folder/x")));
    EXPECT_FALSE(WriteLines(JoinPath(dir, "no/such/folder/x"), {"a"}));
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_TRUE(FolderExists(dir));
    EXPECT_EQ(ListFolder(dir, "*.tmp*").size(), 0u);  // no temporary file left behind
}

}  // namespace
}  // namespace zorv::fs
