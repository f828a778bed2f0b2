// The setup window's "会計システム初期化": what it empties, what it keeps byte for byte, the bank
// accounts it makes anew, the two questions, and a failure half way that leaves the file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "setup/form31.h"
#include "setup_fixture.h"

namespace zorv::testing {
namespace {

constexpr const char* kConfirm = "会計システムの初期化を行いますが、よろしいですか？";
constexpr const char* kAskTemplates = "定型仕訳を削除しますか？";
constexpr const char* kFinished = "システムの初期化は終了しました";

const char* const kZeroedAccountFields[] = {"期首残高",    "現在残高",    "期末残高",    "借方合計",
                                            "貸方合計",    "期末貸借合計", "前年決算残高", "前2決算残高",
                                            "前3決算残高", "前4決算残高", "前5決算残高"};
const char* const kEmptiedTables[] = {"T_仕訳", "T_仕訳変更履歴", "T_取引先", "T_固定資産", "T_リース資産"};

// A period file in use for a year: balances in every column of every account, a budget, two
// bank accounts with balances, a year of vouchers with closing entries and their history,
// templates, customers, assets and leases, tax rates and deposit kinds. Two more branches are in
// use: one at a second bank and one whose bank was dropped from the master.
class Form31InitialisationTest : public SetupWindowTest {
  protected:
    void SetUp() override {
        SetupWindowTest::SetUp();
        std::string balances;
        int n = 1;
        for (const char* field : kZeroedAccountFields)
            balances += std::string(", \"") + field + "\" = 1000 * rid + " + std::to_string(n++);
        db_->Execute("UPDATE \"T_勘定科目\" SET \"予算管理\" = 777 * rid" + balances);
        db_->Execute(R"(UPDATE "会計設定" SET "期首現金残高" = 1001, "期首預金残高" = 2002, "申告区分" = '1',
                        "端数処理" = '2', "業種" = 3, "決算報告日" = '2025-05-31')");
        db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2019-10-01', 10, 8))");
        db_->Execute(R"(INSERT INTO "預金種別" ("種別") VALUES ('普通預金'), ('当座預金'))");
        db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0005', 'りそな', 1))");
        db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店") VALUES
            ('0005', '0005100', '本店', 1), ('0005', '0005200', '梅田', 0), ('0999', '0999001', '閉鎖', 1))");
        db_->Execute(R"(INSERT INTO "T_取引銀行" ("no", "銀行コード", "支店コード", "種別", "期首残高", "現残高", "期末残高")
            VALUES (7, '0005', '0005200', '当座預金', 500000, 620000, 0), (8, '0001', '0001001', '当座預金', 300, 400, 0))");
        db_->Execute(R"(WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 364)
            INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
            SELECT printf('%05d', i + 1), 1, date('2024-04-01', '+' || i || ' days'), '売上', '111', '411',
                   1000 + i, 1000 + i, i >= 360 FROM d)");
        db_->Execute(R"(INSERT INTO "T_仕訳変更履歴" ("変更日", "変更理由", "伝票番号", "日付")
            VALUES ('2024-06-01 10:00:00', '修正', '00010', '2024-04-10'))");
        db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳", "表示順位")
            VALUES ('240401100000', 1, '家賃', '611', '112', 80000, 80000, 0, '1'),
                   ('240401100001', 1, '減価償却', '811', '211', 5000, 5000, 1, '2'))");
        db_->Execute(R"(INSERT INTO "T_固定資産" ("管理番号", "名称", "数量", "勘定科目コード", "取得年月日", "取得価格")
            VALUES ('A1', '車両', 1, '121', '2023-04-01', 1200000))");
        db_->Execute(R"(INSERT INTO "T_リース資産" ("契約番号", "資産名称", "勘定科目コード", "購入金額")
            VALUES ('L1', '複合機', '121', 600000))");
    }

    Form31& Open(bool edit = false) {
        form_ = &windows_->Show<Form31>("Form31");
        if (edit) form_->Command5[0].UserClick();
        return *form_;
    }
    // Presses the button with the answers to its two questions queued.
    void Run(std::vector<MsgResult> answers) {
        host_.ClearRecord();
        for (MsgResult answer : answers) host_.QueueAnswer(answer);
        form_->Command5[2].UserClick();
        EXPECT_EQ(host_.PendingAnswers(), 0);
    }

