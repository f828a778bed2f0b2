#pragma once
// Form9, the journal-entry window: one voucher at a time in a ten-line grid under a voucher
// date and a voucher kind, the template list List1 and the journal list List2 below it, and
// the twelve buttons that clear, register, update, delete, print and run the automatic
// journals.
//
// The window's routines are spread over a few files of this folder: form9.cpp (layout, load,
// grid entry, the button dispatch), journal_lists.cpp (the two lists, recall, template save)
// and voucher_register.cpp (register, update, delete with the change history).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/code_lookup.h"
#include "journal/journal_context.h"
#include "journal/voucher_grid.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window.h"
#include "shell/edit_mode.h"
#include "shell/period_db.h"

namespace zorv {

class WindowManager;

// The amount a user typed into an amount box: digits with an optional sign, thousands
// separators and a decimal part, rounded half to even to whole yen. Nothing when the text is
// no number or lies outside the signed 32-bit range.
std::optional<std::int32_t> ParseAmountText(const std::string& text);
// The whole number at the start of a combo text ("2024年" → 2024): leading blanks skipped,
// reading stops at the first character that is no digit; 0 for an empty or non-numeric text.
int LeadingNumber(const std::string& text);
// The tax-settings line of Label10 ("消費税：10% 原則課税、外税、消費税自動計算、端数切捨て").
// For a tax-exempt company (申告区分 "1") the line ends after "免税" unless `wordsWhenExempt`.
std::string TaxSettingsText(int rate, const std::string& filingKind, const std::string& method,
                            bool automaticTax, const std::string& rounding, bool wordsWhenExempt = false);
// The same line from the settings record.
std::string TaxSettingsText(int rate, const Recordset& settings, bool wordsWhenExempt = false);
// The date a seconds-stamp ("yymmddhhmmss") of `when` plus `seconds` stands for.
DateTime AddSeconds(const DateTime& when, long long seconds);
// A "yymmddhhmmss" stamp of `from` that no row of `source` bears in `field`: when it is taken,
// the stamp of the next second that is free.
std::string NextFreeStamp(Database& db, const std::string& source, const std::string& field, DateTime from);

// The choice lists of a ten-line voucher grid and of its date combos, filled once at load:
// the account combos with the accounts in use of their side (借貸区分 0 or 1, either side when
// 相方有無), the customers, banks and branches in recordset order, last year and this year,
// the twelve months and the days of the month current at `now`.
struct EntryGridCombos {
    ControlArray<ComboBox>& debitAccounts;   // Combo1
    ControlArray<ComboBox>& creditAccounts;  // Combo7
    ControlArray<ComboBox>& customers;       // Combo11
    ControlArray<ComboBox>& banks;           // Combo8
    ControlArray<ComboBox>& branches;        // Combo9
    ControlArray<ComboBox>& dateParts;       // Combo2: year, month, day
};
struct EntryComboSources {
    Recordset& banksInUse;     // Q_使用銀行
    Recordset& branchesInUse;  // Q_使用銀行支店
    Recordset& customers;      // Q_取引先管理
    Recordset& accountsInUse;  // Q_使用勘定科目表
};
void FillEntryCombos(const EntryGridCombos& combos, const EntryComboSources& sources, const DateTime& now);

class Form9 : public Window {
  public:
    static constexpr int kLines = 10;
    static constexpr int kTotal = 10;  // index of the total boxes

    explicit Form9(WindowContext& context);

    void Form_Load() override;
    // On a period whose next period's file exists: that this period's changes do not reach it.
    void Form_Shown() override;
    // Back at the front: the amount left in a grid box taken (TakeFocusedAmount), the edit mode
    // that stands, on the button and the entry lines, and the journal and template lists read
    // again when another window or another copy of the program stored something since they were
    // read (FollowOtherWindows).
    void Form_Activate() override;
    // The period file the window loaded.
    std::string WorkingFile() const override { return db_ ? db_->path() : std::string(); }
    // A voucher whose lines (or, recalled or just stored, its date) differ from what was last
    // cleared, recalled or stored: an empty new voucher, or one recalled and left as it is, holds none.
    bool HoldsUnstoredTyping() const override { return grid_.ChangedSinceStored(); }

    // --- Event handlers ---
    void Command1_Click(int Index);
    void Combo2_LostFocus(int Index);
    void Combo2_GotFocus(int Index);
    void Option8_Click(int Index);
    void Text1_GotFocus(int Index);
    void Text8_GotFocus(int Index);
    void Text9_GotFocus(int Index);
    void Text8_LostFocus(int Index);
    void Text9_LostFocus(int Index);
    void Combo1_GotFocus(int Index);
    void Combo7_GotFocus(int Index);
    void Combo1_LostFocus(int Index);
    void Combo7_LostFocus(int Index);
    void List1_Click();
    void List2_Click();

