// The template journals of the setup window: register, recall, update, amount correction and
// delete of ordinary and closing templates, the automatic tax lines, the refusals, and the
// same template recalled in the journal window and the closing window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/form34.h"
#include "journal/form9_fixture.h"
#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "shell/edit_mode.h"

namespace zorv::testing {
namespace {

class Form31TemplateTest : public Form31Fixture {
  protected:
    void SetUp() override {
        Form31Fixture::SetUp();
        SeedJournalExtras(*db_);
        // A bank in use that is not one of the company's accounts, with its own 東京.
        db_->Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0009', '三井', 1))");
        db_->Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店")
                        VALUES ('0009', '0009001', '東京', 1))");
        host_.SetNow(DateTime{{2024, 5, 10}, 10, 0, 0});
        RegisterForm9(*windows_);
        windows_->Register("Form34", [](WindowContext& context) -> std::unique_ptr<Window> {
            return std::make_unique<Form34>(context);
        });
    }

    Form31& Open(bool editing = true) { return OpenOnTab(Form31::kTemplatesPage, editing); }
    template <class Box>
    void Enter(Box& box, const std::string& text) {
        form_->UserFocus(box);
        box.UserEdit(text);
        form_->UserFocus(form_->Text1[9]);
    }
    void EnterLine(int i, const std::string& description, const std::string& debit, const std::string& amount,
                   const std::string& credit) {
        Enter(form_->Text1[i], description);
        if (!debit.empty()) Enter(form_->Combo1[i], debit);
        if (!credit.empty()) Enter(form_->Combo7[i], credit);
        if (!amount.empty()) Enter(form_->Text8[i], amount);
    }
    // The stored template rows in 仕訳ID and 追番 order, one text per row.
    std::vector<std::string> StoredRows() {
        std::vector<std::string> rows;
        auto rs = db_->OpenRecordset(
            R"(SELECT "仕訳ID", "追番", "摘要", IFNULL("取引先", ''), "借方コード", IFNULL("入金", 'null'),
                      "貸方コード", IFNULL("出金", 'null'), IFNULL("銀行コード", ''), IFNULL("支店コード", ''),
                      "決算仕訳", IFNULL("表示順位", '') FROM "T_仕訳定型" ORDER BY "仕訳ID", "追番")",
            RecordsetType::Snapshot);
        for (; !rs->IsEmpty() && !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int f = 0; f < 12; ++f) row += (f ? "|" : "") + rs->Text(f);
            rows.push_back(row);
        }
        return rows;
    }
    // What a window's grid shows, line by line.
    template <class Form>
    static std::vector<std::string> Grid(Form& form) {
        std::vector<std::string> lines;
        for (int i = 0; i < 10; ++i)
            lines.push_back(form.Text1[i].Text() + "|" + form.Combo11[i].Text() + "|" + form.Combo1[i].Text() + "|" +
                            form.Text8[i].Text() + "|" + form.Combo7[i].Text() + "|" + form.Text9[i].Text() + "|" +
                            form.Combo8[i].Text() + "|" + form.Combo9[i].Text());
        lines.push_back(form.Text8[10].Text() + "|" + form.Text9[10].Text());
        return lines;
    }

};

