// The sample company's whole setup print run through the Qt printer, on A4
// (build/artifacts/setup_lists_a4.pdf) and on B5 (setup_lists_b5.pdf).
#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <filesystem>

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::RunTool;

TEST(Form31PrintPdf, SampleCompanyEveryListOnA4AndB5) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("setup_lists_pdf");
    for (bool b5 : {false, true}) {
        const QString path = qt_test::ArtifactPath(b5 ? "setup_lists_b5.pdf" : "setup_lists_a4.pdf");
        QFile::remove(path);
        QtPrinter printer;
        printer.qprinter().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
        printer.SetPdfOutput(path);
        ScriptedHost host;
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
        ASSERT_TRUE(QFile::exists(path));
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

}  // namespace
}  // namespace zorv
