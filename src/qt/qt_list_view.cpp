/*
 * Counts how deeply the view is inside its handling of the user's mouse or key events, so
 * UserMoving is true exactly while that handling runs. Focus and timer handling set the count to
 * zero for as long as they run.
 */
#include "qt/qt_list_view.h"

#include <utility>

namespace zorv::qt {

template <class F>
void ListView::handle(bool acting, F&& handling) {
    // Saving and restoring, rather than decrementing, keeps the count right when handling is
    // re-entered (say by a message box's event loop) and when it throws.
    const int outer = std::exchange(userActs_, acting ? userActs_ + 1 : 0);
    struct Restore {
        int& acts;
        int outer;
        ~Restore() { acts = outer; }
    } restore{userActs_, outer};
    handling();
}

void ListView::keyboardSearch(const QString& search) {
    handle(true, [&] { QListView::keyboardSearch(search); });
}

void ListView::keyPressEvent(QKeyEvent* event) {
    handle(true, [&] { QListView::keyPressEvent(event); });
}

void ListView::mousePressEvent(QMouseEvent* event) {
    handle(true, [&] { QListView::mousePressEvent(event); });
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    handle(true, [&] { QListView::mouseMoveEvent(event); });
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    handle(true, [&] { QListView::mouseReleaseEvent(event); });
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    handle(true, [&] { QListView::mouseDoubleClickEvent(event); });
}

void ListView::focusInEvent(QFocusEvent* event) {
    handle(false, [&] { QListView::focusInEvent(event); });
}

void ListView::timerEvent(QTimerEvent* event) {
    handle(false, [&] { QListView::timerEvent(event); });
}

}  // namespace zorv::qt
