// The depreciation journal on the sample company whose register holds a negative charge stored
// before the register refused one (an older file, or another program): it would write the asset
// up, so the journal names the asset and posts nothing; with the charge mended, it posts.
#include <gtest/gtest.h>

#include <string>

#include "closing/automatic_journals_fixture.h"

namespace zorv::testing {
namespace {

class AutomaticJournalsStoredFiguresTest : public AutomaticJournalsTest {
  protected:
    void SetCharge(const char* number, const Value& charge) {
        db_->Execute(R"(UPDATE "T_固定資産" SET "減価償却費" = ? WHERE "管理番号" = ?)", {charge, Value(number)});
    }
};

TEST_F(AutomaticJournalsStoredFiguresTest, TheDepreciationJournalRefusesANegativeStoredCharge) {
    const struct {
        const char* number;
        const char* name;
        int charge;
        int sound;
    } cases[] = {
        {"B-002", "ノートパソコン", -833, 40833},
        {"A-001", "営業用車両", -1, 385140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ExpectRefusedUntilMended(
            {"Form34", 10, 1, 3}, "", [&] { SetCharge(c.number, Value(c.charge)); },
            std::string("固定資産「") + c.number + " " + c.name + "」の減価償却費がマイナスです（" +
                std::to_string(c.charge) +
                "）\n導入初期設定の固定資産管理で0以上の減価償却費を入力してから、もう一度作成してください\n"
                "仕訳は登録していません",
            [&] { SetCharge(c.number, Value(c.sound)); });
    }
}

}  // namespace
}  // namespace zorv::testing
