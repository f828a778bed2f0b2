// The fixed-asset register of the setup window: register, update, delete and the list; the
// charge preview and the calculation from the acquisition; the refusals; and the stored charge
// as the closing window's depreciation journal reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "shell/shared_state.h"
#include "shell/edit_mode.h"

namespace zorv::testing {
namespace {

class Form31FixedAssetTest : public Form31Fixture {
  protected:
    void SetUp() override {
        Form31Fixture::SetUp();
        db_->Execute(
            R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用") VALUES
            ('151', '車両運搬具', '資産の部', '固定資産', '有形固定資産', 0, 1),
            ('152', '工具器具備品', '資産の部', '固定資産', '有形固定資産', 0, 1),
            ('153', '土地', '資産の部', '固定資産', '有形固定資産', 0, 0),
            ('641', '減価償却費', '経常損益', '販売管理費', '販売管理費', 0, 1))");
    }

    Form31& Open(bool editing = true) { return OpenOnTab(Form31::kAssetsPage, editing); }
    // The user types into a box and leaves it for the note box (or the number box).
    template <class Box>
    void Enter(Box& box, const std::string& text) {
        form_->UserFocus(box);
        box.UserEdit(text);
        form_->UserFocus(&box == static_cast<Control*>(&form_->Text4[6]) ? form_->Text4[0] : form_->Text4[6]);
    }
    // A straight-line car of 1,000,000 yen bought on 2024-10-15, typed into the row.
    void TypeCar(const std::string& number = "A-01") {
        Form31& f = *form_;
        Enter(f.Text4[0], number);
        Enter(f.Text4[1], "営業車");
        Enter(f.Combo6[0], "1");
        Enter(f.Combo6[1], "車両運搬具");
        Enter(f.Combo6[2], "2024年");
        Enter(f.Combo6[3], "10月");
        Enter(f.Combo6[4], "15日");
        Enter(f.Combo6[5], "定額法");
        Enter(f.Combo6[6], "5年");
        Enter(f.Combo6[7], "20.00");
        Enter(f.Text4[2], "1,000,000");  // seeds 期首残存価格
    }
    void Press(int index) { form_->Command6[index].UserClick(); }
    std::string Stored(const std::string& field, int rid = 1) {
        Value v = db_->QueryValue("SELECT \"" + field + "\" FROM \"T_固定資産\" WHERE rid = " + std::to_string(rid));
        return v.IsNull() ? "(null)" : v.Text();
    }
    void InsertAsset(const std::string& values) {
        db_->Execute(R"(INSERT INTO "T_固定資産" ("管理番号", "名称", "数量", "勘定科目コード", "取得年月日", "取得価格",
                        "償却方法", "耐用年数", "償却率", "残存価格", "保証率", "減価償却費") VALUES )" +
                     values);
    }

};

