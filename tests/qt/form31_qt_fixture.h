#pragma once
// The setup window in the Qt front end on a copy of the sample company that each test has to
// itself (ctest runs the tests side by side, and the window's load writes the file), with a
// host of the test's choice: the scripted host, or one that shows the program's own boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/shared_state.h"

namespace zorv::qt_test {

template <class HostType = ScriptedHost>
class Form31SampleQtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = SampleCopy(std::string("form31_qt_") + test->test_suite_name() + "_" + test->name());
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2025, 6, 2}, 10, 0, 0});
        windows_.Register("Form31", MakeForm31);
    }
    void TearDown() override {
        windows_.UnloadAll();
        windows_.Collect();
        Shared() = SharedState{};
        std::filesystem::remove_all(std::filesystem::path(path_).parent_path());
    }

    std::string path_;
    HostType host_;
    WindowManager windows_{host_};
    TestFrontEnd frontEnd_{windows_};
};

}  // namespace zorv::qt_test
