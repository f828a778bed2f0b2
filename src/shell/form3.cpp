/*
 * Builds the maintenance window and prints a test page of numbered lines, each followed by a digit
 * ruler, for checking print positions on the host printer.
 */
#include "shell/form3.h"

#include "platform/print/printer.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form3", Form3);

Form3::Form3(WindowContext& context) : Window(context, "Form3") {
    setCaption(kCaption);
    setDesignSize(6000, 3600);
    const char* captions[] = {"プリンタ印刷書式設定", "給与・賞与明細書", "月額算定基礎届"};
    for (int i = 0; i <= 2; ++i) Command1.Add(i, {720, 480 + 900 * i, 4560, 720}).setCaption(captions[i]);
    Command1.OnClick(&Form3::Command1_Click);
}

void Form3::Command1_Click(int Index) {
    Printer& printer = host().printer();
    if (Index == 0) host().ShowPrinter();
    if (Index == 1) PrintPositionTestPage();
    // EndDoc runs after every button, the printer setup and the button that prints nothing
    // included.
    printer.EndDoc();
}

void Form3::PrintPositionTestPage() {
    Printer& printer = host().printer();
    o::SetupPrinter(printer, 9, 0, 0, "ＭＳ ゴシック", 9);
    std::string ruler;
    // Six runs of ten full-width digits give a 60-character ruler after each line number, so the
    // printed columns can be counted.
    for (int i = 0; i < 6; ++i) ruler += "１２３４５６７８９０";
    // Line numbers run from 0 to kTestLines - 1, that is 0 to 66.
    for (int line = 0; line < kTestLines; ++line) {
        printer.Print({Format(static_cast<std::int64_t>(line), kWholeNumber) + ":*******" + ruler});
        o::AddPrinterLineGap(printer);
    }
}

}  // namespace zorv
