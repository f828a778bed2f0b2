#pragma once
// A period file with a small chart, banks and customers, and the books windows opened on it
// with a scripted host and a recording printer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "books/form14.h"
#include "books/form33.h"
#include "platform/print/recording_printer.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/period_fixture.h"
#include "shell/shared_state.h"

namespace zorv::testing {

struct JournalRow {
    std::string date;
    std::string debit;
    std::string credit;
    long long amount;
    std::string description = "";
    std::string customer = "";
    std::string bank = "";    // 銀行コード
    std::string branch = "";  // 支店コード
    bool closing = false;
    long long creditAmount = -1;  // 出金 when it differs from 入金 (`amount`)
};

class BooksTest : public PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        host_.SetNow({{2024, 9, 4}, 13, 7, 0});
        host_.SetPrinter(printer_);
        Shared().CurrentDatabasePath = path_;
        Shared().EditEnabled = true;
        windows_ = std::make_unique<WindowManager>(host_);
        windows_->Register("Form14", MakeForm14);
        windows_->Register("Form33", MakeForm33);
    }
    void TearDown() override {
        windows_.reset();
        Shared().SharedDatabase.reset();
        PeriodFileTest::TearDown();
    }

    void Add(const JournalRow& r) {
        static int voucher = 0;
        ++voucher;
        auto text = [](const std::string& s) { return s.empty() ? Value() : Value(s); };
        db_->Execute(
            R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "取引先", "借方コード", "貸方コード",
                        "入金", "出金", "銀行コード", "支店コード", "決算仕訳") VALUES (?,1,?,?,?,?,?,?,?,?,?,?))",
            {std::to_string(100000 + voucher), r.date, text(r.description), text(r.customer), r.debit,
             r.credit, r.amount, r.creditAmount < 0 ? r.amount : r.creditAmount, text(r.bank), text(r.branch),
             r.closing});
    }
    void Add(const std::vector<JournalRow>& rows) {
        Transaction transaction(*db_);
        for (const JournalRow& r : rows) Add(r);
        transaction.Commit();
    }
    // An account in use, in the chart and its credit-side copy.
    void AddAccount(const std::string& code, const std::string& name, const std::string& major,
                    const std::string& middle, const std::string& minor, int side) {
        db_->Execute(
            R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分",
                        "適用") VALUES (?, ?, ?, ?, ?, ?, 1))",
            {code, name, major, middle, minor, side});
        db_->Execute(
            R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "小分類2") VALUES (?, ?, ?))",
            {code, name, minor});
    }
    void SetOpening(const std::string& code, long long amount) {
        db_->Execute(R"(UPDATE "T_勘定科目" SET "期首残高" = ? WHERE "勘定科目コード" = ?)", {amount, code});
    }
    void SetCashOpening(long long amount) {
        db_->Execute(R"(UPDATE "会計設定" SET "期首現金残高" = ?)", {amount});
    }
    void AddBankAccount(const std::string& bank, const std::string& branch, const std::string& kind,
                        long long opening) {
        db_->Execute(
            R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別", "期首残高") VALUES (?,?,?,?))",
            {bank, branch, kind, opening});
    }
    std::vector<long long> StoredBankBalances() {
        std::vector<long long> balances;
        auto rs = db_->OpenRecordset("T_取引銀行", RecordsetType::Snapshot);
        for (; !rs->Eof(); rs->MoveNext()) balances.push_back(rs->Int64("現残高"));
        return balances;
    }
    std::vector<std::string> Items(const ListControl& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
        return items;
    }

    // Every text of every page stands within the paper's height and its printable width.
    static void ExpectAllOnThePaper(const RecordingPrinter& printer, double height) {
        for (const RecordedRun& run : printer.runs()) {
            EXPECT_LE(run.y + run.font.size, height) << "page " << run.page << ": " << run.text;
            EXPECT_LE(run.x + Cp932Width(run.text) * run.font.size / 2, printer.scaleWidth())
                << "page " << run.page << ": " << run.text;
        }
    }

    Form14& OpenForm14() { return windows_->Show<Form14>("Form14"); }
    // Ticks the print choices `choices` (Check1) on the print tab and prints, answering Yes.
    void PrintBooks(Form14& f, std::initializer_list<int> choices) {
        f.SSTab1.UserSelectTab(6);
        for (int choice : choices) f.Check1[choice].UserClick();
        host_.QueueAnswer(MsgResult::Yes);
        f.Command1[0].UserClick();
    }
    Form33& OpenForm33() { return windows_->Show<Form33>("Form33"); }

    ScriptedHost host_;
    // Tall paper, so that the line counters decide the page breaks; kA4 is the real size.
    RecordingPrinter printer_{566.9, 1400};
    static constexpr double kA4Height = 813.5;
    // JIS B5 (182 x 257 mm) and US Letter less 5 mm margins, in points.
    static constexpr double kB5Width = 487.6, kB5Height = 700.2;
    static constexpr double kLetterWidth = 583.7, kLetterHeight = 763.7;
    std::unique_ptr<WindowManager> windows_;
};

}  // namespace zorv::testing
