// The books window and the general ledger in the Qt front end on the sample company: pictures
// of the cash-book and bank-book tabs and of the ledger, and their prints as PDF files, kept
// in the artifacts folder for a person to look at.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "books/form14.h"
#include "books/form33.h"
#include "platform/db/database.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt/qt_printer.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv {
namespace {

using qt_test::LineCount;
using qt_test::LineIndex;
using qt_test::ArtifactPath;

// Pages of a PDF file by pdfinfo; 0 when it cannot be read.
int PdfPages(const QString& path) {
    QProcess process;
    process.start("pdfinfo", {path});
    if (!process.waitForFinished(30000)) return 0;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

class BooksWindowsQtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A copy of the sample company's period file: the books window writes 現残高.
        // One file per test: CTest runs the tests of this fixture side by side.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path_ = (qt_test::TestTmpFolder() / ("books_qt_" + test + "_さくら商事第1期.mdb")).string();
        std::filesystem::copy_file(qt_test::SampleFile(), path_,
                                   std::filesystem::copy_options::overwrite_existing);
        Shared().CurrentDatabasePath = path_;
        host_.SetNow({{2025, 3, 31}, 17, 30, 0});
        host_.SetPrinter(printer_);
        windows_.Register("Form14", MakeForm14);
        windows_.Register("Form33", MakeForm33);
    }
    void TearDown() override {
        windows_.UnloadAll();
        windows_.Collect();
        Shared().SharedDatabase.reset();
        std::filesystem::remove(path_);
    }
    void Snap(Window& window, const QString& fileName) {
        qt::QtWindow* widget = frontEnd_.widgetFor(window);
        ASSERT_NE(widget, nullptr);
        QTest::qWait(50);
        QImage image = widget->grabDesignArea().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(ArtifactPath(fileName)));
    }

    // Runs a print with its question answered Yes into a PDF file; returns its pages.
    int PrintToPdf(const QString& fileName, CommandButton& button) {
        QString pdf = ArtifactPath(fileName);
        QFile::remove(pdf);
        printer_.SetPdfOutput(pdf);
        host_.QueueAnswer(MsgResult::Yes);
        button.UserClick();
        return PdfPages(pdf);
    }

    std::string path_;
    ScriptedHost host_;
    QtPrinter printer_;
    WindowManager windows_{host_};
    qt_test::TestFrontEnd frontEnd_{windows_};
};

TEST_F(BooksWindowsQtTest, CashAndBankBooksOnScreenAndOnPaper) {
    Form14& form = windows_.Show<Form14>("Form14");
    ASSERT_GT(form.List1.ListCount(), 1);
    form.SSTab1.UserSelectTab(0);
    Snap(form, "form14_cash_book.png");
    form.SSTab1.UserSelectTab(1);
    Snap(form, "form14_bank_book.png");

    form.SSTab1.UserSelectTab(6);
    form.Check1[0].UserClick();
    form.Check1[1].UserClick();
    EXPECT_GT(PrintToPdf("form14_cash_and_bank_books.pdf", form.Command1[0]), 1);
}

