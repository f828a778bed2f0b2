#pragma once
// The running balances of the company's bank accounts, as the bank books carry them: from each
// account's opening balance 期首残高 over the lines of Q_取引銀行仕訳 that belong to it. The
// books window lists them and stores the result into 現残高; the year update recomputes it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "books/book_columns.h"
#include "platform/db/recordset.h"
#include "shell/period_db.h"

namespace zorv::books {

struct BankAccount {
    std::string bankName, branchName, kind, bankCode, branchCode;
    std::int64_t opening = 0;
    std::int64_t balance = 0;
};

// The rows of a Q_取引銀行 recordset in its order, each balance starting at its opening.
std::vector<BankAccount> ReadBankAccounts(Recordset& bankAccounts);

// A line belongs to an account by its bank and branch codes and a side naming the account's
// deposit kind. An account without a kind names no deposit account: no line is its own (a side
// whose account has no name must not match it).
bool Belongs(const JournalLine& line, const BankAccount& account);

// The entry of a bank line in the book of an account: money in when its debit side names the
// account's deposit kind, money out when its credit side does. A line naming the kind on both
// sides shows both amounts and moves the balance by their difference, as the cash book and the
// ledger do.
BookEntry BankEntry(const JournalLine& line, const BankAccount& account);

using BankEntryListener = std::function<void(std::size_t, const JournalLine&, const BookEntry&)>;

// One line of Q_取引銀行仕訳 moves the balance of each account it belongs to; `onEntry` (when
// given) is told of the account's index, the line and its entry after the balance moved.
void CarryBankLine(std::vector<BankAccount>& accounts, const JournalLine& line,
                   const BankEntryListener& onEntry = {});

// One walk over a Q_取引銀行仕訳 recordset, each line carried as CarryBankLine does.
void CarryBankBalances(std::vector<BankAccount>& accounts, Recordset& bankLines,
                       const BankEntryListener& onEntry = {});

// Stores each account's balance into 現残高 of its row (the recordset's rows in the order they
// were read). A balance that the 32-bit field cannot hold is not stored: the account keeps its
// stored value, and its bank, branch and kind are returned, one line each ("\n" first). A row
// whose 現残高 holds the balance already is not written.
std::string StoreCurrentBalances(Recordset& bankAccounts, const std::vector<BankAccount>& accounts);

}  // namespace zorv::books
