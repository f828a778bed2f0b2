// Form34's closing template and journal lists and the printed closing journal list.
#include <algorithm>

#include "closing/form34_voucher_fixture.h"
#include "platform/print/recording_printer.h"
#include "platform/text/cp932.h"

namespace zorv::testing {
namespace {

ClosingListRow Row(int line, const std::string& description, std::optional<std::int64_t> debit,
                   std::optional<std::int64_t> credit) {
    ClosingListRow row;
    row.lineNumber = line;
    row.description = description;
    row.customer = "山田商事";
    row.debitName = "仕入";
    row.creditName = "売掛金";
    row.debitAmount = debit;
    row.creditAmount = credit;
    row.bankName = "みずほ";
    row.branchName = "東京";
    return row;
}

TEST(Form34ClosingListTest, LineLayouts) {
    // " 1 " + 34 + " " + 16 + " " + 20 + "   " + 10 + " " + 20 + "   " + 10 + "  " + 15 + " " + 15
    std::string line = ClosingTemplateListLine(Row(1, "期末商品棚卸高", 1000, 0));
    EXPECT_EQ(Cp932Width(line), 3 + 34 + 1 + 16 + 1 + 20 + 3 + 10 + 1 + 20 + 3 + 10 + 2 + 15 + 1 + 15);
    EXPECT_EQ(line.substr(0, 3), " 1 ");
    EXPECT_NE(line.find("     1,000 売掛金"), std::string::npos);
    EXPECT_NE(line.find("         0  みずほ"), std::string::npos);
    EXPECT_EQ(Cp932Width(ClosingTemplateListLine(Row(10, "", 1, 1))), Cp932Width(line) + 1);

    // 40 bytes of description: 34 in the template list, 36 in the journal list.
    std::string wide;
    for (int k = 0; k < 20; ++k) wide += "あ";
    std::string cut = ClosingTemplateListLine(Row(1, wide, 1, 1)).substr(3, 17 * 3);
    EXPECT_EQ(cut, wide.substr(0, 17 * 3));
    ClosingListRow dated = Row(2, wide, std::nullopt, 5);
    dated.date = Date{2025, 3, 31};
    std::string journal = ClosingJournalListLine(dated, true);
    EXPECT_EQ(journal.substr(0, 13), "25/03/31(月)");  // 12 bytes: the weekday is double-byte
    EXPECT_EQ(journal.find(wide.substr(0, 18 * 3) + " "), 13u + 3);  // the date is 13 bytes of UTF-8
    EXPECT_EQ(ClosingJournalListLine(dated, false).substr(0, 13), std::string(13, ' ') );
    // A missing amount is blank; 123,456,789 stands whole, its field widened by one.
    EXPECT_NE(journal.find("   " + std::string(10, ' ') + " 売掛金"), std::string::npos);
    std::string big = ClosingJournalPrintLine(Row(1, "", 123456789, 123456789));
    EXPECT_NE(big.find("   123,456,789 売掛金"), std::string::npos);
    EXPECT_EQ(big.substr(0, 2), "1 ");
}

TEST(Form34ClosingListTest, PrintedRowNarrowsItsTextsToFitTheSheet) {
    ClosingListRow row = Row(10, "期末商品棚卸高の振替（第４四半期分）", -2147483647, 123456789);
    row.bankName = "みずほ銀行本店営業部";
    row.branchName = "東京中央支店";
    // The whole layout when it fits; narrower texts on narrower paper, the amounts whole.
    EXPECT_EQ(Cp932Width(ClosingJournalPrintLine(Row(1, "", 1, 1), FitClosingPrintWidths(200, 10))), 142);  // line number 1: one byte
    for (int lineBytes : {143, 116, 101}) {
        const ClosingColumnWidths widths = FitClosingPrintWidths(lineBytes, 14);
        const std::string line = ClosingJournalPrintLine(row, widths);
        EXPECT_LE(Cp932Width(line), lineBytes) << lineBytes;
        EXPECT_NE(line.find("-2,147,483,647"), std::string::npos) << lineBytes;
        EXPECT_NE(line.find("123,456,789"), std::string::npos) << lineBytes;
        EXPECT_GE(widths.account, 10) << lineBytes;
    }
    // A column is never wider than its widest text, nor widened to its least width on a
    // narrow sheet.
    const ClosingColumnWidths narrow = FitClosingPrintWidths(60, 14, {60, 2, 12, 0});
    EXPECT_EQ(narrow.bank, 0);
    EXPECT_EQ(narrow.customer, 2);
    EXPECT_LE(narrow.account, 12);
    EXPECT_EQ(narrow.description, 16);
}

class Form34ClosingListsTest : public Form34VoucherTest {
  protected:
    // `count` one-row closing vouchers of 123,456,789, the first dated `firstDate`, the rest 3/31.
    void AddClosingRows(int count, const char* firstDate = "2025-03-31") {
        db_->Execute(R"(WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?)
                        INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード",
                                              "入金", "出金", "決算仕訳")
                        SELECT printf('2503310%05d', k), 1, CASE k WHEN 1 THEN ? ELSE '2025-03-31' END,
                               '行' || k, '511', '121', 123456789, 123456789, 1 FROM n)",
                     {Value(static_cast<std::int64_t>(count)), Value(std::string(firstDate))});
    }
};