TEST_F(Form31TemplateTest, OrdinaryTemplateRegisterRecallUpdateCorrectDelete) {
    Form31& form = Open();
    EnterLine(0, "売上計上", "売掛金", "110,000", "売上");
    Enter(form.Combo11[0], "山田商事");
    EnterLine(1, "消費税", "売掛金", "", "仮受消費税");  // automatic: 10% of line 1's credit
    EXPECT_EQ(form.Text8[1].Text(), "11,000");
    EXPECT_EQ(form.Text9[1].Text(), "11000");
    EnterLine(2, "覚え書き", "", "", "");  // no accounts: the codes of the line above
    EnterLine(4, "空行の後", "仕入", "5", "現金");  // after the empty line 4: not stored
    form.Command1[1].UserClick();
    ASSERT_EQ(StoredRows(), (std::vector<std::string>{
                                "240510100000|1|売上計上|山田商事|121|110000|411|110000|||0|1",
                                "240510100000|2|消費税|山田商事|121|11000|212|11000|||0|1",
                                "240510100000|3|覚え書き|山田商事|121|0|212|0|||0|1"}));
    EXPECT_EQ(form.List1.ListCount(), 3);
    EXPECT_EQ(form.List1.ListIndex(), -1);
    EXPECT_EQ(form.Text1[4].Text(), "空行の後");  // the grid keeps what was typed

    // Recall from the template's third line: the whole template from its first row.
    form.List1.UserSelect(2);
    EXPECT_EQ(Grid(form)[0], "売上計上|山田商事|売掛金|110,000|売上|110,000||");
    EXPECT_EQ(Grid(form)[1], "消費税|山田商事|売掛金|11,000|仮受消費税|11,000||");
    EXPECT_EQ(Grid(form)[4], "|||||||");
    EXPECT_EQ(Grid(form)[10], "121,000|121,000");
    EXPECT_EQ(form.Combo4.Text(), "1");

    // Update: line 1's amount changed, line 2's customer emptied, line 4 added.
    Enter(form.Text8[0], "220000");
    Enter(form.Text9[0], "220000");  // the credit keeps its own amount
    Enter(form.Combo11[1], "");
    EnterLine(3, "追加", "仕入", "500", "現金");
    form.Command1[2].UserClick();
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{
                                "240510100000|1|売上計上|山田商事|121|220000|411|220000|||0|1",
                                "240510100000|2|消費税||121|11000|212|11000|||0|1",
                                "240510100000|3|覚え書き|山田商事|121|0|212|0|||0|1",
                                "240510100000|4|追加||511|500|111|500|||0|1"}));
    EXPECT_EQ(form.List1.ListIndex(), 0);  // selected again and shown afresh
    EXPECT_EQ(form.Text1[3].Text(), "追加");
    EXPECT_EQ(form.Text1[4].Text(), "");

    // 金額補正 works from what the boxes show: line 1 = 220,000 - 11,000 - 500.
    form.Text8[2].setText("1,000");  // a box changed without its handler having run
    form.Command1[7].UserClick();
    EXPECT_EQ(form.Text8[0].Text(), "207,500");
    EXPECT_EQ(form.Text9[0].Text(), "208,500");
    EXPECT_EQ(form.Text8[10].Text(), "220,000");
    form.Command1[2].UserClick();
    EXPECT_EQ(StoredRows()[0], "240510100000|1|売上計上|山田商事|121|207500|411|208500|||0|1");

    // Delete from the template's second line: every row of it and no other.
    host_.SetNow(DateTime{{2024, 5, 10}, 11, 0, 0});
    form.Command1[1].UserClick();  // a second template of the same grid
    ASSERT_EQ(StoredRows().size(), 8u);
    form.List1.UserSelect(1);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[3].UserClick();
    EXPECT_EQ(host_.Messages().back().text, "選択された定型仕訳を削除します　よろしいですか？");
    EXPECT_EQ(host_.Messages().back().title, "定型仕訳管理");
    const std::vector<std::string> rows = StoredRows();
    ASSERT_EQ(rows.size(), 4u);
    for (const std::string& row : rows) EXPECT_EQ(row.substr(0, 12), "240510110000");
    EXPECT_EQ(form.List1.ListCount(), 4);
}

// A database failure in 登録, 更新 or 削除 of a template: nothing is stored, and the grid and
// the list selection stay as typed.
TEST_F(Form31TemplateTest, AFailedWriteKeepsTheGridAsTyped) {
    Form31& form = Open();
    EnterLine(0, "売上計上", "売掛金", "1,000", "売上");
    form.Command1[1].UserClick();
    ASSERT_EQ(StoredRows().size(), 1u);
    for (const char* trigger : {"INSERT", "UPDATE", "DELETE"}) {
        // The recall drops what the last refused write kept, after its question.
        if (std::string(trigger) != "INSERT") host_.QueueAnswer(MsgResult::Yes);
        form.List1.UserSelect(0);
        EnterLine(1, "追加", "仕入", "300", "現金");
        const std::vector<std::string> typed = Grid(form);
        db_->Execute(std::string(R"(CREATE TRIGGER fail BEFORE )") + trigger +
                     R"( ON "T_仕訳定型" BEGIN SELECT RAISE(ABORT, 'disk full'); END)");
        host_.ClearRecord();
        const int button = std::string(trigger) == "INSERT" ? 1 : std::string(trigger) == "UPDATE" ? 2 : 3;
        if (button == 3) host_.QueueAnswer(MsgResult::Yes);
        form.Command1[button].UserClick();
        EXPECT_NE(host_.LastMessage().find("保存されていません"), std::string::npos) << trigger;
        EXPECT_EQ(StoredRows().size(), 1u) << trigger;
        EXPECT_EQ(Grid(form), typed) << trigger;
        EXPECT_EQ(form.List1.ListIndex(), 0) << trigger;
        db_->Execute(R"(DROP TRIGGER fail)");
    }
}

