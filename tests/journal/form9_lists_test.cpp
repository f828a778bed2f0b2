// Form9's journal and template lists, the recall of a voucher or template into the grid, and
// the template save.
#include <gtest/gtest.h>

#include "journal/form9_fixture.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"

namespace zorv::testing {
namespace {

// `text` padded with blanks to `width` bytes of code page 932.
std::string Pad(const std::string& text, int width) {
    // Cp932Width counts each double-byte character as two, so Pad("売上", 33) adds 29 blanks and the
    // result is 33 code-page-932 bytes wide.
    return text + std::string(width - Cp932Width(text), ' ');
}
// Stands for a column the list leaves empty, such as a date, customer or account that repeats the
// line above.
std::string Blank(int width) {
    return std::string(width, ' ');
}

// Seeds T_仕訳 and T_仕訳定型 straight through db_ before Open or OpenForEdit, so the form's journal
// list (List2) and template list (List1) are filled from these rows.
class Form9ListsTest : public Form9Test {
  protected:
    // Bank and branch default to empty Values and the closing flag to false, so most rows name
    // only the voucher, its line number, accounts and amounts.
    void AddJournalRow(const std::string& voucher, int line, const std::string& date,
                       const std::string& description, const Value& customer, const std::string& debit,
                       const std::string& credit, long long debitAmount, long long creditAmount,
                       const Value& bank = {}, const Value& branch = {}, bool closing = false) {
        // The bound values follow the column list in order, twelve of each.
        db_->Execute(
            R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "取引先", "借方コード", "貸方コード",
                        "入金", "出金", "銀行コード", "支店コード", "決算仕訳") VALUES (?,?,?,?,?,?,?,?,?,?,?,?))",
            {voucher, line, date, description, customer, debit, credit, debitAmount, creditAmount, bank,
             branch, closing});
    }
    // The amounts are Values rather than numbers so that a test can store Null amounts.
    void AddTemplateRow(const std::string& id, int line, const std::string& description,
                        const std::string& debit, const std::string& credit, const Value& debitAmount,
                        const Value& creditAmount) {
        db_->Execute(
            R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金")
                        VALUES (?,?,?,?,?,?,?))",
            {id, line, description, debit, credit, debitAmount, creditAmount});
    }
    std::int64_t CountTemplates() { return Count("T_仕訳定型"); }
};

// Lines are fixed-width text. A date, customer, account or bank pair equal to the line above is
// blanked, even across vouchers on the same date, and the line-number column marks a closing entry
// with "*".
TEST_F(Form9ListsTest, JournalLinesHaveFixedColumnsAndBlankRepeats) {
    AddJournalRow("240401000001", 1, "2024-04-01", "売上", "山田商事", "111", "411", 123456789, 123456789);
    // INT32_MIN prints as "-2,147,483,648", fourteen characters, which fills the amount column
    // exactly.
    AddJournalRow("240401000001", 2, "2024-04-01", "売上2", "山田商事", "111", "411", INT32_MIN, INT32_MIN);
    // Same date as the rows above, so its date is blank. Its customer is Null and its debit
    // account differs, so 諸口 is shown.
    AddJournalRow("240401000002", 1, "2024-04-01", "決算", {}, "811", "111", 0, 0, {}, {}, true);
    AddJournalRow("240402000001", 1, "2024-04-02", "入金", "O'Brien商店", "112", "121", 500, 500, "0001",
                  "0001001");
    // Differs from the line above only in customer, so only the customer column is filled, and the
    // repeated bank and branch are blank.
    AddJournalRow("240402000001", 2, "2024-04-02", "入金2", "山田商事", "112", "121", 600, 600, "0001",
                  "0001001");
    Form9& form = Open();
    ASSERT_EQ(form.List2.ListCount(), 5);
    // Two separator blanks, then the 15-byte bank and 15-byte branch columns with a blank between.
    const std::string noBank = "  " + Blank(15) + " " + Blank(15);
    EXPECT_EQ(form.List2.List(0), "24/04/01(月) 1 " + Pad("売上", 33) + " " + Pad("山田商事", 16) + " " +
                                      Pad("現金", 20) + "   " + "   123,456,789" + " " + Pad("売上", 20) +
                                      "   " + "   123,456,789" + noBank);
    EXPECT_EQ(form.List2.List(1), Blank(12) + " 2 " + Pad("売上2", 33) + " " + Blank(16) + " " + Blank(20) +
                                      "   " + "-2,147,483,648" + " " + Blank(20) + "   " + "-2,147,483,648" +
                                      noBank);
    EXPECT_EQ(form.List2.List(2), Blank(12) + "*1 " + Pad("決算", 33) + " " + Blank(16) + " " +
                                      Pad("諸口", 20) + "   " + RightAlign("0", 14) + " " + Pad("現金", 20) +
                                      "   " + RightAlign("0", 14) + noBank);
    EXPECT_EQ(form.List2.List(3), "24/04/02(火) 1 " + Pad("入金", 33) + " " + Pad("O'Brien商店", 16) + " " +
                                      Pad("普通預金", 20) + "   " + RightAlign("500", 14) + " " +
                                      Pad("売掛金", 20) + "   " + RightAlign("500", 14) + "  " +
                                      Pad("みずほ", 15) + " " + Pad("東京", 15));
    EXPECT_EQ(form.List2.List(4), Blank(12) + " 2 " + Pad("入金2", 33) + " " + Pad("山田商事", 16) + " " +
                                      Blank(20) + "   " + RightAlign("600", 14) + " " + Blank(20) + "   " +
                                      RightAlign("600", 14) + noBank);
    // 12 date + 3 line number + 33 + 1 + 16 + 1 + 20 + 3 + 14 + 1 + 20 + 3 + 14 + 2 + 15 + 1 + 15
    // = 174.
    EXPECT_EQ(Cp932Width(form.List2.List(0)), 174);
}

