// Failures of the period file met through the real windows: a file that went or changed after
// the menu listed it, a lock held by another program, a file that refuses writes, a missing view
// or field. Each gives a message, the window either does not open or stays usable, and the file
// keeps what it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "books/form14.h"
#include "books/form33.h"
#include "journal/form9.h"
#include "journal/form9_fixture.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/menu_fixture.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

constexpr int kShortBusyTimeoutMs = 150;

// The windows wait only briefly for a lock, so that the tests of locks run fast.
class ShortBusyTimeout {
  public:
    ShortBusyTimeout() : saved_(DefaultWorkspace()->defaultOptions) {
        DefaultWorkspace()->defaultOptions.busyTimeoutMs = kShortBusyTimeoutMs;
    }
    ~ShortBusyTimeout() { DefaultWorkspace()->defaultOptions = saved_; }

  private:
    DatabaseOptions saved_;
};

int CountRows(Database& db, const std::string& table) {
    return static_cast<int>(db.QueryValue("SELECT count(*) FROM \"" + table + "\"").Int64());
}

bool HasCriticalMessage(const ScriptedHost& host) {
    for (const ScriptedHost::Message& m : host.Messages())
        if (m.icon == MsgIcon::Critical && !m.text.empty()) return true;
    return false;
}

// A message told the user that the change was not saved.
bool SaidNotSaved(const ScriptedHost& host) {
    for (const ScriptedHost::Message& m : host.Messages())
        if (m.text.find("保存されていません") != std::string::npos) return true;
    return false;
}

// --- Loads: the menu lists the file, then something happens to it ---

class WindowLoadFailureTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        path_ = DataPath("テスト第1期.mdb");
        {
            auto db = CreatePeriodFile(path_);
            SeedPeriodFile(*db);
            SeedJournalExtras(*db);
        }
        StorePath(path_);
        windows_.Register<Form1>("Form1");
        windows_.Register<Form2>("Form2");
        windows_.Register("Form9", MakeForm9);
        windows_.Register("Form14", MakeForm14);
        windows_.Register("Form33", MakeForm33);
        menu_ = &windows_.Show<Form1>("Form1");
        ASSERT_EQ(menu_->PeriodFileNames().size(), 1u);
    }

    // Opens a window as the user does: the menu's buttons, or Form2 as the closing menu does.
    void OpenWindow(const std::string& formName) {
        const char* buttons[][2] = {
            {"Form9", "Command2(1)"}, {"Form14", "Command2(2)"}, {"Form33", "Command2(3)"}};
        for (const auto& [form, button] : buttons)
            if (formName == form) static_cast<CommandButton*>(menu_->FindControl(button))->UserClick();
        if (formName == "Form2") ShowFunctionWindow(windows_, "Form2");
    }

    // The window does not open, a message says why, the menu goes on and the file is unchanged.
    void ExpectRefusedLoad(const std::string& formName, const std::string& fault) {
        SCOPED_TRACE(formName + " / " + fault);
        std::string before = ReadFileBytes(path_);
        host_.ClearRecord();
        ASSERT_NO_THROW(OpenWindow(formName));
        EXPECT_FALSE(windows_.IsLoaded(formName));
        EXPECT_TRUE(HasCriticalMessage(host_)) << host_.LastMessage();
        EXPECT_TRUE(windows_.IsLoaded("Form1"));
        EXPECT_EQ(ReadFileBytes(path_), before);
        windows_.Collect();
    }

    std::string path_;
    Form1* menu_ = nullptr;
};

const char* const kWindows[] = {"Form9", "Form14", "Form33", "Form2"};

TEST_F(WindowLoadFailureTest, AFileDeletedOrReplacedByTextAfterTheListing) {
    std::string saved = ReadFileBytes(path_);
    for (const char* form : kWindows) {
        std::filesystem::remove(path_);
        ExpectRefusedLoad(form, "deleted");
        EXPECT_FALSE(std::filesystem::exists(path_)) << "no empty file made in its place";
        std::ofstream(path_, std::ios::binary) << "これはデータベースではありません\n";
        ExpectRefusedLoad(form, "text file");
        std::ofstream(path_, std::ios::binary) << saved;
    }
    ShowFunctionWindow(windows_, "Form9");  // the file is back: the window opens
    EXPECT_TRUE(windows_.IsLoaded("Form9"));
}