// Another program holds the file: 登録 waits for it once, says nothing was stored and keeps the
// grid; once the file is free the same 登録 stores the template.
TEST_F(Form31TemplateTest, AnotherProgramsLockIsWaitedForOnce) {
    const DatabaseOptions saved = DefaultWorkspace()->defaultOptions;
    DefaultWorkspace()->defaultOptions.busyTimeoutMs = 150;
    Form31& form = Open();
    DefaultWorkspace()->defaultOptions = saved;
    EnterLine(0, "売上計上", "売掛金", "1,000", "売上");
    const std::vector<std::string> typed = Grid(form);
    const int waits = Shared().SharedDatabase->LockWaits();
    host_.ClearRecord();
    db_->Execute("BEGIN EXCLUSIVE");
    form.Command1[1].UserClick();
    db_->Execute("ROLLBACK");
    EXPECT_EQ(Shared().SharedDatabase->LockWaits() - waits, 1);
    ASSERT_EQ(host_.Messages().size(), 1u) << host_.LastMessage();
    EXPECT_NE(host_.LastMessage().find("保存されていません"), std::string::npos) << host_.LastMessage();
    EXPECT_TRUE(StoredRows().empty());
    EXPECT_EQ(Grid(form), typed);
    form.Command1[1].UserClick();
    EXPECT_EQ(StoredRows().size(), 1u);
}

TEST_F(Form31TemplateTest, TwoRegistersInOneSecondAreTwoTemplates) {
    Form31& form = Open();
    EnterLine(0, "家賃", "仕入", "1000", "現金");
    form.Command1[1].UserClick();
    form.Command1[1].UserClick();
    auto keys = db_->OpenRecordset(R"(SELECT DISTINCT "仕訳ID" FROM "T_仕訳定型" ORDER BY 1)", RecordsetType::Snapshot);
    ASSERT_FALSE(keys->IsEmpty());
    EXPECT_EQ(keys->Text(0), "240510100000");
    keys->MoveNext();
    ASSERT_FALSE(keys->Eof());
    EXPECT_EQ(keys->Text(0), "240510100001");
}

TEST_F(Form31TemplateTest, ClosingTemplateGivesTheSameGridInEveryWindow) {
    Form31& form = Open();
    form.Check3.UserClick();
    form.Combo4.UserEdit("3");
    EnterLine(0, "決算振替", "売掛金", "30,000", "売上");
    Enter(form.Combo11[0], "O'Brien商店");
    EnterLine(1, "預金入金", "普通預金", "20,000", "売掛金");
    Enter(form.Combo8[1], "りそな");
    Enter(form.Combo9[1], "東京");
    // A customer's bank in use, not a company account: its own 東京, not the first of the name.
    EnterLine(2, "先方口座", "売掛金", "10,000", "売上");
    Enter(form.Combo8[2], "三井");
    Enter(form.Combo9[2], "東京");
    form.Command1[1].UserClick();
    ASSERT_EQ(StoredRows(), (std::vector<std::string>{
                                "240510100000|1|決算振替|O'Brien商店|121|30000|411|30000|||1|3",
                                "240510100000|2|預金入金|O'Brien商店|112|20000|121|20000|0005|0005001|1|3",
                                "240510100000|3|先方口座|O'Brien商店|121|10000|411|10000|0009|0009001|1|3"}));

    form.Command1[0].UserClick();  // 入力クリア
    EXPECT_EQ(form.Combo4.Text(), "");
    form.List1.UserSelect(0);
    const std::vector<std::string> setupGrid = Grid(form);
    EXPECT_EQ(setupGrid[1], "預金入金|O'Brien商店|普通預金|20,000|売掛金|20,000|りそな|東京");
    EXPECT_EQ(setupGrid[2], "先方口座|O'Brien商店|売掛金|10,000|売上|10,000|三井|東京");
    EXPECT_EQ(form.Check3.Value(), CheckBox::Checked);
    EXPECT_EQ(form.Combo4.Text(), "3");

    Form9& journal = windows_->Show<Form9>("Form9");
    ASSERT_EQ(journal.List1.ListCount(), 3);
    journal.List1.UserSelect(2);
    EXPECT_EQ(Grid(journal), setupGrid);

    Form34& closing = windows_->Show<Form34>("Form34");
    closing.SSTab1.UserSelectTab(0);  // the closing entry page
    ASSERT_EQ(closing.List1.ListCount(), 3);
    closing.List1.UserSelect(1);
    EXPECT_EQ(Grid(closing), setupGrid);
}