// The receivables and payables lists and two partners' journals as drawn: the lists open with
// their accounts' opening balance and end at the balance the file sums for the period's end; a
// customer's and a supplier's journal end at what stands open with each.
TEST_F(BooksWindowsQtTest, ReceivablesPayablesAndPartnersJournalsEndAtWhatTheFileSums) {
    Form14& form = windows_.Show<Form14>("Form14");
    qt::QtWindow* widget = frontEnd_.widgetFor(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    auto db = Database::Open(path_);
    auto sum = [&](const std::string& sql, const std::vector<Value>& params) {
        return db->QueryValue(sql, params).Int64();
    };
    // The last line's balance as the list view draws it, from the column's first byte.
    auto lastBalance = [&](const char* name, std::size_t column) {
        auto* list = widget->findChild<QListView*>(name);
        EXPECT_NE(list, nullptr);
        if (list == nullptr || LineCount(list) == 0) return QString();
        std::string line = Utf8ToCp932(qt_test::LineText(list, LineCount(list) - 1).toStdString());
        return QString::fromStdString(Cp932ToUtf8(line.substr(column, 14))).trimmed();
    };
    constexpr std::size_t kSubLedgerBalance = 117, kPartnerBalance = 99;
    auto amount = [](std::int64_t value) { return QString::fromStdString(Format(value, kAmount)); };

    // The period-end balance of the accounts named, by their side.
    const std::string periodEnd =
        R"(SELECT coalesce(sum("期首残高"), 0) + ? * (
             (SELECT coalesce(sum("入金"), 0) FROM "T_仕訳" WHERE "借方コード" IN (SELECT "勘定科目コード" FROM "T_勘定科目" WHERE "勘定科目名" = ?))
           - (SELECT coalesce(sum("出金"), 0) FROM "T_仕訳" WHERE "貸方コード" IN (SELECT "勘定科目コード" FROM "T_勘定科目" WHERE "勘定科目名" = ?)))
           FROM "T_勘定科目" WHERE "勘定科目名" = ? AND "適用" <> 0)";
    // The pictures show the lists' ends, where their balances stand at the period's end.
    auto showEnd = [&](const char* name) {
        if (auto* list = widget->findChild<QListView*>(name)) list->scrollToBottom();
    };
    for (const char* list : {"List3(0)", "List3(1)", "List3(2)", "List3(3)"}) showEnd(list);
    form.SSTab1.UserSelectTab(2);
    Snap(form, "form14_purchases_payables.png");
    EXPECT_EQ(lastBalance("List3(3)", kSubLedgerBalance),
              amount(sum(periodEnd, {-1, "買掛金", "買掛金", "買掛金"})));
    form.SSTab1.UserSelectTab(3);
    Snap(form, "form14_sales_receivables.png");
    EXPECT_EQ(lastBalance("List3(2)", kSubLedgerBalance),
              amount(sum(periodEnd, {1, "売掛金", "売掛金", "売掛金"})));

    // A partner's open amount: its lines on 売掛金 or 買掛金, sided by the account.
    const std::string open =
        R"(SELECT coalesce(sum(CASE WHEN a."勘定科目名" = ? THEN j."入金" ELSE 0 END), 0)
                - coalesce(sum(CASE WHEN c."勘定科目名" = ? THEN j."出金" ELSE 0 END), 0)
             FROM "T_仕訳" j LEFT JOIN "T_勘定科目" a ON a."勘定科目コード" = j."借方コード"
                  LEFT JOIN "T_勘定科目" c ON c."勘定科目コード" = j."貸方コード" WHERE j."取引先" = ?)";
    struct Partner {
        const char* name;
        const char* account;
        int sign;
        const char* picture;
    };
    const Partner partners[] = {{"株式会社ひかり商会", "売掛金", 1, "form14_partner_customer.png"},
                                {"株式会社あおば文具", "買掛金", -1, "form14_partner_supplier.png"}};
    form.SSTab1.UserSelectTab(5);
    for (const Partner& p : partners) {
        SCOPED_TRACE(p.name);
        form.Combo1.UserEdit(p.name);
        form.Command1[2].UserClick();
        ASSERT_GT(form.List4.ListCount(), 1);
        // Its first line says what the balance counts: the period's lines from 0.
        EXPECT_NE(form.List4.List(0).find("当期の仕訳のみ（前期からの残高を含まず０から）"), std::string::npos);
        Snap(form, QString(p.picture).replace(".png", "_first_line.png"));
        showEnd("List4");
        Snap(form, p.picture);
        EXPECT_EQ(lastBalance("List4", kPartnerBalance),
                  amount(p.sign * sum(open, {p.account, p.account, p.name})));
    }
}

