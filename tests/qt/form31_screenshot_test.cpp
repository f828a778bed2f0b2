// The setup window in the Qt front end on the sample company: a picture of each of its seven
// tab pages, kept in the artifacts folder for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "form31_qt_fixture.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "setup/form31.h"

namespace zorv {
namespace {

using qt_test::ArtifactPath;

using Form31QtTest = qt_test::Form31SampleQtTest<>;

TEST_F(Form31QtTest, EveryTabOfTheSampleCompany) {
    Form31& form = windows_.Show<Form31>("Form31");
    qt::QtWindow* widget = frontEnd_.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    auto* tabs = widget->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->currentIndex(), Form31::kCompanyPage);
    for (int page = 0; page < 7; ++page) {
        form.SSTab1.UserSelectTab(page);
        QTest::qWait(50);
        EXPECT_EQ(tabs->currentIndex(), page);
        QImage image = widget->grabDesignArea().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(ArtifactPath(QString("form31_tab%1.png").arg(page))));
    }
}

// A ten-digit balance on the chart tab: its line widens, the figure is whole; a refused deletion
// leaves the chart as it was.
TEST_F(Form31QtTest, TheChartShowsEveryBalanceWhole) {
    {
        auto db = Database::Open(path_);
        db->Execute(R"(UPDATE "T_勘定科目" SET "前年決算残高" = 2147483647 WHERE "勘定科目コード" = '101')");
        db->Execute(R"(UPDATE "T_勘定科目" SET "前年決算残高" = -2147483648 WHERE "勘定科目コード" = '102')");
    }
    Form31& form = windows_.Show<Form31>("Form31");
    qt::QtWindow* widget = frontEnd_.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    form.SSTab1.UserSelectTab(Form31::kAccountsPage);
    form.Option7[1].UserClick();
    EXPECT_NE(form.List2.List(0).find(" 2,147,483,647 ○"), std::string::npos) << form.List2.List(0);
    EXPECT_NE(form.List3.List(1).find(" -2,147,483,648"), std::string::npos) << form.List3.List(1);
    form.Command5[0].UserClick();
    form.List2.UserSelect(0);
    form.Command2[2].UserClick();
    EXPECT_EQ(host_.LastMessage(), "勘定科目「現金」は仕訳で使われているため削除できません");
    QTest::qWait(50);
    QImage image = widget->grabDesignArea().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(ArtifactPath("form31_chart_whole_balances.png")));
}

// 普通預金 given the largest amount an account holds, through the real widgets: the sum of the
// deposits would not fit 期首預金残高, so nothing is stored, the boxes beside the chart keep the
// file's figures and the focus returns to the amount; a figure within the limit is stored and
// shown with its account.
TEST_F(Form31QtTest, OpeningDepositsPastTheirFieldAreRefusedOnScreen) {
    Form31& form = windows_.Show<Form31>("Form31");
    qt::QtWindow* widget = frontEnd_.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    qt_test::Click(qt_test::Child<QPushButton>(widget, "Command5(0)"));  // 編集
    form.SSTab1.UserSelectTab(Form31::kAccountsPage);
    QApplication::processEvents();
    auto* list = qt_test::Child<QListView>(widget, "List2");
    auto* amount = qt_test::Child<QLineEdit>(widget, "Text5(2)");
    auto* deposits = qt_test::Child<QLineEdit>(widget, "Text7(2)");
    auto* update = qt_test::Child<QPushButton>(widget, "Command2(1)");
    ASSERT_TRUE(list && amount && deposits && update);
    auto stored = [&] {
        auto db = Database::Open(path_);
        return db->QueryValue(R"(SELECT "期首残高" FROM "T_勘定科目" WHERE "勘定科目コード" = '103')")
                   .Text() +
               " " + db->QueryValue(R"(SELECT "期首預金残高" FROM "会計設定")").Text();
    };
    auto enter = [&](const QString& text) {
        const QModelIndexList found = qt_test::FindLines(list, "103 普通預金", Qt::MatchStartsWith);
        ASSERT_FALSE(found.isEmpty());
        list->scrollTo(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
        QApplication::processEvents();
        qt_test::TypeInto(amount, text);
        qt_test::Click(update);
    };
    EXPECT_EQ(deposits->text(), "7,630,000");

    enter("2,147,483,647");
    EXPECT_EQ(
        host_.LastMessage(),
        "預金の期首残高の合計が記録できる金額（2,147,483,647円）を超えます。\n変更は保存されていません。");
    EXPECT_EQ(stored(), "5480000 7630000");
    EXPECT_EQ(deposits->text(), "7,630,000");
    EXPECT_EQ(QApplication::focusWidget(), amount);
    EXPECT_TRUE(widget->grabDesignArea().save(ArtifactPath("form31_opening_deposits_refused.png")));

    host_.ClearRecord();
    enter("2,005,480,000");
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(stored(), "2005480000 2007630000");
    EXPECT_EQ(deposits->text(), "2,007,630,000");
    EXPECT_EQ(qt_test::Child<QLineEdit>(widget, "Text7(3)")->text(), "2,007,950,000");
    EXPECT_TRUE(widget->grabDesignArea().save(ArtifactPath("form31_opening_deposits_stored.png")));
}

}  // namespace
}  // namespace zorv
