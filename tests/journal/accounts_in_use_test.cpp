// The last check every automatic journal makes before it writes: no row goes in without an
// account on each side, whichever journal planned it.
#include "journal/accounts_in_use.h"

#include <gtest/gtest.h>

#include "shell/period_fixture.h"

namespace zorv::testing {
namespace {

using AccountsInUseTest = PeriodFileTest;

TEST_F(AccountsInUseTest, AnAutomaticRowWithoutACodeIsRefused) {
    auto chart = db_->OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
    const struct {
        const char* debit;
        const char* credit;
        const char* message;  // "" when the rows may be written
    } cases[] = {
        {"611", "112", ""},
        {"", "112", "仕訳「4月分給与手当」の借方の勘定科目が設定されていません\n仕訳は登録していません"},
        {"611", "", "仕訳「4月分給与手当」の貸方の勘定科目が設定されていません\n仕訳は登録していません"},
        {"", "", "仕訳「4月分給与手当」の借方と貸方の勘定科目が設定されていません\n仕訳は登録していません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.debit) + "/" + c.credit);
        JournalLine sound, line;
        sound.description = "4月分現金売上";
        sound.debitCode = "111";
        sound.creditCode = "411";
        line.description = "4月分給与手当";
        line.debitCode = c.debit;
        line.creditCode = c.credit;
        EXPECT_EQ(AutomaticJournalOutOfUse(*db_, *chart, {sound, line}).value_or(""), c.message);
    }
}

}  // namespace
}  // namespace zorv::testing
