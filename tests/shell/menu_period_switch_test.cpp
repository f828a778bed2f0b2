// The main menu on a company's two period files, as a user meets it after a year update: every
// menu window open on 第1期 comes back on 第2期 when 第2期 is the chosen line, and a window
// holding typing not yet stored asks first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "closing/form34.h"
#include "journal/form9.h"
#include "setup/form11.h"
#include "setup/form31.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/menu_fixture.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

namespace stdfs = std::filesystem;

class MenuPeriodSwitchTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        first_ = DataPath("さくら商事第1期.mdb");
        second_ = DataPath("さくら商事第2期.mdb");
        stdfs::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", first_);
        stdfs::copy_file(first_, second_);
        Database::Open(second_)->Execute(
            R"(UPDATE "会計設定" SET "会計年度" = 2, "会計期間開始日" = '2026-04-01', "会計期間終了日" = '2027-03-31')");
        StorePath(first_);
        InstallRegisteredWindows(windows_);
        host_.SetNow({{2025, 9, 12}, 10, 30, 0});
        menu_ = &windows_.Show<Form1>("Form1");
    }

    // Chooses the menu line of the file at `path` and presses the button of `form`; the window
    // of that name afterwards.
    Window* Press(const std::string& form, const std::string& path) {
        const std::vector<std::string>& names = menu_->PeriodFileNames();
        const auto line = std::find(names.begin(), names.end(), stdfs::path(path).filename().string());
        EXPECT_NE(line, names.end()) << path;
        static_cast<ListBox*>(menu_->FindControl("List1"))->UserSelect(static_cast<int>(line - names.begin()));
        menu_->FindControl("Command2(" + std::to_string(Form1::MenuButtonOf(form)) + ")")->UserClick();
        return windows_.Find(form);
    }
    // The questions asked since the record was last cleared.
    std::vector<ScriptedHost::Message> Questions() const {
        std::vector<ScriptedHost::Message> asked;
        for (const ScriptedHost::Message& m : host_.Messages())
            if (m.buttons != MsgButtons::Ok) asked.push_back(m);
        return asked;
    }
    static bool Shows(const Window& window, const std::string& period) {
        return window.Caption().find(period) != std::string::npos;
    }

    std::string first_, second_;
    Form1* menu_ = nullptr;
};

TEST_F(MenuPeriodSwitchTest, EveryMenuWindowOpenOnThe1stPeriodComesBackOnThe2ndWhenItIsChosen) {
    for (const char* form : {"Form9", "Form14", "Form33", "Form31", "Form37", "Form34"}) {
        SCOPED_TRACE(form);
        const Window* opened = Press(form, first_);
        ASSERT_NE(opened, nullptr) << host_.LastMessage();
        EXPECT_EQ(opened->WorkingFile(), first_);
        EXPECT_TRUE(Shows(*opened, "第1期")) << opened->Caption();
        EXPECT_FALSE(opened->HoldsUnstoredTyping());

        host_.ClearRecord();
        Window* again = Press(form, second_);
        ASSERT_NE(again, nullptr) << host_.LastMessage();
        EXPECT_EQ(again->WorkingFile(), second_);
        EXPECT_TRUE(Shows(*again, "第2期")) << again->Caption();
        EXPECT_EQ(windows_.LoadCount(form), 2);
        EXPECT_TRUE(Questions().empty()) << Questions()[0].text;  // it held nothing typed
        EXPECT_EQ(Shared().CurrentDatabasePath, second_);
        EXPECT_EQ(Shared().CurrentFileName, "さくら商事第2期.mdb");

        // Pressed again on its own file, it only comes to the front.
        EXPECT_EQ(Press(form, second_), again);
        EXPECT_EQ(windows_.LoadCount(form), 2);
        EXPECT_EQ(windows_.Front(), again);
        windows_.Unload(*again);
        windows_.Collect();
    }
}