// The cash book alone on A4 portrait (build/artifacts/form14_cash_book_a4.pdf): every word
// within the printable area, the bank and branch names included, and every row on a page.
TEST_F(BooksWindowsQtTest, CashBookOnA4StaysOnTheSheet) {
    Form14& form = windows_.Show<Form14>("Form14");
    const int rows = form.List1.ListCount() - 1;  // less the opening line
    ASSERT_GT(rows, 78);
    form.SSTab1.UserSelectTab(6);
    form.Check1[0].UserClick();
    printer_.qprinter().setPageSize(QPageSize(QPageSize::A4));
    printer_.qprinter().setPageOrientation(QPageLayout::Portrait);
    const QString pdf = ArtifactPath("form14_cash_book_a4.pdf");
    EXPECT_GT(PrintToPdf("form14_cash_book_a4.pdf", form.Command1[0]), 1);
    EXPECT_EQ(printer_.fontSize(), 9);

    const QRectF area = printer_.qprinter().pageLayout().paintRect(QPageLayout::Point);
    const int words = qt_test::ExpectWordsWithin(pdf, area);
    EXPECT_GT(words, 500);
    // Each row's line shows its balance after an amount and a dash column.
    const QString text = qt_test::RunTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(static_cast<int>(text.count(QStringLiteral("--------------"))), rows);
}

// The columns of a row of a list as drawn: the first and the last pixel of ink between two
// x positions (list coordinates), or -1.
std::pair<int, int> InkSpan(QListView* list, int row, int from, int to) {
    QImage image = list->grab().toImage();
    QRect item = list->visualRect(LineIndex(list, row)).translated(list->viewport()->pos());
    std::pair<int, int> span{-1, -1};
    for (int x = std::max(0, from); x < std::min(to, image.width()); ++x)
        for (int y = item.top(); y <= item.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (span.first < 0) span.first = x;
                span.second = x;
                break;
            }
    return span;
}

TEST_F(BooksWindowsQtTest, PageControlsStandWhereTheLayoutPutsThemAndColumnsUnderTheirHeadings) {
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        WindowManager windows(host_);
        qt_test::TestFrontEnd frontEnd(windows, scale);
        windows.Register("Form14", MakeForm14);
        Form14& form = windows.Show<Form14>("Form14");
        qt::QtWindow* widget = frontEnd.widgetFor(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        auto* tabs = widget->findChild<QTabWidget*>("SSTab1");
        ASSERT_NE(tabs, nullptr);

        // A control on a page stands at its place from the tab control's corner, below the tabs;
        // its right edge is where the layout's edge falls, not its width added in pixels.
        for (int page : {0, 3, 5}) {
            form.SSTab1.UserSelectTab(page);
            QApplication::processEvents();
            for (Control* c : form.Controls()) {
                if (c->Container() != &form.SSTab1 || c->ContainerPage() != page) continue;
                QRect at(widget->widgetFor(*c)->mapTo(tabs, QPoint(0, 0)), widget->widgetFor(*c)->size());
                EXPECT_EQ(at.topLeft(), QPoint(widget->px(c->Left()), widget->px(c->Top())))
                    << c->QualifiedName();
                EXPECT_EQ(at.right() + 1, widget->px(c->Left() + c->Width())) << c->QualifiedName();
                EXPECT_GT(at.y(), tabs->tabBar()->geometry().bottom()) << c->QualifiedName();
            }
        }

        // The cash book's dated first row: its date starts at the left of the heading "日付",
        // its balance ends at the right of "残高".
        form.SSTab1.UserSelectTab(0);
        QApplication::processEvents();
        auto* list = widget->findChild<QListView*>("List1");
        ASSERT_GT(LineCount(list), 1);
        auto headingSpan = [&](const char* name) {
            QRect r = widget->findChild<QLabel*>(name)->geometry().translated(-list->pos());
            return std::pair{r.left(), r.right()};
        };
        auto [dateLeft, dateRight] = headingSpan("Label2(0)");
        EXPECT_NEAR(InkSpan(list, 1, 0, dateRight).first, dateLeft, 1);
        auto [balanceLeft, balanceRight] = headingSpan("Label2(6)");
        EXPECT_NEAR(InkSpan(list, 1, balanceLeft, balanceRight + 1).second, balanceRight, 1);
        windows.UnloadAll();
        windows.Collect();
    }
}

