#pragma once
// Cases that the journal window and the closing window pass alike with their voucher grid.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/database.h"
#include "platform/ui/scripted_host.h"

namespace zorv::testing {

// 登録, 更新 and 削除 each meet a database failure once, on the window's first voucher
// 240510100000 (recalled from List2, line 1 "追加" 給与手当 / 現金 300 and the day `day` typed
// over it): nothing is stored, and the grid, the day and the list selection stay as typed.
// Pressed again once the file takes writes, the button stores (`rowsAfterRetry` journal rows
// then); after the register the file is brought back to its first voucher and `reread` reads
// it again into the window.
template <class Form>
void ExpectFailedWritesKeepTheGrid(Form& form, Database& db, ScriptedHost& host, const std::string& day,
                                   const std::string& debitTotal, const std::array<std::int64_t, 3>& rowsAfterRetry,
                                   const std::function<void()>& reread) {
    auto count = [&db](const char* table) {
        return db.QueryValue(std::string("SELECT count(*) FROM \"") + table + "\"").Int();
    };
    auto enter = [&form](auto& box, const std::string& text) {
        form.UserFocus(box);
        box.UserEdit(text);
        form.UserFocus(form.Text1[9]);
    };
    const char* actions[] = {"登録", "更新", "削除"};
    for (int k = 0; k < 3; ++k) {
        const int button = k + 1;
        const char* action = actions[k];
        form.List2.UserSelect(0);
        enter(form.Text1[1], "追加");
        enter(form.Combo1[1], "給与手当");
        enter(form.Combo7[1], "現金");
        enter(form.Text8[1], "300");
        form.Combo2[2].setText(day);
        // Every kind of write to the journal fails, whichever the button makes first.
        for (const char* write : {"INSERT", "UPDATE", "DELETE"})
            db.Execute(std::string("CREATE TRIGGER fail_") + write + " BEFORE " + write +
                       R"( ON "T_仕訳" BEGIN SELECT RAISE(ABORT, 'disk full'); END)");
        const std::int64_t rows = count("T_仕訳"), history = count("T_仕訳変更履歴");
        host.ClearRecord();
        if (button == 3) host.QueueAnswer(MsgResult::Yes);
        form.Command1[button].UserClick();
        EXPECT_NE(host.LastMessage().find("保存されていません"), std::string::npos) << action;
        EXPECT_EQ(count("T_仕訳"), rows) << action;
        EXPECT_EQ(count("T_仕訳変更履歴"), history) << action;
        EXPECT_EQ(form.Text1[1].Text(), "追加") << action;
        EXPECT_EQ(form.Text8[1].Text(), "300") << action;
        EXPECT_EQ(form.Text8[10].Text(), debitTotal) << action;
        EXPECT_EQ(form.Combo2[2].Text(), day) << action;
        EXPECT_EQ(form.List2.ListIndex(), 0) << action;

        for (const char* write : {"INSERT", "UPDATE", "DELETE"}) db.Execute(std::string("DROP TRIGGER fail_") + write);
        if (button == 3) host.QueueAnswer(MsgResult::Yes);
        form.Command1[button].UserClick();
        EXPECT_EQ(count("T_仕訳"), rowsAfterRetry[k]) << action;
        if (button == 1) {
            db.Execute(R"(DELETE FROM "T_仕訳" WHERE "伝票番号" <> '240510100000')");
            reread();
        }
    }
}

}  // namespace zorv::testing