TEST_F(Form31FixedAssetTest, RegisterClickUpdateAndDeleteTheSelectedAsset) {
    Form31& f = Open();
    TypeCar();
    EXPECT_EQ(f.Text4[3].Text(), "1,000,000") << "leaving 取得価格 seeds 期首残存価格";
    Press(2);
    ASSERT_EQ(Count("T_固定資産"), 1);
    EXPECT_EQ(Stored("勘定科目コード"), "151");
    EXPECT_EQ(Stored("取得年月日"), "2024-10-15");
    EXPECT_EQ(Stored("取得価格"), "1000000");
    EXPECT_EQ(Stored("耐用年数"), "5");
    EXPECT_EQ(Stored("償却率"), "20");
    EXPECT_EQ(Stored("残存価格"), "1000000");
    EXPECT_EQ(Stored("保証率"), "(null)");
    EXPECT_EQ(Stored("減価償却費"), "(null)");
    ASSERT_EQ(f.List5.ListCount(), 1);
    EXPECT_EQ(f.List5.List(0), std::string("A-01       営業車           ") + "   1    " + "車両運搬具   " +
                                   " 2024/10/15         " + "     1,000,000 " + "定額法    " + "  5年  \u3000" +
                                   "20.000  " + "         " + " 1,000,000" + "          " + " " + "          " +
                                   " " + "          ");

    // A second asset; then the first line is recalled, corrected and kept.
    TypeCar("A-02");
    Press(2);
    ASSERT_EQ(f.List5.ListCount(), 2);
    EXPECT_EQ(f.List5.ListIndex(), -1);
    Press(3);
    EXPECT_EQ(host_.LastMessage(), "リストボックスが選択されていません");
    f.List5.UserSelect(0);
    EXPECT_EQ(f.Text4[0].Text(), "A-01");
    EXPECT_EQ(f.Combo6[3].Text(), "10月");
    EXPECT_EQ(f.Combo6[7].Text(), "20.000");
    EXPECT_EQ(f.Text4[4].Text(), "") << "a guarantee rate without a value shows empty";
    Enter(f.Text4[5], "100,000");
    Enter(f.Combo6[1], "工具器具備品");
    Press(3);
    EXPECT_EQ(Stored("減価償却費", 1), "100000");
    EXPECT_EQ(Stored("勘定科目コード", 1), "152");
    EXPECT_EQ(Stored("減価償却費", 2), "(null)") << "the other asset is untouched";

    // The same line clicked again shows what was kept; 削除 asks first.
    f.List5.UserSelect(1);
    f.List5.UserSelect(0);
    EXPECT_EQ(f.Text4[5].Text(), "100,000");
    host_.QueueAnswer(MsgResult::No);
    Press(4);
    EXPECT_EQ(host_.Messages().back().title, "固定資産台帳");
    EXPECT_EQ(Count("T_固定資産"), 2);
    f.List5.UserSelect(1);
    host_.QueueAnswer(MsgResult::Yes);
    Press(4);
    EXPECT_EQ(Count("T_固定資産"), 1);
    EXPECT_EQ(Stored("管理番号", 1), "A-01");
    EXPECT_EQ(f.List5.ListCount(), 1);
    Press(1);
    EXPECT_EQ(f.Text4[0].Text(), "");
    EXPECT_EQ(f.Combo6[5].Text(), "");
}

