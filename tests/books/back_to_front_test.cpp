// The windows that show the journal, brought back to the front after another window stored a
// voucher: each shows the file as it is now, where the user left it. An activation with nothing
// stored meanwhile reads nothing; a file another program holds is read at the next activation.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "books/form14.h"
#include "books/form33.h"
#include "journal/form9.h"
#include "books_fixture.h"
#include "journal/voucher_grid_windows_fixture.h"

namespace zorv::testing {
namespace {

// A list line with every run of blanks made one blank, without blanks at its ends.
std::string Squeezed(const std::string& line) {
    std::string squeezed;
    for (char c : line) {
        if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
        squeezed += c;
    }
    if (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    return squeezed;
}

std::string LastLine(const ListBox& list) {
    return list.ListCount() ? Squeezed(list.List(list.ListCount() - 1)) : "(empty)";
}

// Two windows on one file: the window a row names, opened and left by the user as the row says,
// and the window of a voucher grid, which stores a voucher; then the first comes back to the
// front from the menu. One row for each window that shows the journal, in one table.
class BackToFrontTest : public VoucherGridWindowsTest {
  protected:
    void SetUp() override {
        VoucherGridWindowsTest::SetUp();
        windows_->Register("Form14", MakeForm14);
        windows_->Register("Form33", MakeForm33);
        // みずほ 東京 普通預金 stands at 799,300 yen, in its bank book and in the ledger.
        db_->Execute(R"(UPDATE "T_取引銀行" SET "期首残高" = 799300
                        WHERE "銀行コード" = '0001' AND "種別" = '普通預金')");
        db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 799300 WHERE "勘定科目コード" = '112')");
    }
    std::string StoredCurrentBalance() {
        return "現残高 " + db_->QueryValue(R"(SELECT "現残高" FROM "T_取引銀行"
                                              WHERE "銀行コード" = '0001' AND "種別" = '普通預金')")
                               .Text();
    }

    struct Row {
        const char* window;
        std::function<Window&()> open;
        Kind storedBy;
        std::function<void(GridWindow&)> enter;
        std::function<std::vector<std::string>(Window&)> shows;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
};

// A payment of 1,358,023 from みずほ 東京 普通預金, typed into the journal window.
void EnterPayment(GridWindow& g) {
    g.EnterLine(0, "給与振込", "給与手当", "1,358,023", "普通預金");
    g.EnterBank(0, "みずほ", "東京");
}

TEST_F(BackToFrontTest, EachWindowShowsWhatAnotherWindowStoredWhenItComesBack) {
    const Row rows[] = {
        {"現金出納帳他, its bank tab",
         [this]() -> Window& {
             Form14& f = windows_->Show<Form14>("Form14");
             f.SSTab1.UserSelectTab(1);
             return f;
         },
         Kind::Journal, EnterPayment,
         [this](Window& w) -> std::vector<std::string> {
             auto& f = static_cast<Form14&>(w);
             return {"tab " + std::to_string(f.SSTab1.Tab()), f.Label7[0].Caption(), LastLine(f.List2[0]),
                     StoredCurrentBalance()};
         },
         {"tab 1", "", "期首残高 799,300", "現残高 799300"},
         {"tab 1", "現在残高：    -558,723円",
          "24/05/10(金) 給与振込 給与手当 -------------- 1,358,023 -558,723", "現残高 -558723"}},
        {"現金出納帳他, its sales and receivables tab",
         [this]() -> Window& {
             Form14& f = windows_->Show<Form14>("Form14");
             f.SSTab1.UserSelectTab(3);
             return f;
         },
         Kind::Closing,
         [](GridWindow& g) { g.EnterLine(0, "売掛金計上", "売掛金", "50,000", "売上"); },
         [](Window& w) -> std::vector<std::string> {
             auto& f = static_cast<Form14&>(w);
             return {"tab " + std::to_string(f.SSTab1.Tab()), LastLine(f.List3[1]), LastLine(f.List3[2])};
         },
         {"tab 3", "(empty)", "(empty)"},
         {"tab 3", "25/03/31(月) 売掛金計上 売掛金 -------------- 50,000 50,000",
          "25/03/31(月) 売掛金計上 売上 50,000 -------------- 50,000"}},
        {"総勘定元帳, the ledger of 普通預金 on its detail tab",
         [this]() -> Window& {
             Form33& f = windows_->Show<Form33>("Form33");
             for (int i = 0; i < f.List2.ListCount(); ++i)
                 if (f.List2.List(i) == "普通預金") f.List2.UserSelect(i);
             f.SSTab1.UserSelectTab(1);
             return f;
         },
         Kind::Journal, EnterPayment,
         [](Window& w) -> std::vector<std::string> {
             auto& f = static_cast<Form33&>(w);
             return {"tab " + std::to_string(f.SSTab1.Tab()), f.Label1[0].Caption() + " " + f.Label1[1].Caption(),
                     f.List2.Text(), LastLine(f.List1), LastLine(f.List3)};
         },
         {"tab 1", "112 普通預金", "普通預金", "前期より繰り越し 799,300", "(empty)"},
         {"tab 1", "112 普通預金", "普通預金",
          "24/05/10(金) 給与振込 給与手当 -------------- 1,358,023 -558,723 みずほ 東京",
          "24/05/10(金) 給与手当 -------------- 1,358,023 -558,723 みずほ 東京"}},
        {"仕訳入力, its list, with a voucher typed in its grid",
         [this]() -> Window& {
             Form9& f = windows_->Show<Form9>("Form9");
             Shared().EditEnabled = false;
             f.Command1[4].UserClick();  // 編集
             f.UserFocus(f.Text1[0]);
             f.Text1[0].UserEdit("入力中の仕訳");
             f.UserFocus(f.Text1[9]);
             return f;
         },
         Kind::Closing,
         [](GridWindow& g) { g.EnterLine(0, "決算整理", "給与手当", "1,000", "現金"); },
         [](Window& w) -> std::vector<std::string> {
             auto& f = static_cast<Form9&>(w);
             return {"lines " + std::to_string(f.List2.ListCount()), LastLine(f.List2), "grid " + f.Text1[0].Text()};
         },
         {"lines 0", "(empty)", "grid 入力中の仕訳"},
         {"lines 1", "25/03/31(月)*1 決算整理 給与手当 1,000 現金 1,000", "grid 入力中の仕訳"}},
        {"仕訳入力, its template list, a template stored in 導入初期設定",
         [this]() -> Window& { return windows_->Show<Form9>("Form9"); },
         Kind::Templates,
         [](GridWindow& g) { g.EnterLine(0, "月給", "給与手当", "200,000", "現金"); },
         [](Window& w) -> std::vector<std::string> {
             auto& f = static_cast<Form9&>(w);
             return {"templates " + std::to_string(f.List1.ListCount()), LastLine(f.List1)};
         },
         {"templates 0", "(empty)"},
         {"templates 1", "1 月給 給与手当 200,000 現金 200,000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        Window& window = row.open();
        EXPECT_EQ(row.shows(window), row.before);
        GridWindow g = OpenGrid(row.storedBy);
        row.enter(g);
        host_.ClearRecord();
        g.Command1[1].UserClick();  // 登録
        ASSERT_TRUE(host_.Messages().empty()) << host_.LastMessage();

        // The menu brings the window back to the front.
        ASSERT_EQ(windows_->Show(window.FormName()), &window);
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        EXPECT_EQ(row.shows(window), row.after);

        windows_->UnloadAll();
        windows_->Collect();
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        db_->Execute(R"(DELETE FROM "T_仕訳定型")");
        db_->Execute(R"(UPDATE "T_取引銀行" SET "現残高" = 0)");
    }
}

// The statements a connection runs, as SQLite traces them.
class StatementTrace {
  public:
    explicit StatementTrace(Database& db) : db_(db) {
        sqlite3_trace_v2(db_.handle(), SQLITE_TRACE_STMT, &StatementTrace::OnStatement, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr); }
    std::vector<std::string> Take() { return std::exchange(statements_, {}); }

  private:
    static int OnStatement(unsigned, void* self, void*, void* sql) {
        static_cast<StatementTrace*>(self)->statements_.emplace_back(static_cast<const char*>(sql));
        return 0;
    }
    Database& db_;
    std::vector<std::string> statements_;
};

class BooksBackToFrontTest : public BooksTest {
  protected:
    void SetUp() override {
        BooksTest::SetUp();
        AddBankAccount("0001", "0001001", "普通預金", 799300);
        SetOpening("112", 799300);
    }
    // A payment from the bank account, stored by another connection (another window).
    void StorePayment(long long amount, const std::string& date = "2024-05-10") {
        Add(JournalRow{date, "611", "112", amount, "給与振込", "", "0001", "0001001"});
    }
    // The connection of the window loaded last.
    Database& WindowConnection() { return *Shared().SharedDatabase; }
};

// Brought to the front with nothing stored meanwhile, a window asks the file one question and
// reads nothing; its own store of 現残高 is no change it reads again.
TEST_F(BooksBackToFrontTest, AnActivationWithNothingStoredMeanwhileReadsNothing) {
    const std::vector<std::string> oneLook = {"PRAGMA data_version"};
    Form14& books = OpenForm14();
    {
        StatementTrace trace(WindowConnection());
        books.UserActivate();
        EXPECT_EQ(trace.Take(), oneLook);

        StorePayment(1358023);
        books.UserActivate();
        EXPECT_GT(trace.Take().size(), 10u);
        EXPECT_EQ(books.Label7[0].Caption(), "現在残高：    -558,723円");
        EXPECT_EQ(StoredBankBalances(), std::vector<long long>{-558723});
        books.UserActivate();
        EXPECT_EQ(trace.Take(), oneLook);
    }

    Form33& ledger = OpenForm33();
    ledger.List2.UserSelect(1);  // 普通預金
    EXPECT_EQ(LastLine(ledger.List1), "24/05/10(金) 給与振込 給与手当 -------------- 1,358,023 -558,723 みずほ 東京");
    StatementTrace trace(WindowConnection());
    ledger.UserActivate();
    EXPECT_EQ(trace.Take(), oneLook);

    // Read again for a change that moves no balance (a customer added), the books window stores
    // nothing: the other windows find no change to read.
    const std::int64_t version = db_->DataVersion();
    db_->Execute(R"(INSERT INTO "T_取引先" ("取引先名") VALUES ('鈴木商店'))");
    books.UserActivate();
    EXPECT_EQ(books.Combo1.ListCount(), 3);
    EXPECT_EQ(db_->DataVersion(), version);
}

// Read again, the books window stays where the user left it: the tab, the typed customer and
// the journal shown for it, the print ticks, the selected line where it reads as it did, the
// scroll; and edit mode as another window set it (only the load switches it off).
TEST_F(BooksBackToFrontTest, ARereadKeepsWhatTheUserChose) {
    Add({{"2024-04-01", "111", "411", 5000, "現金売上", "山田商事"},
         {"2024-04-02", "611", "111", 3000, "給与"},
         {"2024-04-03", "111", "411", 2000, "現金売上", "山田商事"}});
    Form14& f = OpenForm14();
    f.List1.UserSelect(2);
    f.List1.UserScroll(1);
    f.SSTab1.UserSelectTab(6);
    f.Check1[1].UserClick();
    f.SSTab1.UserSelectTab(5);
    f.Combo1.UserEdit("山田商事");
    f.Command1[2].UserClick();  // 表示
    ASSERT_EQ(f.List4.ListCount(), 3);
    f.Combo1.UserEdit("山田");  // typed, not shown
    f.List4.UserSelect(1);
    Shared().EditEnabled = true;  // 編集 pressed in another window

    Add({{"2024-04-05", "111", "411", 7000, "現金売上", "山田商事"}});
    db_->Execute(R"(INSERT INTO "T_取引先" ("取引先名") VALUES ('鈴木商店'))");
    f.UserActivate();
    EXPECT_EQ(f.SSTab1.Tab(), 5);
    EXPECT_EQ(f.Combo1.Text(), "山田");
    EXPECT_EQ(f.Combo1.ListCount(), 3);
    EXPECT_EQ(f.Check1[1].Value(), CheckBox::Checked);
    EXPECT_TRUE(Shared().EditEnabled);
    // The journal of the customer shown, with the new line; the lines before it as they were.
    ASSERT_EQ(f.List4.ListCount(), 4);
    EXPECT_EQ(LastLine(f.List4), "24/04/05(金) 現金売上 売上 7,000 7,000 0");
    EXPECT_EQ(f.List4.ListIndex(), 1);
    ASSERT_EQ(f.List1.ListCount(), 5);
    EXPECT_EQ(f.List1.ListIndex(), 2);
    EXPECT_EQ(f.List1.TopIndex(), 1);

    // A line that now reads otherwise (an earlier voucher moved its balance) is no longer selected;
    // the scroll stays.
    Add({{"2024-04-01", "111", "411", 1000, "現金売上"}});
    f.UserActivate();
    EXPECT_EQ(f.List1.ListIndex(), -1);
    EXPECT_EQ(f.List1.TopIndex(), 1);
}

// While another program holds the file, an activation keeps what the window shows, says
// nothing and waits for nothing; the next one reads it. A 現残高 it could not store (another
// connection writing) is stored at the next activation, with nothing more stored meanwhile.
TEST_F(BooksBackToFrontTest, AFileHeldElsewhereIsReadAtTheNextActivation) {
    Form14& f = OpenForm14();
    ASSERT_EQ(f.Label6[0].Caption(), "期首残高：    799,300円");
    StorePayment(1358023);
    db_->Execute("BEGIN EXCLUSIVE");
    f.UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(f.List2[0].ListCount(), 1);
    EXPECT_EQ(WindowConnection().LockWaits(), 0);
    db_->Execute("ROLLBACK");
    f.UserActivate();
    EXPECT_EQ(f.Label7[0].Caption(), "現在残高：    -558,723円");
    EXPECT_EQ(StoredBankBalances(), std::vector<long long>{-558723});

    StorePayment(1000);
    db_->Execute("BEGIN IMMEDIATE");  // another connection in the middle of a write
    f.UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(f.Label7[0].Caption(), "現在残高：    -559,723円");
    EXPECT_EQ(StoredBankBalances(), std::vector<long long>{-558723});
    db_->Execute("ROLLBACK");
    f.UserActivate();
    EXPECT_EQ(StoredBankBalances(), std::vector<long long>{-559723});
    EXPECT_EQ(WindowConnection().LockWaits(), 0);
}

// The general ledger follows the shown account by its code: a new opening balance and rows show;
// an account no longer in use is shown no more.
TEST_F(BooksBackToFrontTest, TheLedgerFollowsItsAccountByItsCode) {
    StorePayment(1000);
    Form33& f = OpenForm33();
    f.List2.UserSelect(1);
    f.SSTab1.UserSelectTab(1);
    EXPECT_EQ(LastLine(f.List1), "24/05/10(金) 給与振込 給与手当 -------------- 1,000 798,300 みずほ 東京");

    SetOpening("112", 800000);
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '普通預金（本店）' WHERE "勘定科目コード" = '112')");
    StorePayment(2000, "2024-05-11");
    f.UserActivate();
    EXPECT_EQ(f.SSTab1.Tab(), 1);
    EXPECT_EQ(f.Label1[0].Caption() + " " + f.Label1[1].Caption(), "112 普通預金（本店）");
    EXPECT_EQ(f.List2.Text(), "普通預金（本店）");
    ASSERT_EQ(f.List1.ListCount(), 3);
    EXPECT_EQ(Squeezed(f.List1.List(0)), "前期より繰り越し 800,000");
    EXPECT_EQ(LastLine(f.List1), "24/05/11(土) 給与振込 給与手当 -------------- 2,000 797,000 みずほ 東京");

    db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目コード" = '112')");
    f.UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(f.Label1[0].Caption() + f.Label1[1].Caption(), "");
    EXPECT_EQ(f.List2.ListIndex(), -1);
    EXPECT_EQ(f.List1.ListCount() + f.List3.ListCount(), 0);
}

}  // namespace
}  // namespace zorv::testing
