// Form34 on the sample company's period file in the real Qt front end, one picture per tab
// that this window fills so far (build/artifacts/form34_tab0.png, form34_tab1.png, ...).
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

TEST(Form34Screenshot, SampleCompany) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("form34_shot");  // the totals pass writes it
    ScriptedHost host;
    host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register("Form34", [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
    auto& form = windows.Show<Form34>("Form34");
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    QWidget* widget = frontEnd.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    auto* tabs = widget->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 9);
    EXPECT_EQ(tabs->currentIndex(), 1);
    auto* canvas = widget->findChild<QWidget*>("Form34_canvas");
    ASSERT_NE(canvas, nullptr);
    for (int page : {0, 1, 2, 3, 4, 5, 6, 8}) {
        form.SSTab1.UserSelectTab(page);
        QTest::qWait(50);
        QImage image = canvas->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(qt_test::ArtifactPath(QString("form34_tab%1.png").arg(page))));
    }
    windows.UnloadAll();
    windows.Collect();
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