TEST_F(Form34ClosingListsTest, JournalListShowsEachDateOnce) {
    AddClosingRows(3, "2025-03-30");
    db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "決算仕訳")
                    VALUES ('250331000009', 1, '2025-03-31', '511', '121', 1, 1),
                           ('250331000010', 1, '2025-03-31', '611', '111', 2, 0))");
    Shared().EditEnabled = true;
    Form34& form = Open();
    EXPECT_TRUE(Shared().EditEnabled);  // the fills leave edit mode as they found it
    ASSERT_EQ(form.List2.ListCount(), 4);  // closing rows only
    EXPECT_EQ(form.List2.List(0).substr(0, 13), "25/03/30(日)");
    EXPECT_EQ(form.List2.List(1).substr(0, 13), "25/03/31(月)");
    EXPECT_EQ(form.List2.List(2).substr(0, 12), std::string(12, ' '));
    EXPECT_EQ(form.List2.List(3).substr(0, 12), std::string(12, ' '));
}

// The tax settlement's lines, without a customer or a bank as closing vouchers mostly are:
// on A4 and on B5 each prints its whole text, the room of the empty columns given to it.
TEST_F(Form34ClosingListsTest, PrintGivesTheRoomOfEmptyColumnsToTheText) {
    const char* const texts[] = {"消費税精算（課税売上の税額）", "（課税仕入等の税額）", "（月末仕訳の未払消費税）",
                                 "（月末仮払消費税振替）"};
    for (const char* text : texts)
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード",
                                              "入金", "出金", "決算仕訳")
                        VALUES ('250331000001', (SELECT count(*) + 1 FROM "T_仕訳"), '2025-03-31', ?, '511',
                                '121', 6021815, 6021815, 1))",
                     {Value(std::string(text))});
    for (const double width : {566.9, 487.6}) {  // A4 and B5 less 5 mm margins
        Form34& form = Open();
        RecordingPrinter printer(width, 813.5);
        printer.setScaleMode(ScaleMode::Points);
        printer.setFontName("ＭＳ 明朝");
        printer.setFontSize(9);
        form.PrintClosingJournalList(printer);
        printer.EndDoc();
        const std::vector<std::string> lines = printer.PageLines(1);
        for (const char* text : texts) {
            const auto line = std::find_if(lines.begin(), lines.end(), [text](const std::string& l) {
                return l.find("6,021,815") != std::string::npos && l.find(text) != std::string::npos;
            });
            EXPECT_NE(line, lines.end()) << width << " " << text;
        }
        windows_->UnloadAll();
        windows_->Collect();
    }
}

TEST_F(Form34ClosingListsTest, PrintBreaksPagesAndNeverEndsWithABlankSheet) {
    struct Case {
        int rows;
        double height;  // printable area in points: A4 and B5 less 5 mm margins
        int pages;
        double width = 566.9;
    };
    // A4 holds the header and far fewer than 82 rows at 1.3 lines each: the paper breaks first.
    // On a sheet tall enough, the count: 82 rows to a page, the 83rd on a new one.
    const Case cases[] = {{1, 813.5, 1}, {70, 813.5, 2}, {60, 680.3, 2, 487.6}, {82, 2000.0, 1}, {83, 2000.0, 2}};
    for (const Case& c : cases) {
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        AddClosingRows(c.rows);
        Form34& form = Open();
        RecordingPrinter printer(c.width, c.height);
        printer.setScaleMode(ScaleMode::Points);
        printer.setFontName("ＭＳ 明朝");
        printer.setFontSize(9);
        Shared().EditEnabled = true;
        form.PrintClosingJournalList(printer);
        printer.EndDoc();
        EXPECT_FALSE(Shared().EditEnabled);
        ASSERT_EQ(printer.pagesPerJob().size(), 1u) << c.rows;
        const int pages = printer.pagesPerJob()[0];
        int printedRows = 0;
        for (int page = 1; page <= pages; ++page) {
            std::vector<std::string> lines = printer.PageLines(page);
            ASSERT_FALSE(lines.empty()) << c.rows << " page " << page;
            EXPECT_NE(lines[0].find("【テスト商店】会計　決算仕訳リスト"), std::string::npos) << page;
            for (const std::string& line : lines)
                if (line.find("123,456,789") != std::string::npos) {
                    ++printedRows;
                    EXPECT_NE(line.find("   123,456,789 売掛金"), std::string::npos);
                }
            for (const RecordedRun& run : printer.PageRuns(page)) {
                EXPECT_LE(run.y, c.height) << page;
                if (run.text.find("123,456,789") != std::string::npos) {
                    EXPECT_LE(run.x + printer.textWidth(run.text), c.width) << run.text;
                }
            }
        }
        EXPECT_EQ(printedRows, c.rows);
        EXPECT_EQ(pages, c.pages) << c.rows;
        windows_->UnloadAll();
        windows_->Collect();
    }
}

}  // namespace
}  // namespace zorv::testing
