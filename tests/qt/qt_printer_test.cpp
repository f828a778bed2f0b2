#include "qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <filesystem>

#include "qt/qt_fonts.h"
#include "qt_test_support.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"

namespace zorv {
namespace {

class QtPrinterTest : public ::testing::Test {};

using qt_test::ArtifactPath;
using qt_test::RunTool;

TEST_F(QtPrinterTest, AJobThatCannotBeWrittenIsReportedNotSilent) {
    QtPrinter printer;
    printer.SetPdfOutput(QStringLiteral("/nonexistent-folder/印刷.pdf"));
    std::string reported;
    bool printed = true;
    printer.SetJobEndHandler([&](bool ok, const std::string& message) {
        printed = ok;
        reported = message;
    });
    printer.Print({"仕訳帳"});
    printer.EndDoc();
    EXPECT_FALSE(printed);
    EXPECT_NE(reported.find("印刷できませんでした"), std::string::npos);
    EXPECT_NE(reported.find("/nonexistent-folder/印刷.pdf"), std::string::npos);

    // A job written to a PDF file says where the file is.
    QString path = ArtifactPath(QStringLiteral("qt_printer_notice.pdf"));
    printer.SetPdfOutput(path);
    printer.Print({"仕訳帳"});
    printer.EndDoc();
    EXPECT_TRUE(printed);
    EXPECT_EQ(reported, "PDFファイルに出力しました: " + path.toStdString());
}

// A limit on the size of the files this process writes, as a full disk sets one: a write past
// it fails (with SIGXFSZ ignored, as EFBIG) and leaves the file cut there. Undone at the end.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }

  private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

// Pages of lines, as a long report prints them: more than the file's write buffer holds.
constexpr int kPages = 24;
void PrintPages(QtPrinter& printer) {
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    for (int page = 1; page <= kPages; ++page) {
        for (int line = 0; line < 60; ++line) {
            printer.Print({"元帳印刷　普通預金　売上高　事務用品費 ", line * 1000 + page});
            o::AddPrinterLineGap(printer);
        }
        printer.NewPage();
    }
    printer.EndDoc();
}

// A PDF file that the disk cannot take whole is never reported as written: the message says
// the job was not printed and names the file, and no empty or partial file is left to be taken
// for the report. Cut at nothing, in the middle, and one byte short of the end. Once there is
// room again, the next job is written whole.
TEST_F(QtPrinterTest, APdfFileTheDiskCannotTakeWholeIsNotReportedWrittenAndIsRemoved) {
    const std::filesystem::path folder = qt_test::FreshTestFolder("qt_printer_full_disk");
    const QString path = QString::fromStdString((folder / "印刷1.pdf").string());
    QtPrinter printer;
    printer.SetPdfOutput(path);
    std::string reported;
    bool printed = false;
    printer.SetJobEndHandler([&](bool ok, const std::string& message) {
        printed = ok;
        reported = message;
    });
    PrintPages(printer);
    ASSERT_TRUE(printed) << reported;
    const auto whole = static_cast<rlim_t>(QFileInfo(path).size());
    ASSERT_GT(whole, 40u * 1024) << "half the file is more than the write buffer holds";

    for (rlim_t limit : {rlim_t{0}, whole / 2, whole - 1}) {
        QFile::remove(path);
        reported.clear();
        printed = true;
        {
            FileSizeLimit full(limit);
            PrintPages(printer);
        }
        EXPECT_FALSE(printed) << "cut at " << limit << " bytes: " << reported;
        EXPECT_NE(reported.find("印刷できませんでした"), std::string::npos) << reported;
        EXPECT_NE(reported.find(path.toStdString()), std::string::npos) << reported;
        EXPECT_FALSE(QFile::exists(path)) << "cut at " << limit << " bytes: the partial file is left";
    }

    // With room again the same job is written whole.
    PrintPages(printer);
    EXPECT_TRUE(printed) << reported;
    EXPECT_EQ(static_cast<rlim_t>(QFileInfo(path).size()), whole);
    EXPECT_TRUE(RunTool("pdfinfo", {path}).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(kPages))));
    std::filesystem::remove_all(folder);
}