    // Every row of a table, each value quoted with its type, leaving out `skipped` columns.
    std::vector<std::string> Dump(const std::string& table, const std::vector<std::string>& skipped = {}) {
        std::string columns;
        for (const std::string& name : Column("SELECT name FROM pragma_table_info('" + table + "')")) {
            if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) continue;
            if (!columns.empty()) columns += " || '|' || ";
            columns += "quote(\"" + name + "\")";
        }
        return Column("SELECT " + columns + " FROM \"" + table + "\" ORDER BY 1");
    }
    std::map<std::string, std::vector<std::string>> DumpFile() {
        std::map<std::string, std::vector<std::string>> dump;
        for (const std::string& table :
             Column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
            dump[table] = Dump(table);
        return dump;
    }
    std::vector<std::string> BankAccounts() {
        return Column(R"(SELECT "no" || '/' || "銀行コード" || '/' || "支店コード" || '/' || "種別" || '/' ||
                                "期首残高" || '/' || "現残高" || '/' || "期末残高" FROM "T_取引銀行" ORDER BY rid)");
    }
    std::string Stored(const std::string& field) {
        return db_->QueryValue("SELECT \"" + field + "\" FROM \"会計設定\"").Text();
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& m : host_.Messages()) texts.push_back(m.text);
        return texts;
    }

    Form31* form_ = nullptr;
};

TEST_F(Form31InitialisationTest, EmptiesTheBooksKeepsEverythingElseAndRemakesTheBankAccounts) {
    const auto before = DumpFile();
    const std::vector<std::string> fields(std::begin(kZeroedAccountFields), std::end(kZeroedAccountFields));
    const auto chartKept = Dump("T_勘定科目", fields);
    const auto settingsKept = Dump("会計設定", {"期首現金残高", "期首預金残高"});

    // Another period file loaded by another window since: the run stays on the window's own file.
    const std::string other = folder_ + "/テスト第2期.mdb";
    {
        auto otherDb = CreatePeriodFile(other);
        SeedPeriodFile(*otherDb);
    }
    Open();  // edit mode off: the button works all the same
    Shared().CurrentDatabasePath = other;
    Run({MsgResult::Yes, MsgResult::Yes});

    ASSERT_EQ(host_.Messages().size(), 3u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{kConfirm, kAskTemplates, kFinished}));
    for (int i : {0, 1}) {
        EXPECT_EQ(host_.Messages()[i].title, "システム初期化");
        EXPECT_EQ(host_.Messages()[i].icon, MsgIcon::None);
    }
    EXPECT_EQ(host_.Messages()[2].title, "");

    for (const char* table : kEmptiedTables) EXPECT_EQ(Count(table), 0) << table;
    EXPECT_EQ(Count("T_仕訳定型"), 0);
    EXPECT_EQ(Dump("T_勘定科目", fields), chartKept);
    std::string anyBalance;
    for (const char* field : kZeroedAccountFields) anyBalance += std::string(" OR \"") + field + "\" <> 0";
    EXPECT_EQ(db_->QueryValue("SELECT count(*) FROM \"T_勘定科目\" WHERE 0" + anyBalance).Int64(), 0);
    EXPECT_EQ(Count("T_勘定科目"), 10);
    EXPECT_EQ(Dump("会計設定", {"期首現金残高", "期首預金残高"}), settingsKept);
    EXPECT_EQ(Stored("期首現金残高"), "0");
    EXPECT_EQ(Stored("期首預金残高"), "0");
    for (const char* table : {"T_勘定科目2", "T_消費税率", "T_銀行", "T_支店", "預金種別", "T_年号", "zorv_views"})
        EXPECT_EQ(Dump(table), before.at(table)) << table;
    // The branch of the dropped bank makes no account.
    EXPECT_EQ(BankAccounts(), (std::vector<std::string>{"1/0001/0001001/普通預金/0/0/0", "2/0005/0005100/普通預金/0/0/0"}));
    EXPECT_EQ(Count("T_取引先"), 0);

    {
        auto otherDb = Database::Open(other);
        EXPECT_EQ(otherDb->QueryValue(R"(SELECT count(*) FROM "T_取引先")").Int64(), 2);
    }

    // The window shows the emptied books.
    Form31& f = *form_;
    EXPECT_EQ(f.List7.ListCount(), 2);
    EXPECT_EQ(f.List4.ListCount(), 0);
    EXPECT_EQ(f.List5.ListCount(), 0);
    EXPECT_EQ(f.List6.ListCount(), 0);
    EXPECT_EQ(f.Text3[0].Text(), "0");
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.Combo2[i].Text(), "");
    EXPECT_FALSE(Shared().EditEnabled);

    // A second run: every bank and branch list holds each one in use once.
    Run({MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(host_.LastMessage(), kFinished);
    EXPECT_EQ(BankAccounts().size(), 2u);
    const std::vector<std::string> branches{"東京", "本店", "閉鎖"};
    for (int i = 0; i < Form31::kTemplateLines; ++i) {
        EXPECT_EQ(Items(f.Combo9[i]), branches);
        EXPECT_EQ(Items(f.Combo8[i]), (std::vector<std::string>{"みずほ", "りそな"}));
    }
    EXPECT_EQ(Items(f.Combo2[1]), branches);
}

// The accounts it makes are of the kind 普通預金, kept in that account: with the account out of
// use, or missing from the chart, none is made (their balances would be in no ledger, and the
// year update would refuse them); the old ones go all the same.
TEST_F(Form31InitialisationTest, MakesNoBankAccountWithoutTheOrdinaryDepositAccountInUse) {
    for (const char* change : {R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" = '112')",
                               R"(UPDATE "T_勘定科目" SET "勘定科目名" = '普通預金口座' WHERE "勘定科目コード" = '112')"}) {
        SCOPED_TRACE(change);
        db_->Execute(change);
        Open();
        Run({MsgResult::Yes, MsgResult::Yes});
        EXPECT_EQ(host_.LastMessage(), kFinished);
        EXPECT_TRUE(BankAccounts().empty());
        EXPECT_EQ(form_->List7.ListCount(), 0);
        form_->Unload();
        windows_->Collect();
        db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1, "勘定科目名" = '普通預金' WHERE "勘定科目コード" = '112')");
        db_->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別", "期首残高") VALUES ('0001', '0001001', '当座預金', 300))");
    }
}

