// The bank master and the setup window's bank accounts in the Qt front end on the sample
// company: the setup window's "金融機関台帳" opens the bank master on the whole national list, a
// bank and a branch are picked and a branch is added; pictures of both windows are kept in the
// artifacts folder for a person to look at.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <filesystem>

#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "setup/form11.h"
#include "setup/form31.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::LineCount;
using qt_test::ArtifactPath;

class Form11QtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test works on its own copy of the sample company file; SetUp points the shared
        // state at that copy, fixes the host clock and registers both windows so that Show and
        // Find can create them later.
        path_ = (qt_test::TestTmpFolder() / "form11_qt_さくら商事第1期.mdb").string();
        std::filesystem::copy_file(qt_test::SampleFile(), path_, std::filesystem::copy_options::overwrite_existing);
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2025, 6, 2}, 10, 0, 0});
        windows_.Register("Form31", MakeForm31);
        windows_.Register<Form11>("Form11");
    }
    void TearDown() override {
        // Windows are unloaded and collected before the shared database is reset and the file
        // removed, so no window still uses the database when the copy is deleted; edit mode is
        // switched off so the next test starts outside it.
        windows_.UnloadAll();
        windows_.Collect();
        Shared().SharedDatabase.reset();
        Shared().EditEnabled = false;
        std::filesystem::remove(path_);
    }
    void Snap(Window& window, const QString& fileName) {
        qt::QtWindow* widget = frontEnd_.widgetFor(window);
        ASSERT_NE(widget, nullptr);
        // The 50 ms wait lets pending paint events run before the picture is grabbed.
        QTest::qWait(50);
        QImage image = widget->grabDesignArea().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(ArtifactPath(fileName)));
    }
    // Returns the first line whose text contains `text` as a substring, or -1 when no line does.
    static int LineOf(const ListBox& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i).find(text) != std::string::npos) return i;
        return -1;
    }

    std::string path_;
    ScriptedHost host_;
    // Members initialise in declaration order, so host_ must come before windows_, and windows_
    // before frontEnd_, since each is built from the one above.
    WindowManager windows_{host_};
    qt_test::TestFrontEnd frontEnd_{windows_};
};

TEST_F(Form11QtTest, TheSetupWindowOpensTheBankMasterOnTheWholeList) {
    Form31& setup = windows_.Show<Form31>("Form31");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frontEnd_.widgetFor(setup)));
    setup.SSTab1.UserSelectTab(Form31::kAccountsPage);
    setup.Command5[0].UserClick();
    setup.List7.UserSelect(1);
    setup.Combo2[2].UserEdit("普通預金");
    setup.Text3[0].UserEdit("1,234,567");
    setup.Command8[1].UserClick();  // a second account at the same branch, another kind
    // The branch picked from List7 plus the second account added by Command8[1] give three lines;
    // on failure the host's last message says why the add was refused.
    ASSERT_EQ(setup.List7.ListCount(), 3) << host_.LastMessage();
    setup.List7.UserSelect(0);
    setup.List7.UserSelect(2);
    auto* amount = frontEnd_.widgetFor(setup)->findChild<QLineEdit*>("Text3(0)");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), QString("1,234,567"));
    Snap(setup, "form31_bank_accounts.png");

    // The time from the click until the bank master is exposed is only printed, never asserted.
    QElapsedTimer timer;
    timer.start();
    setup.Command9.UserClick();
    auto* master = windows_.Find<Form11>("Form11");
    ASSERT_NE(master, nullptr) << host_.LastMessage();
    qt::QtWindow* widget = frontEnd_.widgetFor(*master);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    std::printf("bank master shown in the Qt front end in %lld ms (%d banks, %d branches)\n",
                static_cast<long long>(timer.elapsed()), master->List1.ListCount(), master->List2.ListCount());
    auto* branches = widget->findChild<QListView*>("List2");
    ASSERT_NE(branches, nullptr);
    EXPECT_EQ(LineCount(branches), master->List2.ListCount());
    // More than 28,000 branches shows the master opened on the whole national list rather than a
    // filtered part of it.
    EXPECT_GT(master->List2.ListCount(), 28000);

    master->List1.UserSelect(LineOf(master->List1, "三菱ＵＦＪ"));
    master->List2.UserSelect(LineOf(master->List2, "○"));
    EXPECT_EQ(master->Check1[1].Value(), CheckBox::Checked);
    Snap(*master, "form11.png");

    timer.restart();
    master->Command2[1].UserClick();  // 支店追加 to the selected branch's bank
    std::printf("branch added and the branch list rebuilt in the Qt front end in %lld ms\n",
                static_cast<long long>(timer.elapsed()));
    int added = LineOf(master->List2, "＊新規支店登録名＊");
    ASSERT_GE(added, 0);
    // Scrolls so that the added line sits five lines below the top, e.g. added 12 gives top 7,
    // while added 3 gives top 0 and so avoids a negative index.
    master->List2.setTopIndex(added > 5 ? added - 5 : 0);
    master->List2.UserSelect(added);
    EXPECT_EQ(master->Text2[1].Text(), "＊新規支店登録名＊");
    Snap(*master, "form11_branch_added.png");
}

}  // namespace
}  // namespace zorv
