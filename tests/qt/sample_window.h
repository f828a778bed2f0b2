#pragma once
// A window of the program in the real widgets on its own copy of the sample company (made ready
// first by `prepare`, when given), with a host of the test's choice: the scripted host, or one
// that shows some boxes for real.
#include <QTest>
#include <functional>
#include <string>

#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv::qt {

template <class TestHost = ScriptedHost>
struct SampleWindow {
    using Preparation = void (*)(Database&);
    // Opens the window (registering what it needs); nullptr when it did not open.
    using Opener = std::function<Window*(WindowManager&, const std::string& file)>;

    SampleWindow(const std::string& folderName, DateTime now, Preparation prepare, const Opener& open)
        : file(qt_test::SampleCopy(folderName)) {
        if (prepare) prepare(*Database::Open(file));
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file;
        host.SetNow(now);
        window = open(windows, file);
        widget = window ? frontEnd.widgetFor(*window) : nullptr;
        if (widget && !QTest::qWaitForWindowExposed(widget)) widget = nullptr;
    }
    ~SampleWindow() {
        windows.UnloadAll();
        windows.Collect();
        Shared() = SharedState{};
    }

    const std::string file;
    TestHost host;
    WindowManager windows{host};
    qt_test::TestFrontEnd frontEnd{windows};
    Window* window = nullptr;
    QtWindow* widget = nullptr;  // nullptr when the window was not shown
};

}  // namespace zorv::qt
