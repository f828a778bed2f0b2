#pragma once
// The closing window of the Qt tests: Form34 in the real widgets on a copy of the sample company.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>

#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv::qt {

// Form34 in the real widgets on a copy of the sample company, the clock at the period's end;
// Open() shows it on its voucher tab.
template <class TestHost = ScriptedHost>
class SampleClosingWindow {
  public:
    explicit SampleClosingWindow(const std::string& folderName)
        : folder(qt_test::FreshTestFolder(folderName)), file((folder / "さくら商事第1期.mdb").string()) {
        std::filesystem::copy_file(qt_test::SampleFile(), file, std::filesystem::copy_options::overwrite_existing);
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file;
        host.SetNow(DateTime{{2026, 3, 31}, 17, 0, 0});
        windows.Register<Form34>("Form34");
    }
    ~SampleClosingWindow() {
        windows.UnloadAll();
        windows.Collect();
        Shared() = SharedState{};
        std::filesystem::remove_all(folder);
    }
    // The window's widget; nullptr when it did not open.
    QtWindow* Open() {
        form = &windows.Show<Form34>("Form34");
        QtWindow* widget = frontEnd.widgetFor(*form);
        if (!widget || !QTest::qWaitForWindowExposed(widget)) return nullptr;
        form->SSTab1.UserSelectTab(0);
        QApplication::processEvents();
        return widget;
    }

    const std::filesystem::path folder;
    const std::string file;
    TestHost host;
    WindowManager windows{host};
    qt_test::TestFrontEnd frontEnd{windows};
    Form34* form = nullptr;
};

}  // namespace zorv::qt
