#pragma once
// Form31, the setup window: company data and fiscal period, consumption-tax settings and
// rates, chart of accounts with balances and the company's bank accounts, template journals,
// customers, fixed and lease assets, and the setup prints, on seven tab pages. There is no
// save button: each handler writes its value to the period file at once, most of them only
// while the shared edit mode is on.
//
// The class spans several files, one per tab or group of routines:
//   src/setup/form31.cpp                the frame: top buttons, load, screen fill, edit mode
//   src/setup/form31_combos.cpp         the choice lists and the select-on-focus handlers
//   src/setup/form31_company.cpp        tab 6 "会社基本情報": company data and fiscal period
//   src/setup/form31_tax.cpp            tab 1 "消費税設定": tax options and rate table
//   src/setup/form31_accounts.cpp       tab 3 "期首残高設定": chart of accounts, opening cash
//   src/setup/form31_banks.cpp          tab 3 "期首残高設定": the company's bank accounts
//   src/setup/system_initialisation.cpp the button "会計システム初期化"
//   src/registers/form31_templates.cpp  tab 2 "定型仕訳入力": template journals
//   src/registers/form31_customers.cpp  tab 0 "取引先管理": customer register
//   src/registers/form31_assets.cpp     tab 5 "固定資産／リース資産管理"
//   src/registers/form31_fixed_assets.cpp  its fixed-asset register
//   src/registers/form31_prints.cpp     tab 4 "帳票印刷"
//   src/registers/form31_leases.cpp     tab 5's lease register
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "journal/voucher_grid.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window.h"
#include "shell/entry_snapshot.h"
#include "shell/period_db.h"

namespace zorv {

class Form31 : public Window {
  public:
    static constexpr int kTemplateLines = 10;
    static constexpr int kTotal = 10;     // index of the template grid's total boxes
    static constexpr int kRateRows = 5;   // rows of the rate table on screen
    static constexpr const char* kTitle = "会計初期設定";
    // The end of every message after which the file is as it was.
    static constexpr const char* kNotSaved = "変更は保存されていません。";
    // The customer tab's box under "登録番号" (Text10): never filled or stored, always disabled.
    static constexpr int kRegistrationNumberBox = 6;

    // The tab pages.
    enum Page {
        kCustomersPage = 0,
        kTaxPage = 1,
        kTemplatesPage = 2,
        kAccountsPage = 3,
        kPrintsPage = 4,
        kAssetsPage = 5,
        kCompanyPage = 6
    };

    explicit Form31(WindowContext& context);

    void Form_Load() override;
    // Back at the front: the amount left in a template box taken (TakeFocusedAmount), then the
    // edit mode that stands, on the edit button and the entry boxes.
    void Form_Activate() override;
    void LoadSetupScreen();
    // The period file the window loaded.
    std::string WorkingFile() const override { return db_ ? db_->path() : std::string(); }
    // Typing not yet stored: a company or period box of tab 6 that holds other than the file (it is
    // stored when left), or a row stored by a button (the template grid, the chart's and the bank
    // accounts' edit rows, the rate table, a customer, a fixed or lease asset) that differs from
    // what it last showed of the file (picked, emptied or just stored).
    bool HoldsUnstoredTyping() const override;

    // --- The frame: top buttons and edit mode ---
    void Command5_Click(int Index);  // 0 編集/編集解除, 1 終了, 2 会計システム初期化
    void EnableAllSections();
    // The edit mode that stands: the edit button's caption, and the entry boxes of the sections
    // take typing only in edit mode (locked otherwise; none is disabled).
    void ShowEditMode();
    void EnableSection(int section);
    void EnableTemplateRow(int row);
    // 会計システム初期化: empties the books of this window's file (src/setup/system_initialisation.cpp).
    void InitialiseSystem();

