// The automatic closing journals of Form34 in the real Qt front end, on a copy of the sample
// company: 消費税精算仕訳登録 and 減価償却費仕訳登録 pressed as a bookkeeper would, the closing
// journal list refilled (build/artifacts/form34_automatic_closing.png); and the settlement refused
// on a period that has lost its start date, its real message box over the window
// (build/artifacts/form34_settlement_undated_period.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "closing/form34.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "sample_closing_window.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::LineCount;
using qt_test::LineText;
using qt_test::Child;
using qt_test::Click;

// The test host, which shows the next OK message for real: the window with the box over it is
// saved to `picture` before the box is answered.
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

TEST(Form34AutomaticClosingQt, SettlementAndDepreciationFillTheClosingList) {
    SampleClosingWindow<> closing("form34_automatic_closing");
    Database::Open(closing.file)->Execute(R"(UPDATE "T_固定資産" SET "減価償却費" = 250000 * rid)");
    ScriptedHost& host = closing.host;
    QtWindow* widget = closing.Open();
    ASSERT_NE(widget, nullptr) << host.LastMessage();
    auto* list = Child<QListView>(widget, "List2");
    const int before = LineCount(list);

    Click(Child<QPushButton>(widget, "Command1(5)"));  // 消費税精算仕訳登録 (外税: four lines)
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(LineCount(list), before + 4);
    host.QueueAnswer(MsgResult::No);  // the second click of a double click: asked, nothing posted
    Click(Child<QPushButton>(widget, "Command1(5)"));
    EXPECT_EQ(LineCount(list), before + 4);

    host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(widget, "Command1(10)"));  // 減価償却費仕訳登録: one line per asset
    EXPECT_EQ(LineCount(list), before + 7);
    EXPECT_TRUE(LineText(list, LineCount(list) - 1).contains(QStringLiteral("750,000")) ||
                LineText(list, LineCount(list) - 3).contains(QStringLiteral("750,000")));
    EXPECT_EQ(Database::Open(closing.file)->QueryValue(R"(SELECT count(DISTINCT "伝票番号") FROM "Q_決算仕訳台帳")").Int64(),
              2);
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form34_automatic_closing.png")));
}

// 会計期間開始日 lost while the closing window is open (a hand-edited file): 消費税精算仕訳登録
// posts nothing, beeps and says which date is missing and where it is set.
TEST(Form34AutomaticClosingQt, TheSettlementOnAPeriodWithoutItsStartDateIsRefused) {
    SampleClosingWindow<ShowingHost> closing("form34_settlement_undated");
    ShowingHost& host = closing.host;
    QtWindow* widget = closing.Open();
    ASSERT_NE(widget, nullptr) << host.LastMessage();
    auto* list = Child<QListView>(widget, "List2");
    const int before = LineCount(list);
    auto db = Database::Open(closing.file);
    auto rows = [&] { return db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64(); };
    const std::int64_t rowsBefore = rows();
    db->Execute(R"(UPDATE "会計設定" SET "会計期間開始日" = NULL)");

    host.ClearRecord();
    host.ShowNextMessage(widget, qt_test::ArtifactPath("form34_settlement_undated_period.png"));
    Click(Child<QPushButton>(widget, "Command1(5)"));  // 消費税精算仕訳登録
    // Back at the front after the message, the window counts the file another connection
    // changed, and says once that it cannot.
    ASSERT_GE(host.Messages().size(), 1u);
    ASSERT_LE(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[0].text,
              "会計期間の開始日が登録されていないため、消費税の精算仕訳を作成できません。\n"
              "導入初期設定の「会社基本情報」タブで会計期間を登録してください。\n仕訳は登録していません。");
    EXPECT_EQ(host.Messages()[0].title, "精算仕訳自動作成");
    if (host.Messages().size() == 2)
        EXPECT_NE(host.Messages()[1].text.find("集計結果は前回のままです。"), std::string::npos) << host.LastMessage();
    EXPECT_EQ(host.BeepCount(), static_cast<int>(host.Messages().size()));
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(LineCount(list), before);
}

}  // namespace
}  // namespace zorv::qt
