/*
 * Maps names to codes and back on recordsets the caller already opened, and decides whether a
 * voucher line's bank and branch fit its accounts. Most look-ups go through FindCode, which leaves
 * the recordset on the first matching row. LookupBranchCodeOfBank instead walks every row to match
 * bank and branch together, and puts back the earlier position when nothing matches. Line look-ups
 * resolve a bank name through the company's accounts, then the banks in use, and then match the
 * branch within that bank. The deposit checks scan Q_取引銀行 for a row with the same bank, branch and
 * kind.
 */
#include "journal/code_lookup.h"

#include <optional>

namespace zorv {

namespace {

// The `codeField` of the first row whose `nameField` equals `name`; "" for an empty name (the
// recordset is then not moved) or no match.
std::string FindCode(Recordset& rs, std::string_view nameField, std::string_view name,
                     std::string_view codeField) {
    if (name.empty()) return {};
    rs.MoveFirst();
    rs.FindFirst(nameField, Value(name));
    if (rs.NoMatch()) return {};
    return rs.Text(codeField);
}

}  // namespace

std::string LookupAccountCode(Recordset& chart, std::string_view accountName) {
    return FindCode(chart, "勘定科目名", accountName, "勘定科目コード");
}

std::string LookupAccountName(Recordset& chart, std::string_view code) {
    return FindCode(chart, "勘定科目コード", code, "勘定科目名");
}

std::string LookupBankCode(Recordset& banks, std::string_view bankName) {
    return FindCode(banks, "銀行名", bankName, "銀行コード");
}

std::string LookupBranchCode(Recordset& branches, std::string_view branchName) {
    return FindCode(branches, "支店名", branchName, "支店コード");
}

std::string LookupBranchCodeOfBank(Recordset& branches, std::string_view bankCode,
                                   std::string_view branchName) {
    if (bankCode.empty() || branchName.empty() || branches.IsEmpty()) return {};
    std::optional<Bookmark> before;
    // A bookmark is saved only when the recordset stands on a row; one at Bof or Eof is left at
    // Eof after a failed search.
    if (!branches.Bof() && !branches.Eof()) before = branches.GetBookmark();
    const int nameField = branches.FieldIndex("支店名");
    const int bankField = branches.FieldIndex("銀行コード");
    const int codeField = branches.FieldIndex("支店コード");
    for (branches.MoveFirst(); !branches.Eof(); branches.MoveNext()) {
        // Name and bank code must both match. With "本店" under banks 0001 and 0005, bankCode "0005"
        // returns the second row's code, and the recordset stays on that row.
        if (branches.Text(nameField) == branchName && branches.Text(bankField) == bankCode)
            return branches.Text(codeField);
    }
    if (before) branches.SetBookmark(*before);
    return {};
}

std::string LookupLineBankCode(const CodeLookupSources& sources, std::string_view bankName) {
    std::string code;
    if (sources.banks) code = LookupBankCode(*sources.banks, bankName);
    // The banks in use are searched only when the company's accounts are not given or lack the
    // name.
    if (code.empty() && sources.banksInUse) code = LookupBankCode(*sources.banksInUse, bankName);
    return code;
}

std::string LookupBranchCodeForLine(const CodeLookupSources& sources, std::string_view bankName,
                                    std::string_view branchName) {
    if (!sources.branches) return {};
    if (bankName.empty()) return LookupBranchCode(*sources.branches, branchName);
    // An unknown bank gives an empty bank code, for which LookupBranchCodeOfBank returns "".
    return LookupBranchCodeOfBank(*sources.branches, LookupLineBankCode(sources, bankName), branchName);
}

LineBankCodes LookupLineBankCodes(const CodeLookupSources& sources, std::string_view bankName,
                                  std::string_view branchName) {
    LineBankCodes codes;
    codes.branch = LookupBranchCodeForLine(sources, bankName, branchName);
    // With an empty bank name, a branch found by name alone is stored without any bank code.
    if (!bankName.empty() && !codes.branch.empty()) codes.bank = LookupLineBankCode(sources, bankName);
    return codes;
}

bool IsDepositAccount(std::string_view accountName) {
    return accountName == "当座預金" || accountName == "普通預金" || accountName == "通知預金";
}

namespace {

// True when `banks` (Q_取引銀行) holds an account kept in the deposit account `kind` whose
// `bankField` and `branchField` (names or codes) are `bank` and `branch`.
bool CompanyBankAccountExists(Recordset& banks, const char* bankField, const char* branchField,
                              std::string_view bank, std::string_view branch, std::string_view kind) {
    if (banks.IsEmpty() || bank.empty() || branch.empty()) return false;
    const int bankIndex = banks.FieldIndex(bankField), branchIndex = banks.FieldIndex(branchField),
              kindIndex = banks.FieldIndex("種別");
    for (banks.MoveFirst(); !banks.Eof(); banks.MoveNext()) {
        if (banks.Text(bankIndex) == bank && banks.Text(branchIndex) == branch && banks.Text(kindIndex) == kind)
            return true;
    }
    return false;
}

}  // namespace

std::string DepositWithoutCompanyAccount(Recordset& chart, Recordset& banks, std::string_view debitCode,
                                         std::string_view creditCode, std::string_view bankCode,
                                         std::string_view branchCode) {
    for (std::string_view code : {debitCode, creditCode}) {
        // An empty code gets the name "", which is no deposit account, so that side is skipped.
        const std::string kind = LookupAccountName(chart, code);
        // The row's 種別 column must equal the account name of this side exactly.
        if (IsDepositAccount(kind) && !CompanyBankAccountExists(banks, "銀行コード", "支店コード", bankCode, branchCode, kind))
            return kind;
    }
    return {};
}

bool LineBankRefused(const CodeLookupSources& sources, std::string_view debitName, std::string_view creditName,
                     std::string_view bankName, std::string_view branchName) {
    if (IsDepositAccount(debitName) || IsDepositAccount(creditName)) {
        // A deposit line needs both names and the company's bank recordset; lacking any of them
        // refuses it.
        if (bankName.empty() || branchName.empty() || !sources.banks) return true;
        // Each deposit side is checked on its own. A line with 普通預金 and 当座預金 needs two company
        // accounts at that bank and branch, one of each kind.
        for (std::string_view kind : {debitName, creditName}) {
            if (IsDepositAccount(kind) &&
                !CompanyBankAccountExists(*sources.banks, "銀行名", "支店名", bankName, branchName, kind))
                return true;
        }
        // Even with a matching company account, the branch must still resolve through the branch
        // recordset.
        return LookupBranchCodeForLine(sources, bankName, branchName).empty();
    }
    // A line without a deposit account passes with no bank; once it names a bank, it must name a
    // branch of that bank.
    return !bankName.empty() && LookupBranchCodeForLine(sources, bankName, branchName).empty();
}

std::string LookupCodeByName(const CodeLookupSources& sources, int kind, std::string_view name) {
    switch (kind) {
        case kDebitAccountCode:
        case kCreditAccountCode:
            return sources.chart ? LookupAccountCode(*sources.chart, name) : std::string();
        case kBankCode:
            return sources.banks ? LookupBankCode(*sources.banks, name) : std::string();
        case kBranchCode:
            return sources.branches ? LookupBranchCode(*sources.branches, name) : std::string();
        default:
            return {};
    }
}

std::string LookupAccountNameByCode(Recordset& accountsInUse, Host& host, std::string_view code) {
    // Searches the accounts in use directly by code, so an empty code also beeps and shows the
    // message.
    std::string name = FindCode(accountsInUse, "勘定科目コード", code, "勘定科目名");
    if (name.empty()) {  // no account in use bears the code (or its row has no name)
        host.Beep();
        host.MsgBox("勘定科目コードが登録されていません");
    }
    return name;
}

}  // namespace zorv