TEST_F(Form9ListsTest, TemplateLinesHaveNoDateColumn) {
    AddTemplateRow("240101000000", 1, "家賃", "611", "112", 80000, 80000);
    AddTemplateRow("240101000000", 2, "家賃2", "611", "112", {}, {});
    Form9& form = Open();
    ASSERT_EQ(form.List1.ListCount(), 2);
    EXPECT_EQ(form.List1.List(0), " 1 " + Pad("家賃", 33) + " " + Blank(16) + " " + Pad("給与手当", 20) +
                                      "   " + RightAlign("80,000", 14) + " " + Pad("普通預金", 20) + "   " +
                                      RightAlign("80,000", 14) + "  " + Blank(15) + " " + Blank(15));
    // 174 minus the 12-byte date column gives 162.
    EXPECT_EQ(Cp932Width(form.List1.List(1)), 162);  // Null amounts show blank columns
    // The line-number column takes the first three bytes, so the description starts at byte 3.
    EXPECT_EQ(form.List1.List(1).substr(3, 7), "家賃2");
}

TEST_F(Form9ListsTest, ClickingAnyLineRecallsTheWholeVoucher) {
    AddJournalRow("240401000001", 1, "2024-04-01", "前", {}, "611", "111", 1, 1);
    AddJournalRow("240401000002", 1, "2024-04-01", "仕入", "山田商事", "511", "111", 10000, 10000);
    AddJournalRow("240401000002", 2, "2024-04-01", "消費税", {}, "131", "111", 1000, 1000);
    AddJournalRow("240401000002", 3, "2024-04-01", "振込", {}, "511", "112", 5000, 5000, "0001", "0001001");
    AddJournalRow("240401000003", 1, "2024-04-01", "後", {}, "611", "111", 2, 2);
    AddJournalRow("240402000001", 1, "2024-04-02", "決算", {}, "811", "111", 3, 3, {}, {}, true);
    Form9& form = Open();
    form.List2.UserSelect(3);
    EXPECT_EQ(form.Text1[0].Text(), "仕入");
    EXPECT_EQ(form.Combo11[0].Text(), "山田商事");
    EXPECT_EQ(form.Combo1[0].Text(), "仕入");
    EXPECT_EQ(form.Combo7[0].Text(), "現金");
    EXPECT_EQ(form.Combo1[1].Text(), "仮払消費税");
    EXPECT_EQ(form.Text8[2].Text(), "5,000");
    EXPECT_EQ(form.Combo8[2].Text(), "みずほ");
    EXPECT_EQ(form.Combo9[2].Text(), "東京");
    // The voucher has three lines, so the fourth grid line stays empty.
    EXPECT_EQ(form.Text1[3].Text(), "");
    EXPECT_EQ(form.DebitAmounts[1], 1000);
    // 10,000 + 1,000 + 5,000 = 16,000.
    EXPECT_EQ(form.DebitTotal, 16000);
    EXPECT_EQ(form.Text9[Form9::kTotal].Text(), "16,000");
    EXPECT_EQ(form.Combo2[0].Text(), "2024年");
    EXPECT_EQ(form.Combo2[1].Text(), "04月");
    EXPECT_EQ(form.Combo2[2].Text(), "01日");
    // 2024 is the sixth year of Reiwa.
    EXPECT_EQ(form.Label3.Caption(), "令和6年");
    EXPECT_TRUE(form.Option8[2].Value());  // credits 現金
    // The caption is filled only for a closing voucher.
    EXPECT_EQ(form.Label1.Caption(), "");
    EXPECT_EQ(form.Journal().Text("伝票番号"), "240401000003");  // after the voucher's last row

    // Index 5 is the one-line closing voucher. Its recall must both set the caption and clear the
    // second grid line left by the previous voucher.
    form.List2.UserSelect(5);
    EXPECT_EQ(form.Label1.Caption(), "決算仕訳");
    EXPECT_EQ(form.Text1[1].Text(), "");
}

