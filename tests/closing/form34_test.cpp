// The closing window: its load, caption and period texts, the tax label, the edit switch, the
// totals pass on a small journal and the page header of its reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/form34.h"
#include "platform/print/recording_printer.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/period_fixture.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

struct Row {
    std::string date;
    std::string debit;
    std::string credit;
    long long amount;
    bool closing = false;
};

class Form34Test : public PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2024, 9, 4}, 13, 7, 0});
        host_.SetPrinter(printer_);
        windows_ = std::make_unique<WindowManager>(host_);
        InstallRegisteredWindows(*windows_);
    }
    void TearDown() override {
        windows_.reset();
        Shared() = SharedState{};
        PeriodFileTest::TearDown();
    }

    Form34& Open() { return windows_->Show<Form34>("Form34"); }
    void Reload() {
        windows_->UnloadAll();
        Open();
    }

    void Add(const std::vector<Row>& rows) {
        static int voucher = 0;
        for (const Row& r : rows) {
            // "" is a Null code, "''" an empty text.
            auto code = [](const std::string& s) {
                return s.empty() ? Value() : s == "''" ? Value(std::string()) : Value(s);
            };
            db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金",
                            "決算仕訳") VALUES (?, 1, ?, ?, ?, ?, ?, ?))",
                         {std::to_string(200000 + ++voucher), r.date.empty() ? Value() : Value(r.date), code(r.debit),
                          code(r.credit), r.amount,
                          r.amount, r.closing});
        }
    }
    void SetAccount(const std::string& code, const std::string& field, long long value) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET ")" + field + R"(" = ? WHERE "勘定科目コード" = ?)", {value, code});
    }
    // 借方合計, 貸方合計, 期末貸借合計, 期末残高 of an account as the file holds them.
    std::vector<long long> Totals(const std::string& code) {
        std::vector<long long> values;
        for (const char* field : {"借方合計", "貸方合計", "期末貸借合計", "期末残高"})
            values.push_back(db_->QueryValue(std::string(R"(SELECT ")") + field +
                                                 R"(" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)",
                                             {code})
                                 .Int64());
        return values;
    }
    std::vector<std::vector<long long>> AllTotals() {
        std::vector<std::vector<long long>> all;
        for (const char* code : {"111", "112", "121", "211", "311", "411", "511", "611", "711", "811"})
            all.push_back(Totals(code));
        return all;
    }

    ScriptedHost host_;
    RecordingPrinter printer_;
    std::unique_ptr<WindowManager> windows_;
};

TEST_F(Form34Test, LoadShowsCaptionPeriodTextsTaxLabelAndTabs) {
    db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2014-04-01', 8, 6), ('2019-10-01', 10, 8))");
    db_->Execute(R"(UPDATE "会計設定" SET "申告区分" = '3', "処理方法" = '1', "消費税計算" = 1, "端数処理" = '1')");
    Form34& form = Open();
    EXPECT_EQ(form.Caption(), "テスト商店 第1期　会計 決算処理");
    EXPECT_EQ(form.Label11.Caption(), "テスト商店 第1期　自2024年04月01日　至2025年03月31日");
    EXPECT_EQ(form.Label10.Caption(), "消費税：10% 原則課税、外税、消費税自動計算、端数切捨て");
    for (int i = 0; i < Form34::kPeriodLabels; ++i) EXPECT_EQ(form.Label4[i].Caption(), "2024年09月04日現在");
    EXPECT_EQ(form.Combo2[0].Text(), "2025年");
    EXPECT_EQ(form.Combo2[1].Text(), "03月");
    EXPECT_EQ(form.Combo2[2].Text(), "31日");
    EXPECT_EQ(form.Label3.Caption(), "令和7年");
    EXPECT_EQ(form.windowState(), WindowState::Maximized);
    ASSERT_EQ(form.SSTab1.Tabs(), 9);
    EXPECT_EQ(form.SSTab1.Tab(), 1);
    EXPECT_EQ(form.SSTab1.TabCaption(0), "決算仕訳入力");
    EXPECT_EQ(form.SSTab1.TabCaption(8), "各種帳票印刷、ＣＳＶファイル作成");
    EXPECT_EQ(form.Command1[12].Caption(), "決算処理");
    EXPECT_EQ(form.Command1[9].Caption(), "終了");
    EXPECT_EQ(form.Command1[4].Caption(), "編集");
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Form34Test, PeriodTextsTurnToTheWholePeriodOnItsLastDay) {
    const struct {
        DateTime now;
        const char* text;
    } kCases[] = {
        {{{2025, 3, 30}, 23, 59, 59}, "2025年03月30日現在"},
        {{{2025, 3, 31}, 0, 0, 0}, "2024年04月01日から2025年03月31日まで"},
        {{{2025, 6, 1}, 9, 0, 0}, "2024年04月01日から2025年03月31日まで"},
    };
    for (const auto& c : kCases) {
        host_.SetNow(c.now);
        Reload();
        Form34& form = *static_cast<Form34*>(windows_->Find("Form34"));
        EXPECT_EQ(form.Label4[0].Caption(), c.text);
        EXPECT_EQ(form.Label4[4].Caption(), c.text);
    }
}

