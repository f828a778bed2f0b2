#include "journal/payroll_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "journal/journal_window_fixture.h"
#include "platform/fs/fs.h"
#include "platform/text/cp932.h"

namespace zorv {
namespace {

struct Row {
    std::string voucher;
    int line;
    std::string date, description, debit, credit;
    long long debitAmount, creditAmount;
    std::string bank, branch;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.voucher << "/" << r.line << " " << r.date << " " << r.description << " " << r.debit << "/"
               << r.credit << " " << r.debitAmount << "/" << r.creditAmount << " " << r.bank << "/"
               << r.branch;
}

std::vector<Row> ReadRows(Database& db, const std::string& where) {
    std::vector<Row> rows;
    auto rs = db.OpenRecordset(R"(SELECT * FROM "T_仕訳" WHERE )" + where + R"( ORDER BY "伝票番号", "追番")",
                               RecordsetType::Snapshot);
    for (; !rs->Eof(); rs->MoveNext())
        rows.push_back({rs->Text("伝票番号"), rs->Int("追番"), rs->Text("日付"), rs->Text("摘要"),
                        rs->Text("借方コード"), rs->Text("貸方コード"), rs->Int64("入金"), rs->Int64("出金"),
                        rs->Text("銀行コード"), rs->Text("支店コード")});
    return rows;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether this process holds the file open.
bool HeldOpen(const std::string& path) {
    const auto target = std::filesystem::canonical(path);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(fd.path(), error) == target) return true;
    }
    return false;
}

void WritePathFile(const std::string& folder, const std::string& payrollPath) {
    ASSERT_TRUE(fs::WriteLines(fs::JoinPath(folder, kPayrollPathFile), {Utf8ToCp932(payrollPath)}));
}

// The sample company's period file with the payroll vouchers of the sample payroll database's
// paydays taken out: the runs must write them again exactly.
class SamplePayrollTest : public testing::JournalWindowTest {
  protected:
    static constexpr const char* kPaydays =
        R"(substr("伝票番号", 1, 6) IN ('250425', '250526', '250625', '250710') AND length("伝票番号") = 12 AND substr("伝票番号", 7, 2) = substr("伝票番号", 3, 2))";

    void SetUp() override {
        JournalWindowTest::SetUp();
        settings_.reset(), rates_.reset(), chart_.reset(), inUse_.reset(), templates_.reset(),
            journal_.reset();
        db_.reset();
        const std::string data = ZORV_BUILD_DATA_DIR;
        path_ = folder_ + "/さくら商事第1期.mdb";
        std::filesystem::copy_file(data + "/さくら商事第1期.mdb", path_);
        payroll_ = folder_ + "/給与明細.db";
        std::filesystem::copy_file(data + "/給与明細.db", payroll_);
        WritePathFile(folder_, payroll_);
        db_ = Database::Open(path_);
        expected_ = ReadRows(*db_, kPaydays);
        db_->Execute(std::string(R"(DELETE FROM "T_仕訳" WHERE )") + kPaydays);
        OpenRecordsets();
    }
    std::string payroll_;
    std::vector<Row> expected_;
};

TEST_F(SamplePayrollTest, PostsEachPaydayAsTheSampleJournalHasIt) {
    ASSERT_EQ(expected_.size(), 3u * 11 + 3);  // three salary paydays and one bonus payday
    const std::int64_t before = Count("T_仕訳");
    templates_->MoveFirst();
    templates_->MoveNext();
    const Bookmark templatePosition = templates_->GetBookmark();

    const std::string payrollBytes = FileBytes(payroll_);
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunSalaryJournal(Context()), 33);
    EXPECT_EQ(templates_->GetBookmark(), templatePosition);
    EXPECT_FALSE(HeldOpen(payroll_));  // read-only, closed after the run, unchanged
    EXPECT_EQ(FileBytes(payroll_), payrollBytes);
    EXPECT_EQ(reopens_, 1);
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunBonusJournal(Context()), 3);
    EXPECT_EQ(host_.Messages().size(), 2u) << host_.LastMessage();
    EXPECT_EQ(ReadRows(*db_, kPaydays), expected_);
    EXPECT_EQ(Count("T_仕訳"), before + 36);

    // A second run adds nothing and says so once.
    host_.ClearRecord();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunSalaryJournal(Context()), 0);
    ASSERT_EQ(host_.Messages().size(), 2u);
    EXPECT_EQ(host_.Messages()[1].text, "給与の仕訳が既に登録されています");
    EXPECT_EQ(host_.BeepCount(), 1);
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunBonusJournal(Context()), 0);
    EXPECT_EQ(host_.LastMessage(), "仕訳が既に登録されています");
    EXPECT_EQ(Count("T_仕訳"), before + 36);

    // A payday added to the payroll since is posted by the next run, alone.
    {
        auto payroll = Database::Open(payroll_);
        EXPECT_TRUE(HeldOpen(payroll_));
        payroll->Execute(
            R"(INSERT INTO "給与明細" ("社員番号", "給与支給年月日", "明細支給27", "明細控除6", "児童手当拠出金")
                            VALUES (7, '2025-07-28', 20000, 600, NULL), (3, '2025-07-28', 10000, NULL, 36))");
    }
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunSalaryJournal(Context()), 4);
    const std::vector<Row> added = {
        {"250728077020", 1, "2025-07-28", "7月分給与手当", "702", "103", 10000, 10000, "0009", "0009034"},
        {"250728077040", 1, "2025-07-28", "7月分パート、アルバイト給与", "704", "103", 19400, 19400, "0009",
         "0009034"},
        {"250728077040", 2, "2025-07-28", "7月分源泉所得税預り", "704", "309", 600, 600, "", ""},
        {"250728077061", 1, "2025-07-28", "7月分子供・子育て拠出金", "706", "103", 36, 36, "0009", "0009034"},
    };
    EXPECT_EQ(ReadRows(*db_, R"("伝票番号" LIKE '25072807%')"), added);
}