TEST_F(Form31TemplateTest, RefusalsStoreNothing) {
    struct Case {
        const char* what;
        std::function<void(Form31&)> grid;
        int button;
        const char* message;
    };
    auto line1 = [this](Form31&) { EnterLine(0, "売上", "売掛金", "1000", "売上"); };
    const std::vector<Case> cases = {
        {"update without a selected line", line1, 2, "定型仕訳が選択されていません"},
        {"delete without a selected line", line1, 3, "定型仕訳が選択されていません"},
        {"correction without a selected line", line1, 7, "定型仕訳が選択されていません"},
        {"line 1 without a description", [this](Form31&) { EnterLine(0, "", "売掛金", "1000", "売上"); }, 1,
         "勘定科目名が設定されていません"},
        {"unknown debit account", [this](Form31&) { EnterLine(0, "x", "未知の科目", "1000", "売上"); }, 1,
         "借方勘定科目が登録されていません"},
        {"unknown credit account", [this](Form31&) { EnterLine(0, "x", "売掛金", "1000", "未知の科目"); }, 1,
         "貸方勘定科目が登録されていません"},
        {"deposit line without a bank", [this](Form31&) { EnterLine(0, "x", "普通預金", "1000", "売上"); }, 1,
         "1行目の銀行名または支店名が設定されていません"},
        {"a branch the bank does not have",
         [this](Form31& form) {
             EnterLine(0, "x", "売掛金", "1000", "売上");
             Enter(form.Combo8[0], "みずほ");
             Enter(form.Combo9[0], "大阪");
         },
         1, "1行目の銀行名または支店名が設定されていません"},
        {"an amount that is no number",
         [line1](Form31& form) {
             line1(form);
             form.Text9[0].setText("12x");
         },
         1, "数値が正しくありません"},
        {"an amount beyond 32 bits",
         [line1](Form31& form) {
             line1(form);
             form.Text8[0].setText("3,000,000,000");
         },
         1, "数値が正しくありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form31& form = Open();
        c.grid(form);
        host_.ClearRecord();
        form.Command1[c.button].UserClick();
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(host_.LastMessage(), c.message ? c.message : "");
        if (std::string(c.what).rfind("an amount", 0) == 0) {
            EXPECT_TRUE(form.ActiveControl() == &form.Text9[0] || form.ActiveControl() == &form.Text8[0]);
        }
        EXPECT_EQ(Count("T_仕訳定型"), 0);
        form.Unload();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

TEST_F(Form31TemplateTest, CorrectionAndButtonsWithoutEditMode) {
    db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "入金", "貸方コード", "出金") VALUES
        ('240101000000', 1, '合計', '511', 110000, '111', 110000),
        ('240101000000', 2, '内訳', '511', 10000, '111', 8000))");
    Form31& form = Open();
    form.List1.UserSelect(0);
    form.Command1[7].UserClick();
    EXPECT_EQ(form.Text8[0].Text(), "100,000");
    EXPECT_EQ(form.Text9[0].Text(), "102,000");
    EXPECT_EQ(form.Text8[10].Text(), "110,000");
    EXPECT_EQ(form.Text9[10].Text(), "110,000");

    form.Text9[0].setText("1");
    host_.ClearRecord();
    form.Command1[7].UserClick();
    EXPECT_EQ(host_.LastMessage(), "1行目の借方、貸方の合計金額が相違します");

    form.Command5[0].UserClick();  // edit mode off: the buttons do nothing but say so
    host_.ClearRecord();
    for (int button : {0, 1, 2, 3, 7}) form.Command1[button].UserClick();
    ASSERT_EQ(host_.Messages().size(), 5u);
    for (const auto& message : host_.Messages()) EXPECT_EQ(message.text, kNotInEditMode);
    EXPECT_EQ(Count("T_仕訳定型"), 2);
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);  // the corrected amounts are stored nowhere: asked first
    form.List1.UserSelect(1);           // a recall works at any time
    EXPECT_EQ(host_.LastMessage(), "入力中の仕訳は登録も更新もされていません\n定型仕訳を呼び出すと、入力中の内容は消えます　よろしいですか？");
    EXPECT_EQ(form.Text1[0].Text(), "合計");
}

