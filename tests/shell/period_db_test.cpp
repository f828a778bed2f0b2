/*
 * Checks period files as CreatePeriodFile makes them and PeriodFileTest seeds them. The tests
 * cover the fields of each table and saved query, the class order of the chart views, two windows
 * kept on two files while the shared state follows the later one, closing reads planned through
 * their index even after the index was dropped, and which names count as period files and what the
 * next period's file is called.
 */
#include "shell/period_db.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/period_fixture.h"

namespace zorv {
namespace {

using PeriodDbTest = testing::PeriodFileTest;

// Every table and saved query the windows name, with the fields they read or write.
TEST_F(PeriodDbTest, EveryTableAndViewHasItsFields) {
    // Journal fields read by both journal queries; Q_仕訳台帳 adds the credit-side chart fields to
    // these, Q_決算仕訳台帳 has exactly these.
    const std::vector<std::string> journal = {"伝票番号",   "追番",        "日付",       "摘要",
                                              "取引先",     "借方コード",  "貸方コード", "入金",
                                              "出金",       "銀行コード",  "支店コード", "決算仕訳",
                                              "勘定科目名", "勘定科目名2", "銀行名",     "支店名"};
    const std::vector<std::string> chart = {
        "勘定科目コード",   "勘定科目名",       "大分類",           "中分類",
        "小分類",           "借貸区分",         "相方有無",         "適用",
        "消費税",           "簡易課税",         "名称変更不可",     "内容",
        "期首残高",         "現在残高",         "借方合計",         "貸方合計",
        "期末貸借合計",     "期末残高",         "前年決算残高",     "前2決算残高",
        "前3決算残高",      "前4決算残高",      "前5決算残高",      "予算管理",
        "標準勘定科目名",   "販売業勘定科目名", "製造業勘定科目名", "建設業勘定科目名",
        "運送業勘定科目名", "医療勘定科目名",   "農業勘定科目名",   "標準使用",
        "販売使用",         "製造使用",         "建設使用",         "運送使用",
        "医療使用",         "農業使用"};
    // Takes `a` by value, so each call returns a joined copy and leaves `journal` as it was for
    // the other entries.
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> templates = {
        "仕訳ID",     "追番",       "摘要",     "取引先",   "借方コード", "貸方コード",  "入金",   "出金",
        "銀行コード", "支店コード", "決算仕訳", "表示順位", "勘定科目名", "勘定科目名2", "銀行名", "支店名"};
    // Keyed by object name; a name written twice would keep only one entry, which the count of 22
    // below would catch.
    const std::map<std::string, std::vector<std::string>> objects = {
        {"会計設定",
         {"法人番号",     "フリガナ",     "事業所名",       "郵便番号",       "住所1",        "住所2",
          "電話番号",     "FAX番号",      "事業種目",       "所轄税務署",     "事業主役職名", "事業主氏名",
          "会社Eメール",  "会計年度",     "会計期間開始日", "会計期間終了日", "決算報告日",   "期首現金残高",
          "期首預金残高", "申告区分",     "処理方法",       "消費税計算",     "端数処理",     "業種",
          "負記号",       "決算書用紙B5", "帳票用紙B5",     "金額単位",       "元号"}},
        {"預金種別", {"種別"}},
        {"Q_仕訳台帳",
         plus(journal, {"小分類", "消費税", "簡易課税", "借貸区分", "小分類2", "消費税2", "簡易課税2"})},
        {"Q_決算仕訳台帳", journal},
        {"Q_現金出納帳",
         {"日付", "摘要", "取引先", "借方コード", "勘定科目名", "勘定科目名2", "入金", "出金", "銀行名",
          "支店名"}},
        {"Q_取引銀行仕訳",
         {"銀行コード", "支店コード", "銀行名", "支店名", "日付", "摘要", "取引先", "勘定科目名",
          "勘定科目名2", "入金", "出金"}},
        {"Q_仕訳変更履歴",
         {"変更日", "変更理由", "伝票番号", "日付", "摘要", "取引先", "借方コード", "貸方コード",
          "銀行コード", "支店コード", "追番"}},
        {"Q_仕訳定型台帳", templates},
        {"Q_決算仕訳定型台帳", templates},
        {"Q_勘定科目コード表", chart},
        {"Q_勘定科目コード表2",
         {"勘定科目コード2", "勘定科目名2", "消費税2", "簡易課税2", "大分類2", "中分類2", "小分類2"}},
        {"Q_使用勘定科目表", chart},
        {"Q_消費税率", {"日付", "税率", "簡易税率"}},
        {"Q_年号コード", {"年号", "和暦名称"}},
        {"Q_銀行コードﾏｽﾀｰ", {"銀行コード", "銀行名", "振込銀行名", "使用銀行"}},
        {"Q_支店コードﾏｽﾀｰ", {"銀行コード", "支店コード", "銀行名", "支店名", "振込支店名", "使用支店"}},
        {"Q_使用銀行", {"銀行名", "銀行コード"}},
        {"Q_使用銀行支店", {"支店名", "支店コード", "銀行コード"}},
        {"Q_取引銀行",
         {"no", "銀行コード", "支店コード", "種別", "期首残高", "現残高", "期末残高", "銀行名", "支店名"}},
        {"Q_取引先管理",
         {"取引先名", "取引内容", "取引先ランク", "締日", "支払日", "住所", "代表者", "電話番号",
          "メールアドレス"}},
        {"Q_固定資産台帳",
         {"管理番号", "名称", "数量", "勘定科目コード", "勘定科目名", "取得年月日", "取得価格", "償却方法",
          "耐用年数", "償却率", "残存価格", "保証率", "減価償却費", "使用部署名", "備考"}},
        {"Q_リース資産管理",
         {"契約番号", "資産名称",   "勘定科目コード", "勘定科目名", "取得年月日", "購入日",     "購入金額",
          "支払総額", "リース回数", "月リース料金",   "月支払利息", "減価償却費", "リース会社", "使用部署",
          "備考",     "物件名称",   "リース期間",     "総額",       "リース料",   "開始日"}},
    };
    EXPECT_EQ(objects.size(), 22u);
    for (const auto& [name, fields] : objects) {
        // A snapshot only reads; besides its listed fields, every object must also expose rid.
        auto rs = db_->OpenRecordset(name, RecordsetType::Snapshot);
        EXPECT_TRUE(rs->HasField("rid")) << name;
        for (const std::string& field : fields) EXPECT_TRUE(rs->HasField(field)) << name << "." << field;
    }
}

// The account codes of `view` in the order the view returns its rows; empty when the view has no
// rows.
std::vector<std::string> Codes(Database& db, const std::string& view) {
    std::vector<std::string> codes;
    auto rs = db.OpenRecordset(view, RecordsetType::Snapshot);
    for (; !rs->Eof(); rs->MoveNext()) codes.push_back(rs->Text("勘定科目コード"));
    return codes;
}

TEST_F(PeriodDbTest, ChartKeepsItsClassOrder) {
    // A chart coded in class order reads in code order.
    std::vector<std::string> codes = Codes(*db_, "Q_勘定科目コード表");
    // The seeded codes 111 to 811 are given in class order, so a view that sorts by class also
    // reads in code order.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(codes.size(), 10u);
    // An account added with a code outside its class's range stays inside its class's run,
    // in the full chart and in the accounts in use alike.
    auto chart = db_->OpenRecordset("Q_勘定科目コード表");
    // Opened without a type, unlike the snapshots above, so that a row can be added through the
    // view.
    chart->AddNew();
    for (auto [field, value] : std::initializer_list<std::pair<const char*, Value>>{{"勘定科目コード", "999"},
                                                                                    {"勘定科目名", "雑売上"},
                                                                                    {"大分類", "経常損益"},
                                                                                    {"中分類", "売上高"},
                                                                                    {"小分類", "売上高"},
                                                                                    {"適用", true}})
        chart->SetField(field, value);
    chart->Update();
    // 999 belongs to the 売上高 class, so it follows 411 and comes before 511 although its code is
    // the highest; 311 is left out because its 適用 was seeded as 0, so the accounts-in-use view
    // does not show it.
    std::vector<std::string> expected = {"111", "112", "121", "211", "411",
                                         "999", "511", "611", "711", "811"};
    EXPECT_EQ(Codes(*db_, "Q_使用勘定科目表"), expected);
    // The full chart also holds 資本金: putting 311 at index 4, between 211 and 411, gives all 11
    // codes.
    expected.insert(expected.begin() + 4, "311");
    EXPECT_EQ(Codes(*db_, "Q_勘定科目コード表"), expected);
}

TEST_F(PeriodDbTest, TwoWindowsOnTwoPeriodFilesKeepTheirOwnFiles) {
    std::string secondPath = folder_ + "/テスト第2期.mdb";
    testing::SeedPeriodFile(*CreatePeriodFile(secondPath));
    SharedState state;
    state.CurrentDatabasePath = path_;
    // The era rows are read into `state` from the first file's connection.
    auto first = OpenWindowDatabase(state);
    OpenEraRecordset(*first, state);
    auto firstJournal = first->OpenRecordset("Q_仕訳台帳");
    state.CurrentDatabasePath = secondPath;
    auto second = OpenWindowDatabase(state);  // a window loaded later on another file
    // The shared database always follows the window opened last, while `first` keeps its own
    // connection.
    EXPECT_EQ(state.SharedDatabase, second);
    EXPECT_EQ(state.SharedWorkspace, DefaultWorkspace());
    auto secondJournal = second->OpenRecordset("Q_仕訳台帳");

    firstJournal->AddNew();
    firstJournal->SetField("伝票番号", "first");
    firstJournal->Update();
    // Reopened from `first`, not from the shared database, which now points at the second file.
    firstJournal = first->OpenRecordset("Q_仕訳台帳");  // the reopen uses the window's own database
    secondJournal->AddNew();
    secondJournal->SetField("伝票番号", "second");
    secondJournal->Update();
    secondJournal->Reopen();
    // Each file holds exactly its own row; a write sent through the shared connection would show
    // up as 0 here and 2 in the other file.
    ASSERT_EQ(firstJournal->RecordCount(), 1u);
    EXPECT_EQ(firstJournal->Text("伝票番号"), "first");
    ASSERT_EQ(secondJournal->RecordCount(), 1u);
    EXPECT_EQ(secondJournal->Text("伝票番号"), "second");

    // The era rows outlive the connection they were read from.
    firstJournal.reset();
    // With its recordset and connection released, the first file's rows can no longer be read
    // through `first`; `state` must still hold the era rows it copied.
    first.reset();
    ASSERT_EQ(state.EraRecordset.size(), 2u);
    // The seed inserts 平成 and then 令和, so index 1 is 令和, which starts on 2019-05-01.
    EXPECT_EQ(state.EraRecordset[1].name, "令和");
    EXPECT_EQ(state.EraRecordset[1].start, (Date{2019, 5, 1}));
    EXPECT_FALSE(state.EditEnabled);
}

// The closing window and 決算処理 find the closing rows through their own index, not by walking
// the journal; a file made before the index existed gets it when a window opens the file.
TEST_F(PeriodDbTest, ClosingRowsAreFoundThroughTheirIndex) {
    // Closed afterwards, so the index has to come back through OpenWindowDatabase alone.
    db_->Execute(R"(DROP INDEX "T_仕訳_決算仕訳")");  // as a file of an earlier release
    db_.reset();
    SharedState state;
    state.CurrentDatabasePath = path_;
    auto db = OpenWindowDatabase(state);
    const std::vector<std::string> closingReads = {
        // the closing journal as its recordset reads it
        R"(SELECT * FROM "Q_決算仕訳台帳" ORDER BY "日付", "伝票番号", "追番", rid)",
        // the question whether a settlement voucher was posted already
        R"(SELECT 1 FROM "Q_決算仕訳台帳" WHERE "摘要" = '消費税精算' LIMIT 1)",
    };
    for (const std::string& read : closingReads) {
        std::string plan;
        // SQLite's EXPLAIN QUERY PLAN gives one row per step; their detail texts are joined so a
        // single search covers the whole plan.
        for (auto rows = db->OpenRecordset("EXPLAIN QUERY PLAN " + read, RecordsetType::Snapshot); !rows->Eof();
             rows->MoveNext())
            plan += rows->Text("detail") + "\n";
        // A scan through the index is expected for both reads; a plan that walked the whole
        // journal would fail here.
        EXPECT_NE(plan.find("SCAN j USING INDEX T_仕訳_決算仕訳"), std::string::npos) << read << "\n" << plan;
    }
}

TEST(PeriodFileName, ListedNamesAndNextPeriod) {
    // The exact lowercase extension is required, so .MDB is refused, as are names like the 法定ﾏｽﾀｰ
    // file.
    EXPECT_TRUE(IsPeriodFileName("山田商店第3期.mdb"));
    EXPECT_FALSE(IsPeriodFileName("法定ﾏｽﾀｰ第1期.mdb"));
    EXPECT_FALSE(IsPeriodFileName("山田商店第3期.MDB"));
    EXPECT_FALSE(IsPeriodFileName("期.mdb.bak"));
    // The name must end in 第, the period's number and 期.mdb, or the year update would name
    // its next file wrongly (a name without 第 gives 「第2期.mdb」).
    for (const char* name : {"山田商店第１２期.mdb", "第1期.mdb", "山田商店第1２期.mdb"})
        EXPECT_TRUE(IsPeriodFileName(name)) << name;
    // Refused: no 第, no number, a kanji numeral, text after 期, no period part at all, and a bare
    // 期.mdb.
    for (const char* name : {"山田商店期.mdb", "山田商店1期.mdb", "山田商店第期.mdb", "山田商店第一期.mdb",
                             "山田商店第1期 - コピー.mdb", "山田商店.mdb", "期.mdb"})
        EXPECT_FALSE(IsPeriodFileName(name)) << name;
    // Only the number between 第 and 期 changes; going from 9 to 10 the name grows by one digit.
    EXPECT_EQ(NextPeriodFileName("山田商店第3期.mdb", 4), "山田商店第4期.mdb");
    EXPECT_EQ(NextPeriodFileName("第9期.mdb", 10), "第10期.mdb");
}

}  // namespace
}  // namespace zorv
