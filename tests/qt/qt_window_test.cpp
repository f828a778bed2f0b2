/*
 * Checks that the Qt window of the demo form passes clicks, typing and focus changes on real
 * widgets to the form's handlers, and that changes made in the form show in the widgets.
 * QtWindowTest shows a LoggingForm through a ScriptedHost and a TestFrontEnd, waits until it is
 * the active window, then clears the log so that each test sees only its own events. Other tests
 * cover an exception thrown in a handler, font mapping, the conversion of file-dialog filters, and
 * a picture of the design area.
 */
#include "qt/qt_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "demo_window.h"
#include "platform/db/db_error.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_fonts.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"

namespace zorv::qt {
namespace {

// The demo window, logging what reaches the model.
class LoggingForm : public DemoForm {
  public:
    // Each handler appends one line to `log`, so a test compares the exact order of the events
    // that reached the model.
    explicit LoggingForm(WindowContext& c) : DemoForm(c) {
        Command1.OnClick(&LoggingForm::Command1_Click);
        Text1.OnChange(&LoggingForm::Text1_Change);
        Text8.OnGotFocus(&LoggingForm::Text8_GotFocus);
        Text8.OnLostFocus(&LoggingForm::Text8_LostFocus);
    }
    void Command1_Click(int Index) { log.push_back("Click " + std::to_string(Index)); }
    void Text1_Change() { log.push_back("Change " + Text1.Text()); }
    void Text8_GotFocus(int Index) { log.push_back("Got " + std::to_string(Index)); }
    void Text8_LostFocus(int Index) {
        log.push_back("Lost " + std::to_string(Index));
        // The demo form's own handler still runs, so the refusal test can expect its beep and
        // message and the focus taken back.
        DemoForm::Text8_LostFocus(Index);
    }
    std::vector<std::string> log;
};

class QtWindowTest : public ::testing::Test {
  protected:
    // The members are built in the order they are declared: host, then windows, which takes it,
    // then frontEnd, which takes windows.
    QtWindowTest() : windows(host), frontEnd(windows) {
        windows.Register<LoggingForm>("DemoForm");
        form = &windows.Show<LoggingForm>("DemoForm");
        widget = frontEnd.widgetFor(*form);
        widget->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
        // Showing and activating the window may already have logged events, such as the focus
        // arriving, so each test starts from an empty log.
        form->log.clear();
    }
    template <class W>
    W* find(const char* name) {
        W* w = widget->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    ScriptedHost host;
    WindowManager windows;
    qt_test::TestFrontEnd frontEnd;
    LoggingForm* form = nullptr;
    QtWindow* widget = nullptr;
};

TEST_F(QtWindowTest, ClickOnARealButtonReachesClickWithTheIndex) {
    auto* button = find<QPushButton>("Command1(0)");
    EXPECT_EQ(button->text(), "登録");
    EXPECT_EQ(button->accessibleName(), "登録");
    EXPECT_EQ(button->accessibleDescription(), "Command1(0)");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Click 0"}));
}

// The demo window whose button fails as a locked database does.
class FailingForm : public DemoForm {
  public:
    explicit FailingForm(WindowContext& c) : DemoForm(c) { Command1.OnClick(&FailingForm::Command1_Click); }
    void Command1_Click(int) {
        ++clicks;
        throw DbError(DbErrorKind::Locked, "データベースは他で使用中です。");
    }
    int clicks = 0;
};

// Two clicks both reach the handler and each leaves one message, so the thrown DbError neither
// stops later clicks nor unloads or hides the window.
TEST(QtEventFailure, AnExceptionInAHandlerBecomesAMessageAndTheWindowStays) {
    ScriptedHost host;
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register<FailingForm>("DemoForm");
    auto& form = windows.Show<FailingForm>("DemoForm");
    QtWindow* widget = frontEnd.widgetFor(form);
    auto* button = widget->findChild<QPushButton*>("Command1(0)");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form.clicks, 2);
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_NE(host.LastMessage().find("データベースは他で使用中です。"), std::string::npos);
    EXPECT_TRUE(windows.IsLoaded("DemoForm"));
    EXPECT_TRUE(widget->isVisible());
}

TEST_F(QtWindowTest, TypingReachesTextAndChangeAndModelChangesShow) {
    auto* edit = find<QLineEdit>("Text1");
    edit->setFocus();
    edit->selectAll();
    // keyClicks types one key at a time, so Change fires after each character: first with "a",
    // then with "ab".
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(form->Text1.Text(), "ab");
    EXPECT_EQ(form->log, (std::vector<std::string>{"Change a", "Change ab"}));

    form->Text1.setText("現金");
    EXPECT_EQ(edit->text(), "現金");
    form->Combo1.setListIndex(1);
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "普通預金");
    form->Command1[0].setCaption("編集解除");
    EXPECT_EQ(find<QPushButton>("Command1(0)")->text(), "編集解除");
    form->Text8[1].setEnabled(false);
    EXPECT_FALSE(find<QLineEdit>("Text8(1)")->isEnabled());
}

TEST_F(QtWindowTest, FocusChangesGiveLostFocusThenGotFocusAndRefusalsSettle) {
    auto* first = find<QLineEdit>("Text8(0)");
    auto* second = find<QLineEdit>("Text8(1)");
    first->setFocus();
    second->setFocus();
    // "Got 0" comes from focusing the first box; moving on then gives "Lost 0" before "Got 1".
    EXPECT_EQ(form->log, (std::vector<std::string>{"Got 0", "Lost 0", "Got 1"}));

    // A refused amount takes the focus back, in the model and in the widgets.
    form->log.clear();
    // "x" is no amount, so Tab tries to leave Text8(1), the form refuses, and both the model's
    // active control and the widget focus stay on it, with one beep and one message.
    QTest::keyClicks(second, "x");
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), &form->Text8[1]);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(host.BeepCount(), 1);
    EXPECT_EQ(host.LastMessage(), "数値が正しくありません");
}

TEST_F(QtWindowTest, EveryWidgetCarriesItsControlName) {
    // Each control's widget carries its qualified name, such as "Text8(1)", as both object name
    // and accessible description; find() depends on the object name.
    for (Control* c : form->Controls()) {
        QWidget* w = widget->widgetFor(*c);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName().toStdString(), c->QualifiedName());
        EXPECT_EQ(w->accessibleDescription().toStdString(), c->QualifiedName());
    }
    EXPECT_EQ(find<QLabel>("Label2(0)")->accessibleName(), "摘　　要");
}

TEST(QtFonts, FixedPitchGothicGivesDoubleByteCharactersTwoCells) {
    // In a fixed-pitch font a half-width letter takes one cell, full-width characters exactly two,
    // and the half-width katakana "ｺ" one, at each of the three sizes.
    for (double size : {9.0, 9.75, 10.5}) {  // 9.75: the main menu's list
        QFont font = MapFont(Font{"ＭＳ ゴシック", size});
        QFontMetricsF metrics(font);
        EXPECT_EQ(QFontInfo(font).family(), "IPAGothic");
        qreal half = metrics.horizontalAdvance("a");
        EXPECT_GT(half, 0);
        for (const char* wide : {"あ", "摘", "＊", "～"})
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QString::fromUtf8(wide)), 2 * half)
                << wide << " " << size;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QString::fromUtf8("ｺ")), half) << size;
    }
    EXPECT_EQ(MapFontFamily("ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(MapFontFamily("ＭＳ 明朝"), "IPAMincho");
}

TEST(QtHostFilter, PairsBecomeQtFilters) {
    // Each "description|patterns" pair becomes "description (patterns)", the ';' between patterns
    // turning into spaces and the pairs joined by ";;".
    EXPECT_EQ(ToQtFilter("会計ﾃﾞｰﾀ (*.mdb)|*.mdb|すべてのﾌｧｲﾙ|*.*;*.txt").toStdString(),
              "会計ﾃﾞｰﾀ (*.mdb) (*.mdb);;すべてのﾌｧｲﾙ (*.* *.txt)");
}

TEST_F(QtWindowTest, ScreenshotOfTheDemoWindow) {
    // The picture holds the whole design area, also of a window smaller than it (a maximised
    // window on a small screen).
    widget->resize(200, 100);
    // The widget is resized to 200 by 100, smaller than the design, yet the picture keeps the
    // form's full width and height as px() converts them.
    QImage image = widget->grabDesignArea().toImage();
    EXPECT_EQ(image.size(), QSize(widget->px(form->Width()), widget->px(form->Height())));
    EXPECT_TRUE(image.save(qt_test::ArtifactPath("demo_window.png")));
}

}  // namespace
}  // namespace zorv::qt
