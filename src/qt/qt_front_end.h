#pragma once
// Follows the window manager with real top-level windows: a QtWindow per loaded window, built
// when its load has ended, shown maximised, raised when shown again, removed when unloaded; the
// application quits when the last window closes.
#include <QObject>
#include <map>

#include "platform/ui/window_manager.h"
#include "qt/qt_window.h"

namespace zorv::qt {

class QtFrontEnd : public QObject, public WindowManagerObserver {
    Q_OBJECT
  public:
    explicit QtFrontEnd(WindowManager& windows, double scale = 1.0);
    ~QtFrontEnd() override;

    QtWindow* widgetFor(const Window& window) const;
    // Whether windows are shown maximised (true) or at their design size (tests).
    void setMaximize(bool on) { maximize_ = on; }
    // Whether the application quits when the last window closes.
    void setQuitOnLastClosed(bool on) { quitOnLastClosed_ = on; }

    void windowLoaded(Window& window) override;
    void windowShown(Window& window) override;
    void windowUnloaded(Window& window) override;
    void lastWindowClosed() override;

  signals:
    // A window has been shown (after its Form_Load, or brought to the front).
    void shown(QtWindow* widget);

  private:
    WindowManager& windows_;
    double scale_;
    bool maximize_ = true;
    bool quitOnLastClosed_ = true;
    std::map<const Window*, QtWindow*> widgets_;
};

}  // namespace zorv::qt