    // --- Choice lists and focus behaviour ---
    void FillSetupCombos();
    void FillTemplateAccountCombos();
    void FillBankChoiceLists();  // the bank and branch lists, from the banks and branches in use
    void Text1_GotFocus(int Index);
    void Text2_GotFocus(int Index);
    void Text3_GotFocus(int Index);
    void Text4_GotFocus(int Index);
    void Text5_GotFocus(int Index);
    void Text6_GotFocus(int Index);
    void Text7_GotFocus(int Index);
    void Text8_GotFocus(int Index);
    void Text9_GotFocus(int Index);
    void Text10_GotFocus(int Index);
    void Text11_GotFocus(int Index);
    void Text12_GotFocus(int Index);
    void Combo1_GotFocus(int Index);
    void Combo2_GotFocus(int Index);
    void Combo3_GotFocus(int Index);
    void Combo7_GotFocus(int Index);
    void Combo8_GotFocus(int Index);
    void Combo9_GotFocus(int Index);
    void Combo11_GotFocus(int Index);
    void Combo12_GotFocus(int Index);
    void Combo13_GotFocus(int Index);
    void Combo14_GotFocus(int Index);

    // --- Company data and fiscal period (tab 6) ---
    void Text11_LostFocus(int Index);
    void Text7_LostFocus(int Index);
    void Combo12_LostFocus(int Index);
    void Combo13_LostFocus(int Index);
    void Combo3_LostFocus(int Index);

    // --- Tax settings (tab 1) ---
    void ShowTaxSettings();          // the four option groups and the rate rows, from the period file
    void ShowTaxChoices();           // the four option groups alone, as the period file holds them
    void ShowRateTable();            // the rate rows alone, as the period file holds them
    // The option groups store a choice clicked in edit mode; outside it, or when the file
    // refuses it, they say so and show the stored choice again.
    void Option1_Click(int Index);   // 申告区分
    void Option2_Click(int Index);   // 処理方法
    void Option4_Click(int Index);   // 消費税計算
    void Option5_Click(int Index);   // 端数処理
    void Command4_Click(int Index);  // 3: 消費税率表の更新
    bool RateRowHoldsAnything(int row) const;  // a row of the rate table with any box filled
    // The rate in force and the tax on a tax-exclusive amount, by this window's rate table and
    // settings record: the journal window's routines.
    int LookupTaxRate(const Date& date, bool taxable, bool simplified);
    std::int64_t CalcTaxExclusive(const Date& date, std::int32_t amount, bool taxable, bool simplified);

    // --- Chart of accounts, opening cash, company bank accounts (tab 3) ---
    // Recounts 期首現金残高 and 期首預金残高 from the chart, stores them and shows them beside it;
    // false when they were not stored (after the message): a figure past its field, or the file
    // refused the write. The figures are shown either way.
    bool RecalcOpeningCash();
    void Option7_Click(int Index);
    void FillMasterAccountList();
    void FillUsedAccountList();
    void RebuildAccountCopyTable();
    void List2_Click();
    void Text5_LostFocus(int Index);
    void Command2_Click(int Index);
    void FillCompanyBankList();
    void List7_Click();
    void Command8_Click(int Index);
    void Command9_Click();  // opens the bank and branch master on this window's file

    // --- Template journals (tab 2) and prints (tab 4) ---
    void ClearEntryGrid();
    void FillTemplateList();
    void Command1_Click(int Index);  // 0-3, 7: the template buttons; 6: 印刷
    void List1_Click();              // loads the clicked line's template into the grid
    void Combo1_LostFocus(int Index);
    void Combo7_LostFocus(int Index);
    void Text8_LostFocus(int Index);
    void Text9_LostFocus(int Index);
    bool ValidateVoucher();  // true when it has refused the grid (after its beep and message)
    void RecalcGridTotals();
    void Check4_Click();             // 全て選択
    void PrintSetupLists();          // 印刷: the ticked setup lists in one print job

