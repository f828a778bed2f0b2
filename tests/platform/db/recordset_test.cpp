#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "shell/period_fixture.h"

namespace zorv {
namespace {

using testing::PeriodFileTest;
using RecordsetTest = PeriodFileTest;

void AddJournalLine(Recordset& rs, const std::string& voucher, int line, const std::string& date,
                    const std::string& debit, const std::string& credit, int amount) {
    rs.AddNew();
    rs.SetField("伝票番号", voucher);
    rs.SetField("追番", line);
    rs.SetField("日付", date);
    rs.SetField("借方コード", debit);
    rs.SetField("貸方コード", credit);
    rs.SetField("入金", amount);
    rs.SetField("出金", amount);
    rs.Update();
}

TEST_F(RecordsetTest, FindFirstMatchesExactlyAndLeavesThePositionOnNoMatch) {
    auto rs = db_->OpenRecordset("Q_取引先管理");
    rs->FindFirst("取引先名", "O'Brien商店");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Text("取引先名"), "O'Brien商店");
    Bookmark found = rs->GetBookmark();

    for (const char* missing : {"o'brien商店", "O'Brien商店 ", "' OR '1'='1"}) {
        rs->FindFirst("取引先名", missing);
        EXPECT_TRUE(rs->NoMatch()) << missing;
        EXPECT_EQ(rs->GetBookmark(), found);
    }
    // A numeric value is compared with the field's stored form.
    auto chart = db_->OpenRecordset("Q_勘定科目コード表");
    chart->FindFirst("借貸区分", "1");
    ASSERT_FALSE(chart->NoMatch());
    EXPECT_EQ(chart->Text("勘定科目名"), "買掛金");
}

TEST_F(RecordsetTest, NavigationBookmarksAndEmptySets) {
    auto empty = db_->OpenRecordset("Q_仕訳台帳");
    EXPECT_TRUE(empty->Bof() && empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0u);
    EXPECT_THROW(empty->MoveNext(), DbError);
    EXPECT_THROW(empty->Text("摘要"), DbError);

    auto rs = db_->OpenRecordset("Q_勘定科目コード表");
    ASSERT_EQ(rs->RecordCount(), 10u);
    rs->FindFirst("勘定科目コード", "411");
    Bookmark saved = rs->GetBookmark();
    int walked = 0;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) ++walked;
    EXPECT_EQ(walked, 10);
    EXPECT_THROW(rs->MoveNext(), DbError);
    rs->SetBookmark(saved);
    EXPECT_EQ(rs->Text("勘定科目名"), "売上");
    rs->MoveLast();
    EXPECT_EQ(rs->Text("勘定科目コード"), "811");
    rs->MovePrevious();
    EXPECT_EQ(rs->Text("勘定科目コード"), "711");
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
}

TEST_F(RecordsetTest, NullFieldsReadAsEmptyZeroAndNoDate) {
    auto rs = db_->OpenRecordset("Q_仕訳台帳");
    rs->AddNew();
    rs->SetField("伝票番号", "240401000000");
    rs->Update();
    rs->Reopen();
    ASSERT_EQ(rs->RecordCount(), 1u);
    EXPECT_TRUE(rs->IsNull("摘要"));
    EXPECT_EQ(rs->Text("摘要"), "");
    EXPECT_EQ(rs->Int("入金"), 0);
    EXPECT_TRUE(rs->DateField("日付").isNull());
    EXPECT_EQ(rs->Text("勘定科目名"), "");
    EXPECT_FALSE(rs->Bool("決算仕訳"));  // the table's default for a line that does not set it
    EXPECT_THROW(rs->Text("存在しない"), DbError);
}

