#pragma once
// The closing window on the current period file, printing through the Qt printer into a PDF
// file on A4 or JIS B5, at a fixed clock: what the statement PDF tests share.
#include <QFile>
#include <QPageSize>
#include <QString>
#include <memory>

#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_printer.h"

namespace zorv::qt_test {

class Form34PdfSession {
public:
    Form34PdfSession(const QString& pdfPath, bool b5) {
        QFile::remove(pdfPath);
        printer.qprinter().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
        printer.SetPdfOutput(pdfPath);
        host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
        host.SetPrinter(printer);
        windows = std::make_unique<WindowManager>(host);
        windows->Register("Form34",
                          [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
        form = &windows->Show<Form34>("Form34");
    }
    ~Form34PdfSession() { Close(); }

    // Unloads the window (the print jobs have ended their documents by then).
    void Close() {
        if (!windows) return;
        windows->UnloadAll();
        windows->Collect();
        windows.reset();
    }

    QtPrinter printer;
    ScriptedHost host;
    std::unique_ptr<WindowManager> windows;
    Form34* form = nullptr;
};

}  // namespace zorv::qt_test
