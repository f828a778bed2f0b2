// The year update on the real widgets: the sample company's next period from the main menu.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "books/form33.h"
#include "closing/form37.h"
#include "platform/db/database.h"
#include "platform/text/format.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/form1.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::LineCount;
using qt_test::LineText;

// Each step runs through the menu's own controls, so one case covers the whole chain: the year
// update, the new file, the menu's list, and both printouts of the new period's general ledger.
TEST(Form37Qt, TheMenusYearUpdateMakesTheSampleCompanysSecondPeriod) {
    // The menu finds the sample company through the open-file dialog.
    const std::filesystem::path folder = qt_test::FreshTestFolder("form37_qt");
    // The copy is named as the first period, so the update is expected to write the second
    // period's file beside it in the same folder.
    const std::filesystem::path first = folder / "さくら商事第1期.mdb";
    std::filesystem::copy_file(qt_test::SampleFile(), first);
    // The shared state is global, so it is reset here and again at the end to keep other tests
    // from seeing this one's values.
    Shared() = SharedState{};
    ScriptedHost host;
    host.SetCurrentFolder(folder.string());
    // The queued file answers the open-file dialog, which is asked when the menu is shown, so it
    // must be queued before Show.
    host.QueueOpenFile(first.string());
    WindowManager windows(host);
    qt_test::TestFrontEnd frontEnd(windows);
    windows.Register<Form1>("Form1");
    windows.Register<Form37>("Form37");
    windows.Register<Form33>("Form33");
    Form1& menu = windows.Show<Form1>("Form1");
    ASSERT_EQ(menu.PeriodFileNames().size(), 1u);

    // Command2(5) on the menu opens Form37, which is then found by the name it was registered
    // under.
    menu.FindControl("Command2(5)")->UserClick();
    auto* form = dynamic_cast<Form37*>(windows.Find("Form37"));
    ASSERT_NE(form, nullptr) << host.LastMessage();
    QtWindow* widget = frontEnd.widgetFor(*form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // Every caption is shown whole.
    for (auto* label : widget->findChildren<QLabel*>())
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form37.png")));

    // The Yes answers the confirmation that Command1[0] asks before it writes the next period.
    host.QueueAnswer(MsgResult::Yes);
    form->Command1[0].UserClick();
    EXPECT_EQ(host.LastMessage(), Form37::kDone);
    ASSERT_TRUE(std::filesystem::exists(folder / "さくら商事第2期.mdb"));
    {
        // The opening balances of the new period balance, as the sample's did.
        auto next = Database::Open((folder / "さくら商事第2期.mdb").string());
        // A debit account (借貸区分 0) adds its opening balance and any other subtracts it, so a sum
        // of 0 means debits equal credits over the accounts in use.
        EXPECT_EQ(next->QueryValue(R"(SELECT sum(CASE "借貸区分" WHEN 0 THEN "期首残高" ELSE -"期首残高" END)
                                      FROM "T_勘定科目" WHERE "適用" <> 0)")
                      .Int64(),
                  0);
        EXPECT_EQ(next->QueryValue(R"(SELECT "会計年度" FROM "会計設定")").Int64(), 2);
    }
    // The menu's list of period files now holds both names, first period first.
    EXPECT_EQ(menu.PeriodFileNames(), (std::vector<std::string>{"さくら商事第1期.mdb", "さくら商事第2期.mdb"}));
    QtWindow* menuWidget = frontEnd.widgetFor(menu);
    auto* list = menuWidget->findChild<QListView*>("List1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(LineCount(list), 2);
    // Row 1 is the second line, the new period.
    EXPECT_TRUE(LineText(list, 1).contains(QString::fromUtf8("第2期"))) << LineText(list, 1).toStdString();
    EXPECT_TRUE(menuWidget->grabDesignArea().save(qt_test::ArtifactPath("form37_menu_after.png")));

    // The new period's general ledger before any voucher (build/artifacts/form33_second_period_*):
    // every account in use with an opening balance prints, its opening line first, on a sheet of
    // its own under 全元帳 and one after another under 全元帳（改ページなし）.
    std::vector<std::pair<QString, QString>> balances;  // name, opening balance as printed
    {
        auto next = Database::Open((folder / "さくら商事第2期.mdb").string());
        auto accounts = next->OpenRecordset(R"(SELECT "勘定科目名", "期首残高" FROM "Q_使用勘定科目表"
                                               WHERE "期首残高" <> 0 AND "勘定科目名" <> '')");
        for (; !accounts->Eof(); accounts->MoveNext())
            balances.emplace_back(QString::fromStdString(accounts->Text("勘定科目名")),
                                  QString::fromStdString(Format(accounts->Int64("期首残高"), kAmount)));
    }
    // At least two accounts are needed because balances[1] is read below.
    ASSERT_GT(balances.size(), 10u);
    QtPrinter printer;
    host.SetPrinter(printer);
    // Selecting row 1 makes the ledger open on the second period's file, not the first.
    static_cast<ListBox&>(*menu.FindControl("List1")).UserSelect(1);
    menu.FindControl("Command2(3)")->UserClick();
    auto* ledger = dynamic_cast<Form33*>(windows.Find("Form33"));
    ASSERT_NE(ledger, nullptr) << host.LastMessage();
    QtWindow* ledgerWidget = frontEnd.widgetFor(*ledger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ledgerWidget));
    for (int i = 0; i < ledger->List2.ListCount(); ++i)
        if (QString::fromStdString(ledger->List2.List(i)) == balances[1].first) ledger->List2.UserSelect(i);
    // With no vouchers yet, the account's ledger holds only its opening line.
    ASSERT_EQ(ledger->List1.ListCount(), 1);
    ledger->SSTab1.UserSelectTab(1);
    EXPECT_TRUE(ledgerWidget->grabDesignArea().save(qt_test::ArtifactPath("form33_second_period_ledger.png")));
    // Choice 1 is 全元帳, one sheet per account; choice 2 is 全元帳（改ページなし）, with accounts following one
    // another.
    for (int choice : {1, 2}) {
        SCOPED_TRACE(choice);
        const QString pdf = qt_test::ArtifactPath(choice == 1 ? "form33_second_period_all_ledgers.pdf"
                                                              : "form33_second_period_all_ledgers_continuous.pdf");
        // Removing the old PDF keeps a stale file from passing the checks.
        QFile::remove(pdf);
        printer.SetPdfOutput(pdf);
        ledger->Option1[choice].UserClick();
        host.QueueAnswer(MsgResult::Yes);
        ledger->Command1[1].UserClick();
        // pdftotext writes the text to standard output and marks each page end with a form feed,
        // so splitting on it gives one string per page.
        const QStringList pages = qt_test::RunTool("pdftotext", {"-layout", pdf, "-"}).split('\f', Qt::SkipEmptyParts);
        const QString text = pages.join('\n');
        if (choice == 1) EXPECT_EQ(static_cast<std::size_t>(pages.size()), balances.size());
        else EXPECT_LT(static_cast<std::size_t>(pages.size()), balances.size());
        // Each search starts where the previous account's opening line ended, so the accounts must
        // appear in the same order as the recordset.
        qsizetype from = 0;
        for (std::size_t a = 0; a < balances.size(); ++a) {
            const auto& [name, opening] = balances[a];
            // The account's header, then its opening line with its balance, in the ledger's order.
            const qsizetype header =
                text.indexOf(QRegularExpression(QString::fromUtf8("総勘定元帳\\s+") + QRegularExpression::escape(name) + "\\s"), from);
            ASSERT_GE(header, 0) << name.toStdString();
            const qsizetype line = text.indexOf(QString::fromUtf8("前期より繰り越し"), header);
            ASSERT_GE(line, 0) << name.toStdString();
            const qsizetype end = text.indexOf('\n', line);
            // The opening line, trimmed, must end with the balance formatted with kAmount, as it
            // is printed.
            EXPECT_TRUE(text.mid(line, end - line).trimmed().endsWith(opening)) << name.toStdString();
            if (choice == 1) EXPECT_TRUE(pages[static_cast<qsizetype>(a)].contains(name + " ")) << name.toStdString();
            from = end;
        }
    }
    // Unloading and collecting the windows before the reset leaves no window holding the shared
    // state.
    windows.UnloadAll();
    windows.Collect();
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv::qt
