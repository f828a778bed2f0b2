// The customer register and the lease register of the setup window: register, update,
// delete and clear, the lists, the clicks that load a row, and the refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "setup/form31.h"
#include "setup/form31_fixture.h"
#include "shell/edit_mode.h"
#include "shell/shared_state.h"

namespace zorv::testing {
namespace {

class Form31RegisterFixture : public Form31Fixture {
  protected:
    void SetUp() override {
        Form31Fixture::SetUp();
        db_->Execute(
            R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用") VALUES
            ('151', '車両運搬具', '資産の部', '固定資産', '有形固定資産', 0, 1),
            ('152', '工具器具備品', '資産の部', '固定資産', '有形固定資産', 0, 1))");
    }

    Form31& Open(bool editing, int page) { return OpenOnTab(page, editing); }
    // One column of a table's rows in rid order, "(null)" for no value.
    std::vector<std::string> Column(const std::string& table, const std::string& field) {
        std::vector<std::string> values;
        auto rs = db_->OpenRecordset("SELECT \"" + field + "\" FROM \"" + table + "\" ORDER BY rid",
                                     RecordsetType::Snapshot);
        for (rs->MoveFirst(); !rs->IsEmpty() && !rs->Eof(); rs->MoveNext())
            values.push_back(rs->IsNull(0) ? "(null)" : rs->Text(0));
        return values;
    }

};

// --- Customers ---

class Form31CustomerTest : public Form31RegisterFixture {
  protected:
    Form31& Open(bool editing = true) { return Form31RegisterFixture::Open(editing, Form31::kCustomersPage); }
    // 取引先, 取引内容, 住所, 代表者名, 電話番号, メールアドレス, then 締日, 締後支払日, ランク.
    void Type(const std::vector<std::string>& texts, const std::string& closing, const std::string& term,
              const std::string& rank) {
        for (int i = 0; i < 6; ++i) form_->Text10[i].UserEdit(texts[i]);
        form_->Combo10[1].UserEdit(closing);
        form_->Combo10[2].UserEdit(term);
        form_->Combo10[3].UserEdit(rank);
    }
    std::string Boxes() {
        std::string all;
        for (int i = 0; i < 6; ++i) all += form_->Text10[i].Text() + "|";
        for (int i = 1; i <= 3; ++i) all += form_->Combo10[i].Text() + "|";
        return all;
    }
    void Press(int index) { form_->Command3[index].UserClick(); }
};

TEST_F(Form31CustomerTest, TheListShowsEveryPartnerInItsColumns) {
    db_->Execute(R"(INSERT INTO "T_取引先" ("取引先名", "取引内容", "取引先ランク", "締日", "支払日", "住所", "代表者",
                    "電話番号", "メールアドレス") VALUES ('鈴木工業', '部品仕入', 'B', 25, 60, '東京都港区1-2-3', '鈴木一郎',
                    '03-1234-5678', 'info@suzuki.example'), ('空欄', NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL))");
    Form31& f = Open();
    const std::vector<std::string> lines = Items(f.List4);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("山田商事" + std::string(19, ' ') + " " + std::string(24, ' '), 0), 0u);
    EXPECT_EQ(lines[1].rfind("O'Brien商店" + std::string(16, ' ') + " ", 0), 0u);
    EXPECT_EQ(lines[2], "鈴木工業" + std::string(19, ' ') + " " + "部品仕入" + std::string(16, ' ') + "  " + "B   " +
                            " " + " 25日" + "   " + "  60日後" + "     " + "東京都港区1-2-3" + std::string(15, ' ') + " " +
                            "鈴木一郎    " + " " + "03-1234-5678" + " " + "info@suzuki.example ");
    // Blanks for the texts and numbers a row lacks, as wide as the filled columns (" 25日" and
    // "  60日後" take 5 and 8 byte columns), so that the columns after them stay in line.
    EXPECT_EQ(lines[3], "空欄" + std::string(23, ' ') + std::string(1 + 24 + 2 + 4 + 1 + 5 + 3 + 8 + 5 + 30 + 1 + 12 + 1 + 12 + 1 + 20, ' '));
    EXPECT_EQ(Cp932Width(lines[3]), Cp932Width(lines[2]));
    EXPECT_EQ(f.List4.ListIndex(), -1);
}

