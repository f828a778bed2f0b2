// The closing window in the real Qt front end, on a copy of the sample company: a closing voucher
// typed into the grid stays there when 決算処理 and 消費税精算仕訳登録 are pressed, and 登録 stores
// it as typed (build/artifacts/form34_grid_kept.png); 印刷 of the tab 決算報告書 as it opens, with
// nothing ticked, says what to tick in a real message box and prints nothing
// (build/artifacts/form34_closing_report_nothing_ticked.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "closing/form34.h"
#include "platform/db/database.h"
#include "qt_test_support.h"
#include "sample_closing_window.h"
#include "showing_host.h"

namespace zorv::qt {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::LineCount;
using qt_test::TypeInto;

TEST(Form34KeptGridQt, TheTypedVoucherStaysThroughTheRefreshAndTheSettlement) {
    SampleClosingWindow<> closing("form34_grid_kept");
    ScriptedHost& host = closing.host;
    QtWindow* widget = closing.Open();
    ASSERT_NE(widget, nullptr) << host.LastMessage();
    auto text = [widget](const char* name) { return Child<QLineEdit>(widget, name)->text(); };
    auto combo = [widget](const char* name) { return Child<QComboBox>(widget, name)->currentText(); };

    Click(Child<QPushButton>(widget, "Command1(4)"));  // 編集
    TypeInto(Child<QComboBox>(widget, "Combo2(2)"), QStringLiteral("30日"));
    TypeInto(Child<QLineEdit>(widget, "Text1(0)"), QString::fromUtf8("期末商品棚卸高"));
    TypeInto(Child<QComboBox>(widget, "Combo1(0)"), QStringLiteral("131"));  // 商品, by its code
    TypeInto(Child<QComboBox>(widget, "Combo7(0)"), QString::fromUtf8("期末商品棚卸高"));
    TypeInto(Child<QLineEdit>(widget, "Text8(0)"), QStringLiteral("1234567"));
    TypeInto(Child<QLineEdit>(widget, "Text1(1)"), QString::fromUtf8("減価償却"));
    TypeInto(Child<QComboBox>(widget, "Combo1(1)"), QString::fromUtf8("減価償却費"));
    TypeInto(Child<QComboBox>(widget, "Combo7(1)"), QString::fromUtf8("未払費用"));
    TypeInto(Child<QLineEdit>(widget, "Text9(1)"), QStringLiteral("45000"));  // the focus stays in the box
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();

    auto* list = Child<QListView>(widget, "List2");
    const int listed = LineCount(list);
    Click(Child<QPushButton>(widget, "Command1(12)"));  // 決算処理
    Click(Child<QPushButton>(widget, "Command1(5)"));   // 消費税精算仕訳登録 (外税: four lines)
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(LineCount(list), listed + 4);
    EXPECT_EQ(combo("Combo2(2)"), QStringLiteral("30日"));
    EXPECT_EQ(text("Text1(0)"), QString::fromUtf8("期末商品棚卸高"));
    EXPECT_EQ(combo("Combo1(0)"), QString::fromUtf8("商品"));
    EXPECT_EQ(text("Text8(0)"), QStringLiteral("1,234,567"));
    EXPECT_EQ(combo("Combo7(1)"), QString::fromUtf8("未払費用"));
    EXPECT_EQ(text("Text9(1)"), QStringLiteral("45,000"));
    EXPECT_EQ(text("Text8(10)"), QStringLiteral("1,279,567"));
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form34_grid_kept.png")));

    Click(Child<QPushButton>(widget, "Command1(1)"));  // 登録
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(text("Text1(0)"), QString());
    auto db = Database::Open(closing.file);
    auto stored = [&db](const char* where) {
        return db->QueryValue(std::string(R"(SELECT count(*) FROM "Q_決算仕訳台帳" WHERE )") + where).Int64();
    };
    EXPECT_EQ(stored(R"("日付" = '2026-03-30' AND "摘要" IN ('期末商品棚卸高', '減価償却') AND "入金" IN (1234567, 45000))"), 2);

    // Recalled from the list (its lines stand after the settlement's), edited, 決算処理 pressed
    // twice: the voucher stays selected in the list and 更新 rewrites it.
    ASSERT_EQ(LineCount(list), listed + 6);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(qt_test::LineIndex(list, 5)).center());
    QApplication::processEvents();
    EXPECT_EQ(text("Text1(1)"), QString::fromUtf8("減価償却"));
    TypeInto(Child<QLineEdit>(widget, "Text1(1)"), QString::fromUtf8("減価償却（車両）"));
    TypeInto(Child<QLineEdit>(widget, "Text1(2)"), QString());
    Click(Child<QPushButton>(widget, "Command1(12)"));
    Click(Child<QPushButton>(widget, "Command1(12)"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(text("Text1(1)"), QString::fromUtf8("減価償却（車両）"));
    EXPECT_EQ(list->currentIndex().row(), 4);  // the voucher's first line
    Click(Child<QPushButton>(widget, "Command1(2)"));  // 更新
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(stored(R"("摘要" = '減価償却（車両）' AND "入金" = 45000)"), 1);
    EXPECT_EQ(stored(R"("摘要" = '減価償却')"), 0);
    EXPECT_EQ(LineCount(list), listed + 6);

    // Passing through the boxes of a recalled voucher types nothing: another line recalls without
    // a question (none is answered here).
    auto clickLine = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(qt_test::LineIndex(list, row)).center());
        QApplication::processEvents();
    };
    clickLine(0);
    for (const char* box : {"Combo1(0)", "Text8(0)", "Combo7(0)", "Text9(0)", "Combo1(1)", "Text1(1)"})
        QTest::mouseClick(Child<QWidget>(widget, box), Qt::LeftButton);
    clickLine(4);
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_EQ(text("Text1(1)"), QString::fromUtf8("減価償却（車両）"));

