// The sample company's income statement printed by the closing window's single-report job
// through the Qt printer: with itemised SG&A on A4 (build/artifacts/income_statement_a4.pdf) and,
// with the SG&A schedule ticked as well, without them on B5 (income_statement_b5.pdf).
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "form34_pdf_session.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::RunTool;

TEST(IncomeStatementPdf, SampleCompanyWithAndWithoutItemisedSga) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("income_statement_pdf");
    for (bool b5 : {false, true}) {
        const QString path = qt_test::ArtifactPath(b5 ? "income_statement_b5.pdf" : "income_statement_a4.pdf");
        qt_test::Form34PdfSession session(path, b5);
        ScriptedHost& host = session.host;
        Form34& form = *session.form;
        form.SSTab1.UserSelectTab(8);
        form.Option6[b5 ? 0 : 1].UserClick();
        form.Check1[4].UserClick();
        if (b5) form.Check1[6].UserClick();  // the schedule: no itemised SG&A in the statement
        host.QueueAnswer(MsgResult::Yes);
        form.Command1[6].Press();
        session.Close();
        ASSERT_TRUE(QFile::exists(path));
        const QString text = RunTool("pdftotext", {"-layout", path, "-"});
        for (const char* expected : {"損益計算書", "経常損益の部", "売上総利益", "営業利益", "経常利益", "特別損益の部"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        // An SG&A account on the statement's first page; with the schedule in the job, the
        // schedule's own page lists it.
        const QString statementPage = RunTool("pdftotext", {"-layout", "-l", "1", path, "-"});
        EXPECT_EQ(statementPage.contains(QString::fromUtf8("役員報酬")), !b5);
        EXPECT_TRUE(text.contains(QString::fromUtf8("役員報酬")));
    }
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
