// The sample company's whole setup print run through the Qt printer, on A4
// (build/artifacts/setup_lists_a4.pdf) and on B5 (setup_lists_b5.pdf); with a company name of
// 40 characters (setup_lists_long_name_a4.pdf, _b5.pdf); and a run whose printer fails on its
// second page, which leaves no PDF file.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/db/database.h"

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::RunTool;

// Ticks every list of the setup window on the sample company's file and prints them on `printer`.
void PrintEveryList(QtPrinter& printer, ScriptedHost& host) {
    host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
    host.SetPrinter(printer);
    WindowManager windows(host);
    windows.Register("Form31", MakeForm31);
    auto& form = windows.Show<Form31>("Form31");
    form.SSTab1.UserSelectTab(Form31::kPrintsPage);
    form.Check4.UserClick();
    host.QueueAnswer(MsgResult::Yes);
    form.Command1[6].UserClick();
    windows.UnloadAll();
    windows.Collect();
}

// Every list of the period file of the shared state printed into the artifact `fileName` on A4
// or B5; the PDF file's path.
QString PrintEveryListToPdf(const char* fileName, bool b5) {
    const QString path = qt_test::ArtifactPath(fileName);
    QFile::remove(path);
    QtPrinter printer;
    printer.qprinter().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
    printer.SetPdfOutput(path);
    ScriptedHost host;
    PrintEveryList(printer, host);
    EXPECT_TRUE(QFile::exists(path)) << fileName;
    return path;
}

TEST(Form31PrintPdf, SampleCompanyEveryListOnA4AndB5) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("setup_lists_pdf");
    for (bool b5 : {false, true}) {
        const QString path = PrintEveryListToPdf(b5 ? "setup_lists_b5.pdf" : "setup_lists_a4.pdf", b5);
        const QString text = RunTool("pdftotext", {"-layout", path, "-"});
        for (const char* expected : {"初期設定", "仕訳定型リスト", "勘定科目一覧表（マスター台帳）", "取引先リスト",
                                     "固定資産管理台帳", "業種別勘定科目一覧表", "原則課税"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        // No blank sheet: every page has its header.
        const QString info = RunTool("pdfinfo", {path});
        const int pages = info.section(QStringLiteral("Pages:"), 1).trimmed().section('\n', 0, 0).toInt();
        EXPECT_EQ(text.count(QString::fromUtf8("【株式会社さくら商事】")), pages);
    }
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

// A company name of 40 full-width characters: on A4 and on B5 every word of every page stands
// inside the sheet, and every page shows its header to the page text.
TEST(Form31PrintPdf, ALongCompanyNameKeepsEveryHeaderOnTheSheet) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("setup_lists_long_name_pdf");
    std::string name = "株式会社";
    for (int i = 0; i < 36; ++i) name += "長";
    Database::Open(Shared().CurrentDatabasePath, DatabaseOptions{})
        ->Execute(R"(UPDATE "会計設定" SET "事業所名" = ')" + name + "'");
    for (bool b5 : {false, true}) {
        SCOPED_TRACE(b5 ? "B5" : "A4");
        const QString path =
            PrintEveryListToPdf(b5 ? "setup_lists_long_name_b5.pdf" : "setup_lists_long_name_a4.pdf", b5);
        // Each page of pdftotext's word boxes: its width, and the right edge of each word.
        const QString boxes = RunTool("pdftotext", {"-bbox", path, "-"});
        const QStringList pages = boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
        ASSERT_GT(pages.size(), 10);
        static const QRegularExpression pageWidth(QStringLiteral("^width=\"([0-9.]+)\""));
        static const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        for (int p = 0; p < pages.size(); ++p) {
            const double width = pageWidth.match(pages[p]).captured(1).toDouble();
            ASSERT_GT(width, 0) << p;
            bool pageText = false;
            for (auto m = word.globalMatch(pages[p]); m.hasNext();) {
                const auto w = m.next();
                EXPECT_LE(w.captured(1).toDouble(), width) << p + 1 << " " << w.captured(2).toStdString();
                pageText = pageText || w.captured(2) == QString::fromUtf8("ページ");
            }
            EXPECT_TRUE(pageText) << "page " << p + 1;
        }
    }
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

// The Qt printer refusing the second page of a job, as a printer that goes off line.
class SecondPageFails : public QtPrinter {
  protected:
    void BeginPage(int pageNumber) override {
        if (pageNumber == 2) throw PrinterError("プリンタが応答しません。");
        QtPrinter::BeginPage(pageNumber);
    }
};

TEST(Form31PrintPdf, ARunThatFailsOnItsSecondPageLeavesNoPdf) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("setup_lists_failed_pdf");
    const QString path = qt_test::ArtifactPath("setup_lists_failed.pdf");
    QFile::remove(path);
    SecondPageFails printer;
    printer.SetPdfOutput(path);
    ScriptedHost host;
    PrintEveryList(printer, host);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(host.LastMessage(), "帳票を印刷できませんでした。印刷を中止しました。\nプリンタが応答しません。");
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
