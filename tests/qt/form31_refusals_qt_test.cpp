// The setup window's refusals in the real widgets and the program's real message boxes, on a copy
// of the sample company: a rate-table row left without its year or with a year of two digits, and
// a company bank account of a deposit kind whose account is out of use or missing from the chart,
// a customer's closing day written in words, and 登録 pressed outside edit mode.
// Each picture shows the window with its message box over it (build/artifacts/form31_refused_*.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "form31_qt_fixture.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"

namespace zorv {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

// The program's own message boxes, each recorded as the scripted host records it.
class ShownMessagesHost : public ScriptedHost {
  public:
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, const std::string& title,
                     MsgIcon icon) override {
        ScriptedHost::MsgBox(text, buttons, title, icon);
        return real_.MsgBox(text, buttons, title, icon);
    }

  private:
    qt::QtHost real_;
};

class Form31RefusalsQtTest : public qt_test::Form31SampleQtTest<ShownMessagesHost> {
  protected:
    // The setup window in edit mode on tab `page`.
    qt::QtWindow* ShowSetup(int page) {
        form_ = &windows_.Show<Form31>("Form31");
        qt::QtWindow* widget = frontEnd_.widgetFor(*form_);
        if (!widget || !QTest::qWaitForWindowExposed(widget)) return nullptr;
        widget->activateWindow();
        QApplication::setActiveWindow(widget);
        Click(Child<QPushButton>(widget, "Command5(0)"));  // 編集
        form_->SSTab1.UserSelectTab(page);
        QApplication::processEvents();
        return widget;
    }
    // Presses `button`; the message box it shows is pictured over the window in `picture` and
    // answered with OK.
    void PressAndPicture(qt::QtWindow* widget, QPushButton* button, const QString& picture) {
        bool shown = false;
        qt_test::WhenShown<QMessageBox>([&](QMessageBox* box) {
            shown = true;
            QImage image = widget->grabDesignArea().toImage();
            const QPixmap message = box->grab();
            QPainter painter(&image);
            const QPoint at((image.width() - message.width()) / 2, (image.height() - message.height()) / 2);
            painter.drawPixmap(at, message);
            painter.setPen(QPen(Qt::darkGray, 2));
            painter.drawRect(QRect(at, message.size()).adjusted(-1, -1, 1, 1));
            painter.end();
            EXPECT_TRUE(image.save(qt_test::ArtifactPath(picture)));
            box->button(QMessageBox::Ok)->click();
        });
        Click(button);
        EXPECT_TRUE(shown);
        // The window active again once its box is closed, as the desktop makes it.
        widget->activateWindow();
        QApplication::setActiveWindow(widget);
        QApplication::processEvents();
    }
    std::string Query(const std::string& sql) { return Database::Open(path_)->QueryValue(sql).Text(); }
    // Where the keyboard is: the widget or the line edit of its combo box.
    static bool HasFocus(QWidget* widget) {
        QWidget* focus = QApplication::focusWidget();
        return focus == widget || (focus && widget->isAncestorOf(focus));
    }

    void ExpectRateYearRefused(const std::function<void(QComboBox*)>& edit, const std::string& shown,
                               const QString& picture);
    void ExpectBankKindRefused(const QString& kind, const QString& picture, const std::string& message);

    Form31* form_ = nullptr;
};

// The year box of the 10 % row given its text by `edit`, then 消費税率表の更新 pressed: refused
// at that row with the table's message (pictured in `picture`), the focus on the year, and the
// stored rates as they were.
void Form31RefusalsQtTest::ExpectRateYearRefused(const std::function<void(QComboBox*)>& edit, const std::string& shown,
                                                 const QString& picture) {
    qt::QtWindow* widget = ShowSetup(Form31::kTaxPage);
    ASSERT_NE(widget, nullptr);
    const std::string rates = R"(SELECT group_concat("日付" || ' ' || "税率", ', ') FROM "Q_消費税率")";
    const std::string stored = "1989-04-01 3, 1997-04-01 5, 2014-04-01 8, 2019-10-01 10";
    ASSERT_EQ(Query(rates), stored);
    auto* year = Child<QComboBox>(widget, "Combo14(3)");
    ASSERT_TRUE(year && year->lineEdit());
    edit(year);
    QApplication::processEvents();
    ASSERT_EQ(form_->Combo14[3].Text(), shown);

    PressAndPicture(widget, Child<QPushButton>(widget, "Command4(3)"), picture);
    EXPECT_EQ(host_.LastMessage(), "4行目の実施年月日または税率が正しくありません。消費税率表は更新していません。");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(Query(rates), stored);
    EXPECT_TRUE(HasFocus(year));
}