    // --- Customers (tab 0) ---
    void FillCustomerList();
    void Command3_Click(int Index);
    void List4_Click();
    // Before 登録 and 更新 store a customer: a closing day or payment term box that holds no number
    // of days (末日, 翌月末) or one out of range is refused with a beep, a message saying how to
    // write it and `nothingStored`, and the focus on the box; true when refused.
    bool RefusedCustomerDays(const char* nothingStored);

    // --- Fixed and lease assets (tab 5) ---
    void FillAssetChoiceLists();
    void ClearAssetInputs();
    void ClearLeaseInputs();
    void FillFixedAssetList();
    void FillLeaseList();
    void List5_Click();
    void Text4_LostFocus(int Index);
    void Command6_Click(int Index);
    void Command7_Click(int Index);
    void List6_Click();

    // The template grid's amounts (lines 0 to 9) and totals.
    std::array<std::int32_t, kTemplateLines + 1> DebitAmounts{};  // index 10 unused (the totals' box)
    std::array<std::int32_t, kTemplateLines + 1> CreditAmounts{};
    std::int64_t DebitTotal = 0;
    std::int64_t CreditTotal = 0;

    // The period file the window loaded; every recordset of the window lives on it.
    Database& database() const { return *db_; }

    // --- Controls above the tabs ---
    Label Label1{*this, "Label1"};
    Label Label16{*this, "Label16"};
    ControlArray<CommandButton> Command5{*this, "Command5"};
    TabControl SSTab1{*this, "SSTab1"};

    // --- Tab 0: customers ---
    ControlArray<Label> Label9{*this, "Label9"};
    ControlArray<CommandButton> Command3{*this, "Command3"};
    ControlArray<TextBox> Text10{*this, "Text10"};
    ControlArray<ComboBox> Combo10{*this, "Combo10"};
    ListBox List4{*this, "List4"};

    // --- Tab 1: tax settings ---
    ControlArray<Frame> Frame1{*this, "Frame1"};
    ControlArray<OptionButton> Option1{*this, "Option1"};
    ControlArray<OptionButton> Option2{*this, "Option2"};
    ControlArray<OptionButton> Option4{*this, "Option4"};
    ControlArray<OptionButton> Option5{*this, "Option5"};
    ControlArray<Label> Label5{*this, "Label5"};
    ControlArray<ComboBox> Combo14{*this, "Combo14"};
    ControlArray<ComboBox> Combo15{*this, "Combo15"};
    ControlArray<ComboBox> Combo16{*this, "Combo16"};
    ControlArray<TextBox> Text2{*this, "Text2"};
    ControlArray<TextBox> Text12{*this, "Text12"};
    ControlArray<CommandButton> Command4{*this, "Command4"};

    // --- Tab 2: template journals (tab 4's print button is Command1(6)) ---
    Label Label11{*this, "Label11"};
    ControlArray<CommandButton> Command1{*this, "Command1"};
    Label Label12{*this, "Label12"};
    ControlArray<OptionButton> Option8{*this, "Option8"};
    CheckBox Check3{*this, "Check3"};
    ComboBox Combo4{*this, "Combo4"};
    ControlArray<Label> Label2{*this, "Label2"};
    ControlArray<Label> Label13{*this, "Label13"};
    ControlArray<TextBox> Text1{*this, "Text1"};
    ControlArray<ComboBox> Combo11{*this, "Combo11"};
    ControlArray<ComboBox> Combo1{*this, "Combo1"};
    ControlArray<TextBox> Text8{*this, "Text8"};
    ControlArray<ComboBox> Combo7{*this, "Combo7"};
    ControlArray<TextBox> Text9{*this, "Text9"};
    ControlArray<ComboBox> Combo8{*this, "Combo8"};
    ControlArray<ComboBox> Combo9{*this, "Combo9"};
    ListBox List1{*this, "List1"};

