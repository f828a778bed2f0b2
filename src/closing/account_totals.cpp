// The totals pass: every account in use gets the period's debit and credit totals from the
// journal, their difference on the account's normal side and its closing balance.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "closing/account_totals.h"
#include "closing/form34.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "shell/period_db.h"

namespace zorv {

namespace {

// A value that does not fit its 32-bit column; what() is the message for the user.
class TotalOutOfRange : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void CheckColumnRange(std::int64_t value, const Recordset& account, const char* column) {
    if (FitsAmountColumn(value)) return;
    throw TotalOutOfRange("勘定科目「" + account.Text("勘定科目コード") + " " + account.Text("勘定科目名") +
                          "」の" + column + "（" + Format(value, kAmount12) +
                          "）が記録できる金額の範囲を超えています。\n集計を取り消しました。集計結果は前回のままです。");
}

struct AccountSums {
    std::int64_t debit = 0;
    std::int64_t credit = 0;
};

// The journal rows of the period summed by account code, on both sides. Rows dated outside the
// period (the next year's vouchers entered before the closing) are not counted.
std::unordered_map<std::string, AccountSums> SumJournalByCode(Database& db, const Date& start, const Date& end) {
    std::unordered_map<std::string, AccountSums> sums;
    struct Side {
        const char* sql;
        std::int64_t AccountSums::*total;
    };
    static const Side kSides[] = {
        {R"(SELECT "借方コード", sum("入金") FROM "T_仕訳" WHERE "日付" BETWEEN ? AND ? GROUP BY "借方コード")",
         &AccountSums::debit},
        {R"(SELECT "貸方コード", sum("出金") FROM "T_仕訳" WHERE "日付" BETWEEN ? AND ? GROUP BY "貸方コード")",
         &AccountSums::credit},
    };
    for (const Side& side : kSides) {
        Statement rows(db, side.sql, {Value(start), Value(end)});
        while (rows.Step()) {
            const Value code = rows.Column(0);
            if (code.IsNull()) continue;
            sums[code.Text()].*side.total += rows.Column(1).Int64();
        }
    }
    return sums;
}

// Sets a whole-yen field when it differs from what the current row holds (a pass over an
// unchanged journal writes nothing).
bool SetIfChanged(Recordset& rs, int field, std::int64_t value) {
    if (!rs.IsNull(field) && rs.Int64(field) == value) return false;
    rs.SetField(rs.FieldName(field), Value(static_cast<long long>(value)));
    return true;
}

}  // namespace

void ComputeAccountTotals(Database& db, const Recordset& settings, Recordset& accounts) {
    const auto sums =
        SumJournalByCode(db, settings.DateField("会計期間開始日"), settings.DateField("会計期間終了日"));
    const int code = accounts.FieldIndex("勘定科目コード"), debit = accounts.FieldIndex("借方合計"),
              credit = accounts.FieldIndex("貸方合計");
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
    try {
        Transaction pass(*db_);
        ComputeAccountTotals();
        ComputeClosingBalances();
        pass.Commit();
        return true;
    } catch (const TotalOutOfRange& error) {
        // The transaction has rolled back: the accounts show the file's totals again.
        accountsInUse_->Reopen();
        Beep();
        MsgBox(error.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
        return false;
    } catch (const DbError&) {
        accountsInUse_->Reopen();
        throw;
    }
}

}  // namespace zorv