TEST_F(Form31CustomerTest, WithEditingOffTheBoxesTakeNoTypingTheButtonsSaySoAndAClickStillShowsThePartner) {
    db_->Execute(R"(UPDATE "T_取引先" SET "取引先ランク" = 'A', "締日" = 20, "支払日" = 30, "住所" = '大阪' WHERE rid = 1)");
    Form31& f = Open(false);
    Type({"新規", "", "", "", "", ""}, "10日", "", "C");
    EXPECT_EQ(Boxes(), "|||||||||");
    for (int i = 0; i <= 3; ++i) Press(i);
    EXPECT_EQ(Column("T_取引先", "取引先名"), (std::vector<std::string>{"山田商事", "O'Brien商店"}));
    ASSERT_EQ(host_.Messages().size(), 4u);
    for (const auto& message : host_.Messages()) EXPECT_EQ(message.text, kNotInEditMode);

    f.List4.UserSelect(0);
    EXPECT_EQ(Boxes(), "山田商事||大阪||||20日|30日後|A|");
    // A partner without rank, terms or address empties what the first one showed.
    f.List4.UserSelect(1);
    EXPECT_EQ(Boxes(), "O'Brien商店|||||||||");
    EXPECT_EQ(host_.Messages().size(), 4u);
}

// A closing day or payment term written in words would be stored as no day at all: 登録 and
// 更新 refuse it, name how to write it and store nothing; an empty box stays 0 (or keeps the
// stored day), a number of days is stored.
TEST_F(Form31CustomerTest, DaysInWordsAreRefusedAndNumbersStored) {
    const struct {
        const char* closing;
        const char* term;
        const char* refusedBox;  // "" when stored
        const char* storedClosing;
        const char* storedTerm;
    } cases[] = {
        {"末日", "", "Combo10(1)", "", ""},
        {"", "翌月末", "Combo10(2)", "", ""},
        {"20日", "翌月10日", "Combo10(2)", "", ""},
        {"32日", "", "Combo10(1)", "", ""},
        {"-5", "", "Combo10(1)", "", ""},
        {"", "", "", "0", "0"},
        {" ", "　", "", "0", "0"},  // blanks alone are an empty box
        {" 25日　", "", "", "25", "0"},
        {"20", "30日後", "", "20", "30"},
        {"31日", "", "", "31", "0"},
    };
    for (int update = 0; update <= 1; ++update) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(update ? "更新 " : "登録 ") + c.closing + "/" + c.term);
            db_->Execute(R"(UPDATE "T_取引先" SET "締日" = 0, "支払日" = 0)");
            const std::size_t rows = Column("T_取引先", "rid").size();
            Form31& f = Open();
            if (update) f.List4.UserSelect(1);
            host_.ClearRecord();
            Type({"新規", "", "", "", "", ""}, c.closing, c.term, "");
            Press(update ? 2 : 1);

            const std::size_t row = update ? 1 : rows;
            if (*c.refusedBox) {
                EXPECT_EQ(host_.BeepCount(), 1);
                ASSERT_EQ(host_.Messages().size(), 1u);
                const std::string& message = host_.LastMessage();
                EXPECT_NE(message.find(std::string(c.refusedBox) == "Combo10(1)" ? "末日締めは31日" : "30日後"),
                          std::string::npos)
                    << message;
                EXPECT_NE(message.find(update ? "取引先は更新していません" : "取引先は登録していません"), std::string::npos);
                EXPECT_EQ(f.ActiveControl(), f.FindControl(c.refusedBox));
                EXPECT_EQ(Column("T_取引先", "rid").size(), rows);
                EXPECT_EQ(Column("T_取引先", "取引先名")[1], "O'Brien商店");
            } else {
                EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
                ASSERT_EQ(Column("T_取引先", "rid").size(), rows + (update ? 0 : 1));
                EXPECT_EQ(Column("T_取引先", "締日")[row], c.storedClosing);
                EXPECT_EQ(Column("T_取引先", "支払日")[row], c.storedTerm);
            }
            windows_->Unload(f);
        }
    }
}

