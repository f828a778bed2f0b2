// Form9 on the sample company's period file in the real Qt front end, saved as a picture a
// person can look at (build/artifacts/form9.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "journal/form9.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

TEST(Form9Screenshot, SampleCompany) {
    const std::string sample = std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb";
    ASSERT_TRUE(std::filesystem::exists(sample));
    // A copy, so that nothing the window might do touches the built sample.
    const std::string folder = QDir::tempPath().toStdString() + "/zorv-form9-shot";
    std::filesystem::create_directories(folder);
    const std::string copy = folder + "/さくら商事第1期.mdb";
    std::filesystem::copy_file(sample, copy, std::filesystem::copy_options::overwrite_existing);
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = copy;

    ScriptedHost host;
    host.SetNow(DateTime{{2026, 5, 10}, 10, 0, 0});
    WindowManager windows(host);
    qt::QtFrontEnd frontEnd(windows);
    frontEnd.setMaximize(false);
    frontEnd.setQuitOnLastClosed(false);
    RegisterForm9(windows);
    auto& form = windows.Show<Form9>("Form9");
    form.List2.UserSelect(2);  // a voucher recalled into the grid
    QWidget* widget = frontEnd.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    QTest::qWait(100);

    auto* journal = widget->findChild<QListWidget*>("List2");
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->count(), form.List2.ListCount());
    EXPECT_GT(journal->count(), 40);
    for (int i = 0; i < journal->count(); ++i)
        ASSERT_EQ(journal->item(i)->text().toStdString(), form.List2.List(i)) << i;
    // The account combos hold the accounts in use, in the model's order.
    auto* debit = widget->findChild<QComboBox*>("Combo1(3)");
    ASSERT_NE(debit, nullptr);
    ASSERT_EQ(debit->count(), form.Combo1[3].ListCount());
    for (int i = 0; i < debit->count(); ++i)
        ASSERT_EQ(debit->itemText(i).toStdString(), form.Combo1[3].List(i));

    QString artifacts = qEnvironmentVariable("ZORV_ARTIFACTS");
    if (artifacts.isEmpty()) artifacts = QDir::tempPath();
    QDir().mkpath(artifacts);
    // The whole canvas at the design size, whatever part the window's scroll area shows.
    auto* canvas = widget->findChild<QWidget*>("Form9_canvas");
    ASSERT_NE(canvas, nullptr);
    QImage image = canvas->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(artifacts + "/form9.png"));

    // Items added in the middle and removed again reach the widget in their places.
    auto* templates = widget->findChild<QListWidget*>("List1");
    ASSERT_NE(templates, nullptr);
    form.List1.AddItem("先頭", 0);
    form.List1.AddItem("二番目", 1);
    EXPECT_EQ(templates->item(0)->text(), QString::fromUtf8("先頭"));
    EXPECT_EQ(templates->item(1)->text(), QString::fromUtf8("二番目"));
    form.List1.RemoveItem(0);
    ASSERT_EQ(templates->count(), form.List1.ListCount());
    EXPECT_EQ(templates->item(0)->text(), QString::fromUtf8("二番目"));
    windows.UnloadAll();
    windows.Collect();
    Shared() = SharedState{};
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zorv
