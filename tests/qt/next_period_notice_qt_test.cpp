// The journal-entry window on a period whose next period's file exists, in the real Qt front end:
// the notice comes once, as a real message box over the window that stands shown, and a picture
// of the two is saved (build/artifacts/form9_next_period_notice.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

TEST(Form9NextPeriodQt, TheNoticeStandsOverTheShownWindow) {
    const std::filesystem::path folder = qt_test::FreshTestFolder("form9_next_period");
    const std::string first = (folder / "さくら商事第1期.mdb").string();
    std::filesystem::copy_file(qt_test::SampleFile(), first);
    std::filesystem::copy_file(first, folder / "さくら商事第2期.mdb");
    // As the year update leaves it: the next period of the same company.
    Database::Open((folder / "さくら商事第2期.mdb").string())
        ->Execute(R"(UPDATE "会計設定" SET "会計年度" = "会計年度" + 1,
                     "会計期間開始日" = date("会計期間終了日", '+1 day'),
                     "会計期間終了日" = date("会計期間終了日", '+1 year'))");
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = first;

    qt::QtHost host;
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    RegisterForm9(windows);

    // The box is answered as a user would, once it and the window under it have been pictured.
    int boxes = 0;
    QString text;
    bool windowShownUnder = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        ++boxes;
        text = box->text();
        QWidget* under = box->parentWidget();
        auto* form = windows.Find("Form9");
        windowShownUnder = form && under == frontEnd.widgetFor(*form) && under->isVisible();
        if (under) {
            QTest::qWait(50);
            QImage picture = under->grab().toImage();
            QPainter painter(&picture);
            const QPoint at = under->mapFromGlobal(box->frameGeometry().topLeft());
            painter.drawImage(at, box->grab().toImage());
            painter.end();
            EXPECT_TRUE(picture.save(qt_test::ArtifactPath("form9_next_period_notice.png")));
        }
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    Form9& form = windows.Show<Form9>("Form9");
    QTest::qWait(100);  // a box that came late would be counted here
    poll.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(windowShownUnder) << "the notice stands over the journal-entry window";
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("年度更新により、次の期のファイル「さくら商事第2期.mdb」")))
        << text.toStdString();
    // The window goes on: it is loaded, in view mode, with its journal listed.
    EXPECT_TRUE(windows.IsLoaded("Form9"));
    EXPECT_GT(form.List2.ListCount(), 0);
    windows.UnloadAll();
    windows.Collect();
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
