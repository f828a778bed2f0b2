#pragma once
// The automatic journals of the closing and the journal-entry windows on fresh copies of the
// sample company, with the sample payroll database beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "closing/form34.h"
#include "journal/form9.h"
#include "journal/payroll_journal.h"
#include "platform/fs/fs.h"
#include "platform/text/cp932.h"
#include "setup/setup_fixture.h"

namespace zorv::testing {

// The sample's salary and bonus vouchers taken out, so that the runs have paydays to post.
inline constexpr const char* kWithoutPaydays =
    R"(DELETE FROM "T_仕訳" WHERE substr("伝票番号", 1, 6) IN ('250425', '250526', '250625', '250710')
         AND length("伝票番号") = 12 AND substr("伝票番号", 7, 2) = substr("伝票番号", 3, 2))";
inline constexpr const char* kInclusiveTax = R"(UPDATE "会計設定" SET "処理方法" = '2')";

// One automatic journal: the window, its button and the Yes answers the run asks for, and the
// rows it posts on a sound copy of the sample (-1: some).
struct AutomaticRun {
    const char* window;
    int button;
    int questions;
    std::int64_t posted;
};

class AutomaticJournalsTest : public SetupWindowTest {
  protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        db_.reset();
        const std::string data = ZORV_BUILD_DATA_DIR;
        path_ = folder_ + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(data + "/給与明細.db", folder_ + "/給与明細.db");
        ASSERT_TRUE(fs::WriteLines(fs::JoinPath(folder_, kPayrollPathFile), {Utf8ToCp932(folder_ + "/給与明細.db")}));
        Shared().ProgramFolder = folder_;
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2026, 4, 15}, 10, 0, 0});
    }
    // A fresh copy of the sample company, with `prepare` run on it.
    void FreshSample(const std::string& prepare) {
        db_.reset();
        std::filesystem::remove(path_);
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        db_ = Database::Open(path_);
        if (!prepare.empty()) db_->Execute(prepare);
    }
    // `run` on a fresh copy of the sample with `prepare` run on it, its window open: after
    // `spoil` it posts nothing, beeps and says `refusal`; after `mend` it posts.
    void ExpectRefusedUntilMended(const AutomaticRun& run, const std::string& prepare,
                                  const std::function<void()>& spoil, const std::string& refusal,
                                  const std::function<void()>& mend) {
        FreshSample(prepare);
        Window& window = windows_->Show<Window>(run.window);
        auto* closing = dynamic_cast<Form34*>(&window);
        if (closing) closing->SSTab1.UserSelectTab(0);
        auto press = [&] {
            for (int q = 0; q < run.questions; ++q) host_.QueueAnswer(MsgResult::Yes);
            if (closing)
                closing->Command1[run.button].UserClick();
            else
                static_cast<Form9&>(window).Command1[run.button].UserClick();
        };
        spoil();
        const std::int64_t before = Rows();  // what the spoiling left
        host_.ClearRecord();
        press();
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(host_.LastMessage(), refusal);
        EXPECT_GE(host_.BeepCount(), 1);

        mend();
        const std::int64_t mended = Rows();
        host_.ClearRecord();
        press();
        if (run.posted >= 0)
            EXPECT_EQ(Rows(), mended + run.posted) << host_.LastMessage();
        else
            EXPECT_GT(Rows(), mended) << host_.LastMessage();
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
    std::int64_t Rows() { return db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64(); }
};

}  // namespace zorv::testing
