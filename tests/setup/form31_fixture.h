#pragma once
// The setup window opened on a small period file with a scripted host, and the user's calls
// its tests share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form31.h"
#include "shell/period_fixture.h"
#include "shell/shared_state.h"

namespace zorv::testing {

class Form31Fixture : public PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        host_.SetNow(DateTime{{2024, 9, 4}, 10, 0, 0});
        windows_ = std::make_unique<WindowManager>(host_);
        windows_->Register("Form31", MakeForm31);
    }
    void TearDown() override {
        windows_->UnloadAll();
        windows_->Collect();
        windows_.reset();
        DefaultWorkspace()->defaultOptions = DatabaseOptions{};
        Shared() = SharedState{};
        PeriodFileTest::TearDown();
    }

    Form31& Open() {
        form_ = &windows_->Show<Form31>("Form31");
        return *form_;
    }
    Form31& OpenForEdit() {
        Form31& form = Open();
        form.Command5[0].UserClick();
        return form;
    }
    // The window opened on tab `page`, in edit mode unless `editing` is false.
    Form31& OpenOnTab(int page, bool editing = true) {
        Form31& form = editing ? OpenForEdit() : Open();
        form.SSTab1.UserSelectTab(page);
        return form;
    }
    // The user types into a box and leaves it for the company name's reading box.
    template <class Box>
    void Enter(Box& box, const std::string& text) {
        form_->UserFocus(box);
        box.UserEdit(text);
        Leave();
    }
    void Leave() {
        Control* away = &form_->Text11[1];
        if (form_->ActiveControl() == away) away = &form_->Text11[3];
        form_->UserFocus(*away);
    }
    std::string Stored(const std::string& field) {
        Value v = db_->QueryValue("SELECT \"" + field + "\" FROM \"会計設定\"");
        return v.IsNull() ? "(null)" : v.Text();
    }
    static std::vector<std::string> Items(const ListControl& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
        return items;
    }

    ScriptedHost host_;
    std::unique_ptr<WindowManager> windows_;
    Form31* form_ = nullptr;
};

}  // namespace zorv::testing
