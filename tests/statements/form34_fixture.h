/*
 * Sets up the closing window on the test chart. It resets the shared state before and after each
 * test, points it at the test's database and data folder, and fixes the host clock. It also
 * attaches a recording printer and registers the windows on a fresh WindowManager. Tests then call
 * Open and add journal rows with Post.
 */
#pragma once
// The closing window opened on a small chart, for the tests of its print jobs and exports.
#include <memory>

#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"
#include "statements/statement_fixture.h"

namespace zorv::testing {

class Form34WindowTest : public StatementTest {
  protected:
    void SetUp() override {
        StatementTest::SetUp();
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        Shared().DataFolder = folder_;
        host_.SetNow({{2025, 4, 10}, 9, 30, 0});
        host_.SetPrinter(printer_);
        windows_ = std::make_unique<WindowManager>(host_);
        InstallRegisteredWindows(*windows_);
    }
    void TearDown() override {
        // The windows go before the shared state is cleared and the base fixture tears down.
        windows_.reset();
        Shared() = SharedState{};
        StatementTest::TearDown();
    }
    Form34& Open() { return windows_->Show<Form34>("Form34"); }
    // A journal line of `amount` from `debit` to `credit`.
    void Post(const std::string& debit, const std::string& credit, int amount) {
        // Voucher numbers come from posted_, so the first is 250101000011 and each later one is
        // distinct.
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                        VALUES (?, 1, '2024-05-01', ?, ?, ?, ?))",
                     {Value("2501010000" + std::to_string(10 + ++posted_)), Value(debit), Value(credit),
                      Value(amount), Value(amount)});
    }

    ScriptedHost host_;
    RecordingPrinter printer_{kA4Width, kA4Height};
    std::unique_ptr<WindowManager> windows_;
    int posted_ = 0;
};

}  // namespace zorv::testing