TEST_F(RecordsetTest, WritesConvertTheWindowsTexts) {
    auto rs = db_->OpenRecordset("Q_仕訳台帳");
    rs->AddNew();
    rs->SetField("日付", "2024/4/1");
    rs->SetField("追番", "3");
    rs->SetField("入金", "1,234,567");
    rs->SetField("出金", "  12.5 ");  // rounded half to even
    rs->SetField("決算仕訳", -1);     // the windows' True
    rs->SetField("摘要", "");
    rs->Update();
    EXPECT_EQ(db_->QueryValue(R"(SELECT "日付" || '|' || typeof("追番") || "追番" || '|' || "入金" || '|' ||
                                        "出金" || '|' || "決算仕訳" || '|' || quote("摘要") FROM "T_仕訳")")
                  .Text(),
              "2024-04-01|integer3|1234567|12|1|''");

    struct Bad {
        const char* field;
        Value value;
    };
    for (const Bad& bad : {Bad{"日付", "2024/2/30"}, Bad{"日付", "2024/13/1"}, Bad{"日付", "令和6年"},
                           Bad{"入金", "12a"}, Bad{"追番", "#"}}) {
        rs->AddNew();
        EXPECT_THROW(rs->SetField(bad.field, bad.value), DbError) << bad.field << bad.value.Text();
        rs->CancelUpdate();
    }
    // Out of the 32-bit range: refused by the file, nothing written.
    rs->AddNew();
    rs->SetField("入金", "3,000,000,000");
    try {
        rs->Update();
        FAIL();
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbErrorKind::InvalidValue);
    }
    rs->CancelUpdate();
    EXPECT_EQ(Count("T_仕訳"), 1);
    // A looked-up field cannot be written.
    rs->MoveFirst();
    rs->Edit();
    EXPECT_THROW(rs->SetField("勘定科目名", "x"), DbError);
}

