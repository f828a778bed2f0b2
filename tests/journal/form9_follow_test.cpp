// The journal list after 登録, 更新 and 削除: the window reads back only the voucher it stored and
// puts its lines in place, and the list it shows equals, line by line, the list of a window opened
// afresh on the file; after another writer, it reads the journal whole under the busy cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "closing/automatic_journals_fixture.h"
#include "journal/form9_fixture.h"
#include "platform/print/recording_printer.h"

namespace zorv::testing {
namespace {

class Form9FollowTest : public Form9Test {
  protected:
    void SetUp() override {
        Form9Test::SetUp();
        // Vouchers from the second day to the second last, with customers, a bank account, and
        // a voucher of three lines, so that every repeat rule of the list meets the presses.
        struct Row {
            const char* voucher;
            int line;
            const char* date;
            const char* description;
            Value customer;
            const char* debit;
            const char* credit;
            int amount;
            Value bank, branch;
        };
        const Row rows[] = {
            {"240402090000", 1, "2024-04-02", "開業資金", {}, "112", "311", 1000000, "0001", "0001001"},
            {"240402090001", 1, "2024-04-02", "売掛金回収", "山田商事", "112", "121", 50000, "0001", "0001001"},
            {"240402090001", 2, "2024-04-02", "振込手数料", {}, "611", "112", 440, "0001", "0001001"},
            {"240515090000", 1, "2024-05-15", "五月分給与", {}, "611", "111", 200000, {}, {}},
            {"240515090000", 2, "2024-05-15", "五月分給与", "山田商事", "611", "111", 30000, {}, {}},
            {"240515090000", 3, "2024-05-15", "五月分賞与", {}, "611", "112", 10000, "0001", "0001001"},
            // One voucher on two dates (a file of an older program): its rows stand apart.
            {"240402090009", 1, "2024-04-02", "二日付の一行目", {}, "611", "111", 700, {}, {}},
            {"240402090009", 2, "2024-09-20", "二日付の二行目", {}, "611", "111", 300, {}, {}},
            {"240920090000", 1, "2024-09-20", "九月売上", "O'Brien商店", "121", "411", 8000, {}, {}},
            {"250330090000", 1, "2025-03-30", "決算前", {}, "611", "111", 100, {}, {}},
        };
        for (const Row& r : rows)
            db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "取引先", "借方コード",
                           "貸方コード", "入金", "出金", "銀行コード", "支店コード") VALUES (?,?,?,?,?,?,?,?,?,?,?))",
                         {r.voucher, r.line, r.date, r.description, r.customer, r.debit, r.credit, r.amount,
                          r.amount, r.bank, r.branch});
    }

    // The journal list of a window opened afresh on the file.
    std::vector<std::string> FreshList() {
        ScriptedHost host;
        host.SetNow(host_.Now());
        WindowManager windows(host);
        RegisterForm9(windows);
        Form9& fresh = windows.Show<Form9>("Form9");
        std::vector<std::string> lines = Lines(fresh.List2);
        windows.UnloadAll();
        windows.Collect();
        return lines;
    }
    static std::vector<std::string> Lines(const ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }
    int LineOf(const std::string& text) {
        for (int i = 0; i < form_->List2.ListCount(); ++i)
            if (form_->List2.List(i).find(text) != std::string::npos) return i;
        return -1;
    }
    // A new voucher in the grid: its date and lines (description, debit, amount, credit).
    void NewVoucher(const std::string& year, const std::string& month, const std::string& day,
                    const std::vector<std::array<std::string, 4>>& lines, const std::string& bank = {}) {
        form_->Command1[0].UserClick();  // 入力クリア
        SetDate(year, month, day);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& l = lines[i];
            EnterLine(static_cast<int>(i), l[0], l[1], l[2], l[3]);
            if (!bank.empty()) {
                Enter(form_->Combo8[static_cast<int>(i)], "みずほ");
                Enter(form_->Combo9[static_cast<int>(i)], bank);
            }
        }
    }
    void Recall(const std::string& text) {
        const int line = LineOf(text);
        ASSERT_GE(line, 0) << text;
        form_->List2.UserSelect(line);
    }
    // What another window or another copy of the program stores in the file.
    void StoreVoucherElsewhere(const std::string& voucher, const std::string& date, const std::string& description) {
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                       VALUES (?, 1, ?, ?, '611', '111', 700, 700))",
                     {voucher, date, description});
    }
    void StoreTemplateElsewhere(const std::string& id, const std::string& description, int amount) {
        db_->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金")
                       VALUES (?, 1, ?, '611', '111', ?, ?))",
                     {id, description, amount, amount});
    }
};

