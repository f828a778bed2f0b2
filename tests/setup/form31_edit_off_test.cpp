// The setup window's boxes that store (or act) when they are left, typed into in edit mode and
// left only after 現金出納帳他, opened from the menu, has ended edit mode: what was typed is
// stored as it would have been in edit mode, not dropped while the box still shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

class Form31EditOffTest : public Form31Fixture {
  protected:
    void SetUp() override {
        Form31Fixture::SetUp();
        InstallRegisteredWindows(*windows_);
    }
};

TEST_F(Form31EditOffTest, ABoxTypedIntoBeforeAnotherWindowEndsEditModeIsTakenWhenLeft) {
    struct Case {
        const char* what;
        int page;
        std::function<void(Form31&)> before;  // what the user did first
        std::function<TextBox*(Form31&)> textBox;
        std::function<ComboBox*(Form31&)> comboBox;
        const char* typed;
        std::function<void(Form31&)> expect;
    };
    const Case cases[] = {
        {"事業所名", Form31::kCompanyPage, {}, [](Form31& f) { return &f.Text11[2]; }, {}, "さくら商店",
         [this](Form31& f) {
             EXPECT_EQ(Stored("事業所名"), "さくら商店");
             EXPECT_EQ(f.Label1.Caption(), "さくら商店");
         }},
        {"会計年度", Form31::kCompanyPage, {}, [](Form31& f) { return &f.Text7[0]; }, {}, "7",
         [this](Form31&) { EXPECT_EQ(Stored("会計年度"), "7"); }},
        {"会計期間終了日の日", Form31::kCompanyPage, {}, {}, [](Form31& f) { return &f.Combo13[2]; }, "30日",
         [this](Form31&) { EXPECT_EQ(Stored("会計期間終了日"), "2025-03-30"); }},
        // An account given a balance is an account in use: 資本金 (out of use) is ticked 使用.
        {"期首残高 of 資本金", Form31::kAccountsPage,
         [](Form31& f) {
             for (int i = 0; i < f.List2.ListCount(); ++i)
                 if (f.List2.List(i).rfind("311", 0) == 0) f.List2.UserSelect(i);
             ASSERT_EQ(f.Text5[1].Text(), "資本金");
             ASSERT_EQ(f.Check2[0].Value(), CheckBox::Unchecked);
         },
         [](Form31& f) { return &f.Text5[2]; }, {}, "1,000,000",
         [](Form31& f) { EXPECT_EQ(f.Check2[0].Value(), CheckBox::Checked); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form31& form = OpenOnTab(c.page);
        if (c.before) c.before(form);
        Control& box = c.textBox ? static_cast<Control&>(*c.textBox(form)) : *c.comboBox(form);
        form.UserFocus(box);
        if (c.textBox)
            c.textBox(form)->UserEdit(c.typed);
        else
            c.comboBox(form)->UserEdit(c.typed);
        ASSERT_NE(ShowFunctionWindow(*windows_, "Form14"), nullptr) << host_.LastMessage();
        ShowFunctionWindow(*windows_, "Form31");
        ASSERT_FALSE(Shared().EditEnabled);
        form.Command5[0].UserClick();  // 編集: the focus leaves the box
        c.expect(form);
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

}  // namespace
}  // namespace zorv::testing