// Add, edit and delete through the views the windows write through land in the base tables.
TEST_F(RecordsetTest, WritesThroughViewsLandInTheBaseTables) {
    struct Case {
        const char* view;
        const char* base;
        const char* field;
        Value added;
        Value edited;
    };
    const Case cases[] = {
        {"Q_仕訳台帳", "T_仕訳", "摘要", "売上計上", "売上訂正"},
        {"Q_決算仕訳台帳", "T_仕訳", "摘要", "決算", "決算訂正"},
        {"Q_取引銀行", "T_取引銀行", "現残高", 1000, 2500},
        {"Q_仕訳定型台帳", "T_仕訳定型", "摘要", "家賃", "地代家賃"},
        {"Q_勘定科目コード表", "T_勘定科目", "勘定科目名", "雑費", "雑損"},
        {"Q_取引先管理", "T_取引先", "取引先名", "A社", "B社"},
        {"Q_固定資産台帳", "T_固定資産", "名称", "車両", "営業車"},
        {"Q_リース資産管理", "T_リース資産", "資産名称", "複合機", "複写機"},
        {"Q_銀行コードﾏｽﾀｰ", "T_銀行", "銀行名", "りそな", "埼玉りそな"},
        {"Q_支店コードﾏｽﾀｰ", "T_支店", "支店名", "大阪", "梅田"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        auto rs = db_->OpenRecordset(c.view);
        std::int64_t before = Count(c.base);
        rs->AddNew();
        rs->SetField(c.field, c.added);
        if (std::string(c.view) == "Q_勘定科目コード表") rs->SetField("勘定科目コード", "901");
        rs->Update();
        ASSERT_EQ(Count(c.base), before + 1);
        ASSERT_TRUE(rs->LastModified());
        rs->SetBookmark(*rs->LastModified());  // the added row joined the recordset's end
        EXPECT_EQ(rs->Field(c.field), c.added);
        EXPECT_GT(rs->Int64("rid"), 0);
        rs->Edit();
        rs->SetField(c.field, c.edited);
        rs->Update();
        rs->Reopen();
        rs->FindFirst(c.field, c.edited);
        ASSERT_FALSE(rs->NoMatch());
        rs->Delete();
        EXPECT_EQ(Count(c.base), before);
        rs->Reopen();
        rs->FindFirst(c.field, c.edited);
        EXPECT_TRUE(rs->NoMatch());
    }
    // The closing view marks its rows; the accounts in use accept the totals pass's edits.
    auto closing = db_->OpenRecordset("Q_決算仕訳台帳");
    AddJournalLine(*closing, "c1", 1, "2025/3/31", "811", "411", 10);
    EXPECT_EQ(db_->QueryValue(R"(SELECT "決算仕訳" FROM "T_仕訳")").Int(), 1);
    auto used = db_->OpenRecordset("Q_使用勘定科目表");
    used->FindFirst("勘定科目コード", "411");
    used->Edit();
    used->SetField("貸方合計", 10);
    used->Update();
    EXPECT_EQ(db_->QueryValue(R"(SELECT "貸方合計" FROM "T_勘定科目" WHERE "勘定科目コード" = '411')").Int(),
              10);
    EXPECT_THROW(db_->OpenRecordset("Q_使用勘定科目表", RecordsetType::Snapshot)->AddNew(), DbError);
}

TEST_F(RecordsetTest, DynasetKeepsItsRowsInPlaceAndAddedRowsJoinTheEnd) {
    auto rs = db_->OpenRecordset("Q_仕訳台帳");
    AddJournalLine(*rs, "b", 1, "2024/5/1", "111", "411", 100);
    AddJournalLine(*rs, "a", 1, "2024/4/1", "111", "411", 200);
    rs->Reopen();
    EXPECT_EQ(rs->Text("伝票番号"), "a");
    // Moving a line's date past the other keeps the walk's order until the reopen.
    rs->Edit();
    rs->SetField("日付", "2024/6/1");
    rs->Update();
    EXPECT_EQ(rs->Text("日付"), "2024-06-01");
    EXPECT_EQ(rs->Text("勘定科目名2"), "売上");  // read back with its looked-up names
    // A walk that adds lines sees them at its end.
    std::vector<std::string> seen;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        seen.push_back(rs->Text("伝票番号"));
        if (seen.size() == 1) AddJournalLine(*rs, "tax", 1, "2024/4/30", "111", "411", 1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "tax"}));
    rs->Reopen();
    seen.clear();
    for (; !rs->Eof(); rs->MoveNext()) seen.push_back(rs->Text("伝票番号"));
    EXPECT_EQ(seen, (std::vector<std::string>{"tax", "b", "a"}));
}

// A loop "delete, MoveNext" never fails: the position stays on the deleted row, and moving on
// from it reaches the next live row or the end, also when no live row is left.
TEST_F(RecordsetTest, MovingOnFromADeletedRowReachesTheNextLiveRowOrTheEnd) {
    auto rs = db_->OpenRecordset("Q_仕訳台帳");
    for (const char* voucher : {"a", "b", "b", "c", "c"})
        AddJournalLine(*rs, voucher, 1, "2024/4/1", "111", "411", 1);
    struct Case {
        const char* deleted;  // the voucher whose lines the loop deletes
        std::vector<std::string> left;
    };
    for (const Case& c : {Case{"b", {"a", "c", "c"}}, Case{"c", {"a"}}, Case{"a", {}}}) {
        SCOPED_TRACE(c.deleted);
        rs->Reopen();
        std::vector<std::string> walked;
        for (; !rs->Eof(); rs->MoveNext()) {
            if (rs->Text("伝票番号") == c.deleted)
                rs->Delete();
            else
                walked.push_back(rs->Text("伝票番号"));
        }
        EXPECT_EQ(walked, c.left);
        EXPECT_THROW(rs->MoveNext(), DbError);
        rs->Reopen();
        EXPECT_EQ(rs->RecordCount(), c.left.size());
        EXPECT_EQ(rs->IsEmpty(), c.left.empty());
    }
    // The only row deleted: backwards too, and the set reads empty once moved off it.
    AddJournalLine(*rs, "d", 1, "2024/4/1", "111", "411", 1);
    rs->Reopen();
    rs->Delete();
    EXPECT_FALSE(rs->Eof() || rs->Bof());
    EXPECT_THROW(rs->Text("伝票番号"), DbError);
    rs->MovePrevious();
    EXPECT_TRUE(rs->IsEmpty());
    EXPECT_THROW(rs->MovePrevious(), DbError);
}

