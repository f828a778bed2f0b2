#pragma once
// The accounts the program finds by their name rather than by their code, each with the routines
// that look it up. The setup window keeps these names: it deletes none of these accounts and
// renames none, for the routines below would then find no account, or another one, without a
// word. A routine that starts to look an account up by name adds it here.
#include <string_view>

namespace zorv {

struct NamedAccount {
    std::string_view name;
    std::string_view routines;  // where the name is looked up
    std::string_view purpose;   // what needs it, in the user's words (for the setup's message)
};

inline constexpr NamedAccount kNamedAccounts[] = {
    {"現金",
     "OpeningCashOf (期首現金残高), the view Q_現金出納帳 and Form14::CashCode (the cash book), Form9's "
     "voucher kinds 入金伝票/出金伝票 and TaxJournalAccountCodes, the template grid's voucher kinds, "
     "the month-end tax journal (PlanMonthEndTaxVouchers)",
     "期首現金残高と現金出納帳"},
    {"当座預金", "LineBankRefused (a deposit line needs a bank and a branch); the bank books by 種別",
     "預金の仕訳の銀行チェックと預金出納帳"},
    {"普通預金", "LineBankRefused; the bank books by 種別", "預金の仕訳の銀行チェックと預金出納帳"},
    {"通知預金", "LineBankRefused; the bank books by 種別", "預金の仕訳の銀行チェックと預金出納帳"},
    {"仮払消費税",
     "the automatic tax line of Form9, the closing grid and the template grid; TaxJournalAccountCodes and "
     "the month-end tax journal; the settlement voucher (Form34::RegisterTaxSettlementEntry)",
     "消費税の自動計算と精算仕訳"},
    {"仮受消費税", "the automatic tax line of the three grids; the settlement voucher", "消費税の自動計算と精算仕訳"},
    {"未払消費税", "TaxJournalAccountCodes and the month-end tax journal; the settlement voucher",
     "月末消費税仕訳と精算仕訳"},
    {"買掛金", "TaxJournalAccountCodes and the month-end tax journal; Form14's payables sub-ledger",
     "月末消費税仕訳と買掛帳"},
    {"売掛金", "TaxJournalAccountCodes and the month-end tax journal", "月末消費税仕訳"},
    {"仮払金", "the settlement voucher (中間消費税)", "消費税の精算仕訳"},
    {"雑収入", "the settlement voucher (消費税雑収入)", "消費税の精算仕訳"},
    {"租税公課", "the settlement voucher of 内税", "消費税の精算仕訳"},
    {"減価償却費", "the depreciation journal (Form34::RegisterDepreciationJournal)", "減価償却費の仕訳作成"},
    {"法定福利費", "the salary and bonus journals (PostPaydays: 子供・子育て拠出金)", "給与・賞与の自動仕訳"},
    {"役員報酬", "the salary and bonus journals (FindTemplates)", "給与・賞与の自動仕訳"},
    {"給与手当", "the salary journal (FindTemplates)", "給与・賞与の自動仕訳"},
    {"賞与", "the bonus journal (FindTemplates)", "給与・賞与の自動仕訳"},
    {"雑給", "the salary and bonus journals (FindTemplates)", "給与・賞与の自動仕訳"},
    {"諸口", "the income statement's closing accounts (left out by name)", "損益計算書"},
};

// The entry of an account the program finds by `name`; nullptr for any other name.
constexpr const NamedAccount* FindNamedAccount(std::string_view name) {
    for (const NamedAccount& account : kNamedAccounts)
        if (account.name == name) return &account;
    return nullptr;
}

}  // namespace zorv
