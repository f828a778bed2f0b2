#pragma once
// A test host that shows the next OK message for real, over a window of the Qt front end: the
// window with the box over it is saved as a picture before the box is answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <utility>

#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"

namespace zorv::qt {

// ShowNextMessage(window, picture): the next OK message is shown over `window` and the two are
// saved to `picture`.
class ShowingHost : public ScriptedHost {
  public:
    void ShowNextMessage(QtWindow* window, QString picture) {
        window_ = window;
        picture_ = std::move(picture);
    }
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, const std::string& title, MsgIcon icon) override {
        const MsgResult answer = ScriptedHost::MsgBox(text, buttons, title, icon);
        if (!window_ || buttons != MsgButtons::Ok) return answer;
        QtWindow* window = std::exchange(window_, nullptr);
        const QString picture = picture_;
        SnapWhenShown(window, picture, 500);
        real_.MsgBox(text, buttons, title, icon);
        return answer;
    }

  private:
    static void SnapWhenShown(QtWindow* window, QString picture, int triesLeft) {
        QTimer::singleShot(10, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                if (triesLeft > 0) return SnapWhenShown(window, picture, triesLeft - 1);
                ADD_FAILURE() << "the message box was not shown";
                return;
            }
            QImage shot = window->grabDesignArea().toImage();
            const QPixmap boxShot = box->grab();
            {
                QPainter painter(&shot);
                const QPoint at((shot.width() - boxShot.width()) / 2, (shot.height() - boxShot.height()) / 3);
                painter.fillRect(QRect(at, boxShot.size()).adjusted(-2, -2, 2, 2), Qt::darkGray);
                painter.drawPixmap(at, boxShot);
            }
            EXPECT_TRUE(shot.save(picture));
            box->accept();
        });
    }
    QtHost real_;
    QtWindow* window_ = nullptr;
    QString picture_;
};

}  // namespace zorv::qt
