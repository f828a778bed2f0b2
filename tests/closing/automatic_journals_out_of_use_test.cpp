// The automatic journals on the sample company with one account they post to taken out of use
// while their window is open (as the setup window beside it can, for an account without
// postings): each posts nothing and names the account; put in use again, it posts.
#include <gtest/gtest.h>

#include <string>

#include "closing/automatic_journals_fixture.h"

namespace zorv::testing {
namespace {

class AutomaticJournalsOutOfUseTest : public AutomaticJournalsTest {
  protected:
    void SetInUse(const char* code, bool inUse) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = ? WHERE "勘定科目コード" = ?)", {inUse ? 1 : 0, code});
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

}  // namespace
}  // namespace zorv::testing
