// The automatic journals on the sample company with one account they post to taken out of use
// while their window is open (as the setup window beside it can, for an account without
// postings): each posts nothing and names the account; put in use again, it posts.
#include <gtest/gtest.h>

#include <string>

#include "closing/automatic_journals_fixture.h"
#include "setup/form31.h"

namespace zorv::testing {
namespace {

class AutomaticJournalsOutOfUseTest : public AutomaticJournalsTest {
  protected:
    void SetInUse(const char* code, bool inUse) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = ? WHERE "勘定科目コード" = ?)", {inUse ? 1 : 0, code});
    }
    // The template rows as stored: key, line, codes and amounts.
    std::string Templates() {
        return db_->QueryValue(R"(SELECT group_concat("仕訳ID" || '/' || "追番" || '/' || ifnull("借方コード", '') || '/' ||
                                     ifnull("貸方コード", '') || '/' || ifnull("入金", '') || '/' || ifnull("出金", ''), ' ')
                                  FROM (SELECT * FROM "T_仕訳定型" ORDER BY rid))")
            .Text();
    }
};

TEST_F(AutomaticJournalsOutOfUseTest, EachAutomaticJournalPostsNothingOnAnAccountOutOfUse) {
    struct Case {
        const char* what;
        const char* prepare;  // SQL run on the fresh copy
        AutomaticRun run;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"外税 settlement", "", {"Form34", 5, 0, 4}, "307", "未払消費税"},
        {"内税 settlement", kInclusiveTax, {"Form34", 5, 0, -1}, "307", "未払消費税"},
        {"内税 settlement's tax account", kInclusiveTax, {"Form34", 5, 0, -1}, "728", "租税公課"},
        {"depreciation journal", "", {"Form34", 10, 1, 3}, "732", "減価償却費"},
        {"depreciation journal's asset account", "", {"Form34", 10, 1, 3}, "205", "車両運搬具"},
        {"month-end 内税 journals", kInclusiveTax, {"Form9", 8, 1, 36}, "307", "未払消費税"},
        {"salary run", kWithoutPaydays, {"Form9", 6, 1, 33}, "702", "給与手当"},
        {"bonus run", kWithoutPaydays, {"Form9", 11, 1, 3}, "703", "賞与"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefusedUntilMended(
            c.run, c.prepare, [&] { SetInUse(c.code, false); },
            std::string("勘定科目「") + c.name +
                "」は使用していない勘定科目です\n導入初期設定の期首残高設定で「使用」にしてから、"
                "もう一度作成してください\n仕訳は登録していません",
            [&] { SetInUse(c.code, true); });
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