    // --- Tab 3: chart of accounts, opening cash, company bank accounts ---
    ControlArray<Label> Label7{*this, "Label7"};
    Frame Frame2{*this, "Frame2"};
    ControlArray<OptionButton> Option7{*this, "Option7"};
    Label Label15{*this, "Label15"};
    ListBox List2{*this, "List2"};
    ControlArray<TextBox> Text5{*this, "Text5"};
    Frame Frame4{*this, "Frame4"};
    ControlArray<OptionButton> Option6{*this, "Option6"};
    ControlArray<CheckBox> Check2{*this, "Check2"};
    ControlArray<Label> Label6{*this, "Label6"};
    ControlArray<CommandButton> Command2{*this, "Command2"};
    ListBox List3{*this, "List3"};
    ControlArray<TextBox> Text7{*this, "Text7"};  // 1-3 here; 0 (会計年度) on tab 6
    ControlArray<Label> Label14{*this, "Label14"};
    ControlArray<ComboBox> Combo2{*this, "Combo2"};
    ControlArray<TextBox> Text3{*this, "Text3"};
    ControlArray<CommandButton> Command8{*this, "Command8"};
    CommandButton Command9{*this, "Command9"};
    ListBox List7{*this, "List7"};
    Frame Frame3{*this, "Frame3"};  // the industry choice, never shown
    ControlArray<OptionButton> Option3{*this, "Option3"};

    // --- Tab 4: setup prints ---
    ControlArray<Label> Label10{*this, "Label10"};
    CheckBox Check4{*this, "Check4"};
    ControlArray<CheckBox> Check1{*this, "Check1"};

    // --- Tab 5: fixed and lease assets ---
    ControlArray<Label> Label8{*this, "Label8"};
    ControlArray<CommandButton> Command6{*this, "Command6"};
    ControlArray<TextBox> Text4{*this, "Text4"};
    ControlArray<ComboBox> Combo6{*this, "Combo6"};
    ListBox List5{*this, "List5"};
    ControlArray<CommandButton> Command7{*this, "Command7"};
    ControlArray<TextBox> Text6{*this, "Text6"};
    ControlArray<ComboBox> Combo17{*this, "Combo17"};
    ListBox List6{*this, "List6"};

    // --- Tab 6: company data and fiscal period ---
    ControlArray<Label> Label4{*this, "Label4"};  // 0, 1, 14: the era labels of the three dates
    ControlArray<TextBox> Text11{*this, "Text11"};
    ControlArray<ComboBox> Combo12{*this, "Combo12"};
    ControlArray<ComboBox> Combo13{*this, "Combo13"};
    ControlArray<ComboBox> Combo3{*this, "Combo3"};

  private:
    // The layout of each tab page, in the file of its routines.
    void PlaceFrame();
    void PlaceCustomersPage();
    void PlaceTaxPage();
    void PlaceTemplatesPage();
    void PlaceAccountsPage();
    void PlacePrintsPage();
    void PlaceAssetsPage();
    void PlaceCompanyPage();
    void WireFocusHandlers();

    void OpenRecordsets();
    void ShowCompanyData();
    void ShowPeriodDates();

    // The three dates of tab 6.
    enum class PeriodDate { Start, End, Report };
    // A date's year, month and day boxes, and its field of the settings record.
    const ControlArray<ComboBox>& DateBoxes(PeriodDate which) const;
    ControlArray<ComboBox>& DateBoxes(PeriodDate which) {
        return const_cast<ControlArray<ComboBox>&>(std::as_const(*this).DateBoxes(which));
    }
    static const char* DateField(PeriodDate which);
    void StorePeriodDate(PeriodDate which, int index);
    void ShowStoredDate(PeriodDate which, const Date& date, bool wholeDate);
    void RefillDayList(ComboBox& days, int year, int month);

