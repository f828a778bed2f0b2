#pragma once
// The general ledger: the accounts in use, one account's ledger of the period on screen (closing
// entries left out) and the printed ledger of the shown account or of every account (closing entries
// included), with or without a new sheet per account.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "books/period_rows.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window.h"
#include "shell/period_db.h"
#include "shell/report_print.h"

namespace zorv {

class Form33 : public Window {
  public:
    explicit Form33(WindowContext& context);

    void Form_Load() override;
    // Back at the front after another window or another copy of the program stored something:
    // the account list and the shown account's ledger read again (FileReadVersion), the account,
    // the tab, the print choice, the lines and the scroll kept; nothing is read while nothing
    // changed.
    void Form_Activate() override;
    // The period file the window loaded.
    std::string WorkingFile() const override { return db_ ? db_->path() : std::string(); }
    void FillLedgerAccountList();
    void List2_Click();
    void Command1_Click(int Index);
    void ShowAccountLedger();

    // An account in use as the ledger takes it.
    struct LedgerAccount {
        std::string code;
        std::string name;
        int side = 0;  // 借貸区分: 0 a debit-side account
        std::int64_t opening = 0;
    };
    enum class PrintChoice { Shown, AllWithBreaks, AllContinuous };
    // Prints one account's ledger on the open print job, its opening line first, when it has an
    // opening balance or a row of the period (true: it printed); `lines` carries the line count
    // (across accounts when they print without page breaks).
    bool PrintAccountLedger(const LedgerAccount& account, LineCounter& lines, PrintChoice choice);
    ReportHeader LedgerHeader(const LedgerAccount& account);

    ControlArray<Label> Label2{*this, "Label2"};
    ControlArray<Label> Label1{*this, "Label1"};
    Frame Frame1{*this, "Frame1"};
    ControlArray<OptionButton> Option1{*this, "Option1"};
    ControlArray<CommandButton> Command1{*this, "Command1"};
    TabControl SSTab1{*this, "SSTab1"};
    ListBox List2{*this, "List2"};
    ListBox List3{*this, "List3"};
    ListBox List1{*this, "List1"};

  private:
    void PlaceControls();
    // The settings record, the period and the accounts in use read from the file, both records
    // read before either replaces the one it follows; the caption follows.
    void ReadRecordsets();
    // Reads the file again when another connection stored something since the last read.
    void FollowOtherWindows();
    // The account list and the shown account's ledger as the file holds them now (an account no
    // longer in use is shown no more); says nothing (FollowOtherWindows says the period's refusal
    // once the read has ended).
    void RereadFile();
    void SayRefusalWhenNew();
    void ShowLedgerLines();
    void PrintLedgers();
    // Why 元帳印刷 with the chosen option prints nothing now (no ledger shown, or no account to
    // print with an opening balance or a row of the period); empty when a ledger prints.
    std::string LedgersNotPrinted();
    bool HasLedgerToPrint(const LedgerAccount& account);

    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_;       // 会計設定
    std::unique_ptr<Recordset> accountsInUse_;  // Q_使用勘定科目表
    std::string businessName_;
    std::unique_ptr<books::PeriodRows> period_;
    // The lines of an account's ledger: the period's journal rows (Q_仕訳台帳) naming its code on
    // either side, in journal order, read from the file when the ledger is shown or printed.
    std::vector<JournalLine> LinesOf(const LedgerAccount& account);

    std::vector<LedgerAccount> accounts_;  // the accounts of the list, in its order
    int shown_ = -1;  // the account of the shown ledger
    FileReadVersion readVersion_;
    std::optional<std::string> refusalSaid_;
};

std::unique_ptr<Window> MakeForm33(WindowContext& context);

}  // namespace zorv