TEST_F(WindowLoadFailureTest, AFileLockedByAnotherProgram) {
    ShortBusyTimeout shortWait;
    auto other = Database::Open(path_);
    other->Execute("BEGIN EXCLUSIVE");
    for (const char* form : kWindows) ExpectRefusedLoad(form, "locked");
    other->Execute("ROLLBACK");
}

TEST_F(WindowLoadFailureTest, AMissingViewOrField) {
    struct Case {
        const char* form;
        const char* sql;
    };
    const Case cases[] = {
        {"Form9", R"(DROP VIEW "Q_取引先管理")"},
        {"Form14", R"(DROP VIEW "Q_取引先管理")"},
        {"Form33", R"(DROP VIEW "Q_使用勘定科目表")"},
        {"Form9", R"(ALTER TABLE "会計設定" DROP COLUMN "事業所名")"},
        {"Form14", R"(ALTER TABLE "会計設定" DROP COLUMN "事業所名")"},
        {"Form33", R"(ALTER TABLE "会計設定" DROP COLUMN "事業所名")"},
        {"Form2", R"(ALTER TABLE "会計設定" DROP COLUMN "会計年度")"},
    };
    std::string saved = ReadFileBytes(path_);
    for (const Case& c : cases) {
        {
            auto db = Database::Open(path_);
            db->Execute(c.sql);
        }
        ExpectRefusedLoad(c.form, c.sql);
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << saved;
    }
}

// --- Writes of Form9 while the file refuses them ---

enum class Refusal { QueryOnly, OtherWriter, OtherExclusive, OtherReader };

class Form9WriteFailureTest : public Form9Test, public ::testing::WithParamInterface<Refusal> {
  protected:
    // Makes the file refuse the window's writes until Release.
    void Refuse() {
        switch (GetParam()) {
            case Refusal::QueryOnly:
                Shared().SharedDatabase->Execute("PRAGMA query_only = ON");
                break;
            case Refusal::OtherWriter:
                db_->Execute("BEGIN IMMEDIATE");
                break;
            case Refusal::OtherExclusive:
                db_->Execute("BEGIN EXCLUSIVE");
                break;
            case Refusal::OtherReader:
                // A reader in the middle of its read: the window may write, but not commit.
                db_->Execute("BEGIN");
                db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳")");
                break;
        }
    }
    void Release() {
        if (GetParam() == Refusal::QueryOnly)
            Shared().SharedDatabase->Execute("PRAGMA query_only = OFF");
        else
            db_->Execute("ROLLBACK");
    }
    struct Counts {
        int journal, history, templates;
        bool operator==(const Counts&) const = default;
    };
    Counts Snapshot() {
        return {CountRows(*db_, "T_仕訳"), CountRows(*db_, "T_仕訳変更履歴"), CountRows(*db_, "T_仕訳定型")};
    }
    // Runs a button while the file refuses writes: one message that says nothing was saved, after
    // one wait at the most for another program's lock, nothing written, and the journal list
    // still shows the file's rows.
    void ExpectRefused(const std::string& what, const std::function<void()>& click) {
        SCOPED_TRACE(what);
        Counts before = Snapshot();
        int listed = form_->List2.ListCount();
        const int waits = Shared().SharedDatabase->LockWaits();
        host_.ClearRecord();
        Refuse();
        ASSERT_NO_THROW(click());
        Release();
        EXPECT_EQ(Shared().SharedDatabase->LockWaits() - waits, GetParam() == Refusal::QueryOnly ? 0 : 1);
        int critical = 0;
        for (const ScriptedHost::Message& m : host_.Messages()) critical += m.icon == MsgIcon::Critical;
        EXPECT_EQ(critical, 1) << host_.LastMessage();
        EXPECT_TRUE(SaidNotSaved(host_)) << host_.LastMessage();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(form_->List2.ListCount(), listed);
        EXPECT_TRUE(windows_->IsLoaded("Form9"));
    }
};

