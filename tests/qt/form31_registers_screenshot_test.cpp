// The customer, lease and template registers of the setup window in the Qt front end, used as
// a bookkeeper would: pictures of the tabs after registering, recalling and updating.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "form31_qt_fixture.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "setup/form31.h"

namespace zorv {
namespace {

using qt_test::ArtifactPath;

class Form31RegistersQtTest : public qt_test::Form31SampleQtTest<> {
  protected:
    void Save(qt::QtWindow* widget, const char* name) {
        QTest::qWait(50);
        QImage image = widget->grabDesignArea().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(ArtifactPath(name)));
    }
};

TEST_F(Form31RegistersQtTest, CustomersAndLeasesRegisteredRecalledAndUpdated) {
    Form31& form = windows_.Show<Form31>("Form31");
    qt::QtWindow* widget = frontEnd_.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    form.Command5[0].UserClick();  // 編集

    // A new customer, then the first one recalled and its rank changed.
    form.SSTab1.UserSelectTab(Form31::kCustomersPage);
    const int customers = form.List4.ListCount();
    form.Text10[0].UserEdit("O'Hara 商会");
    form.Text10[1].UserEdit("輸入雑貨");
    form.Combo10[1].UserSelect(24);  // 25日
    form.Combo10[2].UserSelect(1);   // 60日後
    form.Combo10[3].UserSelect(0);   // A
    form.Text10[2].UserEdit("横浜市中区1-1");
    form.Command3[1].UserClick();
    EXPECT_EQ(form.List4.ListCount(), customers + 1);
    form.List4.UserSelect(0);
    form.Combo10[3].UserEdit("B");
    form.Command3[2].UserClick();
    form.List4.UserSelect(customers);
    // The 登録番号 box stands in its place, disabled and empty in edit mode: typing reaches nothing.
    auto* number = qt_test::Child<QLineEdit>(widget, "Text10(6)");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->isVisible());
    EXPECT_FALSE(number->isEnabled());
    qt_test::TypeInto(number, "T1020001111111");
    EXPECT_EQ(number->text(), QString());
    EXPECT_EQ(form.Text10[Form31::kRegistrationNumberBox].Text(), "");
    Save(widget, "form31_customers.png");

    // Two leases; the second recalled, its date corrected and updated; the first recalled.
    form.SSTab1.UserSelectTab(Form31::kAssetsPage);
    auto lease = [&](const char* number, const char* name, int account, int month, const char* price) {
        form.Text6[0].UserEdit(number);
        form.Text6[1].UserEdit(name);
        form.Combo17[0].UserSelect(account);
        form.Combo17[1].UserSelect(1);
        form.Combo17[2].UserSelect(month);
        form.Combo17[3].UserSelect(0);
        form.Text6[2].UserEdit(price);
        form.Text6[3].UserEdit("1,320,000");
        form.Text6[4].UserEdit("60");
        form.Text6[5].UserEdit("22,000");
        form.Text6[6].UserEdit("1,500");
        form.Text6[7].UserEdit("みらいリース");
        form.Combo17[4].UserEdit("総務部");
        form.Text6[8].UserEdit("保守契約込み");
        form.Command7[2].UserClick();
    };
    lease("L-2025-01", "複合機", 2, 3, "1,200,000");
    lease("L-2025-02", "営業車（軽）", 1, 4, "1,580,000");
    ASSERT_EQ(form.List6.ListCount(), 2);
    form.List6.UserSelect(1);
    form.Combo17[3].UserEdit("15日");
    form.Command7[3].UserClick();
    form.List6.UserSelect(0);
    EXPECT_TRUE(host_.Messages().empty());
    Save(widget, "form31_leases.png");
}

// A template typed with its automatic tax line and registered, recalled, changed and updated,
// and the same line clicked again after a clear.
TEST_F(Form31RegistersQtTest, TemplateRegisteredRecalledAndUpdated) {
    auto Enter = [](Form31& form, Control& box, const std::string& text) {
        form.UserFocus(box);
        if (auto* t = dynamic_cast<TextBox*>(&box)) t->UserEdit(text);
        if (auto* c = dynamic_cast<ComboBox*>(&box)) c->UserEdit(text);
        form.UserFocus(form.Text1[9]);
    };
    Form31& form = windows_.Show<Form31>("Form31");
    qt::QtWindow* widget = frontEnd_.widgetFor(form);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    form.Command5[0].UserClick();  // 編集
    form.SSTab1.UserSelectTab(Form31::kTemplatesPage);
    const int lines = form.List1.ListCount();

    Enter(form, form.Text1[0], "月額保守料 O'Hara 商会");
    Enter(form, form.Combo11[0], "株式会社ひかり商会");
    Enter(form, form.Combo1[0], "売掛金");
    Enter(form, form.Combo7[0], "売上高");
    Enter(form, form.Text8[0], "123,456,789");
    Enter(form, form.Text1[1], "消費税");
    Enter(form, form.Combo7[1], "仮受消費税");
    Enter(form, form.Text1[2], "振込入金");
    Enter(form, form.Combo1[2], "当座預金");  // the company's account at みずほ 八重洲口
    Enter(form, form.Combo7[2], "売掛金");
    Enter(form, form.Text8[2], "135,802,467");
    Enter(form, form.Combo8[2], "みずほ");
    Enter(form, form.Combo9[2], "八重洲口");
    form.Combo4.UserEdit("1");
    form.Command1[1].UserClick();  // 登録
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    ASSERT_EQ(form.List1.ListCount(), lines + 3);

    // The new template comes first (priority 1, the newest key last among equals): find it.
    int first = -1;
    for (int i = 0; i < form.List1.ListCount() && first < 0; ++i)
        if (form.List1.List(i).find("月額保守料") != std::string::npos) first = i;
    ASSERT_GE(first, 0);
    form.List1.UserSelect(first + 1);
    EXPECT_EQ(form.Text1[0].Text(), "月額保守料 O'Hara 商会");
    Enter(form, form.Text1[3], "手数料");
    Enter(form, form.Combo1[3], "支払手数料");
    Enter(form, form.Combo7[3], "当座預金");
    Enter(form, form.Text8[3], "660");
    Enter(form, form.Combo8[3], "みずほ");
    Enter(form, form.Combo9[3], "八重洲口");
    form.Command1[2].UserClick();  // 更新
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    form.Command1[0].UserClick();  // 入力クリア
    EXPECT_EQ(form.Text1[0].Text(), "");
    form.List1.UserSelect(form.List1.ListIndex());  // the same line again: recalled
    EXPECT_EQ(form.Text1[3].Text(), "手数料");
    EXPECT_EQ(form.Combo9[2].Text(), "八重洲口");
    Save(widget, "form31_templates.png");
}

}  // namespace
}  // namespace zorv