TEST_F(Form31CustomerTest, RegisterWritesTheFilledBoxesAndRebuildsTheList) {
    Form31& f = Open();
    Type({"O'Reilly & Co", "輸入", "", "佐藤", "", ""}, "25日", "60日後", "A");
    Press(1);
    Type({"", "", "", "", "", ""}, "", "", "");  // every box empty
    Press(1);
    Type({"山田商事", "", "", "", "", ""}, "", "90日後", "");  // a name already registered
    Press(1);

    EXPECT_EQ(Column("T_取引先", "取引先名"),
              (std::vector<std::string>{"山田商事", "O'Brien商店", "O'Reilly & Co", "", "山田商事"}));
    EXPECT_EQ(Column("T_取引先", "締日"), (std::vector<std::string>{"0", "0", "25", "0", "0"}));
    EXPECT_EQ(Column("T_取引先", "支払日"), (std::vector<std::string>{"0", "0", "60", "0", "90"}));
    EXPECT_EQ(Column("T_取引先", "取引先ランク"), (std::vector<std::string>{"(null)", "(null)", "A", "(null)", "(null)"}));
    EXPECT_EQ(Column("T_取引先", "取引内容")[2], "輸入");
    EXPECT_EQ(Column("T_取引先", "代表者")[2], "佐藤");
    EXPECT_EQ(Column("T_取引先", "住所")[2], "(null)");
    EXPECT_TRUE(host_.Messages().empty());

    // The boxes keep their texts; the list has every row and no selection.
    EXPECT_EQ(Boxes(), "山田商事|||||||90日後||");
    ASSERT_EQ(f.List4.ListCount(), 5);
    EXPECT_EQ(f.List4.ListIndex(), -1);
    // "輸入" and "A" fitted, then the closing day right-aligned after one blank.
    EXPECT_NE(f.List4.List(2).find("輸入" + std::string(20, ' ') + "  A     25日   ", 0), std::string::npos);
    EXPECT_EQ(f.List4.List(3), std::string(27 + 1 + 24 + 2 + 4 + 1 + 5 + 3 + 8 + 5 + 30 + 1 + 12 + 1 + 12 + 1 + 20, ' '));

    // Clicking the new partner shows it back, the apostrophe and the units included.
    f.List4.UserSelect(2);
    EXPECT_EQ(Boxes(), "O'Reilly & Co|輸入||佐藤|||25日|60日後|A|");
}

TEST_F(Form31CustomerTest, TheRegistrationNumberBoxTakesNoTypingAndNeverShowsANumber) {
    Form31& f = Open(false);
    TextBox& number = f.Text10[Form31::kRegistrationNumberBox];
    // In its place between 取引先 and 取引内容, shown, disabled and empty, before and in edit mode.
    EXPECT_EQ(number.Left(), f.Text10[0].Left() + f.Text10[0].Width());
    EXPECT_EQ(f.Text10[1].Left(), number.Left() + number.Width());
    EXPECT_EQ(number.Top(), f.Text10[0].Top());
    EXPECT_TRUE(number.Visible());
    EXPECT_FALSE(number.Enabled());
    f.Command5[0].UserClick();
    ASSERT_TRUE(Shared().EditEnabled);
    EXPECT_FALSE(number.Enabled());
    EXPECT_FALSE(number.TabStop());

    Type({"横浜雑貨卸株式会社", "", "", "", "", ""}, "", "", "");
    number.UserEdit("T1020001111111");
    EXPECT_EQ(number.Text(), "");
    Press(1);
    Type({"山手カフェ", "", "", "", "", ""}, "", "", "");
    Press(1);
    for (int line : {2, 3, 2}) {
        f.List4.UserSelect(line);
        EXPECT_EQ(number.Text(), "") << f.List4.List(line);
    }
    EXPECT_EQ(Column("T_取引先", "取引先名"),
              (std::vector<std::string>{"山田商事", "O'Brien商店", "横浜雑貨卸株式会社", "山手カフェ"}));
}

