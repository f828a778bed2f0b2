#pragma once
// Form34, the closing window: the closing-entry voucher grid and the closing lists on its first
// tab, the financial statements with their prints, options and CSV export on the others, and
// the totals pass that gives every account in use its period totals and closing balance.
//
// One class spread over several files, one per tab or group of routines:
//   src/closing/form34.cpp             frame, load, caption, tax rate, refresh, button dispatch
//   src/closing/form34_entry_page.cpp  the layout of tab 0 (grid, closing date, lists, buttons)
//   src/closing/account_totals.cpp     the totals pass
//   src/closing/report_header.cpp      the page header of every report printed from the window
//   src/closing/closing_grid.cpp       the voucher grid's routines and handlers
//   src/closing/closing_vouchers.cpp   register, update, delete, amount correction, the recalls
//   src/closing/closing_lists.cpp      the closing template and journal lists and their print
//   src/closing/automatic_closing.cpp  the tax settlement voucher and the depreciation journal
//   src/statements/form34_statement_pages.cpp  the layout of tabs 1 to 8
//   src/statements/*.cpp               one file per statement, the options, the print jobs, CSV
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/period_journal.h"
#include "journal/voucher_grid.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/text/datetime.h"
#include "platform/ui/window.h"
#include "shell/edit_mode.h"
#include "shell/period_db.h"

namespace zorv {

// The period's journal as one walk counted it, and the file's DataVersion read before the walk.
struct CountedJournal {
    AccountSumsByCode sums;
    std::int64_t dataVersion = 0;
};

// A row of a closing list: the texts and amounts its columns show (missing values empty).
struct ClosingListRow {
    int lineNumber = 0;  // 追番
    Date date;           // 日付 (closing journal rows only)
    std::string description, customer, debitName, creditName, bankName, branchName;
    std::optional<std::int64_t> debitAmount, creditAmount;  // nothing for a Null amount
};

// The widths in bytes of the text columns of a closing list line (the branch column is as wide
// as the bank column); the defaults are the printed row's.
struct ClosingColumnWidths {
    int description = 36;
    int customer = 10;
    int account = 16;
    int bank = 15;
};

// The list lines: List1's template line, List2's journal line (with its 12-byte date column,
// blank when `showDate` is false) and the printed closing journal row. An amount stands
// right-aligned in 10 characters; a longer one widens its field for that value only.
std::string ClosingTemplateListLine(const ClosingListRow& row);
std::string ClosingJournalListLine(const ClosingListRow& row, bool showDate);
std::string ClosingJournalPrintLine(const ClosingListRow& row, const ClosingColumnWidths& widths = {});
// The printed row's widths for a line of at most `lineBytes` bytes whose amounts take
// `amountWidth` characters and whose texts are at most `widest` wide (the bank column the
// wider of bank and branch): each text column no wider than its widest text nor than the
// whole layout's, then, when the line is still too long, narrowed (bank and branch first,
// then description, customer and accounts, each to a least width).
ClosingColumnWidths FitClosingPrintWidths(int lineBytes, int amountWidth, const ClosingColumnWidths& widest = {});

class Form34 : public Window {
  public:
    static constexpr int kLines = 10;
    static constexpr int kTotal = 10;  // index of the grid's total boxes
    static constexpr int kPeriodLabels = 5;  // Label4(0) .. Label4(4)

    explicit Form34(WindowContext& context);

