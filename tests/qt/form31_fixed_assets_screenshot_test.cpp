// The fixed-asset register of the setup window in the Qt front end, used as a bookkeeper would
// on the sample company: recall an asset, calculate its charge from the acquisition, keep it,
// then register a new asset with its preview. Pictures go to the artifacts folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "form31_qt_fixture.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::LineCount;
using qt_test::LineIndex;
using qt_test::LineText;
using qt_test::ArtifactPath;

class Form31FixedAssetQtTest : public qt_test::Form31SampleQtTest<> {
  protected:
    // Types into the widget of a model control, as the user does.
    void Type(const Control& box, const char* text) {
        auto* w = widget_->findChild<QWidget*>(QString::fromStdString(box.QualifiedName()));
        ASSERT_NE(w, nullptr) << box.QualifiedName();
        qt_test::TypeInto(w, QString::fromUtf8(text));
    }
    void Click(const Control& button) {
        auto* w = widget_->findChild<QPushButton*>(QString::fromStdString(button.QualifiedName()));
        ASSERT_NE(w, nullptr) << button.QualifiedName();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    void ClickLine(QListView* list, int line) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(LineIndex(list, line)).center());
        QApplication::processEvents();
    }
    void Snap(qt::QtWindow* widget, const char* name) {
        QTest::qWait(50);
        QImage image = widget->grabDesignArea().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(ArtifactPath(name)));
    }

    qt::QtWindow* widget_ = nullptr;
};

TEST_F(Form31FixedAssetQtTest, RecallCalculateKeepAndRegister) {
    Form31& form = windows_.Show<Form31>("Form31");
    widget_ = frontEnd_.widgetFor(form);
    ASSERT_NE(widget_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_));
    Click(form.Command5[0]);
    form.SSTab1.UserSelectTab(Form31::kAssetsPage);
    QApplication::processEvents();
    auto* list = widget_->findChild<QListView*>("List5");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(LineCount(list), 3);

    // The declining-balance car bought in June 2023, in its third fiscal year: recalled,
    // calculated from the acquisition and kept.
    ClickLine(list, 0);
    EXPECT_EQ(form.Text4[0].Text(), "A-001");
    EXPECT_EQ(form.Text4[5].Text(), "385,140") << "the sample keeps what the calculation gives";
    EXPECT_EQ(form.Text4[3].Text(), "1,156,578");
    Click(form.Command6[0]);
    EXPECT_EQ(form.Text4[5].Text(), "385,140");
    EXPECT_EQ(form.Text4[3].Text(), "1,156,578");
    Click(form.Command6[3]);
    EXPECT_NE(LineText(list, 0).toStdString().find("1,156,578"), std::string::npos);
    ClickLine(list, 0);
    Snap(widget_, "form31_fixed_assets_kept.png");

    // A new machine bought in August 2025, typed across the row, previewed and registered.
    Click(form.Command6[1]);
    Type(form.Text4[0], "C-001");
    Type(form.Text4[1], "包装機");
    Type(form.Combo6[0], "1");
    Type(form.Combo6[1], "工具器具備品");
    Type(form.Combo6[2], "2025年");
    Type(form.Combo6[3], "8月");
    Type(form.Combo6[4], "1日");
    Type(form.Text4[2], "600,000");
    Type(form.Combo6[5], "定率法");
    Type(form.Combo6[6], "10年");
    Type(form.Combo6[7], "20.00");
    Type(form.Text4[4], "6.552");
    EXPECT_EQ(form.Text4[3].Text(), "600,000") << "seeded from the price";
    Type(form.Text4[3], "600,000");
    Type(form.Combo6[8], "製造部");
    EXPECT_EQ(form.Text4[5].Text(), "80,000") << "eight months of 120,000";
    Click(form.Command6[2]);
    ASSERT_EQ(LineCount(list), 4);
    ClickLine(list, 3);
    EXPECT_EQ(form.Text4[0].Text(), "C-001");
    Snap(widget_, "form31_fixed_assets_registered.png");
}

}  // namespace
}  // namespace zorv