TEST_F(Form31CustomerTest, UpdateRewritesTheSelectedPartnerAndEmptiesOnlyTheRank) {
    db_->Execute(R"(UPDATE "T_取引先" SET "取引先ランク" = 'B', "締日" = 20, "住所" = '大阪', "代表者" = '山田' WHERE rid = 2)");
    Form31& f = Open();
    Press(2);  // no line selected: said, nothing written
    EXPECT_EQ(host_.LastMessage(), "リストボックスが選択されていません");
    EXPECT_EQ(Column("T_取引先", "取引先ランク")[1], "B");

    f.List4.UserSelect(1);
    f.Text10[0].UserEdit("O'Brien商会");
    f.Text10[2].UserEdit("");
    f.Text10[4].UserEdit("06-111-2222");
    f.Combo10[3].UserEdit("");
    f.Combo10[1].UserEdit("");
    Press(2);

    EXPECT_EQ(Column("T_取引先", "取引先名"), (std::vector<std::string>{"山田商事", "O'Brien商会"}));
    EXPECT_EQ(Column("T_取引先", "取引先ランク")[1], "");
    EXPECT_EQ(Column("T_取引先", "住所")[1], "大阪");
    EXPECT_EQ(Column("T_取引先", "締日")[1], "20");
    EXPECT_EQ(Column("T_取引先", "電話番号")[1], "06-111-2222");
    EXPECT_EQ(Column("T_取引先", "取引先名")[0], "山田商事");
    EXPECT_EQ(f.List4.ListIndex(), -1);
    EXPECT_EQ(f.List4.List(1).rfind("O'Brien商会" + std::string(16, ' ') + " ", 0), 0u);
    host_.ClearRecord();
    Press(2);  // the rebuild cleared the selection: nothing more is written, and that is said
    EXPECT_EQ(host_.LastMessage(), "リストボックスが選択されていません");
    EXPECT_EQ(Column("T_取引先", "代表者")[1], "山田");
}

TEST_F(Form31CustomerTest, DeleteAsksFirstAndClearEmptiesTheBoxes) {
    Form31& f = Open();
    Press(3);  // no line selected: no question, only what to do
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), "リストボックスが選択されていません");
    EXPECT_EQ(Count("T_取引先"), 2);
    host_.ClearRecord();

    f.List4.UserSelect(0);
    host_.QueueAnswer(MsgResult::No);
    Press(3);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].text, "選択された得意先を削除します　よろしいですか？");
    EXPECT_EQ(host_.Messages()[0].title, "得意先管理");
    EXPECT_EQ(host_.Messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Count("T_取引先"), 2);

    host_.QueueAnswer(MsgResult::Yes);
    Press(3);
    EXPECT_EQ(Column("T_取引先", "取引先名"), (std::vector<std::string>{"O'Brien商店"}));
    ASSERT_EQ(f.List4.ListCount(), 1);
    EXPECT_EQ(f.List4.List(0).rfind("O'Brien商店 ", 0), 0u);

    // 入力クリア with no line selected: the boxes empty and the list is read again.
    Type({"a", "b", "c", "d", "e", "f"}, "1日", "30日後", "A");
    db_->Execute(R"(INSERT INTO "T_取引先" ("取引先名") VALUES ('別の窓で追加'))");
    Press(0);
    EXPECT_EQ(Boxes(), "|||||||||");
    EXPECT_EQ(f.List4.ListCount(), 1);  // the register's rows as the window last read them
    EXPECT_EQ(Count("T_取引先"), 2);
}

TEST_F(Form31CustomerTest, AWriteTheFileRefusesIsToldAndWritesNothing) {
    // The file takes names of at most 20 characters here.
    db_->Execute(R"(CREATE TRIGGER short_names BEFORE INSERT ON "T_取引先" WHEN length(NEW."取引先名") > 20
                    BEGIN SELECT RAISE(ABORT, 'name too long'); END)");
    db_->Execute(R"(CREATE TRIGGER short_renames BEFORE UPDATE ON "T_取引先" WHEN length(NEW."取引先名") > 20
                    BEGIN SELECT RAISE(ABORT, 'name too long'); END)");
    Form31& f = Open();
    Type({std::string(21, 'x'), "", "", "", "", ""}, "", "", "");
    Press(1);
    f.List4.UserSelect(0);
    f.Text10[0].UserEdit(std::string(21, 'y'));
    f.Combo10[1].UserEdit("31日");
    Press(2);

    ASSERT_EQ(host_.Messages().size(), 2u);
    for (const auto& message : host_.Messages())
        EXPECT_EQ(message.text.rfind("データベースに書き込めませんでした。変更は保存されていません。", 0), 0u);
    EXPECT_EQ(host_.BeepCount(), 2);
    EXPECT_EQ(Column("T_取引先", "取引先名"), (std::vector<std::string>{"山田商事", "O'Brien商店"}));
    EXPECT_EQ(Column("T_取引先", "締日"), (std::vector<std::string>{"0", "0"}));
    // The boxes and the selection stay for a correction, which then goes through.
    EXPECT_EQ(f.List4.ListIndex(), 0);
    f.Text10[0].UserEdit("山田商事");
    Press(2);
    EXPECT_EQ(Column("T_取引先", "締日"), (std::vector<std::string>{"31", "0"}));
}