TEST_F(Form34Test, TaxLabelTakesTheRateInForceAndNamesEverySetting) {
    db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2014-04-01', 8, 6), ('2019-10-01', 10, 8))");
    db_->Execute(R"(UPDATE "会計設定" SET "申告区分" = '1', "処理方法" = '2', "消費税計算" = 0, "端数処理" = '9')");
    const struct {
        Date day;
        const char* label;
    } kCases[] = {
        {{2014, 3, 31}, "消費税：0% 免税、内税、手計算"},
        {{2019, 9, 30}, "消費税：8% 免税、内税、手計算"},
        {{2019, 10, 1}, "消費税：10% 免税、内税、手計算"},
    };
    for (const auto& c : kCases) {
        host_.SetNow(DateTime{c.day, 12, 0, 0});
        Reload();
        EXPECT_EQ(static_cast<Form34*>(windows_->Find("Form34"))->Label10.Caption(), c.label);
    }
}

TEST_F(Form34Test, EmptyBusinessNameStartsCaptionAndLabelWithTheBlank) {
    db_->Execute(R"(UPDATE "会計設定" SET "事業所名" = NULL)");
    Form34& form = Open();
    EXPECT_EQ(form.Caption(), " 第1期　会計 決算処理");
    EXPECT_EQ(form.Label11.Caption(), " 第1期　自2024年04月01日　至2025年03月31日");
}

TEST_F(Form34Test, EditSwitchesTheSharedFlagAndTheLoadKeepsIt) {
    Shared().EditEnabled = true;
    Form34& form = Open();
    EXPECT_TRUE(Shared().EditEnabled);  // the load and its refresh leave it as they found it
    form.Command1[4].Press();
    EXPECT_FALSE(Shared().EditEnabled);
    EXPECT_EQ(form.Command1[4].Caption(), "編集");
    form.Command1[4].Press();
    EXPECT_TRUE(Shared().EditEnabled);
    EXPECT_EQ(form.Command1[4].Caption(), "編集解除");
    form.Command1[12].Press();
    EXPECT_TRUE(Shared().EditEnabled);
}

TEST_F(Form34Test, ShowingItAgainBringsTheOpenWindowWithoutLoadingIt) {
    Form34& form = Open();
    Add({{"2024-05-01", "111", "411", 1000}});
    form.Text1[0].setText("振替");
    Form34& again = windows_->Show<Form34>("Form34");
    EXPECT_EQ(&form, &again);
    EXPECT_EQ(form.Text1[0].Text(), "振替");  // no second load, which clears the grid
    // Back at the front, it counts the voucher another connection stored meanwhile.
    EXPECT_EQ(Totals("111")[0], 1000);
    form.Command1[9].Press();
    EXPECT_FALSE(windows_->IsLoaded("Form34"));
}