TEST_F(Form31FixedAssetTest, LeavingTheBookValuePreviewsTheCharge) {
    Form31& f = Open(false);  // the preview also works outside edit mode
    TypeCar();
    Enter(f.Text4[3], "1,000,000");
    EXPECT_EQ(f.Text4[5].Text(), "100,000") << "six months of 200,000";
    Enter(f.Combo6[5], "定率法");
    Enter(f.Combo6[7], "40.00");
    Enter(f.Text4[4], "10.800");
    Enter(f.Text4[3], "1,000,000");
    EXPECT_EQ(f.Text4[5].Text(), "200,000") << "six months of 400,000";
    EXPECT_EQ(Count("T_固定資産"), 0) << "a preview stores nothing";

    // A rate that is no number stops the preview at its own box.
    f.Combo6[7].UserEdit("abc");
    host_.ClearRecord();
    Enter(f.Text4[3], "900,000");
    EXPECT_EQ(host_.LastMessage(), "数値が正しくありません");
    EXPECT_EQ(f.ActiveControl(), &f.Combo6[7]);
    EXPECT_EQ(f.Text4[5].Text(), "200,000");
    f.Combo6[7].UserEdit("40.00");

    // A price leaves a typed book value alone; an empty, zero or non-numeric one is seeded.
    for (const char* before : {"", "0", "abc"}) {
        f.Text4[3].UserEdit(before);
        Enter(f.Text4[2], "2,000,000");
        EXPECT_EQ(f.Text4[3].Text(), "2,000,000") << before;
    }
    f.Text4[3].UserEdit("500,000");
    Enter(f.Text4[2], "3,000,000");
    EXPECT_EQ(f.Text4[3].Text(), "500,000");

    // A book value that is no number keeps the focus.
    host_.ClearRecord();
    f.UserFocus(f.Text4[3]);
    f.Text4[3].UserEdit("abc");
    f.UserFocus(f.Text4[6]);
    EXPECT_EQ(f.ActiveControl(), &f.Text4[3]);
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Form31FixedAssetTest, RefusalsStoreNothing) {
    Form31& f = Open();
    const struct {
        const char* what;
        Control* box;
        const char* text;
        int button;
        const char* message;
        Control* focus;  // where the focus goes back, or nullptr
    } cases[] = {
        {"empty name", &f.Text4[1], "", 2, "データが入力されていません", nullptr},
        {"no calendar day", &f.Combo6[4], "30日", 2, "日付が正しくありません", nullptr},
        {"a year of two digits", &f.Combo6[2], "19年", 2, "日付が正しくありません", nullptr},
        {"the year before the first", &f.Combo6[2], "1899年", 2, "日付が正しくありません", nullptr},
        {"the year after the last", &f.Combo6[2], "3000年", 2, "日付が正しくありません", nullptr},
        {"quantity no number", &f.Combo6[0], "x", 2, "数値が正しくありません", &f.Combo6[0]},
        {"rate no number", &f.Combo6[7], "abc", 2, "数値が正しくありません", &f.Combo6[7]},
        {"guarantee no number", &f.Text4[4], "1.2.3", 2, "数値が正しくありません", &f.Text4[4]},
        {"charge out of range", &f.Text4[5], "3,000,000,000", 2, "数値が正しくありません", &f.Text4[5]},
        {"life out of range", &f.Combo6[6], "40000年", 2, "数値が正しくありません", &f.Combo6[6]},
        {"account not in the chart", &f.Combo6[1], "車両", 2, "勘定科目名が登録されていません", nullptr},
        {"account not in use", &f.Combo6[1], "土地", 2, "勘定科目名が登録されていません", nullptr},
        {"update needs the life", &f.Combo6[6], "", 3, "データが入力されていません", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypeCar();
        if (c.button == 3) {
            Press(2);
            f.List5.UserSelect(0);
        }
        if (c.box == &f.Combo6[4]) f.Combo6[3].UserEdit("2月");
        f.UserFocus(*c.box);
        if (auto* text = dynamic_cast<TextBox*>(c.box)) text->UserEdit(c.text);
        if (auto* combo = dynamic_cast<ComboBox*>(c.box)) combo->UserEdit(c.text);
        const auto rows = Count("T_固定資産");
        const std::string before = c.button == 3 ? Stored("名称", static_cast<int>(rows)) : "";
        host_.ClearRecord();
        Press(c.button);
        EXPECT_EQ(host_.LastMessage(), c.message);
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(Count("T_固定資産"), rows);
        if (c.focus) {
            EXPECT_EQ(f.ActiveControl(), c.focus);
        }
        Press(1);
    }
    // 登録 with an empty life stores 0; outside edit mode nothing is written.
    TypeCar("B-01");
    f.Combo6[6].UserEdit("");
    Press(2);
    EXPECT_EQ(db_->QueryValue(R"(SELECT "耐用年数" FROM "T_固定資産" WHERE "管理番号" = 'B-01')").Text(), "0");
    f.Command5[0].UserClick();
    const auto rows = Count("T_固定資産");
    host_.ClearRecord();
    Press(2);
    f.List5.UserSelect(0);
    Press(3);
    Press(4);
    EXPECT_EQ(Count("T_固定資産"), rows);
    ASSERT_EQ(host_.Messages().size(), 3u);
    for (const auto& message : host_.Messages()) EXPECT_EQ(message.text, kNotInEditMode);
}

TEST_F(Form31FixedAssetTest, CalculationFromTheAcquisitionActsOnTheSelectedLine) {
    InsertAsset(R"(('C-01', '旋盤', 1, '152', '2022-04-01', 1000000, '定率法', 5, 40, 500000, 10.8, NULL),
                   ('C-02', '社用車', 1, '151', '2020-04-01', 1000000, '定額法', 5, 20, 1, NULL, NULL),
                   ('C-03', '倉庫', 1, '151', '2023-01-01', 1000000, '定額法', 0, 20, 800000, NULL, NULL))");
    Form31& f = Open(false);
    ASSERT_EQ(f.List5.ListCount(), 3);
    host_.ClearRecord();
    Press(0);
    EXPECT_EQ(host_.BeepCount(), 1) << "no line selected";
    EXPECT_TRUE(host_.Messages().empty());

    f.List5.UserSelect(0);
    Press(0);
    EXPECT_EQ(f.Text4[5].Text(), "144,000");
    EXPECT_EQ(f.Text4[3].Text(), "360,000");
    // A written-off asset shows its own stored value, not the one left by the asset before.
    f.List5.UserSelect(1);
    Press(0);
    EXPECT_EQ(f.Text4[5].Text(), "0");
    EXPECT_EQ(f.Text4[3].Text(), "1");
    // A life of 0 is charged nothing.
    f.List5.UserSelect(2);
    Press(0);
    EXPECT_EQ(f.Text4[5].Text(), "0");
    EXPECT_EQ(f.Text4[3].Text(), "800,000");

    // The charge kept with 更新 is what the depreciation journal reads.
    f.Command5[0].UserClick();
    f.List5.UserSelect(0);
    Press(0);
    Press(3);
    EXPECT_EQ(Stored("残存価格", 1), "360000");
    auto journal = db_->OpenRecordset("Q_固定資産台帳", RecordsetType::Dynaset);
    EXPECT_EQ(journal->Text("管理番号"), "C-01");
    EXPECT_EQ(journal->Text("勘定科目コード"), "152");
    EXPECT_EQ(journal->Int("減価償却費"), 144000);
}

TEST_F(Form31FixedAssetTest, AnAssetWhoseRateChangedInItsFirstYearIsNotCalculated) {
    db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2024-01-01', "会計期間終了日" = '2024-12-31')");
    InsertAsset(R"(('D-01', '機械', 1, '152', '2012-02-01', 1000000, '定率法', 8, 31.3, 500000, 5.009, NULL),
                   ('D-02', '機械', 1, '152', '2012-02-01', 1000000, '定額法', 20, 5, 500000, NULL, NULL))");
    Form31& f = Open(false);
    f.List5.UserSelect(0);
    host_.ClearRecord();
    Press(0);
    EXPECT_EQ(host_.LastMessage(),
              "年度途中で償却率が変わるため、計算できません　残存価格を入力して「今期減価償却計算」をしてください");
    EXPECT_EQ(host_.BeepCount(), 0);
    EXPECT_EQ(f.Text4[5].Text(), "");
    f.List5.UserSelect(1);
    host_.ClearRecord();
    Press(0);
    EXPECT_TRUE(host_.Messages().empty()) << "straight line keeps its rate";
    EXPECT_EQ(f.Text4[5].Text(), "50,000");
}

// The sample company's register: no figure of an asset may be negative, for the charge posts
// as it stands and the book value carries it. 登録 and 更新 name the box, put the focus on it
// and store nothing; 0 is kept.
class SampleFixedAssetTest : public Form31Fixture {
  protected:
    void SetUp() override {
        Form31Fixture::SetUp();
        db_.reset();
        path_ = folder_ + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_);
        Shared().CurrentDatabasePath = path_;
        db_ = Database::Open(path_);
        host_.SetNow(DateTime{{2026, 3, 31}, 10, 0, 0});
    }
    // Every stored field of every asset, one text a row.
    std::vector<std::string> Register() {
        std::vector<std::string> rows;
        auto rs = db_->OpenRecordset(R"(SELECT * FROM "T_固定資産" ORDER BY rid)", RecordsetType::Snapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int f = 0; f < rs->FieldCount(); ++f) row += rs->Text(f) + "|";
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SampleFixedAssetTest, NoFigureOfAnAssetIsStoredNegative) {
    Form31& f = OpenOnTab(Form31::kAssetsPage);
    const struct {
        Control* box;
        const char* text;
        const char* message;
    } cases[] = {
        {&f.Combo6[0], "-1", "数量にマイナスの数値は入力できません\n0以上の数値を入力してください"},
        {&f.Text4[2], "-5,000", "取得価格にマイナスの数値は入力できません\n0以上の数値を入力してください"},
        {&f.Combo6[6], "-5年", "耐用年数にマイナスの数値は入力できません\n0以上の数値を入力してください"},
        {&f.Combo6[7], "-33.3", "償却率にマイナスの数値は入力できません\n0以上の数値を入力してください"},
        {&f.Text4[4], "-9.911", "保証率にマイナスの数値は入力できません\n0以上の数値を入力してください"},
        {&f.Text4[3], "-1", "期首残存価格にマイナスの数値は入力できません\n0以上の数値を入力してください"},
        {&f.Text4[5], "-833", "減価償却費にマイナスの数値は入力できません\n0以上の数値を入力してください"},
    };
    auto type = [&f](Control& box, const std::string& text) {
        f.UserFocus(box);
        if (auto* t = dynamic_cast<TextBox*>(&box)) t->UserEdit(text);
        if (auto* c = dynamic_cast<ComboBox*>(&box)) c->UserEdit(text);
    };
    const std::vector<std::string> before = Register();
    ASSERT_EQ(before.size(), 3u);
    for (int button : {2, 3}) {  // 登録, 更新 of A-001 made 一括償却
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(button == 2 ? "登録 " : "更新 ") + c.text);
            f.List5.UserSelect(0);
            ASSERT_EQ(f.Text4[0].Text(), "A-001");
            type(f.Combo6[5], "一括償却");
            type(*c.box, c.text);
            host_.ClearRecord();
            f.Command6[button].UserClick();
            EXPECT_EQ(host_.LastMessage(), c.message);
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(f.ActiveControl(), c.box);
            EXPECT_EQ(Register(), before);
        }
    }
    // Zero is a figure: every box at 0 is kept.
    f.List5.UserSelect(0);
    for (const auto& c : cases) type(*c.box, c.box == &f.Combo6[6] ? "0年" : "0");
    host_.ClearRecord();
    f.Command6[3].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(db_->QueryValue(R"(SELECT "数量" || '/' || "取得価格" || '/' || "耐用年数" || '/' || "償却率" || '/' ||
                                 "保証率" || '/' || "残存価格" || '/' || "減価償却費" FROM "T_固定資産"
                                 WHERE "管理番号" = 'A-001')")
                  .Text(),
              "0/0/0/0.0/0.0/0/0");
}

