/*
 * Provides the Form9Test fixture. SeedJournalExtras adds journal data to the period file. SetUp
 * resets the shared state, fixes the clock and registers Form9 with a fresh WindowManager. The
 * helpers open the form and drive its controls the way a user would. Tests must call Open or
 * OpenForEdit first, since Enter, EnterLine and SetDate all act through form_.
 */
#pragma once
// Form9 on a small period file: the shell's test chart plus the tax accounts, taxable sales and
// purchases, three tax rates, two banks that both have a branch named 東京, and one company bank
// account. The clock stands at 2024-05-10 10:00:00.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "journal/form9.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/period_fixture.h"
#include "shell/shared_state.h"

namespace zorv::testing {

inline void SeedJournalExtras(Database& db) {
    db.Execute(
        R"(UPDATE "会計設定" SET "申告区分" = '3', "処理方法" = '1', "消費税計算" = 1, "端数処理" = '1')");
    db.Execute(
        R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "適用",
                  "相方有無") VALUES
        ('131', '仮払消費税', '資産の部', '流動資産', '他流動資産', 0, 1, 0),
        ('113', '当座預金', '資産の部', '流動資産', '現金預金', 0, 1, 1),
        ('212', '仮受消費税', '負債の部', '流動負債', '他流動負債', 1, 1, 0),
        ('213', '未払消費税', '負債の部', '流動負債', '他流動負債', 1, 1, 0))");
    // The tax flags are set before the copy into T_勘定科目2, so that table carries them.
    db.Execute(R"(UPDATE "T_勘定科目" SET "消費税" = 1 WHERE "勘定科目コード" IN ('411', '511'))");
    db.Execute(R"(UPDATE "T_勘定科目" SET "相方有無" = 1 WHERE "勘定科目コード" IN ('111', '112'))");
    // Emptying T_勘定科目2 first makes it an exact copy of T_勘定科目, including the rows added above.
    db.Execute(R"(DELETE FROM "T_勘定科目2")");
    db.Execute(
        R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "消費税2", "簡易課税2", "大分類2", "中分類2",
                  "小分類2") SELECT "勘定科目コード", "勘定科目名", "消費税", "簡易課税", "大分類", "中分類", "小分類"
                  FROM "T_勘定科目")");
    db.Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES
        ('1997-04-01', 5, 4), ('2014-04-01', 8, 6), ('2019-10-01', 10, 8))");
    db.Execute(R"(INSERT INTO "T_銀行" ("銀行コード", "銀行名", "使用銀行") VALUES ('0005', 'りそな', 1))");
    db.Execute(R"(INSERT INTO "T_支店" ("銀行コード", "支店コード", "支店名", "使用支店") VALUES
        ('0005', '0005001', '東京', 1), ('0005', '0005002', '大阪', 1))");
    db.Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別") VALUES
        ('0001', '0001001', '普通預金'), ('0005', '0005001', '普通預金'))");
}

class Form9Test : public PeriodFileTest {
  protected:
    void SetUp() override {
        PeriodFileTest::SetUp();
        SeedJournalExtras(*db_);
        // Shared state is reset before the path is set, so nothing from an earlier test carries
        // over; TearDown resets it again.
        Shared() = SharedState{};
        Shared().CurrentDatabasePath = path_;
        // The clock is fixed before the WindowManager exists, so every form it loads sees
        // 2024-05-10 10:00:00.
        host_.SetNow(DateTime{{2024, 5, 10}, 10, 0, 0});
        windows_ = std::make_unique<WindowManager>(host_);
        RegisterForm9(*windows_);
    }
    void TearDown() override {
        // Forms are unloaded and collected before the manager is destroyed, and the base fixture's
        // TearDown runs last.
        windows_->UnloadAll();
        windows_->Collect();
        windows_.reset();
        Shared() = SharedState{};
        PeriodFileTest::TearDown();
    }

    Form9& Open() {
        // An already loaded Form9 is unloaded and collected first, so each Open gives a fresh
        // instance and form_ is replaced with it.
        if (form_ && windows_->IsLoaded("Form9")) {
            windows_->Unload(*form_);
            windows_->Collect();
        }
        form_ = &windows_->Show<Form9>("Form9");
        return *form_;
    }
    Form9& OpenForEdit() {
        Form9& form = Open();
        // After opening, this clicks the fifth Command1 button.
        form.Command1[4].UserClick();
        return form;
    }

    // The user types into a box and leaves it (its LostFocus runs).
    template <class Box>
    void Enter(Box& box, const std::string& text) {
        // Focus moves into the box before the edit and then to Check1, and that move away is what
        // runs the box's LostFocus.
        form_->UserFocus(box);
        box.UserEdit(text);
        form_->UserFocus(form_->Check1);
    }
    // Fills a grid line: description, debit account, amount, credit account (amounts mirror).
    void EnterLine(int i, const std::string& description, const std::string& debit, const std::string& amount,
                   const std::string& credit) {
        Enter(form_->Text1[i], description);
        Enter(form_->Combo1[i], debit);
        Enter(form_->Combo7[i], credit);
        // The amount is entered only after both accounts are in.
        Enter(form_->Text8[i], amount);
    }
    void SetDate(const std::string& year, const std::string& month, const std::string& day) {
        // The three Combo2 boxes are written directly, without the focus changes that Enter makes.
        form_->Combo2[0].setText(year);
        form_->Combo2[1].setText(month);
        form_->Combo2[2].setText(day);
    }

    ScriptedHost host_;
    std::unique_ptr<WindowManager> windows_;
    Form9* form_ = nullptr;
};

}  // namespace zorv::testing
