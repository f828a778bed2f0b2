// The setup window: its load on its own period file, edit mode, the choice lists and the
// select-on-focus variants, and the company data and fiscal period stored as they are left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "shell/menu_fixture.h"
#include "shell/period_db.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

class Form31Test : public Form31Fixture {};

// --- Typing not yet stored ---

// What closing the window would lose (the menu asks before it opens the window on another
// period): a box of 会社基本情報 that holds other than the file (stored when left), or a row stored
// by a button that changed since it last showed the file (picked, emptied or stored).
TEST_F(Form31Test, TypingNotYetStoredIsABoxOrRowChangedSinceItShowedTheFile) {
    auto type = [](Form31& form, auto& box, const std::string& text) {
        form.UserFocus(box);
        box.UserEdit(text);
        return box.Text() == text;
    };
    const struct {
        const char* name;
        int page;
        std::function<bool(Form31&)> typeInto;  // true when the box took the typing
        std::function<void(Form31&)> back;      // shows the file again (none: nothing asked)
    } cases[] = {
        {"事業所名", Form31::kCompanyPage, [&](Form31& f) { return type(f, f.Text11[2], "新商店"); },
         [this](Form31&) { Leave(); }},
        {"会計年度", Form31::kCompanyPage, [&](Form31& f) { return type(f, f.Text7[0], "2"); },
         [this](Form31&) { Leave(); }},
        {"定型仕訳", Form31::kTemplatesPage, [&](Form31& f) { return type(f, f.Text1[0], "家賃"); },
         [](Form31& f) { f.Command1[0].UserClick(); }},
        {"取引先", Form31::kCustomersPage, [&](Form31& f) { return type(f, f.Text10[0], "山田商事"); },
         [](Form31& f) { f.Command3[0].UserClick(); }},
        {"消費税率表", Form31::kTaxPage, [&](Form31& f) { return type(f, f.Text2[0], "12"); }, {}},
        {"固定資産", Form31::kAssetsPage, [&](Form31& f) { return type(f, f.Text4[1], "車両"); },
         [](Form31& f) { f.Command6[1].UserClick(); }},
        {"リース資産", Form31::kAssetsPage, [&](Form31& f) { return type(f, f.Text6[1], "複合機"); },
         [](Form31& f) { f.Command7[1].UserClick(); }},
        {"勘定科目", Form31::kAccountsPage,
         [&](Form31& f) {
             f.List2.UserSelect(0);
             return !f.HoldsUnstoredTyping() && type(f, f.Text5[1], "雑費２");
         },
         [](Form31& f) { f.List2.UserSelect(1); }},
        {"取引銀行", Form31::kAccountsPage, [&](Form31& f) { return type(f, f.Combo2[0], "みずほ"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form31& form = OpenOnTab(c.page);
        EXPECT_FALSE(form.HoldsUnstoredTyping());
        ASSERT_TRUE(c.typeInto(form));
        EXPECT_TRUE(form.HoldsUnstoredTyping());
        if (c.back) {
            c.back(form);
            EXPECT_FALSE(form.HoldsUnstoredTyping());
        }
        windows_->Unload(form);
        windows_->Collect();
    }
    EXPECT_EQ(Stored("事業所名"), "新商店");  // left, so stored
}

// --- Load ---

TEST_F(Form31Test, LoadShowsTheCompanyPeriodAndTaxSettingsWithEditModeOff) {
    db_->Execute(R"(UPDATE "会計設定" SET "フリガナ" = 'テストショウテン', "決算報告日" = '2025-05-31',
                    "申告区分" = '2', "処理方法" = '9', "消費税計算" = NULL, "端数処理" = '3')");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 100 WHERE "勘定科目名" = '現金')");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 250 WHERE "勘定科目名" = '普通預金')");
    // Six rates, one without a date (the table's order puts it first).
    db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率") VALUES ('1989-04-01', 3), (NULL, 4),
                    ('1997-04-01', 5), ('2014-04-01', 8), ('2019-10-01', 10), ('2030-01-01', 12))");
    Shared().EditEnabled = true;  // left on by another window
    Form31& form = Open();

    EXPECT_EQ(form.Caption(), "テスト商店 第1期　会計 会計初期設定");
    EXPECT_EQ(form.Label1.Caption(), "テスト商店");
    EXPECT_EQ(form.SSTab1.Tabs(), 7);
    EXPECT_EQ(form.SSTab1.TabCaption(0), "取引先管理");
    EXPECT_EQ(form.SSTab1.TabCaption(5), "固定資産／リース資産管理");
    EXPECT_EQ(form.SSTab1.Tab(), Form31::kCompanyPage);
    EXPECT_FALSE(Shared().EditEnabled);
    EXPECT_EQ(form.Command5[0].Caption(), "編集");

    EXPECT_EQ(form.Text11[1].Text(), "テストショウテン");
    EXPECT_EQ(form.Text11[2].Text(), "テスト商店");
    EXPECT_EQ(form.Text11[0].Text(), "");
    EXPECT_FALSE(form.Text11[13].Visible());
    EXPECT_EQ(form.Text7[0].Text(), "1");
    EXPECT_EQ(form.Combo12[0].Text() + form.Combo12[1].Text() + form.Combo12[2].Text(), "2024年04月01日");
    EXPECT_EQ(form.Combo13[0].Text() + form.Combo13[1].Text() + form.Combo13[2].Text(), "2025年03月31日");
    EXPECT_EQ(form.Combo3[0].Text() + form.Combo3[1].Text() + form.Combo3[2].Text(), "2025年05月31日");
    EXPECT_EQ(form.Label4[0].Caption(), "令和6年");
    EXPECT_EQ(form.Label4[1].Caption(), "令和7年");
    EXPECT_EQ(form.Label4[14].Caption(), "令和7年");

    // The opening cash is written at every load, edit mode or not.
    EXPECT_EQ(Stored("期首現金残高"), "100");
    EXPECT_EQ(Stored("期首預金残高"), "250");
    EXPECT_EQ(form.Text7[1].Text(), "100");
    EXPECT_EQ(form.Text7[3].Text(), "350");
    EXPECT_FALSE(form.Text7[1].Enabled());

    EXPECT_TRUE(form.Option1[1].Value());
    EXPECT_TRUE(form.Option2[1].Value());  // an unknown code keeps 内税
    EXPECT_TRUE(form.Option4[1].Value());
    EXPECT_TRUE(form.Option5[2].Value());
    const char* years[] = {"", "1989年", "1997年", "2014年", "2019年"};
    const char* rates[] = {"", "3", "5", "8", "10"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.Combo14[i].Text(), years[i]) << i;
        EXPECT_EQ(form.Text2[i].Text(), rates[i]) << i;
        EXPECT_EQ(form.Text12[i].Text(), "") << i;
    }
    EXPECT_EQ(form.Combo15[4].Text() + form.Combo16[4].Text(), "10月01日");
}

