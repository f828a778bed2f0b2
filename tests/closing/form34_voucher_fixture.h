#pragma once
// Form34 on the journal window's small period file (tax accounts, three tax rates, two banks
// that both have a branch named 東京). 端数処理 is "2"; the clock stands at 2024-05-10 10:00:00,
// inside the period 2024-04-01 to 2025-03-31.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "closing/form34.h"
#include "journal/form9_fixture.h"

namespace zorv::testing {

// A posted closing row: description, debit account and amount, credit account and amount.
struct PostedLine {
    std::string description, debit;
    std::int64_t debitAmount;
    std::string credit;
    std::int64_t creditAmount;
    bool operator==(const PostedLine&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const PostedLine& line) {
    return out << line.description << " " << line.debit << " " << line.debitAmount << " / " << line.credit
               << " " << line.creditAmount;
}

// The lines of an 内税 settlement under 原則課税, with 租税公課 621, 未払消費税 213 and 仮払消費税
// 131: the tax in the taxable income and the tax in the taxable costs, expenses and assets, then
// what the month-end vouchers booked to 未払消費税 and to 仮払消費税, when they booked any.
inline std::vector<PostedLine> InclusiveSettlementLines(std::int64_t income, std::int64_t deducted,
                                                        std::int64_t monthEndSales = 0,
                                                        std::int64_t monthEndPurchases = 0) {
    std::vector<PostedLine> lines = {{"消費税精算（課税売上の税額）", "621", income, "213", income},
                                     {"（課税仕入等の税額）", "213", deducted, "621", deducted}};
    if (monthEndSales)
        lines.push_back({"（月末仕訳の未払消費税）", "213", monthEndSales, "621", monthEndSales});
    if (monthEndPurchases)
        lines.push_back({"（月末仮払消費税振替）", "621", monthEndPurchases, "131", monthEndPurchases});
    return lines;
}

class Form34VoucherTest : public PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        SeedJournalExtras(*db_);
        db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = '2', "金額単位" = '円')");
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        host_.SetNow(DateTime{{2024, 5, 10}, 10, 0, 0});
        windows_ = std::make_unique<WindowManager>(host_);
        windows_->Register("Form34", [](WindowContext& context) -> std::unique_ptr<Window> {
            return std::make_unique<Form34>(context);
        });
    }
    void TearDown() override {
        windows_->UnloadAll();
        windows_->Collect();
        windows_.reset();
        Shared() = SharedState{};
        PeriodFileTest::TearDown();
    }

    Form34& Open() {
        form_ = &windows_->Show<Form34>("Form34");
        form_->SSTab1.UserSelectTab(0);  // the window opens on the trial balance
        return *form_;
    }
    Form34& OpenForEdit() {
        Form34& form = Open();
        form.Command1[4].UserClick();
        return form;
    }

    // The user types into a box and leaves it for the description box of line 9.
    template <class Box>
    void Enter(Box& box, const std::string& text) {
        form_->UserFocus(box);
        box.UserEdit(text);
        form_->UserFocus(form_->Text1[9]);
    }
    void EnterLine(int i, const std::string& description, const std::string& debit, const std::string& amount,
                   const std::string& credit) {
        Enter(form_->Text1[i], description);
        Enter(form_->Combo1[i], debit);
        Enter(form_->Combo7[i], credit);
        Enter(form_->Text8[i], amount);
    }
    void SetDate(const std::string& year, const std::string& month, const std::string& day) {
        form_->Combo2[0].setText(year);
        form_->Combo2[1].setText(month);
        form_->Combo2[2].setText(day);
    }
    std::unique_ptr<Recordset> Rows(const std::string& where = "1") {
        return db_->OpenRecordset("SELECT * FROM \"Q_仕訳台帳\" WHERE " + where, RecordsetType::Snapshot);
    }

    ScriptedHost host_;
    std::unique_ptr<WindowManager> windows_;
    Form34* form_ = nullptr;
};

// The voucher fixture with the accounts the two journals post to: 仮払金, 雑収入, 租税公課,
// 減価償却費 and two fixed-asset accounts. The closing date boxes show 2025/3/31, the clock
// stands at 2024-05-10 10:00:00 (the rate is 10 % on both days).
class AutomaticClosingTest : public Form34VoucherTest {
  protected:
    void SetUp() override {
        Form34VoucherTest::SetUp();
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用")
            VALUES ('135', '仮払金', '資産の部', '流動資産', '他流動資産', 0, 1),
                   ('151', '建物', '資産の部', '固定資産', '有形固定資産', 0, 1),
                   ('152', '車両運搬具', '資産の部', '固定資産', '有形固定資産', 0, 1),
                   ('621', '租税公課', '経常損益', '販売管理費', '販売管理費', 0, 1),
                   ('631', '減価償却費', '経常損益', '販売管理費', '販売管理費', 0, 1),
                   ('721', '雑収入', '経常損益', '営業外収益', '営業外収益', 1, 1))");
        db_->Execute(R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "大分類2", "中分類2", "小分類2")
            SELECT "勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類" FROM "T_勘定科目"
             WHERE "勘定科目コード" IN ('135', '151', '152', '621', '631', '721'))");
    }
    // One journal row; `closing` marks a closing entry.
    void Journal(const char* debit, const char* credit, std::int64_t amount, bool closing = false,
                 const char* date = "2024-06-01") {
        db_->Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                        VALUES ('J' || (SELECT count(*) FROM "T_仕訳"), 1, ?, ?, ?, ?, ?, ?))",
                     {date, debit, credit, static_cast<long long>(amount), static_cast<long long>(amount), closing});
    }
    void Settings(const char* filing, const char* method, const char* rounding = "2") {
        db_->Execute(R"(UPDATE "会計設定" SET "申告区分" = ?, "処理方法" = ?, "端数処理" = ?)", {filing, method, rounding});
    }
    using Line = PostedLine;
    // The closing rows posted from the window (not the fixture's 'J…' rows), in their order, and
    // checks that they are closing entries dated with the closing date `date`.
    std::vector<Line> Posted(const std::string& where = "1", const Date& date = {2025, 3, 31}) {
        std::vector<Line> lines;
        auto rows = db_->OpenRecordset(R"(SELECT * FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%' AND )" + where +
                                           R"( ORDER BY "伝票番号", "追番")",
                                       RecordsetType::Snapshot);
        for (; !rows->Eof(); rows->MoveNext()) {
            EXPECT_TRUE(rows->Bool("決算仕訳"));
            EXPECT_EQ(rows->DateField("日付"), date);
            lines.push_back({rows->Text("摘要"), rows->Text("借方コード"), rows->Int64("入金"),
                             rows->Text("貸方コード"), rows->Int64("出金")});
        }
        return lines;
    }
    // The 伝票番号 and 追番 of the posted rows, as "number/line".
    std::vector<std::string> Numbers() {
        std::vector<std::string> numbers;
        auto rows = db_->OpenRecordset(R"(SELECT * FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%' ORDER BY rid)",
                                       RecordsetType::Snapshot);
        for (; !rows->Eof(); rows->MoveNext())
            numbers.push_back(rows->Text("伝票番号") + "/" + std::to_string(rows->Int("追番")));
        return numbers;
    }
    std::int64_t PostedCount() {
        return db_->QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "伝票番号" NOT LIKE 'J%')").Int64();
    }
};

}  // namespace zorv::testing