TEST_F(Form34Test, MenuButtonOpensTheClosingWindow) {
    Window* menu = windows_->Show("Form2");
    ASSERT_NE(menu, nullptr);
    menu->FindControl("Command2(3)")->UserClick();  // "決算処理"
    ASSERT_TRUE(windows_->IsLoaded("Form34"));
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(windows_->Find("Form34")->Caption(), "テスト商店 第1期　会計 決算処理");
}

TEST_F(Form34Test, TotalsPassSumsThePeriodsRowsOnBothSides) {
    SetAccount("111", "期首残高", 100000);
    SetAccount("211", "期首残高", 100000);
    SetAccount("311", "借方合計", 777);  // not in use: left alone
    SetAccount("811", "借貸区分", 2);    // neither 0 nor 1: the credit side, as the ledger reads it
    SetAccount("811", "期末貸借合計", 300);  // (no earlier difference stays)
    SetAccount("811", "期首残高", 1000);
    Add({
        // The worked example, on a debit-side and a credit-side account.
        {"2024-04-01", "111", "411", 30000},
        {"2024-06-10", "111", "411", 20000},
        {"2024-07-01", "511", "111", 5000},
        {"2024-04-02", "211", "411", 30000},
        {"2024-08-02", "211", "411", 20000},
        {"2024-09-02", "511", "211", 5000},
        // A closing entry on the period's last day counts.
        {"2025-03-31", "611", "112", 700, true},
        // The day after the period: not counted. The day before: a row of 0 passes (one with an
        // amount, which no period would count, is refused: see below).
        {"2024-03-31", "111", "411", 0},
        {"2025-04-01", "111", "411", 900000},
        // The same code on both sides.
        {"2024-05-07", "112", "112", 60},
    });
    // A side without a code and without an amount (a compound voucher of earlier versions) takes
    // nothing from any total: the row passes, its other side counts.
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                    VALUES ('300001', 1, '2024-05-05', NULL, '121', 0, 4000),
                           ('300001', 2, '2024-05-05', '', '121', NULL, 1))");
    Open();
    EXPECT_EQ(Totals("111"), (std::vector<long long>{50000, 5000, 45000, 145000}));
    EXPECT_EQ(Totals("211"), (std::vector<long long>{50000, 5000, -45000, 55000}));
    EXPECT_EQ(Totals("411"), (std::vector<long long>{0, 100000, 100000, 100000}));
    EXPECT_EQ(Totals("511"), (std::vector<long long>{10000, 0, 10000, 10000}));
    EXPECT_EQ(Totals("611"), (std::vector<long long>{700, 0, 700, 700}));
    EXPECT_EQ(Totals("112"), (std::vector<long long>{60, 760, -700, -700}));
    EXPECT_EQ(Totals("121"), (std::vector<long long>{0, 4001, -4001, -4001}));
    EXPECT_EQ(Totals("311"), (std::vector<long long>{777, 0, 0, 0}));
    EXPECT_EQ(Totals("811"), (std::vector<long long>{0, 0, 0, 1000}));

    // 決算処理 over the same journal gives the same columns; the closing journal is read again.
    const auto before = AllTotals();
    Form34& form = *static_cast<Form34*>(windows_->Find("Form34"));
    form.Command1[12].Press();
    EXPECT_EQ(AllTotals(), before);
    ASSERT_TRUE(form.ClosingJournal().IsOpen());
    EXPECT_EQ(form.ClosingJournal().RecordCount(), 1u);
    EXPECT_FALSE(form.ClosingJournal().Eof());
    EXPECT_TRUE(host_.Messages().empty());
}