TEST_F(Form31Test, MissingValuesLeaveTheirBoxesEmpty) {
    db_->Execute(R"(UPDATE "会計設定" SET "事業所名" = NULL, "会計年度" = 0, "会計期間開始日" = NULL)");
    Form31& form = Open();
    EXPECT_EQ(form.Caption(), " 第0期　会計 会計初期設定");
    EXPECT_EQ(form.Label1.Caption(), "");
    EXPECT_EQ(form.Text7[0].Text(), "");
    EXPECT_EQ(form.Combo12[0].Text(), "");
    EXPECT_EQ(form.Label4[0].Caption(), "yy/mm/dd");
    EXPECT_EQ(form.Combo12[2].ListCount(), 31);  // no start date: a full month of days
    EXPECT_TRUE(form.Option1[2].Value());
    EXPECT_TRUE(form.Option5[0].Value());
}

TEST_F(Form31Test, TheLoadsWriteRefusedByTheFileIsToldAndTheWindowOpensForReading) {
    DefaultWorkspace()->defaultOptions.busyTimeoutMs = 150;
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "locked");
        DefaultWorkspace()->defaultOptions.readOnly = readOnly;
        if (!readOnly) db_->Execute("BEGIN IMMEDIATE");
        host_.ClearRecord();
        Window* window = ShowFunctionWindow(*windows_, "Form31");
        if (!readOnly) db_->Execute("ROLLBACK");
        ASSERT_NE(window, nullptr);
        auto& form = static_cast<Form31&>(*window);
        EXPECT_NE(host_.LastMessage().find("保存されていません"), std::string::npos) << host_.LastMessage();
        EXPECT_EQ(form.Text11[2].Text(), "テスト商店");
        EXPECT_EQ(Stored("期首現金残高"), "(null)");
        windows_->Unload(form);
        windows_->Collect();
    }
}