    void Form_Load() override;
    // On a period whose next period's file exists: that this period's changes do not reach it
    // (after what the load's totals pass refused, if anything).
    void Form_Shown() override;
    void Command1_Click(int Index);
    // Esc presses the window's cancel button, 減価償却費仕訳登録 (Command1(10)).
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // Back at the front: the amount left in a grid box taken (TakeFocusedAmount), then the edit
    // mode that stands, on the edit button and the grid, and the statements counted again when
    // another window has stored something since (FollowOtherWindows); a count the file refuses
    // now is made at the next return, the statements marked meanwhile as the last count's.
    void Form_Activate() override;
    // The period file the window loaded.
    std::string WorkingFile() const override { return db_ ? db_->path() : std::string(); }
    // A closing voucher whose lines (or, recalled, its date) differ from what was last cleared or
    // recalled: an empty grid, or a voucher recalled and left as it is, holds none.
    bool HoldsUnstoredTyping() const override { return grid_.ChangedSinceStored(); }

    // --- Frame ---
    void SetCaptionAndPeriodLabel(const std::string& title);
    // The consumption-tax rate in force at `when`: 税率 of the last rate row dated on or before
    // it; 0 before the first row or for an empty table.
    std::int16_t LookupTaxRate(const DateTime& when);
    // Rebuilds every tab from the period file, the totals pass included. The closing grid keeps
    // what it shows (typed or recalled) and the recalled voucher stays selected; the closing date
    // follows the period's end unless the user chose it or a voucher is recalled.
    void RefreshClosingScreen();
    // The statement tabs as the books stand: the totals pass, then every statement from its
    // totals. Run after every change of the journal made on this window (a closing voucher
    // stored, updated or deleted, an automatic closing journal posted), so that the tabs, their
    // prints and the CSV export never show a closing voucher's figures from before it. When the
    // pass refuses (it says why), the tabs show the totals the file keeps, their period texts say
    // that 決算処理 must be pressed, and the prints and the export refuse until a pass succeeds.
    // The pass reads the closing journal again, and its list follows it (FillClosingJournalList).
    // Leaves EditEnabled as it found it. `counted`: the journal as a walk of this press counted
    // it, with what the press wrote since added, taken in place of a walk of its own unless
    // another connection has written since.
    void RefreshStatements(const CountedJournal* counted = nullptr);
    // RefreshStatements when another window has stored something in the file since the last
    // pass (a voucher in 仕訳入力, an opening balance in 導入初期設定): the statements, their
    // prints and the CSV export are the books as they stand, also for changes made elsewhere.
    void FollowOtherWindows();
    // The statements brought up to date with the file (FollowOtherWindows); then, when they are
    // not current: says so with a beep, titled `title`, and returns true (the print or export
    // then does nothing).
    bool RefusedAsNotCurrent(const char* title);
    // The period text of the tabs and the print headers at `now`.
    std::string PeriodText(const DateTime& now) const;

    // --- Totals pass ---
    void ComputeAccountTotals(const AccountSumsByCode* counted = nullptr);
    void ComputeClosingBalances();
    // Both routines as one transaction, from the journal's sums `counted` when given, else
    // walked here. A total, difference or balance that does not fit its column rolls the pass
    // back, names the account in a message and returns false; the previous totals stay.
    bool RunTotalsPass(const AccountSumsByCode* counted = nullptr);

    // --- Printing ---
    // The page header of every report of this window: with `omitBusinessLine` false the
    // business and time line first, then the title, the period line and the unit line.
    void PrintReportHeader(Printer& printer, bool omitBusinessLine, const std::string& title);

