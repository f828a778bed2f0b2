// The journal views return what their plain reading says, row for row and in order, on a
// journal made to trip a faster formulation: duplicated and unknown bank and branch codes
// (the first row by rid names a code, whatever order the rows were written in), empty and
// Null codes, Null dates, numbers and line numbers, and lines equal in every ordering key.
#include <gtest/gtest.h>

#include "platform/db/recordset.h"
#include "shell/period_fixture.h"

namespace zorv {
namespace {

using testing::PeriodFileTest;
using JournalViewTest = PeriodFileTest;

// The journal as the views are defined to read it: a first-match look-up per line.
constexpr const char* kPlainJournal = R"(
SELECT j.rid, j."伝票番号", j."追番", j."日付", j."摘要", j."取引先", j."借方コード", j."貸方コード", j."入金",
       j."出金", j."銀行コード", j."支店コード", j."決算仕訳",
       a."勘定科目名", a."小分類", a."消費税", a."簡易課税", a."借貸区分",
       c."勘定科目名2", c."小分類2", c."消費税2", c."簡易課税2",
       (SELECT b."銀行名" FROM "T_銀行" b WHERE b."銀行コード" = j."銀行コード" ORDER BY b.rid LIMIT 1) AS "銀行名",
       (SELECT s."支店名" FROM "T_支店" s WHERE s."支店コード" = j."支店コード" ORDER BY s.rid LIMIT 1) AS "支店名"
  FROM "T_仕訳" j
  LEFT JOIN "T_勘定科目" a ON a."勘定科目コード" = j."借方コード"
  LEFT JOIN "T_勘定科目2" c ON c."勘定科目コード2" = j."貸方コード")";

void SeedTrickyJournal(Database& db) {
    // The seed has bank 0001 みずほ and branch 0001001 東京 (rid 1 each).
    db.Execute(R"(INSERT INTO "T_銀行" (rid, "銀行コード", "銀行名") VALUES
        (2, '0001', '重複銀行'), (100, '0005', '後の銀行'), (50, '0005', '先の銀行'),
        (60, NULL, 'コードなし銀行'), (61, '', '空コード銀行'), (62, '0007', NULL), (63, '0007', '名前あり'))");
    db.Execute(R"(INSERT INTO "T_支店" (rid, "銀行コード", "支店コード", "支店名") VALUES
        (2, '0001', '0001001', '重複支店'), (70, '0005', '0005001', '後の支店'), (65, '0005', '0005001', '先の支店'),
        (66, '0001', NULL, 'コードなし支店'), (67, '0001', '', '空コード支店'))");
    db.Execute(
        R"(INSERT INTO "T_仕訳" (rid, "伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金",
                                        "銀行コード", "支店コード", "決算仕訳") VALUES
        (40, 'v2', 2, '2024-04-02', '112', '411', 10, 10, '0001', '0001001', 0),
        (12, 'v2', 1, '2024-04-02', '999', '998', 20, 20, '9999', '9999999', 0),
        (33, 'v1', 1, NULL, '111', '411', 30, 30, '0005', '0005001', 0),
        (31, 'v1', 2, NULL, '', '', 40, 40, '', '', 0),
        (7, NULL, 1, '2024-04-02', '111', NULL, 50, 50, NULL, NULL, 0),
        (8, 'v3', NULL, '2024-04-01', NULL, '111', 60, 60, '0007', '0001001', 1),
        (9, 'v3', 1, '2024-04-01', '611', '111', NULL, NULL, '0005', '', 0),
        (21, 'v3', 1, '2024-04-01', '611', '111', 70, 70, '0001', '0005001', 0),
        (20, 'v3', 1, '2024-04-01', '611', '111', 80, 80, '', '0001001', 1),
        (90, 'v0', 1, '2025-03-31', '811', '111', 90, 90, '0005', NULL, 1))");
}

std::vector<std::vector<Value>> Rows(Recordset& rs) {
    std::vector<std::vector<Value>> rows;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        std::vector<Value> row;
        for (int i = 0; i < rs.FieldCount(); ++i) row.push_back(rs.Field(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST_F(JournalViewTest, ViewsMatchTheirPlainReadingRowForRow) {
    SeedTrickyJournal(*db_);
    const std::string plain = kPlainJournal;
    const std::string order = R"( ORDER BY "日付", "伝票番号", "追番", rid)";
    struct Case {
        const char* view;
        std::string reference;
        std::size_t rows;
    };
    const Case cases[] = {
        {"Q_仕訳台帳", "SELECT * FROM (" + plain + ")" + order, 10},
        {"Q_決算仕訳台帳", "SELECT * FROM (" + plain + R"() WHERE "決算仕訳" <> 0)" + order, 3},
        {"Q_取引銀行仕訳",
         "SELECT * FROM (" + plain + R"() WHERE "銀行コード" <> '' AND "支店コード" <> '')" +
             R"( ORDER BY "銀行コード", "支店コード", "日付", "伝票番号", "追番", rid)",
         5},
        {"Q_現金出納帳",
         "SELECT * FROM (" + plain + R"() WHERE "借方コード" = '111' OR "貸方コード" = '111')" + order, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        auto view = db_->OpenRecordset(c.view, RecordsetType::Snapshot);
        auto reference = db_->OpenRecordset(c.reference, RecordsetType::Snapshot);
        ASSERT_EQ(view->FieldCount(), reference->FieldCount());
        for (int i = 0; i < view->FieldCount(); ++i) EXPECT_EQ(view->FieldName(i), reference->FieldName(i));
        auto rows = Rows(*view);
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows, Rows(*reference));
    }

    // The look-ups themselves, read by rid: the first row by rid names a code.
    auto journal = db_->OpenRecordset("Q_仕訳台帳", RecordsetType::Snapshot);
    auto names = [&](int rid) {
        journal->FindFirst("rid", rid);
        return journal->Text("銀行名") + "|" + journal->Text("支店名") + "|" + journal->Text("勘定科目名");
    };
    EXPECT_EQ(names(40), "みずほ|東京|普通預金");
    EXPECT_EQ(names(33), "先の銀行|先の支店|現金");
    EXPECT_EQ(names(12), "||");                          // unknown codes keep the line
    EXPECT_EQ(names(31), "空コード銀行|空コード支店|");  // an empty code names what has an empty code
    EXPECT_EQ(names(7), "||現金");                       // Null codes name nothing
    EXPECT_EQ(names(8), "|東京|");                       // the first 0007 has no name
    // Null dates first; lines equal in date, number and line number by rid.
    std::vector<int> walk;
    for (journal->MoveFirst(); !journal->Eof(); journal->MoveNext()) walk.push_back(journal->Int("rid"));
    EXPECT_EQ(walk, (std::vector<int>{33, 31, 8, 9, 20, 21, 7, 12, 40, 90}));
}

}  // namespace
}  // namespace zorv