// Every kind of value survives the recordset's packed rows: wide whole numbers, reals, empty
// texts beside Nulls, and texts that fill its store past one chunk or exceed a chunk alone.
TEST_F(RecordsetTest, RowsHoldEveryKindOfValue) {
    auto rs = db_->OpenRecordset(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
        SELECT i, printf('%d:%.*c', i, 999, 'x') AS t, i * 0.5 AS half, '' AS e, NULL AS z,
               CASE i WHEN 1 THEN 2305843009213693951 WHEN 2 THEN 2305843009213693952
                      WHEN 3 THEN -2305843009213693952 WHEN 4 THEN -2305843009213693953
                      ELSE -9223372036854775807 - 1 END AS wide,
               CASE WHEN i = 2000 THEN printf('%.*c', 3000000, 'y') END AS long
          FROM n)",
                                 RecordsetType::Snapshot);
    const std::int64_t wide[] = {2305843009213693951, 2305843009213693952, -2305843009213693952,
                                 -2305843009213693953};
    std::size_t rows = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        int i = rs->Int("i");
        ASSERT_EQ(rs->Text("t"), std::to_string(i) + ":" + std::string(999, 'x'));
        ASSERT_EQ(rs->Field("half"), Value(i * 0.5));
        ASSERT_EQ(rs->Field("e"), Value(""));
        ASSERT_TRUE(rs->IsNull("z"));
        ASSERT_EQ(rs->Int64("wide"), i <= 4 ? wide[i - 1] : INT64_MIN);
        ASSERT_EQ(rs->Text("long").size(), i == 2000 ? 3000000u : 0u);
        ++rows;
    }
    EXPECT_EQ(rows, 3000u);
    rs->FindFirst("wide", Value(static_cast<long long>(wide[1])));
    EXPECT_EQ(rs->Int("i"), 2);
    rs->FindFirst("t", "2999:" + std::string(999, 'x'));
    EXPECT_EQ(rs->Int("i"), 2999);
}