TEST_F(Form9FollowTest, TheListAfterEachPressIsTheListOfAWindowOpenedAfresh) {
    struct Press {
        const char* what;
        std::function<void()> press;
        const char* selected;  // a text of the line selected after it (the updated voucher), or none
    };
    auto registerOn = [this](const char* year, const char* month, const char* day, const char* description) {
        return [=, this] {
            NewVoucher(year, month, day, {{description, "給与手当", "1,000", "現金"}});
            form_->Command1[1].UserClick();
        };
    };
    auto update = [this](const char* recalled, std::function<void()> change) {
        return [=, this] {
            Recall(recalled);
            change();
            form_->Command1[2].UserClick();
        };
    };
    auto remove = [this](const char* recalled) {
        return [=, this] {
            Recall(recalled);
            host_.QueueAnswer(MsgResult::Yes);
            form_->Command1[3].UserClick();
        };
    };
    const std::vector<Press> presses = {
        {"登録 in the middle of the year", registerOn("2024年", "8月", "15日", "八月の仕訳"), nullptr},
        {"登録 on a day that has vouchers", registerOn("2024年", "5月", "15日", "同じ日の仕訳"), nullptr},
        {"登録 before the first line, on the first day", registerOn("2024年", "4月", "1日", "期首の仕訳"), nullptr},
        {"登録 after the last line, on the last day", registerOn("2025年", "3月", "31日", "期末の仕訳"), nullptr},
        {"登録 of several lines with a customer and a bank",
         [this] {
             NewVoucher("2024年", "4月", "2日",
                        {{"入金一", "普通預金", "3,000", "売掛金"}, {"入金二", "普通預金", "4,000", "売掛金"}}, "東京");
             Enter(form_->Combo11[0], "山田商事");
             form_->Command1[1].UserClick();
         },
         nullptr},
        {"更新 in place", update("売掛金回収", [this] { Enter(form_->Combo11[0], "O'Brien商店"); }),
         "売掛金回収"},
        {"更新 that moves a voucher to a later date",
         update("五月分給与", [this] { SetDate("2024年", "10月", "1日"); }), "五月分給与"},
        {"更新 that moves a voucher before the first line",
         update("九月売上", [this] { SetDate("2024年", "4月", "1日"); }), "九月売上"},
        {"更新 of the voucher on two dates, recalled at its second: its rows leave two places",
         update("二日付の二行目", [this] { Enter(form_->Text1[1], "二日付の二行目（訂正）"); }), "二日付の一行目"},
        {"削除 of the first voucher", remove("開業資金"), nullptr},
        {"削除 of the last voucher", remove("決算前"), nullptr},
        {"削除 of the voucher of three lines", remove("五月分賞与"), nullptr},
    };
    // Each press alone on the seeded file, then all of them one after another in one window.
    for (int all = 0; all < 2; ++all) {
        if (all) Form9Test::TearDown(), Form9Test::SetUp(), SetUp();
        OpenForEdit();
        for (const Press& p : presses) {
            SCOPED_TRACE(std::string(all ? "in turn: " : "alone: ") + p.what);
            if (!all) {
                TearDown();
                Form9Test::SetUp();
                SetUp();
                OpenForEdit();
            }
            host_.ClearRecord();
            p.press();
            EXPECT_TRUE(host_.Messages().empty() || host_.Messages().back().buttons != MsgButtons::Ok)
                << host_.LastMessage();
            EXPECT_EQ(host_.BusyCount(), 0);  // the journal was not read whole
            EXPECT_EQ(Lines(form_->List2), FreshList());
            if (p.selected) {
                ASSERT_GE(form_->List2.ListIndex(), 0);
                EXPECT_NE(form_->List2.List(form_->List2.ListIndex()).find(p.selected), std::string::npos);
                EXPECT_EQ(form_->Text1[0].Text(), p.selected);  // and recalled into the grid
            } else {
                EXPECT_EQ(form_->List2.ListIndex(), -1);
            }
        }
    }
}

