// The closing window's automatic tax line and 内税 on copies of the sample company in the real
// Qt front end: the journal window's
// 月末消費税仕訳登録（内税） and then the closing window's 消費税精算仕訳登録 and 決算処理, pressed
// as a bookkeeper would; the tax is booked once, each sale and purchase at its own date's rate,
// the tax on expenses and assets deducted under 原則課税, and a tax-exempt business books none
// (build/artifacts/inclusive_tax_*.png, closing_tax_line.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "closing/form34.h"
#include "journal/form9.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"
#include "qt/qt_front_end.h"
#include "qt_test_support.h"
#include "shell/shared_state.h"

namespace zorv::qt {
namespace {

using qt_test::Child;
using qt_test::Click;
using qt_test::TypeInto;

// Sample accounts: 現金 101, 売掛金 112, 仮払消費税 147, 買掛金 302, 未払消費税 307, 売上高 501,
// 仕入高 522, 租税公課 728.
struct Fixture {
    const char* name;
    const char* settings;  // 申告区分, 処理方法, 端数処理
    const char* rates;     // SQL run after the journal is emptied, or "" to keep the sample's
    const char* rows;      // the journal's rows, or "" to keep the sample's
    bool monthEnd;         // 月末消費税仕訳登録（内税） pressed before the settlement
    std::int64_t due;      // 未払消費税 at the end: the year's tax, booked once
    std::int64_t settled;  // 租税公課 booked by the settlement (its debits less its credits)
    std::int64_t cleared;  // 仮払消費税 cleared by it
};

constexpr const char* kRateChange =
    R"(DELETE FROM "T_消費税率"; INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2014-04-01', 8, 6), ('2025-10-01', 10, 8);)";
constexpr const char* kRateChangeRows =
    R"(('2025-09-10', '522', '302', 108000), ('2025-09-20', '101', '501', 54001),
       ('2025-10-15', '112', '501', 1100000), ('2025-10-20', '522', '101', 12345),
       ('2025-12-10', '101', '501', 33333))";
constexpr const char* kSimplified =
    R"(DELETE FROM "T_消費税率"; INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2014-04-01', 8, 6), ('2025-10-01', 10, 8);
       UPDATE "T_勘定科目" SET "簡易課税" = 1 WHERE "勘定科目コード" = '501';
       UPDATE "T_勘定科目2" SET "簡易課税2" = 1 WHERE "勘定科目コード2" = '501';)";
constexpr const char* kSimplifiedRows =
    R"(('2025-11-05', '101', '501', 216000), ('2025-11-25', '101', '501', 108000),
       ('2025-11-20', '522', '101', 55000))";

constexpr const char* kReturnRows =
    R"(('2026-01-10', '101', '501', 110000), ('2026-01-11', '501', '101', 11000),
       ('2026-01-12', '522', '101', 55000), ('2026-01-13', '101', '522', 5500))";

const Fixture kFixtures[] = {
    // The sample's own year under 原則課税: the tax in its sales, 6,021,815, less the tax in its
    // taxable purchases, expenses and tool, 4,150,047; the month-end vouchers booked 6,021,815
    // of sales tax and 3,683,362 of purchase tax already.
    {"sample", "'3', '2', '1'", "", "", true, 1871768, 1871768 - 6021815 + 3683362, 3683362},
    {"sample_alone", "'3', '2', '1'", "", "", false, 1871768, 1871768, 0},
    {"round_up", "'3', '2', '3'", "",
     R"(('2026-01-10', '112', '501', 1100000), ('2026-01-20', '101', '501', 33000),
        ('2026-02-10', '112', '501', 2200000))",
     true, 303000, 0, 0},
    {"rate_change", "'3', '2', '1'", kRateChange, kRateChangeRows, true, 97908, 0, 9122},
    {"rate_change_alone", "'3', '2', '1'", kRateChange, kRateChangeRows, false, 97908, 97908, 0},
    {"simplified", "'2', '2', '1'", kSimplified, kSimplifiedRows, true, 19000, 0, 5000},
    {"simplified_alone", "'2', '2', '1'", kSimplified, kSimplifiedRows, false, 19000, 19000, 0},
    // Returns under 簡易課税: a sale of 110,000 with 11,000 returned, a purchase of 55,000 with
    // 5,500 returned: (10,000 − 1,000) − (5,000 − 500) due; the month-end vouchers book 10,000
    // and 5,000, and the settlement takes the returns off.
    {"simplified_returns", "'2', '2', '1'", "", kReturnRows, true, 4500, -500, 5000},
    {"simplified_returns_alone", "'2', '2', '1'", "", kReturnRows, false, 4500, 4500, 0},
    // 外税 with more tax paid than received: the refund of 21,800 to the yen on 未払消費税 (its
    // balance), none of it on 雑収入; the tax received and paid cleared (仮払消費税 at 0).
    {"exclusive_refund", "'3', '1', '1'", "", R"(('2026-01-10', '101', '311', 88000), ('2026-01-20', '147', '101', 109800))",
     false, -21800, 0, 88000},
    {"exempt", "'1', '2', '3'", "", "", true, 0, 0, 0},
};

// A copy of the sample company in a fresh folder `folderName` (build/test-tmp), made current,
// with the journal and closing windows registered in the real front end; the clock on the
// period's last day. The folder stays for a look with sqlite3.
class SampleWindows {
  public:
    explicit SampleWindows(const std::string& folderName)
        : file((qt_test::FreshTestFolder(folderName) / "さくら商事第1期.mdb").string()) {
        std::filesystem::copy_file(qt_test::SampleFile(), file);
        db = Database::Open(file);
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = file;
        host.SetNow(DateTime{{2026, 3, 31}, 17, 0, 0});
        RegisterForm9(windows);
        windows.Register<Form34>("Form34");
    }
    ~SampleWindows() {
        windows.UnloadAll();
        windows.Collect();
        Shared() = SharedState{};
    }
    // The window shown and exposed; nullptr when it did not open.
    template <class Form>
    QtWindow* Show(const char* name, Form*& form) {
        form = &windows.Show<Form>(name);
        QtWindow* widget = frontEnd.widgetFor(*form);
        if (!widget || !QTest::qWaitForWindowExposed(widget)) return nullptr;
        return widget;
    }
    std::int64_t Sum(const std::string& sql) { return db->QueryValue(sql).Int64(); }

    const std::string file;
    std::shared_ptr<Database> db;
    ScriptedHost host;
    WindowManager windows{host};
    qt_test::TestFrontEnd frontEnd{windows};
};

TEST(InclusiveTaxQt, MonthEndJournalsAndTheSettlementBookTheTaxOnce) {
    for (const Fixture& f : kFixtures) {
        SampleWindows sample(std::string("inclusive_tax_") + f.name);
        ScriptedHost& host = sample.host;
        Database* db = sample.db.get();
        db->Execute(std::string(R"(UPDATE "会計設定" SET ("申告区分", "処理方法", "端数処理") = ()") + f.settings + ")");
        if (*f.rates) {
            std::string sql = f.rates;
            for (std::size_t end; (end = sql.find(';')) != std::string::npos; sql.erase(0, end + 1))
                db->Execute(sql.substr(0, end));
        }
        if (*f.rows) {
            db->Execute(R"(DELETE FROM "T_仕訳")");
            db->Execute(std::string(R"(INSERT INTO "T_仕訳" ("日付", "借方コード", "貸方コード", "入金")
                                       VALUES )") + f.rows);
            db->Execute(R"(UPDATE "T_仕訳" SET "伝票番号" = 'F' || rid, "追番" = 1, "出金" = "入金", "決算仕訳" = 0)");
        }
        auto sum = [&sample](const std::string& sql) { return sample.Sum(sql); };
        const std::int64_t rowsBefore = sum(R"(SELECT count(*) FROM "T_仕訳")");

        // The journal window: 月末消費税仕訳登録（内税）, Yes.
        Form9* journal = nullptr;
        QtWindow* journalWidget = sample.Show("Form9", journal);
        ASSERT_NE(journalWidget, nullptr) << host.LastMessage();
        const bool exempt = std::string(f.name) == "exempt";
        if (f.monthEnd) {
            if (!exempt) host.QueueAnswer(MsgResult::Yes);  // the exempt business is not asked
            Click(Child<QPushButton>(journalWidget, "Command1(8)"));
        }
        QApplication::processEvents();
        EXPECT_TRUE(journalWidget->grabDesignArea().save(
            qt_test::ArtifactPath(QString("inclusive_tax_%1_journal.png").arg(f.name))));
        const std::string monthEndMessage = host.LastMessage();

        // The closing window beside it: 消費税精算仕訳登録, then 決算処理.
        Form34* closing = nullptr;
        QtWindow* closingWidget = sample.Show("Form34", closing);
        ASSERT_NE(closingWidget, nullptr) << host.LastMessage();
        closing->SSTab1.UserSelectTab(0);
        QApplication::processEvents();
        host.ClearRecord();
        Click(Child<QPushButton>(closingWidget, "Command1(5)"));
        const std::string settlementMessage = host.LastMessage();
        QApplication::processEvents();
        EXPECT_TRUE(closingWidget->grabDesignArea().save(
            qt_test::ArtifactPath(QString("inclusive_tax_%1_closing.png").arg(f.name))));
        Click(Child<QPushButton>(closingWidget, "Command1(12)"));
        closing->SSTab1.UserSelectTab(1);
        QApplication::processEvents();
        EXPECT_TRUE(closingWidget->grabDesignArea().save(
            qt_test::ArtifactPath(QString("inclusive_tax_%1_trial_balance.png").arg(f.name))));

        const std::int64_t debits = sum(R"(SELECT SUM("入金") FROM "T_仕訳")");
        EXPECT_EQ(debits, sum(R"(SELECT SUM("出金") FROM "T_仕訳")")) << f.name;
        EXPECT_EQ(sum(R"(SELECT IFNULL(SUM(CASE WHEN "借方コード" = '728' THEN "入金" ELSE 0 END), 0) -
                                IFNULL(SUM(CASE WHEN "貸方コード" = '728' THEN "出金" ELSE 0 END), 0)
                           FROM "T_仕訳" WHERE "決算仕訳")"),
                  f.settled)
            << f.name;
        EXPECT_EQ(
            sum(R"(SELECT IFNULL(SUM("入金"), 0) FROM "T_仕訳" WHERE "決算仕訳" AND "貸方コード" = '147')"),
            f.cleared)
            << f.name;
        if (exempt) {
            EXPECT_EQ(monthEndMessage, "申告区分が免税のため、消費税の仕訳は作成しません");
            EXPECT_EQ(sum(R"(SELECT count(*) FROM "T_仕訳")"), rowsBefore);
        } else {
            EXPECT_TRUE(settlementMessage.empty()) << f.name << settlementMessage;
            // 仮払消費税 ends at 0 in the balances the totals pass stored (the sample's own
            // journal keeps its 外税 tax lines there).
            if (*f.rows) {
                EXPECT_EQ(sum(R"(SELECT "期末残高" FROM "T_勘定科目" WHERE "勘定科目コード" = '147')"), 0)
                    << f.name;
            }
        }
        EXPECT_EQ(sum(R"(SELECT "期末残高" FROM "T_勘定科目" WHERE "勘定科目コード" = '307')"), f.due) << f.name;
    }
}

// The closing window rounds its tax line as the journal window does: 8 % of 1,001 rounded up
// is 81 (80.08 has a fraction).
TEST(InclusiveTaxQt, TheClosingWindowsTaxLineRoundsUp) {
    SampleWindows sample("closing_tax_line");
    sample.db->Execute(R"(UPDATE "会計設定" SET "端数処理" = '3', "消費税計算" = 1)");
    sample.db->Execute(R"(DELETE FROM "T_消費税率" WHERE "税率" > 8)");
    Form34* closing = nullptr;
    QtWindow* widget = sample.Show("Form34", closing);
    ASSERT_NE(widget, nullptr) << sample.host.LastMessage();
    closing->SSTab1.UserSelectTab(0);
    QApplication::processEvents();

    Click(Child<QPushButton>(widget, "Command1(4)"));  // 編集
    TypeInto(Child<QLineEdit>(widget, "Text1(0)"), QString::fromUtf8("仕入"));
    TypeInto(Child<QComboBox>(widget, "Combo1(0)"), QString::fromUtf8("仕入高"));
    TypeInto(Child<QComboBox>(widget, "Combo7(0)"), QString::fromUtf8("現金"));
    TypeInto(Child<QLineEdit>(widget, "Text8(0)"), QStringLiteral("1001"));
    TypeInto(Child<QComboBox>(widget, "Combo1(1)"), QString::fromUtf8("仮払消費税"));
    TypeInto(Child<QLineEdit>(widget, "Text1(2)"), QString());
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(1)")->text(), QStringLiteral("81"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text9(1)")->text(), QStringLiteral("81"));
    EXPECT_EQ(Child<QComboBox>(widget, "Combo7(1)")->currentText(), QString::fromUtf8("現金"));
    EXPECT_EQ(Child<QLineEdit>(widget, "Text8(10)")->text(), QStringLiteral("1,082"));
    EXPECT_TRUE(widget->grabDesignArea().save(qt_test::ArtifactPath("closing_tax_line.png")));
}

}  // namespace
}  // namespace zorv::qt
