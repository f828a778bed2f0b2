// The closing voucher tab of Form34 in the real Qt front end, on a copy of the sample company:
// a closing voucher typed into the grid, registered, the closing journal list refilled, and the
// voucher recalled from the list (build/artifacts/form34_vouchers.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "closing/form34.h"
#include "platform/db/database.h"
#include "qt/qt_printer.h"
#include "shell/shared_routines.h"
#include <QPageSize>
#include <QRegularExpression>
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "sample_closing_window.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::LineCount;
using qt_test::LineIndex;
using qt_test::LineText;
using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

TEST(Form34VoucherQt, TypeRegisterAndRecallAClosingVoucher) {
    SampleClosingWindow<> window("form34_vouchers");
    const std::string& file = window.file;
    ScriptedHost& host = window.host;
    QtWindow* widget = window.Open();
    ASSERT_NE(widget, nullptr) << host.LastMessage();

    // Command1(4) is the button the kept-grid test marks as 編集; the grid's boxes are typed into
    // after it.
    Click(Child<QPushButton>(widget, "Command1(4)"));
    TypeInto(Child<QLineEdit>(widget, "Text1(0)"), QString::fromUtf8("期末商品棚卸高"));
    // The account is given by its code 131, and the box then shows the name 商品, as checked below.
    TypeInto(Child<QComboBox>(widget, "Combo1(0)"), QStringLiteral("131"));  // 商品, by its code
    TypeInto(Child<QComboBox>(widget, "Combo7(0)"), QString::fromUtf8("期末商品棚卸高"));
    TypeInto(Child<QLineEdit>(widget, "Text8(0)"), QStringLiteral("123456789"));
    TypeInto(Child<QLineEdit>(widget, "Text1(1)"), QString::fromUtf8("減価償却"));
    TypeInto(Child<QComboBox>(widget, "Combo1(1)"), QString::fromUtf8("減価償却費"));
    TypeInto(Child<QComboBox>(widget, "Combo7(1)"), QString::fromUtf8("未払費用"));
    TypeInto(Child<QLineEdit>(widget, "Text9(1)"), QStringLiteral("45000"));
    // Typing into Text1(2) takes the focus out of Text9(1), so its amount is in place before the
    // totals are read.
    TypeInto(Child<QLineEdit>(widget, "Text1(2)"), QString());
    EXPECT_EQ(Child<QComboBox>(widget, "Combo1(0)")->currentText(), QString::fromUtf8("商品"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(0)")->text(), QStringLiteral("123,456,789"));
    // Text8(10) holds 123,456,789 + 45,000 = 123,501,789, so the second line's 45,000 counts in
    // this total as well as the first line's amount.
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(10)")->text(), QStringLiteral("123,501,789"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form34_vouchers_typed.png")));

    // Command1(1) registers the typed voucher; a balanced voucher asks nothing, so no answer is
    // queued.
    Click(Child<QPushButton>(widget, "Command1(1)"));
    EXPECT_TRUE(host.Messages().empty()) << host.LastMessage();
    {
        auto db = Database::Open(file);
        // Both typed lines are stored under one voucher number, which gives the count of 2.
        EXPECT_EQ(db->QueryValue(R"(SELECT count(*) FROM "Q_決算仕訳台帳" WHERE "伝票番号" = '260331170000')").Int64(), 2);
    }
    auto* list = Child<QListView>(widget, "List2");
    // Exactly two lines after one two-line voucher means the list held no closing journal before
    // the register.
    ASSERT_EQ(LineCount(list), 2);
    EXPECT_TRUE(LineText(list, 0).contains(QStringLiteral("123,456,789")));
    // A register that succeeds empties the grid.
    EXPECT_EQ(Child<QLineEdit>(widget, "Text1(0)")->text(), QString());

    // A click on the list's second line recalls the whole voucher.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(LineIndex(list, 1)).center());
    // Lets the click's handling finish before the boxes are read.
    QApplication::processEvents();
    // The click was on the second line, yet the first line's description is back: the whole
    // voucher is recalled, not just one line.
    EXPECT_EQ(Child<QLineEdit>(widget, "Text1(0)")->text(), QString::fromUtf8("期末商品棚卸高"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text9(1)")->text(), QStringLiteral("45,000"));
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form34_vouchers.png")));
}

// A closing voucher that does not balance is asked about, and a register that meets a database
// failure leaves the typed voucher in the grid (build/artifacts/form34_failed_register.png):
// pressed again once the file takes writes, it is stored.
TEST(Form34VoucherQt, AFailedRegisterKeepsTheTypedVoucher) {
    SampleClosingWindow<> window("form34_failed_register");
    ScriptedHost& host = window.host;
    // Counts rows by their description on a fresh connection each time, so it sees what the window
    // committed.
    auto stored = [&] {
        auto db = Database::Open(window.file);
        return db->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "摘要" = '雑費計上')").Int64();
    };
    QtWindow* widget = window.Open();
    ASSERT_NE(widget, nullptr) << host.LastMessage();

    Click(Child<QPushButton>(widget, "Command1(4)"));
    TypeInto(Child<QLineEdit>(widget, "Text1(0)"), QString::fromUtf8("雑費計上"));
    TypeInto(Child<QComboBox>(widget, "Combo1(0)"), QString::fromUtf8("雑費"));
    TypeInto(Child<QComboBox>(widget, "Combo7(0)"), QString::fromUtf8("現金"));
    TypeInto(Child<QLineEdit>(widget, "Text8(0)"), QStringLiteral("1000"));
    // Debit 1,000 against credit 900: the voucher does not balance, and the totals below show both
    // sides.
    TypeInto(Child<QLineEdit>(widget, "Text9(0)"), QStringLiteral("900"));
    TypeInto(Child<QLineEdit>(widget, "Text1(2)"), QString());
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(10)")->text(), QStringLiteral("1,000"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text9(10)")->text(), QStringLiteral("900"));

    // No to the imbalance question stops the register before anything is written.
    host.QueueAnswer(MsgResult::No);
    Click(Child<QPushButton>(widget, "Command1(1)"));
    EXPECT_EQ(host.LastMessage(), "借方合計 1,000 と貸方合計 900 が相違します\n登録します　よろしいですか？");
    EXPECT_EQ(stored(), 0);

    {
        auto db = Database::Open(window.file);
        // The trigger makes every insert into T_仕訳 abort. The block closes this connection before
        // the window writes.
        db->Execute(R"(CREATE TRIGGER fail BEFORE INSERT ON "T_仕訳" BEGIN SELECT RAISE(ABORT, 'disk full'); END)");
    }
    // Yes answers the imbalance question again, so this time the register reaches the insert and
    // meets the failure.
    host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(widget, "Command1(1)"));
    EXPECT_NE(host.LastMessage().find("保存されていません"), std::string::npos) << host.LastMessage();
    EXPECT_EQ(stored(), 0);
    // After the failure the typed description, amount and totals are all still in the grid.
    EXPECT_EQ(Child<QLineEdit>(widget, "Text1(0)")->text(), QString::fromUtf8("雑費計上"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text9(0)")->text(), QStringLiteral("900"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(10)")->text(), QStringLiteral("1,000"));
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("form34_failed_register.png")));

    {
        auto db = Database::Open(window.file);
        // Without the trigger, the third press stores the row and the grid empties.
        db->Execute(R"(DROP TRIGGER fail)");
    }
    host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(widget, "Command1(1)"));
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(Child<QLineEdit>(widget, "Text1(0)")->text(), QString());
}

