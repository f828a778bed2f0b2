// The page header of every report printed from the closing window. The reports print their
// lines at kReportLeftColumns, one print statement followed by AddPrinterLineGap each.
#include <algorithm>

#include "closing/form34.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"
#include "statements/statement_options.h"

namespace zorv {

namespace {
// The unit line stands this many blank columns in from the left edge.
constexpr int kUnitColumns = 100;
}  // namespace

void Form34::PrintReportHeader(Printer& printer, bool omitBusinessLine, const std::string& title) {
    const Recordset& settings = *settings_;
    const DateTime now = Now();
    o::AdvancePrinterLines(printer, 2);
    if (!omitBusinessLine) {
        // The books' page header without a page number: "【" name "】会計　" title and the time,
        // fitted to the paper as theirs is.
        PrintPageHeader(printer, ReportHeader{settings.Text("事業所名"), "会計　" + title, now, ""}, "");
    }
    PrintReportLine(printer, kReportLeftColumns, {title});
    o::AddPrinterLineGap(printer);
    PrintReportLine(printer, kReportLeftColumns, {PeriodText(now)});
    o::AddPrinterLineGap(printer);
    // On paper narrower than the layout (B5) the unit moves left just enough to stay on the sheet.
    const std::string unit = statements::UnitCaption(statements::StatementUnit(settings));
    int unitColumns = kUnitColumns;
    if (const double blank = printer.textWidth(" "); blank > 0)
        unitColumns = std::clamp(static_cast<int>((printer.scaleWidth() - printer.textWidth(unit)) / blank), 0,
                                 kUnitColumns);
    PrintReportLine(printer, unitColumns, {unit});
    o::AddPrinterLineGap(printer);
}

}  // namespace zorv
