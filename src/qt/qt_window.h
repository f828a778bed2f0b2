#pragma once
// The generic binding of a model window to real Qt widgets: one widget per control at its
// geometry (15 twips = 1 pixel, times the window's scale; a control's edges are converted, so
// boxes that meet in twips meet in pixels), its font through the font table, objectName and
// accessible description "Text8(3)", accessible name the caption. Model changes go to the
// widgets; the user's edits, clicks, focus changes and keys go to the model's events. Widget
// updates made for the model are guarded, so nothing loops back.
//
// As on the platform the layouts were drawn for: a control on a tab page is placed from the
// tab control's outer corner (the tabs take the top of it); labels, images and lines lie
// beneath the boxed controls of their container; a list's text starts 60 twips inside its
// left edge; combo boxes, frames and button captions have the classic metrics of qt_look.h.
#include <QWidget>
#include <map>

#include "platform/ui/window.h"

namespace zorv::qt {

class QtWindow : public QWidget, public ControlObserver, public WindowObserver {
    Q_OBJECT
  public:
    explicit QtWindow(Window& model, double scale = 1.0);
    ~QtWindow() override;

    Window* model() const { return model_; }
    // The widget of a control (nullptr when it has none).
    QWidget* widgetFor(const Control& control) const;
    // Lets go of the model (it is being unloaded); the widget then ignores the user.
    void detach();

    void controlChanged(Control& control, ControlProperty property) override;
    void windowChanged(Window& window, WindowProperty property) override;

    // The window's whole design area in pixels, and a picture of it whatever part of it the
    // window shows.
    QSize designSize() const;
    QPixmap grabDesignArea();

    // Pixels for twips at this window's scale.
    int px(int twips) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The window activated among the open windows: the model's Form_Activate.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createWidget(Control& control);
    void placeInContainer(Control& control);
    void connectSignals(Control& control, QWidget* widget);
    void refresh(Control& control, ControlProperty property);
    void refreshAll(Control& control);
    void fillItems(Control& control);
    void syncFocus();
    void onQtFocus(QWidget* now);
    Control* controlOf(QObject* object) const;
    // The widget that stands for a control and is the first on the way of a key pressed in
    // `focus`: the key goes there first and, left unused, on to the parents.
    QObject* keyReceiverOf(QWidget* focus) const;
    // Runs a user action on the model unless the binding itself is updating widgets.
    template <class F>
    void fromUser(F&& action);

    Window* model_;
    double scale_;
    QWidget* canvas_;
    std::map<const Control*, QWidget*> widgets_;
    std::map<const QObject*, Control*> controls_;
    std::map<const QObject*, Control*> tabPages_;  // the pages' area of a tab control
    int updating_ = 0;
    Control* refusedFocus_ = nullptr;
    // The list whose selected line the mouse was last pressed on (its click chooses it again).
    Control* pressedOnSelected_ = nullptr;
    QMetaObject::Connection focusConnection_;
};

}  // namespace zorv::qt
