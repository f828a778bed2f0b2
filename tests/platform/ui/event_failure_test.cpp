// A failure that escapes an event handler becomes a message; the window stays usable.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/db/db_error.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"

namespace zorv {
namespace {

// A form whose handlers fail in different ways. Command1(0) throws a DbError, Command1(1) a
// standard out_of_range, Command1(2) asks a Yes/No question with no queued answer, and Command1(3)
// only counts. Text1's LostFocus queues a Tab and then throws.
class ThrowingForm : public Window {
  public:
    explicit ThrowingForm(WindowContext& context) : Window(context, "ThrowingForm") {
        Command1.Add(0, {0, 0, 900, 300});
        Command1.Add(1, {0, 400, 900, 300});
        Command1.Add(2, {0, 800, 900, 300});
        Command1.Add(3, {0, 1200, 900, 300});
        Command1.OnClick(&ThrowingForm::Command1_Click);
        Text1.OnLostFocus(&ThrowingForm::Text1_LostFocus);
    }
    void Form_Load() override {
        if (failLoad) throw DbError(DbErrorKind::FileMissing, "データベースファイルが見つかりません。");
    }
    void Command1_Click(int Index) {
        ++clicks;
        if (Index == 0) throw DbError(DbErrorKind::Locked, "データベースは他で使用中です。");
        if (Index == 1) throw std::out_of_range("stoi");
        if (Index == 2) MsgBox("続けますか", MsgButtons::YesNo);  // a test that forgot its answer
    }
    void Text1_LostFocus() {
        SendKeys("{TAB}");
        throw std::runtime_error("lost focus failed");
    }
    // Static so a test can set it before Show constructs the form; the second test sets it back so
    // later loads succeed.
    static inline bool failLoad = false;
    // Counts every delivered click, including those whose handler then throws.
    int clicks = 0;
    ControlArray<CommandButton> Command1{*this, "Command1"};
    TextBox Text1{*this, "Text1"};
    TextBox Text2{*this, "Text2"};
};

TEST(EventFailureTest, AnExceptionFromAHandlerIsShownAndTheWindowGoesOn) {
    ScriptedHost host;
    WindowManager windows(host);
    windows.Register<ThrowingForm>("ThrowingForm");
    auto& form = windows.Show<ThrowingForm>("ThrowingForm");

    // A DbError from a click becomes one recorded message with its text and the critical icon.
    form.Command1[0].UserClick();
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.LastMessage().find("データベースは他で使用中です。"), std::string::npos);
    EXPECT_EQ(host.Messages().back().icon, MsgIcon::Critical);

    form.Command1[1].UserClick();
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_NE(host.LastMessage().find("stoi"), std::string::npos);

    // A failing LostFocus: the focus change completes, its queued keys are dropped.
    form.UserFocus(form.Text1);
    form.UserFocus(form.Text2);
    EXPECT_EQ(host.Messages().size(), 3u);
    EXPECT_EQ(form.ActiveControl(), &form.Text2);

    // The count of 3 means indexes 0, 1 and 3 all ran, so events still arrive after two failures.
    form.Command1[3].UserClick();
    EXPECT_EQ(form.clicks, 3);
    EXPECT_TRUE(windows.IsLoaded("ThrowingForm"));

    // The scripted host's own complaint still reaches the test.
    EXPECT_THROW(form.Command1[2].UserClick(), ScriptedHostError);
}

TEST(EventFailureTest, AFailingLoadStillReachesTheCallerOfShow) {
    ScriptedHost host;
    WindowManager windows(host);
    windows.Register<ThrowingForm>("ThrowingForm");
    ThrowingForm::failLoad = true;
    // A failure in Form_Load is not shown as a message; Show throws it on to its caller.
    EXPECT_THROW(windows.Show("ThrowingForm"), DbError);
    ThrowingForm::failLoad = false;
    EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
}  // namespace zorv
