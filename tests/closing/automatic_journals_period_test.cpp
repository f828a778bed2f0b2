// The automatic journals on the sample company whose period lost a date, or ends before it
// starts, while their window is open (a hand-edited file): each posts nothing, beeps and names
// the date and where it is set; with the period set again, it posts.
#include <gtest/gtest.h>

#include <string>

#include "closing/automatic_journals_fixture.h"

namespace zorv::testing {
namespace {

class AutomaticJournalsPeriodTest : public AutomaticJournalsTest {
  protected:
    void SetPeriod(const Value& start, const Value& end) {
        db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = ?, "会計期間終了日" = ?)", {start, end});
    }
};

// A period as a hand-edited file can hold it, and the first line of the refusal it gives, up to
// what is refused.
struct UnsoundPeriod {
    const char* what;
    Value start, end;
    const char* cause;  // the cause, up to "ため、"
    const char* todo;   // the second line
};
const std::string kWhere = "導入初期設定の「会社基本情報」タブで会計期間を";
const UnsoundPeriod kNoStart{"no start", Value(), Value("2026-03-31"), "会計期間の開始日が登録されていないため、",
                             "登録してください。"};
const UnsoundPeriod kNoEnd{"no end", Value("2025-04-01"), Value(), "会計期間の終了日が登録されていないため、",
                           "登録してください。"};
const UnsoundPeriod kReversed{"reversed", Value("2026-04-01"), Value("2026-03-31"),
                              "会計期間の終了日（2026/03/31）が開始日（2026/04/01）より前のため、",
                              "正しく登録してください。"};

TEST_F(AutomaticJournalsPeriodTest, EachAutomaticJournalPostsNothingOnAPeriodWithoutSoundDates) {
    struct Case {
        const char* what;
        const char* prepare;  // SQL run on the fresh copy
        AutomaticRun run;
        UnsoundPeriod period;
        const char* refused;
    };
    const Case cases[] = {
        {"外税 settlement", "", {"Form34", 5, 0, 4}, kNoStart, "消費税の精算仕訳を作成できません。"},
        {"外税 settlement", "", {"Form34", 5, 0, 4}, kNoEnd, "消費税の精算仕訳を作成できません。"},
        {"外税 settlement", "", {"Form34", 5, 0, 4}, kReversed, "消費税の精算仕訳を作成できません。"},
        {"内税 settlement", kInclusiveTax, {"Form34", 5, 0, -1}, kNoStart, "消費税の精算仕訳を作成できません。"},
        {"内税 settlement", kInclusiveTax, {"Form34", 5, 0, -1}, kNoEnd, "消費税の精算仕訳を作成できません。"},
        {"内税 settlement", kInclusiveTax, {"Form34", 5, 0, -1}, kReversed, "消費税の精算仕訳を作成できません。"},
        {"depreciation journal", "", {"Form34", 10, 1, 3}, kNoStart, "減価償却費の仕訳を作成できません。"},
        {"month-end 内税 journals", kInclusiveTax, {"Form9", 8, 1, 36}, kReversed, "月末の消費税仕訳を作成できません。"},
        {"salary run", kWithoutPaydays, {"Form9", 6, 1, 33}, kNoEnd, "給与の仕訳を作成できません。"},
        {"bonus run", kWithoutPaydays, {"Form9", 11, 1, 3}, kNoEnd, "賞与の仕訳を作成できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + c.period.what);
        ExpectRefusedUntilMended(
            c.run, c.prepare, [&] { SetPeriod(c.period.start, c.period.end); },
            std::string(c.period.cause) + c.refused + "\n" + kWhere + c.period.todo + "\n仕訳は登録していません。",
            [&] { SetPeriod(Value("2025-04-01"), Value("2026-03-31")); });
    }
}

}  // namespace
}  // namespace zorv::testing
