// Form34 on the sample company's period file in the real Qt front end, one picture per tab
// that this window fills so far (build/artifacts/form34_tab0.png, form34_tab1.png, ...), and the
// window on a period file that has lost its end date.
#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "closing/form34.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

TEST(Form34Screenshot, SampleCompany) {
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = qt_test::SampleCopy("form34_shot");  // the totals pass writes it
    ScriptedHost host;
    host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register("Form34", [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
    auto& form = windows.Show<Form34>("Form34");
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    QWidget* widget = frontEnd.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    auto* tabs = widget->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 9);
    EXPECT_EQ(tabs->currentIndex(), 1);
    auto* canvas = widget->findChild<QWidget*>("Form34_canvas");
    ASSERT_NE(canvas, nullptr);
    for (int page : {0, 1, 2, 3, 4, 5, 6, 8}) {
        form.SSTab1.UserSelectTab(page);
        QTest::qWait(50);
        QImage image = canvas->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(qt_test::ArtifactPath(QString("form34_tab%1.png").arg(page))));
    }
    // The trial balance's end: both pairs of columns foot, the 残高 pair at the year-end balances.
    form.SSTab1.UserSelectTab(1);
    auto* trialBalance = qt_test::Child<QListView>(widget, "List3");
    ASSERT_NE(trialBalance, nullptr);
    trialBalance->scrollToBottom();
    QTest::qWait(50);
    EXPECT_EQ(qt_test::FindLines(trialBalance, "90,681,012", Qt::MatchContains).size(), 1);
    EXPECT_TRUE(canvas->grab().save(qt_test::ArtifactPath("form34_tab1_totals.png")));
    windows.UnloadAll();
    windows.Collect();
    std::filesystem::remove_all(std::filesystem::path(Shared().CurrentDatabasePath).parent_path());
    Shared() = SharedState{};
}

// The totals a 決算処理 stored stay on screen and in the file when the period has lost its end
// date: the window opens on them and says so, and its 決算処理 button changes nothing.
TEST(Form34Screenshot, APeriodWithoutItsEndDateOpensOnTheStoredTotals) {
    Shared() = SharedState{};
    const std::string path = qt_test::SampleCopy("form34_no_end_date");
    Shared().CurrentDatabasePath = path;
    ScriptedHost host;
    host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
    WindowManager windows(host);
    windows.Register("Form34",
                     [](WindowContext& c) { return std::unique_ptr<Window>(std::make_unique<Form34>(c)); });
    windows.Show<Form34>("Form34");  // the pass stores the sample's totals
    windows.UnloadAll();
    windows.Collect();
    auto totals = [&] {
        return Database::Open(path)
            ->QueryValue(
                R"(SELECT group_concat("借方合計" || '/' || "貸方合計" || '/' || "期末残高", ' ') FROM "T_勘定科目")")
            .Text();
    };
    const std::string stored = totals();
    Database::Open(path)->Execute(R"(UPDATE "会計設定" SET "会計期間終了日" = NULL)");

    qt_test::TestFrontEnd frontEnd(windows);
    auto& form = windows.Show<Form34>("Form34");
    EXPECT_NE(host.LastMessage().find("会計期間の終了日が登録されていない"), std::string::npos)
        << host.LastMessage();
    QWidget* widget = frontEnd.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    auto* trialBalance = qt_test::Child<QListView>(widget, "List3");
    ASSERT_NE(trialBalance, nullptr);
    EXPECT_FALSE(qt_test::FindLines(trialBalance, "65,763,542", Qt::MatchContains).isEmpty());
    const int lines = qt_test::LineCount(trialBalance);
    host.ClearRecord();
    qt_test::Click(qt_test::Child<QPushButton>(widget, "Command1(12)"));  // 決算処理
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(qt_test::LineCount(trialBalance), lines);
    EXPECT_EQ(totals(), stored);
    auto* canvas = widget->findChild<QWidget*>("Form34_canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->grab().save(qt_test::ArtifactPath("form34_no_end_date.png")));
    windows.UnloadAll();
    windows.Collect();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
