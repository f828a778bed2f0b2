// The CSV files of the balance-sheet and income-statement series written by the closing window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

class CsvExportTest : public Form34WindowTest {
  protected:
    void SetUp() override {
        Form34WindowTest::SetUp();
        // 現金 comes first and has no budget or past balances; the later accounts have them.
        SetAmounts("111", 1000, 0, 0);
        SetAmounts("112", 2000, 0, 0);
        db_->Execute(R"(UPDATE "T_勘定科目" SET "勘定科目名" = '普通預金,"みずほ"', "予算管理" = 2500,
                        "前年決算残高" = 1800, "前3決算残高" = -300 WHERE "勘定科目コード" = '112')");
        // A closing balance of 0: in no line, whatever its past.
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
    const std::string zeros = "\"0\",\"0\",\"0\"\r\n";
    EXPECT_EQ(ReadBytes(BalanceSheetPath()),
              Utf8ToCp932("現金,\"普通預金,\"\"みずほ\"\"\",買掛金\r\n"
                          "\"900\",\"2000\",\"-500\"\r\n"
                          "\"0\",\"2500\",\"0\"\r\n"
                          "\"0\",\"1800\",\"0\"\r\n" +
                          zeros + "\"0\",\"-300\",\"0\"\r\n" + zeros + "\"0\",\"0\",\"42\"\r\n"));
    EXPECT_EQ(ReadBytes(IncomeStatementPath()),
              Utf8ToCp932("売上,給与手当\r\n\"500\",\"200\"\r\n"
                          "\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n\"0\",\"0\"\r\n"));

    // A second export writes the same files.
    const std::string first = ReadBytes(BalanceSheetPath());
    Export(form);
    EXPECT_EQ(ReadBytes(BalanceSheetPath()), first);

    // A CSV reader sees eight lines of as many fields as there are accounts.
    const std::string script = std::string("import csv,sys\n") +
                               "for p,n in ((sys.argv[1],3),(sys.argv[2],2)):\n"
                               "  rows=list(csv.reader(open(p,encoding='cp932',newline='')))\n"
                               "  assert len(rows)==8 and all(len(r)==n for r in rows), rows\n"
                               "  assert p!=sys.argv[1] or rows[0][1]=='普通預金,\"みずほ\"', rows[0]\n";
    std::ofstream(folder_ + "/check.py") << script;
    EXPECT_EQ(std::system(("python3 '" + folder_ + "/check.py' '" + BalanceSheetPath() + "' '" +
                           IncomeStatementPath() + "'")
                              .c_str()),
              0);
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
