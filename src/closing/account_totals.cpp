// The totals pass: every account in use gets the period's debit and credit totals from the
// journal, their difference on the account's normal side and its closing balance.
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "closing/account_totals.h"
#include "closing/form34.h"
#include "journal/accounts_in_use.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "shell/period_db.h"

namespace zorv {

namespace {

// A pass that cannot store true totals (a value that does not fit its 32-bit column, a period
// without sound dates); what() is the message for the user.
class TotalsRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr const char* kTotalsKept = "集計結果は前回のままです。";

void CheckColumnRange(std::int64_t value, const Recordset& account, const char* column) {
    if (FitsAmountColumn(value)) return;
    throw TotalsRefused("勘定科目「" + account.Text("勘定科目コード") + " " + account.Text("勘定科目名") +
                        "」の" + column + "（" + Format(value, kAmount12) +
                        "）が記録できる金額の範囲を超えています。\n集計を取り消しました。" + kTotalsKept);
}

// Sets a whole-yen field when it differs from what the current row holds (a pass over an
// unchanged journal writes nothing).
bool SetIfChanged(Recordset& rs, int field, std::int64_t value) {
    if (!rs.IsNull(field) && rs.Int64(field) == value) return false;
    rs.SetField(rs.FieldName(field), Value(static_cast<long long>(value)));
    return true;
}

// The journal rows without a date that carry an amount: the pass of no period counts them, and
// the year update keeps them in every next file. A seek on the date index, which starts with 日付.
std::int64_t UndatedRowsWithAmount(Database& db) {
    return db
        .QueryValue(R"(SELECT count(*) FROM "T_仕訳" WHERE "日付" IS NULL
                         AND (coalesce("入金", 0) <> 0 OR coalesce("出金", 0) <> 0))")
        .Int64();
}

// The rows whose amounts no account would hold: the codes of `sums` that no row of `accounts`
// has, the sides without a code that carry an amount (gathered under the empty code), and the
// rows of the journal without a date that carry one. Refused, each code named with its rows, the
// rows without a code or a date counted, before anything is stored.
void RefuseUncountedRows(const AccountSumsByCode& sums, Recordset& accounts, int codeField) {
    std::unordered_set<std::string> inUse;
    for (accounts.MoveFirst(); !accounts.IsEmpty() && !accounts.Eof(); accounts.MoveNext())
        inUse.insert(accounts.Text(codeField));
    std::map<std::string, std::int64_t> outside;  // code -> rows, in code order
    for (const auto& [code, account] : sums)
        if (!code.empty() && !inUse.contains(code)) outside.emplace(code, account.rows);
    const auto withoutCode = sums.find(std::string_view());
    const std::int64_t rowsWithoutCode = withoutCode == sums.end() ? 0 : withoutCode->second.rows;
    const std::int64_t rowsWithoutDate = UndatedRowsWithAmount(accounts.database());
    if (outside.empty() && rowsWithoutCode == 0 && rowsWithoutDate == 0) return;

    std::string named;
    bool outOfUse = false, unregistered = false;
    const std::unique_ptr<Recordset> chart = accounts.database().OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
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
    if (rowsWithoutDate > 0) {
        // They stand at the top of the journal window's list, before every dated voucher.
        named += "日付のない仕訳があります（仕訳" + Format(rowsWithoutDate, kAmount) + "行）\n";
        then("日付のない仕訳は", "仕訳入力の一覧の先頭にあるその伝票を呼び出して日付を入力し、更新してから");
    }
    const char* header = outside.empty() && rowsWithoutCode == 0 ? "次の仕訳を集計できません。\n"
                                                                 : "次の勘定科目の仕訳を集計できません。\n";
    throw JournalRowsOutOfUse(header + named + where + "、やり直してください。");
}

}  // namespace

AccountSumsByCode SumPeriodJournal(Database& db, const std::string& journal, const Date& start, const Date& end,
                                   const std::function<void(const JournalRowCodes&)>& eachRow) {
    AccountSumsByCode sums;
    Statement rows(db,
                   R"(SELECT "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード" FROM )" + journal +
                       R"( WHERE "日付" BETWEEN ? AND ?)",
                   {Value(start), Value(end)});
    sqlite3_stmt* row = rows.handle();
    auto text = [row](int column) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string_view();
    };
    auto add = [&sums](std::string_view code, std::int64_t AccountSums::*side, std::int64_t amount, bool row) {
        auto found = sums.find(code);
        if (found == sums.end()) found = sums.emplace(std::string(code), AccountSums{}).first;
        found->second.*side += amount;
        found->second.rows += row;
    };
    while (rows.Step()) {
        JournalRowCodes codes;
        codes.debitCode = text(0);  // a Null code reads as empty
        codes.creditCode = text(1);
        // The columns hold 32-bit whole yen only (a Null reads as 0).
        codes.debitAmount = static_cast<std::int32_t>(sqlite3_column_int64(row, 2));
        codes.creditAmount = static_cast<std::int32_t>(sqlite3_column_int64(row, 3));
        // A side without a code gathers under the empty code; the row counts there only when that
        // side carries an amount (a side of 0 takes nothing from any total).
        const bool debitLost = codes.debitCode.empty() && codes.debitAmount != 0;
        add(codes.debitCode, &AccountSums::debit, codes.debitAmount, !codes.debitCode.empty() || debitLost);
        // A row with one code on both sides is one row of that account.
        add(codes.creditCode, &AccountSums::credit, codes.creditAmount,
            codes.creditCode.empty() ? codes.creditAmount != 0 && !debitLost : codes.creditCode != codes.debitCode);
        if (eachRow) {
            codes.bankCode = text(4);
            codes.branchCode = text(5);
            eachRow(codes);
        }
    }
    return sums;
}

