// Form9 on the sample company's period file in the real Qt front end, saved as a picture a
// person can look at (build/artifacts/form9.png): every text and caption shows whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <filesystem>

#include "journal/form9.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_look.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::LineCount;
using qt_test::LineText;

// Whether a line edit shows its whole text: with the cursor at the end, where the program
// leaves it, the text's start is not scrolled out on the left and its end lies inside the box.
// (The scrolling is worked out when the box is painted.)
bool ShowsWholeText(QLineEdit* edit) {
    int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    int start = end - edit->fontMetrics().horizontalAdvance(edit->text());
    return start >= 0 && end < edit->width();
}

TEST(Form9Screenshot, SampleCompany) {
    const std::string sample = qt_test::SampleFile();
    ASSERT_TRUE(std::filesystem::exists(sample));
    // A copy, so that nothing the window might do touches the built sample.
    const std::filesystem::path folder = qt_test::FreshTestFolder("form9_shot");
    const std::string copy = (folder / "さくら商事第1期.mdb").string();
    std::filesystem::copy_file(sample, copy, std::filesystem::copy_options::overwrite_existing);
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = copy;

    ScriptedHost host;
    host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    RegisterForm9(windows);
    auto& form = windows.Show<Form9>("Form9");
    form.List2.UserSelect(2);  // a voucher recalled into the grid
    QWidget* widget = frontEnd.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    QTest::qWait(100);

    auto* journal = widget->findChild<QListView*>("List2");
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(LineCount(journal), form.List2.ListCount());
    EXPECT_GT(LineCount(journal), 40);
    for (int i = 0; i < LineCount(journal); ++i)
        ASSERT_EQ(LineText(journal, i).toStdString(), form.List2.List(i)) << i;
    // The account combos hold the accounts in use, in the model's order.
    auto* debit = widget->findChild<QComboBox*>("Combo1(3)");
    ASSERT_NE(debit, nullptr);
    ASSERT_EQ(debit->count(), form.Combo1[3].ListCount());
    for (int i = 0; i < debit->count(); ++i)
        ASSERT_EQ(debit->itemText(i).toStdString(), form.Combo1[3].List(i));

    // Every caption fits its button, the long ones on two lines of even length.
    for (auto* button : widget->findChildren<qt::CaptionButton*>()) {
        const QRect box = button->captionRect();
        const QStringList lines = button->captionLines();
        const std::string name = button->objectName().toStdString();
        EXPECT_EQ(lines.join(""), button->text()) << name;
        for (const QString& line : lines)
            EXPECT_LE(button->fontMetrics().horizontalAdvance(line), box.width()) << name;
        EXPECT_LE(button->fontMetrics().height() * lines.size(), box.height()) << name;
    }
    // No button lies over another, the month-end button (shown under 内税 only) included.
    const auto buttons = widget->findChildren<qt::CaptionButton*>();
    for (auto* a : buttons)
        for (auto* b : buttons)
            EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " " << b->objectName().toStdString();
    for (const char* name : {"Command1(6)", "Command1(11)"}) {
        auto* button = widget->findChild<qt::CaptionButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->captionLines().size(), 2) << name;
    }
    EXPECT_EQ(widget->findChild<qt::CaptionButton*>("Command1(11)")->captionLines(),
              (QStringList{QString::fromUtf8("賞与仕訳"), QString::fromUtf8("自動登録")}));
    // "、" never starts a line.
    for (const QString& line : widget->findChild<qt::CaptionButton*>("Command1(6)")->captionLines())
        EXPECT_FALSE(line.startsWith(QString::fromUtf8("、")));

    // The whole canvas at the design size, whatever part the window's scroll area shows.
    auto* canvas = widget->findChild<QWidget*>("Form9_canvas");
    ASSERT_NE(canvas, nullptr);
    QImage image = canvas->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(qt_test::ArtifactPath("form9.png")));
    // The date boxes (65 and 49 pixels wide) and the recalled voucher's boxes, as just painted,
    // show their texts whole.
    int texts = 0;
    for (QLineEdit* edit : widget->findChildren<QLineEdit*>()) {
        if (edit->text().isEmpty() || !edit->isVisible()) continue;
        ++texts;
        EXPECT_TRUE(ShowsWholeText(edit))
            << edit->text().toStdString() << " in " << edit->parentWidget()->objectName().toStdString();
    }
    EXPECT_GT(texts, 12);

    // Items added in the middle and removed again reach the widget in their places.
    auto* templates = widget->findChild<QListView*>("List1");
    ASSERT_NE(templates, nullptr);
    form.List1.AddItem("先頭", 0);
    form.List1.AddItem("二番目", 1);
    EXPECT_EQ(LineText(templates, 0), QString::fromUtf8("先頭"));
    EXPECT_EQ(LineText(templates, 1), QString::fromUtf8("二番目"));
    form.List1.RemoveItem(0);
    ASSERT_EQ(LineCount(templates), form.List1.ListCount());
    EXPECT_EQ(LineText(templates, 0), QString::fromUtf8("二番目"));
    windows.UnloadAll();
    windows.Collect();
    Shared() = SharedState{};
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zorv
