// The SG&A schedule and the manufacturing cost report of the sample company, on their tabs and
// printed through the Qt printer into PDFs that a person can look at:
// build/artifacts/sga_schedule_a4.pdf, sga_schedule_b5.pdf, manufacturing_cost.pdf, the
// manufacturer's income statement manufacturer_income_statement_a4.pdf, _b5.pdf and the tab
// pictures form34_sga.png, form34_manufacturing.png, form34_manufacturer_income.png. The sample company is a wholesaler;
// its copy here also uses the manufacturing accounts, with a few postings to them.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "closing/form34.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::RunTool;

// Puts the manufacturing accounts in use, with opening inventories and a month of postings.
void MakeManufacturer(const std::string& path) {
    auto db = Database::Open(path);
    db->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1 WHERE "中分類" = '製造原価')");
    db->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 1200000 WHERE "勘定科目コード" = '601')");
    db->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = 450000 WHERE "勘定科目コード" = '651')");
    struct Posting {
        const char* debit;
        const char* credit;
        long long amount;
    };
    const Posting postings[] = {
        {"611", "101", 3800000}, {"101", "611", 120000}, {"631", "101", 2600000}, {"632", "101", 400000},
        {"641", "101", 950000},  {"642", "101", 310000}, {"644", "101", 180000},  {"101", "621", 900000},
        {"101", "661", 520000},
    };
    int voucher = 0;
    for (const Posting& p : postings)
        db->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金")
                       VALUES (?, 1, '2026-03-31', ?, ?, ?, ?))",
                    {std::to_string(990000 + ++voucher), p.debit, p.credit, p.amount, p.amount});
}

void PrintPdf(const QString& path, std::int16_t paper, const std::function<void(Printer&)>& print) {
    QFile::remove(path);
    QtPrinter printer;
    printer.qprinter().setPageSize(QPageSize(paper == 13 ? QPageSize::JisB5 : QPageSize::A4));
    printer.SetPdfOutput(path);
    o::SetupPrinter(printer, paper, 0, 0, "ＭＳ 明朝", 9);
    print(printer);
    printer.EndDoc();
    ASSERT_TRUE(QFile::exists(path));
}

TEST(Form34SchedulesPdf, SampleCompanySchedules) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("form34_schedules");
    MakeManufacturer(Shared().CurrentDatabasePath);
    ScriptedHost host;
    host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register("Form34", [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
    auto& form = windows.Show<Form34>("Form34");
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();

    QWidget* canvas = frontEnd.widgetFor(form)->findChild<QWidget*>("Form34_canvas");
    ASSERT_NE(canvas, nullptr);
    for (auto [page, name] : {std::pair{5, "form34_sga.png"}, std::pair{6, "form34_manufacturing.png"},
                              std::pair{3, "form34_manufacturer_income.png"}}) {
        form.SSTab1.UserSelectTab(page);
        QTest::qWait(50);
        EXPECT_TRUE(canvas->grab().toImage().save(qt_test::ArtifactPath(name)));
    }

    const QString a4 = qt_test::ArtifactPath("sga_schedule_a4.pdf");
    const QString b5 = qt_test::ArtifactPath("sga_schedule_b5.pdf");
    const QString manufacturing = qt_test::ArtifactPath("manufacturing_cost.pdf");
    const QString incomeA4 = qt_test::ArtifactPath("manufacturer_income_statement_a4.pdf");
    const QString incomeB5 = qt_test::ArtifactPath("manufacturer_income_statement_b5.pdf");
    PrintPdf(a4, 9, [&](Printer& printer) { form.PrintSgaSchedule(printer, false); });
    PrintPdf(b5, 13, [&](Printer& printer) { form.PrintSgaSchedule(printer, false); });
    PrintPdf(manufacturing, 9, [&](Printer& printer) { form.PrintManufacturingCostReport(printer, false); });
    PrintPdf(incomeA4, 9, [&](Printer& printer) { form.PrintIncomeStatementReportForm(printer, false, true); });
    PrintPdf(incomeB5, 13, [&](Printer& printer) { form.PrintIncomeStatementReportForm(printer, false, true); });

    for (const QString& path : {a4, b5, manufacturing})
        EXPECT_TRUE(RunTool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n"))) << path.toStdString();
    EXPECT_TRUE(RunTool("pdfinfo", {b5}).contains("516 x 729 pts"));
    const QString sga = RunTool("pdftotext", {"-layout", a4, "-"});
    for (const char* expected : {"販売費及び一般管理費内訳書", "給与手当", "合計"})
        EXPECT_TRUE(sga.contains(QString::fromUtf8(expected))) << expected;
    // Material cost 1,200,000 + 3,680,000 − 900,000 = 3,980,000; labour 3,000,000; expenses
    // 1,440,000; cost of goods 3,980,000 + 3,000,000 + 1,440,000 + 450,000 − 520,000 = 8,350,000.
    const QString report = RunTool("pdftotext", {"-layout", manufacturing, "-"});
    for (const char* expected : {"3,980,000", "3,000,000", "1,440,000", "8,350,000"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(expected))) << expected;
    // The income statement takes that cost into the cost of sales and every profit line: the
    // sample's 営業利益 2,638,018 and 経常利益 2,563,950 less 8,350,000.
    for (const QString& path : {incomeA4, incomeB5}) {
        const QString income = RunTool("pdftotext", {"-layout", path, "-"});
        for (const char* expected : {"当期製品製造原価", "8,350,000", "-5,711,982", "-5,786,050", "当期損失", "5,786,050"})
            EXPECT_TRUE(income.contains(QString::fromUtf8(expected))) << expected << " " << path.toStdString();
    }

    windows.UnloadAll();
    windows.Collect();
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
