// One key press in the real widgets reaches the window once: Esc on the closing window asks the
// depreciation question once, wherever the focus stands (a box on a tab page, a combo's text, a
// list, a button). And edit mode, one for all windows, shows on the window the user activates:
// build/artifacts/edit_mode_journal_follows.png, edit_mode_closing_follows.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>

#include "platform/ui/scripted_host.h"
#include "journal/form9.h"
#include "qt_test_support.h"
#include "sample_closing_window.h"

namespace zorv::qt {
namespace {

constexpr const char* kDepreciationQuestion = "固定資産台帳から減価償却費の仕訳を作成します";

int Asked(const ScriptedHost& host, const std::string& words) {
    return static_cast<int>(std::count_if(host.Messages().begin(), host.Messages().end(),
                                          [&](const auto& m) { return m.text.find(words) != std::string::npos; }));
}

// A real key: through the window system to the widget that has the focus.
void PressKey(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
    QApplication::processEvents();
}

TEST(WindowKeysQt, EscOnTheClosingWindowAsksOnceWhereverTheFocusStands) {
    const char* kFocus[] = {"Text1(0)", "Combo1(0)", "Text8(3)", "List2", "Command1(1)"};
    for (const char* focus : kFocus) {
        SCOPED_TRACE(focus);
        SampleClosingWindow<> closing("window_keys_esc");
        QtWindow* widget = closing.Open();
        ASSERT_NE(widget, nullptr) << closing.host.LastMessage();
        QApplication::setActiveWindow(widget);
        Control* control = closing.form->FindControl(focus);
        ASSERT_NE(control, nullptr);
        control->SetFocus();
        QApplication::processEvents();
        closing.host.ClearRecord();
        closing.host.QueueAnswer(MsgResult::No);
        closing.host.QueueAnswer(MsgResult::No);  // taken only by a second question

        PressKey(widget, Qt::Key_Escape);

        EXPECT_EQ(Asked(closing.host, kDepreciationQuestion), 1);
        EXPECT_EQ(closing.host.PendingAnswers(), 1);
    }
}

TEST(WindowKeysQt, TheWindowTheUserActivatesShowsTheEditModeThatStands) {
    SampleClosingWindow<> closing("window_keys_edit_mode");
    closing.windows.Register<Form9>("Form9");
    auto& journal = closing.windows.Show<Form9>("Form9");
    QtWindow* journalWidget = closing.frontEnd.widgetFor(journal);
    ASSERT_TRUE(journalWidget && QTest::qWaitForWindowExposed(journalWidget));
    QtWindow* closingWidget = closing.Open();
    ASSERT_NE(closingWidget, nullptr) << closing.host.LastMessage();
    auto* edit = qt_test::Child<QPushButton>(closingWidget, "Command1(4)");
    qt_test::Click(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("編集解除"));

    QApplication::setActiveWindow(journalWidget);
    QApplication::processEvents();
    EXPECT_EQ(qt_test::Child<QPushButton>(journalWidget, "Command1(4)")->text(), QStringLiteral("編集解除"));
    EXPECT_TRUE(qt_test::Child<QLineEdit>(journalWidget, "Text1(0)")->isEnabled());
    EXPECT_TRUE(journalWidget->grabDesignArea().save(qt_test::ArtifactPath("edit_mode_journal_follows.png")));
    qt_test::Click(qt_test::Child<QPushButton>(journalWidget, "Command1(4)"));  // off again, here

    QApplication::setActiveWindow(closingWidget);
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("編集"));
    auto* description = qt_test::Child<QLineEdit>(closingWidget, "Text1(0)");
    EXPECT_TRUE(description->isReadOnly());
    qt_test::TypeInto(description, "abc");
    EXPECT_EQ(closing.form->Text1[0].Text(), "");
    EXPECT_TRUE(closingWidget->grabDesignArea().save(qt_test::ArtifactPath("edit_mode_closing_follows.png")));
}

}  // namespace
}  // namespace zorv::qt
