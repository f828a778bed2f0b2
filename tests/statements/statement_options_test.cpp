/*
 * Checks that options written one at a time with StoreOption come back through ReadStoredOptions
 * when the settings record is opened again, and that the fields not written keep their values.
 */
#include "statements/statement_options.h"

#include <gtest/gtest.h>

#include "statements/statement_fixture.h"

namespace zorv::testing {
namespace {

using namespace statements;

TEST_F(StatementTest, StatementOptionsStoredAndReadBack) {
    auto settings = db_->OpenRecordset("会計設定");
    // A fresh record: every option reads as off and the unit as yen.
    StoredOptions fresh = ReadStoredOptions(*settings);
    EXPECT_FALSE(fresh.eraDates || fresh.triangle || fresh.statementsB5 || fresh.reportsB5);
    EXPECT_EQ(fresh.unit, AmountUnit::Yen);

    // Four of the five options are written; statementsB5 is left alone so the read-back can show
    // that an unwritten option stays off.
    StoreOption(*settings, kEraDatesField, true);
    StoreOption(*settings, kTriangleField, true);
    StoreOption(*settings, kUnitField, "百万円");
    StoreOption(*settings, kReportsB5Field, true);
    // The record is opened afresh so the values come from what was stored, not from the handle
    // that wrote them.
    auto again = db_->OpenRecordset("会計設定");
    StoredOptions stored = ReadStoredOptions(*again);
    EXPECT_TRUE(stored.eraDates && stored.triangle && stored.reportsB5);
    EXPECT_FALSE(stored.statementsB5);
    EXPECT_EQ(stored.unit, AmountUnit::Millions);
    EXPECT_EQ(again->Text("事業所名"), "テスト商店");  // nothing else touched
}

}  // namespace
}  // namespace zorv::testing