// --- Leases ---

class Form31LeaseTest : public Form31RegisterFixture {
  protected:
    Form31& Open(bool editing = true) { return Form31RegisterFixture::Open(editing, Form31::kAssetsPage); }
    // A copier leased from 2024-04-01: the texts of Text6(0) to (8), then the account, the
    // date boxes and the department.
    void TypeCopier() {
        const char* texts[] = {"L-001", "複合機", "1,200,000", "1,320,000", "60", "22,000", "", "リース社", "保守込み"};
        for (int i = 0; i < 9; ++i) form_->Text6[i].UserEdit(texts[i]);
        const char* combos[] = {"工具器具備品", "2024年", "4月", "1日", "総務部"};
        for (int i = 0; i < 5; ++i) form_->Combo17[i].UserEdit(combos[i]);
    }
    std::string Boxes() {
        std::string all;
        for (int i = 0; i < 9; ++i) all += form_->Text6[i].Text() + "|";
        for (int i = 0; i < 5; ++i) all += form_->Combo17[i].Text() + "|";
        return all;
    }
    void Press(int index) { form_->Command7[index].UserClick(); }
    void Insert(const std::string& number, const std::string& date, const std::string& code = "151") {
        db_->Execute(R"(INSERT INTO "T_リース資産" ("契約番号", "資産名称", "勘定科目コード", "取得年月日", "購入日",
                        "購入金額", "支払総額", "リース回数", "月リース料金", "月支払利息", "減価償却費", "リース会社",
                        "使用部署", "備考") VALUES (')" +
                     number + "', '営業車', '" + code + "', '" + date + "', '" + date +
                     "', 2000000, 2400000, 48, 50000, 3000, 50000, 'オート', '営業部', '')");
    }
};

TEST_F(Form31LeaseTest, RegisterWithEditingOffStoresTheRowAndTheListFollows) {
    Insert("L-000", "2023-10-05");
    Form31& f = Open(false);
    TypeCopier();
    Press(2);

    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_EQ(Count("T_リース資産"), 2);
    const auto field = [&](const char* name) { return Column("T_リース資産", name)[1]; };
    EXPECT_EQ(field("契約番号"), "L-001");
    EXPECT_EQ(field("勘定科目コード"), "152");
    EXPECT_EQ(field("取得年月日"), "2024-04-01");
    EXPECT_EQ(field("購入日"), "2024-04-01");
    EXPECT_EQ(field("購入金額"), "1200000");
    EXPECT_EQ(field("支払総額"), "1320000");
    EXPECT_EQ(field("リース回数"), "60");
    EXPECT_EQ(field("月リース料金"), "22000");
    EXPECT_EQ(field("減価償却費"), "22000");
    EXPECT_EQ(field("月支払利息"), "0");  // an empty number box stores 0
    EXPECT_EQ(field("使用部署"), "総務部");
    EXPECT_EQ(field("備考"), "保守込み");

    // Out of edit mode the boxes keep their texts, and the list is read again all the same.
    EXPECT_EQ(Boxes(), "L-001|複合機|1,200,000|1,320,000|60|22,000||リース社|保守込み|工具器具備品|2024年|4月|1日|総務部|");
    ASSERT_EQ(f.List6.ListCount(), 2);
    EXPECT_EQ(f.List6.List(1), "L-001       " " " "複合機          " " " "工具器具備品" " " " 2024/04/01" + std::string(9, ' ') +
                                   "  " " 1,200,000" "  " " 1,320,000" "  " "      60" " " "    22,000" " " "         0" " " +
                                   "リース社        " " " "総務部        " " " "保守込み    ");
    EXPECT_EQ(Cp932Width(f.List6.List(1)), 164);

    // So line 2 names row 2 when editing starts: the delete takes the new lease.
    f.Command5[0].UserClick();
    f.List6.UserSelect(1);
    host_.QueueAnswer(MsgResult::Yes);
    Press(4);
    EXPECT_EQ(Column("T_リース資産", "契約番号"), (std::vector<std::string>{"L-000"}));
    EXPECT_EQ(f.List6.ListCount(), 1);
    EXPECT_EQ(Boxes(), "||||||||||||||");
}

