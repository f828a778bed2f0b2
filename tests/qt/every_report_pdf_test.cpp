// Every report of the program printed through the Qt printer into PDF files on A4 and JIS B5,
// for the sample company and for the same company with a 40-character business name, long names
// and ten-digit amounts (build/artifacts/every_report/<company>_<paper>_<report>.pdf): every word
// the PDF holds stands within the printable area of its page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageSize>

#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/every_report_fixture.h"

namespace zorv::testing {
namespace {

class EveryReportPdfTest : public EveryReportTest {};

TEST_F(EveryReportPdfTest, EveryWordWithinThePrintableAreaOnA4AndB5) {
    const QString folder = qt_test::ArtifactPath("every_report");
    QDir().mkpath(folder);
    struct Sheet {
        const char* name;
        QPageSize::PageSizeId size;
        bool b5;
    };
    for (const char* company : {"sample", "long"}) {
        if (QString(company) == "long") MakeLongAndLarge();
        for (const Sheet& sheet : {Sheet{"A4", QPageSize::A4, false}, Sheet{"B5", QPageSize::JisB5, true}}) {
            for (const Report& report : Reports()) {
                SCOPED_TRACE(std::string(company) + " " + sheet.name + " " + report.name);
                const QString pdf = QDir(folder).filePath(
                    QString::fromUtf8(std::string(company) + "_" + sheet.name + "_" + report.name + ".pdf"));
                QFile::remove(pdf);
                QtPrinter printer;
                printer.qprinter().setPageSize(QPageSize(sheet.size));
                printer.SetPdfOutput(pdf);
                PrintOn(printer, report, sheet.b5);
                // The sample has no closing vouchers and no manufacturing: those print nothing.
                if (!QFile::exists(pdf)) continue;
                EXPECT_GT(qt_test::ExpectWordsWithin(pdf, printer.qprinter().pageLayout().paintRect(QPageLayout::Point)),
                          0);
            }
        }
    }
}

}  // namespace
}  // namespace zorv::testing
