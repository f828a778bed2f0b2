// The automatic tax line rounds alike in the three windows that carry the voucher grid: the
// journal window, the closing window's voucher tab and the setup window's template tab.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "closing/form34.h"
#include "journal/form9.h"
#include "journal/form9_fixture.h"
#include "setup/form31.h"
#include "setup/form31_fixture.h"

namespace zorv::testing {
namespace {

// The setup window's fixture with the journal window's accounts and rates, and the other two
// windows registered on the same file. The clock stands at 2024-05-10 10:00:00.
class AutomaticTaxLineTest : public Form31Fixture {
  protected:
    void SetUp() override {
        Form31Fixture::SetUp();
        SeedJournalExtras(*db_);
        host_.SetNow(DateTime{{2024, 5, 10}, 10, 0, 0});
        RegisterForm9(*windows_);
        windows_->Register("Form34", [](WindowContext& context) -> std::unique_ptr<Window> {
            return std::make_unique<Form34>(context);
        });
    }

    // One rate for every date, and the rounding.
    void UseRate(int rate, const char* rounding) {
        db_->Execute(R"(DELETE FROM "T_消費税率")");
        db_->Execute(R"(INSERT INTO "T_消費税率" ("日付", "税率", "簡易税率") VALUES ('2000-01-01', ?, ?))",
                     {rate, rate});
        db_->Execute(R"(UPDATE "会計設定" SET "端数処理" = ?)", {rounding});
    }

    // Line 0 of the grid with `amount` on its taxable account, then the tax account on line 1
    // of the same side; returns the amounts line 1 then carries on its debit and credit side.
    template <class Form>
    std::pair<std::int64_t, std::int64_t> TaxLine(Form& form, bool debit, const std::string& amount) {
        auto enter = [&form](auto& box, const std::string& text) {
            form.UserFocus(box);
            box.UserEdit(text);
            form.UserFocus(form.Text1[9]);
        };
        enter(form.Text1[0], "取引");
        enter(form.Combo1[0], debit ? "仕入" : "売掛金");
        enter(form.Combo7[0], debit ? "現金" : "売上");
        enter(debit ? form.Text8[0] : form.Text9[0], amount);
        enter(debit ? form.Combo1[1] : form.Combo7[1], debit ? "仮払消費税" : "仮受消費税");
        return {form.DebitAmounts[1], form.CreditAmounts[1]};
    }
    void Close() {
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
};

TEST_F(AutomaticTaxLineTest, EveryGridRoundsTheTaxAlike) {
    struct Case {
        int rate;
        const char* rounding;
        const char* amount;
        std::int64_t tax;
    };
    // 8 % of 1,001 is 80.08; 10 % of −12,345 is −1,234.5 (a return mirrors its sale).
    const Case cases[] = {
        {8, "3", "1001", 81},     {8, "2", "1001", 80},     {8, "1", "1001", 80},
        {10, "2", "-12345", -1235}, {10, "3", "-12345", -1235}, {10, "1", "-12345", -1234},
        {10, "2", "12345", 1235},   {10, "3", "12341", 1235},   {10, "2", "-845", -85},
    };
    // Each window opened, in edit mode, on its voucher grid.
    const std::pair<const char*, std::function<Window&()>> windows[] = {
        {"Form9",
         [this]() -> Window& {
             Form9& form = windows_->Show<Form9>("Form9");
             form.Command1[4].UserClick();
             return form;
         }},
        {"Form34",
         [this]() -> Window& {
             Form34& form = windows_->Show<Form34>("Form34");
             form.SSTab1.UserSelectTab(0);
             form.Command1[4].UserClick();
             return form;
         }},
        {"Form31", [this]() -> Window& { return OpenOnTab(Form31::kTemplatesPage); }},
    };
    for (const Case& c : cases) {
        UseRate(c.rate, c.rounding);
        for (const auto& [name, open] : windows) {
            for (bool debit : {true, false}) {
                Window& window = open();
                std::pair<std::int64_t, std::int64_t> line;
                if (auto* f9 = dynamic_cast<Form9*>(&window)) line = TaxLine(*f9, debit, c.amount);
                if (auto* f34 = dynamic_cast<Form34*>(&window)) line = TaxLine(*f34, debit, c.amount);
                if (auto* f31 = dynamic_cast<Form31*>(&window)) line = TaxLine(*f31, debit, c.amount);
                EXPECT_EQ(line.first, c.tax) << name << (debit ? " 仮払消費税 " : " 仮受消費税 ") << c.amount << " at "
                                             << c.rate << "% 端数処理 " << c.rounding;
                EXPECT_EQ(line.second, c.tax) << name << (debit ? " 仮払消費税 " : " 仮受消費税 ") << c.amount;
                Close();
            }
        }
    }
}

}  // namespace
}  // namespace zorv::testing
