#pragma once
// Look-ups between names and codes of accounts, banks and branches, on the recordsets that the
// calling window opened when it loaded. Every look-up returns a text; the empty text means none.
// Names and codes are compared exactly as typed (a quote in a name is an ordinary character).
#include <string>
#include <string_view>

#include "platform/db/recordset.h"
#include "platform/ui/host.h"

namespace zorv {

// The kinds of LookupCodeByName.
enum CodeKind : int {
    kDebitAccountCode = 2,   // Q_勘定科目コード表.勘定科目名 -> 勘定科目コード
    kCreditAccountCode = 3,  // the same as kDebitAccountCode
    kBankCode = 4,           // Q_取引銀行.銀行名 -> 銀行コード
    kBranchCode = 5,         // Q_使用銀行支店.支店名 -> 支店コード (name only)
};

// The recordsets the look-ups search. A look-up whose recordset is not given returns "".
struct CodeLookupSources {
    Recordset* chart = nullptr;     // Q_勘定科目コード表 (master chart, in use or not)
    Recordset* banks = nullptr;     // Q_取引銀行 (the company's bank accounts)
    Recordset* branches = nullptr;  // Q_使用銀行支店 (the branches in use, with 銀行コード)
    Recordset* banksInUse = nullptr;  // Q_使用銀行 (the banks in use): a line's bank that is not
                                      // one of the company's accounts (a customer's bank)
};

// The code that belongs to a name. An empty name returns "" and leaves the recordset where it
// stood; a match leaves the recordset on the matching row (callers read the account's further
// fields, such as its tax flags, from it). Any other kind returns "".
std::string LookupCodeByName(const CodeLookupSources& sources, int kind, std::string_view name);

// The single look-ups behind LookupCodeByName.
std::string LookupAccountCode(Recordset& chart, std::string_view accountName);
std::string LookupBankCode(Recordset& banks, std::string_view bankName);
// A branch by its name alone, whatever bank it belongs to: for callers that name no bank.
std::string LookupBranchCode(Recordset& branches, std::string_view branchName);
// A branch of the bank with `bankCode` by its name (a branch of the same name at another bank
// does not count). An empty bank code or branch name returns "".
std::string LookupBranchCodeOfBank(Recordset& branches, std::string_view bankCode,
                                   std::string_view branchName);
// The bank code for a voucher line's bank name: the company's bank accounts first, then the
// banks in use; "" when neither knows the name.
std::string LookupLineBankCode(const CodeLookupSources& sources, std::string_view bankName);
// The branch code for a voucher line's bank and branch names: with a bank name, the branch of
// that bank (LookupLineBankCode; none when the bank is unknown); without one, the branch found
// by name alone.
std::string LookupBranchCodeForLine(const CodeLookupSources& sources, std::string_view bankName,
                                    std::string_view branchName);

// The bank and branch codes a voucher line stores for its bank and branch boxes: the branch
// of that bank (LookupBranchCodeForLine) and the bank's code; a bank is stored only with a
// branch of its own, so both are "" when the branch is not found.
struct LineBankCodes {
    std::string bank, branch;
};
LineBankCodes LookupLineBankCodes(const CodeLookupSources& sources, std::string_view bankName,
                                  std::string_view branchName);

// True for the accounts that the company's bank accounts are kept in (当座預金, 普通預金, 通知預金,
// the deposit kinds): a voucher line naming one belongs to one bank account's bank book.
bool IsDepositAccount(std::string_view accountName);

// True when a voucher line's bank and branch must be refused ("銀行名または支店名が設定されていません"):
// a line with a deposit account on either side names a company bank account (a row of
// `sources.banks` with that bank, that branch and that deposit account as its kind), so that
// it reaches that account's bank book; any other line that names a bank names a branch of that
// bank.
bool LineBankRefused(const CodeLookupSources& sources, std::string_view debitName, std::string_view creditName,
                     std::string_view bankName, std::string_view branchName);

// The first deposit account (by name) of a stored row that no company bank account holds: a
// side whose account (`chart`'s name for its code) is a deposit account, without a row of
// `banks` (Q_取引銀行) of the row's bank and branch codes kept in that account. "" when every
// deposit side has its account (or the row names none).
std::string DepositWithoutCompanyAccount(Recordset& chart, Recordset& banks, std::string_view debitCode,
                                         std::string_view creditCode, std::string_view bankCode,
                                         std::string_view branchCode);

// The name of the account with `code` in `chart`, in use or not; "" for an empty or unknown code.
std::string LookupAccountName(Recordset& chart, std::string_view code);

// The account name of a typed code among the accounts in use (Q_使用勘定科目表). An unknown
// code beeps, shows "勘定科目コードが登録されていません" and returns "".
std::string LookupAccountNameByCode(Recordset& accountsInUse, Host& host, std::string_view code);

}  // namespace zorv
