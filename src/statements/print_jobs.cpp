// The two print jobs of the closing window: the single reports of tab 8 and the closing report
// of tab 2.
#include <functional>

#include "closing/form34.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "statements/manufacturing_cost.h"
#include "statements/statement_options.h"

namespace zorv {

namespace {

// Only the Checked state counts as ticked; any other value of the box reads as not chosen.
bool Ticked(const CheckBox& box) {
    return box.Value() == CheckBox::Checked;
}

// Shown through ReadyToPrint when no box of tab 8 is ticked; kChooseParts plays the same part for
// tab 2.
constexpr const char* kChooseReports =
    "印刷する帳票が選択されていません\n"
    "「各種帳票印刷」の決算仕訳、合計残高試算表、貸借対照表、損益計算書、製造原価報告書、"
    "販売費及び一般管理費内訳書から、印刷する帳票にチェックを付けてください";
constexpr const char* kChooseParts =
    "印刷する書類が選択されていません\n"
    "「財務諸表」の表紙、貸借対照表、損益計算書、販売費及び一般管理費内訳書、製造原価報告書（製造業）、"
    "報告文、代表者名から、印刷する書類にチェックを付けてください";

// One printer document: set up on the chosen paper with "ＭＳ 明朝" 9 point, drawn by
// `print`, then ended. When the data or the printer fails part way, the document is abandoned,
// never handed on as printed, and the user is told.
void RunPrintJob(Host& host, bool b5, const std::function<void(Printer&)>& print) {
    Printer& printer = host.printer();
    o::SetupPrinter(printer, statements::PaperCode(b5), 0, 0, "ＭＳ 明朝", 9);
    PrintOrAbandon(host, printer, [&] { print(printer); });
}

// The first `count` characters of a UTF-8 text.
std::string LeadingCharacters(const std::string& text, int count) {
    // Steps over UTF-8 continuation bytes (10xxxxxx). For "あいう" and count 2, the first pass moves
    // end to 1 and then to 3, and the second moves it to 6, so two three-byte characters come
    // back. A count above the length returns the whole text, and 0 or less returns an empty one.
    size_t end = 0;
    for (int i = 0; i < count && end < text.size(); ++i) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

std::string Form34::ClosingReportDate(const Date& date) const {
    // The options are read afresh on each call, so a changed era choice shows on the next printed
    // date; the era year is cut to its first five characters before the month and day.
    if (statements::ReadStoredOptions(Settings()).eraDates)
        return LeadingCharacters(o::FormatEraYear(Shared().EraRecordset, date), 5) + Format(date, "mm月dd日");
    return Format(date, "yyyy年mm月dd日");
}

// A ticked report that reads the totals turns on the currency check in the callback; a job of only
// the closing journal list, the cover or the closing sentence skips it.
bool Form34::ReadyToPrint(const std::vector<PrintChoice>& reports, const char* choose, const char* title) {
    std::vector<ReportChoice> choices;
    bool readsTotals = false;
    for (const PrintChoice& report : reports) {
        choices.push_back({report.ticked, report.nothingToPrint});
        readsTotals = readsTotals || (report.ticked && report.readsTotals);
    }
    return ChoicesReadyToPrint(host(), choices, choose, [&] {
        // The books as they stand, also what another window stored meanwhile.
        FollowOtherWindows();
        // Returns false, refusing the job, when RefusedAsNotCurrent refuses under `title` for a
        // job that reads the totals.
        return !(readsTotals && RefusedAsNotCurrent(title));
    });
}

// An empty text means the report has something to print; the message stands when every figure is
// 0, the case in which the printed report would produce nothing.
std::string Form34::ManufacturingCostNotPrinted() {
    if (!statements::BuildManufacturingCost(AccountsInUse()).AllZero()) return {};
    return "製造原価の勘定科目に金額がないため、印刷する製造原価報告書がありません";
}

void Form34::PrintSelectedReports() {
    const std::function<std::string()> noClosingVoucher = [this] {
        return ClosingJournal().IsEmpty() ? "決算仕訳が登録されていないため、印刷する決算仕訳リストがありません"
                                          : std::string();
    };
    // Every report but the closing journal list reads the totals.
    const std::vector<PrintChoice> reports = {
        {Ticked(Check1[1]), false, noClosingVoucher},
        {Ticked(Check1[2]), true, {}},
        {Ticked(Check1[3]), true, {}},
        {Ticked(Check1[4]), true, {}},
        {Ticked(Check1[5]), true, [this] { return ManufacturingCostNotPrinted(); }},
        {Ticked(Check1[6]), true, {}},
    };
    if (!ReadyToPrint(reports, kChooseReports, "各種帳票印刷")) return;
    if (MsgBox("各種帳票を印刷します 準備はよろしいですか？", MsgButtons::YesNo, "各種帳票印刷") != MsgResult::Yes)
        return;
    // Option6 member 0 is this job's B5 choice, the one stored as 帳票用紙B5; the reports print in the
    // order of their boxes.
    RunPrintJob(host(), Option6[0].Value(), [this](Printer& printer) {
        if (Ticked(Check1[1])) PrintClosingJournalList(printer);
        if (Ticked(Check1[2])) PrintTrialBalance(printer);
        if (Ticked(Check1[3])) {
            // Option5 member 0 chooses the account form of the balance sheet, otherwise the report
            // form.
            if (Option5[0].Value())
                PrintBalanceSheetAccountForm(printer, false);
            else
                PrintBalanceSheetReportForm(printer, false);
        }
        // Without the SG&A schedule in the job, the income statement itemises its accounts.
        if (Ticked(Check1[4])) PrintIncomeStatementReportForm(printer, false, !Ticked(Check1[6]));
        if (Ticked(Check1[5])) PrintManufacturingCostReport(printer, false);
        // false is passed on as omitBusinessLine, so this job's page headers keep the business
        // line; the closing report passes true.
        if (Ticked(Check1[6])) PrintSgaSchedule(printer, false);
    });
}

void Form34::PrintFinancialReport() {
    // The statements read the totals; the cover and the closing sentence do not.
    const std::vector<PrintChoice> parts = {
        {Ticked(Check2[1]), false, {}},
        {Ticked(Check2[2]), true, {}},
        {Ticked(Check2[3]), true, {}},
        {Ticked(Check2[4]), true, {}},
        {Ticked(Check2[5]), true, [this] { return ManufacturingCostNotPrinted(); }},
        {Ticked(Check2[6]), false, {}},
    };
    if (!ReadyToPrint(parts, kChooseParts, "決算報告書印刷")) return;
    if (MsgBox("決算報告書書類を印刷します 準備はよろしいですか？", MsgButtons::YesNo, "決算報告書印刷") !=
        MsgResult::Yes)
        return;
    // Option3 member 0 is the statements' B5 choice; here the SG&A schedule comes before the
    // manufacturing cost report, the reverse of tab 8.
    RunPrintJob(host(), Option3[0].Value(), [this](Printer& printer) {
        const Recordset& settings = Settings();
        if (Ticked(Check2[1])) PrintClosingReportCover(printer);
        // The cover leaves the font at 12 point, so the statements are set back to the job's 9
        // point whether or not the cover was printed.
        printer.setFontSize(9);
        if (Ticked(Check2[2])) {
            if (Option2[0].Value())
                PrintBalanceSheetAccountForm(printer, true);
            else
                PrintBalanceSheetReportForm(printer, true);
        }
        if (Ticked(Check2[3])) PrintIncomeStatementReportForm(printer, true, !Ticked(Check2[4]));
        if (Ticked(Check2[4])) PrintSgaSchedule(printer, true);
        if (Ticked(Check2[5])) PrintManufacturingCostReport(printer, true);
        // The closing sentence, the report date and the holder's title and name follow on the
        // current page, each at its own print column.
        if (Ticked(Check2[6])) {
            o::AdvancePrinterLines(printer, 5);
            PrintReportLine(printer, 20, {"上記の通り報告致します"});
            o::AdvancePrinterLines(printer, 3);
            PrintReportLine(printer, 50, {ClosingReportDate(settings.DateField("決算報告日"))});
            o::AddPrinterLineGap(printer);
            o::AdvancePrinterLines(printer, 2);
            PrintReportLine(printer, 50, {settings.Text("事業主役職名") + " " + settings.Text("事業主氏名")});
        }
    });
}

// Ends with a new page, so the first statement starts on a page of its own.
void Form34::PrintClosingReportCover(Printer& printer) {
    const Recordset& settings = Settings();
    o::AdvancePrinterLines(printer, 15);
    o::PrintCentered(printer, 16, "決　算　報　告　書");
    printer.setFontSize(12);
    o::AdvancePrinterLines(printer, 4);
    o::PrintCentered(printer, 12, "第　" + std::to_string(settings.Int64("会計年度")) + "　期　");
    o::AdvancePrinterLines(printer, 3);
    o::PrintCentered(printer, 12, "自　" + ClosingReportDate(settings.DateField("会計期間開始日")));
    o::AddPrinterLineGap(printer);
    o::PrintCentered(printer, 12, "至　" + ClosingReportDate(settings.DateField("会計期間終了日")));
    o::AddPrinterLineGap(printer);
    o::AdvancePrinterLines(printer, 10);
    o::PrintCentered(printer, 12, settings.Text("事業所名"));
    printer.NewPage();
}

}  // namespace zorv
