// The automatic closing journals of Form34 in the real Qt front end, on a copy of the sample
// company: 消費税精算仕訳登録 and 減価償却費仕訳登録 pressed as a bookkeeper would, the closing
// journal list refilled (build/artifacts/form34_automatic_closing.png); and the settlement refused
// on a period that has lost its start date, its real message box over the window
// (build/artifacts/form34_settlement_undated_period.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "closing/form34.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "sample_closing_window.h"
#include "showing_host.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::LineCount;
using qt_test::LineText;
using qt_test::Child;
using qt_test::Click;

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
