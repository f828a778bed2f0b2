// The closing grid belongs to the user until 登録, 更新, 削除 or 入力クリア: a voucher typed or
// recalled into it stays through 決算処理, the automatic journals, prints, the edit button, the
// tabs and the window's return to the front, and a recalled voucher stays the one 更新 and 削除
// act on, at whatever line the refilled list shows it, unless another window changed it.
#include <functional>
#include <string>
#include <vector>

#include "closing/form34_voucher_fixture.h"
#include "platform/print/recording_printer.h"

namespace zorv::testing {
namespace {

constexpr const char* kRecalledVoucherChanged =
    "呼び出していた決算仕訳がほかの画面で変更または削除されたため、決算仕訳リストの選択を外しました\n"
    "入力中の内容はそのまま残してあります（登録すると新しい決算仕訳として登録されます）";

class Form34KeptGridTest : public AutomaticClosingTest {
  protected:
    void SetUp() override {
        AutomaticClosingTest::SetUp();
        host_.SetPrinter(printer_);
    }
    // The window opened in edit mode (which a window of an earlier case may have left on).
    Form34& OpenEditing() {
        Form34& form = Open();
        if (!Shared().EditEnabled) form.Command1[4].UserClick();
        return form;
    }
    // Everything the grid and its closing date show, box by box.
    std::vector<std::string> Shown() {
        Form34& f = *form_;
        std::vector<std::string> texts = {f.Combo2[0].Text(), f.Combo2[1].Text(), f.Combo2[2].Text()};
        for (int i = 0; i <= Form34::kTotal; ++i) {
            texts.push_back(f.Text8[i].Text());
            texts.push_back(f.Text9[i].Text());
            if (i == Form34::kTotal) break;
            for (const std::string* text : {&f.Text1[i].Text(), &f.Combo11[i].Text(), &f.Combo1[i].Text(),
                                            &f.Combo7[i].Text(), &f.Combo8[i].Text(), &f.Combo9[i].Text()})
                texts.push_back(*text);
        }
        return texts;
    }
    // A three-line voucher on 2025/3/30 with a bank on line 1; the amount of line 2 is typed
    // into its box and the focus left there.
    void TypeVoucher() {
        Form34& f = *form_;
        SetDate("2025年", "03月", "30日");
        EnterLine(0, "棚卸", "仕入", "1,000", "売掛金");
        EnterLine(1, "振替", "給与手当", "200", "現金");
        Enter(f.Combo8[1], "りそな");
        Enter(f.Combo9[1], "大阪");
        Enter(f.Text1[2], "追加");
        Enter(f.Combo1[2], "仕入");
        Enter(f.Combo7[2], "売掛金");
        f.UserFocus(f.Text8[2]);
        f.Text8[2].UserEdit("300");
    }
    // The rows of the typed voucher as stored: description, amounts, date, bank and branch.
    std::vector<std::string> TypedRows() {
        std::vector<std::string> rows;
        auto rs = Rows(R"("摘要" IN ('棚卸', '振替', '追加'))");
        for (; !rs->Eof(); rs->MoveNext())
            rows.push_back(rs->Text("摘要") + " " + rs->Text("借方コード") + " " + rs->Text("入金") + " / " +
                           rs->Text("貸方コード") + " " + rs->Text("出金") + " " + rs->Text("日付") + " " +
                           rs->Text("銀行コード") + rs->Text("支店コード"));
        return rows;
    }
    RecordingPrinter printer_{566.9, 813.5};  // A4