// A payroll template line on 普通預金 that no company account holds (stored before the grids
// checked it, or by another program) would post pay that reaches no bank book: the run names
// the template and its line and posts nothing; once the line names the account, it posts.
TEST_F(SamplePayrollTest, ATemplateDepositLineWithoutACompanyAccountPostsNothing) {
    const std::int64_t before = Count("T_仕訳");
    const char* line = R"("仕訳ID" = '250401000002' AND "追番" = 1)";  // 給与手当 / 普通預金
    for (const char* bank : {"NULL, \"支店コード\" = NULL", "'0001', \"支店コード\" = '0001026'"}) {
        SCOPED_TRACE(bank);  // none, then みずほ 八重洲口 where the company keeps only 当座預金
        db_->Execute(std::string(R"(UPDATE "T_仕訳定型" SET "銀行コード" = )") + bank + " WHERE " + line);
        OpenRecordsets();
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);
        EXPECT_EQ(RunSalaryJournal(Context()), 0);
        EXPECT_EQ(host_.LastMessage(),
                  "定型仕訳「給与手当」の1行目の普通預金は、銀行名または支店名が設定されていません\n"
                  "導入初期設定の定型仕訳で、その行に会社の普通預金口座の銀行名と支店名を設定してください\n"
                  "仕訳は登録していません");
        EXPECT_EQ(host_.BeepCount(), 1);
        EXPECT_EQ(Count("T_仕訳"), before);
    }
    db_->Execute(std::string(R"(UPDATE "T_仕訳定型" SET "銀行コード" = '0009', "支店コード" = '0009034' WHERE )") + line);
    OpenRecordsets();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunSalaryJournal(Context()), 33);
}

