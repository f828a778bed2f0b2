#pragma once
// The three windows that carry the voucher grid (the journal window, the closing window's voucher
// tab and the setup window's template tab) opened alike, so that one table of cases runs through
// all three; and the same on a copy of the sample company.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "books/bank_balances.h"
#include "closing/form34.h"
#include "journal/form9.h"
#include "journal/form9_fixture.h"
#include "setup/form31.h"
#include "setup/form31_fixture.h"

namespace zorv::testing {

// The boxes and buttons a test reaches in whichever window carries the grid.
struct GridWindow {
    std::string name;
    Window& window;
    ControlArray<TextBox>& Text1;
    ControlArray<ComboBox>& Combo11;
    ControlArray<ComboBox>& Combo1;
    ControlArray<TextBox>& Text8;
    ControlArray<ComboBox>& Combo7;
    ControlArray<TextBox>& Text9;
    ControlArray<ComboBox>& Combo8;
    ControlArray<ComboBox>& Combo9;
    ControlArray<CommandButton>& Command1;
    CommandButton& editButton;  // 編集 / 編集解除
    ListBox& list;      // the list whose selected line 更新 and 削除 act on
    std::string table;  // where the window stores its lines

    // The user types into a box and leaves it for the description of line 10.
    template <class Box>
    void Enter(Box& box, const std::string& text) {
        window.UserFocus(box);
        box.UserEdit(text);
        window.UserFocus(Text1[9]);
    }
    void EnterLine(int i, const std::string& description, const std::string& debit, const std::string& amount,
                   const std::string& credit) {
        Enter(Text1[i], description);
        if (!debit.empty()) Enter(Combo1[i], debit);
        if (!credit.empty()) Enter(Combo7[i], credit);
        if (!amount.empty()) Enter(Text8[i], amount);
    }
    void EnterBank(int i, const std::string& bank, const std::string& branch) {
        Enter(Combo8[i], bank);
        Enter(Combo9[i], branch);
    }
    // The user empties an account box that an amount entry filled.
    void EmptyAccount(int i, bool debit) {
        ComboBox& box = debit ? Combo1[i] : Combo7[i];
        if (!box.Text().empty()) Enter(box, "");
    }
    // The line of `list` that shows `text`; -1 when none does.
    int LineShowing(const std::string& text) const {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i).find(text) != std::string::npos) return i;
        return -1;
    }
};

template <class Form>
GridWindow Bind(const std::string& name, Form& form, CommandButton& edit, ListBox& list, const std::string& table) {
    return GridWindow{name,       form,        form.Text1,  form.Combo11,  form.Combo1, form.Text8, form.Combo7,
                      form.Text9, form.Combo8, form.Combo9, form.Command1, edit,        list,       table};
}

enum class Kind { Journal, Closing, Templates };

class VoucherGridWindowsTest : public Form31Fixture {
  protected:
    void SetUp() override {
        Form31Fixture::SetUp();
        SeedJournalExtras(*db_);
        db_->Execute(R"(INSERT INTO "預金種別" ("種別") VALUES ('普通預金'), ('当座預金'), ('通知預金'))");
        // 当座預金 at みずほ 東京 beside the fixture's two 普通預金 accounts.
        db_->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別") VALUES ('0001', '0001001', '当座預金'))");
        host_.SetNow(DateTime{{2024, 5, 10}, 10, 0, 0});
        RegisterForm9(*windows_);
        windows_->Register("Form34", [](WindowContext& context) -> std::unique_ptr<Window> {
            return std::make_unique<Form34>(context);
        });
    }

    // The window of `kind` opened afresh on the file, in edit mode.
    GridWindow OpenGrid(Kind kind) {
        Shared().EditEnabled = false;
        switch (kind) {
            case Kind::Journal: {
                Form9& form = windows_->Show<Form9>("Form9");
                form.Command1[4].UserClick();
                return Bind("journal", form, form.Command1[4], form.List2, "T_仕訳");
            }
            case Kind::Closing: {
                Form34& form = windows_->Show<Form34>("Form34");
                form.SSTab1.UserSelectTab(0);
                form.Command1[4].UserClick();
                return Bind("closing", form, form.Command1[4], form.List2, "T_仕訳");
            }
            case Kind::Templates:
            default: {
                Form31& form = OpenOnTab(Form31::kTemplatesPage);
                return Bind("templates", form, form.Command5[0], form.List1, "T_仕訳定型");
            }
        }
    }
    void CloseGrid(GridWindow& grid) {
        grid.window.Unload();
        windows_->Collect();
        Shared().EditEnabled = false;
        // One statement a call: Execute runs the first statement of its text only.
        for (const char* table : {"T_仕訳", "T_仕訳定型", "T_仕訳変更履歴"})
            db_->Execute(std::string("DELETE FROM \"") + table + "\"");
    }

    // The stored lines of `table`, one text a row: line number, description, codes, amounts,
    // bank and branch.
    std::vector<std::string> StoredRows(const std::string& table) {
        const std::string key = table == "T_仕訳" ? "伝票番号" : "仕訳ID";
        auto rs = db_->OpenRecordset(
            "SELECT \"追番\", IFNULL(\"摘要\", ''), IFNULL(\"借方コード\", ''), IFNULL(\"入金\", 'null'), "
            "IFNULL(\"貸方コード\", ''), IFNULL(\"出金\", 'null'), IFNULL(\"銀行コード\", ''), "
            "IFNULL(\"支店コード\", '') FROM \"" +
                table + "\" ORDER BY \"" + key + "\", \"追番\"",
            RecordsetType::Snapshot);
        std::vector<std::string> rows;
        for (; !rs->IsEmpty() && !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int f = 0; f < 8; ++f) row += (f ? "|" : "") + rs->Text(f);
            rows.push_back(row);
        }
        return rows;
    }

    static constexpr Kind kKinds[] = {Kind::Journal, Kind::Closing, Kind::Templates};
};