TEST_F(BooksWindowsQtTest, GeneralLedgerOnScreenAndAllLedgersOnPaper) {
    Form33& form = windows_.Show<Form33>("Form33");
    ASSERT_GT(form.List2.ListCount(), 0);
    form.List2.UserSelect(0);
    // The frame lies over the title label that its corner overlaps, as over every label.
    qt::QtWindow* widget = frontEnd_.widgetFor(form);
    QWidget* frame = widget->widgetFor(form.Frame1);
    QWidget* title = widget->widgetFor(form.Label2[0]);
    ASSERT_TRUE(frame->geometry().intersects(title->geometry()));
    const QObjectList& stack = frame->parentWidget()->children();
    EXPECT_GT(stack.indexOf(frame), stack.indexOf(title));
    Snap(form, "form33_accounts.png");
    form.SSTab1.UserSelectTab(1);
    Snap(form, "form33_ledger.png");
    // The ledger's list has the focus with no line chosen: its view shows no line as current.
    auto* ledger = widget->findChild<QListView*>("List1");
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->hasFocus());
    EXPECT_EQ(ledger->currentIndex().row(), form.List1.ListIndex());

    form.Option1[1].UserClick();
    EXPECT_GT(PrintToPdf("form33_all_ledgers.pdf", form.Command1[1]), 1);
}

// The sample company with a sale (2026-04-10) and a purchase (2026-04-11) of the next period on
// account, entered before the closing: the receivables and payables lists, the ledger on screen
// and on paper (build/artifacts/form14_next_period_*.png, form33_next_period_*) end at the
// balance the file sums over the period's rows, without the next period's vouchers.
TEST_F(BooksWindowsQtTest, NextPeriodsVouchersStayOutOfTheListsAndTheLedger) {
    {
        auto db = Database::Open(path_);
        db->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                       VALUES ('260410090000', 1, '2026-04-10', '翌期の掛売上', '112', '501', 100000, 100000, 0),
                              ('260411090000', 1, '2026-04-11', '翌期の掛仕入', '522', '302', 50000, 50000, 0))");
    }
    auto db = Database::Open(path_);
    // The period-end balance of an account: its opening and the period's rows, by its side.
    auto periodEnd = [&](const char* code) {
        return db->QueryValue(
                     R"(SELECT a."期首残高" + CASE a."借貸区分" WHEN 0 THEN 1 ELSE -1 END * (
                          (SELECT coalesce(sum(j."入金"), 0) FROM "T_仕訳" j WHERE j."借方コード" = a."勘定科目コード"
                              AND j."日付" BETWEEN s."会計期間開始日" AND s."会計期間終了日")
                        - (SELECT coalesce(sum(j."出金"), 0) FROM "T_仕訳" j WHERE j."貸方コード" = a."勘定科目コード"
                              AND j."日付" BETWEEN s."会計期間開始日" AND s."会計期間終了日"))
                        FROM "T_勘定科目" a, "会計設定" s WHERE a."勘定科目コード" = ?)",
                     {code})
            .Int64();
    };
    const std::int64_t receivables = periodEnd("112"), payables = periodEnd("302");
    EXPECT_EQ(receivables, 7763250);
    EXPECT_EQ(payables, 5723520);
    auto amount = [](std::int64_t value) { return QString::fromStdString(Format(value, kAmount)); };
    // The last line's balance as the list view draws it, from the column's first byte.
    auto lastBalance = [](qt::QtWindow* widget, const char* name, std::size_t column) {
        auto* list = widget->findChild<QListView*>(name);
        EXPECT_NE(list, nullptr);
        if (list == nullptr || LineCount(list) == 0) return QString();
        list->scrollToBottom();
        std::string line = Utf8ToCp932(qt_test::LineText(list, LineCount(list) - 1).toStdString());
        return QString::fromStdString(Cp932ToUtf8(line.substr(column, 14))).trimmed();
    };

    Form14& books = windows_.Show<Form14>("Form14");
    qt::QtWindow* booksWidget = frontEnd_.widgetFor(books);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(booksWidget));
    EXPECT_EQ(lastBalance(booksWidget, "List3(3)", 117), amount(payables));
    EXPECT_EQ(lastBalance(booksWidget, "List3(2)", 117), amount(receivables));
    books.SSTab1.UserSelectTab(2);
    Snap(books, "form14_next_period_payables.png");
    books.SSTab1.UserSelectTab(3);
    Snap(books, "form14_next_period_receivables.png");
    windows_.UnloadAll();
    windows_.Collect();

    Form33& ledger = windows_.Show<Form33>("Form33");
    qt::QtWindow* ledgerWidget = frontEnd_.widgetFor(ledger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ledgerWidget));
    int line = 0;
    while (line < ledger.List2.ListCount() && ledger.List2.List(line) != "売掛金") ++line;
    ASSERT_LT(line, ledger.List2.ListCount());
    ledger.List2.UserSelect(line);
    EXPECT_EQ(lastBalance(ledgerWidget, "List1", 117), amount(receivables));
    ledger.SSTab1.UserSelectTab(1);
    Snap(ledger, "form33_next_period_receivables.png");
    EXPECT_GT(PrintToPdf("form33_next_period_receivables.pdf", ledger.Command1[1]), 0);
    const QString text =
        qt_test::RunTool("pdftotext", {"-layout", ArtifactPath("form33_next_period_receivables.pdf"), "-"});
    EXPECT_FALSE(text.contains(QStringLiteral("翌期の掛売上")));
    // The last row's balance (a row's bank stands on a line of its own under it).
    QString last;
    for (const QString& l : text.split('\n'))
        if (l.contains(QRegularExpression("[0-9]\\s*$"))) last = l.trimmed();
    EXPECT_TRUE(last.endsWith(amount(receivables))) << last.toStdString();
}