TEST_F(Form31Test, TheMenuOpensItAndTheBankMasterIsNotThereYet) {
    Window* window = ShowFunctionWindow(*windows_, "Form31");
    ASSERT_NE(window, nullptr) << host_.LastMessage();
    auto& form = static_cast<Form31&>(*window);
    form.SSTab1.setTab(Form31::kAccountsPage);
    form.Command9.UserClick();
    EXPECT_EQ(host_.LastMessage(), kWindowNotAvailable);
    form.Command5[1].UserClick();
    windows_->Collect();
    EXPECT_FALSE(windows_->IsLoaded("Form31"));
}

// --- Edit mode ---

TEST_F(Form31Test, TheEditButtonFollowsTheFlagAndDisablesNothing) {
    Form31& form = Open();
    form.Text5[1].setEnabled(false);  // as the account pick leaves a fixed name
    form.Command5[0].UserClick();
    EXPECT_TRUE(Shared().EditEnabled);
    EXPECT_EQ(form.Command5[0].Caption(), "編集解除");
    EXPECT_TRUE(form.Text5[1].Enabled());
    form.Command5[0].UserClick();
    EXPECT_FALSE(Shared().EditEnabled);
    EXPECT_EQ(form.Command5[0].Caption(), "編集");
    EXPECT_TRUE(form.Text11[0].Enabled());
    EXPECT_TRUE(form.Combo12[0].Enabled());

    // Another window switched the flag on: the first press switches it off.
    Shared().EditEnabled = true;
    form.Command5[0].UserClick();
    EXPECT_FALSE(Shared().EditEnabled);
    EXPECT_EQ(form.Command5[0].Caption(), "編集");
    // A print left the flag off under "編集解除": the press switches it on.
    form.Command5[0].UserClick();
    Shared().EditEnabled = false;
    form.Command5[0].UserClick();
    EXPECT_TRUE(Shared().EditEnabled);
    EXPECT_EQ(form.Command5[0].Caption(), "編集解除");
}

TEST_F(Form31Test, TheWindowKeepsItsFileAfterAnotherWindowLoadsAnotherPeriodFile) {
    Form31& form = OpenForEdit();
    const std::string other = folder_ + "/テスト第2期.mdb";
    {
        auto second = CreatePeriodFile(other);
        second->Execute(R"(INSERT INTO "会計設定" (rid, "事業所名") VALUES (1, '別会社'))");
    }
    Shared().CurrentDatabasePath = other;
    OpenWindowDatabase();  // another function window's load
    Enter(form.Text11[4], "東京都千代田区");
    EXPECT_EQ(Stored("住所1"), "東京都千代田区");
    auto second = Database::Open(other);
    EXPECT_TRUE(second->QueryValue(R"(SELECT "住所1" FROM "会計設定")").IsNull());
}

// --- Choice lists and focus ---

