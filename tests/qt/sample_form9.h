#pragma once
// The journal window in the real widgets on a copy of the sample company, the clock in its
// second period's May.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "journal/form9.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv::qt {

struct SampleForm9 {
    explicit SampleForm9(const std::string& folderName, DateTime now = DateTime{{2026, 5, 10}, 10, 0, 0})
        : file(qt_test::SampleCopy(folderName)) {
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file;
        host.SetNow(now);
        RegisterForm9(windows);
        form = &windows.Show<Form9>("Form9");
        widget = frontEnd.widgetFor(*form);
        exposed = widget && QTest::qWaitForWindowExposed(widget);
    }
    ~SampleForm9() {
        windows.UnloadAll();
        windows.Collect();
        Shared() = SharedState{};
    }

    const std::string file;
    ScriptedHost host;
    WindowManager windows{host};
    qt_test::TestFrontEnd frontEnd{windows};
    Form9* form = nullptr;
    QWidget* widget = nullptr;
    bool exposed = false;
};

}  // namespace zorv::qt
