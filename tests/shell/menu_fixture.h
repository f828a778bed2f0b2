#pragma once
// A data folder of small period files, a program folder, a scripted host and a window manager,
// for the tests of the menus. The shared state starts empty in every test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/db/database.h"
#include "platform/fs/fs.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/period_db.h"
#include "shell/period_fixture.h"
#include "shell/shared_state.h"

namespace zorv::testing {

// A file's bytes as they stand (empty when it cannot be read).
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A period file's name of exactly `bytes` bytes: kanji, then letters, then "第`period`期.mdb" (for
// the limits on the length of file names).
inline std::string PeriodFileNameOfBytes(std::size_t bytes, int period = 1) {
    const std::string tail = "第" + std::to_string(period) + "期.mdb";
    std::string name;
    while (name.size() + 3 + tail.size() <= bytes) name += "帳";
    name.append(bytes - tail.size() - name.size(), 'a');
    return name + tail;
}

// A function window for dispatch tests: its load opens the period file as every function window
// does and remembers which file it got; `typing` stands for typing not yet stored.
class FakeFunctionWindow : public Window {
  public:
    FakeFunctionWindow(WindowContext& context, std::string formName) : Window(context, std::move(formName)) {}
    void Form_Load() override {
        db_ = OpenWindowDatabase();
        loadedPath = db_->path();
    }
    std::string WorkingFile() const override { return loadedPath; }
    bool HoldsUnstoredTyping() const override { return typing; }
    std::string loadedPath;
    bool typing = false;

  private:
    std::shared_ptr<Database> db_;
};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Shared() = SharedState{};
        root_ = MakeTempFolder();
        programFolder_ = root_ + "/program";
        dataFolder_ = root_ + "/data";
        std::filesystem::create_directories(programFolder_);
        std::filesystem::create_directories(dataFolder_);
        host_.SetCurrentFolder(programFolder_);
    }
    void TearDown() override {
        windows_.UnloadAll();
        windows_.Collect();
        Shared() = SharedState{};
        std::filesystem::remove_all(root_);
    }

    // A period file with one settings row; returns its path.
    std::string MakePeriodFile(const std::string& folder, const std::string& name,
                               const std::string& businessName, int period,
                               const std::string& start = "2024-04-01",
                               const std::string& end = "2025-03-31") {
        std::filesystem::create_directories(folder);
        std::string path = folder + "/" + name;
        auto db = CreatePeriodFile(path);
        db->Execute(
            R"(INSERT INTO "会計設定" (rid, "事業所名", "会計年度", "会計期間開始日", "会計期間終了日")
                       VALUES (1, ?, ?, ?, ?))",
            {Value(businessName), Value(static_cast<std::int64_t>(period)), Value(start), Value(end)});
        return path;
    }
    std::string DataPath(const std::string& name) const { return dataFolder_ + "/" + name; }
    std::string StoredFile() const { return programFolder_ + "/QXDBPATH.txt"; }
    void StorePath(const std::string& path) {
        ASSERT_TRUE(fs::WriteLines(StoredFile(), {Utf8ToCp932(path)}));
    }

    ScriptedHost host_;
    WindowManager windows_{host_};
    std::string root_;
    std::string programFolder_;
    std::string dataFolder_;
};

}  // namespace zorv::testing
