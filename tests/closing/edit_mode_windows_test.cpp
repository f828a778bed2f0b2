// Edit mode is one for the whole program: the closing window opens showing the mode that stands
// (its 編集 button and whether its grid takes typing), an entry button pressed outside edit mode
// says so, and two open windows follow each other's toggle when brought to the front.
#include <gtest/gtest.h>

#include "closing/form34_voucher_fixture.h"
#include "shell/edit_mode.h"

namespace zorv::testing {
namespace {

class EditModeWindowsTest : public Form34VoucherTest {
  protected:
    void SetUp() override {
        Form34VoucherTest::SetUp();
        windows_->Register("Form9",
                           [](WindowContext& context) -> std::unique_ptr<Window> { return std::make_unique<Form9>(context); });
    }
    // What a user's typing leaves in a box.
    template <class Box>
    static std::string Typed(Box& box, const std::string& text) {
        box.window().UserFocus(box);
        box.UserEdit(text);
        return box.Text();
    }
};

TEST_F(EditModeWindowsTest, TheClosingWindowOpensShowingTheModeThatStands) {
    const struct {
        bool editing;
        const char* caption;
        const char* typed;  // what typing "決算整理" into line 1 leaves there
    } cases[] = {{true, "編集解除", "決算整理"}, {false, "編集", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Shared().EditEnabled = c.editing;  // left so by the window used before
        Form34& form = Open();
        EXPECT_EQ(form.Command1[4].Caption(), c.caption);
        EXPECT_EQ(Typed(form.Text1[0], "決算整理"), c.typed);
        EXPECT_EQ(Typed(form.Combo1[1], "雑費"), std::string(c.typed).empty() ? "" : "雑費");
        EXPECT_EQ(Shared().EditEnabled, c.editing);
        windows_->Unload(form);
    }
}

TEST_F(EditModeWindowsTest, AnEntryButtonOutsideEditModeSaysSo) {
    const struct {
        const char* form;
        int button;
    } cases[] = {{"Form34", 0}, {"Form34", 1}, {"Form34", 2}, {"Form34", 3},
                 {"Form9", 0},  {"Form9", 1},  {"Form9", 2},  {"Form9", 3}, {"Form9", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.button));
        Window* window = std::string(c.form) == "Form34" ? &Open() : windows_->Show(c.form);
        ASSERT_NE(window, nullptr) << host_.LastMessage();
        host_.ClearRecord();
        auto* button = static_cast<CommandButton*>(window->FindControl("Command1(" + std::to_string(c.button) + ")"));
        ASSERT_NE(button, nullptr);
        button->UserClick();
        ASSERT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), kNotInEditMode);
        EXPECT_EQ(host_.BeepCount(), 1);
        windows_->Unload(*window);
    }
}

TEST_F(EditModeWindowsTest, TheWindowBroughtToTheFrontFollowsTheOthersToggle) {
    Form9& journal = windows_->Show<Form9>("Form9");
    Form34& closing = Open();
    closing.Command1[4].UserClick();  // edit mode on, in the closing window
    windows_->Show("Form9");
    EXPECT_EQ(journal.Command1[4].Caption(), "編集解除");
    EXPECT_TRUE(journal.Text1[0].Enabled());

    journal.Command1[4].UserClick();  // and off again, in the journal window
    windows_->Show("Form34");
    EXPECT_EQ(closing.Command1[4].Caption(), "編集");
    EXPECT_EQ(Typed(closing.Text1[0], "x"), "");
}

}  // namespace
}  // namespace zorv::testing