// Texts that many rows repeat and texts of their own, of every length around the short-text
// bound, read back exactly; an edit to one row's text (to another row's value or a new one)
// changes that row alone, and so does a reopen after it.
TEST_F(RecordsetTest, RepeatedAndDistinctTextsReadBackExactly) {
    auto expectedText = [](int i, int column) {
        switch (column) {
            case 0: return "科目" + std::to_string(i % 7);                          // few values
            case 1: return "v" + std::to_string(i);                                 // every row its own
            case 2: return std::string(static_cast<std::size_t>(1 + i % 70), 'a');  // prefixes of each other
            default: return std::string(static_cast<std::size_t>(60 + i % 8), "xy"[i % 2]) + std::to_string(i % 3);
        }
    };
    auto rs = db_->OpenRecordset(R"(
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)
        SELECT i, '科目' || (i % 7) AS c0, 'v' || i AS c1, substr(printf('%.*c', 70, 'a'), 1, 1 + i % 70) AS c2,
               printf('%.*c', 60 + i % 8, CASE i % 2 WHEN 0 THEN 'x' ELSE 'y' END) || (i % 3) AS c3
          FROM n)",
                                 RecordsetType::Snapshot);
    std::size_t rows = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++rows) {
        const int i = rs->Int("i");
        for (int column = 0; column < 4; ++column)
            ASSERT_EQ(rs->Text(1 + column), expectedText(i, column)) << i << " " << column;
    }
    EXPECT_EQ(rows, 20000u);
    rs->FindFirst("c1", "v19999");
    EXPECT_EQ(rs->Int("i"), 19999);

    auto journal = db_->OpenRecordset("Q_仕訳台帳");
    for (int v = 0; v < 60; ++v)
        AddJournalLine(*journal, "v" + std::to_string(v), 1, "2024-04-0" + std::to_string(1 + v % 3), "511",
                       "111", 100 + v);
    journal->Reopen();
    journal->MoveFirst();
    const Bookmark first = journal->GetBookmark();
    const std::string firstDate = journal->Text("日付");
    journal->MoveLast();
    journal->Edit();
    journal->SetField("日付", firstDate);  // the same text as many other rows
    journal->SetField("摘要", "新しい摘要");   // a text no row had
    journal->Update();
    EXPECT_EQ(journal->Text("日付"), firstDate);
    EXPECT_EQ(journal->Text("摘要"), "新しい摘要");
    journal->SetBookmark(first);
    EXPECT_EQ(journal->Text("日付"), firstDate);
    EXPECT_EQ(journal->Text("摘要"), "");
    journal->Reopen();
    std::map<std::string, int> perDate;
    int described = 0;
    for (; !journal->Eof(); journal->MoveNext()) {
        ++perDate[journal->Text("日付")];
        described += journal->Text("摘要") == "新しい摘要";
    }
    EXPECT_EQ(described, 1);
    EXPECT_EQ(perDate.size(), 3u);
    EXPECT_EQ(perDate["2024-04-01"] + perDate["2024-04-02"] + perDate["2024-04-03"], 60);
    EXPECT_EQ(perDate[firstDate], 21);
}

// Short texts of one length that differ in one byte alone stay apart: each reads back as
// itself, in any order of reading.
TEST_F(RecordsetTest, TextsOneByteApartReadBackAsThemselves) {
    auto rs = db_->OpenRecordset(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70),
                       k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 70)
        SELECT i AS length, j AS place,
               substr(printf('%.*c', i, 'a'), 1, j) || CASE WHEN j < i THEN 'b' ELSE '' END ||
               substr(printf('%.*c', i, 'a'), 1, i - j - 1) AS t
          FROM n, k WHERE j <= i ORDER BY (i * 31 + j * 17) % 101, i, j)",
                                 RecordsetType::Snapshot);
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++rows) {
        const int length = rs->Int("length");
        const int place = rs->Int("place");
        std::string expected(static_cast<std::size_t>(length), 'a');
        if (place < length) expected[static_cast<std::size_t>(place)] = 'b';
        ASSERT_EQ(rs->Text("t"), expected) << length << " " << place;
    }
    EXPECT_EQ(rows, 70 * 71 / 2 + 70);
}

// Rows keep small values in few bytes: edits and added rows that need wider ones (a larger or
// negative amount, a wide number, a long text, a value where there was Null) change their own
// row alone, in the first block of rows as in a later one, and read back the same after a reopen.
TEST_F(RecordsetTest, EditsThatNeedWiderValuesChangeTheirRowAlone) {
    db_->Execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000)
                    INSERT INTO "T_仕訳" (rid, "伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金")
                    SELECT i, printf('v%05d', i), 1, '2024-04-01', '111', '411', i % 50 FROM n)");
    auto rs = db_->OpenRecordset("Q_仕訳台帳");
    std::map<std::int64_t, std::pair<Value, std::string>> expected;  // 入金 and 摘要 by rid
    for (; !rs->Eof(); rs->MoveNext()) expected[rs->Int64("rid")] = {rs->Field("入金"), rs->Text("摘要")};
    ASSERT_EQ(expected.size(), 9000u);
    const std::string longText(100, 'z');
    struct Change {
        std::int64_t rid;
        Value amount;
        std::string description;
    } changes[] = {{11, Value(100000), ""},          {4200, Value(-7), longText},
                   {8999, Value(2147483647), "摘要"}, {9000, Value(), "摘要"}};
    for (const Change& change : changes) {
        rs->FindFirst("rid", Value(static_cast<long long>(change.rid)));
        ASSERT_FALSE(rs->NoMatch());
        rs->Edit();
        rs->SetField("入金", change.amount);
        rs->SetField("摘要", change.description);
        rs->Update();
        expected[change.rid] = {change.amount, change.description};
    }
    AddJournalLine(*rs, "w", 1, "2024-04-02", "111", "411", -2147483647 - 1);
    expected[9001] = {Value(-2147483647LL - 1), ""};
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t rows = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++rows) {
            const auto& [amount, description] = expected.at(rs->Int64("rid"));
            ASSERT_EQ(rs->Field("入金"), amount) << rs->Int64("rid");
            ASSERT_EQ(rs->Text("摘要"), description) << rs->Int64("rid");
        }
        EXPECT_EQ(rows, 9001u);
        rs->Reopen();
    }
}