// A payroll template line without an account on a side (an older template, stored before the
// template tab refused such a line) would post an amount that no total counts: a run that has an
// amount for that line names the template and the line and posts nothing. A line whose amount
// is 0 on every payday posts no row, so its missing code is harmless.
TEST_F(SamplePayrollTest, ATemplateLineWithAnAmountAndNoCodePostsNothing) {
    const std::int64_t before = Count("T_仕訳");
    auto refusal = [](const std::string& name, int line, const std::string& sides) {
        return "定型仕訳「" + name + "」の" + std::to_string(line) + "行目は、" + sides +
               "の勘定科目が設定されていません\n導入初期設定の定型仕訳で、その行に勘定科目を設定してください\n"
               "仕訳は登録していません";
    };
    const struct {
        const char* what;
        PayrollKind kind;
        const char* id;
        int line;
        const char* set;  // the columns emptied
        std::string message;  // "" when the run posts as usual
    } cases[] = {
        {"給与手当, credit empty", PayrollKind::Salary, "250401000002", 2, R"("貸方コード" = '')",
         refusal("給与手当", 2, "貸方")},
        {"給与手当, credit NULL", PayrollKind::Salary, "250401000002", 2, R"("貸方コード" = NULL)",
         refusal("給与手当", 2, "貸方")},
        {"役員報酬, debit NULL", PayrollKind::Salary, "250401000001", 3, R"("借方コード" = NULL)",
         refusal("役員報酬", 3, "借方")},
        {"part-time, both empty", PayrollKind::Salary, "250401000003", 3, R"("借方コード" = '', "貸方コード" = '')",
         refusal("パート、アルバイト給与", 3, "借方と貸方")},
        {"賞与, credit empty", PayrollKind::Bonus, "250401000004", 2, R"("貸方コード" = '')",
         refusal("賞与", 2, "貸方")},
        {"賞与, debit empty", PayrollKind::Bonus, "250401000004", 3, R"("借方コード" = '')",
         refusal("賞与", 3, "借方")},
        // lines without an amount
        {"part-time 社会保険料, credit empty", PayrollKind::Salary, "250401000003", 2, R"("貸方コード" = '')", ""},
        {"賞与 住民税, both NULL", PayrollKind::Bonus, "250401000004", 4, R"("借方コード" = NULL, "貸方コード" = NULL)",
         ""},
        {"役員報酬 in a bonus run, credit empty", PayrollKind::Bonus, "250401000001", 2, R"("貸方コード" = '')", ""},
    };
    db_->Execute(R"(CREATE TEMP TABLE "kept" AS SELECT * FROM "T_仕訳定型")");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db_->Execute(std::string(R"(UPDATE "T_仕訳定型" SET )") + c.set + R"( WHERE "仕訳ID" = ? AND "追番" = ?)",
                     {c.id, c.line});
        OpenRecordsets();
        host_.ClearRecord();
        host_.QueueAnswer(MsgResult::Yes);
        const int posted = RunPayrollJournal(Context(), c.kind);
        if (c.message.empty()) {
            EXPECT_EQ(posted, c.kind == PayrollKind::Salary ? 33 : 3) << host_.LastMessage();
            EXPECT_EQ(host_.BeepCount(), 0);
        } else {
            EXPECT_EQ(posted, 0);
            EXPECT_EQ(host_.LastMessage(), c.message);
            EXPECT_EQ(host_.BeepCount(), 1);
            EXPECT_EQ(Count("T_仕訳"), before);
        }
        db_->Execute(std::string(R"(DELETE FROM "T_仕訳" WHERE )") + kPaydays);
        db_->Execute(R"(DELETE FROM "T_仕訳定型")");
        db_->Execute(R"(INSERT INTO "T_仕訳定型" SELECT * FROM temp."kept")");
    }
    // The template as the sample has it posts every payday.
    OpenRecordsets();
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunSalaryJournal(Context()), 33);
}

TEST_F(SamplePayrollTest, NothingPostedWithoutThePayrollDatabase) {
    const std::int64_t before = Count("T_仕訳");
    std::filesystem::remove(fs::JoinPath(folder_, kPayrollPathFile));
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunSalaryJournal(Context()), 0);
    EXPECT_NE(host_.LastMessage().find("給与データベースの場所が分かりません"), std::string::npos);
    EXPECT_EQ(reopens_, 1);

    WritePathFile(folder_, folder_ + "/ない.db");
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunSalaryJournal(Context()), 0);
    EXPECT_NE(host_.LastMessage().find("給与データベースを読み込めません"), std::string::npos);

    {  // a payroll database whose query lacks a field
        auto payroll = Database::Open(payroll_);
        payroll->Execute(R"(DROP VIEW "Q_賞与明細書")");
        payroll->Execute(
            R"(CREATE VIEW "Q_賞与明細書" AS SELECT "賞与支給年月日", "明細支給27" FROM "賞与明細")");
    }
    WritePathFile(folder_, payroll_);
    host_.QueueAnswer(MsgResult::Yes);
    EXPECT_EQ(RunBonusJournal(Context()), 0);
    EXPECT_NE(host_.LastMessage().find("給与データベースを読み込めません"), std::string::npos);
    EXPECT_EQ(Count("T_仕訳"), before);

    host_.QueueAnswer(MsgResult::No);
    EXPECT_EQ(RunSalaryJournal(Context()), 0);
    EXPECT_EQ(reopens_, 3);
}