    void AddAsset() {
        db_->Execute(R"(INSERT INTO "T_固定資産" ("管理番号", "名称", "勘定科目コード", "減価償却費")
                        VALUES ('A-01', '車両', '152', 10000))");
    }
};

TEST_F(Form34KeptGridTest, TypingStaysThroughEveryButtonButTheFourThatEmptyTheGrid) {
    struct Case {
        const char* name;
        std::function<void(Form34&)> act;
    };
    const Case cases[] = {
        {"決算処理", [](Form34& f) { f.Command1[12].UserClick(); }},
        {"消費税精算仕訳登録", [](Form34& f) { f.Command1[5].UserClick(); }},
        {"減価償却費仕訳登録",
         [this](Form34& f) {
             host_.QueueAnswer(MsgResult::Yes);
             f.Command1[10].UserClick();
         }},
        {"Esc, the focus in the amount box",
         [this](Form34& f) {
             host_.QueueAnswer(MsgResult::Yes);
             f.UserKey(keys::Escape);
         }},
        {"another tab and back",
         [](Form34& f) {
             f.SSTab1.UserSelectTab(4);
             f.SSTab1.UserSelectTab(0);
         }},
        {"編集 twice",
         [](Form34& f) {
             f.Command1[4].UserClick();
             f.Command1[4].UserClick();
         }},
        {"the balance sheet printed (edit mode off after it)",
         [this](Form34& f) {
             f.SSTab1.UserSelectTab(8);
             f.Check1[3].UserClick();
             host_.QueueAnswer(MsgResult::Yes);
             f.Command1[6].UserClick();
             f.SSTab1.UserSelectTab(0);
         }},
        {"another window stores a voucher, the window comes back",
         [this](Form34& f) {
             db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                             VALUES ('X1', 1, '2024-06-01', '111', '411', 500, 500))");
             f.UserActivate();
         }},
    };
    AddAsset();
    // The grid as typed, once the amount box has been left.
    OpenEditing();
    TypeVoucher();
    form_->UserFocus(form_->Text1[9]);
    const std::vector<std::string> typed = Shown();
    windows_->UnloadAll();
    windows_->Collect();
    for (const Case& c : cases) {
        Form34& form = OpenEditing();
        TypeVoucher();
        const int listed = form.List2.ListCount();
        host_.ClearRecord();
        c.act(form);
        form.UserFocus(form.Text1[9]);
        EXPECT_EQ(Shown(), typed) << c.name;
        EXPECT_EQ(host_.BeepCount(), 0) << c.name << ": " << host_.LastMessage();
        EXPECT_EQ(host_.PendingAnswers(), 0) << c.name;
        if (c.name == std::string("消費税精算仕訳登録")) EXPECT_EQ(form.List2.ListCount(), listed + 4);
        if (!Shared().EditEnabled) form.Command1[4].UserClick();

        // 登録 stores the voucher as typed, the amount left in its box included, and empties the grid.
        host_.ClearRecord();
        form.Command1[1].UserClick();
        EXPECT_TRUE(host_.Messages().empty()) << c.name << ": " << host_.LastMessage();
        EXPECT_EQ(TypedRows(), (std::vector<std::string>{"棚卸 511 1000 / 121 1000 2025-03-30 ",
                                                         "振替 611 200 / 111 200 2025-03-30 00050005002",
                                                         "追加 511 300 / 121 300 2025-03-30 "}))
            << c.name;
        EXPECT_EQ(form.Text1[0].Text(), "") << c.name;
        EXPECT_EQ(form.Text8[Form34::kTotal].Text(), "") << c.name;
        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
    }
}

// The closing date follows the period's end at 決算処理 while it shows what the window put there;
// a date the user chose stays.
TEST_F(Form34KeptGridTest, TheClosingDateFollowsThePeriodUnlessChosen) {
    Form34& form = OpenEditing();
    db_->Execute(R"(UPDATE "会計設定" SET "会計期間終了日" = '2025-03-30')");
    form.Command1[12].UserClick();
    EXPECT_EQ(form.Combo2[2].Text(), "30日");
    SetDate("2025年", "03月", "29日");
    db_->Execute(R"(UPDATE "会計設定" SET "会計期間終了日" = '2025-03-31')");
    form.Command1[12].UserClick();
    EXPECT_EQ(form.Combo2[2].Text(), "29日");
}

// A recalled voucher edited in the grid: the settlement posts lines that stand before it in the
// list, 決算処理 runs, and 更新 still rewrites that voucher from the grid.
TEST_F(Form34KeptGridTest, ARecalledVoucherStaysTheOneUpdated) {
    Form34& form = OpenEditing();
    EnterLine(0, "棚卸", "仕入", "1,000", "売掛金");
    form.Command1[1].UserClick();
    ASSERT_EQ(form.List2.ListCount(), 1);
    form.List2.UserSelect(0);
    EXPECT_EQ(form.RecalledVoucher(), "240510100000");
    Enter(form.Text1[0], "期末棚卸");
    Enter(form.Text8[0], "1,500");
    Enter(form.Text9[0], "1,500");
    form.Combo2[2].setText("30日");  // the settlement takes this date: its lines stand before the voucher's
    form.Command1[5].UserClick();
    form.Command1[12].UserClick();
    ASSERT_EQ(form.List2.ListCount(), 5);
    EXPECT_EQ(form.List2.ListIndex(), 4);
    EXPECT_EQ(form.Text1[0].Text(), "期末棚卸");
    EXPECT_EQ(form.Text8[0].Text(), "1,500");
    EXPECT_EQ(form.Combo2[2].Text(), "30日");

    host_.ClearRecord();
    form.Command1[2].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    auto updated = Rows(R"("伝票番号" = '240510100000')");
    ASSERT_EQ(updated->RecordCount(), 1u);
    EXPECT_EQ(updated->Text("摘要"), "期末棚卸");
    EXPECT_EQ(updated->Int("入金"), 1500);
    EXPECT_EQ(updated->DateField("日付"), (Date{2025, 3, 30}));
    EXPECT_EQ(Posted(R"("伝票番号" <> '240510100000')", {2025, 3, 30}).size(), 4u);  // the settlement as posted
    EXPECT_EQ(form.List2.ListIndex(), -1);
    EXPECT_EQ(form.RecalledVoucher(), "");
}

// A recalled voucher that another window stores over or deletes is no longer the one 更新 and
// 削除 act on: the window says so when it comes back, and the grid keeps what it shows, for
// 登録 as a new voucher.
TEST_F(Form34KeptGridTest, ARecalledVoucherChangedElsewhereIsNoLongerSelected) {
    const char* changes[] = {R"(UPDATE "T_仕訳" SET "入金" = 900, "出金" = 900 WHERE "伝票番号" = '240510100000')",
                             R"(DELETE FROM "T_仕訳" WHERE "伝票番号" = '240510100000')"};
    for (const char* change : changes) {
        Form34& form = OpenEditing();
        EnterLine(0, "棚卸", "仕入", "1,000", "売掛金");
        form.Command1[1].UserClick();
        form.List2.UserSelect(0);
        Enter(form.Text1[0], "期末棚卸");
        const std::vector<std::string> edited = Shown();
        db_->Execute(change);
        host_.ClearRecord();
        form.UserActivate();
        EXPECT_EQ(host_.LastMessage(), kRecalledVoucherChanged) << change;
        EXPECT_EQ(form.List2.ListIndex(), -1) << change;
        EXPECT_EQ(form.RecalledVoucher(), "") << change;
        EXPECT_EQ(Shown(), edited) << change;
        form.Command1[2].UserClick();  // nothing selected: nothing updated
        EXPECT_EQ(Rows(R"("摘要" = '期末棚卸')")->RecordCount(), 0u) << change;
        form.Command1[1].UserClick();
        EXPECT_EQ(Rows(R"("摘要" = '期末棚卸' AND "入金" = 1000)")->RecordCount(), 1u) << change;
        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
    }
}

// A list whose lines no longer name the rows of the closing journal (read again without the list)
// writes over no other voucher: 更新 and 削除 refuse, the list is refilled with the recalled voucher
// selected at its line, and the next press acts on it.
TEST_F(Form34KeptGridTest, AStaleListLineWritesOverNoOtherVoucher) {
    for (int button : {2, 3}) {
        Form34& form = OpenEditing();
        EnterLine(0, "前", "仕入", "100", "売掛金");
        form.Command1[1].UserClick();
        EnterLine(0, "後", "仕入", "200", "売掛金");
        form.Command1[1].UserClick();
        form.List2.UserSelect(1);
        ASSERT_EQ(form.RecalledVoucher(), "240510100001");
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                        VALUES ('240510095959', 1, '2025-03-31', '511', '121', 50, 50, 1))");
        form.ReopenClosingJournal();  // the list still shows two lines
        host_.ClearRecord();
        form.Command1[button].UserClick();
        EXPECT_EQ(host_.BeepCount(), 1) << button;
        EXPECT_EQ(host_.LastMessage().rfind("決算仕訳リストが最新の内容ではないため、", 0), 0u) << host_.LastMessage();
        EXPECT_EQ(Count("T_仕訳変更履歴"), 0) << button;
        EXPECT_EQ(Rows(R"("入金" = 100 AND "摘要" = '前')")->RecordCount(), 1u) << button;
        EXPECT_EQ(form.List2.ListCount(), 3) << button;
        EXPECT_EQ(form.List2.ListIndex(), 2) << button;

        host_.ClearRecord();
        if (button == 3) host_.QueueAnswer(MsgResult::Yes);
        Enter(form.Text8[0], "250");
        Enter(form.Text9[0], "250");
        form.Command1[button].UserClick();
        EXPECT_EQ(Rows(R"("伝票番号" = '240510100001' AND "入金" = 250)")->RecordCount(), button == 2 ? 1u : 0u);
        EXPECT_EQ(Rows(R"("伝票番号" = '240510100001')")->RecordCount(), button == 2 ? 1u : 0u);
        EXPECT_EQ(Count("T_仕訳"), button == 2 ? 3 : 2) << button;
        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        db_->Execute(R"(DELETE FROM "T_仕訳変更履歴")");
    }
}

