// The books and the ledger show the period's rows only: a voucher of the next period entered
// before the closing (or one dated before the period) stays out, so that every book ends at
// its account's period-end balance as the totals pass counts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

#include "books/form14.h"
#include "books/form33.h"
#include "books_fixture.h"
#include "journal/period_journal.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// The running balance of a book's line: its third amount (the two amount columns, each an
// amount or hyphens, come before it).
std::optional<std::int64_t> BalanceOf(const std::string& line) {
    static const std::regex amount(R"(^(-?[0-9][0-9,]*|-{12,})$)");
    std::istringstream words(line);
    std::string word;
    int seen = 0;
    while (words >> word) {
        if (!std::regex_match(word, amount)) continue;
        if (++seen < 3) continue;
        word.erase(std::remove(word.begin(), word.end(), ','), word.end());
        return std::stoll(word);
    }
    return std::nullopt;
}
// The balance of the last line that has one (a printed row's bank stands on a line of its own).
std::optional<std::int64_t> LastBalance(const std::vector<std::string>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (auto balance = BalanceOf(*line)) return balance;
    return std::nullopt;
}
std::optional<std::int64_t> LastBalance(const ListBox& list) {
    return list.ListCount() == 0 ? std::nullopt : BalanceOf(list.List(list.ListCount() - 1));
}

class PeriodRowsTest : public BooksTest {
  protected:
    void SetUp() override {
        BooksTest::SetUp();
        SetCashOpening(10000);
        SetOpening("111", 10000);
        SetOpening("112", 300000);
        SetOpening("121", 40000);
        SetOpening("211", 20000);
        AddBankAccount("0001", "0001001", "普通預金", 300000);
        Add({// The period's rows.
             {"2024-04-01", "121", "411", 100000, "掛売上", "山田商事"},
             {"2024-04-20", "111", "121", 30000, "回収", "山田商事"},
             {"2024-05-01", "511", "211", 50000, "掛仕入"},
             {"2024-05-10", "112", "111", 5000, "預入", "", "0001", "0001001"},
             {"2025-03-31", "211", "112", 8000, "支払", "", "0001", "0001001"},
             // Outside it: the next period's early vouchers, and a row before it.
             {"2024-03-31", "121", "411", 900, "前期売上", "山田商事"},
             {"2025-04-01", "121", "411", 7000, "翌期売上", "山田商事"},
             {"2025-04-02", "111", "121", 600, "翌期回収", "山田商事"},
             {"2025-04-11", "511", "211", 3000, "翌期仕入"},
             {"2025-04-12", "112", "111", 2000, "翌期預入", "", "0001", "0001001"}});
    }
    // The account's balance at the period's end as the totals pass counts it (every account
    // here but 買掛金 is a debit-side one).
    std::int64_t PeriodEnd(const std::string& code, std::int64_t opening, int side = 0) {
        AccountSums s = SumPeriodJournal(*db_, R"("T_仕訳")", {2024, 4, 1}, {2025, 3, 31})[code];
        return opening + (side == 0 ? s.debit - s.credit : s.credit - s.debit);
    }
};

