#pragma once
// The main menu of the Qt tests: Form1 in the real widgets, started in a folder of its own that
// holds a copy of the sample company remembered as the period file to open, with every window of
// the program installed, the clock in September of the sample's period.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "platform/fs/fs.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/database_file.h"
#include "shell/form1.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv::qt {

class SampleMenu {
  public:
    explicit SampleMenu(const std::string& folderName)
        : folder(qt_test::FreshTestFolder(folderName)), file((folder / "さくら商事第1期.mdb").string()) {
        EXPECT_TRUE(fs::CopyFile(qt_test::SampleFile(), file));
        EXPECT_TRUE(o::WriteStoredDatabasePath(folder.string(), file));
        Shared() = SharedState{};
        host.SetCurrentFolder(folder.string());
        host.SetNow(DateTime{{2025, 9, 12}, 10, 30, 0});
        InstallRegisteredWindows(windows);
    }
    ~SampleMenu() {
        windows.UnloadAll();
        windows.Collect();
        Shared() = SharedState{};
        std::filesystem::remove_all(folder);
    }
    // The menu's widget, shown; nullptr when it did not show.
    QtWindow* Open() {
        QtWindow* menu = frontEnd.widgetFor(windows.Show<Form1>("Form1"));
        return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }

    const std::filesystem::path folder;
    const std::string file;
    ScriptedHost host;
    WindowManager windows{host};
    qt_test::TestFrontEnd frontEnd{windows};
};

}  // namespace zorv::qt
