// The CSV files of the balance-sheet and income-statement series written by the closing window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "statements/csv_export.h"
#include "statements/form34_fixture.h"

namespace zorv::testing {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of a written file, each split at every ",".
std::vector<std::vector<std::string>> FieldsOf(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(Cp932ToUtf8(ReadBytes(path)));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

class CsvExportTest : public Form34WindowTest {
  protected:
    void SetUp() override {
        Form34WindowTest::SetUp();
        // 現金 comes first and has no budget or past balances; the later accounts have them.
        SetAmounts("111", 1000, 0, 0);
        SetAmounts("112", 2000, 0, 0);
        db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '普通預金,"みずほ"', "予算管理" = 2500,
                        "前年決算残高" = 1800, "前3決算残高" = -300 WHERE "勘定科目コード" = '112')");
        // A closing balance of 0 with a budget and last year's balance: its column stays.
        db_->Execute(R"(UPDATE "T_勘定科目" SET "前年決算残高" = 900, "予算管理" = 700 WHERE "勘定科目コード" = '121')");
        SetAmounts("211", 0, 500, 0);  // 買掛金 paid beyond what was owed: a negative balance
        db_->Execute(R"(UPDATE "T_勘定科目" SET "前5決算残高" = 42 WHERE "勘定科目コード" = '211')");
        Post("111", "411", 500);  // 売上
        Post("611", "111", 200);  // 給与手当
        Post("111", "711", 100);  // 特別損益: in neither file
        Post("211", "111", 500);
    }
    std::string BalanceSheetPath() { return folder_ + "/貸借対照表.csv"; }
    std::string IncomeStatementPath() { return folder_ + "/損益計算書.csv"; }
    void Export(Form34& form) {
        host_.QueueAnswer(MsgResult::Ok);
        form.Command1[8].Press();
    }
};

TEST_F(CsvExportTest, WritesBothFilesByteForByte) {
    Form34& form = Open();
    Export(form);
    EXPECT_EQ(host_.LastMessage(), "ＣＳＶ用ファイルを作成しました");
    EXPECT_EQ(host_.Messages().back().title, "ＣＳＶファイル作成");
    // The sheet's result closes the file: 売上 500 − 給与手当 200 + 固定資産売却益 100.
    const std::string zeros5 = "\"0\",\"0\",\"0\",\"0\",\"0\"\r\n";
    EXPECT_EQ(ReadBytes(BalanceSheetPath()),
              Utf8ToCp932("現金,\"普通預金,\"\"みずほ\"\"\",売掛金,買掛金,当期純利益\r\n"
                          "\"900\",\"2000\",\"0\",\"-500\",\"400\"\r\n"
                          "\"0\",\"2500\",\"700\",\"0\",\"0\"\r\n"
                          "\"0\",\"1800\",\"900\",\"0\",\"0\"\r\n" +
                          zeros5 + "\"0\",\"-300\",\"0\",\"0\",\"0\"\r\n" + zeros5 +
                          "\"0\",\"0\",\"0\",\"42\",\"0\"\r\n"));
    EXPECT_EQ(ReadBytes(IncomeStatementPath()),
              Utf8ToCp932("売上,給与手当\r\n\"500\",\"200\"\r\n"
                          "\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n"));

    // A second export writes the same files.
    const std::string first = ReadBytes(BalanceSheetPath());
    Export(form);
    EXPECT_EQ(ReadBytes(BalanceSheetPath()), first);

    // A CSV reader sees eight lines of as many fields as there are accounts.
    const std::string script = std::string("import csv,sys\n") +
                               "for p,n in ((sys.argv[1],5),(sys.argv[2],2)):\n"
                               "  rows=list(csv.reader(open(p,encoding='cp932',newline='')))\n"
                               "  assert len(rows)==8 and all(len(r)==n for r in rows), rows\n"
                               "  assert p!=sys.argv[1] or rows[0][1]=='普通預金,\"みずほ\"', rows[0]\n";
    std::ofstream(folder_ + "/check.py") << script;
    EXPECT_EQ(std::system(("python3 '" + folder_ + "/check.py' '" + BalanceSheetPath() + "' '" +
                           IncomeStatementPath() + "'")
                              .c_str()),
              0);
}

// Every figure has the sign the balance sheet shows: 貸倒引当金 (a credit-side asset) a negative
// figure in each series, as on the sheet; the sheet's earnings lines close the file, 前期繰越利益
// by its balance and the result by the accounts of the result, each series as it stood (the
// budgets, last year's result 5,000 − 1,200). A loss is 当期純損失, a negative figure.
TEST_F(CsvExportTest, BalanceSheetFiguresHaveTheSheetsSigns) {
    AddAccount("148", "貸倒引当金", "資産の部", "流動資産", "他流動資産", 1);
    AddAccount("991", "前期繰越利益", "決算", "決算２", "決算２", 1);
    SetAmounts("148", 15000, 0, 0);
    SetAmounts("991", 2000, 0, 0);
    db_->Execute(R"(UPDATE "T_勘定科目" SET "前年決算残高" = 12000, "予算管理" = 16000 WHERE "勘定科目コード" = '148')");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "前年決算残高" = 5000, "予算管理" = 6000 WHERE "勘定科目コード" = '411')");
    db_->Execute(R"(UPDATE "T_勘定科目" SET "前年決算残高" = 1200, "予算管理" = 1500 WHERE "勘定科目コード" = '611')");
    Post("611", "111", 1000);  // the result 400 − 1,000: a loss of 600
    Form34& form = Open();
    Export(form);
    EXPECT_EQ(host_.LastMessage(), "ＣＳＶ用ファイルを作成しました");
    const std::vector<std::vector<std::string>> rows = FieldsOf(BalanceSheetPath());
    ASSERT_EQ(rows.size(), 8u);
    // 普通預金's name holds a comma: skip to the columns after it and 売掛金.
    ASSERT_EQ(rows[0].at(3), "売掛金");
    const std::vector<std::string> names(rows[0].begin() + 4, rows[0].end());
    EXPECT_EQ(names, (std::vector<std::string>{"貸倒引当金", "買掛金", "前期繰越利益", "当期純損失"}));
    auto column = [&](int line) {
        return std::vector<std::string>(rows[line].begin() + 3, rows[line].end());
    };
    EXPECT_EQ(column(1), (std::vector<std::string>{"\"-15000\"", "\"-500\"", "\"2000\"", "\"-600\""}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"\"-16000\"", "\"0\"", "\"0\"", "\"4500\""}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"\"-12000\"", "\"0\"", "\"0\"", "\"3800\""}));
    // The figures the sheet shows.
    auto shown = [&](int list, const std::string& label) {
        for (int i = 0; i < form.List4[list].ListCount(); ++i)
            if (form.List4[list].List(i).find(label) != std::string::npos) return form.List4[list].List(i);
        return std::string("no line " + label);
    };
    EXPECT_TRUE(shown(0, "貸倒引当金").ends_with(" -15,000")) << shown(0, "貸倒引当金");
    EXPECT_TRUE(shown(2, "前期繰越利益").ends_with(" 2,000")) << shown(2, "前期繰越利益");
    EXPECT_TRUE(shown(2, "当期純損失").ends_with(" -600")) << shown(2, "当期純損失");
}