// A voucher another writer stored while the window was open: the next press reads the journal
// whole, under the busy cursor, and the list shows both.
TEST_F(Form9FollowTest, AfterAnotherWriterThePressReadsTheWholeJournal) {
    OpenForEdit();
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                   VALUES ('240601090000', 1, '2024-06-01', 'ほかの画面の仕訳', '611', '111', 700, 700))");
    NewVoucher("2024年", "6月", "1日", {{"この画面の仕訳", "給与手当", "1,000", "現金"}});
    host_.ClearRecord();
    form_->Command1[1].UserClick();
    EXPECT_EQ(host_.BusyCount(), 1);
    EXPECT_FALSE(host_.Busy());
    EXPECT_GE(LineOf("ほかの画面の仕訳"), 0);
    EXPECT_EQ(Lines(form_->List2), FreshList());
}

// Back at the front after another writer stored a voucher before the recalled one: the list shows
// it, the recalled voucher stays selected at its new line with the grid as typed, and 更新 stores
// the grid over it.
TEST_F(Form9FollowTest, BackAtTheFrontTheRecalledVoucherStaysSelectedWhileUnchanged) {
    OpenForEdit();
    Recall("九月売上");
    Enter(form_->Text1[0], "九月売上（訂正）");
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                   VALUES ('240601090000', 1, '2024-06-01', 'ほかの画面の仕訳', '611', '111', 700, 700))");
    host_.ClearRecord();
    windows_->Show("Form9");  // the menu brings it to the front
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(host_.BusyCount(), 1);
    EXPECT_EQ(Lines(form_->List2), FreshList());
    ASSERT_EQ(form_->List2.ListIndex(), LineOf("九月売上"));
    EXPECT_EQ(form_->Text1[0].Text(), "九月売上（訂正）");
    form_->Command1[2].UserClick();  // 更新
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '九月売上（訂正）')").Int(), 1);
    // Nothing stored since: back at the front again, nothing is read.
    host_.ClearRecord();
    windows_->Show("Form9");
    EXPECT_EQ(host_.BusyCount(), 0);
}

// Back at the front after another window stored a template: the template list shows it; the
// template recalled into the grid stays selected at its new line, without being recalled again
// (the grid as typed), while the file holds it as it was recalled; changed meanwhile, it is let go.
TEST_F(Form9FollowTest, BackAtTheFrontTheTemplateListFollowsTheFile) {
    StoreTemplateElsewhere("240101000000", "家賃", 80000);
    OpenForEdit();
    ASSERT_EQ(form_->List1.ListCount(), 1);
    form_->List1.UserSelect(0);
    ASSERT_EQ(form_->Text1[0].Text(), "家賃");
    Enter(form_->Text1[0], "家賃（五月分）");

    StoreTemplateElsewhere("230101000000", "月給", 200000);  // listed before it
    host_.ClearRecord();
    form_->UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    ASSERT_EQ(form_->List1.ListCount(), 2);
    EXPECT_NE(form_->List1.List(0).find("月給"), std::string::npos);
    EXPECT_EQ(form_->List1.ListIndex(), 1);
    EXPECT_EQ(form_->Text1[0].Text(), "家賃（五月分）");
    EXPECT_EQ(form_->Text8[0].Text(), "80,000");

    db_->Execute(R"(UPDATE "T_仕訳定型" SET "入金" = 90000, "出金" = 90000 WHERE "仕訳ID" = '240101000000')");
    form_->UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(form_->List1.ListIndex(), -1);
    EXPECT_EQ(form_->Text1[0].Text(), "家賃（五月分）");
    EXPECT_EQ(form_->Text8[0].Text(), "80,000");
}

