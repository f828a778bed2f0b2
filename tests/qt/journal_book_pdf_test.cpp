// The journal book of the sample company printed through the Qt printer into a PDF that a
// person can look at (build/artifacts/journal_book.pdf).
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <filesystem>

#include "journal/journal_book.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/shared_routines.h"

namespace zorv {
namespace {

using qt_test::RunTool;

TEST(JournalBookPdf, SampleCompanyJournalBook) {
    const QString path = qt_test::ArtifactPath("journal_book.pdf");
    QFile::remove(path);

    const std::string sample = qt_test::SampleFile();
    ASSERT_TRUE(std::filesystem::exists(sample));
    auto db = Database::Open(sample, DatabaseOptions{.readOnly = true});
    auto settings = db->OpenRecordset("会計設定", RecordsetType::Snapshot);
    auto journal = db->OpenRecordset("Q_仕訳台帳", RecordsetType::Snapshot);
    const std::size_t rows = journal->RecordCount();
    ASSERT_GT(rows, 40u);

    QtPrinter printer;
    printer.SetPdfOutput(path);
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    PrintJournalBook(printer, *settings, *journal, {{2026, 4, 10}, 14, 5, 0});
    printer.EndDoc();
    ASSERT_TRUE(QFile::exists(path));

    const QString info = RunTool("pdfinfo", {path});
    const int pages = static_cast<int>((rows + 38) / 39);
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages))))
        << info.toStdString();
    const QString text = RunTool("pdftotext", {"-layout", "-l", "2", path, "-"});
    for (const char* expected : {"【株式会社さくら商事】 会計 仕訳帳", "2026/04/10(金) 14:05"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8("ページ\\s+2\\n"))));

    // Every word stands inside the printable area: the widest line fits on A4.
    const double right = printer.qprinter().pageLayout().paintRect(QPageLayout::Point).right();
    const QString boxes = RunTool("pdftotext", {"-bbox", "-l", "2", path, "-"});
    QRegularExpression word("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"");
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++words)
        EXPECT_LE(it.next().captured(1).toDouble(), right + 0.5);
    EXPECT_GT(words, 100);
}

// The same book on JIS B5 portrait (build/artifacts/journal_book_b5.pdf): every page within the
// sheet's printable area, every row of the journal on a page.
TEST(JournalBookPdf, SampleCompanyJournalBookOnB5) {
    const QString path = qt_test::ArtifactPath("journal_book_b5.pdf");
    QFile::remove(path);
    auto db = Database::Open(qt_test::SampleFile(), DatabaseOptions{.readOnly = true});
    auto settings = db->OpenRecordset("会計設定", RecordsetType::Snapshot);
    auto journal = db->OpenRecordset("Q_仕訳台帳", RecordsetType::Snapshot);
    QtPrinter printer;
    printer.SetPdfOutput(path);
    printer.qprinter().setPageSize(QPageSize(QPageSize::JisB5));
    o::SetupPrinter(printer, 13, 0, 0, "ＭＳ ゴシック", 9);
    PrintJournalBook(printer, *settings, *journal, {{2026, 4, 10}, 14, 5, 0});
    printer.EndDoc();
    ASSERT_TRUE(QFile::exists(path));

    const QRectF area = printer.qprinter().pageLayout().paintRect(QPageLayout::Point);
    const int words = qt_test::ExpectWordsWithin(path, area);
    EXPECT_GT(words, 100);
    // Every row's first line ends with its credit amount: one such line per journal row.
    const QString text = RunTool("pdftotext", {"-layout", path, "-"});
    int recordLines = 0;
    for (const QString& line : text.split('\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && trimmed.back().isDigit() && !trimmed.contains(QString::fromUtf8("ページ")))
            ++recordLines;
    }
    EXPECT_EQ(recordLines, static_cast<int>(journal->RecordCount()));
}

}  // namespace
}  // namespace zorv