TEST_P(Form9WriteFailureTest, RefusedWritesLeaveTheFileAndTheWindowAsTheyWere) {
    ShortBusyTimeout shortWait;
    Form9& form = OpenForEdit();
    SetDate("2024年", "4月", "1日");
    EnterLine(0, "売上", "売掛金", "10000", "売上");
    EnterLine(1, "消費税", "売掛金", "1000", "仮受消費税");
    form.Command1[1].UserClick();
    ASSERT_EQ(CountRows(*db_, "T_仕訳"), 2);
    ASSERT_EQ(form.List2.ListCount(), 2);

    ExpectRefused("登録", [&] { form.Command1[1].UserClick(); });
    ExpectRefused("定型仕訳登録", [&] { form.Command1[10].UserClick(); });
    form.List2.UserSelect(0);
    Enter(form.Text1[0], "売上（訂正）");
    ExpectRefused("更新", [&] { form.Command1[2].UserClick(); });
    host_.QueueAnswer(MsgResult::Yes);  // the correction kept by the refusal is dropped on the recall
    form.List2.UserSelect(0);
    host_.QueueAnswer(MsgResult::Yes);
    ExpectRefused("削除", [&] { form.Command1[3].UserClick(); });

    // Afterwards the window works on: its list lines still lead to their vouchers.
    host_.ClearRecord();
    form.List2.UserSelect(1);
    EXPECT_EQ(form.Text1[0].Text(), "売上");
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    form.Command1[1].UserClick();
    EXPECT_EQ(CountRows(*db_, "T_仕訳"), 4);
    EXPECT_EQ(form.List2.ListCount(), 4);
    form.List2.UserSelect(0);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[3].UserClick();
    EXPECT_EQ(CountRows(*db_, "T_仕訳"), 2);
    EXPECT_EQ(form.List2.ListCount(), 2);
    EXPECT_TRUE(host_.Messages().size() == 1u) << host_.LastMessage();  // the delete question only
}

std::string RefusalName(const ::testing::TestParamInfo<Refusal>& info) {
    static const char* const kNames[] = {"QueryOnly", "OtherWriter", "OtherExclusive", "OtherReader"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Refusals, Form9WriteFailureTest,
                         ::testing::Values(Refusal::QueryOnly, Refusal::OtherWriter, Refusal::OtherExclusive,
                                           Refusal::OtherReader),
                         RefusalName);

// --- Form14's 現残高 at its load while another program writes ---

TEST_F(Form9Test, Form14StoresNoBalanceWhileAnotherProgramHoldsTheFileAndSaysSo) {
    ShortBusyTimeout shortWait;
    windows_->Register("Form14", MakeForm14);
    db_->Execute(
        R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金",
                  "銀行コード", "支店コード") VALUES ('1', 1, '2024-04-02', '112', '411', 5000, 5000, '0001', '0001001'))");
    db_->Execute(R"(UPDATE "T_取引銀行" SET "現残高" = 123)");
    // Another writer refuses the window's first write; a reader in its read, the commit.
    for (bool writer : {true, false}) {
        SCOPED_TRACE(writer ? "writer" : "reader");
        db_->Execute(writer ? "BEGIN IMMEDIATE" : "BEGIN");
        if (!writer) db_->QueryValue(R"(SELECT count(*) FROM "T_取引銀行")");
        host_.ClearRecord();
        ASSERT_NO_THROW(windows_->Show("Form14"));
        db_->Execute("ROLLBACK");
        EXPECT_TRUE(windows_->IsLoaded("Form14"));
        EXPECT_TRUE(HasCriticalMessage(host_));
        EXPECT_EQ(db_->QueryValue(R"(SELECT count(*) FROM "T_取引銀行" WHERE "現残高" <> 123)").Int64(), 0);
        windows_->Unload(*windows_->Find("Form14"));
    }

    // Loaded again once the other program is done: the balance is stored.
    host_.ClearRecord();
    windows_->Show("Form14");
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(db_->QueryValue(R"(SELECT "現残高" FROM "T_取引銀行" WHERE "銀行コード" = '0001')").Int64(),
              5000);
}

// The file goes away or is overwritten while Form9 has it open: a register is refused with a
// message; it is not stored somewhere the user will never see again.
TEST_F(Form9Test, RegisterIntoAFileDeletedOrOverwrittenSinceTheLoadIsRefused) {
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwritten" : "deleted");
        std::string saved = ReadFileBytes(path_);
        Shared().EditEnabled = false;
        Form9& form = OpenForEdit();
        EnterLine(0, "売上", "売掛金", "10000", "売上");
        if (overwrite)
            std::ofstream(path_, std::ios::binary | std::ios::trunc) << "これはデータベースではありません\n";
        else
            std::filesystem::remove(path_);
        host_.ClearRecord();
        ASSERT_NO_THROW(form.Command1[1].UserClick());
        EXPECT_TRUE(HasCriticalMessage(host_));
        EXPECT_TRUE(SaidNotSaved(host_)) << host_.LastMessage();
        EXPECT_TRUE(windows_->IsLoaded("Form9"));
        windows_->Unload(form);
        windows_->Collect();
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << saved;
    }
}

}  // namespace
}  // namespace zorv::testing
