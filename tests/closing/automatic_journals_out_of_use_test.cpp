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
#include "setup/form31.h"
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
    // The template rows as stored: key, line, codes and amounts.
    std::string Templates() {
        return db_->QueryValue(R"(SELECT group_concat("仕訳ID" || '/' || "追番" || '/' || ifnull("借方コード", '') || '/' ||
                                     ifnull("貸方コード", '') || '/' || ifnull("入金", '') || '/' || ifnull("出金", ''), ' ')
                                  FROM (SELECT * FROM "T_仕訳定型" ORDER BY rid))")
            .Text();
    }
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

// A code that the chart lacks is not an account out of use: an old template or asset record
// holding 999, or an account deleted in the setup window while the journal's window was open.
// Each caller names the code as not registered and says where to mend it; nothing is stored.
TEST_F(AutomaticJournalsOutOfUseTest, EachCallerNamesACodeTheChartLacksAsNotRegistered) {
    auto automatic = [](const std::string& code, const std::string& mend) {
        return "勘定科目コード「" + code + "」は登録されていません\n導入初期設定の" + mend +
               "から、もう一度作成してください\n仕訳は登録していません";
    };
    // The 給与手当 template's second line, stored with a code the chart never had.
    constexpr const char* kOldSalaryTemplate =
        R"(UPDATE "T_仕訳定型" SET "貸方コード" = '999' WHERE "仕訳ID" = '250401000002' AND "追番" = 2)";
    const std::string byName = "期首残高設定で登録して";
    const std::string inTemplates = "定型仕訳で勘定科目を選び直して";
    struct Case {
        const char* what;
        std::vector<std::string> prepare;  // SQL run on the fresh copy before the window opens
        const char* window;
        int button;
        int questions;
        const char* beside;  // SQL run while the window is open
        std::string message;
    };
    const Case cases[] = {
        {"template tab, a row's code kept", {kOldSalaryTemplate}, "Form31", 2, 0,
         "", "貸方勘定科目コード「999」は登録されていません\n登録されている勘定科目を入力してください"},
        {"外税 settlement", {}, "Form34", 5, 0, R"(DELETE FROM "T_勘定科目" WHERE "勘定科目コード" = '307')",
         automatic("307", byName)},
        {"内税 settlement", {kInclusiveTax}, "Form34", 5, 0, R"(DELETE FROM "T_勘定科目" WHERE "勘定科目コード" = '728')",
         automatic("728", byName)},
        {"month-end 内税 journals", {kInclusiveTax}, "Form9", 8, 1,
         R"(DELETE FROM "T_勘定科目" WHERE "勘定科目コード" = '307')", automatic("307", byName)},
        {"depreciation journal", {R"(UPDATE "T_固定資産" SET "勘定科目コード" = '999' WHERE "管理番号" = 'A-001')"},
         "Form34", 10, 1, "", "固定資産「A-001 営業用車両」の" + automatic("999", "固定資産管理で勘定科目を選び直して")},
        {"salary run", {kOldSalaryTemplate, kWithoutPaydays}, "Form9", 6, 1, "", automatic("999", inTemplates)},
        {"bonus run",
         {R"(UPDATE "T_仕訳定型" SET "貸方コード" = '999' WHERE "仕訳ID" = '250401000004' AND "追番" = 2)",
          kWithoutPaydays},
         "Form9", 11, 1, "", automatic("999", inTemplates)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSample("");
        for (const std::string& sql : c.prepare) db_->Execute(sql);
        const std::int64_t rows = Rows();
        const std::string templates = Templates();
        const std::string window = c.window;
        Window& opened = windows_->Show<Window>(c.window);
        if (window == "Form34") static_cast<Form34&>(opened).SSTab1.UserSelectTab(0);
        if (*c.beside) db_->Execute(c.beside);
        host_.ClearRecord();
        for (int q = 0; q < c.questions; ++q) host_.QueueAnswer(MsgResult::Yes);
        if (window == "Form34") {
            static_cast<Form34&>(opened).Command1[c.button].UserClick();
        } else if (window == "Form9") {
            static_cast<Form9&>(opened).Command1[c.button].UserClick();
        } else {  // the 給与手当 template recalled, its emptied credit box keeping the row's code
            Form31& setup = static_cast<Form31&>(opened);
            setup.Command5[0].UserClick();  // 編集
            setup.SSTab1.UserSelectTab(Form31::kTemplatesPage);
            setup.List1.UserSelect(4);
            ASSERT_EQ(setup.Text1[0].Text(), "給与手当");
            ASSERT_EQ(setup.Combo7[1].Text(), "999");
            setup.UserFocus(setup.Combo7[1]);
            setup.Combo7[1].UserEdit("");
            setup.UserFocus(setup.Text1[9]);
            host_.ClearRecord();
            setup.Command1[c.button].UserClick();  // 更新
            EXPECT_EQ(setup.ActiveControl(), &setup.Combo7[1]);
        }
        EXPECT_EQ(host_.LastMessage(), c.message);
        EXPECT_GE(host_.BeepCount(), 1);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(Templates(), templates);
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

}  // namespace
}  // namespace zorv::testing
