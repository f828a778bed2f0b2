// The year update on the real widgets: the sample company's next period from the main menu.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QTest>
#include <filesystem>

#include "closing/form37.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/form1.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::LineCount;
using qt_test::LineText;

TEST(Form37Qt, TheMenusYearUpdateMakesTheSampleCompanysSecondPeriod) {
    // The menu finds the sample company through the open-file dialog.
    const std::filesystem::path folder = qt_test::FreshTestFolder("form37_qt");
    const std::filesystem::path first = folder / "さくら商事第1期.mdb";
    std::filesystem::copy_file(qt_test::SampleFile(), first);
    Shared() = SharedState{};
    ScriptedHost host;
    host.SetCurrentFolder(folder.string());
    host.QueueOpenFile(first.string());
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register<Form1>("Form1");
    windows.Register<Form37>("Form37");
    Form1& menu = windows.Show<Form1>("Form1");
    ASSERT_EQ(menu.PeriodFileNames().size(), 1u);

    menu.FindControl("Command2(5)")->UserClick();
    auto* form = dynamic_cast<Form37*>(windows.Find("Form37"));
    ASSERT_NE(form, nullptr) << host.LastMessage();
    QtWindow* widget = frontEnd.widgetFor(*form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // Every caption is shown whole.
    for (auto* label : widget->findChildren<QLabel*>())
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form37.png")));

    host.QueueAnswer(MsgResult::Yes);
    form->Command1[0].UserClick();
    EXPECT_EQ(host.LastMessage(), Form37::kDone);
    ASSERT_TRUE(std::filesystem::exists(folder / "さくら商事第2期.mdb"));
    {
        // The opening balances of the new period balance, as the sample's did.
        auto next = Database::Open((folder / "さくら商事第2期.mdb").string());
        EXPECT_EQ(next->QueryValue(R"(SELECT sum(CASE "借貸区分" WHEN 0 THEN "期首残高" ELSE -"期首残高" END)
                                      FROM "T_勘定科目" WHERE "適用" <> 0)")
                      .Int64(),
                  0);
        EXPECT_EQ(next->QueryValue(R"(SELECT "会計年度" FROM "会計設定")").Int64(), 2);
    }
    EXPECT_EQ(menu.PeriodFileNames(), (std::vector<std::string>{"さくら商事第1期.mdb", "さくら商事第2期.mdb"}));
    QtWindow* menuWidget = frontEnd.widgetFor(menu);
    auto* list = menuWidget->findChild<QListView*>("List1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(LineCount(list), 2);
    EXPECT_TRUE(LineText(list, 1).contains(QString::fromUtf8("第2期"))) << LineText(list, 1).toStdString();
    EXPECT_TRUE(menuWidget->grabDesignArea().save(qt_test::ArtifactPath("form37_menu_after.png")));
    windows.UnloadAll();
    windows.Collect();
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv::qt