TEST_F(Form31LeaseTest, TheChecksBeepAndRefuseWithoutWriting) {
    struct Case {
        const char* what;
        int text;   // Text6 box to change, or -1
        int combo;  // Combo17 box to change, or -1
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"no contract number", 0, -1, "", "データが入力されていません"},
        {"no asset name", 1, -1, "", "データが入力されていません"},
        {"no total", 3, -1, "", "データが入力されていません"},
        {"no count on register", 4, -1, "", "データが入力されていません"},
        {"no account", -1, 0, "", "データが入力されていません"},
        {"no day", -1, 3, "", "データが入力されていません"},
        {"a price that is no number", 2, -1, "12万", "数値が正しくありません"},
        {"a total beyond the field", 3, -1, "3,000,000,000", "数値が正しくありません"},
        {"a monthly payment that is no number", 5, -1, "毎月", "数値が正しくありません"},
        {"interest that is no number", 6, -1, "1-2", "数値が正しくありません"},
        {"30 February", -1, 3, "30日", "日付が正しくありません"},
        {"a month that is no number", -1, 2, "四月", "日付が正しくありません"},
        {"a year of two digits", -1, 1, "19年", "日付が正しくありません"},
        {"the year before the first", -1, 1, "1899年", "日付が正しくありません"},
        {"the year after the last", -1, 1, "3000年", "日付が正しくありません"},
    };
    Form31& f = Open();
    f.Combo17[2].UserEdit("2月");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeCopier();
        f.Combo17[2].UserEdit("2月");
        if (c.text >= 0) f.Text6[c.text].UserEdit(c.value);
        if (c.combo >= 0) f.Combo17[c.combo].UserEdit(c.value);
        const std::string before = Boxes();
        host_.ClearRecord();
        Press(2);
        EXPECT_EQ(host_.LastMessage(), c.message);
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(Boxes(), before);
        EXPECT_EQ(Count("T_リース資産"), 0);
    }
    // The account need not name one: the row goes in with no code, and the list shows blanks.
    TypeCopier();
    f.Combo17[0].UserEdit("リース資産");
    host_.ClearRecord();
    Press(2);
    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_EQ(Column("T_リース資産", "勘定科目コード"), (std::vector<std::string>{""}));
    EXPECT_EQ(f.List6.List(0).substr(12 + 1 + 16 + 1, 12), std::string(12, ' '));
}

TEST_F(Form31LeaseTest, UpdateAndDeleteNeedEditingAndASelectedLine) {
    Form31& f = Open(false);
    Press(4);  // editing off: says so
    f.Command5[0].UserClick();
    Press(4);  // an empty register
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LastMessage(), kNotInEditMode);

    for (int k = 0; k < 2; ++k) {
        TypeCopier();
        Press(2);
    }
    ASSERT_EQ(f.List6.ListCount(), 2);
    // The rebuilt list has no selected line.
    for (int button : {3, 4}) {
        host_.ClearRecord();
        Press(button);
        EXPECT_EQ(host_.LastMessage(), "リストボックスが選択されていません");
        EXPECT_EQ(host_.BeepCount(), 0);
    }

    f.Command5[0].UserClick();  // off
    f.List6.UserSelect(0);
    TypeCopier();
    f.Text6[1].UserEdit("別名");
    host_.ClearRecord();
    Press(3);
    Press(4);
    ASSERT_EQ(host_.Messages().size(), 2u);
    for (const auto& message : host_.Messages()) EXPECT_EQ(message.text, kNotInEditMode);
    EXPECT_EQ(Column("T_リース資産", "資産名称"), (std::vector<std::string>{"複合機", "複合機"}));

    f.Command5[0].UserClick();  // on
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::No);
    Press(4);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].text, "選択されたリース物件を削除します　よろしいですか？");
    EXPECT_EQ(host_.Messages()[0].title, "リース物件管理");
    EXPECT_EQ(host_.Messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Count("T_リース資産"), 2);
}

