// The voucher grid when edit mode ends while an amount box still holds what was typed into it,
// and the automatic tax line on a bank payment, through the three windows that carry the grid,
// on a copy of the sample company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/voucher_grid_windows_fixture.h"
#include "shell/window_registry.h"

namespace zorv::testing {
namespace {

class VoucherGridEditOffTest : public CarriedDepositTest {
  protected:
    void SetUp() override {
        CarriedDepositTest::SetUp();
        InstallRegisteredWindows(*windows_);  // the books window and the others the menu opens
    }
    bool MessageSaid(const std::string& text) const {
        for (const auto& message : host_.Messages())
            if (message.text == text) return true;
        return false;
    }
};

// Line 1 「kirikae」 消耗品費 (typed as 716), 12340 typed into the debit amount and the focus left
// there; another window is opened from the menu and this one brought back; 編集 when editing
// is off then, 現金 (typed as 101) in the credit box, Tab into the credit amount and 登録.
// What the boxes show is stored, or nothing is stored and a message says why.
TEST_F(VoucherGridEditOffTest, AnAmountTypedBeforeAnotherWindowEndsEditModeIsStoredAsTyped) {
    struct Typed {
        const char* text;
        const char* shown;    // both amount boxes after 登録; "" when refused
        const char* refusal;  // "" when stored
    };
    const Typed typed[] = {{"12340", "12,340", ""}, {"12,3x0", "", "数値が正しくありません"}};
    // None, 導入初期設定 and 現金出納帳他 (both end edit mode as they open), 決算処理 (leaves it).
    const char* between[] = {"", "Form31", "Form14", "Form34"};
    for (Kind kind : kKinds) {
        for (const char* other : between) {
            for (const Typed& t : typed) {
                GridWindow g = OpenGrid(kind);
                SCOPED_TRACE(g.name + " / " + other + " / " + t.text);
                const std::int64_t last = LastRid(g.table);
                g.Enter(g.Text1[0], "kirikae");
                g.Enter(g.Combo1[0], "716");
                ASSERT_EQ(g.Combo1[0].Text(), "消耗品費");
                host_.ClearRecord();
                g.window.UserFocus(g.Text8[0]);
                g.Text8[0].UserEdit(t.text);
                if (*other) {
                    ASSERT_NE(ShowFunctionWindow(*windows_, other), nullptr) << host_.LastMessage();
                    ShowFunctionWindow(*windows_, g.window.FormName());
                }
                if (!Shared().EditEnabled) g.editButton.UserClick();
                ASSERT_TRUE(Shared().EditEnabled);
                g.window.UserFocus(g.Combo7[0]);
                g.Combo7[0].UserEdit("101");
                g.window.UserFocus(g.Text9[0]);
                g.Command1[1].UserClick();  // 登録

                if (*t.refusal) {
                    EXPECT_TRUE(MessageSaid(t.refusal)) << host_.LastMessage();
                    EXPECT_EQ(RowsAfter(g.table, last), std::vector<std::string>{});
                    EXPECT_EQ(g.Text8[0].Text(), t.text);  // kept, to be mended
                } else {
                    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
                    EXPECT_EQ(RowsAfter(g.table, last), std::vector<std::string>{"1|kirikae|716|12340|101|12340||"});
                    if (kind != Kind::Closing) {  // the closing grid is emptied by its 登録
                        EXPECT_EQ(g.Text8[0].Text(), t.shown);
                        EXPECT_EQ(g.Text9[0].Text(), t.shown);
                    }
                }
                windows_->UnloadAll();
                windows_->Collect();
                Shared().EditEnabled = false;
                db_->Execute("DELETE FROM \"" + g.table + "\" WHERE rid > ?", {last});
            }
        }
    }
}

// 金額補正 (taken in either mode) pressed while line 1's gross amount is still in its box after
// 現金出納帳他 ended edit mode: the amount is taken first and line 1 corrected from it.
TEST_F(VoucherGridEditOffTest, CorrectionTakesTheAmountLeftInItsBox) {
    for (Kind kind : {Kind::Journal, Kind::Closing}) {
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        g.EnterLine(0, "事務用品", "消耗品費", "", "現金");
        g.EnterLine(1, "事務用品", "消耗品費", "1,000", "現金");
        g.window.UserFocus(g.Text8[0]);
        g.Text8[0].UserEdit("11000");
        ASSERT_NE(ShowFunctionWindow(*windows_, "Form14"), nullptr) << host_.LastMessage();
        ShowFunctionWindow(*windows_, g.window.FormName());
        ASSERT_FALSE(Shared().EditEnabled);
        host_.ClearRecord();
        g.Command1[7].UserClick();  // 金額補正
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        EXPECT_EQ(g.Text8[0].Text(), "10,000");
        EXPECT_EQ(g.Text9[0].Text(), "10,000");
        EXPECT_EQ(g.Text8[10].Text(), "11,000");
        EXPECT_EQ(g.Text9[10].Text(), "11,000");
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
    }
}

// An amount box the user passes through without typing leaves the line's other amount alone:
// a line stored at 10,000 / 9,000 (as after the question on different totals) keeps both when
// the focus goes through its two boxes, and 更新 stores what they show.
TEST_F(VoucherGridEditOffTest, PassingThroughAnAmountBoxChangesNoAmount) {
    for (Kind kind : kKinds) {
        const bool journal = kind != Kind::Templates;
        const std::string table = journal ? "T_仕訳" : "T_仕訳定型";
        const std::int64_t last = LastRid(table);
        db_->Execute(std::string("INSERT INTO ") +
                     (journal ? R"("T_仕訳" ("伝票番号", "日付", "決算仕訳", )"
                              : R"("T_仕訳定型" ("仕訳ID", "表示順位", "決算仕訳", )") +
                     R"("追番", "摘要", "借方コード", "貸方コード", "入金", "出金") VALUES ('260301235959', )" +
                     (journal ? "'2026-03-01', " : "'1', ") + (kind == Kind::Closing ? "1, " : "0, ") +
                     "1, '差額あり', '716', '101', 10000, 9000)");
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        const std::vector<std::string> stored = {"1|差額あり|716|10000|101|9000||"};
        g.list.UserSelect(g.LineShowing("差額あり"));
        ASSERT_EQ(g.Text8[0].Text(), "10,000");
        ASSERT_EQ(g.Text9[0].Text(), "9,000");
        for (Control* box : {static_cast<Control*>(&g.Text8[0]), static_cast<Control*>(&g.Text9[0]),
                             static_cast<Control*>(&g.Text8[0]), static_cast<Control*>(&g.Text1[9])})
            g.window.UserFocus(*box);
        EXPECT_EQ(g.Text8[0].Text(), "10,000");
        EXPECT_EQ(g.Text9[0].Text(), "9,000");
        EXPECT_EQ(g.Text8[10].Text(), "10,000");
        EXPECT_EQ(g.Text9[10].Text(), "9,000");
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);  // different totals
        g.Command1[2].UserClick();          // 更新
        EXPECT_EQ(host_.Messages().size(), 1u) << host_.LastMessage();
        EXPECT_EQ(RowsAfter(table, last), stored);
        g.window.Unload();
        windows_->Collect();
        db_->Execute("DELETE FROM \"" + table + "\" WHERE rid > ?", {last});
    }
}

// The tax line's account box outside edit mode: passed through on a recalled voucher whose tax
// was typed by hand (999 on 10,000), it changes no amount, and 更新 stores what is shown; chosen
// before 現金出納帳他 ended edit mode on a line that shows no amount yet, it makes the tax line
// when it is left, and 登録 stores both rows.
TEST_F(VoucherGridEditOffTest, TheTaxAccountBoxChangesNoAmountShownOutsideEditMode) {
    for (Kind kind : kKinds) {
        const bool templates = kind == Kind::Templates;
        const std::string table = templates ? "T_仕訳定型" : "T_仕訳";
        const std::int64_t last = LastRid(table);
        for (const char* row : {"1, '手書き税', '716', '101', 10000, 10000", "2, '', '147', '101', 999, 999"})
            db_->Execute(std::string("INSERT INTO ") +
                         (templates ? R"("T_仕訳定型" ("仕訳ID", "表示順位", "決算仕訳", )"
                                    : R"("T_仕訳" ("伝票番号", "日付", "決算仕訳", )") +
                         R"("追番", "摘要", "借方コード", "貸方コード", "入金", "出金") VALUES ('260301235959', )" +
                         (templates ? "'1', " : "'2026-03-01', ") + (kind == Kind::Closing ? "1, " : "0, ") + row + ")");
        GridWindow g = OpenGrid(kind);
        SCOPED_TRACE(g.name);
        g.editButton.UserClick();  // edit mode off
        ASSERT_FALSE(Shared().EditEnabled);
        g.list.UserSelect(g.LineShowing("手書き税"));
        for (Control* box : {static_cast<Control*>(&g.Combo1[1]), static_cast<Control*>(&g.Combo7[1]),
                             static_cast<Control*>(&g.Text1[9])})
            g.window.UserFocus(*box);
        EXPECT_EQ(g.Text8[1].Text(), "999");
        EXPECT_EQ(g.Text9[1].Text(), "999");
        EXPECT_EQ(g.Text8[10].Text(), "10,999");
        g.editButton.UserClick();
        host_.ClearRecord();
        g.Command1[2].UserClick();  // 更新
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        const std::vector<std::string> updated = {"1|手書き税|716|10000|101|10000||", "2||147|999|101|999||"};
        EXPECT_EQ(RowsAfter(g.table, last), updated);

        g.Command1[0].UserClick();  // 入力クリア
        g.list.setListIndex(-1);
        g.EnterLine(0, "事務用品", "消耗品費", "10,000", "現金");
        g.window.UserFocus(g.Combo1[1]);
        g.Combo1[1].UserEdit("仮払消費税");
        ASSERT_NE(ShowFunctionWindow(*windows_, "Form14"), nullptr) << host_.LastMessage();
        ShowFunctionWindow(*windows_, g.window.FormName());
        ASSERT_FALSE(Shared().EditEnabled);
        g.window.UserFocus(g.Text1[9]);
        g.editButton.UserClick();
        host_.ClearRecord();
        g.Command1[1].UserClick();  // 登録
        EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
        std::vector<std::string> rows = RowsAfter(g.table, last);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[2], "1|事務用品|716|10000|101|10000||");
        EXPECT_EQ(rows[3], "2||147|1000|101|1000||");
        windows_->UnloadAll();
        windows_->Collect();
        Shared().EditEnabled = false;
        db_->Execute("DELETE FROM \"" + g.table + "\" WHERE rid > ?", {last});
    }
}