    // --- Voucher grid and closing vouchers (closing_grid.cpp, closing_vouchers.cpp) ---
    void FillEntryCombos();
    // Empties the grid (its lines, amounts and totals); the date and the recalled voucher stay.
    void ClearEntryGrid();
    // What 入力クリア, 登録, 更新 and 削除 leave: the grid empty and no voucher recalled. Nothing
    // else of the window empties the grid.
    void ClearGridAndRecall();
    // The 伝票番号 of the closing voucher recalled into the grid, which 更新 and 削除 act on
    // (empty: none).
    const std::string& RecalledVoucher() const { return recalled_.number; }
    void RecalcGridTotals();
    // The tax on a tax-exclusive amount at the rate in force at `date`, every amount taxable,
    // rounded by 端数処理 as every automatic tax line of the program is.
    std::int64_t CalcTaxExclusive(const DateTime& date, std::int32_t amount);
    // True when it refuses the grid: no description on line 0, or neither account on it.
    bool DataCheck();
    // Copies the voucher's rows at `places` of the closing journal into the change history.
    void WriteChangeHistory(const std::vector<Bookmark>& places, const std::string& reason);
    void PositionVoucherAtListIndex();
    void PositionTemplateAtListIndex();
    void Combo1_GotFocus(int Index);
    void Combo1_LostFocus(int Index);
    void Combo7_GotFocus(int Index);
    void Combo7_LostFocus(int Index);
    void Text8_GotFocus(int Index);
    void Text9_GotFocus(int Index);
    void Text8_LostFocus(int Index);
    void Text9_LostFocus(int Index);
    // Recall the selected closing template / closing voucher. Over typing stored nowhere they ask
    // first; No keeps the grid and the lists' selection as they were.
    void List1_Click();
    void List2_Click();
    void RegisterClosingVoucher();     // 登録
    void UpdateClosingVoucher();       // 更新
    void DeleteClosingVoucher();       // 削除
    void CorrectClosingAmounts();      // 金額補正
    void ToggleEdit();                 // 編集 / 編集解除
    // The edit mode that stands: the edit button's caption, and the grid's lines take typing only
    // in edit mode (locked otherwise, still taking the focus for the account look-up).
    void ShowEditMode();
    // --- Closing lists (closing_lists.cpp) ---
    void FillClosingTemplateList();
    // Refills List2 from the closing-journal recordset and selects the recalled voucher again at
    // its line, without recalling it, so that 更新 and 削除 still act on it. When another window
    // has changed or deleted that voucher since its recall, the selection goes and the user is
    // told; the grid keeps what it shows.
    void FillClosingJournalList();
    // The printed closing journal list, on the job the caller has set up.
    void PrintClosingJournalList(Printer& printer);
    // --- Automatic closing journals (automatic_closing.cpp); true when lines were written ---
    // 消費税精算仕訳登録. The journal as its walk counted it, with the lines it wrote, goes to
    // `counted` for the statements refreshed after it.
    bool RegisterTaxSettlementEntry(std::optional<CountedJournal>& counted);
    bool RegisterDepreciationJournal();  // 減価償却費仕訳登録
    // Before an automatic journal is posted on `date`: the journal window's refusal of a date
    // before the period and its question about a date after it (No the default), titled `title`;
    // true to post.
    bool ConfirmPostingDate(const Date& date, const char* title);
    // Before an automatic journal is built: a period without its start or end date, or ending
    // before it starts, is refused with a beep and a message titled `title` that names the date,
    // `refusal` and that nothing was posted; true when refused.
    bool RefusedForPeriod(const FiscalPeriod& period, const char* refusal, const char* title);
    // Before an automatic journal is posted: rows on an account out of use, or on a code the
    // chart lacks, are refused with a beep and a message titled `title`; true when refused.
    bool RefusedForAccounts(const std::vector<JournalLine>& lines, const char* title);
    // Before a journal that sums the period's journal is built: while the period holds rows the
    // totals pass refuses (UncountedRowsRefusal), that refusal and that nothing was posted, with a
    // beep, titled `title`; true when refused.
    bool RefusedForUncountedRows(const FiscalPeriod& period, const AccountSumsByCode& sums, const char* title);