// A payment of 1,358,023 from the first bank account stored by another connection (仕訳入力 in
// another window, or another copy of the program) while the books window and the general ledger
// stand open: brought forward again from the menu, the bank tab's 現在残高, the stored 現残高 and
// the ledger's last balance are what the file sums, each list still scrolled where the user left
// it (build/artifacts/form14_bank_book_after_payment*.png, form33_ledger_after_payment.png).
TEST_F(BooksWindowsQtTest, APaymentStoredElsewhereShowsWhenTheWindowsComeForward) {
    Form14& books = windows_.Show<Form14>("Form14");
    qt::QtWindow* booksWidget = frontEnd_.widgetFor(books);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(booksWidget));
    auto* cashList = booksWidget->findChild<QListView*>("List1");
    ASSERT_NE(cashList, nullptr);
    cashList->scrollTo(LineIndex(cashList, 7), QAbstractItemView::PositionAtTop);
    books.SSTab1.UserSelectTab(1);
    auto* bankList = booksWidget->findChild<QListView*>("List2(0)");
    ASSERT_NE(bankList, nullptr);
    ASSERT_GT(LineCount(bankList), 20);
    bankList->scrollTo(LineIndex(bankList, 5), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(books.List2[0].TopIndex(), 5);

    Form33& ledger = windows_.Show<Form33>("Form33");
    qt::QtWindow* ledgerWidget = frontEnd_.widgetFor(ledger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ledgerWidget));
    int line = 0;
    while (line < ledger.List2.ListCount() && ledger.List2.List(line) != "普通預金") ++line;
    ledger.List2.UserSelect(line);
    ledger.SSTab1.UserSelectTab(1);
    auto* ledgerList = ledgerWidget->findChild<QListView*>("List1");
    ASSERT_NE(ledgerList, nullptr);
    ledgerList->scrollTo(LineIndex(ledgerList, 3), QAbstractItemView::PositionAtTop);

    auto db = Database::Open(path_);
    db->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金",
                                         "銀行コード", "支店コード", "決算仕訳")
                   VALUES ('260331120000', 1, '2026-03-31', '給与振込', '702', '103', 1358023, 1358023,
                           '0009', '0009034', 0))");
    // What the file sums: the bank account's book over the period's lines, and the ledger of
    // 普通預金 without the closing entries it leaves off the screen.
    const std::int64_t bankBalance = db->QueryValue(R"(
        SELECT b."期首残高"
             + coalesce((SELECT sum(j."入金") FROM "Q_取引銀行仕訳" j WHERE j."銀行コード" = b."銀行コード"
                             AND j."支店コード" = b."支店コード" AND j."勘定科目名" = b."種別"
                             AND j."日付" BETWEEN s."会計期間開始日" AND s."会計期間終了日"), 0)
             - coalesce((SELECT sum(j."出金") FROM "Q_取引銀行仕訳" j WHERE j."銀行コード" = b."銀行コード"
                             AND j."支店コード" = b."支店コード" AND j."勘定科目名2" = b."種別"
                             AND j."日付" BETWEEN s."会計期間開始日" AND s."会計期間終了日"), 0)
          FROM "Q_取引銀行" b, "会計設定" s WHERE b."銀行コード" = '0009' AND b."支店コード" = '0009034')")
                                             .Int64();
    const std::int64_t ledgerBalance = db->QueryValue(R"(
        SELECT a."期首残高"
             + coalesce((SELECT sum(j."入金") FROM "T_仕訳" j WHERE j."借方コード" = a."勘定科目コード" AND coalesce(j."決算仕訳", 0) = 0
                             AND j."日付" BETWEEN s."会計期間開始日" AND s."会計期間終了日"), 0)
             - coalesce((SELECT sum(j."出金") FROM "T_仕訳" j WHERE j."貸方コード" = a."勘定科目コード" AND coalesce(j."決算仕訳", 0) = 0
                             AND j."日付" BETWEEN s."会計期間開始日" AND s."会計期間終了日"), 0)
          FROM "T_勘定科目" a, "会計設定" s WHERE a."勘定科目コード" = '103')")
                                               .Int64();

    // The menu brings the books window forward.
    ASSERT_EQ(&windows_.Show<Form14>("Form14"), &books);
    QTest::qWait(50);
    auto* current = qobject_cast<QLabel*>(booksWidget->widgetFor(books.Label7[0]));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text().toStdString(),
              "現在残高：" + RightAlignWhole(Format(bankBalance, kBankAmount), 12) + "円");
    EXPECT_EQ(db->QueryValue(R"(SELECT "現残高" FROM "T_取引銀行" WHERE "銀行コード" = '0009')").Int64(), bankBalance);
    EXPECT_EQ(bankList->verticalScrollBar()->value(), 5);
    Snap(books, "form14_bank_book_after_payment.png");
    bankList->scrollToBottom();
    EXPECT_NE(qt_test::LineText(bankList, LineCount(bankList) - 1).indexOf("1,358,023"), -1);
    Snap(books, "form14_bank_book_after_payment_end.png");
    // The cash book, read again on its hidden tab, shows where it was left.
    books.SSTab1.UserSelectTab(0);
    QTest::qWait(20);
    EXPECT_EQ(cashList->verticalScrollBar()->value(), 7);

    ASSERT_EQ(&windows_.Show<Form33>("Form33"), &ledger);
    QTest::qWait(50);
    EXPECT_EQ(ledger.Label1[1].Caption(), "普通預金");
    EXPECT_EQ(ledger.SSTab1.Tab(), 1);
    EXPECT_EQ(ledgerList->verticalScrollBar()->value(), 3);
    ledgerList->scrollToBottom();
    const std::string last = Utf8ToCp932(qt_test::LineText(ledgerList, LineCount(ledgerList) - 1).toStdString());
    EXPECT_EQ(QString::fromStdString(Cp932ToUtf8(last.substr(117, 14))).trimmed().toStdString(),
              Format(ledgerBalance, kAmount));
    Snap(ledger, "form33_ledger_after_payment.png");
}

}  // namespace
}  // namespace zorv