// An account has its column while any of its series has a figure, whatever its closing
// balance: a prepaid expense used up, a payable paid or an expense unused this year keeps last
// year's figure, an account with a budget alone its budget; an account with 0 in every series
// has no column. Every line keeps a field for each column.
TEST_F(CsvExportTest, AnAccountWithAFigureInAnySeriesKeepsItsColumn) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '普通預金' WHERE "勘定科目コード" = '112')");
    AddAccount("148", "貸倒引当金", "資産の部", "流動資産", "他流動資産", 1);
    AddAccount("212", "未払金", "負債の部", "流動負債", "他流動負債", 1);
    AddAccount("991", "前期繰越利益", "決算", "決算２", "決算２", 1);
    // A column of quoted zeros but for the figures set, by line (2: 期末残高 .. 8: 前5決算残高).
    auto figures = [](std::vector<std::pair<int, const char*>> set) {
        std::vector<std::string> column(statements::kCsvSeries, "\"0\"");
        for (auto [line, figure] : set) column[line - 2] = std::string("\"") + figure + "\"";
        return column;
    };
    struct Case {
        const char* name;
        const char* code;
        const char* series;  // nullptr: every series 0
        int figure;
        bool incomeStatement;
        const char* column;
        std::optional<std::vector<std::string>> expected;  // nullopt: no column
    } cases[] = {
        {"売掛金 collected, last year's balance", "121", "前年決算残高", 120000, false, "売掛金",
         figures({{4, "120000"}})},
        {"売掛金 with a budget only", "121", "予算管理", 300000, false, "売掛金", figures({{3, "300000"}})},
        {"売掛金 five years back only", "121", "前5決算残高", 7, false, "売掛金", figures({{8, "7"}})},
        {"売掛金 with nothing", "121", nullptr, 0, false, "売掛金", std::nullopt},
        {"未払金 paid, last year's balance", "212", "前年決算残高", 185000, false, "未払金",
         figures({{4, "185000"}})},
        {"貸倒引当金 released, the sheet's sign", "148", "前年決算残高", 15000, false, "貸倒引当金",
         figures({{4, "-15000"}})},
        {"前期繰越利益 moved, last year's balance", "991", "前年決算残高", 250000, false, "前期繰越利益",
         figures({{4, "250000"}})},
        {"仕入 unused this year, last year's figure", "511", "前年決算残高", 80000, true, "仕入",
         figures({{4, "80000"}})},
        {"仕入 with nothing", "511", nullptr, 0, true, "仕入", std::nullopt},
    };
    auto clear = [&](const char* code) {
        db_->Execute(
            R"(UPDATE "T_勘定科目" SET "予算管理" = 0, "前年決算残高" = 0, "前2決算残高" = 0, "前3決算残高" = 0,
                        "前4決算残高" = 0, "前5決算残高" = 0 WHERE "勘定科目コード" = ?)",
            {Value(code)});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear(c.code);
        if (c.series)
            db_->Execute(R"(UPDATE "T_勘定科目" SET ")" + std::string(c.series) +
                             R"(" = ? WHERE "勘定科目コード" = ?)",
                         {Value(c.figure), Value(c.code)});
        Form34& form = Open();
        Export(form);
        EXPECT_EQ(host_.LastMessage(), "ＣＳＶ用ファイルを作成しました");
        const auto rows = FieldsOf(c.incomeStatement ? IncomeStatementPath() : BalanceSheetPath());
        ASSERT_EQ(rows.size(), 8u);
        for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
        const auto at = std::find(rows[0].begin(), rows[0].end(), c.column);
        if (!c.expected) {
            EXPECT_EQ(at, rows[0].end());
        } else if (at == rows[0].end()) {
            ADD_FAILURE() << "no column " << c.column;
        } else {
            std::vector<std::string> column;
            for (int line = 1; line < 8; ++line) column.push_back(rows[line][at - rows[0].begin()]);
            EXPECT_EQ(column, *c.expected);
        }
        // The accounts added have no column while nothing of theirs has a figure.
        for (const char* idle : {"貸倒引当金", "未払金", "前期繰越利益"})
            EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), idle), std::string(idle) == c.column)
                << idle;
        windows_->UnloadAll();
        windows_->Collect();
        clear(c.code);
    }
}

