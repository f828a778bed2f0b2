// Prints with nothing to print in the real Qt front end, on copies of the sample company: 印刷 of
// the setup window's tab 帳票印刷 with nothing ticked, and 印刷 of the journal window on a journal
// without a voucher, say why in a real message box before any question
// (build/artifacts/form31_print_nothing_ticked.png, form9_print_empty_journal.png); the journal
// window's 印刷 on the sample's journal still prints its book, on A4 and on B5
// (journal_book_window_a4.pdf, journal_book_window_b5.pdf).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "journal/form9.h"
#include "platform/db/database.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/shared_state.h"
#include "showing_host.h"

namespace zorv::qt {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::RunTool;

// A window of the Qt front end on a copy of the sample company (`prepare` runs on the copy
// first); the host shows the next OK message over it for real.
class SampleWindow {
  public:
    SampleWindow(const std::string& folderName, const std::string& prepare = {})
        : file(qt_test::SampleCopy(folderName)) {
        if (!prepare.empty()) Database::Open(file)->Execute(prepare);
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file;
        host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
        windows.Register("Form31", MakeForm31);
        RegisterForm9(windows);
    }
    ~SampleWindow() {
        windows.UnloadAll();
        windows.Collect();
        Shared() = SharedState{};
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    }
    template <class W>
    QtWindow* Open(const char* name, W*& form) {
        form = &windows.Show<W>(name);
        QtWindow* widget = frontEnd.widgetFor(*form);
        if (!widget || !QTest::qWaitForWindowExposed(widget)) return nullptr;
        QApplication::processEvents();
        return widget;
    }

    const std::string file;
    ShowingHost host;
    WindowManager windows{host};
    qt_test::TestFrontEnd frontEnd{windows};
};

TEST(NothingToPrintQt, SetupPrintWithNothingTickedSaysWhatToTick) {
    SampleWindow sample("form31_nothing_ticked");
    Form31* form = nullptr;
    QtWindow* widget = sample.Open("Form31", form);
    ASSERT_NE(widget, nullptr) << sample.host.LastMessage();
    form->SSTab1.UserSelectTab(Form31::kPrintsPage);
    QApplication::processEvents();
    sample.host.ClearRecord();
    sample.host.ShowNextMessage(widget, qt_test::ArtifactPath("form31_print_nothing_ticked.png"));
    Click(Child<QPushButton>(widget, "Command1(6)"));  // 印刷; no printer: a job would throw
    ASSERT_EQ(sample.host.Messages().size(), 1u);
    EXPECT_EQ(sample.host.LastMessage(),
              "印刷する帳票が選択されていません\n「帳票印刷」の一覧から、印刷する帳票にチェックを付けてください"
              "（「全て選択」ですべてを選べます）");
    EXPECT_EQ(sample.host.BeepCount(), 1);
}

TEST(NothingToPrintQt, JournalBookOfAnEmptyJournalSaysThereIsNone) {
    SampleWindow sample("form9_empty_journal", R"(DELETE FROM "T_仕訳")");
    Form9* form = nullptr;
    QtWindow* widget = sample.Open("Form9", form);
    ASSERT_NE(widget, nullptr) << sample.host.LastMessage();
    sample.host.ClearRecord();
    sample.host.ShowNextMessage(widget, qt_test::ArtifactPath("form9_print_empty_journal.png"));
    Click(Child<QPushButton>(widget, "Command1(5)"));  // 印刷; no printer: a job would throw
    ASSERT_EQ(sample.host.Messages().size(), 1u);
    EXPECT_EQ(sample.host.LastMessage(), "仕訳が登録されていないため、印刷する仕訳帳がありません");
    EXPECT_EQ(sample.host.BeepCount(), 1);
}

// The journal window's 印刷 on the sample's journal: asked, and the whole book printed.
TEST(NothingToPrintQt, JournalBookFromTheWindowOnA4AndB5) {
    SampleWindow sample("form9_journal_book");
    Form9* form = nullptr;
    QtWindow* widget = sample.Open("Form9", form);
    ASSERT_NE(widget, nullptr) << sample.host.LastMessage();
    const std::size_t rows = Database::Open(sample.file)->QueryValue(R"(SELECT count(*) FROM "Q_仕訳台帳")").Int64();
    ASSERT_GT(rows, 40u);
    for (bool b5 : {false, true}) {
        const QString path = qt_test::ArtifactPath(b5 ? "journal_book_window_b5.pdf" : "journal_book_window_a4.pdf");
        QFile::remove(path);
        QtPrinter printer;
        printer.qprinter().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
        printer.SetPdfOutput(path);
        sample.host.SetPrinter(printer);
        sample.host.ClearRecord();
        sample.host.QueueAnswer(MsgResult::Yes);
        Click(Child<QPushButton>(widget, "Command1(5)"));
        ASSERT_EQ(sample.host.Messages().size(), 1u) << sample.host.LastMessage();
        EXPECT_EQ(sample.host.LastMessage(), "Ａ４用紙に印刷します 準備はよろしいですか？");
        ASSERT_TRUE(QFile::exists(path));
        const QRectF area = printer.qprinter().pageLayout().paintRect(QPageLayout::Point);
        EXPECT_GT(qt_test::ExpectWordsWithin(path, area), 100);
        const QString text = RunTool("pdftotext", {"-layout", path, "-"});
        EXPECT_TRUE(text.contains(QString::fromUtf8("【株式会社さくら商事】 会計 仕訳帳")));
        if (!b5) {
            const QString info = RunTool("pdfinfo", {path});
            const int pages = static_cast<int>((rows + 38) / 39);
            EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
        }
    }
}

}  // namespace
}  // namespace zorv::qt