TEST_F(Form31TemplateTest, AutomaticTaxLines) {
    Form31& form = Open();
    EnterLine(0, "仕入", "仕入", "10,000", "現金");
    EnterLine(1, "税", "仮払消費税", "", "");
    EXPECT_EQ(form.Text8[1].Text(), "1000");
    EXPECT_EQ(form.Text9[1].Text(), "1,000");
    EXPECT_EQ(form.Combo7[1].Text(), "現金");
    EXPECT_EQ(form.Text8[10].Text(), "11,000");

    // An account above that the chart does not know: no tax.
    Enter(form.Combo1[2], "未知の科目");
    Enter(form.Text8[2], "10000");
    EnterLine(3, "税", "仮払消費税", "", "");
    EXPECT_EQ(form.Text8[3].Text(), "0");
    // A typed code becomes the account's name; line 1 computes nothing.
    Enter(form.Combo1[0], "131");
    EXPECT_EQ(form.Combo1[0].Text(), "仮払消費税");
    EXPECT_EQ(form.Text8[0].Text(), "10,000");
    // A credit amount typed where the debit is set keeps the debit.
    Enter(form.Text9[2], "3000");
    EXPECT_EQ(form.Text8[2].Text(), "10,000");
    EXPECT_EQ(form.Text9[2].Text(), "3,000");
}

TEST_F(Form31TemplateTest, TemplatesWithGapsReadInLineOrder) {
    // Rows out of the usual numbering: starting above 1, with gaps, and one of eleven rows.
    db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "入金", "貸方コード", "出金") VALUES
        ('230101000000', 9, 'C', '511', 3, '111', 3),
        ('230101000000', 3, 'A', '511', 1, '111', 1),
        ('230101000000', 5, 'B', '511', 2, '111', 2))");
    for (int n = 1; n <= 11; ++n)
        db_->Execute("INSERT INTO \"T_仕訳定型\" (\"仕訳ID\", \"追番\", \"摘要\", \"借方コード\", \"入金\", "
                     "\"貸方コード\", \"出金\") VALUES ('230202000000', " +
                     std::to_string(n) + ", 'L" + std::to_string(n) + "', '511', 1, '111', 1)");
    Form31& form = Open(false);
    ASSERT_EQ(form.List1.ListCount(), 14);
    form.List1.UserSelect(1);
    EXPECT_EQ(form.Text1[0].Text() + form.Text1[1].Text() + form.Text1[2].Text() + form.Text1[3].Text(), "ABC");
    EXPECT_EQ(form.Text8[10].Text(), "6");
    const std::vector<std::string> gapGrid = Grid(form);
    form.List1.UserSelect(13);
    EXPECT_EQ(form.Text1[9].Text(), "L10");
    EXPECT_EQ(form.Text8[10].Text(), "10");

    Form9& journal = windows_->Show<Form9>("Form9");
    journal.List1.UserSelect(2);
    EXPECT_EQ(Grid(journal), gapGrid);
}

}  // namespace
}  // namespace zorv::testing