    // Writes one field of the settings record; false (after the message) when the file
    // refused it, and the record then keeps its stored value.
    bool StoreSetting(const std::string& field, const Value& value);
    // A tax setting's option clicked: `code` stored in edit mode (Option1_Click and the others).
    void TakeTaxChoice(const std::string& field, const Value& code);
    // Several fields of the settings record at once: all of them or none.
    bool StoreSettings(std::initializer_list<std::pair<std::string, Value>> fields);
    void ReportWriteFailure(const std::exception& error);
    // The chart's edit row and its three buttons (tab 3).
    int ChosenBalanceColumn() const;
    bool PositionOnPickedAccount();
    // The picked account's balance in the chosen column, as the edit row shows it.
    std::string PickedBalanceText();
    // The edit row's amount, a whole number of 32 bits; otherwise a beep, for a number past that
    // range a message naming the limit, and the focus on the box.
    std::optional<std::int32_t> EditRowAmount();
    bool RegisterAccount();
    bool UpdateAccount();
    bool DeleteAccount();
    // The opening cash and deposits. True when both fit their fields of the settings record;
    // otherwise a beep and a message naming the limit, followed by `consequence`.
    bool OpeningCashFits(const OpeningCash& opening, const std::string& consequence);
    void StoreOpeningCash(const OpeningCash& opening);  // within the caller's transaction; throws DbError
    void ShowOpeningCash(const OpeningCash& opening);
    // What an account change does to the opening cash and deposits, judged before anything is
    // written: the picked account replaced by `changed` (removed when there is none), or
    // `changed` added to the chart. Figures past their field refuse the change, with the focus
    // on the amount box; figures it moves are stored with it, in its transaction.
    enum class OpeningCashEffect { Unchanged, Moved, Refused };
    OpeningCashEffect CheckOpeningCashAfter(bool adds, const std::optional<CashAccount>& changed);
    void CompleteAccountChange(OpeningCashEffect cash);
    // What keeps the account `code` named `name` in the books: the journal, templates, assets and
    // company bank accounts that use it, joined for a message; empty when nothing does.
    std::string AccountUses(const std::string& code, const std::string& name);
    // What holds the company bank account at the recordset's current row (journal lines or
    // templates whose bank and branch are its own and a side names its deposit kind), unless
    // another account of the same bank, branch and kind keeps them; empty when nothing does.
    std::string CompanyBankUses(const Recordset& account);
    // True (after the beep, the message and the focus on the kind box) when the chart has no
    // account of the deposit kind `kind`'s name, or has it out of use; `action` is "登録" or "更新".
    bool KindWithoutAccountInUse(const std::string& kind, const std::string& action);
    // A change of an account that would break the books: true after the beep and the message.
    enum class AccountChange { Delete, TakeOutOfUse, Rename };
    bool RefuseAccountChange(AccountChange change, const std::string& code, const std::string& name,
                             std::int64_t opening);
    // True (after the beep, the message and the focus on the name) when another account than
    // `code` is named `name`.
    bool NameTaken(const std::string& name, const std::string& code);
    void ReopenChart();
    // The system initialisation's writes, and the window's recordsets and lists afterwards.
    void EmptyBooks(bool templatesToo);
    void MakeCompanyBankAccounts();
    void ReopenAfterInitialisation();
    void RefillAfterInitialisation();

    // A button of a routine this window does not offer yet.
    void NotAvailableYet();

    // The template register (src/registers/form31_templates.cpp).
    // The grid's checks before `action` ("登録", "更新") stores `lines`, on the company bank
    // accounts as the file holds them now. The lines to write, or nothing.
    std::optional<CheckedGrid> ReadyToStoreTemplate(const std::vector<int>& lines, const std::string& action,
                                                    const std::vector<LineCodes>& kept = {});
    void RegisterTemplate();
    void UpdateTemplate();
    void DeleteTemplate();
    void CorrectTemplateAmounts();
    // The automatic tax line's tax today, by the tax flags of the line above's account (the
    // line's own when the line above names none).
    std::optional<std::int64_t> TaxLineAmount(int index, bool debit, std::int64_t base);
    void ReopenTemplates();
    // After a write that failed and was rolled back: the grid and the list selection stay as
    // the user left them.
    void KeepGridAfterFailure();
    void SelectTemplate(const std::string& key);