// A code whose joined name is missing (the credit-side copy of the chart not yet rebuilt) is
// recalled by the chart's name for it, so that an update keeps the code instead of storing the
// line above's.
TEST_F(Form9ListsTest, RecallNamesACodeThatTheJoinedNamesLack) {
    db_->Execute(R"(DELETE FROM "T_勘定科目2" WHERE "勘定科目コード2" = '411')");
    AddJournalRow("240401000001", 1, "2024-04-01", "売上", {}, "111", "611", 500, 500);
    AddJournalRow("240401000001", 2, "2024-04-01", "売上", {}, "111", "411", 1000, 1000);
    Form9& form = OpenForEdit();
    form.List2.UserSelect(0);
    EXPECT_EQ(form.Combo7[1].Text(), "売上");
    // 更新, which rewrites the voucher from the grid.
    form.Command1[2].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(db_->QueryValue(R"(SELECT "貸方コード" FROM "T_仕訳" WHERE "追番" = 2)").Text(), "411");

    // A code that the chart does not hold either is shown as it is, and the update refuses it.
    AddJournalRow("240402000001", 1, "2024-04-02", "謎", {}, "111", "611", 1, 1);
    // 999 is in neither chart, so the recall has no name to show.
    AddJournalRow("240402000001", 2, "2024-04-02", "謎", {}, "111", "999", 2, 2);
    Form9& again = Open();  // edit mode stays on
    again.List2.UserSelect(3);
    EXPECT_EQ(again.Combo7[1].Text(), "999");
    again.Command1[2].UserClick();
    EXPECT_EQ(host_.LastMessage(), "貸方勘定科目が登録されていません");
    EXPECT_EQ(Count("T_仕訳変更履歴"), 2);  // the first update's only
}

TEST_F(Form9ListsTest, TemplateRecallFillsTheGridAndDropsTheJournalSelection) {
    AddJournalRow("240401000001", 1, "2024-04-01", "前", {}, "611", "111", 1, 1);
    AddTemplateRow("240101000000", 1, "家賃", "611", "112", 80000, 80000);
    AddTemplateRow("240101000000", 2, "振込手数料", "611", "112", {}, 440);
    AddJournalRow("240402000001", 1, "2024-04-02", "後", {}, "611", "111", 2, 2);
    Form9& form = Open();
    // Scrolled first so the test can check that dropping the selection keeps the scroll position.
    form.List2.UserScroll(1);
    form.List2.UserSelect(1);
    form.List1.UserSelect(1);
    EXPECT_EQ(form.Text1[0].Text(), "家賃");
    EXPECT_EQ(form.Combo7[1].Text(), "普通預金");
    EXPECT_EQ(form.Text8[1].Text(), "0");  // a Null amount counts as 0
    // 80,000 + 440 credit gives the total of 80,440.
    EXPECT_EQ(form.CreditAmounts[1], 440);
    EXPECT_EQ(form.Text9[Form9::kTotal].Text(), "80,440");
    EXPECT_EQ(form.List2.ListIndex(), -1);
    EXPECT_EQ(form.List2.TopIndex(), 1);  // where the user left it
    EXPECT_EQ(form.Templates().Int("追番"), 1);
    // A voucher recall drops the template selection in turn.
    form.List1.UserScroll(1);
    // The journal list keeps its selection index while the template list is cleared.
    form.List2.UserSelect(0);
    EXPECT_EQ(form.List1.ListIndex(), -1);
    EXPECT_EQ(form.List1.TopIndex(), 1);
    EXPECT_EQ(form.Text1[0].Text(), "前");
    host_.ClearRecord();
    form.Command1[4].UserClick();  // 編集
    form.Command1[2].UserClick();  // 更新: the voucher recalled last
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
}

