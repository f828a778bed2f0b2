// The trial balance and the balance sheet of the sample company printed by the closing window's
// single-report job through the Qt printer, on A4 and on B5 (build/artifacts/statements_a4.pdf,
// statements_b5.pdf: the trial balance and the account form; balance_sheet_report_a4.pdf, _b5.pdf).
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "form34_pdf_session.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::RunTool;

TEST(StatementsPdf, SampleCompanyOnA4AndB5) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("statements_pdf");
    for (bool b5 : {false, true}) {
        const QString path = qt_test::ArtifactPath(b5 ? "statements_b5.pdf" : "statements_a4.pdf");
        qt_test::Form34PdfSession session(path, b5);
        QtPrinter& printer = session.printer;
        ScriptedHost& host = session.host;
        Form34& form = *session.form;
        form.SSTab1.UserSelectTab(8);
        form.Option6[b5 ? 0 : 1].UserClick();
        form.Check1[2].UserClick();
        form.Check1[3].UserClick();
        host.QueueAnswer(MsgResult::Yes);
        form.Command1[6].Press();
        // The report form alone in a second job, into a file of its own.
        const QString report = qt_test::ArtifactPath(b5 ? "balance_sheet_report_b5.pdf" : "balance_sheet_report_a4.pdf");
        QFile::remove(report);
        printer.SetPdfOutput(report);
        form.Option5[1].UserClick();
        form.Check1[2].UserClick();
        host.QueueAnswer(MsgResult::Yes);
        form.Command1[6].Press();
        EXPECT_TRUE(QFile::exists(report));
        session.Close();
        ASSERT_TRUE(QFile::exists(path));
        const QString text = RunTool("pdftotext", {"-layout", path, "-"});
        for (const char* expected : {"合計残高試算表", "貸借対照表", "資産合計", "負債、資本合計", "現金預金"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