void StoreAccountTotals(const AccountSumsByCode& sums, Recordset& accounts) {
    const int code = accounts.FieldIndex("勘定科目コード"), debit = accounts.FieldIndex("借方合計"),
              credit = accounts.FieldIndex("貸方合計");
    RefuseUncountedRows(sums, accounts, code);
    for (accounts.MoveFirst(); !accounts.IsEmpty() && !accounts.Eof(); accounts.MoveNext()) {
        AccountSums account;
        if (auto found = sums.find(accounts.Text(code)); found != sums.end()) account = found->second;
        CheckColumnRange(account.debit, accounts, "借方合計");
        CheckColumnRange(account.credit, accounts, "貸方合計");
        accounts.Edit();
        const bool changedDebit = SetIfChanged(accounts, debit, account.debit);
        const bool changedCredit = SetIfChanged(accounts, credit, account.credit);
        if (changedDebit || changedCredit)
            accounts.Update();
        else
            accounts.CancelUpdate();
    }
}

void ComputeAccountTotals(Database& db, const Recordset& settings, Recordset& accounts) {
    // The journal rows of the period only: rows dated outside it (the next year's vouchers entered
    // before the closing) are not counted. Without both ends of the period, or with its end
    // before its start, no row could be told to belong to it, and every total would be stored as 0.
    const FiscalPeriod period = FiscalPeriodOf(settings);
    if (const auto refusal = UnsoundPeriodRefusal(period, "集計できません。", kTotalsKept))
        throw TotalsRefused(*refusal);
    StoreAccountTotals(SumPeriodJournal(db, R"("T_仕訳")", period.start, period.end), accounts);
}

void Form34::ComputeAccountTotals() {
    // The closing journal is reopened on every path, so that every caller afterwards finds it
    // freshly read, standing on its first row.
    if (closingJournal_) closingJournal_->Close();
    try {
        zorv::ComputeAccountTotals(*db_, *settings_, *accountsInUse_);
    } catch (...) {
        ReopenClosingJournal();
        throw;
    }
    ReopenClosingJournal();
}

void ComputeClosingBalances(Recordset& accounts) {
    const int side = accounts.FieldIndex("借貸区分"), debit = accounts.FieldIndex("借方合計"),
              credit = accounts.FieldIndex("貸方合計"), difference = accounts.FieldIndex("期末貸借合計"),
              opening = accounts.FieldIndex("期首残高"), balance = accounts.FieldIndex("期末残高");
    for (accounts.MoveFirst(); !accounts.IsEmpty() && !accounts.Eof(); accounts.MoveNext()) {
        // Another side code, or none, keeps the difference of earlier passes.
        std::int64_t moved = accounts.Int64(difference);
        if (!accounts.IsNull(side) && accounts.Int64(side) == 0)
            moved = accounts.Int64(debit) - accounts.Int64(credit);
        else if (!accounts.IsNull(side) && accounts.Int64(side) == 1)
            moved = accounts.Int64(credit) - accounts.Int64(debit);
        const std::int64_t closing = accounts.Int64(opening) + moved;
        CheckColumnRange(moved, accounts, "期末貸借合計");
        CheckColumnRange(closing, accounts, "期末残高");
        accounts.Edit();
        const bool changedDifference = SetIfChanged(accounts, difference, moved);
        const bool changedBalance = SetIfChanged(accounts, balance, closing);
        if (changedDifference || changedBalance)
            accounts.Update();
        else
            accounts.CancelUpdate();
    }
}

void Form34::ComputeClosingBalances() {
    zorv::ComputeClosingBalances(*accountsInUse_);
}

bool Form34::RunTotalsPass() {
    auto refuse = [this](const std::string& message) {
        // The transaction has rolled back: the accounts show the file's totals again.
        accountsInUse_->Reopen();
        MsgBoxOverWindow(message, MsgIcon::Critical, true);
        return false;
    };
    try {
        Transaction pass(*db_);
        // The accounts as the file holds them now: another window (the setup beside this one)
        // may have changed an opening balance or a side since they were read.
        accountsInUse_->Reopen();
        ComputeAccountTotals();
        ComputeClosingBalances();
        pass.Commit();
        return true;
    } catch (const TotalsRefused& error) {
        return refuse(error.what());
    } catch (const JournalRowsOutOfUse& error) {
        return refuse(error.what() + std::string("\n") + kTotalsKept);
    } catch (const DbError&) {
        accountsInUse_->Reopen();
        throw;
    }
}

}  // namespace zorv