// Rows of the period on a code that no account in use has, or with an amount on a side without a
// code (empty or Null), and rows with an amount but without a date or dated before the period,
// would be missing from every total and leave the trial balance out of balance: the pass stores
// nothing and names each code with its rows and where to put it in use, and counts the rows without
// a code or a date or before the period. With the accounts in use and the codes and dates given it
// counts them.
TEST_F(Form34Test, RowsOnACodeNoAccountInUseHasOrWithoutACodeStopThePassUntilMended) {
    const std::string header = "次の勘定科目の仕訳を集計できません。\n";
    const std::string outOfUse = "勘定科目「311 資本金」は使用していない勘定科目です";
    const std::string unregistered = "勘定科目コード「999」は登録されていません";
    const std::string withoutCode = "借方または貸方に勘定科目のない仕訳があります";
    const std::string recall = "仕訳入力でその伝票を呼び出して勘定科目を入力し、更新してから";
    const std::string withoutDate = "日付のない仕訳があります";
    const std::string recallByDate = "仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新してから";
    const std::string beforePeriod = "会計期間（2024/04/01～2025/03/31）より前の日付の仕訳があります";
    const std::string recallOrDelete =
        "仕訳入力の一覧の先頭にあるその伝票を呼び出して期間内の日付を入力して更新するか、削除してから";
    const std::string kept = "、やり直してください。\n集計結果は前回のままです。";
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::string told;  // empty: the pass stores its totals
    };
    const Case cases[] = {
        {"out of use, on both sides of one row and the debit side of another",
         {{"2024-05-06", "311", "311", 8000}, {"2025-03-31", "311", "111", 500, true}},
         header + outOfUse + "（仕訳2行）\n導入初期設定の期首残高設定で「使用」にしてから" + kept},
        {"not in the chart, on the credit side",
         {{"2024-04-01", "111", "999", 8000}},
         header + unregistered + "（仕訳1行）\n導入初期設定の期首残高設定で勘定科目を登録してから" + kept},
        {"both, on one row",
         {{"2024-05-06", "311", "999", 8000}},
         header + outOfUse + "（仕訳1行）\n" + unregistered +
             "（仕訳1行）\n導入初期設定の期首残高設定で、使用していない勘定科目は「使用」にし、"
             "登録されていない勘定科目コードは登録してから" + kept},
        {"both, after the period", {{"2025-04-02", "311", "999", 8000}, {"2025-04-01", "999", "311", 70}}, ""},
        {"an empty debit code", {{"2024-05-06", "''", "111", 8000}}, header + withoutCode + "（仕訳1行）\n" + recall + kept},
        {"Null credit codes, one on a closing entry",
         {{"2024-05-06", "111", "", 8000}, {"2025-03-31", "611", "", 500, true}},
         header + withoutCode + "（仕訳2行）\n" + recall + kept},
        {"no code on either side of one row", {{"2024-05-06", "", "''", 8000}},
         header + withoutCode + "（仕訳1行）\n" + recall + kept},
        {"out of use and without a code, on one row", {{"2024-05-06", "311", "''", 8000}},
         header + outOfUse + "（仕訳1行）\n" + withoutCode + "（仕訳1行）\n導入初期設定の期首残高設定で「使用」にして、"
             "勘定科目のない仕訳は" + recall + kept},
        {"without a code, after the period", {{"2025-04-02", "''", "111", 8000}, {"2025-04-01", "111", "", 70}}, ""},
        // Nor does any period count a row dated before its own start, whatever its codes.
        {"before the period, out of use and without a code",
         {{"2024-03-31", "311", "999", 8000}, {"2023-12-31", "''", "111", 300, true}},
         "次の仕訳を集計できません。\n" + beforePeriod + "（仕訳2行）\n" + recallOrDelete + kept},
        {"without a date and before the period", {{"", "111", "411", 8000}, {"2024-03-31", "111", "411", 300}},
         "次の仕訳を集計できません。\n" + withoutDate + "（仕訳1行）\n" + beforePeriod +
             "（仕訳1行）\n仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新して、"
             "会計期間より前の日付の仕訳は" + recallOrDelete + kept},
        {"before the period, of 0", {{"2024-03-31", "111", "411", 0}, {"2024-03-31", "", "", 0}}, ""},
        // A row without a date belongs to no period: no pass would ever count it.
        {"without a date, one a closing entry", {{"", "111", "411", 8000}, {"", "611", "112", 500, true}},
         "次の仕訳を集計できません。\n" + withoutDate + "（仕訳2行）\n" + recallByDate + kept},
        {"without a code and without a date", {{"2024-05-06", "''", "111", 8000}, {"", "111", "411", 300}},
         header + withoutCode + "（仕訳1行）\n" + withoutDate + "（仕訳1行）\n仕訳入力でその伝票を呼び出して勘定科目を入力し、"
             "更新して、日付のない仕訳は" + recallByDate + kept},
        {"without a date, of 0", {{"", "111", "411", 0}, {"", "", "", 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Add({{"2024-05-01", "111", "411", 1000}});
        Form34& form = Open();
        const auto before = AllTotals();
        Add(c.rows);
        Add({{"2024-06-01", "111", "411", 250}});
        host_.ClearRecord();
        form.Command1[12].Press();  // 決算処理
        if (c.told.empty()) {
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            EXPECT_EQ(Totals("111")[0], 1250);
        } else {
            ASSERT_EQ(host_.Messages().size(), 1u);
            EXPECT_EQ(host_.LastMessage(), c.told);
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(AllTotals(), before);
            // The accounts put in use (the code the chart lacks registered): the pass counts them.
            SetAccount("311", "適用", 1);
            db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類",
                            "借貸区分", "適用") VALUES ('999', '雑損失', '経常損益', '営業外費用', '営業外費用', 0, 1))");
            db_->Execute(R"(UPDATE "T_仕訳" SET "借方コード" = '611' WHERE coalesce("借方コード", '') = '')");
            db_->Execute(R"(UPDATE "T_仕訳" SET "貸方コード" = '211' WHERE coalesce("貸方コード", '') = '')");
            db_->Execute(R"(UPDATE "T_仕訳" SET "日付" = '2024-05-06' WHERE "日付" IS NULL OR "日付" < '2024-04-01')");
            host_.ClearRecord();
            form.Command1[12].Press();
            EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
            std::int64_t debit = 0, credit = 0;
            for (const char* code : {"111", "112", "121", "211", "311", "411", "511", "611", "711", "811", "999"}) {
                debit += Totals(code)[0];
                credit += Totals(code)[1];
            }
            EXPECT_EQ(debit, credit);
            EXPECT_EQ(debit, db_->QueryValue(R"(SELECT sum("入金") FROM "T_仕訳" WHERE "日付" BETWEEN '2024-04-01' AND '2025-03-31')").Int64());
        }
        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        db_->Execute(R"(DELETE FROM "T_勘定科目" WHERE "勘定科目コード" = '999')");
        SetAccount("311", "適用", 0);
    }
}

