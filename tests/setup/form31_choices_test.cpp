// The setup window's option buttons and check boxes outside edit mode: what a choice shows is what
// the period file holds. The tax settings' options say that editing is off and show the stored
// choice again; the choices of the account and template rows take no click, as their boxes take
// no typing. In edit mode they take the click as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "shell/edit_mode.h"

namespace zorv::testing {
namespace {

class Form31ChoicesTest : public Form31Fixture {};

TEST_F(Form31ChoicesTest, ATaxSettingClickedOutsideEditModeSaysSoAndShowsTheStoredChoice) {
    struct Group {
        const char* field;
        std::function<ControlArray<OptionButton>&(Form31&)> options;
        int count;
        const char* stored;  // the code in the file (SQL literal)
        int shown;           // the option that shows it
        const char* code;    // the code read back
    };
    const Group groups[] = {
        {"申告区分", [](Form31& f) -> ControlArray<OptionButton>& { return f.Option1; }, 3, "'2'", 1, "2"},
        {"処理方法", [](Form31& f) -> ControlArray<OptionButton>& { return f.Option2; }, 4, "'1'", 0, "1"},
        // A code outside the list shows the group's initial choice, 内税.
        {"処理方法", [](Form31& f) -> ControlArray<OptionButton>& { return f.Option2; }, 4, "'9'", 1, "9"},
        {"消費税計算", [](Form31& f) -> ControlArray<OptionButton>& { return f.Option4; }, 2, "1", 0, "1"},
        {"消費税計算", [](Form31& f) -> ControlArray<OptionButton>& { return f.Option4; }, 2, "0", 1, "0"},
        {"端数処理", [](Form31& f) -> ControlArray<OptionButton>& { return f.Option5; }, 3, "'3'", 2, "3"},
    };
    for (const Group& g : groups) {
        db_->Execute(std::string("UPDATE \"会計設定\" SET \"") + g.field + "\" = " + g.stored);
        Form31& form = OpenOnTab(Form31::kTaxPage, false);
        ControlArray<OptionButton>& options = g.options(form);
        for (int clicked = 0; clicked < g.count; ++clicked) {
            SCOPED_TRACE(std::string(g.field) + " " + g.stored + ": option " + std::to_string(clicked));
            host_.ClearRecord();
            options[clicked].UserClick();
            EXPECT_EQ(Stored(g.field), g.code);
            for (int i = 0; i < g.count; ++i) EXPECT_EQ(options[i].Value(), i == g.shown) << i;
            if (clicked == g.shown) {
                EXPECT_TRUE(host_.Messages().empty());  // the choice that stands: nothing to say
            } else {
                ASSERT_EQ(host_.Messages().size(), 1u);
                EXPECT_EQ(host_.LastMessage(), kNotInEditMode);
                EXPECT_EQ(host_.BeepCount(), 1);
            }
        }
        // In edit mode the click is stored.
        form.Command5[0].UserClick();
        const int other = g.shown == 0 ? 1 : 0;
        options[other].UserClick();
        EXPECT_EQ(Stored(g.field), g.field == std::string("消費税計算") ? (other == 0 ? "1" : "0")
                                                                       : std::to_string(other + 1));
        EXPECT_TRUE(options[other].Value());
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

TEST_F(Form31ChoicesTest, TheRowChoicesTakeNoClickOutsideEditMode) {
    struct Choice {
        const char* what;
        int page;
        std::function<Control&(Form31&)> control;
        std::function<int(Form31&)> value;
    };
    auto optionValue = [](ControlArray<OptionButton> Form31::*array, int i) {
        return [array, i](Form31& f) { return (f.*array)[i].Value() ? 1 : 0; };
    };
    std::vector<Choice> choices = {
        {"借方・貸方", Form31::kAccountsPage,
         [](Form31& f) -> Control& { return f.Option6[f.Option6[0].Value() ? 1 : 0]; },  // the other side
         optionValue(&Form31::Option6, 0)},
        {"入金伝票", Form31::kTemplatesPage, [](Form31& f) -> Control& { return f.Option8[1]; },
         optionValue(&Form31::Option8, 1)},
        {"決算整理仕訳", Form31::kTemplatesPage, [](Form31& f) -> Control& { return f.Check3; },
         [](Form31& f) { return f.Check3.Value(); }},
    };
    for (int k = 0; k < 4; ++k)
        choices.push_back({"使用・相方・消費税・簡易課税", Form31::kAccountsPage,
                           [k](Form31& f) -> Control& { return f.Check2[k]; },
                           [k](Form31& f) { return f.Check2[k].Value(); }});
    for (bool editing : {false, true}) {
        for (const Choice& c : choices) {
            SCOPED_TRACE(std::string(c.what) + (editing ? " in edit mode" : ""));
            Form31& form = OpenOnTab(c.page, editing);
            if (c.page == Form31::kAccountsPage) form.List2.UserSelect(0);  // its side and flags
            const int before = c.value(form);
            host_.ClearRecord();
            c.control(form).UserClick();
            EXPECT_EQ(c.value(form) != before, editing);
            EXPECT_TRUE(host_.Messages().empty());
            windows_->UnloadAll();
            windows_->Collect();
            Shared().EditEnabled = false;
        }
    }
}

}  // namespace
}  // namespace zorv::testing
