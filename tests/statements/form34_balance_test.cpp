// The balance sheet balances: 資産合計 = 負債、資本合計 on the tab (both forms), in the single-report
// job and in the closing report (both layouts), with a profit, a loss, taxes and an allowance, a
// transfer of the result to 繰越利益剰余金, and in the second period after the year update; the
// result line is the income statement's. The statements follow a closing voucher at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "closing/year_update.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "statements/form34_fixture.h"
#include "statements/statement_text.h"

namespace zorv::testing {
namespace {

struct Posting {
    const char* debit;
    const char* credit;
    int amount;
    bool closing = false;
};

// The amount at the end of `line` after `label`, when the line holds the label.
std::optional<std::int64_t> AmountAfter(const std::string& line, const std::string& label) {
    const size_t at = line.find(label);
    if (at == std::string::npos) return std::nullopt;
    std::string digits;
    for (char c : line.substr(at + label.size()))
        if (c == '-' || (c >= '0' && c <= '9')) digits += c;
    if (digits.empty()) return std::nullopt;
    return std::stoll(digits);
}

// The amount of the first line that holds `label`.
std::optional<std::int64_t> AmountOf(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& line : lines)
        if (auto amount = AmountAfter(line, label)) return amount;
    return std::nullopt;
}

std::vector<std::string> Items(const ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
}

const char* const kAssets = "　資産合計";  // the class total, not a group's (流動資産合計)
const char* const kBoth = "負債、資本合計";

// What a sheet must show: its two totals agree at `assets`; the lines of the capital class by
// label (nothing for a label that must not be there), and of the assets.
using Lines = std::vector<std::pair<std::string, std::optional<std::int64_t>>>;
struct Expected {
    std::int64_t assets;
    Lines capital;
    Lines assetLines = {};
};

class Form34BalanceTest : public Form34WindowTest {
  protected:
    void SetUp() override {
        Form34WindowTest::SetUp();
        AddNamedAccount("148", "貸倒引当金", "資産の部", "流動資産", "他流動資産", 1);
        AddNamedAccount("341", "繰越利益剰余金", "資本の部", "利益剰余金", "利益剰余金", 1);
        AddNamedAccount("951", "法人税等", "決算", "決算１", "決算１", 0);
        AddNamedAccount("991", "前期繰越利益", "決算", "決算２", "決算２", 1);
        SetAmounts("111", 1000000, 0, 0);
        SetAmounts("311", 1000000, 0, 0);
    }
    void AddNamedAccount(const std::string& code, const std::string& name, const std::string& major,
                         const std::string& middle, const std::string& minor, int side) {
        AddAccount(code, name, major, middle, minor, side);
        db_->Execute(R"(INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "大分類2", "中分類2", "小分類2")
                        VALUES (?, ?, ?, ?, ?))",
                     {Value(code), Value(name), Value(major), Value(middle), Value(minor)});
    }
    void PostAll(Database& db, const std::vector<Posting>& postings) {
        for (const Posting& p : postings)
            db.Execute(R"(INSERT INTO "T_仕訳" ("伝票番号", "追番", "日付", "借方コード", "貸方コード", "入金", "出金", "決算仕訳")
                          VALUES (?, 1, '2024-05-01', ?, ?, ?, ?, ?))",
                       {Value("2405010000" + std::to_string(10 + ++vouchers_)), Value(p.debit), Value(p.credit),
                        Value(p.amount), Value(p.amount), Value(p.closing ? 1 : 0)});
    }
    // The window on the second period's file, made by the year update from the first.
    Form34& OpenSecondPeriod() {
        const YearUpdatePlan plan = PlanYearUpdate(path_);
        BuildNextPeriodFile(plan);
        Shared().CurrentDatabasePath = plan.targetPath;
        return Open();
    }

    // The user types into a box of the closing grid and leaves it (its LostFocus runs).
    template <class Box>
    static void Enter(Form34& form, Box& box, const std::string& text) {
        form.UserFocus(box);
        box.UserEdit(text);
        form.UserFocus(form.Text1[9]);
    }

    // The printed runs of the last job (each run one line of one column).
    std::vector<std::string> LastJob() {
        std::vector<std::string> lines;
        if (printer_.pagesPerJob().empty()) {
            ADD_FAILURE() << "nothing printed: " << host_.LastMessage();
            return lines;
        }
        const int job = static_cast<int>(printer_.pagesPerJob().size());
        for (int page = 1; page <= printer_.pagesPerJob().back(); ++page)
            for (const RecordedRun& run : printer_.PageRuns(page, job)) lines.push_back(run.text);
        return lines;
    }
    // A button of tab `tab` pressed with `box` ticked (and unticked again).
    static void Press(Form34& form, int tab, CheckBox* box, int button) {
        form.SSTab1.UserSelectTab(tab);
        if (box) box->UserClick();
        form.Command1[button].Press();
        if (box) box->UserClick();
    }
    // The balance sheet printed by the single-report job and by the closing report, in each
    // layout: four prints.
    std::vector<std::vector<std::string>> PrintedSheets(Form34& form) {
        std::vector<std::vector<std::string>> prints;
        for (int layout : {0, 1}) {
            form.Option5[layout].setValue(true);
            form.Option2[layout].setValue(true);
            for (auto [tab, box, button] : {std::tuple{8, &form.Check1[3], 6}, std::tuple{2, &form.Check2[2], 11}}) {
                host_.QueueAnswer(MsgResult::Yes);
                Press(form, tab, box, button);
                prints.push_back(LastJob());
            }
        }
        return prints;
    }
    // The income statement's result: 当期純利益額 when taxes stand, else the pre-tax line.
    static std::optional<std::int64_t> IncomeStatementResult(const std::vector<std::string>& report) {
        if (auto net = AmountOf(report, "当期純利益額")) return net;
        if (auto loss = AmountOf(report, "当期損失")) return -*loss;
        return AmountOf(report, "税引前当期利益");
    }

    void ExpectSheet(Form34& form, const Expected& expected) {
        const std::string total = Format(expected.assets, statements::kStatementAmount);
        EXPECT_EQ(form.Text2[0].Text(), total);
        EXPECT_EQ(form.Text2[3].Text(), total);
        // The account form's assets and capital lists, the report form, the four prints.
        std::vector<std::vector<std::string>> shown = {Items(form.List4[0]), Items(form.List4[2]),
                                                       Items(form.List4[3])};
        for (const auto& print : PrintedSheets(form)) shown.push_back(print);
        for (size_t k = 0; k < shown.size(); ++k) {
            SCOPED_TRACE(k < 3 ? "screen " + std::to_string(k) : "print " + std::to_string(k - 3));
            if (k != 1) {
                EXPECT_EQ(AmountOf(shown[k], kAssets), expected.assets);
                for (const auto& [label, amount] : expected.assetLines)
                    EXPECT_EQ(AmountOf(shown[k], label), amount) << label;
            }
            if (k == 0) continue;
            EXPECT_EQ(AmountOf(shown[k], kBoth), expected.assets);
            for (const auto& [label, amount] : expected.capital) EXPECT_EQ(AmountOf(shown[k], label), amount) << label;
        }
        // The result line is the income statement's, on the tab and on paper.
        const auto result = AmountOf(shown[1], "当期純利益");
        const auto loss = AmountOf(shown[1], "当期純損失");
        EXPECT_EQ((result ? result : loss).value_or(0), IncomeStatementResult(Items(form.List5[2])));
        host_.QueueAnswer(MsgResult::Yes);
        Press(form, 8, &form.Check1[4], 6);
        EXPECT_EQ((result ? result : loss).value_or(0), IncomeStatementResult(LastJob())) << "printed";
        EXPECT_EQ(host_.Messages().size(), 5u) << host_.LastMessage();  // the five prints' questions
        host_.ClearRecord();
    }

    // The year's result as 貸借対照表.csv, written by the CSV button, gives it.
    std::int64_t CsvResult(Form34& form) {
        host_.QueueAnswer(MsgResult::Ok);
        form.Command1[8].Press();
        std::vector<std::string> lines;
        std::ifstream in(folder_ + "/貸借対照表.csv", std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(Cp932ToUtf8(line));
        host_.ClearRecord();
        EXPECT_EQ(lines.at(0).substr(lines.at(0).rfind(',') + 1), "当期純利益\r");
        const std::string figure = lines.at(1).substr(lines.at(1).rfind(',') + 1);
        return std::stoll(figure.substr(1, figure.size() - 3));
    }

    int vouchers_ = 0;
};