TEST_F(Form34Test, PassReadsTheOpeningsAndSidesTheFileHoldsWhenItRuns) {
    // The setup window, open beside this one, changes an opening balance and a side after this
    // window has loaded.
    SetAccount("112", "期首残高", 5000);
    Add({{"2024-05-01", "112", "411", 1000}, {"2024-05-02", "611", "211", 300}});
    Form34& form = Open();
    EXPECT_EQ(Totals("112"), (std::vector<long long>{1000, 0, 1000, 6000}));
    SetAccount("112", "期首残高", 7000);
    SetAccount("211", "借貸区分", 0);
    form.Command1[12].Press();
    EXPECT_EQ(Totals("112"), (std::vector<long long>{1000, 0, 1000, 8000}));
    EXPECT_EQ(Totals("211"), (std::vector<long long>{0, 300, -300, -300}));
    // The statements show the file's figures at once, without reopening the window.
    form.AccountsInUse().FindFirst("勘定科目コード", "112");
    EXPECT_EQ(form.AccountsInUse().Int64("期首残高"), 7000);
    bool shown = false;
    for (int i = 0; i < form.List4[0].ListCount(); ++i)
        shown = shown || form.List4[0].List(i).find("8,000") != std::string::npos;
    EXPECT_TRUE(shown);
}

