// A bookkeeper's week in Form9's lists through the real widgets: a template recalled from
// List1, the grid cleared, and a mouse click on the template line that is still selected
// fills the grid again; the same for a voucher line of List2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "journal/form9.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "sample_form9.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::LineCount;
using qt_test::LineIndex;

// A mouse click on a line of a list widget, as the user makes it.
void ClickLine(QListView* list, int row) {
    list->scrollTo(LineIndex(list, row));
    QApplication::processEvents();
    const QRect rect = list->visualRect(LineIndex(list, row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QApplication::processEvents();
}

TEST(Form9ListClickQt, ClickOnTheSelectedLineRecallsItAgain) {
    qt::SampleForm9 sample("form9_reclick");
    ASSERT_TRUE(sample.exposed);
    Form9& form = *sample.form;
    QWidget* widget = sample.widget;
    auto* templates = widget->findChild<QListView*>("List1");
    auto* journal = widget->findChild<QListView*>("List2");
    auto* clear = widget->findChild<QPushButton*>("Command1(0)");
    auto* edit = widget->findChild<QPushButton*>("Command1(4)");
    auto* description = widget->findChild<QLineEdit*>("Text1(0)");
    ASSERT_TRUE(templates && journal && clear && edit && description);
    ASSERT_GT(LineCount(templates), 0);
    ASSERT_GT(LineCount(journal), 2);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(Shared().EditEnabled);

    for (auto [list, row] : {std::pair{templates, 0}, std::pair{journal, 2}}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ClickLine(list, row);
        const std::string recalled = form.Text1[0].Text();
        ASSERT_FALSE(recalled.empty());
        EXPECT_EQ(description->text().toStdString(), recalled);
        QTest::mouseClick(clear, Qt::LeftButton);  // 入力クリア: the line stays selected
        QApplication::processEvents();
        ASSERT_EQ(form.Text1[0].Text(), "");
        ASSERT_EQ(list->currentIndex().row(), row);
        ClickLine(list, row);  // the same line again
        EXPECT_EQ(form.Text1[0].Text(), recalled);
        EXPECT_EQ(description->text().toStdString(), recalled);
    }
    QImage image = widget->findChild<QWidget*>("Form9_canvas")->grab().toImage();
    EXPECT_TRUE(image.save(qt_test::ArtifactPath("form9_reclick.png")));
}

}  // namespace
}  // namespace zorv
