// The main menu in the real widgets, on a company's two periods: the journal window open on
// 第1期 comes back as a real window on 第2期 when 第2期 is the chosen line, and typing not yet
// stored is asked about in a real box over the window that holds it (pictured under
// build/artifacts as menu_switch_*.png).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "shell/database_file.h"
#include "shell/form1.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv {
namespace {

// The real message boxes, started in the data folder.
class FolderHost : public qt::QtHost {
  public:
    explicit FolderHost(std::string folder) : folder_(std::move(folder)) {}
    std::string CurrentFolder() override { return folder_; }

  private:
    std::string folder_;
};

class MenuPeriodSwitchQt : public ::testing::Test {
  protected:
    void SetUp() override {
        Shared() = SharedState{};
        std::filesystem::copy_file(qt_test::SampleFile(), first_);
        std::filesystem::copy_file(first_, second_);
        {
            // The next period as the year update leaves it: its dates, and no voucher yet.
            auto next = Database::Open(second_.string());
            next->Execute(R"(UPDATE "会計設定" SET "会計年度" = 2, "会計期間開始日" = '2026-04-01',
                             "会計期間終了日" = '2027-03-31')");
            next->Execute(R"(DELETE FROM "T_仕訳")");
        }
        ASSERT_TRUE(o::WriteStoredDatabasePath(folder_.string(), first_.string()));
        InstallRegisteredWindows(windows_);
        menu_ = frontEnd_.widgetFor(windows_.Show<Form1>("Form1"));
        ASSERT_TRUE(menu_ && QTest::qWaitForWindowExposed(menu_));
    }
    void TearDown() override {
        windows_.UnloadAll();
        windows_.Collect();
        Shared() = SharedState{};
    }
    // Clicks the menu line of `file` and the button 仕訳入力, as a user does; the journal window's
    // widget afterwards.
    qt::QtWindow* PressJournalOn(const std::filesystem::path& file) { return PressOn("Form9", file); }
    // The same with the button of the window `form`.
    qt::QtWindow* PressOn(const std::string& form, const std::filesystem::path& file) {
        auto* list = menu_->findChild<QListView*>("List1");
        const QModelIndexList lines =
            qt_test::FindLines(list, QString::fromStdString(file.filename().string()), Qt::MatchContains);
        EXPECT_EQ(lines.size(), 1);
        if (lines.size() != 1) return nullptr;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(lines[0]).center());
        const std::string button = "Command2(" + std::to_string(Form1::MenuButtonOf(form)) + ")";
        qt_test::Click(menu_->findChild<QPushButton*>(button.c_str()));
        QApplication::processEvents();
        Window* window = windows_.Find(form);
        return window ? frontEnd_.widgetFor(*window) : nullptr;
    }
    static bool Shows(const QWidget* window, const char* period) {
        return window->windowTitle().contains(QString::fromUtf8(period));
    }

    const std::filesystem::path folder_ = qt_test::FreshTestFolder("menu_period_switch");
    const std::filesystem::path first_ = folder_ / "さくら商事第1期.mdb";
    const std::filesystem::path second_ = folder_ / "さくら商事第2期.mdb";
    FolderHost host_{folder_.string()};
    WindowManager windows_{host_};
    qt_test::TestFrontEnd frontEnd_{windows_};
    qt::QtWindow* menu_ = nullptr;
};

