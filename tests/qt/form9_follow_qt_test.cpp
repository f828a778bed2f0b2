// The journal window's list in the real widgets after 登録, 更新 and 削除, and when the window
// comes back to the front after another copy of the program stored a voucher: the view shows
// the model's lines, line for line, and equals a window opened afresh
// (build/artifacts/form9_follow_*.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "sample_form9.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::LineCount;
using qt_test::LineText;

std::vector<std::string> ModelLines(const ListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
    return lines;
}
std::vector<std::string> ViewLines(QListView* view) {
    std::vector<std::string> lines;
    for (int i = 0; i < LineCount(view); ++i) lines.push_back(LineText(view, i).toStdString());
    return lines;
}

TEST(Form9FollowQt, TheListFollowsEachPressAndAnotherWriterInTheRealWidgets) {
    qt::SampleForm9 sample("form9_follow", DateTime{{2025, 9, 12}, 10, 0, 0});
    ASSERT_TRUE(sample.exposed);
    ScriptedHost& host = sample.host;
    Form9& form = *sample.form;
    QWidget* widget = sample.widget;
    const std::string& copy = sample.file;
    auto* journal = widget->findChild<QListView*>("List2");
    ASSERT_NE(journal, nullptr);
    QTest::mouseClick(widget->findChild<QPushButton*>("Command1(4)"), Qt::LeftButton);  // 編集
    auto fresh = [&] {
        ScriptedHost freshHost;
        freshHost.SetNow(host.Now());
        WindowManager freshWindows(freshHost);
        RegisterForm9(freshWindows);
        std::vector<std::string> lines = ModelLines(freshWindows.Show<Form9>("Form9").List2);
        freshWindows.UnloadAll();
        freshWindows.Collect();
        return lines;
    };
    auto type = [&](const char* name, const QString& text) {
        qt_test::TypeInto(widget->findChild<QWidget*>(name), text);
    };

    // 登録 of a two-line voucher in the middle of the period.
    form.Combo2[0].setText("2025年");
    form.Combo2[1].setText("9月");
    form.Combo2[2].setText("12日");
    type("Text1(0)", QStringLiteral("事務用品"));
    type("Combo1(0)", QStringLiteral("716"));
    type("Combo7(0)", QStringLiteral("現金"));
    type("Text8(0)", QStringLiteral("3300"));
    host.ClearRecord();
    QTest::mouseClick(widget->findChild<QPushButton*>("Command1(1)"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(host.BusyCount(), 0);
    EXPECT_EQ(ModelLines(form.List2), fresh());
    EXPECT_EQ(ViewLines(journal), ModelLines(form.List2));
    int line = -1;
    for (int i = 0; i < form.List2.ListCount() && line < 0; ++i)
        if (form.List2.List(i).find("事務用品") != std::string::npos) line = i;
    ASSERT_GE(line, 0) << host.LastMessage() << " / " << form.Text1[0].Text() << " / " << form.Combo1[0].Text();
    journal->scrollTo(qt_test::LineIndex(journal, line));
    QApplication::processEvents();
    EXPECT_TRUE(widget->findChild<QWidget*>("Form9_canvas")->grab().toImage().save(
        qt_test::ArtifactPath("form9_follow_registered.png")));

    // 更新 of it, then 削除.
    form.List2.UserSelect(line);
    type("Text1(0)", QStringLiteral("事務用品（訂正）"));
    QTest::mouseClick(widget->findChild<QPushButton*>("Command1(2)"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ModelLines(form.List2), fresh());
    EXPECT_EQ(ViewLines(journal), ModelLines(form.List2));
    host.QueueAnswer(MsgResult::Yes);
    QTest::mouseClick(widget->findChild<QPushButton*>("Command1(3)"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ModelLines(form.List2), fresh());
    EXPECT_EQ(ViewLines(journal), ModelLines(form.List2));
    EXPECT_EQ(host.BusyCount(), 0);

    // Another copy of the program stores a voucher; the window, back at the front, shows it.
    {
        auto other = Database::Open(copy);
        other->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                          VALUES ('250912110000', 1, '2025-09-12', 'ほかのパソコンの仕訳', '716', (SELECT "勘定科目コード" FROM "T_勘定科目" WHERE "勘定科目名" = '現金'), 5500, 5500))");
    }
    form.Form_Activate();  // as the front end calls it when the window is activated
    QApplication::processEvents();
    EXPECT_EQ(host.BusyCount(), 1);
    EXPECT_EQ(ModelLines(form.List2), fresh());
    EXPECT_EQ(ViewLines(journal), ModelLines(form.List2));
    for (int i = 0; i < form.List2.ListCount(); ++i)
        if (form.List2.List(i).find("ほかのパソコンの仕訳") != std::string::npos) journal->scrollTo(qt_test::LineIndex(journal, i));
    QApplication::processEvents();
    EXPECT_TRUE(widget->findChild<QWidget*>("Form9_canvas")->grab().toImage().save(
        qt_test::ArtifactPath("form9_follow_other_writer.png")));
    // Nothing stored since: the activation reads nothing.
    host.ClearRecord();
    form.Form_Activate();
    EXPECT_EQ(host.BusyCount(), 0);

}

// Back at the front after another copy of the program stored a voucher and a template, in the
// real widgets: the journal view stays scrolled where the user left it, the template view shows
// the new template, and the template recalled into the grid stays selected with the grid as typed
// (build/artifacts/form9_follow_templates.png).
TEST(Form9FollowQt, BackAtTheFrontTheViewsKeepTheirPlaceAndShowTheNewTemplate) {
    qt::SampleForm9 sample("form9_follow_templates", DateTime{{2025, 9, 12}, 10, 0, 0});
    ASSERT_TRUE(sample.exposed);
    Form9& form = *sample.form;
    QWidget* widget = sample.widget;
    auto* journal = widget->findChild<QListView*>("List2");
    auto* templates = widget->findChild<QListView*>("List1");
    ASSERT_NE(journal, nullptr);
    ASSERT_NE(templates, nullptr);
    ASSERT_GT(LineCount(journal), 100);
    const int templateLines = LineCount(templates);
    ASSERT_GT(templateLines, 1);
    QTest::mouseClick(widget->findChild<QPushButton*>("Command1(4)"), Qt::LeftButton);  // 編集

    journal->verticalScrollBar()->setValue(60);  // the user scrolls the journal
    QApplication::processEvents();
    ASSERT_EQ(form.List2.TopIndex(), 60);
    QTest::mouseClick(templates->viewport(), Qt::LeftButton, {},
                      templates->visualRect(qt_test::LineIndex(templates, 1)).center());
    QApplication::processEvents();
    ASSERT_EQ(form.List1.ListIndex(), 1);
    const std::string recalled = form.Text1[0].Text();
    ASSERT_FALSE(recalled.empty());
    qt_test::TypeInto(widget->findChild<QWidget*>("Text1(0)"), QStringLiteral("入力中の摘要"));

    {
        auto other = Database::Open(sample.file);
        other->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金")
                          VALUES ('250401110000', 1, '2025-04-01', 'ほかのパソコンの仕訳', '716', '716', 5500, 5500))");
        other->Execute(R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "入金", "出金")
                          VALUES ('990101000000', 1, 'ほかのパソコンの定型', '716', '716', 0, 0))");
    }
    form.Form_Activate();  // as the front end calls it when the window is activated
    QApplication::processEvents();
    EXPECT_EQ(form.List2.TopIndex(), 60);
    EXPECT_EQ(journal->verticalScrollBar()->value(), 60);
    EXPECT_EQ(ViewLines(journal), ModelLines(form.List2));
    ASSERT_EQ(LineCount(templates), templateLines + 1);
    EXPECT_EQ(ViewLines(templates), ModelLines(form.List1));
    EXPECT_EQ(form.List1.ListIndex(), 1);
    EXPECT_TRUE(templates->selectionModel()->isSelected(qt_test::LineIndex(templates, 1)));
    EXPECT_EQ(form.Text1[0].Text(), "入力中の摘要");
    EXPECT_TRUE(widget->findChild<QWidget*>("Form9_canvas")->grab().toImage().save(
        qt_test::ArtifactPath("form9_follow_templates.png")));
}

}  // namespace
}  // namespace zorv
