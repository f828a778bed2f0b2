#pragma once
// The view of a list box. Its current line moves at the user's act, a press, drag or release of
// the mouse on it or a key it acts on, and also by itself: to the first line when it gains the
// focus with none current, when its lines are refilled or removed, as a drag scrolls it by timer.
// UserMoving tells the two apart: only a move made inside the user's act is the user's choice.
#include <QListView>

namespace zorv::qt {

class ListView : public QListView {
    Q_OBJECT
  public:
    using QListView::QListView;

    // Whether the view is acting on the user's mouse or key on it at this moment.
    bool UserMoving() const { return userActs_ > 0; }

    void keyboardSearch(const QString& search) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // What the view does on gaining the focus or on a timer is its own, also while a box raised
    // by the user's act on it is being answered.
    void focusInEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    // Runs the view's own handling of an event with the user's act counted as `acting` or not.
    template <class F>
    void handle(bool acting, F&& handling);

    int userActs_ = 0;
};

}  // namespace zorv::qt
