// The shell's windows on the real widgets and the real printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <filesystem>

#include "platform/fs/fs.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/database_file.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::LineCount;
using qt_test::LineText;

TEST(MainMenuQt, ListsTheSampleCompanyInColumnsUnderTheHeadings) {
    const std::filesystem::path folder = qt_test::FreshTestFolder("main_menu_qt");
    for (const char* name : {"さくら商事第1期.mdb", "法定ﾏｽﾀｰ第1期.mdb"})
        ASSERT_TRUE(fs::CopyFile(qt_test::SampleFile(name), (folder / name).string())) << name;
    ASSERT_TRUE(o::WriteStoredDatabasePath(folder.string(), (folder / "さくら商事第1期.mdb").string()));

    Shared() = SharedState{};
    ScriptedHost host;
    host.SetCurrentFolder(folder.string());
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register<Form1>("Form1");
    Form1& menu = windows.Show<Form1>("Form1");
    QtWindow* widget = frontEnd.widgetFor(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));

    auto* list = widget->findChild<QListView*>("List1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(LineCount(list), 1);  // the master file is not a period file of the menu
    EXPECT_EQ(list->currentIndex().row(), 0);
    QString line = LineText(list, 0);
    EXPECT_TRUE(line.startsWith(QString::fromUtf8("株式会社さくら商事"))) << line.toStdString();
    // The whole line fits, and each column starts under its heading.
    QFontMetrics metrics(list->font());
    EXPECT_LE(metrics.horizontalAdvance(line), list->viewport()->width());
    int textLeft = list->viewport()->mapTo(widget, QPoint(0, 0)).x();
    int cell = metrics.horizontalAdvance(QStringLiteral("0"));
    for (auto [heading, bytes] : {std::pair{"Label1(2)", 40}, std::pair{"Label1(3)", 71}}) {
        auto* label = widget->findChild<QLabel*>(heading);
        ASSERT_NE(label, nullptr);
        int columnLeft = textLeft + bytes * cell;
        EXPECT_NEAR(label->mapTo(widget, QPoint(0, 0)).x(), columnLeft, cell) << heading;
    }

    // The frame's caption sits on its top line, whole, clear of the buttons inside.
    auto* frame = widget->findChild<QGroupBox*>("Frame1");
    ASSERT_NE(frame, nullptr);
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QRect caption =
        frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    QRect border =
        frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
    EXPECT_TRUE(frame->rect().contains(caption));
    EXPECT_GE(caption.width(), frame->fontMetrics().horizontalAdvance(frame->title()));
    EXPECT_NEAR(border.top(), caption.center().y(), 1);
    for (auto* button : frame->findChildren<QPushButton*>())
        EXPECT_FALSE(button->geometry().intersects(caption)) << button->objectName().toStdString();

    // The pictures under the frame are the program's own, whatever folder it runs in.
    for (const char* picture : {"Image2(0)", "Image2(1)"}) {
        auto* label = widget->findChild<QLabel*>(picture);
        ASSERT_NE(label, nullptr) << picture;
        EXPECT_FALSE(label->pixmap().isNull()) << picture;
    }

    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("main_menu.png")));
    windows.UnloadAll();
    Shared() = SharedState{};
    std::filesystem::remove_all(folder);
}

TEST(MaintenanceWindowQt, PrintsThePositionTestPageOnOneSheet) {
    QString path = qt_test::ArtifactPath("form3_test_page.pdf");
    QFile::remove(path);
    QtPrinter printer;
    printer.SetPdfOutput(path);
    ScriptedHost host;
    host.SetPrinter(printer);
    WindowManager windows(host);
    windows.Register<Form3>("Form3");
    windows.Show("Form3")->FindControl("Command1(1)")->UserClick();

    EXPECT_TRUE(qt_test::RunTool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")));
    QString printed = qt_test::RunTool("pdftotext", {"-layout", path, "-"});
    // IPAGothic's line is 1.075 of its size high, so on A4 the 67th line (66) falls just below
    // the printable area, as a position test shows it.
    for (const char* line : {"0:*******１２３４５６７８９０", "65:*******１２３４５６７８９０"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(line))) << line;
}

}  // namespace
}  // namespace zorv::qt
