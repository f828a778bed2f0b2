#include "journal/period_journal.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <unordered_set>

#include "journal/accounts_in_use.h"
#include "platform/text/format.h"

namespace zorv {

namespace {

// The walk's columns: the codes, amounts, bank and branch, then the voucher's fields.
enum WalkColumn { kDebitCode, kCreditCode, kDebitAmount, kCreditAmount, kBankCode, kBranchCode, kDate, kVoucherNumber,
                  kDescription, kClosingEntry };

std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string_view();
}

// The rows of the journal that carry an amount but that no period counts: those without a date,
// and those dated before `start`. Two seeks on the date index, which starts with 日付.
struct UndatedAndEarlyRows {
    std::int64_t withoutDate = 0, beforePeriod = 0;
};
UndatedAndEarlyRows RowsOutsideEveryPeriod(Database& db, const Date& start) {
    constexpr const char* kWithAmount = R"((coalesce("入金", 0) <> 0 OR coalesce("出金", 0) <> 0))";
    Statement counts(db,
                     std::string(R"(SELECT (SELECT count(*) FROM "T_仕訳" WHERE "日付" IS NULL AND )") + kWithAmount +
                         R"(), (SELECT count(*) FROM "T_仕訳" WHERE "日付" < ? AND )" + kWithAmount + ")",
                     {Value(start)});
    counts.Step();
    return {counts.Column(0).Int64(), counts.Column(1).Int64()};
}

}  // namespace

std::string_view JournalRowCodes::DateText() const {
    return ColumnText(row, kDate);
}
std::string_view JournalRowCodes::VoucherNumber() const {
    return ColumnText(row, kVoucherNumber);
}
std::string_view JournalRowCodes::Description() const {
    return ColumnText(row, kDescription);
}
bool JournalRowCodes::ClosingEntry() const {
    return sqlite3_column_int64(row, kClosingEntry) != 0;
}

void AddToAccountSums(AccountSumsByCode& sums, std::string_view debitCode, std::int32_t debitAmount,
                      std::string_view creditCode, std::int32_t creditAmount) {
    auto add = [&sums](std::string_view code, std::int64_t AccountSums::*side, std::int64_t amount, bool row) {
        auto found = sums.find(code);
        if (found == sums.end()) found = sums.emplace(std::string(code), AccountSums{}).first;
        found->second.*side += amount;
        found->second.rows += row;
    };
    // A side without a code gathers under the empty code; the row counts there only when that
    // side carries an amount (a side of 0 takes nothing from any total).
    const bool debitLost = debitCode.empty() && debitAmount != 0;
    add(debitCode, &AccountSums::debit, debitAmount, !debitCode.empty() || debitLost);
    // A row with one code on both sides is one row of that account.
    add(creditCode, &AccountSums::credit, creditAmount,
        creditCode.empty() ? creditAmount != 0 && !debitLost : creditCode != debitCode);
}

AccountSumsByCode SumPeriodJournal(Database& db, const std::string& journal, const Date& start, const Date& end,
                                   const std::function<void(const JournalRowCodes&)>& eachRow, RowFields fields) {
    AccountSumsByCode sums;
    const bool withVoucher = eachRow && fields == RowFields::WithVoucher;
    Statement rows(db,
                   std::string(R"(SELECT "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード")") +
                       (withVoucher ? R"(, "日付", "伝票番号", "摘要", "決算仕訳")" : "") + " FROM " + journal +
                       R"( WHERE "日付" BETWEEN ? AND ?)",
                   {Value(start), Value(end)});
    sqlite3_stmt* row = rows.handle();
    while (rows.Step()) {
        JournalRowCodes codes;
        codes.debitCode = ColumnText(row, kDebitCode);  // a Null code reads as empty
        codes.creditCode = ColumnText(row, kCreditCode);
        // The columns hold 32-bit whole yen only (a Null reads as 0).
        codes.debitAmount = static_cast<std::int32_t>(sqlite3_column_int64(row, kDebitAmount));
        codes.creditAmount = static_cast<std::int32_t>(sqlite3_column_int64(row, kCreditAmount));
        AddToAccountSums(sums, codes.debitCode, codes.debitAmount, codes.creditCode, codes.creditAmount);
        if (eachRow) {
            codes.bankCode = ColumnText(row, kBankCode);
            codes.branchCode = ColumnText(row, kBranchCode);
            if (withVoucher) codes.row = row;
            eachRow(codes);
        }
    }
    return sums;
}