    // --- Statements (src/statements) ---
    void FillTrialBalance();
    void FillIncomeStatementAccountFormByBalances();
    void FillIncomeStatementReportFormByBalances();
    void FillIncomeStatementAccountFormByTotals();
    void FillIncomeStatementReportFormByTotals();
    // The printed income statement; `itemiseSga` lists the SG&A accounts one by one.
    void PrintIncomeStatementReportForm(Printer& printer, bool omitBusinessLine, bool itemiseSga);
    void FillBalanceSheetAccountForm();
    void FillBalanceSheetReportForm();
    void FillManufacturingCostReport();
    void FillSgaSchedule();
    // The statement prints, on the job the caller has begun; each ends with a new page.
    void PrintTrialBalance(Printer& printer);
    void PrintBalanceSheetAccountForm(Printer& printer, bool omitBusinessLine);
    void PrintBalanceSheetReportForm(Printer& printer, bool omitBusinessLine);
    void PrintManufacturingCostReport(Printer& printer, bool omitBusinessLine);
    void PrintSgaSchedule(Printer& printer, bool omitBusinessLine);
    void PrintSelectedReports();  // 印刷 of tab 8
    void PrintFinancialReport();  // 印刷 of tab 2, the closing report
    // The closing report's cover page, and a date of the closing report: era year and
    // "mm月dd日" when 元号 is on, "yyyy年mm月dd日" otherwise.
    void PrintClosingReportCover(Printer& printer);
    std::string ClosingReportDate(const Date& date) const;
    void ExportStatementsCsv();   // CSVファイル作成
    // The stored options' click handlers. They store nothing while the refresh shows the
    // stored options (ShowingStoredOptions()).
    void Option9_Click(int Index);
    void Option10_Click(int Index);
    void Option4_Click(int Index);
    void Option3_Click(int Index);
    void Option6_Click(int Index);
    void Check1_Click(int Index);
    void Check2_Click(int Index);
    bool ShowingStoredOptions() const { return showingStoredOptions_; }

    // --- Window values ---
    DateTime TaxDate;
    std::array<std::int32_t, 11> DebitAmounts{};
    std::array<std::int32_t, 11> CreditAmounts{};
    std::int64_t DebitTotal = 0;
    std::int64_t CreditTotal = 0;

    // --- The window's own database and recordsets, opened at load ---
    Database& WindowDatabase() const { return *db_; }
    Recordset& Settings() const { return *settings_; }               // 会計設定
    Recordset& TaxRates() const { return *taxRates_; }               // Q_消費税率
    Recordset& Chart() const { return *chart_; }                     // Q_勘定科目コード表
    Recordset& AccountsInUse() const { return *accountsInUse_; }     // Q_使用勘定科目表
    Recordset& BanksInUse() const { return *banksInUse_; }           // Q_使用銀行
    Recordset& BranchesInUse() const { return *branchesInUse_; }     // Q_使用銀行支店
    Recordset& CompanyBanks() const { return *companyBanks_; }       // Q_取引銀行
    Recordset& ClosingTemplates() const { return *closingTemplates_; }  // Q_決算仕訳定型台帳
    Recordset& ClosingJournal() const { return *closingJournal_; }   // Q_決算仕訳台帳
    Recordset& Customers() const { return *customers_; }             // Q_取引先管理
    Recordset& ChangeHistory() const { return *history_; }           // Q_仕訳変更履歴
    // Closes the closing-journal recordset and opens Q_決算仕訳台帳 again on the window's own
    // database, standing on its first row.
    void ReopenClosingJournal();

    // --- Controls: outside the tabs ---
    ControlArray<CommandButton> Command1{*this, "Command1"};
    Label Label11{*this, "Label11"};
    TabControl SSTab1{*this, "SSTab1"};
    ControlArray<Frame> Frame1{*this, "Frame1"};  // the option and print frames of tabs 2 and 8