TEST_F(Form31LeaseTest, AClickShowsTheRowAndUpdateRewritesAllButThePurchaseDate) {
    Insert("L-000", "2023-10-05");
    Insert("L-009", "2024-01-09", "999");  // an account code the chart does not know
    Form31& f = Open();
    ASSERT_EQ(f.List6.ListCount(), 2);
    EXPECT_EQ(f.List6.List(1).substr(12 + 1 + 16 + 1, 12), std::string(12, ' '));
    EXPECT_EQ(f.List6.List(1).substr(f.List6.List(1).size() - 12), std::string(12, ' '));

    f.List6.UserSelect(1);
    EXPECT_EQ(Boxes(), "L-009|営業車|2,000,000|2,400,000|48|50,000|3,000|オート|||2024年|01月|09日|営業部|");

    // Two-digit month and day pass the checks; an emptied count and interest store 0.
    f.Text6[1].UserEdit("営業車（更新）");
    f.Text6[2].UserEdit("123456789");
    f.Text6[4].UserEdit("");
    f.Text6[6].UserEdit("");
    f.Combo17[0].UserEdit("車両運搬具");
    f.Combo17[2].UserEdit("05月");
    f.Combo17[3].UserEdit("03日");
    Press(3);
    EXPECT_TRUE(host_.Messages().empty());
    const auto field = [&](const char* name) { return Column("T_リース資産", name); };
    EXPECT_EQ(field("資産名称"), (std::vector<std::string>{"営業車", "営業車（更新）"}));
    EXPECT_EQ(field("取得年月日")[1], "2024-05-03");
    EXPECT_EQ(field("購入日")[1], "2024-01-09");
    EXPECT_EQ(field("勘定科目コード")[1], "151");
    EXPECT_EQ(field("購入金額")[1], "123456789");
    EXPECT_EQ(field("リース回数")[1], "0");
    EXPECT_EQ(field("月支払利息")[1], "0");
    EXPECT_EQ(field("契約番号")[0], "L-000");

    // In edit mode the boxes empty and the list shows the new date and the whole amount, its
    // column widened for it.
    EXPECT_EQ(Boxes(), "||||||||||||||");
    EXPECT_EQ(f.List6.ListIndex(), -1);
    const std::string line = f.List6.List(1);
    EXPECT_NE(line.find(" 2024/05/03"), std::string::npos);
    EXPECT_NE(line.find("  123,456,789  "), std::string::npos);
    f.List6.UserSelect(1);
    EXPECT_EQ(f.Combo17[1].Text() + f.Combo17[2].Text() + f.Combo17[3].Text(), "2024年05月03日");
    EXPECT_EQ(f.Combo17[0].Text(), "車両運搬具");
}

TEST_F(Form31LeaseTest, AWriteTheFileRefusesIsToldAndWritesNothing) {
    db_->Execute(R"(CREATE TRIGGER short_remarks BEFORE INSERT ON "T_リース資産" WHEN length(NEW."備考") > 10
                    BEGIN SELECT RAISE(ABORT, 'remark too long'); END)");
    Form31& f = Open();
    TypeCopier();
    f.Text6[8].UserEdit("とても長い備考を書きすぎた");
    Press(2);
    EXPECT_EQ(host_.LastMessage().rfind("データベースに書き込めませんでした。", 0), 0u);
    EXPECT_EQ(Count("T_リース資産"), 0);
    EXPECT_EQ(f.List6.ListCount(), 0);
    EXPECT_EQ(f.Text6[8].Text(), "とても長い備考を書きすぎた");
    f.Text6[8].UserEdit("短い備考");
    Press(2);
    EXPECT_EQ(Count("T_リース資産"), 1);
}

}  // namespace
}  // namespace zorv::testing