// A recall over typing stored nowhere asks first (No the default); No keeps the grid and the
// lists' selection; a recall over a grid as recalled asks nothing.
TEST_F(Form34KeptGridTest, ARecallOverTypingAsksFirst) {
    db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                    VALUES ('T1', 1, '定型', '511', '121', 700, 700, 1))");
    Form34& form = OpenEditing();
    EnterLine(0, "棚卸", "仕入", "1,000", "売掛金");
    form.Command1[1].UserClick();
    EnterLine(0, "二件目", "仕入", "2,000", "売掛金");
    form.Command1[1].UserClick();

    form.List2.UserSelect(0);  // an empty grid: no question
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    form.List2.UserSelect(1);  // a grid as recalled: no question
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    Enter(form.Text1[0], "二件目（訂正）");
    const std::vector<std::string> edited = Shown();
    struct Case {
        ListBox* list;
        int line;
        const char* question;
    };
    const Case cases[] = {
        {&form.List1, 0, "入力中の仕訳は登録も更新もされていません\n定型仕訳を呼び出すと、入力中の内容は消えます　よろしいですか？"},
        {&form.List2, 0, "入力中の仕訳は登録も更新もされていません\n決算仕訳を呼び出すと、入力中の内容は消えます　よろしいですか？"},
    };
    for (const Case& c : cases) {
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::No);
        c.list->UserSelect(c.line);
        ASSERT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.LastMessage(), c.question);
        EXPECT_EQ(host_.Messages().back().buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(Shown(), edited);
        EXPECT_EQ(form.List1.ListIndex(), -1);
        EXPECT_EQ(form.List2.ListIndex(), 1);
        EXPECT_EQ(form.RecalledVoucher(), "240510100001");
    }
    form.Command1[2].UserClick();  // the edit goes to the voucher still selected
    EXPECT_EQ(Rows(R"("伝票番号" = '240510100001' AND "摘要" = '二件目（訂正）')")->RecordCount(), 1u);

    // Yes: the template replaces the typing; the selected voucher stays for 更新.
    form.List2.UserSelect(0);
    Enter(form.Text1[0], "棚卸（訂正）");
    host_.QueueAnswer(MsgResult::Yes);
    form.List1.UserSelect(0);
    EXPECT_EQ(form.Text1[0].Text(), "定型");
    EXPECT_EQ(form.List2.ListIndex(), 0);
}

}  // namespace
}  // namespace zorv::testing
