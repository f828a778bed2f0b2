// The sample company's closing report printed through the Qt printer on A4 and on B5, in era
// dates (build/artifacts/closing_report_a4.pdf, closing_report_b5.pdf), the single-report job
// with every box ticked (print_job_all_a4.pdf), and its CSV files written beside the period
// file and read back by Python's csv module.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <filesystem>

#include "form34_pdf_session.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::RunTool;

// One session is run per paper size. The A4 pass also prints the job with every box ticked and
// exports the CSV files, and at the end the copied data folder is deleted.
TEST(ClosingReportPdf, SampleCompanyOnA4AndB5) {
    // Shared state is reset at the start and the end so paths from other tests don't carry over.
    // DataFolder is the copy's folder, so the CSV files land beside the period file and remove_all
    // later deletes them.
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("closing_report_pdf");
    Shared().DataFolder = std::filesystem::path(Shared().CurrentDatabasePath).parent_path().string();
    for (bool b5 : {false, true}) {
        const QString path = qt_test::ArtifactPath(b5 ? "closing_report_b5.pdf" : "closing_report_a4.pdf");
        qt_test::Form34PdfSession session(path, b5);
        QtPrinter& printer = session.printer;
        ScriptedHost& host = session.host;
        Form34& form = *session.form;
        form.SSTab1.UserSelectTab(2);
        // The A4 pass expects an era date (令和7年) and the B5 pass a western year, so the option
        // indices are chosen crosswise by b5.
        form.Option9[b5 ? 1 : 0].UserClick();
        form.Option3[b5 ? 0 : 1].UserClick();
        form.Check2[0].UserClick();
        // The Yes answer is queued before the press so the scripted host has it ready when the
        // print asks its question.
        host.QueueAnswer(MsgResult::Yes);
        form.Command1[11].Press();
        ASSERT_TRUE(QFile::exists(path));
        // Both half- and full-width spaces are stripped so the phrases match however the layout
        // spaced them.
        const QString text = RunTool("pdftotext", {"-layout", path, "-"}).remove(QRegularExpression("[ 　]"));
        for (const char* expected : {"決算報告書", "貸借対照表", "上記の通り報告致します"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_TRUE(text.contains(QString::fromUtf8(b5 ? "自2025年04月01日" : "自令和7年04月01日"))) << text.left(400).toStdString();
        if (!b5) {
            const QString all = qt_test::ArtifactPath("print_job_all_a4.pdf");
            QFile::remove(all);
            printer.SetPdfOutput(all);
            form.SSTab1.UserSelectTab(8);
            form.Check1[0].UserClick();
            host.QueueAnswer(MsgResult::Yes);
            form.Command1[6].Press();
            EXPECT_TRUE(QFile::exists(all));

            // The Ok answers the message that announces the CSV files; LastMessage then checks its
            // text.
            host.QueueAnswer(MsgResult::Ok);
            form.Command1[8].Press();
            EXPECT_EQ(host.LastMessage(), "ＣＳＶ用ファイルを作成しました");
            // The script reads both CSV files as cp932 from the data folder. It asserts eight rows
            // of equal width with more than one column.
            const QString script = QString::fromUtf8(
                "import csv,sys\n"
                "for name in ('貸借対照表.csv','損益計算書.csv'):\n"
                "  rows=list(csv.reader(open(sys.argv[1]+'/'+name,encoding='cp932',newline='')))\n"
                "  assert len(rows)==8 and len(set(len(r) for r in rows))==1 and len(rows[0])>1, (name,rows)\n"
                "  print(name,len(rows[0]))\n");
            RunTool("python3", {"-c", script, QString::fromStdString(Shared().DataFolder)});
        }
        session.Close();
    }
    std::filesystem::remove_all(Shared().DataFolder);
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