TEST_F(QtPrinterTest, FontTable) {
    EXPECT_EQ(qt::MapFontFamily("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(qt::MapFontFamily("ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(qt::MapFontFamily("ＭＳ 明朝"), "IPAMincho");
    EXPECT_EQ(qt::MapFontFamily("Arial"), "Arial");
}

TEST_F(QtPrinterTest, FullWidthGlyphIsTwoHalfWidthCells) {
    QtPrinter printer;
    printer.SetPdfOutput(ArtifactPath("unused.pdf"));
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    for (const char* font : {"ＭＳ ゴシック", "ＭＳ 明朝"}) {
        printer.setFontName(font);
        double cell = printer.textWidth("A");
        EXPECT_NEAR(cell, 4.5, 0.05) << font;
        for (const char* text : {"あいう", "ｱｲｳｴｵ", "本店 ABC", "～①Ⅰ", "売上高（税込）"}) {
            std::string s = text;
            EXPECT_NEAR(printer.textWidth(o::FitToByteWidth(s, 20)), 20 * cell, 0.01) << font << " " << text;
        }
    }
    printer.EndDoc();
    EXPECT_FALSE(QFile::exists(ArtifactPath("unused.pdf"))) << "a job with nothing printed makes no file";
}

TEST_F(QtPrinterTest, TwoPageJapaneseSampleToPdf) {
    QString path = ArtifactPath("qt_printer_sample.pdf");
    QFile::remove(path);
    QtPrinter printer;
    printer.SetPdfOutput(path);

    const ReportHeader header{"山田商店", " 会計 現金出納帳  ", {{2024, 9, 4}, 13, 7, 0}, "    ページ  "};
    const char* descriptions[] = {"事務用品購入", "ｶﾌﾞｼｷｶﾞｲｼｬ ｻﾝﾌﾟﾙ", "Office supplies", "普通預金へ入金①"};
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    for (int page = 1; page <= 2; ++page) {
        if (page == 2) printer.setFontName("ＭＳ 明朝");
        o::PrintCentered(printer, 16, page == 1 ? "現金出納帳" : "決算報告書");
        PrintPageHeader(printer, header, page);
        for (const char* d : descriptions) {
            std::string text = d;
            PrintReportLine(printer, kReportLeftColumns, {o::FitToByteWidth(text, 20), "|列"});
            o::AddPrinterLineGap(printer);
        }
        printer.Box(0, printer.currentY(), printer.scaleWidth(), printer.currentY() + 20);
        printer.NewPage();
    }
    printer.EndDoc();  // the page break after the last page leaves no blank sheet
    ASSERT_TRUE(QFile::exists(path));

    QString info = RunTool("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();

    QString text = RunTool("pdftotext", {"-layout", path, "-"});
    for (const char* expected : {"現金出納帳", "決算報告書", "【山田商店】", "2024/09/04(水) 13:07",
                                 "事務用品購入", "ｶﾌﾞｼｷｶﾞｲｼｬ", "普通預金へ入金①"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }

    // The column after the fitted descriptions starts at the same place on every line, in
    // Gothic and in Mincho.
    QString boxes = RunTool("pdftotext", {"-bbox", path, "-"});
    QRegularExpression marker("<word xMin=\"([0-9.]+)\"[^>]*>\\|列</word>");
    QList<double> columns;
    for (auto it = marker.globalMatch(boxes); it.hasNext();) columns << it.next().captured(1).toDouble();
    ASSERT_EQ(columns.size(), 8);
    for (double x : columns) EXPECT_NEAR(x, columns.first(), 0.2);
    EXPECT_NEAR(columns.first() - 30 * 4.5,
                printer.qprinter().pageLayout().paintRect(QPageLayout::Point).left(), 0.5);
}

}  // namespace
}  // namespace zorv
