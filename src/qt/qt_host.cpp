/*
 * Carries the Host's requests to Qt: message boxes and the open-file and printer dialogs open over
 * whichever window is active, and the clock and current folder come from Qt and the file system.
 * The busy state is Qt's override-cursor stack, which MsgBox shares by pushing an arrow over a
 * busy cursor and popping it again. setPrinter must be called before printer(). The setup dialog
 * works on the device given there or else on one the host makes once and deletes with itself.
 */
#include "qt/qt_host.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <stdexcept>

#include "platform/fs/fs.h"

namespace zorv::qt {

// Parts are taken in pairs, and a last description with no pattern is dropped.
// "Text|*.txt;*.csv|All|*.*" gives "Text (*.txt *.csv);;All (*.*)", and an empty filter gives an
// empty string.
QString ToQtFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters.join(";;");
}

QtHost::QtHost() = default;

QtHost::~QtHost() {
    // Only the device the host made itself is deleted; one given through setPrinter stays its
    // caller's.
    delete ownDevice_;
}

void QtHost::setPrinter(Printer& printer, QPrinter* device) {
    printer_ = &printer;
    device_ = device;
}

QWidget* QtHost::dialogParent() const {
    return QApplication::activeWindow();
}

MsgResult QtHost::MsgBox(const std::string& text, MsgButtons buttons, const std::string& title,
                         MsgIcon icon) {
    // A QPointer, because the window may be destroyed while the box's own event loop runs; it then
    // reads null and is not activated afterwards.
    const QPointer<QWidget> over = dialogParent();
    // A message in the middle of a long task is answered with the ordinary pointer.
    struct PointerWhileAsked {
        // Read before the constructor body, so an arrow is pushed only over a cursor already set,
        // and the destructor pops only what was pushed.
        const bool busy = QApplication::overrideCursor() != nullptr;
        PointerWhileAsked() {
            if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
        ~PointerWhileAsked() {
            if (busy) QApplication::restoreOverrideCursor();
        }
    } pointer;
    QMessageBox box(over);
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string(kProgramName) : title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::None:
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MsgButtons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
    }
    int result = box.exec();
    // The window the box stood over is active again at once, not when the window system answers:
    // a message that follows at once stands over it too.
    if (over && over->isVisible()) QApplication::setActiveWindow(over);
    switch (result) {
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            // Closing a box by its window frame answers the safe way.
            if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoDefaultNo) return MsgResult::No;
            // In the default branch, YesNo boxes answer No, OkCancel boxes answer Cancel for
            // anything but Ok, and an Ok box answers Ok to every close.
            if (buttons == MsgButtons::OkCancel && result != QMessageBox::Ok) return MsgResult::Cancel;
            return MsgResult::Ok;
    }
}

void QtHost::Beep() {
    QApplication::beep();
}

std::optional<std::string> QtHost::ShowOpen(const OpenFileRequest& request) {
    QString start = QString::fromStdString(request.initialFolder);
    // The file name is joined to the folder so the dialog opens there with that name already
    // filled in.
    if (!request.initialFileName.empty())
        start = QString::fromStdString(fs::JoinPath(request.initialFolder, request.initialFileName));
    QString chosen = QFileDialog::getOpenFileName(dialogParent(), QString::fromStdString(request.title),
                                                  start, ToQtFilter(request.filter));
    // A cancelled dialog gives an empty string, which is taken as no choice.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

bool QtHost::ShowPrinter() {
    QPrinter* device = device_;
    if (!device) {
        // Made on first need only and then kept, so the settings of one setup carry over to the
        // next.
        if (!ownDevice_) ownDevice_ = new QPrinter(QPrinter::HighResolution);
        device = ownDevice_;
    }
    QPrintDialog dialog(device, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

Printer& QtHost::printer() {
    if (!printer_) throw std::logic_error("no printer has been set up for the Qt host");
    return *printer_;
}

DateTime QtHost::Now() {
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return DateTime{Date{d.year(), d.month(), d.day()}, t.hour(), t.minute(), t.second()};
}

std::string QtHost::CurrentFolder() {
    return fs::CurrentFolder();
}

// Each ShowBusy(true) is to be matched by one ShowBusy(false).
void QtHost::ShowBusy(bool busy) {
    // Qt keeps a stack of override cursors: nested calls restore in turn.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace zorv::qt