TEST_F(CsvExportTest, NoAccountWithABalanceWritesEightEmptyLines) {
    db_->Execute(R"(DELETE FROM "T_仕訳" WHERE "貸方コード" IN ('411') OR "借方コード" = '611')");
    Form34& form = Open();
    Export(form);
    std::string eightEmptyLines;
    for (int line = 0; line < 8; ++line) eightEmptyLines += "\r\n";
    EXPECT_EQ(ReadBytes(IncomeStatementPath()), eightEmptyLines);
}

// The files go beside the window's own period file, not into the folder the menu has chosen
// since: another company's files there stay as they were.
TEST_F(CsvExportTest, WritesBesideTheWindowsOwnFile) {
    const std::string other = folder_ + "/他社";
    std::filesystem::create_directories(other);
    std::ofstream(other + "/貸借対照表.csv") << "other company";
    Shared().DataFolder = other;
    Form34& form = Open();
    Export(form);
    EXPECT_EQ(host_.LastMessage(), "ＣＳＶ用ファイルを作成しました");
    EXPECT_EQ(ReadBytes(other + "/貸借対照表.csv"), "other company");
    EXPECT_FALSE(std::filesystem::exists(other + "/損益計算書.csv"));
    EXPECT_EQ(ReadBytes(BalanceSheetPath()).substr(0, 4), Utf8ToCp932("現金"));
}

