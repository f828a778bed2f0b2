#include "qt/qt_front_end.h"

#include <QApplication>
#include <QTimer>

namespace zorv::qt {

QtFrontEnd::QtFrontEnd(WindowManager& windows, double scale) : windows_(windows), scale_(scale) {
    windows_.setObserver(this);
}

QtFrontEnd::~QtFrontEnd() {
    windows_.setObserver(nullptr);
    for (auto& [window, widget] : widgets_) {
        widget->detach();
        delete widget;
    }
}

QtWindow* QtFrontEnd::widgetFor(const Window& window) const {
    auto it = widgets_.find(&window);
    return it == widgets_.end() ? nullptr : it->second;
}

void QtFrontEnd::windowLoaded(Window&) {
    // The widgets are built once the window's load has filled its controls (windowShown): a
    // load that fills a list of many lines then costs the front end one refresh, not one per line.
}

void QtFrontEnd::windowShown(Window& window) {
    QtWindow* widget = widgetFor(window);
    if (!widget) widget = widgets_[&window] = new QtWindow(window, scale_);
    if (!widget->isVisible()) {
        if (maximize_ && window.windowState() == WindowState::Maximized)
            widget->showMaximized();
        else
            widget->show();
    }
    widget->raise();
    widget->activateWindow();
    // Active at once, not when the window system answers: what the window says as it opens
    // (Form_Shown) stands over it, not over the window it was opened from.
    QApplication::setActiveWindow(widget);
    emit shown(widget);
}

void QtFrontEnd::windowUnloaded(Window& window) {
    if (auto it = widgets_.find(&window); it != widgets_.end()) {
        QtWindow* widget = it->second;
        widgets_.erase(it);
        widget->detach();
        widget->hide();
        widget->deleteLater();
    }
    // The model window is destroyed once the event that unloaded it has returned.
    QTimer::singleShot(0, this, [this] { windows_.Collect(); });
}

void QtFrontEnd::lastWindowClosed() {
    if (quitOnLastClosed_) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace zorv::qt