    // --- Routines other parts of the journal call ---
    void InitCaptionAndTaxAccounts(const std::string& title);
    void FillEntryCombos();
    void InitEntryScreen();
    void ClearEntryGrid();
    void RecalcGridTotals();
    void LockLines();
    // True when it refuses the grid (no beep, no message); otherwise the amounts of the
    // leading complete lines are in DebitAmounts / CreditAmounts.
    bool DataCheck();

    void FillJournalList();
    void FillTemplateList();
    void PositionVoucherAtListIndex();
    void PositionTemplateAtListIndex();
    void LoadVoucherAmounts(const std::vector<Bookmark>& places);
    void LoadTemplateAmounts(const std::vector<Bookmark>& places);
    void LoadVoucherIntoGrid();   // List2_Click with a selected line
    void LoadTemplateIntoGrid();  // List1_Click with a selected line
    // Reads the window's journal and templates again, whole (under the busy cursor), and refills
    // both lists, each scrolled as the user left it (as far as it still reaches). List2: no line
    // selected, no voucher recalled. List1: the template recalled into the grid stays selected,
    // without being recalled, while the file holds it as the window read it; else no line.
    void ReopenJournal();
    // 更新 or 削除 (`action`) refused because the file no longer holds the recalled voucher as
    // the window read it: says so and reads the journal again (the grid keeps what it shows).
    void RefuseChangedVoucher(const std::string& action);
    // The same read after an automatic journal, a print, a failed action or another writer: the
    // voucher recalled into the grid is selected again at its line, without being recalled, while
    // the file holds it as it was recalled, so that 更新 and 削除 still act on it and the grid keeps
    // what it shows; a voucher changed or deleted meanwhile is let go, with a word.
    void ReopenJournalKeepingRecall();
    // After 登録, 更新 or 削除 wrote a voucher through the journal recordset: the list takes its
    // rows as the file now holds them, in place, as a whole read would show them; a whole read
    // when another window or another copy of the program wrote since the journal was read.
    void FollowStoredVoucher();

    // True when it has refused the grid (after its beep and message).
    bool ValidateVoucher();
    // For a voucher date outside the fiscal period: asks whether to go on with `action`
    // ("登録", "更新"), No the default. True when the date lies inside or the user says Yes.
    bool ConfirmDateOutsidePeriod(const std::string& action);
    // The grid's checks before `action` ("登録", "更新", "定型仕訳登録") stores the grid's `lines`,
    // on the company bank accounts as the file holds them now. The lines to write, or nothing.
    std::optional<CheckedGrid> ReadyToStore(const std::vector<int>& lines, const std::string& action);
    // The grid lines 登録 and 更新 store: those with an amount box that is not empty.
    std::vector<int> StoredLines() const;
    void WriteChangeHistory(const std::vector<Bookmark>& places, const std::string& reason);
    void RegisterVoucher();  // 登録
    void UpdateVoucher();    // 更新
    void DeleteVoucher();    // 削除
    void SaveTemplate();     // 定型仕訳登録

    // --- State that other parts of the journal read and write ---
    DateTime VoucherDate;
    std::array<std::int32_t, 11> DebitAmounts{};
    std::array<std::int32_t, 11> CreditAmounts{};
    std::int64_t DebitTotal = 0;
    std::int64_t CreditTotal = 0;
    // The codes of 仮払消費税, 買掛金, 現金, 未払消費税 and 売掛金 (empty when the chart lacks one).
    std::array<std::string, 5> TaxJournalAccountCodes;
    enum TaxJournalAccount { kInputTax = 0, kPayable = 1, kCash = 2, kTaxDue = 3, kReceivable = 4 };

    // The window's template and journal recordsets, opened at load (their current rows are the
    // positioning the lists leave).
    Recordset& Templates() const { return *templates_; }
    Recordset& Journal() const { return *journal_; }

    // The voucher date of the three date combos; nothing when they form no calendar date.
    std::optional<Date> ComboDate() const;

    // --- Controls ---
    ControlArray<TextBox> Text1{*this, "Text1"};
    ControlArray<ComboBox> Combo11{*this, "Combo11"};
    ControlArray<ComboBox> Combo1{*this, "Combo1"};
    ControlArray<TextBox> Text8{*this, "Text8"};
    ControlArray<ComboBox> Combo7{*this, "Combo7"};
    ControlArray<TextBox> Text9{*this, "Text9"};
    ControlArray<ComboBox> Combo8{*this, "Combo8"};
    ControlArray<ComboBox> Combo9{*this, "Combo9"};
    ControlArray<Label> Label2{*this, "Label2"};
    ControlArray<ComboBox> Combo2{*this, "Combo2"};
    Label Label3{*this, "Label3"};
    ControlArray<OptionButton> Option8{*this, "Option8"};
    CheckBox Check1{*this, "Check1"};
    Label Label1{*this, "Label1"};
    Label Label10{*this, "Label10"};
    Label Label6{*this, "Label6"};
    ControlArray<Label> Label4{*this, "Label4"};
    ListBox List1{*this, "List1"};
    ControlArray<Label> Label5{*this, "Label5"};
    ListBox List2{*this, "List2"};
    ControlArray<CommandButton> Command1{*this, "Command1"};

