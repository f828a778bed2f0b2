// A new company's first year, the way a newcomer goes: the master file copied under the
// company's name, chosen in the menu, set up in 導入初期設定 (initialisation, company data and
// period, tax settings, opening balances with an account the master has out of use, a bank
// account at a branch put in use in the bank master), a few vouchers entered and one corrected,
// 決算処理, and the year update. Every figure the windows show is checked against the file by SQL.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "closing/form34.h"
#include "closing/form37.h"
#include "journal/form9.h"
#include "setup/form11.h"
#include "setup/form31.h"
#include "shell/form1.h"
#include "shell/menu_fixture.h"
#include "shell/window_registry.h"
#include "statements/trial_balance_totals.h"

namespace zorv::testing {
namespace {

namespace stdfs = std::filesystem;

class NewCompanyFirstYearTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        InstallRegisteredWindows(windows_);
        for (const char* name : {"法定ﾏｽﾀｰ第1期.mdb", "さくら商事第1期.mdb"})
            stdfs::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/" + name, DataPath(name));
        StorePath(DataPath("さくら商事第1期.mdb"));  // the sample, chosen at an earlier start
    }

    // The user types into a box and leaves it for `away` (its LostFocus runs).
    template <class Box>
    static void Enter(Window& form, Box& box, const std::string& text, Control& away) {
        form.UserFocus(box);
        box.UserEdit(text);
        form.UserFocus(away);
    }
    void ExpectNoMessage(const char* step) {
        EXPECT_TRUE(host_.Messages().empty()) << step << ": " << host_.LastMessage();
        host_.ClearRecord();
    }
    static int LineOf(const ListControl& list, const std::string& start, const std::string& part = {}) {
        for (int i = 0; i < list.ListCount(); ++i) {
            const std::string line = list.List(i);
            if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos) return i;
        }
        return -1;
    }
    static std::int64_t Number(Database& db, const std::string& sql) { return db.QueryValue(sql).Int64(); }
    static std::int64_t Openings(Database& db, int side) {
        return Number(db, R"(SELECT coalesce(sum("期首残高"), 0) FROM "T_勘定科目" WHERE "適用" <> 0 AND "借貸区分" = )" +
                              std::to_string(side));
    }
    static std::int64_t Closing(Database& db, const char* code) {
        return db.QueryValue(R"(SELECT "期末残高" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {code}).Int64();
    }
    static std::int64_t Opening(Database& db, const char* code) {
        return db.QueryValue(R"(SELECT "期首残高" FROM "T_勘定科目" WHERE "勘定科目コード" = ?)", {code}).Int64();
    }
};