// Characters that code page 932 holds under the codes a Windows spreadsheet reads are
// written with those codes and read back as their Windows forms.
TEST_F(CsvExportTest, NamesWithTheJapaneseCodeTablesCharactersAreWritten) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '売上〜−‖¢£¬—' WHERE "勘定科目コード" = '411')");
    Form34& form = Open();
    Export(form);
    EXPECT_EQ(host_.LastMessage(), "ＣＳＶ用ファイルを作成しました");
    const std::string bytes = ReadBytes(IncomeStatementPath());
    const std::string name = Utf8ToCp932("売上") + "\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA\x81\x5C,";
    EXPECT_EQ(bytes.substr(0, name.size()), name);
    EXPECT_EQ(Cp932FirstLine(bytes), "売上～－∥￠￡￢―,給与手当");
}

TEST_F(CsvExportTest, AFailureToWriteKeepsTheOldFilesAndSaysSo) {
    std::ofstream(BalanceSheetPath()) << "old sheet";
    std::ofstream(IncomeStatementPath()) << "old income";
    if (::geteuid() == 0) {
        // The superuser writes into a read-only folder; a folder in the place of each file's
        // temporary name makes the write fail instead.
        for (const std::string& path : {BalanceSheetPath(), IncomeStatementPath()})
            std::filesystem::create_directories(path + ".tmp" + std::to_string(::getpid()) + "/x");
    } else {
        ::chmod(folder_.c_str(), 0555);
    }
    Form34& form = Open();
    form.Command1[8].Press();
    ::chmod(folder_.c_str(), 0755);
    EXPECT_EQ(ReadBytes(BalanceSheetPath()), "old sheet");
    EXPECT_EQ(ReadBytes(IncomeStatementPath()), "old income");
    ASSERT_EQ(host_.Messages().size(), 2u);
    EXPECT_NE(host_.Messages()[0].text.find(BalanceSheetPath()), std::string::npos);
    EXPECT_NE(host_.Messages()[1].text.find(IncomeStatementPath()), std::string::npos);
    for (const auto& message : host_.Messages()) EXPECT_EQ(message.text.find("作成しました"), std::string::npos);
}

TEST_F(CsvExportTest, ANameOutsideTheCodePageNamesTheAccountAndWritesNoFile) {
    db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '売上🍣' WHERE "勘定科目コード" = '411')");
    std::ofstream(IncomeStatementPath()) << "old income";
    Form34& form = Open();
    form.Command1[8].Press();
    EXPECT_EQ(ReadBytes(IncomeStatementPath()), "old income");
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.LastMessage().find("売上🍣"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(BalanceSheetPath()));  // the other file is written
}

TEST(CsvExportFieldTest, QuotesWhatASpreadsheetWouldSplit) {
    struct Case {
        std::string name, field;
    } cases[] = {{"現金", "現金"},
                 {"a,b", "\"a,b\""},
                 {"\"x\"", "\"\"\"x\"\"\""},
                 {"a\r\nb", "\"a\r\nb\""},
                 {"a\nb", "\"a\nb\""},
                 {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(statements::CsvField(c.name), c.field) << c.name;
}

}  // namespace
}  // namespace zorv::testing