std::optional<std::string> UncountedRowsRefusal(Database& db, const FiscalPeriod& period,
                                                const AccountSumsByCode& sums, Recordset& accountsInUse) {
    const int codeField = accountsInUse.FieldIndex("勘定科目コード");
    std::unordered_set<std::string> inUse;
    for (accountsInUse.MoveFirst(); !accountsInUse.IsEmpty() && !accountsInUse.Eof(); accountsInUse.MoveNext())
        inUse.insert(accountsInUse.Text(codeField));
    std::map<std::string, std::int64_t> outside;  // code -> rows, in code order
    for (const auto& [code, account] : sums)
        if (!code.empty() && !inUse.contains(code)) outside.emplace(code, account.rows);
    const auto withoutCode = sums.find(std::string_view());
    const std::int64_t rowsWithoutCode = withoutCode == sums.end() ? 0 : withoutCode->second.rows;
    const UndatedAndEarlyRows undated = RowsOutsideEveryPeriod(db, period.start);
    if (outside.empty() && rowsWithoutCode == 0 && undated.withoutDate == 0 && undated.beforePeriod == 0)
        return std::nullopt;

    std::string named;
    bool outOfUse = false, unregistered = false;
    const std::unique_ptr<Recordset> chart = db.OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
    for (const auto& [code, rows] : outside) {
        const std::optional<UnusableAccount> account = UnusableAccountOf(*chart, code);
        const std::string count = "（仕訳" + Format(rows, kAmount) + "行）\n";
        if (account && account->registered) {
            outOfUse = true;
            named += "勘定科目「" + code + " " + account->name + "」は使用していない勘定科目です" + count;
        } else {
            unregistered = true;
            named += "勘定科目コード「" + code + "」は登録されていません" + count;
        }
    }
    std::string where = outOfUse && unregistered
                            ? "導入初期設定の期首残高設定で、使用していない勘定科目は「使用」にし、"
                              "登録されていない勘定科目コードは登録してから"
                        : outOfUse     ? kWhereToPutInUse
                        : unregistered ? "導入初期設定の期首残高設定で勘定科目を登録してから"
                                       : "";
    // Each further step follows the one before: its "…してから" becomes "…して、", and the
    // rows the step mends are named.
    auto then = [&where](const char* rows, const char* step) {
        constexpr std::string_view kThen = "から";
        where = where.empty() ? step : where.substr(0, where.size() - kThen.size()) + "、" + rows + step;
    };
    if (rowsWithoutCode > 0) {
        named += "借方または貸方に勘定科目のない仕訳があります（仕訳" + Format(rowsWithoutCode, kAmount) + "行）\n";
        then("勘定科目のない仕訳は", "仕訳入力でその伝票を呼び出して勘定科目を入力し、更新してから");
    }
    // Both stand at the top of the journal window's list, before every voucher of the period
    // (those without a date first).
    if (undated.withoutDate > 0) {
        named += "日付のない仕訳があります（仕訳" + Format(undated.withoutDate, kAmount) + "行）\n";
        then("日付のない仕訳は", "仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新してから");
    }
    if (undated.beforePeriod > 0) {
        named += "会計期間（" + PeriodDatesText(period) + "）より前の日付の仕訳があります（仕訳" + Format(undated.beforePeriod, kAmount) + "行）\n";
        then("会計期間より前の日付の仕訳は",
             "仕訳入力の一覧の先頭にあるその伝票を呼び出して期間内の日付を入力して更新するか、削除してから");
    }
    const char* header = outside.empty() && rowsWithoutCode == 0 ? "次の仕訳を集計できません。\n"
                                                                 : "次の勘定科目の仕訳を集計できません。\n";
    return header + named + where + "、やり直してください。";
}

std::optional<std::string> UncountedRowsRefusal(Database& db, const FiscalPeriod& period,
                                                const AccountSumsByCode& sums) {
    const std::unique_ptr<Recordset> accounts = db.OpenRecordset("Q_使用勘定科目表", RecordsetType::Snapshot);
    return UncountedRowsRefusal(db, period, sums, *accounts);
}

std::optional<std::string> UncountedRowsRefusal(Database& db, const FiscalPeriod& period) {
    return UncountedRowsRefusal(db, period, SumPeriodJournal(db, R"("T_仕訳")", period.start, period.end));
}

}  // namespace zorv
