// The automatic journals on the sample company with one account they post to taken out of use
// while their window is open (as the setup window beside it can, for an account without
// postings): each posts nothing and names the account; put in use again, it posts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "closing/form34.h"
#include "journal/form9.h"
#include "journal/payroll_journal.h"
#include "platform/fs/fs.h"
#include "platform/text/cp932.h"
#include "setup/setup_fixture.h"

namespace zorv::testing {
namespace {

namespace stdfs = std::filesystem;

class AutomaticJournalsOutOfUseTest : public SetupWindowTest {
  protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        db_.reset();
        const std::string data = ZORV_BUILD_DATA_DIR;
        path_ = folder_ + "/さくら商事第1期.mdb";
        stdfs::copy_file(data + "/給与明細.db", folder_ + "/給与明細.db");
        ASSERT_TRUE(fs::WriteLines(fs::JoinPath(folder_, kPayrollPathFile), {Utf8ToCp932(folder_ + "/給与明細.db")}));
        Shared().ProgramFolder = folder_;
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2026, 4, 15}, 10, 0, 0});
    }
    // A fresh copy of the sample company, with `prepare` run on it.
    void FreshSample(const std::string& prepare) {
        db_.reset();
        stdfs::remove(path_);
        stdfs::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        db_ = Database::Open(path_);
        if (!prepare.empty()) db_->Execute(prepare);
    }
    void SetInUse(const char* code, bool inUse) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = ? WHERE "勘定科目コード" = ?)", {inUse ? 1 : 0, code});
    }
    std::int64_t Rows() { return db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64(); }
};

// The sample's salary and bonus vouchers taken out, so that the runs have paydays to post.
constexpr const char* kWithoutPaydays =
    R"(DELETE FROM "T_仕訳" WHERE substr("伝票番号", 1, 6) IN ('250425', '250526', '250625', '250710')
         AND length("伝票番号") = 12 AND substr("伝票番号", 7, 2) = substr("伝票番号", 3, 2))";
constexpr const char* kInclusiveTax = R"(UPDATE "会計設定" SET "処理方法" = '2')";

TEST_F(AutomaticJournalsOutOfUseTest, EachAutomaticJournalPostsNothingOnAnAccountOutOfUse) {
    struct Case {
        const char* what;
        const char* prepare;  // SQL run on the fresh copy
        const char* window;
        int button;
        int questions;  // Yes answers the run asks for
        const char* code;
        const char* name;
        std::int64_t posted;  // the rows the run posts with the account in use; -1: some
    };
    const Case cases[] = {
        {"外税 settlement", "", "Form34", 5, 0, "307", "未払消費税", 4},
        {"内税 settlement", kInclusiveTax, "Form34", 5, 0, "307", "未払消費税", -1},
        {"内税 settlement's tax account", kInclusiveTax, "Form34", 5, 0, "728", "租税公課", -1},
        {"depreciation journal", "", "Form34", 10, 1, "732", "減価償却費", 3},
        {"depreciation journal's asset account", "", "Form34", 10, 1, "205", "車両運搬具", 3},
        {"month-end 内税 journals", kInclusiveTax, "Form9", 8, 1, "307", "未払消費税", 36},
        {"salary run", kWithoutPaydays, "Form9", 6, 1, "702", "給与手当", 33},
        {"bonus run", kWithoutPaydays, "Form9", 11, 1, "703", "賞与", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSample(c.prepare);
        Window& window = windows_->Show<Window>(c.window);
        if (c.window == std::string("Form34")) static_cast<Form34&>(window).SSTab1.UserSelectTab(0);
        auto press = [&] {
            for (int q = 0; q < c.questions; ++q) host_.QueueAnswer(MsgResult::Yes);
            if (c.window == std::string("Form34"))
                static_cast<Form34&>(window).Command1[c.button].UserClick();
            else
                static_cast<Form9&>(window).Command1[c.button].UserClick();
        };
        const std::int64_t before = Rows();
        SetInUse(c.code, false);
        host_.ClearRecord();
        press();
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(host_.LastMessage(), std::string("勘定科目「") + c.name +
                                           "」は使用していない勘定科目です\n導入初期設定の期首残高設定で「使用」にしてから、"
                                           "もう一度作成してください\n仕訳は登録していません");
        EXPECT_GE(host_.BeepCount(), 1);

        SetInUse(c.code, true);
        host_.ClearRecord();
        press();
        if (c.posted >= 0)
            EXPECT_EQ(Rows(), before + c.posted) << host_.LastMessage();
        else
            EXPECT_GT(Rows(), before) << host_.LastMessage();
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

}  // namespace
}  // namespace zorv::testing
