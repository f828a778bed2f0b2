// The sample company's closing report printed through the Qt printer on A4 and on B5, in era
// dates (build/artifacts/closing_report_a4.pdf, closing_report_b5.pdf), the single-report job
// with every box ticked (print_job_all_a4.pdf), and its CSV files written beside the period
// file and read back by Python's csv module.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <filesystem>

#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::RunTool;

TEST(ClosingReportPdf, SampleCompanyOnA4AndB5) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("closing_report_pdf");
    Shared().DataFolder = std::filesystem::path(Shared().CurrentDatabasePath).parent_path().string();
    for (bool b5 : {false, true}) {
        const QString path = qt_test::ArtifactPath(b5 ? "closing_report_b5.pdf" : "closing_report_a4.pdf");
        QFile::remove(path);
        QtPrinter printer;
        printer.qprinter().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
        printer.SetPdfOutput(path);
        ScriptedHost host;
        host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
        host.SetPrinter(printer);
        WindowManager windows(host);
        windows.Register("Form34", [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
        auto& form = windows.Show<Form34>("Form34");
        form.SSTab1.UserSelectTab(2);
        form.Option9[b5 ? 1 : 0].UserClick();
        form.Option3[b5 ? 0 : 1].UserClick();
        form.Check2[0].UserClick();
        host.QueueAnswer(MsgResult::Yes);
        form.Command1[11].Press();
        ASSERT_TRUE(QFile::exists(path));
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

            host.QueueAnswer(MsgResult::Ok);
            form.Command1[8].Press();
            EXPECT_EQ(host.LastMessage(), "ＣＳＶ用ファイルを作成しました");
            const QString script = QString::fromUtf8(
                "import csv,sys\n"
                "for name in ('貸借対照表.csv','損益計算書.csv'):\n"
                "  rows=list(csv.reader(open(sys.argv[1]+'/'+name,encoding='cp932',newline='')))\n"
                "  assert len(rows)==8 and len(set(len(r) for r in rows))==1 and len(rows[0])>1, (name,rows)\n"
                "  print(name,len(rows[0]))\n");
            RunTool("python3", {"-c", script, QString::fromStdString(Shared().DataFolder)});
        }
        windows.UnloadAll();
        windows.Collect();
    }
    std::filesystem::remove_all(Shared().DataFolder);
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
