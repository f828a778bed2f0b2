#pragma once
// The setup windows on a small period file: every registered window installed, the shared
// state fresh and pointing at the file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/period_fixture.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv::testing {

class SetupWindowTest : public PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        windows_ = std::make_unique<WindowManager>(host_);
        InstallRegisteredWindows(*windows_);
    }
    void TearDown() override {
        windows_->UnloadAll();
        windows_->Collect();
        windows_.reset();
        Shared() = SharedState{};
        PeriodFileTest::TearDown();
    }
    // The first column of every row of an SQL text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> values;
        auto rs = db_->OpenRecordset(sql, RecordsetType::Snapshot);
        for (; !rs->Eof(); rs->MoveNext()) values.push_back(rs->Text(0));
        return values;
    }
    static std::vector<std::string> Items(const ListControl& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
        return items;
    }

    ScriptedHost host_;
    std::unique_ptr<WindowManager> windows_;
};

}  // namespace zorv::testing