// A company account at みずほ 八重洲口 of the deposit kind `kind` with 1,000,000, registered:
// refused with `message` (pictured in `picture`), the focus on the kind, nothing stored.
void Form31RefusalsQtTest::ExpectBankKindRefused(const QString& kind, const QString& picture,
                                                 const std::string& message) {
    qt::QtWindow* widget = ShowSetup(Form31::kAccountsPage);
    ASSERT_NE(widget, nullptr);
    const std::string accounts = R"(SELECT count(*) FROM "T_取引銀行")";
    ASSERT_EQ(Query(accounts), "2");
    TypeInto(Child<QComboBox>(widget, "Combo2(0)"), "みずほ");
    TypeInto(Child<QComboBox>(widget, "Combo2(1)"), "八重洲口");
    auto* kindBox = Child<QComboBox>(widget, "Combo2(2)");
    TypeInto(kindBox, kind);
    TypeInto(Child<QLineEdit>(widget, "Text3(0)"), "1000000");
    ASSERT_EQ(form_->Combo2[2].Text(), kind.toStdString());

    PressAndPicture(widget, Child<QPushButton>(widget, "Command8(1)"), picture);
    EXPECT_EQ(host_.LastMessage(), message);
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(Query(accounts), "2");
    EXPECT_TRUE(HasFocus(kindBox));
}

// The year of the 10 % row cleared: the row still holds its month, day and rate.
TEST_F(Form31RefusalsQtTest, ARateRowWithoutItsYear) {
    ExpectRateYearRefused(
        [](QComboBox* year) {
            QTest::mouseClick(year->lineEdit(), Qt::LeftButton);
            year->lineEdit()->selectAll();
            QTest::keyClick(year->lineEdit(), Qt::Key_Delete);
        },
        "", "form31_refused_rate_row.png");
}

// The 10 % row's year typed as 「19」: no year 0019 is stored.
TEST_F(Form31RefusalsQtTest, ARateRowWithATwoDigitYear) {
    ExpectRateYearRefused([](QComboBox* year) { TypeInto(year, "19"); }, "19", "form31_refused_rate_year.png");
}

// 別段預金, which the chart has no account of: the account to register is named.
TEST_F(Form31RefusalsQtTest, ABankAccountOfAKindWithoutAnAccount) {
    Database::Open(path_)->Execute(R"(INSERT INTO "預金種別" ("種別") VALUES ('別段預金'))");
    ExpectBankKindRefused("別段預金", "form31_refused_bank_kind_without_account.png",
                          "勘定科目「別段預金」が登録されていません\n"
                          "「期首残高設定」タブの総勘定科目リストでこの名前の勘定科目を登録してから、"
                          "もう一度登録してください\n取引銀行は登録していません");
}

// 通知預金 while its account (104) is out of use: the account to put in use and where are named.
TEST_F(Form31RefusalsQtTest, ABankAccountOfAKindOutOfUse) {
    ExpectBankKindRefused("通知預金", "form31_refused_bank_kind.png",
                          "勘定科目「通知預金」（コード 104）は使用していない勘定科目です\n"
                          "「期首残高設定」タブの総勘定科目リストでこの勘定科目を選び、「使用」にして更新してから、"
                          "もう一度登録してください\n取引銀行は登録していません");
}

// 末日 typed as a customer's closing day: 登録 refuses it, says to write the day as a number (末日
// as 31), keeps the focus on the box and stores no customer.
TEST_F(Form31RefusalsQtTest, ACustomersClosingDayInWords) {
    qt::QtWindow* widget = ShowSetup(Form31::kCustomersPage);
    ASSERT_NE(widget, nullptr);
    const std::string customers = R"(SELECT count(*) FROM "T_取引先")";
    const std::string before = Query(customers);
    TypeInto(Child<QLineEdit>(widget, "Text10(0)"), "北町商店");
    auto* closing = Child<QComboBox>(widget, "Combo10(1)");
    TypeInto(closing, "末日");
    TypeInto(Child<QComboBox>(widget, "Combo10(2)"), "30日後");

    PressAndPicture(widget, Child<QPushButton>(widget, "Command3(1)"), "form31_refused_closing_day_in_words.png");
    EXPECT_EQ(host_.LastMessage(),
              "締日は1～31の数字で入力してください\n（末日締めは31日）\n取引先は登録していません");
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(Query(customers), before);
    EXPECT_TRUE(HasFocus(closing));
}

// Edit mode switched off again: the customer boxes take no typing, and 登録 says why it does nothing.
TEST_F(Form31RefusalsQtTest, ARegisterOutsideEditMode) {
    qt::QtWindow* widget = ShowSetup(Form31::kCustomersPage);
    ASSERT_NE(widget, nullptr);
    Click(Child<QPushButton>(widget, "Command5(0)"));  // 編集解除: off
    EXPECT_EQ(Child<QPushButton>(widget, "Command5(0)")->text(), QStringLiteral("編集"));
    TypeInto(Child<QLineEdit>(widget, "Text10(0)"), "abc");
    EXPECT_EQ(form_->Text10[0].Text(), "");

    PressAndPicture(widget, Child<QPushButton>(widget, "Command3(1)"), "form31_register_outside_edit_mode.png");
    EXPECT_EQ(host_.LastMessage(), kNotInEditMode);
    EXPECT_EQ(host_.BeepCount(), 1);
}

}  // namespace
}  // namespace zorv
