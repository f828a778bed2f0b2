// The two print jobs of the closing window: the single reports of tab 8 and the closing report
// of tab 2.
#include "closing/form34.h"
#include "platform/db/db_error.h"
#include "shell/shared_routines.h"
#include "statements/statement_options.h"

namespace zorv {

void Form34::PrintSelectedReports() {
    if (MsgBox("各種帳票を印刷します 準備はよろしいですか？", MsgButtons::YesNo, "各種帳票印刷") != MsgResult::Yes)
        return;
    Printer& printer = host().printer();
    o::SetupPrinter(printer, statements::PaperCode(Option6[0].Value()), 0, 0, "ＭＳ 明朝", 9);
    try {
        if (Check1[2].Value() == CheckBox::Checked) PrintTrialBalance(printer);
        if (Check1[3].Value() == CheckBox::Checked) {
            if (Option5[0].Value())
                PrintBalanceSheetAccountForm(printer, false);
            else
                PrintBalanceSheetReportForm(printer, false);
        }
        if (Check1[4].Value() == CheckBox::Checked)
            PrintIncomeStatementReportForm(printer, false, Check1[6].Value() != CheckBox::Checked);
        if (Check1[5].Value() == CheckBox::Checked) PrintManufacturingCostReport(printer, false);
        if (Check1[6].Value() == CheckBox::Checked) PrintSgaSchedule(printer, false);
    } catch (const DbError& error) {
        Beep();
        MsgBox(std::string("帳票を印刷できませんでした。\n") + error.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
    }
    printer.EndDoc();
}

void Form34::PrintFinancialReport() {}

}  // namespace zorv