    // The fixed-asset register (src/registers/form31_fixed_assets.cpp).
    enum class AssetAction { Preview, Register, Update };
    struct AssetBoxes;
    std::optional<AssetBoxes> ReadAssetBoxes(AssetAction action);
    bool MoveToSelectedAsset();
    void StoreAsset(AssetAction action);
    // Beeps, names the figure under `heading`, puts the focus on `box` and returns true when
    // `negative`.
    bool RefusedNegativeFigure(Control& box, const char* heading, bool negative);
    // Beeps and says so, returning true, when the period's dates cannot place the asset's years.
    bool RefusedForDepreciationPeriod();

    // The template list's line the grid was last filled from, as the list shows it selected (-1:
    // none): a recall the user declines selects it again.
    int shownTemplateLine_ = -1;
    std::shared_ptr<Database> db_;
    std::unique_ptr<Recordset> settings_;       // 会計設定
    std::unique_ptr<Recordset> chart_;          // Q_勘定科目コード表
    std::unique_ptr<Recordset> chartCopy_;      // Q_勘定科目コード表2
    std::unique_ptr<Recordset> accountsInUse_;  // Q_使用勘定科目表
    std::unique_ptr<Recordset> banksInUse_;     // Q_使用銀行
    std::unique_ptr<Recordset> branchesInUse_;  // Q_使用銀行支店
    std::unique_ptr<Recordset> companyBanks_;   // Q_取引銀行
    std::unique_ptr<Recordset> templates_;      // Q_仕訳定型台帳
    std::unique_ptr<Recordset> depositKinds_;   // 預金種別
    std::unique_ptr<Recordset> customers_;      // Q_取引先管理
    std::unique_ptr<Recordset> taxRates_;       // Q_消費税率
    std::unique_ptr<Recordset> fixedAssets_;    // Q_固定資産台帳
    std::unique_ptr<Recordset> leases_;         // Q_リース資産管理

    // The customer and lease registers (src/registers/form31_customers.cpp, form31_leases.cpp).
    // A register's list shows its rows in order: line n is row n. Moves `rs` to the row of the
    // list's selected line; false when no line is selected or the row is not there.
    static bool MoveToListRow(Recordset& rs, const ListBox& list);
    void ClearCustomerInputs();
    struct LeaseBoxes;
    bool ReadLeaseBoxes(bool registering, LeaseBoxes& boxes);
    bool StoreLease(int Index);  // false when refused or not written

    // The rows stored by a button, each noted when it shows what the file holds (form31.cpp).
    enum class EntryRow { Account, CompanyBank, RateTable, Customer, FixedAsset, Lease };
    static constexpr int kEntryRows = 6;
    void MarkStored(EntryRow row);
    void MarkTemplateStored();  // the template grid with its closing mark and display order
    std::array<EntrySnapshot, kEntryRows> entryRows_;
    // Whether tab 6's company box `Index` (Text11), the period number (Text7(0)) or a date's three
    // boxes show what leaving them would store: other than the settings record holds. A box whose
    // store was refused keeps its typing, the focus or not.
    bool CompanyBoxChanged(int Index) const;
    bool PeriodNumberChanged() const;
    bool PeriodDateChanged(PeriodDate which) const;
    bool CompanyDataChanged() const;  // any of them

    bool showingTaxChoices_ = false;  // ShowTaxChoices selects the stored choices
    VoucherGrid grid_{*this,
                      {Text1, Combo11, Combo1, Text8, Combo7, Text9, Combo8, Combo9, DebitAmounts, CreditAmounts},
                      DebitTotal,
                      CreditTotal,
                      accountsInUse_,
                      {.mirrorOnlyIntoZero = true, .questionTitle = "定型仕訳管理"},
                      [this](int index, bool debit, std::int64_t base) { return TaxLineAmount(index, debit, base); }};
};

// Makes the window (what the program registers under "Form31").
std::unique_ptr<Window> MakeForm31(WindowContext& context);

}  // namespace zorv
