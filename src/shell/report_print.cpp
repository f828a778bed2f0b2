#include "shell/report_print.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv {

void PrintReportLine(Printer& printer, int blankColumns, std::initializer_list<PrintItem> items) {
    std::string line(blankColumns > 0 ? blankColumns : 0, ' ');
    for (const PrintItem& item : items) line += item.text();
    printer.Print({line});
}

void PrintHeaderLine(Printer& printer, const ReportHeader& header, const PrintItem& page, int blankColumns) {
    PrintReportLine(printer, blankColumns,
                    {"【", header.businessName, "】", header.title,
                     Format(header.printTime, "   yyyy/mm/dd(aaa) hh:mm"), header.pageLabel, page});
}

void PrintPageHeader(Printer& printer, const ReportHeader& header, const PrintItem& page) {
    o::AdvancePrinterLines(printer, 1);
    PrintHeaderLine(printer, header, page);
    o::AddPrinterLineGap(printer);
    o::AdvancePrinterLines(printer, 1);
}

int HeaderLineColumns(const ReportHeader& header, int blankColumns, int pageColumns) {
    return blankColumns + pageColumns +
           Cp932Width("【" + header.businessName + "】" + header.title +
                      Format(header.printTime, "   yyyy/mm/dd(aaa) hh:mm") + header.pageLabel);
}

void FitFontToColumns(Printer& printer, int columns) {
    const double width = printer.textWidth(std::string(columns > 0 ? columns : 0, '0'));
    const double room = printer.scaleWidth();
    if (width <= room || width <= 0) return;
    printer.setFontSize(std::floor(printer.fontSize() * room / width * 10) / 10);
}

bool PrintOrAbandon(Host& host, Printer& printer, const std::function<void()>& print, const std::string& title) {
    try {
        print();
    } catch (const std::exception& error) {
        printer.KillDoc();
        host.Beep();
        host.MsgBox(std::string("帳票を印刷できませんでした。印刷を中止しました。\n") + error.what(), MsgButtons::Ok,
                    title, MsgIcon::Critical);
        return false;
    }
    printer.EndDoc();
    return true;
}

bool PageFull(const Printer& printer, int lines) {
    double pitch = printer.textHeight("1") * 1.3;
    return printer.currentY() + pitch * lines > printer.scaleHeight();
}

bool LineCounter::EndRecord(Printer& printer, int roomNeeded) {
    if (counter_ <= limit_ && (roomNeeded <= 0 || !PageFull(printer, roomNeeded))) return false;
    printer.NewPage();
    counter_ = 0;
    ++page_;
    return true;
}

PagedReport::PagedReport(Printer& printer, ReportHeader header, std::int16_t lineLimit)
    : printer_(printer), header_(std::move(header)), lines_(lineLimit) {}

void PagedReport::HeaderIfDue() {
    if (!lines_.HeaderDue()) return;
    PrintPageHeader(printer_, header_, lines_.page());
    lines_.HeaderPrinted();
}

void PagedReport::Line(int blankColumns, std::initializer_list<PrintItem> items, bool gapAfter) {
    HeaderIfDue();
    PrintReportLine(printer_, blankColumns, items);
    if (gapAfter) o::AddPrinterLineGap(printer_);
    lines_.CountLine();
}

}  // namespace zorv