TEST_F(NewCompanyFirstYearTest, FromTheMasterFileToTheSecondPeriod) {
    const std::string company = DataPath("山手商店第1期.mdb");
    stdfs::copy_file(DataPath("法定ﾏｽﾀｰ第1期.mdb"), company);
    host_.SetNow({{2026, 4, 2}, 9, 0, 0});

    // 1. The menu lists the copy beside the sample, never the master; the database picture
    // chooses the copy and the menu selects its line.
    auto& menu = windows_.Show<Form1>("Form1");
    auto& files = static_cast<ListBox&>(*menu.FindControl("List1"));
    EXPECT_EQ(menu.PeriodFileNames(), (std::vector<std::string>{"さくら商事第1期.mdb", "山手商店第1期.mdb"}));
    host_.QueueOpenFile(company);
    menu.FindControl("Image2(1)")->UserClick();
    ExpectNoMessage("choosing the copy");
    EXPECT_EQ(Shared().CurrentDatabasePath, company);
    ASSERT_GE(files.ListIndex(), 0);
    EXPECT_EQ(menu.PeriodFileNames()[files.ListIndex()], "山手商店第1期.mdb");

    // 2. 導入初期設定 on the copy: 会計システム初期化, then 編集.
    menu.FindControl("Command2(4)")->UserClick();
    auto* setup = windows_.Find<Form31>("Form31");
    ASSERT_NE(setup, nullptr) << host_.LastMessage();
    Form31& f = *setup;
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);
    host_.QueueAnswer(MsgResult::Yes);
    f.Command5[2].UserClick();
    EXPECT_EQ(host_.LastMessage(), "システムの初期化は終了しました");
    host_.ClearRecord();
    f.Command5[0].UserClick();
    ASSERT_TRUE(Shared().EditEnabled);

    // 会社基本情報: the name and the period 2026/04/01 - 2027/03/31.
    f.SSTab1.UserSelectTab(Form31::kCompanyPage);
    Control& away = f.Text11[3];
    Enter(f, f.Text11[1], "ヤマテショウテン", away);
    Enter(f, f.Text11[2], "山手商店", f.Text11[1]);
    host_.QueueAnswer(MsgResult::Yes);  // the end follows a year on: 2027/03/31
    Enter(f, f.Combo12[0], "2026年", away);
    Enter(f, f.Combo12[1], "4月", away);
    Enter(f, f.Combo12[2], "1日", away);
    Enter(f, f.Combo13[0], "2027年", away);
    Enter(f, f.Combo13[1], "3月", away);
    Enter(f, f.Combo13[2], "31日", away);
    ASSERT_EQ(host_.Messages().size(), 1u);
    host_.ClearRecord();
    auto db = Database::Open(company);
    EXPECT_EQ(db->QueryValue(R"(SELECT "事業所名" || ' ' || "会計期間開始日" || ' ' || "会計期間終了日" FROM "会計設定")")
                  .Text(),
              "山手商店 2026-04-01 2027-03-31");

    // 消費税設定: 簡易課税, tax added on top (外税), computed on the line above, rounded down.
    f.SSTab1.UserSelectTab(Form31::kTaxPage);
    f.Option1[1].UserClick();
    f.Option2[0].UserClick();
    f.Option4[0].UserClick();
    f.Option5[0].UserClick();
    ExpectNoMessage("tax settings");
    EXPECT_EQ(db->QueryValue(R"(SELECT "申告区分" || "処理方法" || "消費税計算" || "端数処理" FROM "会計設定")").Text(),
              "2111");

    // 期首残高設定: cash 300,000; 開業費 (out of use in the master) put in use with 200,000;
    // 普通預金 1,000,000; 資本金 1,500,000.
    f.SSTab1.UserSelectTab(Form31::kAccountsPage);
    struct Entered {
        const char* code;
        const char* amount;
    };
    for (const Entered& o : {Entered{"101", "300000"}, Entered{"282", "200000"}, Entered{"103", "1000000"},
                             Entered{"401", "1500000"}}) {
        SCOPED_TRACE(o.code);
        const int line = LineOf(f.List2, std::string(o.code) + " ");
        ASSERT_GE(line, 0);
        f.List2.UserSelect(line);
        Enter(f, f.Text5[2], o.amount, f.Text5[1]);
        f.Check2[0].setValue(CheckBox::Checked);
        f.Command2[1].UserClick();  // 更新
        ExpectNoMessage("opening balance");
    }
    EXPECT_EQ(Openings(*db, 0), 1500000);
    EXPECT_EQ(Openings(*db, 1), 1500000);
    EXPECT_EQ(db->QueryValue(R"(SELECT "期首現金残高" || '/' || "期首預金残高" FROM "会計設定")").Text(), "300000/1000000");
    EXPECT_GE(LineOf(f.List3, "282 "), 0);

    // The company's bank account: 三井住友 神保町 is put in use in the bank master first.
    f.Command9.UserClick();
    auto* master = windows_.Find<Form11>("Form11");
    ASSERT_NE(master, nullptr) << host_.LastMessage();
    master->List1.UserSelect(LineOf(master->List1, "0009"));
    master->Check1[0].UserClick();
    master->Command1[0].UserClick();
    master->List2.UserSelect(LineOf(master->List2, "三井住友", "神保町"));
    master->Check1[1].UserClick();
    master->Command2[0].UserClick();
    ExpectNoMessage("bank master");
    master->Command1[9].UserClick();
    windows_.Collect();
    EXPECT_EQ(Number(*db, R"(SELECT "使用銀行" + (SELECT "使用支店" FROM "T_支店" WHERE "支店コード" = '0009001')
                               FROM "T_銀行" WHERE "銀行コード" = '0009')"),
              2);
    // The open setup window keeps the bank lists it loaded with: it is closed and opened again.
    f.Command5[1].UserClick();
    windows_.Collect();
    menu.FindControl("Command2(4)")->UserClick();
    setup = windows_.Find<Form31>("Form31");
    ASSERT_NE(setup, nullptr) << host_.LastMessage();
    Form31& f2 = *setup;
    f2.Command5[0].UserClick();  // 編集
    f2.SSTab1.UserSelectTab(Form31::kAccountsPage);
    f2.Combo2[0].UserEdit("三井住友");
    f2.Combo2[1].UserEdit("神保町");
    f2.Combo2[2].UserEdit("普通預金");
    f2.Text3[0].UserEdit("1000000");
    f2.Command8[1].UserClick();  // 登録
    ExpectNoMessage("company bank account");
    EXPECT_EQ(db->QueryValue(R"(SELECT group_concat("銀行コード" || '/' || "支店コード" || '/' || "種別" || '/' || "期首残高")
                                FROM "T_取引銀行")")
                  .Text(),
              "0009/0009001/普通預金/1000000");
    f2.Command5[1].UserClick();  // 終了, still in edit mode
    windows_.Collect();

    // 3. 仕訳入力: a cash sale with its tax, a purchase paid from the bank, an expense in cash.
    host_.SetNow({{2026, 4, 30}, 18, 0, 0});
    menu.FindControl("Command2(1)")->UserClick();
    auto* entry = windows_.Find<Form9>("Form9");
    ASSERT_NE(entry, nullptr) << host_.LastMessage();
    Form9& j = *entry;
    ExpectNoMessage("journal window");
    // The setup window was closed in edit mode: the journal window opens in it.
    ASSERT_EQ(j.Command1[4].Caption(), "編集解除");
    ASSERT_TRUE(j.Text1[0].Enabled());
    auto line = [&](int i, const char* description, const char* debit, const char* amount, const char* credit) {
        Enter(j, j.Text1[i], description, j.Check1);
        Enter(j, j.Combo1[i], debit, j.Check1);
        Enter(j, j.Combo7[i], credit, j.Check1);
        if (*amount) Enter(j, j.Text8[i], amount, j.Check1);
    };
    auto date = [&](const char* day) {
        j.Combo2[0].setText("2026年");
        j.Combo2[1].setText("4月");
        j.Combo2[2].setText(day);
    };
    date("10日");
    line(0, "店頭売上", "現金", "100000", "売上高");
    line(1, "消費税", "現金", "", "仮受消費税");
    EXPECT_EQ(j.Text9[1].Text(), "10000");  // the tax on the line above
    j.Command1[1].UserClick();  // 登録
    ExpectNoMessage("cash sale");

    j.Command1[0].UserClick();  // 入力クリア
    date("20日");
    line(0, "商品仕入", "仕入高", "50000", "普通預金");
    Enter(j, j.Combo8[0], "三井住友", j.Check1);
    Enter(j, j.Combo9[0], "神保町", j.Check1);
    line(1, "消費税", "仮払消費税", "", "普通預金");
    Enter(j, j.Combo8[1], "三井住友", j.Check1);
    Enter(j, j.Combo9[1], "神保町", j.Check1);
    EXPECT_EQ(j.Text8[1].Text(), "5000");
    j.Command1[1].UserClick();
    ExpectNoMessage("bank payment");

    j.Command1[0].UserClick();
    date("25日");
    line(0, "文具", "消耗品費", "3000", "現金");
    line(1, "消費税", "仮払消費税", "", "現金");
    j.Command1[1].UserClick();
    ExpectNoMessage("expense");
    EXPECT_EQ(Number(*db, R"(SELECT count(DISTINCT "伝票番号") FROM "T_仕訳")"), 3);

    // The expense recalled from the journal list and corrected: 4,000 and its tax 400.
    const int expenseLine = LineOf(j.List2, "", "文具");
    ASSERT_GE(expenseLine, 0);
    j.List2.UserSelect(expenseLine);
    ASSERT_EQ(j.Text1[0].Text(), "文具");
    Enter(j, j.Text8[0], "4000", j.Check1);
    j.Text8[1].setText("");
    j.Text9[1].setText("");
    line(1, "消費税", "仮払消費税", "", "現金");
    EXPECT_EQ(j.Text8[1].Text(), "400");
    j.Command1[2].UserClick();  // 更新
    ExpectNoMessage("correction");
    EXPECT_EQ(Number(*db, R"(SELECT count(*) FROM "T_仕訳")"), 6);
    EXPECT_EQ(Number(*db, R"(SELECT sum("入金") FROM "T_仕訳" WHERE "摘要" IN ('文具', '消費税') AND "貸方コード" = '101')"),
              4400);
    EXPECT_EQ(Number(*db, R"(SELECT count(*) FROM "T_仕訳" WHERE "入金" <> "出金")"), 0);
    j.Command1[9].UserClick();
    windows_.Collect();

    // 4. 決算処理: the trial balance is even and equal to the journal's sums; each account's
    // balance is its opening plus the journal.
    host_.SetNow({{2027, 4, 10}, 10, 0, 0});
    menu.FindControl("Command2(6)")->UserClick();
    auto* closingWindow = windows_.Find<Form34>("Form34");
    ASSERT_NE(closingWindow, nullptr) << host_.LastMessage();
    Form34& closing = *closingWindow;
    closing.Command1[12].UserClick();
    ExpectNoMessage("closing");
    const auto [debit, credit] = TrialBalanceTotals(closing);
    EXPECT_EQ(debit, credit);
    EXPECT_EQ(debit, Number(*db, R"(SELECT sum("入金") FROM "T_仕訳")"));
    EXPECT_EQ(credit, Number(*db, R"(SELECT sum("出金") FROM "T_仕訳")"));
    EXPECT_EQ(debit, 110000 + 55000 + 4400);
    EXPECT_EQ(Number(*db, R"(
        SELECT count(*) FROM "T_勘定科目" a WHERE a."適用" <> 0 AND a."期末残高" <> a."期首残高" +
            (CASE a."借貸区分" WHEN 0 THEN 1 ELSE -1 END) *
            ((SELECT coalesce(sum("入金"), 0) FROM "T_仕訳" WHERE "借方コード" = a."勘定科目コード") -
             (SELECT coalesce(sum("出金"), 0) FROM "T_仕訳" WHERE "貸方コード" = a."勘定科目コード")))"),
              0);
    EXPECT_EQ(Closing(*db, "101"), 300000 + 110000 - 4400);
    EXPECT_EQ(Closing(*db, "103"), 1000000 - 55000);
    EXPECT_EQ(Closing(*db, "282"), 200000);
    EXPECT_EQ(Closing(*db, "147"), 5400);
    EXPECT_EQ(Closing(*db, "311"), 10000);
    closing.Command1[9].UserClick();
    windows_.Collect();

    // The year update makes 「山手商店第2期.mdb」, opening where the first period closed.
    menu.FindControl("Command2(5)")->UserClick();
    auto* update = windows_.Find<Form37>("Form37");
    ASSERT_NE(update, nullptr) << host_.LastMessage();
    host_.QueueAnswer(MsgResult::Yes);
    update->Command1[0].UserClick();
    EXPECT_EQ(host_.LastMessage(), Form37::kDone);
    ASSERT_TRUE(stdfs::exists(DataPath("山手商店第2期.mdb")));
    auto next = Database::Open(DataPath("山手商店第2期.mdb"));
    EXPECT_EQ(Openings(*next, 0), 1556000);
    EXPECT_EQ(Openings(*next, 1), 1556000);
    EXPECT_EQ(Opening(*next, "101"), 405600);
    EXPECT_EQ(Opening(*next, "991"), 100000 - 50000 - 4000);
    EXPECT_EQ(next->QueryValue(R"(SELECT group_concat("期首残高") FROM "T_取引銀行")").Text(), "945000");
    EXPECT_EQ(next->QueryValue(R"(SELECT "事業所名" || ' ' || "会計年度" || ' ' || "会計期間開始日" || ' ' ||
                                         "会計期間終了日" FROM "会計設定")")
                  .Text(),
              "山手商店 2 2027-04-01 2028-03-31");
    update->Command1[1].UserClick();
    windows_.Collect();
    EXPECT_EQ(menu.PeriodFileNames(),
              (std::vector<std::string>{"さくら商事第1期.mdb", "山手商店第1期.mdb", "山手商店第2期.mdb"}));
}

}  // namespace
}  // namespace zorv::testing
