// The books window and the general ledger in the Qt front end on the sample company: pictures
// of the cash-book and bank-book tabs and of the ledger, and their prints as PDF files, kept
// in the artifacts folder for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "books/form14.h"
#include "books/form33.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_printer.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

QString ArtifactPath(const QString& fileName) {
    QString folder = qEnvironmentVariable("ZORV_ARTIFACTS");
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

// Pages of a PDF file by pdfinfo; 0 when it cannot be read.
int PdfPages(const QString& path) {
    QProcess process;
    process.start("pdfinfo", {path});
    if (!process.waitForFinished(30000)) return 0;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

class BooksWindowsQtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A copy of the sample company's period file: the books window writes 現残高.
        QString tmp = qEnvironmentVariable("ZORV_TEST_TMP");
        if (tmp.isEmpty()) tmp = QDir::tempPath();
        QDir().mkpath(tmp);
        // One file per test: CTest runs the tests of this fixture side by side.
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path_ = QDir(tmp).filePath(QString("books_qt_%1_さくら商事第1期.mdb").arg(test)).toStdString();
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", path_,
                                   std::filesystem::copy_options::overwrite_existing);
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2025, 3, 31}, 17, 30, 0});
        host_.SetPrinter(printer_);
        frontEnd_.setMaximize(false);
        frontEnd_.setQuitOnLastClosed(false);
        windows_.Register("Form14", MakeForm14);
        windows_.Register("Form33", MakeForm33);
    }
    void TearDown() override {
        windows_.UnloadAll();
        windows_.Collect();
        Shared().SharedDatabase.reset();
        std::filesystem::remove(path_);
    }
    void Snap(Window& window, const QString& fileName) {
        qt::QtWindow* widget = frontEnd_.widgetFor(window);
        ASSERT_NE(widget, nullptr);
        widget->resize(window.Width() / 15 + 8, window.Height() / 15 + 8);  // the whole design area
        QTest::qWait(50);
        QImage image = widget->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(ArtifactPath(fileName)));
    }

    // Runs a print with its question answered Yes into a PDF file; returns its pages.
    int PrintToPdf(const QString& fileName, CommandButton& button) {
        QString pdf = ArtifactPath(fileName);
        QFile::remove(pdf);
        printer_.SetPdfOutput(pdf);
        host_.QueueAnswer(MsgResult::Yes);
        button.UserClick();
        return PdfPages(pdf);
    }

    std::string path_;
    ScriptedHost host_;
    QtPrinter printer_;
    WindowManager windows_{host_};
    qt::QtFrontEnd frontEnd_{windows_};
};

TEST_F(BooksWindowsQtTest, CashAndBankBooksOnScreenAndOnPaper) {
    Form14& form = windows_.Show<Form14>("Form14");
    ASSERT_GT(form.List1.ListCount(), 1);
    form.SSTab1.UserSelectTab(0);
    Snap(form, "form14_cash_book.png");
    form.SSTab1.UserSelectTab(1);
    Snap(form, "form14_bank_book.png");
    form.SSTab1.UserSelectTab(3);
    Snap(form, "form14_sales_receivables.png");

    form.SSTab1.UserSelectTab(6);
    form.Check1[0].UserClick();
    form.Check1[1].UserClick();
    EXPECT_GT(PrintToPdf("form14_cash_and_bank_books.pdf", form.Command1[0]), 1);
}

TEST_F(BooksWindowsQtTest, GeneralLedgerOnScreenAndAllLedgersOnPaper) {
    Form33& form = windows_.Show<Form33>("Form33");
    ASSERT_GT(form.List2.ListCount(), 0);
    form.List2.UserSelect(0);
    Snap(form, "form33_accounts.png");
    form.SSTab1.UserSelectTab(1);
    Snap(form, "form33_ledger.png");

    form.Option1[1].UserClick();
    EXPECT_GT(PrintToPdf("form33_all_ledgers.pdf", form.Command1[1]), 1);
}

}  // namespace
}  // namespace zorv