TEST_F(Form31Test, ChoiceListsFollowTheClockTheStoredMonthsAndTheChart) {
    db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2024-02-10', "会計期間終了日" = '2025-03-31',
                    "決算報告日" = '2025-06-30')");
    db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "小分類", "借貸区分", "適用", "相方有無")
                    VALUES ('212', '未払金', '他流動負債', 1, 1, 1), ('213', '', '他流動負債', 1, 1, 1),
                           ('151', '車両運搬具', '有形固定資産', 0, 1, 0))");
    db_->Execute(R"(INSERT INTO "預金種別" ("種別") VALUES ('普通預金'), ('当座預金'))");
    Form31& form = Open();

    EXPECT_EQ(Items(form.Combo12[0]), (std::vector<std::string>{"2023年", "2024年"}));
    EXPECT_EQ(Items(form.Combo13[0]), (std::vector<std::string>{"2024年", "2025年"}));
    EXPECT_EQ(Items(form.Combo3[0]), (std::vector<std::string>{"2024年", "2025年"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Items(form.Combo14[i]),
                  (std::vector<std::string>{"2024年", "2025年", "2026年", "2027年", "2028年"}));
    EXPECT_EQ(form.Combo12[1].List(0), "1月");
    EXPECT_EQ(form.Combo12[2].ListCount(), 29);  // February of a leap year
    EXPECT_EQ(form.Combo13[2].ListCount(), 31);
    EXPECT_EQ(form.Combo3[2].ListCount(), 31);  // the end date's month, not June's
    EXPECT_EQ(form.Combo16[0].ListCount(), 31);
    EXPECT_EQ(form.Combo10[1].List(30), "31日");
    EXPECT_EQ(Items(form.Combo10[2]), (std::vector<std::string>{"30日後", "60日後", "90日後"}));
    EXPECT_EQ(Items(form.Combo10[3]), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Items(form.Combo4), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(Items(form.Combo2[0]), (std::vector<std::string>{"みずほ"}));
    EXPECT_EQ(Items(form.Combo9[9]), (std::vector<std::string>{"東京"}));
    EXPECT_EQ(Items(form.Combo2[2]), (std::vector<std::string>{"普通預金", "当座預金"}));
    EXPECT_EQ(form.Combo11[0].ListCount(), 2);

    // 未払金 stands on both sides, 買掛金 on its own, the nameless account nowhere.
    auto has = [](const ListControl& list, const std::string& name) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == name) return true;
        return false;
    };
    EXPECT_TRUE(has(form.Combo1[3], "未払金"));
    EXPECT_TRUE(has(form.Combo7[3], "未払金"));
    EXPECT_FALSE(has(form.Combo1[3], "買掛金"));
    EXPECT_TRUE(has(form.Combo7[3], "買掛金"));
    EXPECT_FALSE(has(form.Combo1[3], ""));
    EXPECT_FALSE(has(form.Combo7[3], ""));
    EXPECT_EQ(Items(form.Combo6[1]), (std::vector<std::string>{"車両運搬具"}));
    EXPECT_EQ(Items(form.Combo17[0]), (std::vector<std::string>{"車両運搬具"}));
    EXPECT_EQ(form.Combo6[7].List(19), "20.00");
}

TEST_F(Form31Test, WithoutCustomersTheTemplateCustomerListsAreEmpty) {
    db_->Execute(R"(DELETE FROM "T_取引先")");
    Form31& form = Open();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(form.Combo11[i].ListCount(), 0);
}

TEST_F(Form31Test, FocusSelectsTheTextByEachVariant) {
    Form31& form = Open();
    form.SSTab1.setTab(Form31::kTemplatesPage);
    auto selected = [&](auto& box, const std::string& text) {
        box.setText(text);
        box.setSelLength(0);
        form.UserFocus(form.Check3);
        form.UserFocus(box);
        return box.SelLength();
    };
    struct Case {
        const char* name;
        std::function<int()> focus;
        int whileOff, whileOn;
    };
    const std::vector<Case> cases = {
        {"debit account with a text", [&] { return selected(form.Combo1[2], "現金"); }, 0, 2},
        {"debit account empty", [&] { return selected(form.Combo1[2], ""); }, 0, 0},
        {"bank", [&] { return selected(form.Combo8[0], "みずほ"); }, 3, 3},
        {"branch", [&] { return selected(form.Combo9[0], "東京"); }, 0, 2},
        {"description", [&] { return selected(form.Text1[0], "家賃"); }, 0, 2},
        {"debit total", [&] { return selected(form.Text8[10], "1,000"); }, 0, 0},
        {"customer", [&] { return selected(form.Combo11[0], "山田商事"); }, 0, 4},
    };
    for (bool on : {false, true}) {
        Shared().EditEnabled = on;
        for (const Case& c : cases) EXPECT_EQ(c.focus(), on ? c.whileOn : c.whileOff) << c.name << " on=" << on;
    }
}