// The next voucher from the same template: a click on the template line that is still selected
// fills the grid again; so does the selected journal line after 入力クリア.
TEST_F(Form9ListsTest, AClickOnTheSelectedLineRecallsItAgain) {
    AddJournalRow("240401000001", 1, "2024-04-01", "前", {}, "611", "111", 1, 1);
    AddTemplateRow("240101000000", 1, "家賃", "611", "111", 80000, 80000);
    Form9& form = OpenForEdit();
    form.List1.UserSelect(0);
    // The amount is changed before 登録, so the later re-click must restore the template's 80,000
    // rather than keep 81,000.
    Enter(form.Text8[0], "81000");
    form.Command1[1].UserClick();
    ASSERT_EQ(Count("T_仕訳"), 2);
    // 登録 leaves the template line selected, so the next click lands on an already selected line.
    ASSERT_EQ(form.List1.ListIndex(), 0);
    form.List1.UserSelect(0);
    EXPECT_EQ(form.Text8[0].Text(), "80,000");
    EXPECT_EQ(form.DebitAmounts[0], 80000);

    form.List2.UserSelect(0);
    ASSERT_EQ(form.Text1[0].Text(), "前");
    // 入力クリア empties the grid but keeps the journal selection, which the next click recalls again.
    form.Command1[0].UserClick();
    ASSERT_EQ(form.Text1[0].Text(), "");
    form.List2.UserSelect(0);
    EXPECT_EQ(form.Text1[0].Text(), "前");
}

TEST_F(Form9ListsTest, TemplateSaveNumbersItsLinesFromOne) {
    Form9& form = OpenForEdit();
    EnterLine(0, "家賃", "給与手当", "0", "現金");
    EnterLine(1, "家賃本体", "給与手当", "80000", "普通預金");
    Enter(form.Combo11[1], "O'Brien商店");
    Enter(form.Combo8[1], "りそな");  // a deposit line names the company's bank account
    Enter(form.Combo9[1], "東京");
    EnterLine(2, "手数料", "給与手当", "440", "普通預金");
    Enter(form.Combo8[2], "りそな");
    Enter(form.Combo9[2], "東京");
    // Command1[10] is the template save, which checks every grid line before storing any.
    form.Command1[10].UserClick();
    EXPECT_EQ(host_.BeepCount(), 0);
    auto rs = db_->OpenRecordset("SELECT * FROM \"Q_仕訳定型台帳\"");
    ASSERT_EQ(rs->RecordCount(), 2u);
    EXPECT_EQ(rs->Text("仕訳ID"), "240510100000");
    EXPECT_EQ(rs->Int("追番"), 1);
    EXPECT_EQ(rs->Text("取引先"), "O'Brien商店");
    EXPECT_EQ(rs->Text("借方コード"), "611");
    // 普通預金 is stored as code 112.
    EXPECT_EQ(rs->Text("貸方コード"), "112");
    EXPECT_EQ(rs->Int("入金"), 80000);
    rs->MoveNext();
    EXPECT_EQ(rs->Int("追番"), 2);
    EXPECT_EQ(form.List1.ListCount(), 2);
    // Template lines start with the line-number column.
    EXPECT_EQ(form.List1.List(0).substr(0, 2), " 1");

    // Saved again in the same second: the next free ID; ticked 金額を０で登録 stores zeros.
    form.Check1.UserClick();
    form.Command1[10].UserClick();
    // The save uses the same ID stem and moves to the next free number.
    auto again = db_->OpenRecordset("SELECT * FROM \"Q_仕訳定型台帳\" WHERE \"仕訳ID\" = '240510100001'");
    ASSERT_EQ(again->RecordCount(), 2u);
    EXPECT_EQ(again->Int("入金"), 0);
    EXPECT_EQ(form.List1.ListCount(), 4);
}

TEST_F(Form9ListsTest, TemplateSaveRefusesUnknownAccountsAndIncompleteGrids) {
    Form9& form = OpenForEdit();
    form.Command1[10].UserClick();  // line 1 without a description
    // The empty description is refused with a beep alone and no message box.
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(host_.Messages().size(), 0u);
    Enter(form.Text1[0], "家賃");
    Enter(form.Combo1[0], "給与手当");
    form.Command1[10].UserClick();  // line 1 without its credit account: no line to store
    EXPECT_EQ(host_.BeepCount(), 2);
    EXPECT_EQ(CountTemplates(), 0);
    EnterLine(0, "家賃", "給与手当", "1000", "現金");
    // 交際費 is not in the chart.
    EnterLine(1, "家賃", "交際費", "1000", "現金");
    form.Command1[10].UserClick();
    EXPECT_EQ(host_.LastMessage(), "借方勘定科目が登録されていません");
    EnterLine(1, "家賃", "給与手当", "1000", "謎");
    form.Command1[10].UserClick();
    EXPECT_EQ(host_.LastMessage(), "貸方勘定科目が登録されていません");
    EXPECT_EQ(CountTemplates(), 0);
    // Outside edit mode the button does nothing.
    form.Combo7[1].setText("現金");
    // In edit mode the 編集 button turns it off.
    form.Command1[4].UserClick();
    form.Command1[10].UserClick();
    EXPECT_EQ(CountTemplates(), 0);
}

}  // namespace
}  // namespace zorv::testing