TEST_F(PeriodRowsTest, EveryBookEndsAtThePeriodEndBalance) {
    const std::int64_t cash = PeriodEnd("111", 10000), bank = PeriodEnd("112", 300000),
                       receivables = PeriodEnd("121", 40000), payables = PeriodEnd("211", 20000, 1);
    ASSERT_EQ(cash, 35000);
    ASSERT_EQ(bank, 297000);
    ASSERT_EQ(receivables, 110000);
    ASSERT_EQ(payables, 62000);

    Form14& books = OpenForm14();
    books.SSTab1.UserSelectTab(5);
    books.Combo1.UserEdit("山田商事");
    books.Command1[2].UserClick();
    struct Case {
        const char* book;
        const ListBox& list;
        std::int64_t expected;
    };
    for (const Case& c : {Case{"現金出納帳", books.List1, cash}, Case{"取引銀行", books.List2[0], bank},
                          Case{"売掛金", books.List3[2], receivables}, Case{"買掛金", books.List3[3], payables},
                          // The partner's journal starts at 0: what the partner owes from the period.
                          Case{"取引先仕訳", books.List4, receivables - 40000}}) {
        SCOPED_TRACE(c.book);
        EXPECT_EQ(LastBalance(c.list), c.expected);
    }
    // The bank books store the period's end, as the year update recomputes it.
    EXPECT_EQ(StoredBankBalances(), std::vector<long long>{bank});
    PrintBooks(books, {0, 1});
    EXPECT_EQ(LastBalance(printer_.PageLines(1)), cash);
    EXPECT_EQ(LastBalance(printer_.PageLines(2)), bank);
    windows_->UnloadAll();
    windows_->Collect();

    Form33& ledger = OpenForm33();
    for (const Case& c : {Case{"売掛金", ledger.List1, receivables}, Case{"買掛金", ledger.List1, payables},
                          Case{"現金", ledger.List1, cash}, Case{"普通預金", ledger.List1, bank}}) {
        SCOPED_TRACE(std::string("総勘定元帳 ") + c.book);
        for (int i = 0; i < ledger.List2.ListCount(); ++i)
            if (ledger.List2.List(i) == c.book) ledger.List2.UserSelect(i);
        EXPECT_EQ(LastBalance(ledger.List1), c.expected);
        ledger.Option1[0].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        ledger.Command1[1].UserClick();
        const int job = static_cast<int>(printer_.pagesPerJob().size());
        EXPECT_EQ(LastBalance(printer_.PageLines(1, job)), c.expected);
    }
}

// Without both ends of the period, or with its end before its start, the books cannot tell the
// period's rows: they say so instead of showing an empty or a whole journal, and 現残高 stays.
TEST_F(PeriodRowsTest, AnUnsoundPeriodIsSaidAndShowsNoRows) {
    struct Case {
        const char* start;
        const char* end;
        const char* cause;
    };
    for (const Case& c : {Case{nullptr, "2025-03-31", "開始日が登録されていない"},
                          Case{"2024-04-01", nullptr, "終了日が登録されていない"},
                          Case{"2025-04-01", "2025-03-31", "終了日（2025/03/31）が開始日（2025/04/01）より前の"}}) {
        SCOPED_TRACE(c.cause);
        auto text = [](const char* s) { return s ? Value(s) : Value(); };
        db_->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = ?, "会計期間終了日" = ?)", {text(c.start), text(c.end)});
        db_->Execute(R"(UPDATE "T_取引銀行" SET "現残高" = 123)");
        const std::size_t before = host_.Messages().size();
        auto said = [&] { return host_.Messages().size() - before; };

        Form14& books = OpenForm14();
        ASSERT_EQ(said(), 1u);
        EXPECT_EQ(host_.LastMessage(), "会計期間の" + std::string(c.cause) +
                                                "ため、現金出納帳・取引銀行・補助元帳を表示できません。\n"
                                                "導入初期設定の「会社基本情報」タブで会計期間を" +
                                                (c.start && c.end ? "正しく" : "") +
                                                "登録してください。\n取引銀行の現残高は前回のままです。");
        EXPECT_EQ(books.List1.ListCount() + books.List3[2].ListCount() + books.List3[3].ListCount(), 0);
        EXPECT_FALSE(books.List2[0].Visible());
        EXPECT_EQ(StoredBankBalances(), std::vector<long long>{123});
        books.SSTab1.UserSelectTab(5);
        books.Combo1.UserEdit("山田商事");
        books.Command1[2].UserClick();
        EXPECT_EQ(said(), 2u);
        EXPECT_EQ(books.List4.ListCount(), 0);
        windows_->UnloadAll();
        windows_->Collect();

        Form33& ledger = OpenForm33();
        ASSERT_EQ(said(), 3u);
        EXPECT_NE(host_.LastMessage().find("元帳を表示・印刷できません。"), std::string::npos);
        ledger.List2.UserSelect(0);
        EXPECT_EQ(said(), 4u);
        EXPECT_EQ(ledger.List1.ListCount(), 0);
        windows_->UnloadAll();
        windows_->Collect();
    }
}

}  // namespace
}  // namespace zorv