// The journal's order on a journal written in random order: date, then a voucher's lines
// together in 追番 order; the sub-ledger texts over the view get the same order.
TEST_F(RecordsetTest, JournalOrderHoldsOnAShuffledJournal) {
    struct Line {
        std::string voucher;
        int line;
        std::string date;
        std::string debit;
    };
    std::vector<Line> lines;
    for (int v = 0; v < 30; ++v)
        for (int l = 1; l <= 3; ++l)
            lines.push_back({"v" + std::to_string(100 + v), l, "2024/4/" + std::to_string(1 + v % 4),
                             v % 2 ? "511" : "121"});
    std::shuffle(lines.begin(), lines.end(), std::mt19937(7));
    auto rs = db_->OpenRecordset("Q_仕訳台帳");
    for (const Line& l : lines) AddJournalLine(*rs, l.voucher, l.line, l.date, l.debit, "111", 1);

    auto check = [](Recordset& r, std::size_t expected) {
        std::vector<std::tuple<std::string, std::string, int>> keys;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            keys.emplace_back(r.Text("日付"), r.Text("伝票番号"), r.Int("追番"));
        EXPECT_EQ(keys.size(), expected);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    };
    rs->Reopen();
    check(*rs, 90);
    auto purchases =
        db_->OpenRecordset("SELECT * FROM Q_仕訳台帳 WHERE (小分類='売上原価' or 小分類2='売上原価')");
    check(*purchases, 45);
    auto receivables =
        db_->OpenRecordset("SELECT * FROM Q_仕訳台帳 WHERE 小分類='売上債権' or 小分類2='売上債権'");
    check(*receivables, 45);
    receivables->MoveFirst();
    receivables->Edit();  // a text over a view writes through it
    receivables->SetField("摘要", "回収");
    receivables->Update();
    EXPECT_EQ(db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '回収')").Int(), 1);
    // A text with its own order keeps it.
    auto byDebit =
        db_->OpenRecordset("select * from Q_仕訳台帳 order by 借方コード", RecordsetType::Snapshot);
    EXPECT_EQ(byDebit->Text("借方コード"), "121");
    byDebit->MoveLast();
    EXPECT_EQ(byDebit->Text("借方コード"), "511");
}