// A whole read of the journal keeps the list's top line where the user scrolled it, as far as
// the list still reaches: back at the front after another writer, and after 印刷.
TEST_F(Form9FollowTest, AWholeReadKeepsTheJournalListsTopLine) {
    RecordingPrinter printer;
    host_.SetPrinter(printer);
    Open();
    ASSERT_EQ(form_->List2.ListCount(), 10);
    struct Case {
        const char* what;
        std::function<void()> change;
        int scroll;
        int lines, top;
    };
    const Case cases[] = {
        {"back at the front after another writer",
         [this] {
             StoreVoucherElsewhere("240601090000", "2024-06-01", "ほかの画面の仕訳");
             form_->UserActivate();
         },
         3, 11, 3},
        {"印刷",
         [this] {
             host_.QueueAnswer(MsgResult::Yes);
             form_->Command1[5].UserClick();
         },
         4, 11, 4},
        {"back at the front after another writer deleted the lines below",
         [this] {
             db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "日付" >= '2024-05-01')");
             form_->UserActivate();
         },
         8, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form_->List2.UserScroll(c.scroll);
        host_.ClearRecord();
        c.change();
        EXPECT_GE(host_.BusyCount(), 1);  // read whole
        EXPECT_EQ(form_->List2.ListCount(), c.lines);
        EXPECT_EQ(form_->List2.TopIndex(), c.top);
    }
}

// 印刷 pressed while the window stays in front, after another copy of the program stored the
// first voucher of an empty journal: the book prints it.
TEST_F(Form9FollowTest, ThePrintReadsWhatAnotherCopyStored) {
    db_->Execute(R"(DELETE FROM "T_仕訳")");
    RecordingPrinter printer;
    host_.SetPrinter(printer);
    Open();
    ASSERT_EQ(form_->List2.ListCount(), 0);
    StoreVoucherElsewhere("240601090000", "2024-06-01", "ほかの画面の仕訳");
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);
    form_->Command1[5].UserClick();
    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(host_.Messages()[0].text, "Ａ４用紙に印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.Messages().size(), 1u) << host_.LastMessage();
    ASSERT_EQ(printer.finishedJobs(), 1);
    const std::vector<std::string> page = printer.PageLines(1);
    EXPECT_TRUE(std::any_of(page.begin(), page.end(),
                            [](const std::string& line) { return line.find("ほかの画面の仕訳") != std::string::npos; }));
    EXPECT_EQ(form_->List2.ListCount(), 1);
}

// 役員報酬、給与仕訳自動登録 and 賞与仕訳自動登録 on the sample company whose payroll templates
// another window stored while the journal window stood open (it opened with none): each run
// finds them and posts, whether the window came back to the front first or not.
class Form9PayrollTemplatesTest : public AutomaticJournalsTest {};

TEST_F(Form9PayrollTemplatesTest, TheAutomaticJournalsFindTemplatesStoredElsewhere) {
    struct Case {
        const char* what;
        int button;
        std::int64_t posted;
        bool backAtTheFront;
    };
    const Case cases[] = {
        {"salary, pressed while in front", 6, 33, false},
        {"salary, back at the front", 6, 33, true},
        {"bonus, pressed while in front", 11, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSample(kWithoutPaydays);
        db_->Execute(R"(CREATE TEMP TABLE "stored" AS SELECT * FROM "T_仕訳定型")");
        const std::int64_t templateRows = db_->QueryValue(R"(SELECT count(*) FROM "stored")").Int64();
        ASSERT_GT(templateRows, 0);
        db_->Execute(R"(DELETE FROM "T_仕訳定型")");
        Form9& form = windows_->Show<Form9>("Form9");
        ASSERT_EQ(form.List1.ListCount(), 0);
        db_->Execute(R"(INSERT INTO "T_仕訳定型" SELECT * FROM "stored")");
        if (c.backAtTheFront) {
            form.UserActivate();
            EXPECT_EQ(form.List1.ListCount(), templateRows);
        }
        const std::int64_t before = Rows();
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);
        form.Command1[c.button].UserClick();
        EXPECT_EQ(Rows(), before + c.posted) << host_.LastMessage();
        EXPECT_EQ(form.List1.ListCount(), templateRows);
        windows_->UnloadAll();
        windows_->Collect();
    }
}

}  // namespace
}  // namespace zorv::testing
