/*
 * Reads the bank accounts from a Q_取引銀行 recordset, moves each account's balance over the bank
 * lines that belong to it, and writes the results back into 現残高. ReadBankAccounts fixes the order
 * of the accounts. CarryBankBalances moves balances in that vector by index. StoreCurrentBalances
 * pairs the vector with the recordset's rows again by position, so both walks must see the rows in
 * the same order.
 */
#include "books/bank_balances.h"

#include <limits>

namespace zorv::books {

bool Belongs(const JournalLine& line, const BankAccount& account) {
    // The empty-kind test comes first, so an account without a kind never matches a line whose
    // debit or credit name is empty too.
    return !account.kind.empty() && line.bankCode == account.bankCode &&
           line.branchCode == account.branchCode &&
           (line.debitName == account.kind || line.creditName == account.kind);
}

std::vector<BankAccount> ReadBankAccounts(Recordset& rs) {
    std::vector<BankAccount> accounts;
    // An empty recordset returns no accounts without moving to its first row.
    if (rs.IsEmpty()) return accounts;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        BankAccount a{rs.Text("銀行名"),
                      rs.Text("支店名"),
                      rs.Text("種別"),
                      rs.Text("銀行コード"),
                      rs.Text("支店コード"),
                      rs.Int64("期首残高"),
                      0};
        // The balance starts at the opening balance, and every carried entry adds onto it.
        a.balance = a.opening;
        accounts.push_back(std::move(a));
    }
    return accounts;
}

BookEntry BankEntry(const JournalLine& line, const BankAccount& account) {
    // Side 0 makes a debit-side match raise the balance. A debit naming the kind with 5,000 gives
    // first 5,000 and change +5,000. A credit naming it with 3,000 gives second 3,000 and change
    // -3,000.
    return TakenEntryOf(line, 0, {line.debitName == account.kind, line.creditName == account.kind}, account.kind);
}

void CarryBankLine(std::vector<BankAccount>& accounts, const JournalLine& line, const BankEntryListener& onEntry) {
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        BankAccount& a = accounts[i];
        if (!Belongs(line, a)) continue;
        BookEntry entry = BankEntry(line, a);
        // A line can belong to more than one account; each account moves by its own entry, and the
        // listener gets the index into `accounts`.
        a.balance = entry.Apply(a.balance);
        if (onEntry) onEntry(i, line, entry);
    }
}

void CarryBankBalances(std::vector<BankAccount>& accounts, Recordset& bankLines, const BankEntryListener& onEntry) {
    // With no accounts or no lines, every balance stays at its opening.
    if (accounts.empty() || bankLines.IsEmpty()) return;
    JournalFields fields(bankLines);
    for (bankLines.MoveFirst(); !bankLines.Eof(); bankLines.MoveNext()) {
        CarryBankLine(accounts, fields.Read(bankLines), onEntry);
    }
}

std::string StoreCurrentBalances(Recordset& bankAccounts, const std::vector<BankAccount>& accounts) {
    std::string tooLarge;
    if (bankAccounts.IsEmpty()) return tooLarge;
    std::size_t i = 0;
    // The walk stops at whichever runs out first, the rows or the accounts; rows beyond the vector
    // are left untouched.
    for (bankAccounts.MoveFirst(); !bankAccounts.Eof() && i < accounts.size(); bankAccounts.MoveNext(), ++i) {
        std::int64_t balance = accounts[i].balance;
        // A balance such as 3,000,000,000 lies beyond 2,147,483,647, so it is listed and not
        // written.
        if (balance < std::numeric_limits<std::int32_t>::min() ||
            balance > std::numeric_limits<std::int32_t>::max()) {
            tooLarge += "\n" + accounts[i].bankName + " " + accounts[i].branchName + " " + accounts[i].kind;
            continue;
        }
        // A balance stored already is not written again: a file left as it was tells the other
        // windows of no change.
        if (!bankAccounts.IsNull("現残高") && bankAccounts.Int64("現残高") == balance) continue;
        bankAccounts.Edit();
        bankAccounts.SetField("現残高", Value(static_cast<long long>(balance)));
        bankAccounts.Update();
    }
    return tooLarge;
}

}  // namespace zorv::books
