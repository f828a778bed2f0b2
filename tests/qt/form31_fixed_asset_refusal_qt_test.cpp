// The fixed-asset register of the setup window in the Qt front end, on a copy of the sample
// company, with the program's own message boxes: a bookkeeper recalls A-001, makes it 一括償却
// at 取得価格 -5,000 and presses 更新. The refusal names the box, the focus goes back to it and
// the register keeps its row; 0 is then kept. The window with the message box over it goes to
// build/artifacts/form31_fixed_asset_negative_refused.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

// The real message boxes, answered with Return once shown and pictured first; the clock fixed.
class AnsweringHost : public QtHost {
  public:
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, const std::string& title, MsgIcon icon) override {
        messages.push_back(text);
        QTimer::singleShot(50, [this] { AnswerWhenShown(200); });
        return QtHost::MsgBox(text, buttons, title, icon);
    }
    void Beep() override { ++beeps; }
    DateTime Now() override { return {{2026, 3, 31}, 10, 0, 0}; }

    std::vector<std::string> messages;
    int beeps = 0;
    QImage box;  // the last box as shown

  private:
    void AnswerWhenShown(int triesLeft) {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible()) {
            if (triesLeft > 0) QTimer::singleShot(10, [this, triesLeft] { AnswerWhenShown(triesLeft - 1); });
            return;
        }
        box = shown->grab().toImage();
        QTest::keyClick(shown, Qt::Key_Return);
    }
};

// A copy of the sample company in a folder of its own, the setup window's front end on it.
class Form31FixedAssetRefusalQt : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(qt_test::SampleFile(), file_, std::filesystem::copy_options::overwrite_existing);
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file_;
        windows_.Register<Form31>("Form31");
    }
    void TearDown() override {
        windows_.UnloadAll();
        windows_.Collect();
        Shared() = SharedState{};
        std::filesystem::remove_all(folder_);
    }
    // A-001's method and price as stored.
    std::string StoredCar() {
        return Database::Open(file_)
            ->QueryValue(R"(SELECT "償却方法" || ' ' || "取得価格" FROM "T_固定資産" WHERE "管理番号" = 'A-001')")
            .Text();
    }

    // The setup window on the fixed-asset tab in edit mode, the list's line `line` clicked.
    QtWindow* OpenOnAsset(Form31& form, int line) {
        QtWindow* setup = frontEnd_.widgetFor(form);
        if (!setup || !QTest::qWaitForWindowExposed(setup)) return nullptr;
        setup->activateWindow();
        QApplication::setActiveWindow(setup);
        Click(Child<QPushButton>(setup, "Command5(0)"));  // 編集
        auto* tabs = Child<QTabWidget>(setup, "SSTab1");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(Form31::kAssetsPage).center());
        QApplication::processEvents();
        auto* list = Child<QListView>(setup, "List5");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(qt_test::LineIndex(list, line)).center());
        QApplication::processEvents();
        return setup;
    }
    // The window as the bookkeeper sees it, the last message box over its middle, saved as `name`.
    bool SavePicture(QtWindow* setup, const char* name) {
        QImage picture = setup->grabDesignArea().toImage();
        if (host_.box.isNull()) return false;
        {
            QPainter painter(&picture);
            painter.drawImage((picture.width() - host_.box.width()) / 2, (picture.height() - host_.box.height()) / 3,
                              host_.box);
        }
        return picture.save(qt_test::ArtifactPath(name));
    }

    const std::filesystem::path folder_ = qt_test::FreshTestFolder("form31_fixed_asset_refusal");
    const std::string file_ = (folder_ / "さくら商事第1期.mdb").string();
    AnsweringHost host_;
    WindowManager windows_{host_};
    qt_test::TestFrontEnd frontEnd_{windows_};
};

TEST_F(Form31FixedAssetRefusalQt, ANegativePriceIsRefusedNamingTheBox) {
    Form31& form = windows_.Show<Form31>("Form31");
    QtWindow* setup = OpenOnAsset(form, 0);
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(form.Text4[0].Text(), "A-001");

    TypeInto(Child<QWidget>(setup, "Combo6(5)"), QString::fromUtf8("一括償却"));
    TypeInto(Child<QLineEdit>(setup, "Text4(2)"), QStringLiteral("-5000"));
    host_.messages.clear();
    Click(Child<QPushButton>(setup, "Command6(3)"));  // 更新
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], "取得価格にマイナスの数値は入力できません\n0以上の数値を入力してください");
    EXPECT_EQ(host_.beeps, 1);
    QApplication::processEvents();
    EXPECT_EQ(form.ActiveControl(), &form.Text4[2]);
    EXPECT_EQ(setup->focusWidget(), Child<QLineEdit>(setup, "Text4(2)"));
    EXPECT_EQ(StoredCar(), "定率法 2400000");

    EXPECT_TRUE(SavePicture(setup, "form31_fixed_asset_negative_refused.png"));

    // 0 is a price: kept.
    TypeInto(Child<QLineEdit>(setup, "Text4(2)"), QStringLiteral("0"));
    host_.messages.clear();
    Click(Child<QPushButton>(setup, "Command6(3)"));
    EXPECT_TRUE(host_.messages.empty()) << host_.messages.front();
    EXPECT_EQ(StoredCar(), "一括償却 0");
}

// A-001 given a rate of -33.3: 更新 names 償却率, puts the focus back on it and keeps the row.
TEST_F(Form31FixedAssetRefusalQt, ANegativeRateIsRefusedNamingTheBox) {
    Form31& form = windows_.Show<Form31>("Form31");
    QtWindow* setup = OpenOnAsset(form, 0);
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(form.Text4[0].Text(), "A-001");
    TypeInto(Child<QWidget>(setup, "Combo6(7)"), QStringLiteral("-33.3"));
    host_.messages.clear();
    Click(Child<QPushButton>(setup, "Command6(3)"));  // 更新
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], "償却率にマイナスの数値は入力できません\n0以上の数値を入力してください");
    QApplication::processEvents();
    EXPECT_EQ(form.ActiveControl(), &form.Combo6[7]);
    EXPECT_EQ(Database::Open(file_)
                  ->QueryValue(R"(SELECT "償却率" || ' ' || "残存価格" FROM "T_固定資産" WHERE "管理番号" = 'A-001')")
                  .Text(),
              "33.3 1156578");
    EXPECT_TRUE(SavePicture(setup, "form31_fixed_asset_negative_rate_refused.png"));
}

// A period that ends before it starts: the calculation from the acquisition of B-002 says why and
// leaves the charge the click showed.
TEST_F(Form31FixedAssetRefusalQt, TheCalculationRefusesAReversedPeriod) {
    Database::Open(file_)->Execute(
        R"(UPDATE "会計設定" SET "会計期間開始日" = '2026-04-01', "会計期間終了日" = '2026-03-31')");
    Form31& form = windows_.Show<Form31>("Form31");
    QtWindow* setup = OpenOnAsset(form, 2);
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(form.Text4[0].Text(), "B-002");
    host_.messages.clear();
    Click(Child<QPushButton>(setup, "Command6(0)"));  // 取得日から減価償却費計算
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0],
              "会計期間の終了日（2026/03/31）が開始日（2026/04/01）より前のため、減価償却費を計算できません。\n"
              "導入初期設定の「会社基本情報」タブで会計期間を正しく登録してください。");
    EXPECT_EQ(form.Text4[5].Text(), "40,833");
    EXPECT_TRUE(SavePicture(setup, "form31_fixed_asset_calculation_unsound_period.png"));
}

}  // namespace
}  // namespace zorv::qt
