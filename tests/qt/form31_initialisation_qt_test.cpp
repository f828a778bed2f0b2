// The setup window's "会計システム初期化" in the Qt front end on a copy of the sample company:
// pictures of the chart and bank accounts before and after, kept in the artifacts folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <filesystem>

#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::ArtifactPath;

TEST(Form31InitialisationQtTest, TheSampleCompanyEmptiedOnScreen) {
    const std::string path = qt_test::SampleCopy("form31_initialisation_qt");
    Shared().CurrentDatabasePath = path;
    ScriptedHost host;
    host.SetNow({{2025, 6, 2}, 10, 0, 0});
    WindowManager windows{host};
    windows.Register("Form31", MakeForm31);
    {
        qt_test::TestFrontEnd frontEnd{windows};
        Form31& form = windows.Show<Form31>("Form31");
        qt::QtWindow* widget = frontEnd.widgetFor(form);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        // Each shot selects the tab, waits 50 ms for painting, then saves the design area.
        auto shoot = [&](int page, const char* name) {
            form.SSTab1.UserSelectTab(page);
            QTest::qWait(50);
            QImage image = widget->grabDesignArea().toImage();
            ASSERT_FALSE(image.isNull());
            EXPECT_TRUE(image.save(ArtifactPath(name)));
        };
        shoot(Form31::kAccountsPage, "form31_initialisation_before.png");

        // Two Yes answers are queued, one for each question the click is expected to ask; the
        // closing notice must then be the last message.
        host.QueueAnswer(MsgResult::Yes);
        host.QueueAnswer(MsgResult::Yes);
        form.Command5[2].UserClick();
        QTest::qWait(50);
        EXPECT_EQ(host.LastMessage(), "システムの初期化は終了しました");
        shoot(Form31::kAccountsPage, "form31_initialisation_after.png");
        shoot(Form31::kCustomersPage, "form31_initialisation_customers_after.png");

        auto db = Database::Open(path);
        // After initialisation there are no journal lines, no account has an opening balance, and
        // the bank list shows exactly the rows left in the table.
        EXPECT_EQ(db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int64(), 0);
        EXPECT_EQ(db->QueryValue(R"(SELECT count(*) FROM "T_勘定科目" WHERE "期首残高" <> 0)").Int64(), 0);
        EXPECT_EQ(form.List7.ListCount(),
                  db->QueryValue(R"(SELECT count(*) FROM "T_取引銀行")").Int64());
        windows.UnloadAll();
        windows.Collect();
    }
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv
