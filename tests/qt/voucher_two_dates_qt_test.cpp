// A voucher whose rows carry one number on two dates, other vouchers between them in the list (a
// file of an older version, or one mended by hand), in the real journal window: a click on its
// line of the second date shows every row of it; 更新 stores them all on the grid's date, numbered
// from 1, and 削除 deletes them all, each row kept in the change history.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "platform/db/database.h"
#include "qt_test_support.h"
#include "sample_form9.h"

namespace zorv {
namespace {

using qt_test::Child;
using qt_test::Click;

// Two rows of one voucher on 4月3日 and 4月8日, on the accounts of the sample's first voucher.
void AddVoucherOnTwoDates(Database& db) {
    for (const char* row : {R"('二日付の一行目', 1, '2025-04-03', 1000)", R"('二日付の二行目', 2, '2025-04-08', 2000)"})
        db.Execute(std::string(R"(INSERT INTO "T_仕訳" ("摘要", "追番", "日付", "入金", "伝票番号", "借方コード", "貸方コード", "出金", "決算仕訳")
                                  SELECT )") +
                   row + R"(, '250403999999', "借方コード", "貸方コード", 0, 0 FROM "T_仕訳"
                            WHERE "追番" = 1 ORDER BY "日付", "伝票番号" LIMIT 1)");
    db.Execute(R"(UPDATE "T_仕訳" SET "出金" = "入金" WHERE "伝票番号" = '250403999999')");
}

// The voucher's rows as stored, with their dates, and its rows in the change history.
std::vector<std::string> Stored(Database& db, const char* sql) {
    std::vector<std::string> rows;
    auto rs = db.OpenRecordset(sql, RecordsetType::Snapshot);
    for (; !rs->IsEmpty() && !rs->Eof(); rs->MoveNext()) rows.push_back(rs->Text(0));
    return rows;
}

TEST(VoucherOnTwoDatesQt, AClickAtItsSecondDateShowsEveryRowAndTheButtonsActOnThemAll) {
    qt::SampleWindow<> sample("voucher_two_dates", DateTime{{2026, 5, 10}, 10, 0, 0}, AddVoucherOnTwoDates, qt::OpenForm9);
    ASSERT_NE(sample.widget, nullptr) << sample.host.LastMessage();
    auto& form = *static_cast<Form9*>(sample.window);
    auto* journal = Child<QListView>(sample.widget, "List2");
    const QModelIndexList second = qt_test::FindLines(journal, "二日付の二行目", Qt::MatchContains);
    ASSERT_EQ(second.size(), 1);
    Click(Child<QPushButton>(sample.widget, "Command1(4)"));  // 編集

    journal->scrollTo(second[0]);
    QApplication::processEvents();
    QTest::mouseClick(journal->viewport(), Qt::LeftButton, Qt::NoModifier, journal->visualRect(second[0]).center());
    QApplication::processEvents();
    EXPECT_EQ(Child<QLineEdit>(sample.widget, "Text1(0)")->text(), QString::fromUtf8("二日付の一行目"));
    EXPECT_EQ(Child<QLineEdit>(sample.widget, "Text1(1)")->text(), QString::fromUtf8("二日付の二行目"));
    EXPECT_EQ(Child<QComboBox>(sample.widget, "Combo2(2)")->currentText(), QString::fromUtf8("03日"));
    EXPECT_EQ(form.Text8[10].Text(), "3,000");
    EXPECT_TRUE(sample.widget->findChild<QWidget*>("Form9_canvas")->grab().toImage().save(
        qt_test::ArtifactPath("form9_voucher_on_two_dates.png")));

    qt_test::TypeInto(Child<QLineEdit>(sample.widget, "Text1(1)"), QString::fromUtf8("二日付の二行目（訂正）"));
    Click(Child<QPushButton>(sample.widget, "Command1(2)"));  // 更新
    EXPECT_TRUE(sample.host.Messages().empty()) << sample.host.LastMessage();
    auto db = Database::Open(sample.file);
    const char* voucher = R"(SELECT "追番" || ' ' || "日付" || ' ' || "摘要" FROM "T_仕訳"
                             WHERE "伝票番号" = '250403999999' ORDER BY "追番")";
    const char* history = R"(SELECT "追番" || ' ' || "日付" || ' ' || "摘要" || ' ' || "変更理由" FROM "T_仕訳変更履歴"
                             WHERE "伝票番号" = '250403999999' ORDER BY "変更理由", "追番")";
    EXPECT_EQ(Stored(*db, voucher),
              (std::vector<std::string>{"1 2025-04-03 二日付の一行目", "2 2025-04-03 二日付の二行目（訂正）"}));
    EXPECT_EQ(Stored(*db, history),
              (std::vector<std::string>{"1 2025-04-03 二日付の一行目 1", "2 2025-04-08 二日付の二行目 1"}));
    EXPECT_EQ(qt_test::LineCount(journal),
              db->QueryValue(R"(SELECT count(*) FROM "T_仕訳")").Int());  // each row one line
    EXPECT_TRUE(sample.widget->findChild<QWidget*>("Form9_canvas")->grab().toImage().save(
        qt_test::ArtifactPath("form9_voucher_on_two_dates_updated.png")));

    sample.host.QueueAnswer(MsgResult::Yes);
    Click(Child<QPushButton>(sample.widget, "Command1(3)"));  // 削除, the updated voucher still recalled
    EXPECT_EQ(sample.host.PendingAnswers(), 0);
    EXPECT_TRUE(Stored(*db, voucher).empty());
    EXPECT_EQ(Stored(*db, history).size(), 4u);
}

}  // namespace
}  // namespace zorv