// A blank period file with payroll templates and a payroll database made by the test.
class PayrollTest : public testing::JournalWindowTest {
  protected:
    void SetUp() override {
        JournalWindowTest::SetUp();
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "小分類", "適用") VALUES
            ('309', '預り金', '他流動負債', 1), ('601', '役員報酬', '販売管理費', 1), ('603', '賞与', '販売管理費', 1),
            ('604', '雑給', '販売管理費', 1), ('606', '法定福利費', '販売管理費', 1))");
        // The templates pay from the company's 普通預金 account at みずほ 東京.
        db_->Execute(R"(INSERT INTO "T_取引銀行" ("銀行コード", "支店コード", "種別") VALUES ('0001', '0001001', '普通預金'))");
        AddTemplate("01", "601", {"役員報酬", "社会保険料預り", "源泉所得税預り", "住民税預り"});
        AddTemplate("02", "611", {"給与手当", "社会保険料預り", "源泉所得税預り", "住民税預り"});
        AddTemplate("03", "603", {"賞与", "社会保険料預り", "源泉所得税預り", "住民税預り"});
        AddTemplate("04", "604", {"パート、アルバイト賞与", "源泉所得税預り"});  // before the salary one
        AddTemplate("05", "604", {"パート、アルバイト給与", "源泉所得税預り"});
        OpenRecordsets();
        payroll_ = folder_ + "/payroll.db";
        Database::Create(payroll_, R"(
            CREATE TABLE "Q_給与明細書" ("給与支給年月日" DATETEXT, "雇用形態" INTEGER, "明細支給27" INTEGER,
                "明細控除8" INTEGER, "明細控除6" INTEGER, "明細控除10" INTEGER, "児童手当拠出金" INTEGER);
            CREATE TABLE "Q_賞与明細書" ("賞与支給年月日" DATETEXT, "雇用形態" INTEGER, "明細支給27" INTEGER,
                "明細控除8" INTEGER, "明細控除6" INTEGER, "明細控除10" INTEGER, "児童手当拠出金" INTEGER);)");
        WritePathFile(folder_, payroll_);
    }
    void AddTemplate(const std::string& id, const std::string& debit, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            db_->Execute(
                R"(INSERT INTO "T_仕訳定型" ("仕訳ID", "追番", "摘要", "借方コード", "貸方コード", "銀行コード", "支店コード")
                            VALUES (?, ?, ?, ?, ?, ?, ?))",
                {id, static_cast<int>(i + 1), texts[i], debit, i == 0 ? "112" : "309", i == 0 ? "0001" : "",
                 i == 0 ? "0001001" : ""});
    }
    void Payslips(const std::string& table, const std::string& values) {
        Database::Open(payroll_)->Execute("INSERT INTO \"" + table + "\" VALUES " + values);
    }
    int Run(PayrollKind kind) {
        host_.QueueAnswer(MsgResult::Yes);
        return RunPayrollJournal(Context(), kind);
    }
    std::string payroll_;
};