// The calculation from the acquisition computes nothing it cannot serve: a period whose dates
// cannot place the asset's years (as the depreciation journal refuses it), or a row stored with
// a negative figure before the register refused one. The boxes keep what the click showed and
// nothing is stored; the preview of the boxes refuses the same period.
TEST_F(SampleFixedAssetTest, TheCalculationRefusesAPeriodWithoutSoundDatesAndNegativeFigures) {
    const std::string period = "導入初期設定の「会社基本情報」タブで会計期間を";
    const std::string negative = "にマイナスの数値は入力できません\n0以上の数値を入力してください";
    const struct {
        const char* what;
        const char* prepare;
        int line;  // B-002 is 2
        std::string message;
        int focus;  // the Text4 index (-1: Combo6(7)) the focus is put on, or -2
    } cases[] = {
        {"reversed period", R"(UPDATE "会計設定" SET "会計期間開始日" = '2026-04-01', "会計期間終了日" = '2026-03-31')", 2,
         "会計期間の終了日（2026/03/31）が開始日（2026/04/01）より前のため、減価償却費を計算できません。\n" + period +
             "正しく登録してください。",
         -2},
        {"no end date", R"(UPDATE "会計設定" SET "会計期間終了日" = NULL)", 0,
         "会計期間の終了日が登録されていないため、減価償却費を計算できません。\n" + period + "登録してください。", -2},
        {"negative rate", R"(UPDATE "T_固定資産" SET "償却率" = -33.3 WHERE "管理番号" = 'A-001')", 0,
         "償却率" + negative, -1},
        {"negative guarantee", R"(UPDATE "T_固定資産" SET "保証率" = -9.911 WHERE "管理番号" = 'A-001')", 0,
         "保証率" + negative, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db_->Execute(c.prepare);
        const std::vector<std::string> before = Register();
        Form31& f = OpenOnTab(Form31::kAssetsPage);
        f.List5.UserSelect(c.line);
        const std::string charge = f.Text4[5].Text(), bookValue = f.Text4[3].Text();
        host_.ClearRecord();
        f.Command6[0].UserClick();
        EXPECT_EQ(host_.LastMessage(), c.message);
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(f.Text4[5].Text(), charge);
        EXPECT_EQ(f.Text4[3].Text(), bookValue);
        if (c.focus != -2) {
            EXPECT_EQ(f.ActiveControl(), c.focus == -1 ? static_cast<Control*>(&f.Combo6[7]) : &f.Text4[c.focus]);
        }
        if (c.focus == -2) {  // leaving 期首残存価格 previews nothing either
            f.UserFocus(f.Text4[3]);
            host_.ClearRecord();
            f.UserFocus(f.Text4[6]);
            EXPECT_EQ(host_.LastMessage(), c.message);
            EXPECT_EQ(f.Text4[5].Text(), charge);
        }
        f.Command6[3].UserClick();  // 更新 keeps the row as it was
        EXPECT_EQ(Register(), before);
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
        db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = '2025-04-01', "会計期間終了日" = '2026-03-31')");
        db_->Execute(R"(UPDATE "T_固定資産" SET "償却率" = 33.3, "保証率" = 9.911 WHERE "管理番号" = 'A-001')");
    }
    // On the sound period the same lines are calculated.
    Form31& f = OpenOnTab(Form31::kAssetsPage);
    f.List5.UserSelect(2);
    f.Command6[0].UserClick();
    EXPECT_EQ(f.Text4[5].Text(), "40,833");
    f.List5.UserSelect(0);
    f.Command6[0].UserClick();
    EXPECT_EQ(f.Text4[5].Text(), "385,140");
    EXPECT_EQ(f.Text4[3].Text(), "1,156,578");
}

}  // namespace
}  // namespace zorv::testing
