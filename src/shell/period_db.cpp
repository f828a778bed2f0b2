#include "shell/period_db.h"

#include <regex>
#include <set>

namespace zorv {

bool IsPeriodFileName(std::string_view fileName) {
    return fileName.ends_with("期.mdb") && fileName.find("法定ﾏｽﾀｰ") == std::string_view::npos;
}

std::string NextPeriodFileName(std::string_view fileName, int nextPeriod) {
    std::size_t mark = fileName.find("第");
    std::string prefix(mark == std::string_view::npos ? std::string_view{} : fileName.substr(0, mark));
    return prefix + "第" + std::to_string(nextPeriod) + "期.mdb";
}

namespace {

struct SchemaIndex {
    std::string name;
    std::string table;
    std::string sql;
};

// The shipped schema's indexes, read once.
const std::vector<SchemaIndex>& SchemaIndexes() {
    static const std::vector<SchemaIndex> indexes = [] {
        std::vector<SchemaIndex> found;
        const std::string script(SchemaScript());
        static const std::regex kCreateIndex(R"re(CREATE\s+INDEX\s+"([^"]+)"\s+ON\s+"([^"]+)"[^;]*)re");
        for (std::sregex_iterator it(script.begin(), script.end(), kCreateIndex), end; it != end; ++it)
            found.push_back({(*it)[1].str(), (*it)[2].str(), it->str()});
        return found;
    }();
    return indexes;
}

}  // namespace

void AddMissingIndexes(Database& db) {
    std::set<std::string> present;
    for (auto objects = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')",
                                         RecordsetType::Snapshot);
         !objects->Eof(); objects->MoveNext())
        present.insert(objects->Text(0));
    for (const SchemaIndex& index : SchemaIndexes()) {
        if (present.count(index.name) || !present.count(index.table)) continue;
        try {
            db.Execute(index.sql);
        } catch (const DbError&) {
            // A file that cannot be written now (read-only, busy) is read without the index.
        }
    }
}

std::shared_ptr<Database> OpenWindowDatabase(SharedState& state) {
    state.SharedWorkspace = DefaultWorkspace();
    auto db = state.SharedWorkspace->OpenDatabase(state.CurrentDatabasePath);
    AddMissingIndexes(*db);
    state.SharedDatabase = db;
    return db;
}

std::pair<std::unique_ptr<Recordset>, std::unique_ptr<Recordset>> ReadSettingsAndRates(Database& db,
                                                                                      RecordsetType settingsType) {
    std::unique_ptr<Recordset> settings = db.OpenRecordset("会計設定", settingsType);
    if (settings->IsEmpty()) throw DbError(DbErrorKind::NoCurrentRow, "会計設定が登録されていません。");
    return {std::move(settings), db.OpenRecordset("Q_消費税率", RecordsetType::Snapshot)};
}

std::vector<Era> LoadEras(Database& db) {
    auto rs = db.OpenRecordset("Q_年号コード", RecordsetType::Snapshot);
    int start = rs->FieldIndex("年号");
    int name = rs->FieldIndex("和暦名称");
    std::vector<Era> eras;
    for (; !rs->Eof(); rs->MoveNext()) eras.push_back(Era{rs->DateField(start), rs->Text(name)});
    return eras;
}

void OpenEraRecordset(Database& db, SharedState& state) {
    state.EraRecordset = LoadEras(db);
}

std::shared_ptr<Database> CreatePeriodFile(const std::string& path) {
    return Database::Create(path, std::string(SchemaScript()));
}

JournalFields::JournalFields(const Recordset& rs)
    : rid_(rs.FieldIndex("rid")),
      voucher_(rs.FieldIndex("伝票番号")),
      line_(rs.FieldIndex("追番")),
      date_(rs.FieldIndex("日付")),
      description_(rs.FieldIndex("摘要")),
      customer_(rs.FieldIndex("取引先")),
      debit_(rs.FieldIndex("借方コード")),
      credit_(rs.FieldIndex("貸方コード")),
      debitAmount_(rs.FieldIndex("入金")),
      creditAmount_(rs.FieldIndex("出金")),
      bank_(rs.FieldIndex("銀行コード")),
      branch_(rs.FieldIndex("支店コード")),
      closing_(rs.FieldIndex("決算仕訳")),
      debitName_(rs.FieldIndex("勘定科目名")),
      creditName_(rs.FieldIndex("勘定科目名2")),
      bankName_(rs.FieldIndex("銀行名")),
      branchName_(rs.FieldIndex("支店名")) {}

JournalLine JournalFields::Read(const Recordset& rs) const {
    JournalLine line;
    line.rid = rs.Int64(rid_);
    line.voucherNumber = rs.Text(voucher_);
    line.lineNumber = rs.Int(line_);
    line.date = rs.DateField(date_);
    line.description = rs.Text(description_);
    line.customer = rs.Text(customer_);
    line.debitCode = rs.Text(debit_);
    line.creditCode = rs.Text(credit_);
    line.debitAmount = rs.Int(debitAmount_);
    line.creditAmount = rs.Int(creditAmount_);
    line.bankCode = rs.Text(bank_);
    line.branchCode = rs.Text(branch_);
    line.closingEntry = rs.Bool(closing_);
    line.debitName = rs.Text(debitName_);
    line.creditName = rs.Text(creditName_);
    line.bankName = rs.Text(bankName_);
    line.branchName = rs.Text(branchName_);
    return line;
}

void AddJournalRow(Recordset& journal, const JournalLine& line) {
    journal.AddNew();
    journal.SetField("伝票番号", line.voucherNumber);
    journal.SetField("追番", line.lineNumber);
    journal.SetField("日付", line.date);
    if (!line.description.empty()) journal.SetField("摘要", line.description);
    if (!line.customer.empty()) journal.SetField("取引先", line.customer);
    journal.SetField("借方コード", line.debitCode);
    journal.SetField("貸方コード", line.creditCode);
    journal.SetField("入金", line.debitAmount);
    journal.SetField("出金", line.creditAmount);
    if (!line.bankCode.empty()) journal.SetField("銀行コード", line.bankCode);
    if (!line.branchCode.empty()) journal.SetField("支店コード", line.branchCode);
    if (line.closingEntry) journal.SetField("決算仕訳", true);
    journal.Update();
}

OpeningCash OpeningCashOf(Recordset& chart) {
    std::int64_t sum = 0, cash = 0;
    const int name = chart.FieldIndex("勘定科目名"), minor = chart.FieldIndex("小分類"),
              opening = chart.FieldIndex("期首残高");
    for (chart.MoveFirst(); !chart.IsEmpty() && !chart.Eof(); chart.MoveNext()) {
        if (chart.Text(minor) == "現金預金") sum += chart.Int64(opening);
        if (chart.Text(name) == "現金") cash = chart.Int64(opening);
    }
    return {cash, sum - cash};
}

}  // namespace zorv