TEST_F(PayrollTest, SumsPerPaydayAndGroupWithinThePeriod) {
    Payslips("Q_給与明細書", R"(
        ('2024-03-31', 1, 900000, 1, 1, 1, 900),    -- before the period
        ('2024-04-01', 1, 100000, 10000, 5000, NULL, 100),
        ('2024-04-01', 2, 50000, 4000, 1000, 2000, 50),
        ('2024-04-01', 3, NULL, NULL, NULL, NULL, NULL),
        ('2024-04-01', 0, 70000, 0, 0, 0, 7),         -- no group; the contribution counts
        ('2025-03-31', 5, 8000, 0, 0, 0, NULL),       -- the period's last day
        ('2025-04-01', 4, 9999, 0, 0, 0, 1))");  // after the period
    EXPECT_EQ(Run(PayrollKind::Salary), 9);
    const std::vector<Row> expected = {
        {"24040104601", 1, "2024-04-01", "4月分役員報酬", "601", "112", 85000, 85000, "0001", "0001001"},
        {"24040104601", 2, "2024-04-01", "4月分社会保険料預り", "601", "309", 10000, 10000, "", ""},
        {"24040104601", 3, "2024-04-01", "4月分源泉所得税預り", "601", "309", 5000, 5000, "", ""},
        {"24040104606", 1, "2024-04-01", "4月分子供・子育て拠出金", "606", "112", 157, 157, "0001",
         "0001001"},
        {"24040104611", 1, "2024-04-01", "4月分給与手当", "611", "112", 43000, 43000, "0001", "0001001"},
        {"24040104611", 2, "2024-04-01", "4月分社会保険料預り", "611", "309", 4000, 4000, "", ""},
        {"24040104611", 3, "2024-04-01", "4月分源泉所得税預り", "611", "309", 1000, 1000, "", ""},
        {"24040104611", 4, "2024-04-01", "4月分住民税預り", "611", "309", 2000, 2000, "", ""},
        {"25033103604", 1, "2025-03-31", "3月分パート、アルバイト給与", "604", "112", 8000, 8000, "0001",
         "0001001"},
    };
    std::vector<Row> rows = ReadRows(*db_, "1");
    for (Row& row : rows) row.voucher.pop_back();  // the last character checked below
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(ReadRows(*db_, R"("伝票番号" LIKE '%1' AND "借方コード" <> '606')").size(), 0u);
}

TEST_F(PayrollTest, RefusesBeforePosting) {
    Payslips("Q_給与明細書",
             R"(('2024-04-25', 1, 100000, 0, 0, 0, 0), ('2024-04-25', 4, 10000, 0, 0, 500, 0))");
    // A needed line that the template lacks: the part-time template has no fourth line.
    EXPECT_EQ(Run(PayrollKind::Salary), 0);
    EXPECT_EQ(host_.LastMessage(), "定型仕訳「パート、アルバイト給与」に4行目の仕訳が登録されていません");
    EXPECT_EQ(Count("T_仕訳"), 0);

    // A missing template: its message, the payroll is not read, the list is not refilled.
    db_->Execute(R"(DELETE FROM "T_仕訳定型" WHERE "仕訳ID" = '02')");
    OpenRecordsets();
    reopens_ = 0;
    std::filesystem::remove(fs::JoinPath(folder_, kPayrollPathFile));
    EXPECT_EQ(Run(PayrollKind::Salary), 0);
    EXPECT_EQ(host_.LastMessage(), "定型仕訳に給与手当の仕訳が登録されていません");
    EXPECT_EQ(reopens_, 0);
    db_->Execute(R"(DELETE FROM "T_仕訳定型")");
    OpenRecordsets();
    EXPECT_EQ(Run(PayrollKind::Bonus), 0);
    EXPECT_EQ(host_.LastMessage(), "定型仕訳に役員賞与の仕訳が登録されていません");
}

