// The CSV files of the balance-sheet and income-statement series.
#include "statements/csv_export.h"

#include <algorithm>
#include <filesystem>

#include "books/book_columns.h"
#include "closing/form34.h"
#include "platform/fs/fs.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "statements/balance_sheet.h"
#include "statements/class_order.h"

namespace zorv::statements {

namespace {

constexpr const char* kSeriesFields[kCsvSeries] = {"期末残高",     "予算管理",     "前年決算残高", "前2決算残高",
                                                   "前3決算残高", "前4決算残高", "前5決算残高"};

std::string QuotedNumber(std::int64_t value) {
    return "\"" + Format(value, "########0") + "\"";
}

// An account has a column while any of its series has a figure: a balance cleared this year
// still has last year's closing balance (and the lines it stands on foot only with it), an
// account with a budget alone still has its budget.
bool HasAFigure(const CsvAccount& account) {
    return std::any_of(account.series.begin(), account.series.end(), [](std::int64_t v) { return v != 0; });
}

}  // namespace

const CsvFile& BalanceSheetCsv() {
    static const CsvFile file{"貸借対照表.csv", {"資産の部", "負債の部", "資本の部"}, true};
    return file;
}

const CsvFile& IncomeStatementCsv() {
    static const CsvFile file{"損益計算書.csv", {"経常損益"}};
    return file;
}

std::vector<CsvAccount> CsvAccounts(Recordset& accounts, const CsvFile& file) {
    std::vector<CsvAccount> exported;
    if (accounts.IsEmpty()) return exported;
    const int major = accounts.FieldIndex("大分類"), middle = accounts.FieldIndex("中分類"),
              name = accounts.FieldIndex("勘定科目名"), side = accounts.FieldIndex("借貸区分");
    int series[kCsvSeries];
    for (int i = 0; i < kCsvSeries; ++i) series[i] = accounts.FieldIndex(kSeriesFields[i]);
    std::vector<CsvAccount> earnings;
    CsvAccount result;
    auto signedSeries = [&](const std::string& accountClass) {
        const int sign = file.balanceSheet ? SheetSign(accountClass, books::AccountSide(accounts, side)) : 1;
        CsvAccount account{accounts.Text(name), {}};
        for (int i = 0; i < kCsvSeries; ++i) account.series[i] = sign * accounts.Int64(series[i]);
        return account;
    };
    for (const ClassedRow& row : RowsInClassOrder(accounts)) {
        accounts.SetBookmark(row.bookmark);
        const std::string accountClass = accounts.Text(major);
        if (std::find(file.classes.begin(), file.classes.end(), accountClass) != file.classes.end()) {
            if (CsvAccount account = signedSeries(accountClass); HasAFigure(account))
                exported.push_back(std::move(account));
        } else if (file.balanceSheet && IsEarningsClass(row.statementClass)) {
            if (IsPeriodResultAccount(row.statementClass, accounts.Text(middle))) {
                const CsvAccount account = signedSeries(row.statementClass);
                for (int i = 0; i < kCsvSeries; ++i) result.series[i] += account.series[i];
            } else if (CsvAccount account = signedSeries(row.statementClass); HasAFigure(account)) {
                earnings.push_back(std::move(account));
            }
        }
    }
    exported.insert(exported.end(), earnings.begin(), earnings.end());
    // The result's column too: in a new period, before its first voucher, the past year's result
    // still closes the past year's line.
    if (HasAFigure(result)) {
        result.name = PeriodResultLabel(result.series[0]);
        exported.push_back(std::move(result));
    }
    return exported;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<std::string> CsvLines(const std::vector<CsvAccount>& accounts) {
    std::vector<std::string> lines(1 + kCsvSeries);
    for (size_t k = 0; k < accounts.size(); ++k) {
        const std::string separator = k == 0 ? "" : ",";
        lines[0] += separator + CsvField(accounts[k].name);
        for (int i = 0; i < kCsvSeries; ++i) lines[1 + i] += separator + QuotedNumber(accounts[k].series[i]);
    }
    return lines;
}

std::optional<std::string> NameOutsideCp932(const std::vector<CsvAccount>& accounts) {
    for (const CsvAccount& account : accounts)
        if (!Cp932Holds(account.name)) return account.name;
    return std::nullopt;
}

}  // namespace zorv::statements

namespace zorv {

void Form34::ExportStatementsCsv() {
    constexpr const char* kTitle = "ＣＳＶファイル作成";
    if (RefusedAsNotCurrent(kTitle)) return;
    bool allWritten = true;
    // Beside the period file this window shows, whatever file the menu has chosen since.
    const std::filesystem::path folder = std::filesystem::path(WindowDatabase().path()).parent_path();
    for (const statements::CsvFile* file : {&statements::BalanceSheetCsv(), &statements::IncomeStatementCsv()}) {
        const std::string path = (folder / file->name).string();
        const std::vector<statements::CsvAccount> accounts = statements::CsvAccounts(AccountsInUse(), *file);
        if (const auto name = statements::NameOutsideCp932(accounts)) {
            allWritten = false;
            Beep();
            MsgBox("勘定科目「" + *name + "」の名前にＣＳＶファイルで使えない文字があります。\n" + file->name +
                       " は作成しませんでした。",
                   MsgButtons::Ok, kTitle, MsgIcon::Exclamation);
            continue;
        }
        std::vector<std::string> lines;
        for (const std::string& line : statements::CsvLines(accounts)) lines.push_back(Utf8ToCp932(line));
        // Written under a temporary name and renamed over the old file: a failure keeps it.
        if (!fs::WriteLines(path, lines)) {
            allWritten = false;
            Beep();
            MsgBox("ＣＳＶファイルを書き込めませんでした。\n" + path + "\n前のファイルはそのまま残っています。",
                   MsgButtons::Ok, kTitle, MsgIcon::Critical);
        }
    }
    if (allWritten) MsgBox("ＣＳＶ用ファイルを作成しました", MsgButtons::OkCancel, kTitle);
}

}  // namespace zorv