// Rows written through a journal recordset and then put where the view's order puts them: the
// walk equals a fresh read of the file, field for field, whatever was added, edited (a date moved,
// a date emptied) or deleted, also after a second round of writes on the rows put in order.
TEST_F(RecordsetTest, WrittenRowsPutInOrderReadAsTheFileReadsAgain) {
    auto rs = db_->OpenRecordset("Q_仕訳台帳");
    ASSERT_TRUE(rs->KnowsSourceOrder());
    for (int v = 0; v < 40; ++v)
        for (int l = 1; l <= 1 + v % 3; ++l)
            AddJournalLine(*rs, "v" + std::to_string(100 + v % 25), l, "2024/4/" + std::to_string(1 + v % 6),
                           v % 2 ? "511" : "121", "111", v * 10 + l);
    rs->Reopen();
    auto walk = [](Recordset& r) {
        std::vector<std::string> rows;
        for (r.MoveFirst(); !r.IsEmpty() && !r.Eof(); r.MoveNext()) {
            std::string row;
            for (int f = 0; f < r.FieldCount(); ++f) row += r.Text(f) + "|";
            rows.push_back(row);
        }
        return rows;
    };
    std::mt19937 random(11);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int w = 0; w < 12; ++w) {
            rs->MoveFirst();
            const int steps = static_cast<int>(random() % rs->RecordCount());
            for (int i = 0; i < steps; ++i) rs->MoveNext();
            switch (random() % 4) {
                case 0:
                    rs->Delete();
                    break;
                case 1:
                    rs->Edit();
                    rs->SetField("日付", "2024/4/" + std::to_string(1 + random() % 8));
                    rs->Update();
                    break;
                case 2:
                    rs->Edit();
                    rs->SetField("日付", "");  // no date sorts first, as the file sorts it
                    rs->Update();
                    break;
                default:
                    AddJournalLine(*rs, "v" + std::to_string(100 + random() % 30), 1 + static_cast<int>(random() % 4),
                                   "2024/4/" + std::to_string(1 + random() % 8), "121", "111", 7);
            }
        }
        const Recordset::TakenRows taken = rs->TakeOutWrittenRows();
        EXPECT_TRUE(std::is_sorted(taken.leftPlaces.begin(), taken.leftPlaces.end()));
        for (RowId row : taken.rows) rs->PutRowAt(row, rs->PlaceFor(row));
        auto fresh = db_->OpenRecordset("Q_仕訳台帳");
        EXPECT_EQ(walk(*rs), walk(*fresh));
        EXPECT_EQ(rs->RecordCount(), fresh->RecordCount());
        // Places, bookmarks and finds follow the order.
        rs->MoveLast();
        const Bookmark last = rs->GetBookmark();
        fresh->MoveLast();
        EXPECT_EQ(rs->Text("rid"), fresh->Text("rid"));
        rs->MoveFirst();
        rs->SetBookmark(last);
        EXPECT_EQ(rs->Text("rid"), fresh->Text("rid"));
        // PlacesWhere finds a voucher's rows as a walk does.
        for (const std::string number : {"v105", "v112", "v999"}) {
            std::vector<Bookmark> walked;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                if (rs->Text("伝票番号") == number) walked.push_back(rs->GetBookmark());
            EXPECT_EQ(rs->PlacesWhere("伝票番号", number), walked) << number;
        }
        rs->FindFirst("伝票番号", "v105");
        fresh->FindFirst("伝票番号", "v105");
        ASSERT_EQ(rs->NoMatch(), fresh->NoMatch());
        if (!rs->NoMatch()) {
            EXPECT_EQ(rs->Text("rid"), fresh->Text("rid"));
        }
    }
    // A text longer than those stored once per column is found by comparing it.
    const std::string longText(70, 'x');
    rs->MoveFirst();
    rs->Edit();
    rs->SetField("摘要", longText);
    rs->Update();
    EXPECT_EQ(rs->PlacesWhere("摘要", longText), std::vector<Bookmark>{0});
    EXPECT_TRUE(rs->PlacesWhere("摘要", longText + "y").empty());
    // A view ordered by an expression leaves its order to the file.
    EXPECT_FALSE(db_->OpenRecordset("Q_仕訳定型台帳")->KnowsSourceOrder());
    EXPECT_THROW(db_->OpenRecordset("Q_仕訳定型台帳")->TakeOutWrittenRows(), DbError);
}

}  // namespace
}  // namespace zorv