// --- Company data and fiscal period ---

TEST_F(Form31Test, CompanyFieldsAreStoredOnLeaveOnlyInEditMode) {
    Form31& form = Open();
    Enter(form.Text11[5], "さくらビル");
    EXPECT_EQ(Stored("住所2"), "(null)");

    form.Command5[0].UserClick();
    Enter(form.Text11[5], "さくらビル");
    Enter(form.Text11[12], "");
    Enter(form.Text11[2], "新商店");
    EXPECT_EQ(Stored("住所2"), "さくらビル");
    EXPECT_EQ(Stored("会社Eメール"), "");
    EXPECT_EQ(Stored("事業所名"), "新商店");
    EXPECT_EQ(form.Label1.Caption(), "新商店");
    EXPECT_EQ(form.Caption(), "テスト商店 第1期　会計 会計初期設定");  // until the period is stored
    Enter(form.Text7[0], "12");
    EXPECT_EQ(Stored("会計年度"), "12");
    EXPECT_EQ(form.Caption(), "新商店 第12期　会計 会計初期設定");
}

TEST_F(Form31Test, CorporateNumberIsEmptyOrThirteenCharacters) {
    Form31& form = OpenForEdit();
    db_->Execute(R"(UPDATE "会計設定" SET "法人番号" = '1234567890123')");
    struct Case {
        const char* text;
        bool stored;
    };
    const Case cases[] = {{"123456789012", false}, {"12345678901234", false}, {"", true},
                          {"１２３４５６７８９０１２３", true}, {"9876543210987", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string before = Stored("法人番号");
        host_.ClearRecord();
        Enter(form.Text11[0], c.text);
        if (c.stored) {
            EXPECT_EQ(Stored("法人番号"), c.text);
            EXPECT_TRUE(host_.Messages().empty());
        } else {
            EXPECT_EQ(Stored("法人番号"), before);
            ASSERT_EQ(host_.Messages().size(), 1u);
            EXPECT_EQ(host_.Messages()[0].text, "法人番号は１３桁です");
            EXPECT_EQ(host_.Messages()[0].title, "会社台帳");
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(form.ActiveControl(), &form.Text11[0]);
        }
    }
}

TEST_F(Form31Test, PeriodNumberTakesOnlyAWholeNumberOfTheFieldsRange) {
    Form31& form = OpenForEdit();
    for (const char* bad : {"abc", "1.5", "2147483648", "1e3", "-"}) {
        SCOPED_TRACE(bad);
        host_.ClearRecord();
        Enter(form.Text7[0], bad);
        EXPECT_EQ(Stored("会計年度"), "1");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_TRUE(host_.Messages().empty());
        EXPECT_EQ(form.ActiveControl(), &form.Text7[0]);
    }
    Enter(form.Text7[0], "");
    EXPECT_EQ(Stored("会計年度"), "1");
    Enter(form.Text7[0], "2");
    for (const char* below : {"0", "-1", "-2147483648"}) {  // the period files start at 第1期
        SCOPED_TRACE(below);
        host_.ClearRecord();
        Enter(form.Text7[0], below);
        EXPECT_EQ(Stored("会計年度"), "2");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(form.ActiveControl(), &form.Text7[0]);
    }
    Enter(form.Text7[0], " 7 ");
    EXPECT_EQ(Stored("会計年度"), "7");
}

TEST_F(Form31Test, LeavingAMonthBoxKeepsADayThatStillExists) {
    // No end date: the start date moves freely.
    db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2024-03-31', "会計期間終了日" = NULL)");
    Form31& form = OpenForEdit();
    // Tabbing through the month box stores the date as it stands.
    form.UserFocus(form.Combo12[1]);
    Leave();
    EXPECT_EQ(Stored("会計期間開始日"), "2024-03-31");
    EXPECT_EQ(form.Combo12[2].Text(), "31日");
    EXPECT_EQ(form.Label4[0].Caption(), "2024年03月31日");

    // A month without the 31st starts on the 1st and offers its own days.
    Enter(form.Combo12[1], "4月");
    EXPECT_EQ(Stored("会計期間開始日"), "2024-04-01");
    EXPECT_EQ(form.Combo12[2].Text(), "01日");
    EXPECT_EQ(form.Combo12[2].ListCount(), 30);
    EXPECT_TRUE(Shared().EditEnabled);

    // A day the new month has is kept.
    Enter(form.Combo12[2], "15日");
    Enter(form.Combo12[1], "6月");
    EXPECT_EQ(Stored("会計期間開始日"), "2024-06-15");
    Enter(form.Combo12[0], "2025年");
    EXPECT_EQ(Stored("会計期間開始日"), "2025-06-15");
}

TEST_F(Form31Test, ADateThatIsNoCalendarDayStoresNothingAndSaysSo) {
    db_->Execute(R"(UPDATE "会計設定" SET "決算報告日" = '2025-05-31')");
    Form31& form = OpenForEdit();
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        ComboBox* changed;
    };
    // The report day taken from the end date's 31-day list, February's 30th, no number at all.
    const Case cases[] = {{"2025年", "06月", "31日", &form.Combo3[2]},
                          {"2025年", "02月", "30日", &form.Combo3[2]},
                          {"年", "05月", "31日", &form.Combo3[0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + c.month + c.day);
        host_.ClearRecord();
        form.Combo3[0].setText(c.year);
        form.Combo3[1].setText(c.month);
        form.Combo3[2].setText(c.day);
        form.UserFocus(*c.changed);
        Leave();
        EXPECT_EQ(Stored("決算報告日"), "2025-05-31");
        EXPECT_EQ(host_.LastMessage(), "日付が正しくありません");
        EXPECT_EQ(host_.BeepCount(), 1);
        // The box that was left has the focus back for the correction.
        EXPECT_EQ(form.ActiveControl(), c.changed);
        form.Combo3[0].setText("2025年");
        form.Combo3[1].setText("05月");
        form.Combo3[2].setText("31日");
        Leave();
    }
    // A valid one is stored and labelled with its era year and day.
    Enter(form.Combo3[0], "2025年");
    Enter(form.Combo3[1], "06月");
    EXPECT_EQ(Stored("決算報告日"), "2025-06-01");
    Enter(form.Combo3[2], "30日");
    EXPECT_EQ(Stored("決算報告日"), "2025-06-30");
    EXPECT_EQ(form.Label4[14].Caption(), "令和7年06月30日");
}

// A year the program cannot keep is refused like a day that does not exist: no question offers
// the other end of the period, nothing is stored, and the period the journal checks stays whole.
TEST_F(Form31Test, AYearOutsideTheProgramsYearsIsRefusedAndNothingIsStored) {
    Form31& form = OpenForEdit();
    struct Case {
        ControlArray<ComboBox>* date;
        const char* year;
    };
    // The fixture's period is 2024/04/01 to 2025/03/31, reported on no date yet.
    const Case cases[] = {
        {&form.Combo13, "0001年"}, {&form.Combo13, "1"},    {&form.Combo12, "9999年"}, {&form.Combo12, "9999"},
        {&form.Combo12, "1899年"}, {&form.Combo13, "3000年"}, {&form.Combo3, "0001年"},  {&form.Combo3, "10000年"},
        // years of their own that the other end of the period would have to leave
        {&form.Combo12, "2999年"}, {&form.Combo13, "1900年"},
    };
    form.Combo3[1].setText("05月");
    form.Combo3[2].setText("31日");
    for (const Case& c : cases) {
        ControlArray<ComboBox>& date = *c.date;
        SCOPED_TRACE(std::string(c.year) + " in " + date[0].Name());
        const std::string kept = date[0].Text();
        form.UserFocus(form.Command5[0]);  // away from the boxes that store
        const std::string before = ReadFileBytes(path_);
        host_.ClearRecord();
        Enter(date[0], c.year);
        ASSERT_EQ(host_.Messages().size(), 1u) << host_.LastMessage();
        EXPECT_EQ(host_.LastMessage(), "日付が正しくありません");
        EXPECT_EQ(host_.Messages().back().buttons, MsgButtons::Ok);
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_TRUE(ReadFileBytes(path_) == before) << "the file changed";
        EXPECT_EQ(form.ActiveControl(), &date[0]);
        date[0].setText(kept);
    }
    EXPECT_EQ(Stored("会計期間開始日"), "2024-04-01");
    EXPECT_EQ(Stored("会計期間終了日"), "2025-03-31");
    EXPECT_EQ(Stored("決算報告日"), "(null)");
    // The first and last years the program keeps are taken.
    Enter(form.Combo3[0], "1900年");
    EXPECT_EQ(Stored("決算報告日"), "1900-05-31");
    Enter(form.Combo3[0], "2999年");
    EXPECT_EQ(Stored("決算報告日"), "2999-05-31");
}

TEST_F(Form31Test, DatesAreNotStoredWithAnEmptyPartOrOutsideEditMode) {
    db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2025-04-01')");
    Form31& form = Open();
    Enter(form.Combo13[0], "2026年");
    EXPECT_EQ(Stored("会計期間終了日"), "2025-03-31");
    EXPECT_FALSE(Shared().EditEnabled);

    form.Command5[0].UserClick();
    form.Combo13[2].setText("");
    Enter(form.Combo13[0], "2026年");
    EXPECT_EQ(Stored("会計期間終了日"), "2025-03-31");
    Enter(form.Combo13[2], "31日");
    EXPECT_EQ(Stored("会計期間終了日"), "2026-03-31");
    EXPECT_EQ(form.Label4[1].Caption(), "令和8年");
}

TEST_F(Form31Test, APeriodRunsForwardForOneYearAtTheMost) {
    // The fixture's period: 2024/04/01 to 2025/03/31.
    Form31& form = OpenForEdit();
    struct Case {
        ControlArray<ComboBox>* date;
        int box;
        const char* text;
        const char* offered;  // the other end the question offers
    };
    const Case cases[] = {
        {&form.Combo12, 0, "2025年", "終了日を2026/03/31"},  // the start after the end
        {&form.Combo13, 0, "2026年", "開始日を2025/04/01"},  // two years
        {&form.Combo13, 0, "2023年", "開始日を2022/04/01"},  // the end before the start
        {&form.Combo13, 1, "04月", "開始日を2024/04/02"},    // 2025/04/01 is a day too far
        {&form.Combo12, 1, "03月", "終了日を2025/02/28"},    // 2024/03/01 is a month too early
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        ControlArray<ComboBox>& date = *c.date;
        const std::string kept[] = {date[0].Text(), date[1].Text(), date[2].Text()};
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::No);
        const std::string before = ReadFileBytes(path_);
        Enter(date[c.box], c.text);
        ASSERT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), std::string("会計期間は開始日から終了日まで１年以内にしてください\n") + c.offered +
                                           "にします　よろしいですか？");
        EXPECT_EQ(host_.Messages().back().title, "会計期間");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(form.ActiveControl(), &date[c.box]);
        EXPECT_TRUE(ReadFileBytes(path_) == before) << "the file changed";
        for (int i = 0; i < 3; ++i) date[i].setText(kept[i]);
        form.UserFocus(form.Command5[0]);  // away to a box that stores nothing
    }
    EXPECT_EQ(Stored("会計期間開始日"), "2024-04-01");
    EXPECT_EQ(Stored("会計期間終了日"), "2025-03-31");

    // Yes moves the other end with it, in the same write: a period moves one box at a time.
    host_.QueueAnswer(MsgResult::Yes);
    Enter(form.Combo12[0], "2025年");
    EXPECT_EQ(Stored("会計期間開始日"), "2025-04-01");
    EXPECT_EQ(Stored("会計期間終了日"), "2026-03-31");
    EXPECT_EQ(form.Combo13[0].Text() + form.Combo13[1].Text() + form.Combo13[2].Text(), "2026年03月31日");
    EXPECT_EQ(form.Label4[1].Caption(), "令和8年");
    // A shorter period needs no question.
    Enter(form.Combo13[1], "02月");
    EXPECT_EQ(Stored("会計期間終了日"), "2026-02-01");
    EXPECT_EQ(host_.PendingAnswers(), 0);
}

}  // namespace
}  // namespace zorv::testing
