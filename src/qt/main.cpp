// The program: Qt's own texts in Japanese, the Qt host with the Qt printer, the window manager
// with every registered window, and the main menu Form1 as the first window, in the current
// folder. It ends when the last window closes.
//   zorv [--screenshot FILE]   FILE: save a picture of the first window (its whole design area)
//                              once shown, then quit.
#include <QApplication>
#include <QString>
#include <QTimer>
#include <exception>
#include <string>

#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt/qt_printer.h"
#include "qt/qt_translation.h"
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

  private:
    zorv::QtPrinter& printer_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(zorv::qt::kProgramName));
    zorv::qt::InstallQtJapanese(app);  // without the catalogue, Qt's own texts stay English

    QString screenshot;
    QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        if (args[i] == "--screenshot" && i + 1 < args.size()) screenshot = args[++i];

    zorv::QtPrinter printer;
    ProgramHost host(printer);
    zorv::WindowManager windows(host);
    zorv::qt::QtFrontEnd frontEnd(windows);
    zorv::InstallRegisteredWindows(windows);

    if (!screenshot.isEmpty()) {
        QObject::connect(
            &frontEnd, &zorv::qt::QtFrontEnd::shown, &app,
            [screenshot](zorv::qt::QtWindow* widget) {
                QTimer::singleShot(500, widget, [widget, screenshot] {
                    // The whole design area, also where the screen is smaller than the window.
                    bool saved = widget->grabDesignArea().save(screenshot);
                    QApplication::exit(saved ? 0 : 1);
                });
            },
            Qt::SingleShotConnection);
    }

    // The menu's load runs before the event loop; a failure there is the last one shown.
    try {
        if (!windows.Show("Form1")) return 1;
    } catch (const std::exception& e) {
        host.MsgBox(std::string(zorv::kEventFailedMessage) + "\n" + e.what(), zorv::MsgButtons::Ok, {},
                    zorv::MsgIcon::Critical);
        return 1;
    }
    return app.exec();
}