// The three grids on a copy of the sample company (三井住友 日本橋東 普通預金, みずほ 八重洲口
// 当座預金): a line whose account box is left empty is stored with the account carried from
// above, and the bank rules judge that account, not the empty box.
class CarriedDepositTest : public VoucherGridWindowsTest {
  protected:
    void SetUp() override {
        VoucherGridWindowsTest::SetUp();
        db_.reset();
        const std::string sample = folder_ + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(std::string(ZORV_BUILD_DATA_DIR) + "/さくら商事第1期.mdb", sample);
        Shared().CurrentDatabasePath = sample;
        db_ = Database::Open(sample);
        host_.SetNow(DateTime{{2026, 3, 16}, 10, 0, 0});
    }

    // The rows of `table` added after row `rid`, as StoredRows gives them.
    std::vector<std::string> RowsAfter(const std::string& table, std::int64_t rid) {
        std::vector<std::string> rows;
        auto rs = db_->OpenRecordset(
            "SELECT \"追番\", IFNULL(\"摘要\", ''), IFNULL(\"借方コード\", ''), IFNULL(\"入金\", 'null'), "
            "IFNULL(\"貸方コード\", ''), IFNULL(\"出金\", 'null'), IFNULL(\"銀行コード\", ''), "
            "IFNULL(\"支店コード\", '') FROM \"" + table + "\" WHERE rid > ? ORDER BY rid",
            {rid}, RecordsetType::Snapshot);
        for (; !rs->IsEmpty() && !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int f = 0; f < 8; ++f) row += (f ? "|" : "") + rs->Text(f);
            rows.push_back(row);
        }
        return rows;
    }
    std::int64_t LastRid(const std::string& table) {
        return db_->QueryValue("SELECT IFNULL(max(rid), 0) FROM \"" + table + "\"").Int64();
    }

    // Line 1 of a voucher on the sample's ordinary deposit at 三井住友 日本橋東.
    static void EnterSampleBankLine(GridWindow& g, const std::string& description, const std::string& debit,
                                    const std::string& amount, const std::string& credit) {
        g.EnterLine(0, description, debit, amount, credit);
        g.EnterBank(0, "三井住友", "日本橋東");
    }

    // A voucher entered and registered in each grid.
    struct Case {
        const char* what;
        std::function<void(GridWindow&)> enter;
        const char* message;                         // "" when the voucher is stored
        std::function<Control&(GridWindow&)> focus;  // the box a refusal points at
        std::vector<std::string> rows;               // the rows stored
    };
    // Each case in each grid opened afresh: the refusal (a beep, its words, the focus, the grid
    // kept) or the rows stored, and every bank book equal to its ledger after it.
    void RegisterInEveryGrid(const std::vector<Case>& cases) {
        for (Kind kind : kKinds) {
            for (const Case& c : cases) {
                GridWindow g = OpenGrid(kind);
                SCOPED_TRACE(g.name + ": " + c.what);
                const std::int64_t last = LastRid(g.table);
                c.enter(g);
                host_.ClearRecord();
                g.Command1[1].UserClick();  // 登録
                if (*c.message) {
                    EXPECT_EQ(host_.BeepCount(), 1);
                    EXPECT_EQ(host_.LastMessage(), c.message);
                    EXPECT_EQ(g.window.ActiveControl(), &c.focus(g));
                    EXPECT_FALSE(g.Text1[0].Text().empty());  // the grid is kept
                } else {
                    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
                }
                EXPECT_EQ(RowsAfter(g.table, last), c.rows);
                ExpectEveryBankBookEqualsItsLedger();
                g.window.Unload();
                windows_->Collect();
                db_->Execute("DELETE FROM \"" + g.table + "\" WHERE rid > ?", {last});
            }
        }
    }

    // Every company bank account's book, carried over the journal as the books window carries
    // it, adds up per deposit account to that account's ledger balance.
    void ExpectEveryBankBookEqualsItsLedger() {
        auto accountsRs = db_->OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
        std::vector<books::BankAccount> accounts = books::ReadBankAccounts(*accountsRs);
        auto lines = db_->OpenRecordset("Q_取引銀行仕訳", RecordsetType::Dynaset);
        books::CarryBankBalances(accounts, *lines);
        std::map<std::string, std::int64_t> books;
        for (const books::BankAccount& account : accounts) books[account.kind] += account.balance;
        ASSERT_EQ(books.size(), 2u);
        for (const auto& [kind, balance] : books) {
            const std::int64_t ledger = db_->QueryValue(R"(
                SELECT a."期首残高" + IFNULL((SELECT sum("入金") FROM "T_仕訳" WHERE "借方コード" = a."勘定科目コード"), 0)
                                    - IFNULL((SELECT sum("出金") FROM "T_仕訳" WHERE "貸方コード" = a."勘定科目コード"), 0)
                  FROM "T_勘定科目" a WHERE a."勘定科目名" = ?)", {kind}).Int64();
            EXPECT_EQ(balance, ledger) << kind;
        }
    }
};

}  // namespace zorv::testing