// 法定福利費 takes only the contribution: a payday without one posts whatever the account's
// state. With a contribution, an account out of use is refused as every automatic journal
// refuses one, and only an account the chart lacks is called not registered.
TEST_F(PayrollTest, TheWelfareAccountIsCheckedOnlyForAContribution) {
    constexpr const char* kOutOfUse = R"(UPDATE "T_勘定科目" SET "適用" = 0 WHERE "勘定科目名" = '法定福利費')";
    constexpr const char* kMissing = R"(DELETE FROM "T_勘定科目" WHERE "勘定科目名" = '法定福利費')";
    const struct {
        const char* what;
        int contribution;
        const char* account;  // SQL that changes 法定福利費, or ""
        int posted;
        const char* message;  // "" for none
    } cases[] = {
        {"no contribution, account out of use", 0, kOutOfUse, 1, ""},
        {"no contribution, no account", 0, kMissing, 1, ""},
        {"a contribution, account in use", 500, "", 2, ""},
        {"a contribution, account out of use", 500, kOutOfUse, 0,
         "勘定科目「法定福利費」は使用していない勘定科目です\n導入初期設定の期首残高設定で「使用」にしてから、"
         "もう一度作成してください\n仕訳は登録していません"},
        {"a contribution, no account", 500, kMissing, 0, "勘定科目に「法定福利費」が登録されていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db_->Execute(R"(DELETE FROM "T_仕訳")");
        db_->Execute(R"(DELETE FROM "T_勘定科目" WHERE "勘定科目コード" = '606')");
        db_->Execute(R"(INSERT INTO "T_勘定科目" ("勘定科目コード", "勘定科目名", "小分類", "適用")
                        VALUES ('606', '法定福利費', '販売管理費', 1))");
        if (*c.account) db_->Execute(c.account);
        Database::Open(payroll_)->Execute(R"(DELETE FROM "Q_給与明細書")");
        Payslips("Q_給与明細書", "('2024-04-25', 1, 100000, 0, 0, 0, " + std::to_string(c.contribution) + ")");
        OpenRecordsets();
        host_.ClearRecord();
        EXPECT_EQ(Run(PayrollKind::Salary), c.posted);
        EXPECT_EQ(Count("T_仕訳"), c.posted);
        const std::string last = host_.Messages().size() > 1 ? host_.LastMessage() : "";
        EXPECT_EQ(last, c.message);
        EXPECT_EQ(host_.BeepCount(), *c.message ? 1 : 0);
    }
}

// The contribution is paid from the account of the part-time template's first line, also on a
// payday without part-time pay: without that account nothing is posted.
TEST_F(PayrollTest, AContributionNeedsTheCreditOfThePartTimeTemplate) {
    Payslips("Q_給与明細書", R"(('2024-04-25', 0, 0, 0, 0, 0, 500))");
    db_->Execute(R"(UPDATE "T_仕訳定型" SET "貸方コード" = NULL WHERE "仕訳ID" = '05' AND "追番" = 1)");
    OpenRecordsets();
    EXPECT_EQ(Run(PayrollKind::Salary), 0);
    EXPECT_EQ(host_.LastMessage(),
              "定型仕訳「パート、アルバイト給与」の1行目は、貸方の勘定科目が設定されていません\n"
              "導入初期設定の定型仕訳で、その行に勘定科目を設定してください\n仕訳は登録していません");
    EXPECT_EQ(Count("T_仕訳"), 0);
    db_->Execute(R"(UPDATE "T_仕訳定型" SET "貸方コード" = '112' WHERE "仕訳ID" = '05' AND "追番" = 1)");
    OpenRecordsets();
    EXPECT_EQ(Run(PayrollKind::Salary), 1);
}

TEST_F(PayrollTest, SalaryAndBonusOfOnePaydayNeverShareAVoucher) {
    Payslips("Q_給与明細書", R"(('2024-06-25', 4, 10000, 0, 0, 0, 0), ('2024-07-25', 4, 10000, 0, 0, 0, 0))");
    Payslips("Q_賞与明細書", R"(('2024-06-25', 4, 30000, 0, 0, 0, 0), ('2024-07-10', 4, 30000, 0, 0, 0, 0))");
    EXPECT_EQ(Run(PayrollKind::Salary), 2);
    EXPECT_EQ(host_.Messages().size(), 1u);
    host_.ClearRecord();
    EXPECT_EQ(Run(PayrollKind::Bonus), 1);  // 2024-07-10 only
    ASSERT_EQ(host_.Messages().size(), 2u);
    EXPECT_EQ(host_.Messages()[1].text,
              "賞与支給日 2024/06/25 "
              "の仕訳は、同じ伝票番号で内容の異なる仕訳（給与の仕訳など）が既に登録されているため"
              "登録できません");
    EXPECT_EQ(ReadRows(*db_, R"("伝票番号" = '240625066040')").size(), 1u);
    EXPECT_EQ(ReadRows(*db_, R"("日付" = '2024-07-10')")[0].description, "7月分パート、アルバイト賞与");
    EXPECT_EQ(ReadRows(*db_, R"("日付" = '2024-07-25')")[0].description, "7月分パート、アルバイト給与");

    host_.ClearRecord();
    Payslips("Q_賞与明細書", R"(('2024-04-01', 9, 0, 0, 0, 0, 0))");  // no payslip in a group
    EXPECT_EQ(Run(PayrollKind::Bonus), 0);
    EXPECT_EQ(host_.Messages()[1].text,
              "賞与支給日 2024/06/25 "
              "の仕訳は、同じ伝票番号で内容の異なる仕訳（給与の仕訳など）が既に登録されているため"
              "登録できません");
    EXPECT_EQ(host_.LastMessage(), "仕訳が既に登録されています");
}

// Officers' salaries and bonuses come from one template, so both runs give an officer voucher
// of one payday the same number and the same text. A bonus paid on a salary payday is refused
// as a conflict, never taken for a bonus posted already; only the run's own rows count as posted.
TEST_F(PayrollTest, AnOfficerBonusOnASalaryPaydayIsNotTakenForPosted) {
    Payslips("Q_給与明細書", R"(('2024-06-25', 1, 100000, 0, 0, 0, 0))");
    Payslips("Q_賞与明細書",
             R"(('2024-06-25', 1, 300000, 0, 0, 0, 0), ('2024-07-10', 1, 200000, 0, 0, 0, 0))");
    EXPECT_EQ(Run(PayrollKind::Salary), 1);
    host_.ClearRecord();
    EXPECT_EQ(Run(PayrollKind::Bonus), 1);  // 2024-07-10 only
    ASSERT_EQ(host_.Messages().size(), 2u);
    EXPECT_EQ(
        host_.Messages()[1].text,
        "賞与支給日 2024/06/25 の仕訳は、同じ伝票番号で内容の異なる仕訳（給与の仕訳など）が既に登録されて"
        "いるため登録できません");
    const std::vector<Row> officer = ReadRows(*db_, R"("伝票番号" = '240625066010')");
    ASSERT_EQ(officer.size(), 1u);
    EXPECT_EQ(officer[0].debitAmount, 100000);

    // A second bonus run: 2024-07-10 is its own, 2024-06-25 is still refused.
    host_.ClearRecord();
    EXPECT_EQ(Run(PayrollKind::Bonus), 0);
    ASSERT_EQ(host_.Messages().size(), 3u);
    EXPECT_NE(host_.Messages()[1].text.find("2024/06/25"), std::string::npos);
    EXPECT_EQ(host_.Messages()[2].text, "仕訳が既に登録されています");
    EXPECT_EQ(Count("T_仕訳"), 2);
}

// Sums are 64-bit; a payday whose sum no journal amount can hold stops the whole run.
TEST_F(PayrollTest, ASumBeyondAJournalAmountPostsNothing) {
    Payslips("Q_給与明細書",
             R"(('2024-04-25', 1, 2000000000, 0, 0, 0, 0), ('2024-04-25', 1, 2000000000, 0, 0, 0, 0),
                                ('2024-05-25', 1, 1000, 0, 0, 0, 0))");
    EXPECT_EQ(Run(PayrollKind::Salary), 0);
    EXPECT_EQ(host_.LastMessage(), "金額が大きすぎるため仕訳を登録できません（2024/04/25 4月分役員報酬）");
    EXPECT_EQ(Count("T_仕訳"), 0);
}

TEST_F(PayrollTest, NoPayslips) {
    EXPECT_EQ(Run(PayrollKind::Salary), 0);
    EXPECT_EQ(host_.LastMessage(), "該当する給与明細書がありません");
    EXPECT_EQ(Run(PayrollKind::Bonus), 0);
    EXPECT_EQ(host_.LastMessage(), "該当する賞与明細書がありません");
    Payslips("Q_賞与明細書", R"(('2023-12-10', 2, 30000, 0, 0, 0, 0))");
    Payslips("Q_給与明細書", R"(('2023-12-10', 2, 30000, 0, 0, 0, 0))");
    EXPECT_EQ(Run(PayrollKind::Bonus), 0);
    EXPECT_EQ(host_.LastMessage(), "対象の賞与明細書がありません");
    EXPECT_EQ(Run(PayrollKind::Salary), 0);
    EXPECT_EQ(host_.LastMessage(), "該当する給与明細書がありません");
    EXPECT_EQ(host_.BeepCount(), 0);
    EXPECT_EQ(reopens_, 4);
}

}  // namespace
}  // namespace zorv