  private:
    void Layout();
    void OpenAndFill();
    void RunButton(int Index);
    void ReportFailure(const std::exception& error);
    // Closes a recordset (when open) and opens its source again as a dynaset on the window's database.
    void ReopenRecordset(std::unique_ptr<Recordset>& member, const std::string& source);
    // The automatic tax line's tax at the voucher date, by the tax flags of the line above's account.
    std::optional<std::int64_t> TaxLineAmount(int index, bool debit, std::int64_t base);
    // The settings (period, tax rules) and tax rates as the file holds them now, also when the
    // setup window beside this one changed them, with the caption that shows them. A file that
    // cannot be read now leaves the window's own (the write that follows reports the file).
    void RereadTaxSettings();
    void ShowTaxSettings();
    void ToggleEdit();
    void ShowEditMode(bool editing);  // the edit button's caption and the entry lines, by the flag
    EditModeBoxes EntryLines();
    void CorrectAmounts();
    void RefillDayList();
    void RunJournalAction(int index);
    JournalWindowContext JournalContext();
    void LoadIntoGrid(Recordset& rs, const std::vector<Bookmark>& places);
    std::string AccountCode(const std::string& name);
    // Returns the number of rows written.
    int WriteVoucherRows(const std::string& number, const Date& date, bool closing, bool registering,
                         const CheckedGrid& grid);
    CodeLookupSources LineLookupSources() const;
    void ReportDbFailure(const std::exception& error);
    // After a write that failed and was rolled back: the grid, the date and the list selection
    // stay as the user left them.
    void KeepGridAfterFailure();
    // The grid now shows what is stored, or a new voucher: its lines, and with `withDate` its date.
    void MarkEntryStored(bool withDate) { grid_.MarkStored(withDate ? DateBoxes() : std::vector<Control*>{}); }
    std::vector<Control*> DateBoxes() { return {&Combo2[0], &Combo2[1], &Combo2[2]}; }

    // Before the window shows or acts on its file: when another window or another copy of the
    // program stored something since the journal and the templates were read, reads both again
    // in one read transaction (RereadKeepingRecall), and says when the recalled voucher was let
    // go. Back at the front a file that another program holds is left for the next return,
    // without a wait; before an action (印刷, the automatic journals, which act on the file as it
    // is) the read waits for it, and a read that fails throws.
    void FollowOtherWindows(bool beforeAction);
    // Reads Q_仕訳台帳 and Q_仕訳定型台帳 again into journal_ and templates_, noting the file's
    // data version read before them; a read that fails leaves both and the noted version as they were.
    void ReadJournalAndTemplates();
    // The template recalled into the grid, as the window read it: its key, the line it was
    // recalled by within its rows, and its rows (every field) as one text.
    struct ShownTemplate {
        std::string id;
        int lineInTemplate = 0;
        std::string rows;
    };
    // The template whose line List1 shows selected as recalled; nothing when none is.
    std::optional<ShownTemplate> ShownTemplateAsRead();
    // FillTemplateList after a read: the list's scroll kept, and `shown` selected again, without
    // being recalled, when the templates hold it as it was read.
    void RefillTemplateList(const std::optional<ShownTemplate>& shown);
    // ReopenJournalKeepingRecall without its word: false when the recalled voucher was let go.
    bool RereadKeepingRecall();
    void SayRecallLetGo();
    // The places of the recalled voucher's rows in the journal as read, when it holds them as
    // they were recalled (the file is looked at inside the write that follows); else nothing.
    std::optional<std::vector<Bookmark>> RecalledVoucherPlaces();

    // The voucher recalled from List2 (its line, as the list shows it selected: a recall the user
    // declines selects it again), and the List1 line of the template last recalled (-1: none).
    RecalledVoucher recalled_;
    int shownTemplateLine_ = -1;
    // The file's data version when journal_ and templates_ were read: another connection's write
    // changes it.
    FileReadVersion journalRead_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_, taxRates_, chart_, accountsInUse_, banksInUse_, branchesInUse_,
        companyBanks_, templates_, journal_, customers_, history_;

    VoucherGrid grid_{*this,
                      {Text1, Combo11, Combo1, Text8, Combo7, Text9, Combo8, Combo9, DebitAmounts, CreditAmounts},
                      DebitTotal,
                      CreditTotal,
                      accountsInUse_,
                      {.questionTitle = "仕訳入力"},
                      [this](int index, bool debit, std::int64_t base) { return TaxLineAmount(index, debit, base); }};
};

// Makes the window known to the window manager under "Form9".
std::unique_ptr<Window> MakeForm9(WindowContext& context);
void RegisterForm9(WindowManager& windows);

}  // namespace zorv