    // Tab 0 "決算仕訳入力"
    Label Label1{*this, "Label1"};
    Label Label10{*this, "Label10"};
    ControlArray<Label> Label2{*this, "Label2"};
    ControlArray<ComboBox> Combo2{*this, "Combo2"};
    Label Label3{*this, "Label3"};
    ControlArray<TextBox> Text1{*this, "Text1"};
    ControlArray<ComboBox> Combo11{*this, "Combo11"};
    ControlArray<ComboBox> Combo1{*this, "Combo1"};
    ControlArray<TextBox> Text8{*this, "Text8"};
    ControlArray<ComboBox> Combo7{*this, "Combo7"};
    ControlArray<TextBox> Text9{*this, "Text9"};
    ControlArray<ComboBox> Combo8{*this, "Combo8"};
    ControlArray<ComboBox> Combo9{*this, "Combo9"};
    ControlArray<Label> Label5{*this, "Label5"};
    ListBox List1{*this, "List1"};
    ListBox List2{*this, "List2"};
    ControlArray<OptionButton> Option1{*this, "Option1"};

    // The period texts of tabs 1, 4, 3, 5 and 6, and the statements' titles and units
    ControlArray<Label> Label4{*this, "Label4"};
    ControlArray<Label> Label8{*this, "Label8"};
    ControlArray<Label> Label9{*this, "Label9"};
    // Tab 1 "合計残高試算表"
    ControlArray<Label> Label6{*this, "Label6"};
    ListBox List3{*this, "List3"};
    // Tab 2 "決算報告書"
    ControlArray<CheckBox> Check2{*this, "Check2"};
    ControlArray<OptionButton> Option2{*this, "Option2"};
    ControlArray<OptionButton> Option3{*this, "Option3"};
    CheckBox Check4{*this, "Check4"};
    ControlArray<OptionButton> Option9{*this, "Option9"};
    ControlArray<OptionButton> Option10{*this, "Option10"};
    ControlArray<OptionButton> Option4{*this, "Option4"};
    // Tab 3 "損益計算書"
    ControlArray<Label> Label12{*this, "Label12"};
    ControlArray<ListBox> List5{*this, "List5"};
    ControlArray<TextBox> Text3{*this, "Text3"};
    // Tab 4 "貸借対照表"
    ControlArray<Label> Label7{*this, "Label7"};
    ControlArray<ListBox> List4{*this, "List4"};
    ControlArray<TextBox> Text2{*this, "Text2"};
    // Tab 5 "販売費及び一般管理費内訳書"
    ListBox List7{*this, "List7"};
    // Tab 6 "製造原価報告書（製造業）"
    ControlArray<Label> Label13{*this, "Label13"};
    ListBox List6{*this, "List6"};
    // Tab 8 "各種帳票印刷、ＣＳＶファイル作成"
    ControlArray<CheckBox> Check1{*this, "Check1"};
    ControlArray<OptionButton> Option5{*this, "Option5"};
    ControlArray<OptionButton> Option6{*this, "Option6"};
    ControlArray<CheckBox> Check3{*this, "Check3"};

