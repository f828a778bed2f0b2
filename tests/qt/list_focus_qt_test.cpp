// A list's line is chosen by the user's press or key on it, never by the list gaining the focus.
// For every window that recalls from a list, in the real widgets on a copy of the sample company:
// with no line selected, the list given the focus by Tab, by a message box closing over the
// window, by the window coming back to the front and by a plain focus move keeps no line, and the
// window recalls nothing; a Down key and a click on the list still recall at once. And a voucher
// the journal or closing window let go (another connection changed it) is not swapped for the
// list's first voucher when the focus comes back: 更新 then writes nothing
// (build/artifacts/list_focus_*.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <string>

#include "books/form33.h"
#include "closing/form34.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_host.h"
#include "qt_test_support.h"
#include "sample_form9.h"
#include "sample_window.h"
#include "setup/form11.h"
#include "setup/form31.h"
#include "shell/shared_state.h"
#include "showing_host.h"

namespace zorv {
namespace {

using qt_test::LineCount;
using qt_test::LineIndex;

// What the user reads in a window, control by control: its boxes' and labels' texts and its
// check boxes (the lists are looked at on their own).
using Texts = std::map<std::string, std::string>;
Texts WindowTexts(const Window& window) {
    Texts texts;
    for (const Control* c : window.Controls()) {
        if (auto* box = dynamic_cast<const TextBox*>(c))
            texts[c->QualifiedName()] = box->Text();
        else if (auto* combo = dynamic_cast<const ComboBox*>(c))
            texts[c->QualifiedName()] = combo->Text();
        else if (auto* check = dynamic_cast<const CheckBox*>(c))
            texts[c->QualifiedName()] = std::to_string(check->Value());
        else if (c->Kind() == ControlKind::Label)
            texts[c->QualifiedName()] = static_cast<const CaptionedControl*>(c)->Caption();
    }
    return texts;
}

// The controls whose text differs, with the text before and after ("" when none does).
std::string Changes(const Texts& before, const Texts& after) {
    std::string changes;
    for (const auto& [name, text] : after)
        if (auto it = before.find(name); it == before.end() || it->second != text)
            changes += name + ": \"" + (it == before.end() ? "" : it->second) + "\" -> \"" + text + "\"\n";
    return changes;
}

ListBox* ListNamed(const Window& window, const std::string& name) {
    for (Control* c : window.Controls())
        if (c->QualifiedName() == name) return dynamic_cast<ListBox*>(c);
    return nullptr;
}

// The tab pages that hold a control brought to the front, as the user would.
void ShowPageOf(Control& control) {
    for (Control* c = &control; c->Container(); c = c->Container())
        if (c->Container()->Kind() == ControlKind::TabControl)
            static_cast<TabControl*>(c->Container())->UserSelectTab(c->ContainerPage());
    QApplication::processEvents();
}

void MakeActive(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

using qt::OpenForm9;
using qt::SampleWindow;

Window* OpenForm34(WindowManager& windows, const std::string&) {
    windows.Register<Form34>("Form34");
    auto& form = windows.Show<Form34>("Form34");
    form.SSTab1.UserSelectTab(0);
    return &form;
}
Window* OpenForm31(WindowManager& windows, const std::string&) {
    windows.Register("Form31", MakeForm31);
    return &windows.Show<Form31>("Form31");
}
Window* OpenForm33(WindowManager& windows, const std::string&) {
    windows.Register("Form33", MakeForm33);
    return &windows.Show<Form33>("Form33");
}
Window* OpenForm11(WindowManager& windows, const std::string& file) {
    windows.Register<Form11>("Form11");
    return OpenBankMaster(windows, file);
}

// The sample company stores no closing voucher and no closing template: two vouchers and two
// templates made closing ones give the closing window's lists their lines.
void MakeClosingLines(Database& db) {
    db.Execute(R"(UPDATE "T_仕訳" SET "決算仕訳" = 1 WHERE "伝票番号" IN ('260302090000', '260303090000'))");
    db.Execute(R"(UPDATE "T_仕訳定型" SET "決算仕訳" = 1 WHERE "仕訳ID" IN ('250401000001', '250401000002'))");
}

const DateTime kJournalDay{{2026, 5, 10}, 10, 0, 0};
const DateTime kClosingDay{{2026, 3, 31}, 17, 0, 0};
const DateTime kSetupDay{{2025, 6, 2}, 10, 0, 0};

struct RecallingList {
    const char* window;
    const char* list;
    DateTime now;
    SampleWindow<>::Preparation prepare;  // lines the sample lacks
    SampleWindow<>::Opener open;
};

const RecallingList kRecallingLists[] = {
    {"Form9", "List2", kJournalDay, nullptr, OpenForm9},   // the journal
    {"Form9", "List1", kJournalDay, nullptr, OpenForm9},   // the templates
    {"Form34", "List2", kClosingDay, MakeClosingLines, OpenForm34},  // the closing journal
    {"Form34", "List1", kClosingDay, MakeClosingLines, OpenForm34},  // the closing templates
    {"Form31", "List1", kSetupDay, nullptr, OpenForm31},   // templates
    {"Form31", "List4", kSetupDay, nullptr, OpenForm31},   // customers
    {"Form31", "List2", kSetupDay, nullptr, OpenForm31},   // accounts
    {"Form31", "List7", kSetupDay, nullptr, OpenForm31},   // company bank accounts
    {"Form31", "List5", kSetupDay, nullptr, OpenForm31},   // fixed assets
    {"Form33", "List2", kSetupDay, nullptr, OpenForm33},   // the ledger's accounts
    {"Form11", "List1", kSetupDay, nullptr, OpenForm11},   // banks
    {"Form11", "List2", kSetupDay, nullptr, OpenForm11},   // branches
};

TEST(ListFocusQt, AListGivenTheFocusChoosesNoLineAndRecallsNothing) {
    for (const RecallingList& row : kRecallingLists) {
        const std::string name = std::string(row.window) + "_" + row.list;
        SCOPED_TRACE(name);
        SampleWindow<> sample("list_focus_" + name, row.now, row.prepare, row.open);
        ASSERT_NE(sample.widget, nullptr) << sample.host.LastMessage();
        MakeActive(sample.widget);
        Window& form = *sample.window;
        ListBox* model = ListNamed(form, row.list);
        ASSERT_NE(model, nullptr);
        ShowPageOf(*model);
        auto* list = qt_test::Child<QListView>(sample.widget, row.list);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(LineCount(list), 1);
        ASSERT_EQ(model->ListIndex(), -1);
        sample.host.ClearRecord();
        const Texts texts = WindowTexts(form);

        auto expectNothingChosen = [&](const char* means) {
            SCOPED_TRACE(means);
            QApplication::processEvents();
            EXPECT_TRUE(list->hasFocus());
            EXPECT_EQ(model->ListIndex(), -1);
            EXPECT_FALSE(list->currentIndex().isValid()) << list->currentIndex().row();
            EXPECT_FALSE(list->selectionModel()->hasSelection());
            EXPECT_EQ(Changes(texts, WindowTexts(form)), "");
            EXPECT_TRUE(sample.host.Messages().empty()) << sample.host.LastMessage();
        };

        // Tab, from wherever the window's focus is, until the list has it.
        if (list->hasFocus()) QTest::keyClick(list, Qt::Key_Tab);
        for (size_t i = 0; i <= form.Controls().size() && !list->hasFocus(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Tab);
            QApplication::processEvents();
        }
        expectNothingChosen("Tab");

        {
            qt_test::AnsweredBoxes answers(QString::fromStdString("list_focus_" + name + "_box"));
            qt::QtHost().MsgBox("お知らせ", MsgButtons::Ok, {}, MsgIcon::Information);
        }
        expectNothingChosen("a message box closed over the window");

        QWidget other;
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        MakeActive(&other);
        MakeActive(sample.widget);
        expectNothingChosen("the window back at the front");

        list->clearFocus();
        list->setFocus(Qt::OtherFocusReason);
        expectNothingChosen("a focus move");

        EXPECT_TRUE(sample.widget->grabDesignArea().save(
            qt_test::ArtifactPath(QString::fromStdString("list_focus_" + name + ".png"))));

        // The user's key and click on the list still choose at once.
        QTest::keyClick(list, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(model->ListIndex(), 0);
        EXPECT_EQ(list->currentIndex().row(), 0);
        EXPECT_NE(Changes(texts, WindowTexts(form)), "") << "no recall on the Down key";
        const Texts first = WindowTexts(form);
        const int last = LineCount(list) - 1;  // of another voucher, template or register row
        list->scrollTo(LineIndex(list, last));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(LineIndex(list, last)).center());
        QApplication::processEvents();
        EXPECT_EQ(model->ListIndex(), last);
        EXPECT_EQ(list->currentIndex().row(), last);
        EXPECT_NE(Changes(first, WindowTexts(form)), "") << "no recall on the click";
    }
}

// The journal's rows as the file holds them, and the change history's count.
std::string StoredJournal(const std::string& file) {
    auto db = Database::Open(file);
    return db->QueryValue(R"(SELECT group_concat(rid || '|' || "伝票番号" || '|' || "追番" || '|' || "日付" || '|' ||
                                  ifnull("摘要", '') || '|' || ifnull("借方コード", '') || '|' || ifnull("貸方コード", '') || '|' ||
                                  ifnull("入金", '') || '|' || ifnull("出金", '') || '|' || "決算仕訳", char(10))
                             FROM (SELECT * FROM "T_仕訳" ORDER BY rid))")
               .Text() +
           "\nhistory " + db->QueryValue(R"(SELECT count(*) FROM "T_仕訳変更履歴")").Text();
}

struct VoucherWindow {
    const char* window;
    const char* journal;  // the list's query, in its order
    DateTime now;
    SampleWindow<>::Preparation prepare;
    SampleWindow<qt::ShowingHost>::Opener open;
};

TEST(ListFocusQt, AVoucherLetGoIsNotSwappedForTheFirstWhenTheFocusComesBack) {
    const VoucherWindow windows[] = {
        {"Form9", "Q_仕訳台帳", kJournalDay, nullptr, OpenForm9},
        {"Form34", "Q_決算仕訳台帳", kClosingDay, MakeClosingLines, OpenForm34},
    };
    for (const VoucherWindow& row : windows) {
        SCOPED_TRACE(row.window);
        const std::string name = std::string("list_focus_let_go_") + row.window;
        SampleWindow<qt::ShowingHost> sample(name, row.now, row.prepare, row.open);
        ASSERT_NE(sample.widget, nullptr) << sample.host.LastMessage();
        MakeActive(sample.widget);
        Window& form = *sample.window;
        ListBox* model = ListNamed(form, "List2");
        auto* journal = qt_test::Child<QListView>(sample.widget, "List2");
        auto* description = qt_test::Child<QLineEdit>(sample.widget, "Text1(0)");
        ASSERT_TRUE(model && journal && description);
        qt_test::Click(qt_test::Child<QPushButton>(sample.widget, "Command1(4)"));  // 編集
        ASSERT_TRUE(Shared().EditEnabled);

        // A voucher after the first recalled by a click.
        auto voucherAt = [&](int line) {
            return Database::Open(sample.file)
                ->QueryValue(std::string(R"(SELECT "伝票番号" FROM ")") + row.journal + R"(" LIMIT 1 OFFSET ?)", {line})
                .Text();
        };
        int line = 1;
        while (line < LineCount(journal) && voucherAt(line) == voucherAt(0)) ++line;
        ASSERT_LT(line, LineCount(journal));
        const std::string recalled = voucherAt(line);
        QTest::mouseClick(journal->viewport(), Qt::LeftButton, {}, journal->visualRect(LineIndex(journal, line)).center());
        QApplication::processEvents();
        ASSERT_EQ(model->ListIndex(), line);
        ASSERT_EQ(description->text().toStdString(),
                  Database::Open(sample.file)
                      ->QueryValue(R"(SELECT "摘要" FROM "T_仕訳" WHERE "伝票番号" = ? ORDER BY "追番" LIMIT 1)", {recalled})
                      .Text());
        ASSERT_TRUE(journal->hasFocus());

        // Another connection changes the recalled voucher; the window, back at the front, lets
        // it go with a word in a real message box.
        Database::Open(sample.file)
            ->Execute(R"(UPDATE "T_仕訳" SET "摘要" = "摘要" || '（別の画面で訂正）' WHERE "伝票番号" = ?)", {recalled});
        const std::string stored = StoredJournal(sample.file);
        const Texts grid = WindowTexts(form);
        sample.host.ClearRecord();
        sample.host.ShowNextMessage(sample.widget, qt_test::ArtifactPath(QString::fromStdString(name + ".png")));
        QWidget other;
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        MakeActive(&other);
        MakeActive(sample.widget);
        QApplication::processEvents();
        ASSERT_EQ(sample.host.Messages().size(), 1u);
        EXPECT_NE(sample.host.LastMessage().find("選択を外しました"), std::string::npos) << sample.host.LastMessage();

        // The focus back on the list after the box, then away and back again.
        auto expectLetGo = [&](const char* when) {
            SCOPED_TRACE(when);
            QApplication::processEvents();
            EXPECT_EQ(model->ListIndex(), -1);
            EXPECT_FALSE(journal->currentIndex().isValid()) << journal->currentIndex().row();
            EXPECT_FALSE(journal->selectionModel()->hasSelection());
            EXPECT_EQ(Changes(grid, WindowTexts(form)), "");
        };
        EXPECT_TRUE(journal->hasFocus());
        expectLetGo("after the box");
        qt_test::Click(description);
        journal->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(journal->hasFocus());
        expectLetGo("the focus back");

        // A correction stored with 更新 lands on no voucher.
        qt_test::TypeInto(description, QString::fromUtf8("訂正した摘要"));
        qt_test::Click(qt_test::Child<QPushButton>(sample.widget, "Command1(2)"));
        EXPECT_EQ(StoredJournal(sample.file), stored);
        EXPECT_EQ(sample.host.LastMessage().rfind("更新する仕訳が選ばれていないため", 0), 0u) << sample.host.LastMessage();
    }
}

}  // namespace
}  // namespace zorv
