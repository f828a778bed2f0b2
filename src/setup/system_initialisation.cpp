// Form31, the button "会計システム初期化": empties the books of the window's period file for a
// fresh start on the same company, chart of accounts and settings. Every account's balances,
// totals and past closing balances go to 0 (the budget stays), the company's bank accounts are
// made anew from the branches in use, and the customers, fixed and lease assets, the journal
// with its change history and, when the user asks for it, the template journals are deleted.
//
// Both questions are asked before anything is written, and the writes run in one transaction
// on the window's own connection: a failure, or the program ending half way, leaves the file
// as it was, and no question waits while the file is locked for writing.
#include <string>

#include "journal/accounts_in_use.h"
#include "platform/db/db_error.h"
#include "setup/form31.h"

namespace zorv {

namespace {

constexpr const char* kInitialisationTitle = "システム初期化";
constexpr const char* kConfirm = "会計システムの初期化を行いますが、よろしいですか？";
constexpr const char* kAskTemplates = "定型仕訳を削除しますか？";
constexpr const char* kFinished = "システムの初期化は終了しました";
// The deposit kind of the company bank accounts the initialisation makes.
constexpr const char* kOrdinaryDeposit = "普通預金";

// Every balance, total and past closing balance of an account; 予算管理 is kept.
constexpr const char* kZeroedAccountFields[] = {"期首残高",     "現在残高",     "期末残高",     "借方合計",
                                                "貸方合計",     "期末貸借合計", "前年決算残高", "前2決算残高",
                                                "前3決算残高", "前4決算残高", "前5決算残高"};

// The registers emptied whole, through their saved queries. The closing entries are journal
// rows and go with the journal.
constexpr const char* kEmptiedRegisters[] = {"Q_取引先管理", "Q_固定資産台帳", "Q_リース資産管理", "Q_仕訳台帳",
                                             "Q_仕訳変更履歴"};

}  // namespace

void Form31::InitialiseSystem() {
    if (MsgBox(kConfirm, MsgButtons::YesNo, kInitialisationTitle) != MsgResult::Yes) return;
    const bool templatesToo = MsgBox(kAskTemplates, MsgButtons::YesNo, kInitialisationTitle) == MsgResult::Yes;

    bool done = false;
    try {
        Transaction transaction(*db_);
        EmptyBooks(templatesToo);
        // The opening cash and deposits of the settings record follow the zeroed chart in the
        // same write, as after an account change, so a settings report printed next shows the
        // new figures.
        chart_->Reopen();
        const OpeningCash opening = OpeningCashOf(*chart_);
        if (OpeningCashFits(opening, kNotSaved)) {
            StoreOpeningCash(opening);
            transaction.Commit();
            done = true;
        }
    } catch (const DbError& error) {
        ReportWriteFailure(error);
    }
    // After a failure the file is as it was: the window reads it again and shows it so.
    ReopenAfterInitialisation();
    ShowOpeningCash(OpeningCashOf(*chart_));
    RefillAfterInitialisation();
    if (done) MsgBox(kFinished);
}

void Form31::EmptyBooks(bool templatesToo) {
    std::string zeroes;
    for (const char* field : kZeroedAccountFields) {
        if (!zeroes.empty()) zeroes += ", ";
        zeroes += std::string("\"") + field + "\" = 0";
    }
    db_->Execute("UPDATE \"Q_勘定科目コード表\" SET " + zeroes);

    db_->Execute(R"(DELETE FROM "Q_取引銀行")");
    MakeCompanyBankAccounts();

    for (const char* source : kEmptiedRegisters) db_->Execute(std::string("DELETE FROM \"") + source + "\"");
    if (templatesToo) db_->Execute(R"(DELETE FROM "Q_仕訳定型台帳")");
}

// One ordinary deposit account with balances of 0 for each branch in use, numbered from 1 in
// the order of the branches. A branch whose bank is gone from the master makes none: the
// account would show no bank name and could never be chosen. Without the account 普通預金 in use
// none is made: a company bank account is kept in the account its kind names, and the year
// update refuses one kept in no account.
void Form31::MakeCompanyBankAccounts() {
    if (UnusableDepositKindAccount(*chart_, kOrdinaryDeposit)) return;
    branchesInUse_->Reopen();
    Recordset& branches = *branchesInUse_;
    const int bankField = branches.FieldIndex("銀行コード"), branchField = branches.FieldIndex("支店コード");
    int number = 0;
    for (branches.MoveFirst(); !branches.IsEmpty() && !branches.Eof(); branches.MoveNext()) {
        const Value bank = branches.Field(bankField);
        if (!db_->QueryValue(R"(SELECT EXISTS (SELECT 1 FROM "T_銀行" WHERE "銀行コード" = ?))", {bank}).Bool())
            continue;
        db_->Execute(R"(INSERT INTO "Q_取引銀行" ("no", "銀行コード", "支店コード", "種別", "期首残高", "現残高", "期末残高")
                        VALUES (?, ?, ?, ?, 0, 0, 0))",
                     {Value(++number), bank, branches.Field(branchField), Value(kOrdinaryDeposit)});
    }
}

void Form31::ReopenAfterInitialisation() {
    for (Recordset* rs : {settings_.get(), chart_.get(), accountsInUse_.get(), banksInUse_.get(),
                          branchesInUse_.get(), companyBanks_.get(), customers_.get(), fixedAssets_.get(),
                          leases_.get(), templates_.get()})
        rs->Reopen();
}

// Every list of the window as the file now has it; the edit mode stays as it is.
void Form31::RefillAfterInitialisation() {
    FillMasterAccountList();
    FillUsedAccountList();
    FillBankChoiceLists();
    FillCompanyBankList();
    FillCustomerList();
    FillFixedAssetList();
    FillLeaseList();
    FillTemplateList();
    for (int i = 0; i <= 2; ++i) Combo2[i].setText("");
    Text3[0].setText("0");
    MarkStored(EntryRow::CompanyBank);
}

}  // namespace zorv