// A bank payment and a bank receipt with their automatic tax lines, and a line whose account
// box an amount entry fills from line 1: a deposit account filled from line 1 comes with line
// 1's bank and branch, so both rows reach 三井住友 日本橋東's book. A deposit line typed without
// its bank is refused with the line's number.
TEST_F(VoucherGridEditOffTest, ADepositAccountFilledFromLineOneTakesItsBank) {
    auto rent = [](GridWindow& g) { EnterSampleBankLine(g, "家賃 4月分", "地代家賃", "120,000", "普通預金"); };
    auto sale = [](GridWindow& g) { EnterSampleBankLine(g, "売上", "普通預金", "100,000", "売上高"); };
    RegisterInEveryGrid({
        {"a rent payment and its tax line",
         [&](GridWindow& g) {
             rent(g);
             g.Enter(g.Combo1[1], "仮払消費税");
             // Tab through the tax line's boxes.
             for (Control* box : {static_cast<Control*>(&g.Text8[1]), static_cast<Control*>(&g.Combo7[1]),
                                  static_cast<Control*>(&g.Text9[1]), static_cast<Control*>(&g.Combo8[1]),
                                  static_cast<Control*>(&g.Combo9[1])})
                 g.window.UserFocus(*box);
             EXPECT_EQ(g.Combo7[1].Text(), "普通預金");
             EXPECT_EQ(g.Combo8[1].Text(), "三井住友");
             EXPECT_EQ(g.Combo9[1].Text(), "日本橋東");
         },
         "", nullptr,
         {"1|家賃 4月分|724|120000|103|120000|0009|0009034", "2||147|12000|103|12000|0009|0009034"}},
        {"a sale received in the bank and its tax line",
         [&](GridWindow& g) {
             sale(g);
             g.Enter(g.Combo7[1], "仮受消費税");
         },
         "", nullptr, {"1|売上|103|100000|501|100000|0009|0009034", "2||103|10000|311|10000|0009|0009034"}},
        {"a credit amount typed on a line without a debit account",
         [&](GridWindow& g) {
             sale(g);
             g.Enter(g.Text1[1], "売上 追加");
             g.Enter(g.Combo7[1], "売上高");
             g.Enter(g.Text9[1], "5,000");
         },
         "", nullptr, {"1|売上|103|100000|501|100000|0009|0009034", "2|売上 追加|103|5000|501|5000|0009|0009034"}},
        {"a deposit typed on line 2 without its bank",
         [&](GridWindow& g) {
             rent(g);
             g.EnterLine(1, "手数料", "支払手数料", "440", "普通預金");
         },
         "2行目の銀行名または支店名が設定されていません", [](GridWindow& g) -> Control& { return g.Combo8[1]; }, {}},
    });
}

}  // namespace
}  // namespace zorv::testing