TEST_F(MenuPeriodSwitchQt, TheJournalWindowComesBackOnTheChosenPeriodAndAsksBeforeItDropsTyping) {
    qt::QtWindow* journal = nullptr;
    {
        qt_test::AnsweredBoxes notice("menu_switch_first_notice");  // the 2nd period's file exists
        journal = PressJournalOn(first_);
        ASSERT_NE(journal, nullptr) << host_.Now().date.year;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
    }
    EXPECT_TRUE(Shows(journal, "第1期")) << journal->windowTitle().toStdString();
    const Window* onFirst = windows_.Find("Form9");

    // 第2期 chosen: a new real window, on 第2期, and nothing asked (nothing was typed).
    {
        qt_test::AnsweredBoxes none("menu_switch_unexpected");
        journal = PressJournalOn(second_);
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
        EXPECT_TRUE(none.boxes().empty()) << none.boxes()[0].text.toStdString();
    }
    EXPECT_NE(windows_.Find("Form9"), onFirst);
    EXPECT_EQ(windows_.LoadCount("Form9"), 2);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_TRUE(Shows(journal, "第2期")) << journal->windowTitle().toStdString();
    EXPECT_EQ(QApplication::activeWindow(), journal);
    EXPECT_TRUE(journal->grabDesignArea().save(qt_test::ArtifactPath("menu_switch_form9_second_period.png")));

    // A description typed on 第2期, and 第1期 chosen: asked over the journal window; No (the
    // default) keeps the window with its typing.
    qt_test::Click(journal->findChild<QPushButton*>("Command1(4)"));  // 編集
    auto* description = journal->findChild<QLineEdit*>("Text1(0)");
    ASSERT_NE(description, nullptr);
    qt_test::TypeInto(description, QString::fromUtf8("打合せ費用"));
    const Window* onSecond = windows_.Find("Form9");
    {
        qt_test::AnsweredBoxes asked("menu_switch_question");
        EXPECT_EQ(PressJournalOn(first_), journal);
        ASSERT_EQ(asked.boxes().size(), 1u);
        EXPECT_EQ(asked.boxes()[0].over, journal);
        EXPECT_TRUE(asked.boxes()[0].text.endsWith(QString::fromUtf8("よろしいですか？")))
            << asked.boxes()[0].text.toStdString();
    }
    EXPECT_EQ(windows_.Find("Form9"), onSecond);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_EQ(description->text(), QString::fromUtf8("打合せ費用"));
    EXPECT_EQ(Shared().CurrentDatabasePath, second_.string());

    // Yes: back on 第1期 in a new window, and nothing of the typing stored anywhere.
    {
        qt_test::AnsweredBoxes asked("menu_switch_yes", QMessageBox::Yes);
        journal = PressJournalOn(first_);
        EXPECT_GE(asked.boxes().size(), 1u);
    }
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
    EXPECT_TRUE(Shows(journal, "第1期")) << journal->windowTitle().toStdString();
    EXPECT_EQ(journal->findChild<QLineEdit*>("Text1(0)")->text(), QString());
    for (const auto& file : {first_, second_})
        EXPECT_EQ(Database::Open(file.string())
                      ->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '打合せ費用')")
                      .Int64(),
                  0);
    EXPECT_TRUE(journal->grabDesignArea().save(qt_test::ArtifactPath("menu_switch_form9_back_on_first.png")));
}

TEST_F(MenuPeriodSwitchQt, EveryOtherMenuWindowComesBackAsARealWindowOnTheChosenPeriod) {
    qt_test::AnsweredBoxes notices("menu_switch_other_notice");  // the 2nd period's file exists
    for (const char* form : {"Form14", "Form33", "Form31", "Form37", "Form34"}) {
        SCOPED_TRACE(form);
        qt::QtWindow* onFirst = PressOn(form, first_);
        ASSERT_NE(onFirst, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(onFirst));
        EXPECT_TRUE(Shows(onFirst, "第1期")) << onFirst->windowTitle().toStdString();
        qt::QtWindow* onSecond = PressOn(form, second_);
        ASSERT_NE(onSecond, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(onSecond));
        EXPECT_TRUE(onSecond->isVisible());
        EXPECT_TRUE(Shows(onSecond, "第2期")) << onSecond->windowTitle().toStdString();
        EXPECT_EQ(QApplication::activeWindow(), onSecond);
        EXPECT_EQ(windows_.LoadCount(form), 2);
        EXPECT_TRUE(onSecond->grabDesignArea().save(
            qt_test::ArtifactPath(QString::fromStdString("menu_switch_" + std::string(form) + "_second_period.png"))));
    }
}

}  // namespace
}  // namespace zorv