TEST_F(Form34Test, EmptyJournalGivesOpeningBalances) {
    SetAccount("111", "期首残高", 1234);
    SetAccount("111", "借方合計", 50);  // stale totals of an earlier pass
    SetAccount("211", "貸方合計", 70);
    Form34& form = Open();
    EXPECT_EQ(Totals("111"), (std::vector<long long>{0, 0, 0, 1234}));
    EXPECT_EQ(Totals("211"), (std::vector<long long>{0, 0, 0, 0}));
    EXPECT_TRUE(form.ClosingJournal().IsOpen());
    EXPECT_TRUE(form.ClosingJournal().IsEmpty());
}

TEST_F(Form34Test, TotalOutsideItsColumnRollsThePassBackAndNamesTheAccount) {
    Add({{"2024-05-01", "111", "411", 1000}});
    Form34& form = Open();
    const auto before = AllTotals();
    // 現金 moves again (it comes first and would be written first), then 給与手当 overflows.
    Add({{"2024-05-02", "111", "411", 5},
         {"2024-06-01", "611", "411", 2000000000},
         {"2024-06-02", "611", "811", 2000000000}});
    form.Command1[12].Press();
    EXPECT_EQ(AllTotals(), before);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage().find("611 給与手当"), std::string::npos) << host_.LastMessage();
    EXPECT_NE(host_.LastMessage().find("借方合計"), std::string::npos);
    // The window's accounts show what the file holds.
    form.AccountsInUse().FindFirst("勘定科目コード", "111");
    EXPECT_EQ(form.AccountsInUse().Int64("借方合計"), 1000);
}

TEST_F(Form34Test, BalanceOutsideItsColumnRollsThePassBack) {
    SetAccount("611", "期首残高", 2100000000);
    Add({{"2024-06-01", "111", "411", 10}, {"2024-06-02", "611", "211", 100000000}});
    Open();
    EXPECT_EQ(Totals("111"), (std::vector<long long>{0, 0, 0, 0}));
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage().find("611 給与手当"), std::string::npos);
    EXPECT_NE(host_.LastMessage().find("期末残高"), std::string::npos);
    EXPECT_EQ(Totals("611")[3], 0);
    // Mended: the next pass goes through.
    SetAccount("611", "期首残高", 0);
    host_.ClearRecord();
    static_cast<Form34*>(windows_->Find("Form34"))->Command1[12].Press();
    EXPECT_EQ(Totals("111"), (std::vector<long long>{10, 0, 10, 10}));
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Form34Test, PassWritesTheWindowsOwnFile) {
    Add({{"2024-05-01", "111", "411", 1000}});
    Form34& form = Open();
    // Another window opens another period file afterwards.
    const std::string other = folder_ + "/テスト第2期.mdb";
    {
        auto db = CreatePeriodFile(other);
        SeedPeriodFile(*db);
    }
    Shared().CurrentDatabasePath = other;
    Shared().SharedDatabase = Database::Open(other);
    Add({{"2024-05-02", "111", "411", 500}});
    form.Command1[12].Press();
    EXPECT_EQ(Totals("111")[0], 1500);
    auto db = Database::Open(other);
    EXPECT_EQ(db->QueryValue(R"(SELECT "借方合計" FROM "T_勘定科目" WHERE "勘定科目コード" = '111')").Int64(), 0);
}

