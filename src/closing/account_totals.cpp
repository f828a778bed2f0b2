// The totals pass: every account in use gets the period's debit and credit totals from the
// journal, their difference on the account's normal side and its closing balance.
#include <cstdint>
#include <stdexcept>
#include <optional>
#include <string>

#include "books/book_columns.h"
#include "closing/account_totals.h"
#include "closing/form34.h"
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

}  // namespace

void StoreAccountTotals(const AccountSumsByCode& sums, Recordset& accounts, const FiscalPeriod& period) {
    const int code = accounts.FieldIndex("勘定科目コード"), debit = accounts.FieldIndex("借方合計"),
              credit = accounts.FieldIndex("貸方合計");
    if (const auto refusal = UncountedRowsRefusal(accounts.database(), period, sums, accounts))
        throw JournalRowsOutOfUse(*refusal);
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

void ComputeAccountTotals(Database& db, const Recordset& settings, Recordset& accounts,
                          const AccountSumsByCode* counted) {
    // The journal rows of the period only: rows dated outside it (the next year's vouchers entered
    // before the closing) are not counted. Without both ends of the period, or with its end
    // before its start, no row could be told to belong to it, and every total would be stored as 0.
    const FiscalPeriod period = FiscalPeriodOf(settings);
    if (const auto refusal = UnsoundPeriodRefusal(period, "集計できません。", kTotalsKept))
        throw TotalsRefused(*refusal);
    if (counted) {
        StoreAccountTotals(*counted, accounts, period);
        return;
    }
    StoreAccountTotals(SumPeriodJournal(db, R"("T_仕訳")", period.start, period.end), accounts, period);
}

void Form34::ComputeAccountTotals(const AccountSumsByCode* counted) {
    // The closing journal is reopened on every path, so that every caller afterwards finds it
    // freshly read, standing on its first row.
    if (closingJournal_) closingJournal_->Close();
    try {
        zorv::ComputeAccountTotals(*db_, *settings_, *accountsInUse_, counted);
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
        // On the account's side as the ledger runs it: a side code other than 0, or none, is
        // the credit side, so that the trial balance and the statements foot with every account.
        const std::int64_t movement = accounts.Int64(debit) - accounts.Int64(credit);
        const std::int64_t moved = books::AccountSide(accounts, side) == 0 ? movement : -movement;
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

bool Form34::RunTotalsPass(const AccountSumsByCode* counted) {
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
        ComputeAccountTotals(counted);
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