TEST_F(Form34BalanceTest, AssetsEqualLiabilitiesAndCapitalInTheFirstPeriod) {
    const std::vector<Posting> profit = {{"111", "411", 500000}, {"611", "111", 200000}};
    struct Case {
        const char* name;
        std::vector<Posting> postings;
        Expected expected;
    } cases[] = {
        {"a profit", profit, {1300000, {{"当期純利益", 300000}, {"当期純損失", std::nullopt}, {"前期繰越利益", std::nullopt}}}},
        {"a loss",
         {{"111", "411", 200000}, {"611", "111", 700000}},
         {500000, {{"当期純損失", -500000}, {"当期純利益", std::nullopt}}}},
        // 法人税等 50,000 lowers the result below the pre-tax 285,000; 貸倒引当金 15,000 is a
        // deduction among the assets.
        {"taxes and an allowance",
         {{"111", "411", 500000}, {"611", "111", 200000}, {"611", "148", 15000}, {"951", "111", 50000}},
         {1235000, {{"当期純利益", 235000}}, {{"貸倒引当金", -15000}}}},
        // 法人税等 80,000 less a refund of 30,000 credited to it: 50,000 on every statement.
        {"a tax refund",
         {{"111", "411", 500000}, {"611", "111", 200000}, {"951", "111", 80000, true}, {"111", "951", 30000, true}},
         {1250000, {{"当期純利益", 250000}}}},
        // A refund above the year's tax raises the result above the pre-tax 300,000.
        {"a net tax refund",
         {{"111", "411", 500000}, {"611", "111", 200000}, {"951", "111", 10000, true}, {"111", "951", 30000, true}},
         {1320000, {{"当期純利益", 320000}}}},
        // The year's result moved to 繰越利益剰余金 by a closing voucher through 前期繰越利益.
        {"a transfer voucher",
         {{"111", "411", 500000}, {"611", "111", 200000}, {"991", "341", 300000, true}},
         {1300000, {{"繰越利益剰余金", 300000}, {"前期繰越利益", -300000}, {"当期純利益", 300000}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        PostAll(*db_, c.postings);
        Form34& form = Open();
        ExpectSheet(form, c.expected);
        windows_->UnloadAll();
        windows_->Collect();
    }
}

// The year update carries the result into 前期繰越利益: the second period's sheet shows it on its
// line and balances before any voucher; a closing voucher that moves it to 繰越利益剰余金 shows at
// once, on the tab and on paper, without 決算処理.
TEST_F(Form34BalanceTest, TheSecondPeriodBalancesBeforeAndAfterTheTransfer) {
    PostAll(*db_, {{"111", "411", 500000}, {"611", "111", 200000}, {"951", "111", 50000}});
    Form34& first = Open();
    ExpectSheet(first, {1250000, {{"当期純利益", 250000}}});
    windows_->UnloadAll();
    windows_->Collect();

    Form34& form = OpenSecondPeriod();
    ExpectSheet(form, {1250000, {{"前期繰越利益", 250000}, {"当期純利益", std::nullopt}, {"繰越利益剰余金", std::nullopt}}});

    form.SSTab1.UserSelectTab(0);
    form.Command1[4].UserClick();  // 編集
    Enter(form, form.Text1[0], "繰越利益の振替");
    Enter(form, form.Combo1[0], "前期繰越利益");
    Enter(form, form.Combo7[0], "繰越利益剰余金");
    Enter(form, form.Text8[0], "250000");
    form.Command1[1].UserClick();  // 登録
    ASSERT_EQ(form.List2.ListCount(), 1) << host_.LastMessage();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_TRUE(Shared().EditEnabled);  // the statements' refresh leaves edit mode on
    ExpectSheet(form, {1250000, {{"繰越利益剰余金", 250000}, {"前期繰越利益", std::nullopt}}});
}

// Each closing posting of the window (a voucher stored, updated, deleted; the tax settlement)
// shows at once on the statement tabs, on paper and in the CSV file, without 決算処理.
TEST_F(Form34BalanceTest, StatementsFollowEveryClosingPosting) {
    AddNamedAccount("131", "仮払消費税", "資産の部", "流動資産", "他流動資産", 0);
    AddNamedAccount("135", "仮払金", "資産の部", "流動資産", "他流動資産", 0);
    AddNamedAccount("212", "仮受消費税", "負債の部", "流動負債", "他流動負債", 1);
    AddNamedAccount("213", "未払消費税", "負債の部", "流動負債", "他流動負債", 1);
    AddNamedAccount("721", "雑収入", "経常損益", "営業外収益", "営業外収益", 1);
    db_->Execute(R"(UPDATE "会計設定" SET "申告区分" = '3', "処理方法" = '1', "端数処理" = '1')");
    // Sales 500,000 with tax received 30,456, tax paid 10,000 (仮払消費税 among the assets), wages
    // 200,000.
    PostAll(*db_, {{"111", "411", 500000}, {"111", "212", 30456}, {"131", "111", 10000}, {"611", "111", 200000}});
    Form34& form = Open();
    ExpectSheet(form, {1330456, {{"当期純利益", 300000}}});
    // A balance sheet's print leaves edit mode off: 編集 again before each voucher.
    auto editOn = [&] {
        form.SSTab1.UserSelectTab(0);
        if (!Shared().EditEnabled) form.Command1[4].UserClick();
    };

    auto liability = [&](const std::string& name) { return AmountOf(Items(form.List4[1]), name); };
    auto enter = [&](const std::string& amount) {
        Enter(form, form.Text1[0], "法人税等");
        Enter(form, form.Combo1[0], "法人税等");
        Enter(form, form.Combo7[0], "現金");
        Enter(form, form.Text8[0], amount);
    };

    editOn();
    enter("50000");
    form.Command1[1].UserClick();  // 登録
    EXPECT_TRUE(Shared().EditEnabled);  // the statements' refresh leaves edit mode as it was
    ExpectSheet(form, {1280456, {{"当期純利益", 250000}}});
    EXPECT_EQ(AmountOf(Items(form.List5[2]), "当期純利益額"), 250000);
    EXPECT_EQ(CsvResult(form), 250000);

    editOn();
    form.List2.UserSelect(0);
    Enter(form, form.Text8[0], "80000");
    Enter(form, form.Text9[0], "80000");
    form.Command1[2].UserClick();  // 更新
    ExpectSheet(form, {1250456, {{"当期純利益", 220000}}});
    EXPECT_EQ(CsvResult(form), 220000);

    editOn();
    form.List2.UserSelect(0);
    host_.QueueAnswer(MsgResult::Yes);
    form.Command1[3].UserClick();  // 削除
    host_.ClearRecord();
    ExpectSheet(form, {1330456, {{"当期純利益", 300000}}});
    EXPECT_EQ(CsvResult(form), 300000);
    EXPECT_EQ(liability("仮受消費税"), 30456);

    // The settlement: 20,456 due, 20,000 to 未払消費税 and the remainder 456 to 雑収入.
    form.SSTab1.UserSelectTab(0);
    form.Command1[5].UserClick();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();

    ExpectSheet(form, {1320456, {{"当期純利益", 300456}}});
    EXPECT_EQ(liability("未払消費税"), 20000);
    EXPECT_EQ(liability("仮受消費税"), std::nullopt);
    EXPECT_EQ(CsvResult(form), 300456);
}

// A voucher another window stores while the closing window stands (仕訳入力 on its own connection
// to the file) counts when the closing window comes back to the front, and in any print or CSV
// file made before that: nothing prints the books as they stood before it.
TEST_F(Form34BalanceTest, StatementsFollowAVoucherStoredInAnotherWindow) {
    PostAll(*db_, {{"111", "411", 500000}, {"611", "111", 200000}});
    Form34& form = Open();
    ExpectSheet(form, {1300000, {{"当期純利益", 300000}}});

    PostAll(*db_, {{"111", "411", 1000}});
    form.UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    ExpectSheet(form, {1301000, {{"当期純利益", 301000}}});

    // Printed without coming back to the front first: the print counts it, and the tabs show it.
    PostAll(*db_, {{"611", "111", 2000}});
    host_.QueueAnswer(MsgResult::Yes);
    Press(form, 8, &form.Check1[3], 6);
    EXPECT_EQ(AmountOf(LastJob(), kAssets), 1299000);
    host_.ClearRecord();
    ExpectSheet(form, {1299000, {{"当期純利益", 299000}}});
}

// A count that fails at a return to the front (another copy of the program in the middle of a
// write) is no count: without a wait or a word, the statements say they are the last count's, and
// the CSV export, which counts first, refuses while the file is held; the next return to the front
// counts the file as it is.
TEST_F(Form34BalanceTest, ACountThatFailedIsMadeAtTheNextReturnToTheFront) {
    DefaultWorkspace()->defaultOptions.busyTimeoutMs = 50;
    PostAll(*db_, {{"111", "411", 500000}, {"611", "111", 200000}});
    Form34& form = Open();
    ExpectSheet(form, {1300000, {{"当期純利益", 300000}}});
    std::filesystem::remove(folder_ + "/貸借対照表.csv");

    PostAll(*db_, {{"611", "111", 900}});
    db_->Execute("BEGIN IMMEDIATE");  // another copy of the program writing
    for (int activation = 0; activation < 2; ++activation) form.UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(Shared().SharedDatabase->LockWaits(), 0);
    for (int i = 0; i < Form34::kPeriodLabels; ++i) {
        EXPECT_EQ(form.Label4[i].Caption(), "前回の集計のままです（決算処理を押してください）");
        EXPECT_EQ(form.Label4[i].ForeColor(), colors::Red);
    }
    host_.ClearRecord();
    Press(form, 8, nullptr, 8);  // ＣＳＶファイル作成 counts first, and cannot
    EXPECT_EQ(host_.BeepCount(), 1);
    EXPECT_EQ(host_.LastMessage().rfind("処理を完了できませんでした。", 0), 0u) << host_.LastMessage();
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/貸借対照表.csv"));

    db_->Execute("ROLLBACK");
    host_.ClearRecord();
    form.UserActivate();
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(form.Label4[0].Caption(), "2024年04月01日から2025年03月31日まで");
    EXPECT_EQ(form.Label4[0].ForeColor(), colors::Black);
    ExpectSheet(form, {1299100, {{"当期純利益", 299100}}});
    EXPECT_EQ(CsvResult(form), 299100);
    DefaultWorkspace()->defaultOptions = DatabaseOptions{};
}

// While the totals pass refuses the journal (a row on an account out of use), the statement tabs
// say that 決算処理 must be pressed, and the prints and the CSV export refuse, printing and
// writing nothing; the closing journal list alone still prints. Once the account is in use,
// 決算処理 counts it and the prints go.
TEST_F(Form34BalanceTest, StatementsThatAreNotCurrentAreNeitherPrintedNorExported) {
    // The row on the account out of use is a closing entry: the closing journal list has a line.
    PostAll(*db_, {{"111", "411", 500000}, {"511", "111", 100000, true}});
    NotInUse("511");
    Form34& form = Open();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage().find("集計結果は前回のままです。"), std::string::npos) << host_.LastMessage();
    for (int i = 0; i < Form34::kPeriodLabels; ++i) {
        EXPECT_EQ(form.Label4[i].Caption(), "前回の集計のままです（決算処理を押してください）");
        EXPECT_EQ(form.Label4[i].ForeColor(), colors::Red);
    }
    const std::string refusal = "仕訳を集計できなかったため、財務諸表は前回の集計のままです。\n"
                                "決算処理を押して集計できてから、もう一度行ってください。";
    const struct {
        const char* title;
        int tab;
        CheckBox* box;
        int button;
    } actions[] = {{"各種帳票印刷", 8, &form.Check1[3], 6},
                   {"決算報告書印刷", 2, &form.Check2[0], 11},
                   {"ＣＳＶファイル作成", 8, nullptr, 8}};
    for (const auto& action : actions) {
        host_.ClearRecord();
        Press(form, action.tab, action.box, action.button);  // no answer queued: no question may be asked
        ASSERT_EQ(host_.Messages().size(), 1u) << action.title;
        EXPECT_EQ(host_.LastMessage(), refusal);
        EXPECT_EQ(host_.Messages().back().title, action.title);
        EXPECT_EQ(host_.BeepCount(), 1);
    }
    EXPECT_TRUE(printer_.pagesPerJob().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/貸借対照表.csv"));

    // The closing journal list reads no totals.
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);
    Press(form, 8, &form.Check1[1], 6);
    EXPECT_EQ(host_.LastMessage(), "各種帳票を印刷します 準備はよろしいですか？");
    EXPECT_EQ(host_.BeepCount(), 0);
    EXPECT_EQ(host_.PendingAnswers(), 0);

    db_->Execute(R"(UPDATE "T_勘定科目" SET "適用" = 1 WHERE "勘定科目コード" = '511')");
    host_.ClearRecord();
    form.Command1[12].Press();  // 決算処理
    EXPECT_TRUE(host_.Messages().empty()) << host_.LastMessage();
    EXPECT_EQ(form.Label4[0].Caption(), "2024年04月01日から2025年03月31日まで");
    EXPECT_EQ(form.Label4[0].ForeColor(), colors::Black);
    ExpectSheet(form, {1400000, {{"当期純利益", 400000}}});
}

}  // namespace
}  // namespace zorv::testing
