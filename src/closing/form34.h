#pragma once
// Form34, the closing window "決算処理". Its first tab "決算仕訳入力" holds the closing voucher
// grid, the closing template list List1 and the closing journal list List2 with the voucher
// buttons; the other tabs show the statements.
//
// The window's routines are spread over a few files of this folder: form34.cpp (layout, load,
// the button dispatch), form34_vouchers.cpp (the grid, register, update, delete, the recalls)
// and form34_closing_lists.cpp (the two lists and the printed closing journal list).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window.h"
#include "shell/period_db.h"

namespace zorv {

class Printer;

// A row of a closing list: the texts and amounts its columns show (missing values empty).
struct ClosingListRow {
    int lineNumber = 0;  // 追番
    Date date;           // 日付 (closing journal rows only)
    std::string description, customer, debitName, creditName, bankName, branchName;
    std::optional<std::int64_t> debitAmount, creditAmount;  // nothing for a Null amount
};

// The list lines: List1's template line, List2's journal line (with its 12-byte date column,
// blank when `showDate` is false) and the printed closing journal row. An amount stands
// right-aligned in 10 characters; a longer one widens its field for that value only.
std::string ClosingTemplateListLine(const ClosingListRow& row);
std::string ClosingJournalListLine(const ClosingListRow& row, bool showDate);
std::string ClosingJournalPrintLine(const ClosingListRow& row);

// The closing window's consumption tax on a tax-exclusive amount: rate × amount / 100, by
// 端数処理 "1" without its fraction, "2" plus 0.5, "3" plus 0.9 and then without its fraction
// (toward zero); any other code gives 0. Exact in 64 bits.
std::int64_t ClosingTaxExclusive(int rate, std::int64_t amount, const std::string& rounding);

class Form34 : public Window {
  public:
    static constexpr int kLines = 10;
    static constexpr int kTotal = 10;  // index of the totals boxes

    explicit Form34(WindowContext& context);

    void Form_Load() override;

    // --- Event handlers ---
    void Command1_Click(int Index);
    void Combo1_GotFocus(int Index);
    void Combo1_LostFocus(int Index);
    void Combo7_GotFocus(int Index);
    void Combo7_LostFocus(int Index);
    void Text8_GotFocus(int Index);
    void Text9_GotFocus(int Index);
    void Text8_LostFocus(int Index);
    void Text9_LostFocus(int Index);
    void List1_Click();
    void List2_Click();

    // --- The closing voucher tab ---
    std::int16_t LookupTaxRate(const DateTime& date);
    std::int64_t CalcTaxExclusive(const DateTime& date, std::int64_t amount);
    void ClearEntryGrid();
    void RecalcGridTotals();
    bool DataCheck();
    void WriteChangeHistory(const std::string& reason);
    void FillClosingTemplateList();
    void FillClosingJournalList();
    void PrintClosingJournalList(Printer& printer);
    void PrintReportHeader(Printer& printer, bool headerFlag, const std::string& title);
    void PositionVoucherAtListIndex();
    void PositionTemplateAtListIndex();
    // Closes and reopens the closing journal on the window's database and refills List2.
    void ReopenClosingJournal();

    std::array<std::int32_t, 11> DebitAmounts{};
    std::array<std::int32_t, 11> CreditAmounts{};
    std::int64_t DebitTotal = 0;
    std::int64_t CreditTotal = 0;
    DateTime TaxDate;

    Recordset& ClosingJournal() const { return *journal_; }
    Recordset& ClosingTemplates() const { return *templates_; }

    // --- Controls of the closing voucher tab ---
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
    ControlArray<Label> Label5{*this, "Label5"};
    ListBox List1{*this, "List1"};
    ListBox List2{*this, "List2"};
    ControlArray<CommandButton> Command1{*this, "Command1"};

  private:
    void LayoutVoucherTab();
    void RunVoucherButton(int Index);
    void ResolveAccountEntry(int index, bool debit, bool leaving);
    void ApplyAmountEntry(int index, bool debit);
    void SelectAllOnFocus(TextBox& box);
    void RegisterClosingVoucher();
    void UpdateClosingVoucher();
    void DeleteClosingVoucher();
    void ToggleEdit();
    void CorrectAmounts();
    void LoadGroupIntoGrid(Recordset& rs, const char* keyField);
    // The grid's amounts from what its boxes show; false (after a beep and the focus on the
    // box) when a box holds no amount.
    bool ReadShownAmounts();
    // The checks of 登録 and 更新 beyond DataCheck; true when they refuse (after a message).
    bool RefuseVoucher(std::optional<Date>& date);
    // Writes the grid's lines that have an amount as rows of voucher `number`; edits the rows
    // at `reuse` first and adds the rest. Returns the number of lines written.
    int WriteClosingRows(const std::string& number, const Date& date, std::vector<Bookmark> reuse);
    void ReportDbFailure(const std::exception& error);
    void ReopenRecordset(std::unique_ptr<Recordset>& member, const std::string& source);

    // The debit account box whose code the look-up has refused and given the focus back to:
    // that focus gain runs no second look-up (-1: none).
    int refusedDebitBox_ = -1;

    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_, taxRates_, chart_, accountsInUse_, banksInUse_, branchesInUse_,
        companyBanks_, templates_, journal_, customers_, history_;
};

}  // namespace zorv
