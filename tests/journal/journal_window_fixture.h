/*
 * Extends the period-file fixture into the setting of the journal-entry window. Set-up adds the
 * consumption-tax accounts 141 and 221 to both account tables, marks 411 and 511 as taxable,
 * stores the tax settings and a 10% rate from 2019-10-01, pins the host's clock, printer and
 * folder, then opens the six recordsets. Context() bundles all of these for a run, with a refill
 * callback that counts its calls. Tests that change master tables call OpenRecordsets again before
 * a run.
 */
#pragma once
// A period file with the journal window's recordsets, the accounts the automatic journals need
// and a scripted host: the context that the journal-entry window hands to its automatic
// journals and its print.
#include <memory>
#include <string>

#include "journal/journal_context.h"
#include "platform/print/recording_printer.h"
#include "platform/ui/scripted_host.h"
#include "shell/period_fixture.h"

namespace zorv::testing {

class JournalWindowTest : public PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        db_->Execute(
            R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用") VALUES
            ('141', '仮払消費税', '資産の部', '流動資産', '他流動資産', 0, 1),
            ('221', '未払消費税', '負債の部', '流動負債', '他流動負債', 1, 1))");
        db_->Execute(R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "小分類2") VALUES
            ('141', '仮払消費税', '他流動資産'), ('221', '未払消費税', '他流動負債'))");
        db_->Execute(R"(UPDATE "T_勘定科目" SET "消費税" = 1 WHERE "勘定科目コード" IN ('411', '511'))");
        db_->Execute(R"(UPDATE "T_勘定科目2" SET "消費税2" = 1 WHERE "勘定科目コード2" IN ('411', '511'))");
        db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = '1', "処理方法" = '2')");
        db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2019-10-01', 10, 8))");
        // A fixed clock keeps printed headers stable: the journal book shows this time as
        // 2025/05/20(火) 09:30.
        host_.SetNow({{2025, 5, 20}, 9, 30, 0});
        host_.SetPrinter(printer_);
        host_.SetCurrentFolder(folder_);
        OpenRecordsets();
    }
    void TearDown() override {
        settings_.reset();
        rates_.reset();
        chart_.reset();
        inUse_.reset();
        templates_.reset();
        journal_.reset();
        PeriodFileTest::TearDown();
    }

    // Opens the recordsets again, as a new load of the window does.
    void OpenRecordsets() {
        settings_ = db_->OpenRecordset("会計設定", RecordsetType::Snapshot);
        rates_ = db_->OpenRecordset("Q_消費税率", RecordsetType::Snapshot);
        chart_ = db_->OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
        inUse_ = db_->OpenRecordset("Q_使用勘定科目表", RecordsetType::Snapshot);
        templates_ = db_->OpenRecordset("Q_仕訳定型台帳", RecordsetType::Dynaset);
        journal_ = db_->OpenRecordset("Q_仕訳台帳", RecordsetType::Dynaset);
    }

    JournalWindowContext Context() {
        return JournalWindowContext{
            host_, *db_, *settings_, *rates_, *chart_, *inUse_, *templates_, *journal_, folder_, [this] {
                ++reopens_;
                journal_->Reopen();
            }};
    }

    // One journal row.
    void AddJournal(const std::string& voucher, int line, const std::string& date, const std::string& debit,
                    const std::string& credit, long long amount, const std::string& description = "",
                    bool closing = false) {
        // The amount goes into both 入金 and 出金, and customer, bank and branch stay NULL. For
        // example, amount 110000 stores 110000 on both sides.
        db_->Execute(
            R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "摘要", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))",
            {voucher, line, date, description, debit, credit, amount, amount, closing});
    }

    ScriptedHost host_;
    RecordingPrinter printer_;
    // Counts the runs of Context()'s callback; tests may reset it between runs.
    int reopens_ = 0;
    std::unique_ptr<Recordset> settings_, rates_, chart_, inUse_, templates_, journal_;
};

}  // namespace zorv::testing
