// The sample company's second period in the real Qt front end: the balance sheet right after the
// year update, with the year's result carried as 前期繰越利益, and right after a closing voucher
// typed into the grid moves it to 繰越利益剰余金, without 決算処理
// (build/artifacts/balance_sheet_second_period.png, balance_sheet_second_period_transferred.png),
// and the closing report's balance sheet printed then on A4 and on B5
// (balance_sheet_second_period_a4.pdf, _b5.pdf).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPageSize>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "closing/form34.h"
#include "closing/year_update.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "qt/qt_front_end.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

// The amount at the end of the list line (or printed line) that holds `label`; -1 without one.
long long AmountOn(const QStringList& lines, const QString& label) {
    // The first line containing the label wins. Everything after the label loses all but digits
    // and minus signs, so "… 2,563,950" gives 2563950.
    for (const QString& line : lines) {
        if (!line.contains(label)) continue;
        QString digits = line.mid(line.indexOf(label) + label.size());
        digits.remove(QRegularExpression("[^-0-9]"));
        return digits.toLongLong();
    }
    return -1;
}

QStringList Lines(QListView* list) {
    // Reads the list view's lines in display order through the test helper.
    QStringList lines;
    for (int i = 0; i < qt_test::LineCount(list); ++i) lines << qt_test::LineText(list, i);
    return lines;
}

TEST(BalanceSheetSecondPeriod, BalancesAfterTheYearUpdateAndAfterTheTransfer) {
    // The shared state is reset before and after, so this test neither sees nor leaves another's
    // database path.
    Shared() = SharedState{};
    const std::string first = qt_test::SampleCopy("balance_sheet_second_period");
    // The sample copy is the first period; the year update builds the second-period file, and
    // Form34 opens it through CurrentDatabasePath.
    const YearUpdatePlan plan = PlanYearUpdate(first);
    BuildNextPeriodFile(plan);
    Shared().CurrentDatabasePath = plan.targetPath;
    {
        ScriptedHost host;
        // A fixed clock keeps every date the form and its print take from the host the same on
        // every run.
        host.SetNow(DateTime{{2027, 3, 31}, 17, 0, 0});
        QtPrinter printer;
        host.SetPrinter(printer);
        WindowManager windows(host);
        qt_test::TestFrontEnd frontEnd(windows);
        windows.Register<Form34>("Form34");
        Form34& form = windows.Show<Form34>("Form34");
        QtWindow* widget = frontEnd.widgetFor(form);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        // Opening must say nothing; any message means the second-period file did not load as
        // expected.
        EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
        auto* capital = Child<QListView>(widget, "List4(2)");
        // Switches to page 4 and lets Qt process events so the widgets show the new figures. It
        // then checks Text2(0) against Text2(3), saves a picture of the form and returns the
        // capital list's lines.
        auto sheet = [&](const char* picture) {
            form.SSTab1.UserSelectTab(4);
            QApplication::processEvents();
            EXPECT_EQ(Child<QLineEdit>(widget, "Text2(0)")->text(), Child<QLineEdit>(widget, "Text2(3)")->text());
            EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath(picture)));
            return Lines(capital);
        };
        QStringList lines = sheet("balance_sheet_second_period.png");
        EXPECT_EQ(AmountOn(lines, QString::fromUtf8("前期繰越利益")), 2563950);
        EXPECT_EQ(AmountOn(lines, QString::fromUtf8("当期純")), -1);  // no voucher yet: no result
        EXPECT_EQ(Child<QLineEdit>(widget, "Text2(0)")->text(), QStringLiteral("27,001,930"));

        form.SSTab1.UserSelectTab(0);
        QApplication::processEvents();
        // Edit mode first, then a voucher moving the amount between the two accounts; Text1(1) is
        // typed empty.
        Click(Child<QPushButton>(widget, "Command1(4)"));  // 編集
        TypeInto(Child<QLineEdit>(widget, "Text1(0)"), QString::fromUtf8("前期繰越利益の振替"));
        TypeInto(Child<QComboBox>(widget, "Combo1(0)"), QString::fromUtf8("前期繰越利益"));
        TypeInto(Child<QComboBox>(widget, "Combo7(0)"), QString::fromUtf8("繰越利益剰余金"));
        TypeInto(Child<QLineEdit>(widget, "Text8(0)"), QStringLiteral("2563950"));
        TypeInto(Child<QLineEdit>(widget, "Text1(1)"), QString());
        Click(Child<QPushButton>(widget, "Command1(1)"));  // 登録
        // Registering the voucher must raise no message.
        EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
        lines = sheet("balance_sheet_second_period_transferred.png");
        // The amount now sits under 繰越利益剰余金, the 前期繰越利益 line is gone, and the total is unchanged.
        EXPECT_EQ(AmountOn(lines, QString::fromUtf8("繰越利益剰余金")), 2563950);
        EXPECT_EQ(AmountOn(lines, QString::fromUtf8("前期繰越利益")), -1);
        EXPECT_EQ(AmountOn(lines, QString::fromUtf8("負債、資本合計")), 27001930);

        // The closing report's balance sheet, printed right after the voucher.
        form.SSTab1.UserSelectTab(2);
        form.Check2[2].UserClick();
        for (bool b5 : {false, true}) {
            const QString pdf = qt_test::ArtifactPath(b5 ? "balance_sheet_second_period_b5.pdf"
                                                         : "balance_sheet_second_period_a4.pdf");
            // The old PDF is removed so the exists check proves this pass wrote it.
            QFile::remove(pdf);
            printer.qprinter().setPageSize(QPageSize(b5 ? QPageSize::JisB5 : QPageSize::A4));
            printer.SetPdfOutput(pdf);
            form.Option2[b5 ? 1 : 0].UserClick();
            // The queued Yes answers the question the print command puts; without it the scripted
            // host would throw.
            host.QueueAnswer(MsgResult::Yes);
            form.Command1[11].Press();
            ASSERT_TRUE(QFile::exists(pdf));
            // pdftotext with -layout keeps each printed line on one text line, so AmountOn reads
            // the paper as it reads list lines.
            const QStringList paper = qt_test::RunTool("pdftotext", {"-layout", pdf, "-"}).split('\n');
            EXPECT_EQ(AmountOn(paper, QString::fromUtf8("繰越利益剰余金")), 2563950) << b5;
            EXPECT_EQ(AmountOn(paper, QString::fromUtf8("負債、資本合計")), 27001930) << b5;
            EXPECT_EQ(AmountOn(paper, QString::fromUtf8("前期繰越利益")), -1) << b5;
        }
        // Windows are unloaded and collected while the host and printer in this block still exist.
        windows.UnloadAll();
        windows.Collect();
    }
    // Removes the folder of the sample copy, with both period files.
    std::filesystem::remove_all(std::filesystem::path(first).parent_path());
    Shared() = SharedState{};
}

}  // namespace
}  // namespace zorv::qt
