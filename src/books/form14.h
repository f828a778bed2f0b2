#pragma once
// The books window: the cash book, the bank books of the first four bank accounts, the purchase
// and payables sub-ledgers, the sales and receivables sub-ledgers and the journal of one
// customer; it prints the cash book and the bank books. Its load stores every bank account's
// running balance into 現残高 (the year update carries it into the next period).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "books/bank_balances.h"
#include "books/period_rows.h"
#include "platform/ui/window.h"
#include "shell/report_print.h"

namespace zorv {

namespace books {
class BookLayout;
}

class Form14 : public Window {
  public:
    explicit Form14(WindowContext& context);

    void Form_Load() override;
    // Back at the front after another window or another copy of the program stored something:
    // every tab reads the file again (FileReadVersion), the user's tab, customer, ticks, lines
    // and scroll kept; nothing is read while nothing changed.
    void Form_Activate() override;
    // The period file the window loaded.
    std::string WorkingFile() const override { return db_ ? db_->path() : std::string(); }
    void Command1_Click(int Index);

    // The routines of the window.
    void FillAllViews();
    void FillCashBookList();
    void FillBankBookLists();
    void FillCustomerJournalList(const std::string& customerName);
    void PrintCashBook();
    void PrintBankBooks();
    // Why the bank books print nothing now (no bank account, or no line of the period on the
    // first four); empty when a section prints.
    std::string BankBooksNotPrinted();

    // The controls (public: the tests and the front end reach them by name as well).
    Label Label3{*this, "Label3"};
    ControlArray<CommandButton> Command1{*this, "Command1"};
    TabControl SSTab1{*this, "SSTab1"};
    ControlArray<Label> Label2{*this, "Label2"};
    ListBox List1{*this, "List1"};
    ControlArray<ListBox> List2{*this, "List2"};
    ControlArray<Label> Label4{*this, "Label4"};
    ControlArray<Label> Label5{*this, "Label5"};
    ControlArray<Label> Label6{*this, "Label6"};
    ControlArray<Label> Label7{*this, "Label7"};
    ControlArray<Label> Label1{*this, "Label1"};
    ControlArray<ListBox> List3{*this, "List3"};
    ComboBox Combo1{*this, "Combo1"};
    ControlArray<Label> Label9{*this, "Label9"};
    ListBox List4{*this, "List4"};
    ControlArray<CheckBox> Check1{*this, "Check1"};

    // The accounts a book takes in: those whose field (the chart's and the journal's debit-side
    // `debitField`, the journal's credit-side `creditField`) holds `word`.
    struct BookAccounts {
        std::string debitField;
        std::string creditField;
        std::string word;
    };
    // The sub-ledger of such accounts on `side` (0: their debits raise the balance, else their
    // credits), of the period's rows of Q_仕訳台帳 that `condition` selects. A balance-sheet
    // ledger opens with the accounts' opening balance.
    struct SubLedger {
        int listIndex;
        std::string condition;
        BookAccounts accounts;
        int side;
        bool opening;
    };
    // The four sub-ledgers: purchases, payables, sales, receivables, filled in this order.
    static const std::vector<SubLedger>& SubLedgers();
    void FillClassLedgerList(const SubLedger& ledger);

  private:
    // The lines of the lists, one description each for its rows, its opening line and the
    // headings over it.
    static const books::BookLayout& CashListLine();
    static const books::BookLayout& BankListLine();
    static const books::BookLayout& SubLedgerLine();
    static const books::BookLayout& CustomerLine();

    // Runs a routine that reads or writes the period file; a database failure is shown as a
    // message and ends the routine (a write leaves the file as it was).
    bool Guarded(const std::function<void()>& body);
    // The window's recordsets, in the load's order, all read before any replaces the one it
    // follows (a read that fails leaves the window with the rows it holds); the caption follows.
    void ReadRecordsets();
    // Every list but the journal of one customer filled from the recordsets (that one too when
    // a customer was shown), the customer combo's items read again; the combo's text, and each
    // list's selected line (while it reads as it did) and scroll, kept.
    void FillViews();
    // Reads the file again when another connection stored something since the last read.
    void FollowOtherWindows();
    // Reads the file again and shows it (FollowOtherWindows); what it finds to say waits for
    // SayWhatTheReadFound, after the read has let go of the file.
    void RereadFile();
    // 現残高 of the bank accounts as FillBankBookLists carried them, stored in one transaction,
    // only where it changed. A failure is said unless `quiet` (a reread: the next one tries
    // again); false when nothing could be stored.
    bool StoreBankBalances(bool quiet);
    // The period's refusal and the balances too large to store, each said when it differs from
    // what the window said last.
    void SayWhatTheReadFound();
    // The journal of `name` with the customer's row of Q_取引先管理 current (none when no
    // customer has that name).
    void ShowCustomerJournal(const std::string& name);
    ReportHeader Header(const std::string& title) const;
    std::string CashCode();
    // The sum of 期首残高 of the accounts in use that `accounts` names.
    std::int64_t OpeningBalance(const BookAccounts& accounts);
    void PlaceControls();

    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_;       // 会計設定
    std::unique_ptr<Recordset> accountCodes_;   // Q_勘定科目コード表
    std::unique_ptr<Recordset> accountsInUse_;  // Q_使用勘定科目表
    std::unique_ptr<Recordset> bankAccounts_;   // Q_取引銀行
    std::unique_ptr<Recordset> bankLines_;      // Q_取引銀行仕訳
    std::unique_ptr<Recordset> cashBook_;       // Q_現金出納帳
    std::unique_ptr<Recordset> customers_;      // Q_取引先管理
    std::unique_ptr<Recordset> ledgerView_;     // one view of Q_仕訳台帳 at a time
    // The journal views read with the period's rows only; the bank lines and the cash book are
    // opened through it as well.
    std::unique_ptr<books::PeriodRows> period_;

    FileReadVersion readVersion_;
    std::vector<books::BankAccount> bankBalances_;  // as FillBankBookLists carried them
    std::optional<std::string> shownCustomer_;      // the name of the last 表示
    std::optional<std::string> refusalSaid_;
    std::string tooLargeFound_, tooLargeSaid_;
};

std::unique_ptr<Window> MakeForm14(WindowContext& context);

}  // namespace zorv
