// The automatic closing journals of Form34 in the real Qt front end, on a copy of the sample
// company: 消費税精算仕訳登録 and 減価償却費仕訳登録 pressed as a bookkeeper would, the closing
// journal list refilled (build/artifacts/form34_automatic_closing.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "closing/form34.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::LineCount;
using qt_test::LineText;
using qt_test::Child;
using qt_test::Click;

TEST(Form34AutomaticClosingQt, SettlementAndDepreciationFillTheClosingList) {
    const std::filesystem::path folder = qt_test::FreshTestFolder("form34_automatic_closing");
    const std::string file = (folder / "さくら商事第1期.mdb").string();
    std::filesystem::copy_file(qt_test::SampleFile(), file, std::filesystem::copy_options::overwrite_existing);
    {
        auto db = Database::Open(file);
        db->Execute(R"(UPDATE "T_固定資産" SET "減価償却費" = 250000 * rid)");
    }
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = file;
    ScriptedHost host;
    host.SetNow(DateTime{{2026, 3, 31}, 17, 0, 0});
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register<Form34>("Form34");

    auto& form = windows.Show<Form34>("Form34");
    QtWindow* widget = frontEnd.widgetFor(form);
    ASSERT_NE(widget, nullptr) << host.LastMessage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    form.SSTab1.UserSelectTab(0);
    QApplication::processEvents();
    auto* list = Child<QListView>(widget, "List2");
    const int before = LineCount(list);

    Click(Child<QPushButton>(widget, "Command1(5)"));  // 消費税精算仕訳登録 (外税: four lines)
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(LineCount(list), before + 4);
    host.QueueAnswer(MsgResult::No);  // the second click of a double click: asked, nothing posted
    Click(Child<QPushButton>(widget, "Command1(5)"));
    EXPECT_EQ(LineCount(list), before + 4);

    host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(widget, "Command1(10)"));  // 減価償却費仕訳登録: one line per asset
    EXPECT_EQ(LineCount(list), before + 7);
    EXPECT_TRUE(LineText(list, LineCount(list) - 1).contains(QStringLiteral("750,000")) ||
                LineText(list, LineCount(list) - 3).contains(QStringLiteral("750,000")));
    {
        auto db = Database::Open(file);
        EXPECT_EQ(db->QueryValue(R"(SELECT count(DISTINCT "伝票番号") FROM "Q_決算仕訳台帳")").Int64(), 2);
    }
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form34_automatic_closing.png")));

    windows.UnloadAll();
    windows.Collect();
    Shared() = SharedState{};
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zorv::qt
