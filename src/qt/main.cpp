// The program: Qt's own texts in Japanese, the Qt host with the Qt printer, the window manager
// with every registered window, and the main menu Form1 as the first window, in the current
// folder. It ends when the last window closes.
//   zorv [--screenshot FILE [--open FORM]]
//       FILE: save a picture of the first window (its whole design area) once shown, then quit.
//       FORM: first press the menu's button of this function window (Form9, Form34, …) on the
//       period file the menu selected, and save a picture of that window instead.
//       Nobody answers in this run: a message box ends it, its text on the standard error and
//       the status 1.
#include <QApplication>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt/qt_printer.h"
#include "qt/qt_translation.h"
#include "shell/form1.h"
#include "shell/window_registry.h"

namespace {

// The host whose printer-setup dialog is the Qt printer's own (printer, paper, or a PDF file).
class ProgramHost : public zorv::qt::QtHost {
  public:
    explicit ProgramHost(zorv::QtPrinter& printer) : printer_(printer) {
        setPrinter(printer, &printer.qprinter());
        printer.SetJobEndHandler([this](bool printed, const std::string& message) {
            MsgBox(message, zorv::MsgButtons::Ok, {},
                   printed ? zorv::MsgIcon::Information : zorv::MsgIcon::Critical);
        });
    }
    bool ShowPrinter() override { return printer_.ShowSetupDialog(QApplication::activeWindow()); }

    // A run that saves a picture has nobody to answer: a message ends it.
    void setUnattended(bool on) { unattended_ = on; }
    zorv::MsgResult MsgBox(const std::string& text, zorv::MsgButtons buttons = zorv::MsgButtons::Ok,
                           const std::string& title = {}, zorv::MsgIcon icon = zorv::MsgIcon::None) override {
        if (!unattended_) return QtHost::MsgBox(text, buttons, title, icon);
        EndUnattended(text);
        if (buttons == zorv::MsgButtons::Ok) return zorv::MsgResult::Ok;
        return buttons == zorv::MsgButtons::OkCancel ? zorv::MsgResult::Cancel : zorv::MsgResult::No;
    }
    // Nor to choose a file: the dialog is cancelled and the run ends.
    std::optional<std::string> ShowOpen(const zorv::OpenFileRequest& request) override {
        if (!unattended_) return QtHost::ShowOpen(request);
        EndUnattended("ファイルを選ぶダイアログが開かれました（" + request.title + "）");
        return std::nullopt;
    }
    // Whether an unattended run met a message or a dialog, also before the event loop ran.
    bool ended() const { return ended_; }

  private:
    void EndUnattended(const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        ended_ = true;
        QApplication::exit(1);
    }

    zorv::QtPrinter& printer_;
    bool unattended_ = false;
    bool ended_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(zorv::qt::kProgramName));
    zorv::qt::InstallQtJapanese(app);  // without the catalogue, Qt's own texts stay English

    QString screenshot, openForm;
    QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--screenshot" && i + 1 < args.size()) screenshot = args[++i];
        if (args[i] == "--open" && i + 1 < args.size()) openForm = args[++i];
    }

    zorv::QtPrinter printer;
    ProgramHost host(printer);
    zorv::WindowManager windows(host);
    zorv::qt::QtFrontEnd frontEnd(windows);
    zorv::InstallRegisteredWindows(windows);

    if (!screenshot.isEmpty()) {
        host.setUnattended(true);
        const QString pictured = openForm.isEmpty() ? QStringLiteral("Form1") : openForm;
        QObject::connect(&frontEnd, &zorv::qt::QtFrontEnd::shown, &app,
                         [screenshot, pictured](zorv::qt::QtWindow* widget) {
                             if (!widget->model() || QString::fromStdString(widget->model()->FormName()) != pictured)
                                 return;
                             QTimer::singleShot(500, widget, [widget, screenshot] {
                                 // The whole design area, also where the screen is smaller than the window.
                                 bool saved = widget->grabDesignArea().save(screenshot);
                                 QApplication::exit(saved ? 0 : 1);
                             });
                         });
        if (!openForm.isEmpty()) {
            // Pressed once the event loop runs, as a user would press it.
            QTimer::singleShot(0, &app, [&windows, openForm] {
                auto* menu = dynamic_cast<zorv::Form1*>(windows.Find("Form1"));
                zorv::Control* button =
                    menu ? menu->FindControl("Command2(" + std::to_string(zorv::Form1::MenuButtonOf(openForm.toStdString())) + ")")
                         : nullptr;
                if (!button) {
                    std::fprintf(stderr, "no menu button opens %s\n", openForm.toStdString().c_str());
                    QApplication::exit(1);
                    return;
                }
                button->UserClick();
                if (!windows.Find(openForm.toStdString())) QApplication::exit(1);
            });
        }
    }

    // The menu's load runs before the event loop; a failure there is the last one shown.
    try {
        if (!windows.Show("Form1") || host.ended()) return 1;
    } catch (const std::exception& e) {
        host.MsgBox(std::string(zorv::kEventFailedMessage) + "\n" + e.what(), zorv::MsgButtons::Ok, {},
                    zorv::MsgIcon::Critical);
        return 1;
    }
    return app.exec();
}
