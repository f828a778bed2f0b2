// The program: the Qt host, the window manager and the first window.
//   zorv [--screenshot FILE]   FILE: save a picture of the first window once shown, then quit.
#include <QApplication>
#include <QString>
#include <QTimer>

#include "platform/ui/window_manager.h"
#include "qt/demo_window.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(zorv::qt::kProgramName));

    QString screenshot;
    QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        if (args[i] == "--screenshot" && i + 1 < args.size()) screenshot = args[++i];

    zorv::qt::QtHost host;
    zorv::WindowManager windows(host);
    zorv::qt::QtFrontEnd frontEnd(windows);
    windows.Register<zorv::DemoForm>("DemoForm");

    if (!screenshot.isEmpty()) {
        QObject::connect(
            &frontEnd, &zorv::qt::QtFrontEnd::shown, &app,
            [screenshot](zorv::qt::QtWindow* widget) {
                QTimer::singleShot(500, widget, [widget, screenshot] {
                    bool saved = widget->grab().save(screenshot);
                    QApplication::exit(saved ? 0 : 1);
                });
            },
            Qt::SingleShotConnection);
    }

    if (!windows.Show("DemoForm")) return 1;
    return app.exec();
}