TEST_F(Form34Test, RefreshWritesNoEmptyOption) {
    Open();
    for (const char* field : {"元号", "負記号", "金額単位", "決算書用紙B5", "帳票用紙B5"})
        EXPECT_TRUE(db_->QueryValue(std::string(R"(SELECT ")") + field + R"(" FROM "会計設定")").IsNull()) << field;
    Form34& form = *static_cast<Form34*>(windows_->Find("Form34"));
    EXPECT_TRUE(form.Option9[1].Value());   // 西暦
    EXPECT_TRUE(form.Option10[1].Value());  // -（マイナス）
}

TEST_F(Form34Test, StoredOptionsAreShown) {
    db_->Execute(R"(UPDATE "会計設定" SET "元号" = 1, "負記号" = 1, "金額単位" = '円', "決算書用紙B5" = 1, "帳票用紙B5" = 0)");
    Form34& form = Open();
    EXPECT_TRUE(form.Option9[0].Value());
    EXPECT_TRUE(form.Option10[0].Value());
    EXPECT_TRUE(form.Option4[0].Value());
    EXPECT_TRUE(form.Option3[0].Value());
    EXPECT_TRUE(form.Option6[1].Value());
}

// --- The page header ---

std::string Blanks(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

TEST_F(Form34Test, PageHeaderWithAndWithoutTheBusinessLine) {
    db_->Execute(R"(UPDATE "会計設定" SET "金額単位" = '百万円', "元号" = 1)");
    Form34& form = Open();
    for (bool omit : {false, true}) {
        RecordingPrinter printer;
        o::SetupPrinter(printer, 9, 0, 0, "ＭＳ 明朝", 9);
        form.PrintReportHeader(printer, omit, "合計残高試算表");
        printer.EndDoc();
        std::vector<std::string> expected;
        if (!omit) expected.push_back(Blanks(10) + "【テスト商店】会計　合計残高試算表   2024/09/04(水) 13:07");
        expected.push_back(Blanks(10) + "合計残高試算表");
        expected.push_back(Blanks(10) + "2024年09月04日現在");
        expected.push_back(Blanks(100) + "（単位：百万円）");
        EXPECT_EQ(printer.PageLines(1), expected) << omit;
        // Three blank-line steps before the business line, two before the title.
        const double step = 9 * 1.3;
        ASSERT_FALSE(printer.runs().empty());
        EXPECT_NEAR(printer.runs().front().y, omit ? 2 * step : 3 * step, 0.01) << omit;
    }
}

TEST_F(Form34Test, PageHeaderGivesTheWholePeriodFromItsLastDay) {
    db_->Execute(R"(UPDATE "会計設定" SET "事業所名" = NULL, "金額単位" = '円')");
    host_.SetNow({{2025, 3, 31}, 0, 0, 1});
    Form34& form = Open();
    RecordingPrinter printer;
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ 明朝", 9);
    form.PrintReportHeader(printer, false, "貸借対照表");
    printer.EndDoc();
    EXPECT_EQ(printer.PageLines(1),
              (std::vector<std::string>{Blanks(10) + "【】会計　貸借対照表   2025/03/31(月) 00:00",
                                        Blanks(10) + "貸借対照表",
                                        Blanks(10) + "2024年04月01日から2025年03月31日まで",
                                        Blanks(100) + "（単位：円）"}));
}

TEST_F(Form34Test, PageHeaderUnitStaysOnNarrowPaper) {
    db_->Execute(R"(UPDATE "会計設定" SET "金額単位" = '百万円')");
    Form34& form = Open();
    RecordingPrinter printer(487.6, 700.2);  // JIS B5 less 5 mm margins, in points
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ 明朝", 9);
    form.PrintReportHeader(printer, true, "貸借対照表");
    printer.EndDoc();
    ASSERT_FALSE(printer.runs().empty());
    const auto& unit = printer.runs().back();
    EXPECT_NE(unit.text.find("（単位：百万円）"), std::string::npos);
    EXPECT_LE(unit.x + printer.textWidth(unit.text), 487.6);
    // Moved left only as far as it must: one blank more would pass the edge.
    EXPECT_GT(unit.x + printer.textWidth(unit.text) + printer.textWidth(" "), 487.6);
}

}  // namespace
}  // namespace zorv::testing