TEST_F(Form31InitialisationTest, NoAtTheFirstQuestionChangesNothingAndNoAtTheSecondKeepsTheTemplates) {
    Open(true);  // the load itself stores the opening cash figures
    const auto before = DumpFile();
    Run({MsgResult::No});
    EXPECT_EQ(Texts(), std::vector<std::string>{kConfirm});
    EXPECT_EQ(DumpFile(), before);
    EXPECT_EQ(form_->List4.ListCount(), 2);

    Run({MsgResult::Yes, MsgResult::No});
    EXPECT_EQ(Texts(), (std::vector<std::string>{kConfirm, kAskTemplates, kFinished}));
    EXPECT_EQ(Dump("T_仕訳定型"), before.at("T_仕訳定型"));
    for (const char* table : kEmptiedTables) EXPECT_EQ(Count(table), 0) << table;
    EXPECT_TRUE(Shared().EditEnabled);
}

// A table that refuses its write stops the run wherever it comes: the file is as it was, the
// user is told, and the lists show the file's rows.
TEST_F(Form31InitialisationTest, AFailureHalfWayLeavesTheFileAsItWas) {
    const char* const refusals[] = {
        R"(CREATE TRIGGER refuse BEFORE INSERT ON "T_取引銀行" BEGIN SELECT RAISE(ABORT, 'refused'); END)",
        R"(CREATE TRIGGER refuse BEFORE DELETE ON "T_リース資産" BEGIN SELECT RAISE(ABORT, 'refused'); END)",
        R"(CREATE TRIGGER refuse BEFORE DELETE ON "T_仕訳定型" BEGIN SELECT RAISE(ABORT, 'refused'); END)",
        R"(CREATE TRIGGER refuse BEFORE UPDATE ON "会計設定" BEGIN SELECT RAISE(ABORT, 'refused'); END)",
    };
    Open(true);
    const std::string cashShown = form_->Text7[3].Text();
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        db_->Execute(refusal);
        const auto before = DumpFile();
        Run({MsgResult::Yes, MsgResult::Yes});
        EXPECT_EQ(DumpFile(), before);
        ASSERT_EQ(host_.Messages().size(), 3u);
        EXPECT_NE(host_.LastMessage().find("データベースに書き込めませんでした。"), std::string::npos);
        EXPECT_EQ(host_.Messages()[2].icon, MsgIcon::Critical);
        EXPECT_EQ(form_->List4.ListCount(), 2);
        EXPECT_EQ(form_->List5.ListCount(), 1);
        EXPECT_EQ(form_->List6.ListCount(), 1);
        EXPECT_EQ(form_->List7.ListCount(), 2);
        EXPECT_EQ(form_->Text7[3].Text(), cashShown);
        db_->Execute("DROP TRIGGER refuse");
    }
    // With nothing refusing, the same window then runs to the end.
    Run({MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(host_.LastMessage(), kFinished);
    EXPECT_EQ(Count("T_仕訳"), 0);
}

}  // namespace
}  // namespace zorv::testing