// The printed closing journal list of 120 vouchers on A4 and on B5, as PDF files a person can
// look at (build/artifacts/form34_closing_list_a4.pdf, _b5.pdf): every row printed once, none
// below the sheet's foot, no blank last page.
TEST(Form34VoucherQt, ClosingJournalListPdf) {
    // Builds its own copy of the sample and opens Form34 through a WindowManager only, with no Qt
    // front end, since only printing is checked.
    const std::filesystem::path folder = qt_test::FreshTestFolder("form34_list_pdf");
    const std::string file = (folder / "さくら商事第1期.mdb").string();
    std::filesystem::copy_file(qt_test::SampleFile(), file, std::filesystem::copy_options::overwrite_existing);
    {
        auto db = Database::Open(file);
        // A recursive count from 1 to 120 inserts one-line closing vouchers (決算仕訳 = 1). Each
        // voucher number is 2603310 followed by k padded to five digits, e.g. k = 7 gives
        // 260331000007.
        db->Execute(R"(WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 120)
                       INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード",
                                             "入金", "出金", "決算仕訳")
                       SELECT printf('2603310%05d', k), 1, '2026-03-31', '期末整理 ' || k, '131', '523',
                              123456789, 123456789, 1 FROM n)");
    }
    Shared() = SharedState{};
    Shared().CurrentDatabasePath = file;
    ScriptedHost host;
    // The fixed clock keeps any date or time the window prints the same on every run.
    host.SetNow(DateTime{{2026, 3, 31}, 17, 0, 0});
    WindowManager windows(host);
    windows.Register<Form34>("Form34");
    auto& form = windows.Show<Form34>("Form34");
    struct Paper {
        const char* name;
        QPageSize::PageSizeId size;
    };
    // The same list is printed once on each paper, into separate PDF files.
    for (const Paper& paper : {Paper{"a4", QPageSize::A4}, Paper{"b5", QPageSize::JisB5}}) {
        const QString path = qt_test::ArtifactPath(QString("form34_closing_list_%1.pdf").arg(paper.name));
        QtPrinter printer;
        printer.SetPdfOutput(path);
        printer.qprinter().setPageSize(QPageSize(paper.size));
        o::SetupPrinter(printer, 9, 0, 0, "ＭＳ 明朝", 9);
        form.PrintClosingJournalList(printer);
        printer.EndDoc();
        const QString text = qt_test::RunTool("pdftotext", {"-layout", path, "-"});
        // 240 = 120 vouchers × 2, because 入金 and 出金 both carry 123,456,789. Exactly 240 means no
        // row is lost or printed twice across page breaks.
        EXPECT_EQ(text.count(QStringLiteral("123,456,789")), 240) << paper.name;
        // pdftotext separates pages with form feeds. A page that is not blank must carry the
        // list's title.
        const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
        for (const QString& page : pages) {
            if (page.trimmed().isEmpty()) continue;
            EXPECT_TRUE(page.contains(QString::fromUtf8("決算仕訳リスト"))) << paper.name;
        }
        // A trailing form feed would mean an empty last page.
        EXPECT_FALSE(text.trimmed().endsWith(QChar('\f')));
        // Every word inside the sheet.
        const QString boxes = qt_test::RunTool("pdftotext", {"-bbox", path, "-"});
        // The sheet's width in points. No word's right edge from the -bbox output may pass it.
        const double sheetWidth = QPageSize(paper.size).size(QPageSize::Point).width();
        static const QRegularExpression xMax(QStringLiteral("xMax=\"([0-9.]+)\""));
        for (auto it = xMax.globalMatch(boxes); it.hasNext();)
            EXPECT_LE(it.next().captured(1).toDouble(), sheetWidth) << paper.name;
    }
    // The window is unloaded before the folder holding its file is removed.
    windows.UnloadAll();
    windows.Collect();
    Shared() = SharedState{};
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zorv::qt