    // Typed into and another line clicked: asked first; No keeps the typing and the list's
    // selection on the voucher being corrected.
    TypeInto(Child<QLineEdit>(widget, "Text1(1)"), QString::fromUtf8("減価償却（備品）"));
    TypeInto(Child<QLineEdit>(widget, "Text1(2)"), QString());
    host.QueueAnswer(MsgResult::No);
    clickLine(0);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.LastMessage(),
              "入力中の仕訳は登録も更新もされていません\n決算仕訳を呼び出すと、入力中の内容は消えます　よろしいですか？");
    EXPECT_EQ(text("Text1(1)"), QString::fromUtf8("減価償却（備品）"));
    EXPECT_EQ(list->currentIndex().row(), 4);
    EXPECT_TRUE(list->selectionModel()->isSelected(qt_test::LineIndex(list, 4)));
    EXPECT_FALSE(list->selectionModel()->isSelected(qt_test::LineIndex(list, 0)));
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form34_recall_declined.png")));
}

TEST(Form34KeptGridQt, TheClosingReportWithNothingTickedSaysWhatToTick) {
    SampleClosingWindow<ShowingHost> closing("form34_report_nothing_ticked");
    ShowingHost& host = closing.host;
    QtWindow* widget = closing.Open();
    ASSERT_NE(widget, nullptr) << host.LastMessage();
    closing.form->SSTab1.UserSelectTab(2);
    QApplication::processEvents();
    host.ClearRecord();
    host.ShowNextMessage(widget, qt_test::ArtifactPath("form34_closing_report_nothing_ticked.png"));
    Click(Child<QPushButton>(widget, "Command1(11)"));  // 印刷; no printer: a job would throw
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.LastMessage(),
              "印刷する書類が選択されていません\n「財務諸表」の表紙、貸借対照表、損益計算書、販売費及び一般管理費内訳書、"
              "製造原価報告書（製造業）、報告文、代表者名から、印刷する書類にチェックを付けてください");
    EXPECT_EQ(host.BeepCount(), 1);
}

}  // namespace
}  // namespace zorv::qt