  private:
    // A report of a print job: whether its box is ticked, whether it reads the totals, and why it
    // prints nothing now (an empty text, or no routine, when it prints something).
    struct PrintChoice {
        bool ticked;
        bool readsTotals;
        std::function<std::string()> nothingToPrint;
    };
    // Before a print job asks its question: with no box ticked says (beep) `choose`; the
    // statements brought up to date with the file, and refused while a ticked report reads
    // totals that are not current (titled `title`); when every ticked report would print
    // nothing, says why. True when the job may ask.
    bool ReadyToPrint(const std::vector<PrintChoice>& reports, const char* choose, const char* title);
    // Why the manufacturing cost report prints nothing now (every figure 0); empty when it prints.
    std::string ManufacturingCostNotPrinted();
    // The closing date boxes show `date` (year, month and day as their items read).
    void ShowClosingDate(const Date& date);
    std::array<std::string, 3> ShownClosingDate() const;
    // Before 更新 or 削除 (`action`) writes the voucher the closing journal stands on: true when it
    // is the recalled one; otherwise (the list no longer matched the rows) says so, refills the
    // list and returns false.
    bool AtRecalledVoucher(const std::string& action);
    // 更新 or 削除 found the recalled voucher changed in the file by another window since it was
    // read (looked at inside the write, which then wrote nothing): the window follows the file.
    void FollowChangedVoucher();
    void PlaceFrameControls();
    void PlaceEntryPage();
    void PlaceStatementPages();
    void OpenRecordsets();
    // The settings (period, tax rules) and tax rates as the file holds them now, also when the
    // setup window beside this one changed them, with the captions that show them.
    void RereadSettings();
    void ShowTaxSettings(const DateTime& now);
    void RunButton(int Index);
    void ShowStoredOptions();
    // The period texts of the statement tabs at `now`, or what they say while the statements
    // are not current.
    void ShowPeriodTexts(const DateTime& now);
    void FillStatements();
    void ReportFailure(const std::exception& error);
    void WireEntryGrid();
    // The automatic tax line's tax at TaxDate, for an account the chart knows while 消費税計算 is on.
    std::optional<std::int64_t> TaxLineAmount(int index, bool debit, std::int64_t base);
    // The grid's amounts from what its boxes show; false (after a beep, a message and the focus
    // on the box) when a box holds no amount.
    bool ReadShownAmounts();
    // The grid lines 登録 and 更新 store: those with an amount that is not 0.
    std::vector<int> StoredLines() const;
    // The look-ups of a line's bank and branch: the company bank accounts, the branches and the
    // banks in use.
    CodeLookupSources LineLookupSources() const;
    // The checks of 登録 and 更新 beyond DataCheck: the lines to write, or nothing when they
    // refuse (after a message) or the user does not go on.
    std::optional<CheckedGrid> CheckVoucher(std::optional<Date>& date, const std::string& action);
    // After a write that failed and was rolled back: the grid, the date and the list selection
    // stay as the user left them.
    void KeepGridAfterFailure();
    // Writes the checked grid's lines as rows of voucher `number`: edits the rows at `reuse`
    // first and adds the rest. Returns the number of lines written.
    int WriteClosingRows(const std::string& number, const Date& date, const CheckedGrid& grid,
                         const std::vector<Bookmark>& reuse);
    void ReportDbFailure(const std::exception& error);
    // The grid now shows what is stored, or a new voucher: its lines, and with `withDate` its date.
    void MarkEntryStored(bool withDate) { grid_.MarkStored(withDate ? DateBoxes() : std::vector<Control*>{}); }
    std::vector<Control*> DateBoxes() { return {&Combo2[0], &Combo2[1], &Combo2[2]}; }

    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_, taxRates_, chart_, accountsInUse_, banksInUse_, branchesInUse_,
        companyBanks_, closingTemplates_, closingJournal_, customers_, history_;
    bool showingStoredOptions_ = false;
    zorv::RecalledVoucher recalled_;  // the closing voucher recalled from List2
    int recalledTemplateLine_ = -1;           // the List1 line last recalled
    std::array<std::string, 3> dateAsShown_;  // the closing date as the window last set it
    bool statementsCurrent_ = false;
    std::optional<std::int64_t> countedDataVersion_;  // the file's DataVersion at the last totals pass that ended

    VoucherGrid grid_{*this,
                      {Text1, Combo11, Combo1, Text8, Combo7, Text9, Combo8, Combo9, DebitAmounts, CreditAmounts},
                      DebitTotal,
                      CreditTotal,
                      accountsInUse_,
                      {.mirrorOnlyIntoZero = true,
                       .amountsNeedLineZeroDebit = true,
                       .amountFormat = kAmount11,
                       .creditEntryFillsDebitAccount = true,
                       .debitFocusResolves = true,
                       .taxOtherFormat = kPlainAmount,
                       .carry = AccountCarry::LineZero,
                       .correctionNeedsEqualLineZero = false,
                       .questionTitle = {}},
                      [this](int index, bool debit, std::int64_t base) { return TaxLineAmount(index, debit, base); }};
};

}  // namespace zorv