TEST_F(MenuPeriodSwitchTest, TypingNotYetStoredIsAskedAboutAndNoKeepsTheWindowAsItIs) {
    const struct {
        const char* form;
        const char* title;    // the menu button's caption
        int page;             // the tab page the user turns to (-1: none)
        const char* edit;     // the window's 編集 button
        const char* box;      // where the user types, and leaves the focus
        const char* stored;   // what the 1st period's file holds for it, unchanged by the answers
    } cases[] = {
        {"Form9", "仕訳入力", -1, "Command1(4)", "Text1(0)", R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '打合せ')"},
        {"Form34", "決算処理", 0, "Command1(4)", "Text1(0)", R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '打合せ')"},
        {"Form31", "導入初期設定", -1, "Command5(0)", "Text11(2)", R"(SELECT "事業所名" FROM "会計設定")"},
        {"Form31", "導入初期設定", Form31::kTemplatesPage, "Command5(0)", "Text1(0)", R"(SELECT count(*) FROM "T_仕訳定型")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        const std::string before = Database::Open(first_)->QueryValue(c.stored).Text();
        Window* form = Press(c.form, first_);
        ASSERT_NE(form, nullptr) << host_.LastMessage();
        const int loads = windows_.LoadCount(c.form);
        if (c.page >= 0) static_cast<TabControl*>(form->FindControl("SSTab1"))->UserSelectTab(c.page);
        form->FindControl(c.edit)->UserClick();
        auto& box = static_cast<TextBox&>(*form->FindControl(c.box));
        form->UserFocus(box);
        box.UserEdit("打合せ");
        ASSERT_EQ(box.Text(), "打合せ");
        EXPECT_TRUE(form->HoldsUnstoredTyping());

        // No: the window stays on its file with the typing, in front; the shared file is as before.
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::No);
        EXPECT_EQ(Press(c.form, second_), form);
        ASSERT_EQ(Questions().size(), 1u);
        const ScriptedHost::Message asked = Questions()[0];
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(asked.buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_NE(asked.text.find("「株式会社さくら商事」の第1期（2025/04/01～2026/03/31）の" + std::string(c.title) + "に"),
                  std::string::npos)
            << asked.text;
        EXPECT_NE(asked.text.find("「株式会社さくら商事」の第2期（2026/04/01～2027/03/31）で開き直します　よろしいですか？"),
                  std::string::npos)
            << asked.text;
        EXPECT_EQ(windows_.LoadCount(c.form), loads);
        EXPECT_EQ(form->WorkingFile(), first_);
        EXPECT_EQ(box.Text(), "打合せ");
        EXPECT_EQ(form->ActiveControl(), &box);
        EXPECT_EQ(windows_.Front(), form);
        EXPECT_EQ(Shared().CurrentDatabasePath, first_);
        EXPECT_EQ(Shared().CurrentFileName, "さくら商事第1期.mdb");

        // Yes: opened again on the chosen file; the typing went with the old window, unstored.
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);
        Window* again = Press(c.form, second_);
        ASSERT_NE(again, nullptr) << host_.LastMessage();
        EXPECT_EQ(Questions().size(), 1u);
        EXPECT_EQ(again->WorkingFile(), second_);
        EXPECT_EQ(windows_.LoadCount(c.form), loads + 1);
        EXPECT_EQ(Shared().CurrentDatabasePath, second_);
        EXPECT_EQ(Database::Open(first_)->QueryValue(c.stored).Text(), before);
        windows_.Unload(*again);
        windows_.Collect();
        Shared().EditEnabled = false;
    }
}

TEST_F(MenuPeriodSwitchTest, TheSetupWindowReopenedOnThe2ndPeriodOpensTheBankMasterOnItsFile) {
    auto* setup = static_cast<Form31*>(Press("Form31", first_));
    ASSERT_NE(setup, nullptr) << host_.LastMessage();
    setup->SSTab1.UserSelectTab(Form31::kAccountsPage);
    setup->Command9.UserClick();  // 金融機関台帳
    auto* banks = windows_.Find<Form11>("Form11");
    ASSERT_NE(banks, nullptr) << host_.LastMessage();
    EXPECT_EQ(banks->DatabasePath(), first_);

    setup = static_cast<Form31*>(Press("Form31", second_));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(windows_.Find("Form11"), banks);  // a window of its own: it stays until asked for
    setup->SSTab1.UserSelectTab(Form31::kAccountsPage);
    setup->Command9.UserClick();
    banks = windows_.Find<Form11>("Form11");
    ASSERT_NE(banks, nullptr) << host_.LastMessage();
    EXPECT_EQ(banks->DatabasePath(), second_);
    EXPECT_TRUE(Shows(*banks, "第2期")) << banks->Caption();
    EXPECT_EQ(windows_.LoadCount("Form11"), 2);
}

TEST_F(MenuPeriodSwitchTest, TheCompactMenuOpensItsWindowsOnItsOwnPeriod) {
    Shared().CurrentDatabasePath = first_;
    Window* compact = windows_.Show("Form2");
    ASSERT_NE(compact, nullptr) << host_.LastMessage();
    EXPECT_TRUE(Shows(*compact, "第1期"));
    // The main menu has since opened the journal on the 2nd period.
    ASSERT_NE(Press("Form9", second_), nullptr);
    EXPECT_EQ(Shared().CurrentDatabasePath, second_);

    compact->FindControl("Command2(0)")->UserClick();  // 仕訳入力
    const Window* journal = windows_.Find("Form9");
    ASSERT_NE(journal, nullptr) << host_.LastMessage();
    EXPECT_EQ(journal->WorkingFile(), first_);
    EXPECT_EQ(windows_.LoadCount("Form9"), 2);
    EXPECT_EQ(Shared().CurrentDatabasePath, first_);
    compact->FindControl("Command2(2)")->UserClick();  // 総勘定元帳, loaded afterwards
    ASSERT_NE(windows_.Find("Form33"), nullptr) << host_.LastMessage();
    EXPECT_EQ(windows_.Find("Form33")->WorkingFile(), first_);
}

}  // namespace
}  // namespace zorv::testing
