// The main menu on the real widgets, on a data folder prepared like the program's first start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "platform/fs/fs.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "shell/database_file.h"
#include "shell/form1.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

TEST(MainMenuQt, ListsTheSampleCompanyInColumnsUnderTheHeadings) {
    namespace stdfs = std::filesystem;
    // The folder sits under ZORV_TEST_TMP when it is set, otherwise under Qt's temp path. It is
    // emptied first so files from an earlier run cannot add lines.
    const char* tmp = std::getenv("ZORV_TEST_TMP");
    stdfs::path folder = stdfs::path(tmp ? tmp : QDir::tempPath().toStdString()) / "main_menu_qt";
    stdfs::remove_all(folder);
    stdfs::create_directories(folder);
    for (const char* name : {"さくら商事第1期.mdb", "法定ﾏｽﾀｰ第1期.mdb"})
        ASSERT_TRUE(fs::CopyFile(std::string(ZORV_BUILD_DATA_DIR) + "/" + name, (folder / name).string()))
            << name;
    ASSERT_TRUE(o::WriteStoredDatabasePath(folder.string(), (folder / "さくら商事第1期.mdb").string()));

    // Shared state is reset so nothing from an earlier test reaches the menu.
    Shared() = SharedState{};
    ScriptedHost host;
    host.SetCurrentFolder(folder.string());
    WindowManager windows(host);
    QtFrontEnd frontEnd(windows);
    frontEnd.setMaximize(false);
    frontEnd.setQuitOnLastClosed(false);
    windows.Register<Form1>("Form1");
    Form1& menu = windows.Show<Form1>("Form1");
    QtWindow* widget = frontEnd.widgetFor(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));

    auto* list = widget->findChild<QListWidget*>("List1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);  // the master file is not a period file of the menu
    EXPECT_EQ(list->currentRow(), 0);
    QString line = list->item(0)->text();
    EXPECT_TRUE(line.startsWith(QString::fromUtf8("株式会社さくら商事"))) << line.toStdString();
    // The whole line fits, and each column starts under its heading.
    QFontMetrics metrics(list->font());
    // The whole line must fit in the viewport's width.
    EXPECT_LE(metrics.horizontalAdvance(line), list->viewport()->width());
    int textLeft = list->viewport()->mapTo(widget, QPoint(0, 0)).x();
    // Columns are counted in cells the width of "0". With a 7-pixel cell, Label1(2) must sit
    // within 7 pixels of textLeft + 280, and Label1(3) within 7 pixels of textLeft + 497.
    int cell = metrics.horizontalAdvance(QStringLiteral("0"));
    for (auto [heading, bytes] : {std::pair{"Label1(2)", 40}, std::pair{"Label1(3)", 71}}) {
        auto* label = widget->findChild<QLabel*>(heading);
        ASSERT_NE(label, nullptr);
        int columnLeft = textLeft + bytes * cell;
        EXPECT_NEAR(label->mapTo(widget, QPoint(0, 0)).x(), columnLeft, cell) << heading;
    }

    const char* artifacts = std::getenv("ZORV_ARTIFACTS");
    QString out = artifacts ? artifacts : QDir::tempPath();
    QDir().mkpath(out);
    EXPECT_TRUE(widget->grab().save(out + "/main_menu.png"));
    // Windows, shared state and the folder are all cleared so later tests start clean.
    windows.UnloadAll();
    Shared() = SharedState{};
    stdfs::remove_all(folder);
}

}  // namespace
}  // namespace zorv::qt
