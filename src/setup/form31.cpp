/*
 * The setup window's frame: the constructor lays out the controls above the tabs and every tab
 * page, and opens on the company page. Form_Load then opens the period file and its recordsets,
 * fills the whole screen with edit mode off, and notes each entry row as stored. After that,
 * HoldsUnstoredTyping compares the rows against what was loaded. The edit button flips the shared
 * flag, and ShowEditMode locks or unlocks the entry boxes to match. Writes to the settings record
 * run through StoreSettings, which keeps the record as stored when the file refuses a write.
 */
#include "setup/form31.h"

#include "platform/db/db_error.h"
#include "shell/edit_mode.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form31", Form31);

// --- Layout ---

Form31::Form31(WindowContext& context) : Window(context, "Form31") {
    setDesignSize(15360, 11040);
    setKeyPreview(true);
    setWindowState(WindowState::Maximized);
    // Every page is placed before WireFocusHandlers runs, which comes last.
    PlaceFrame();
    PlaceCustomersPage();
    PlaceTaxPage();
    PlaceTemplatesPage();
    PlaceAccountsPage();
    PlacePrintsPage();
    PlaceAssetsPage();
    PlaceCompanyPage();
    WireFocusHandlers();
    SSTab1.setTab(kCompanyPage);
}

void Form31::PlaceFrame() {
    for (Label* label : {&Label1, &Label16}) {
        label->setFont("ＭＳ Ｐゴシック", 12, true);
        label->setForeColor(colors::Blue);
    }
    Label1.Move(240, 120, 4200, 360);
    Label16.Move(4680, 120, 4200, 360);
    Label16.setCaption("財務会計　導入初期設定");
    // The indices do not follow screen order: 2 is the leftmost button, then 0 (編集) and 1 (終了),
    // matching the cases of Command5_Click.
    Command5.Add(2, {9840, 60, 2160, 420}).setCaption("会計システム初期化");
    Command5.Add(0, {12240, 60, 1320, 420}).setCaption("編集");
    Command5.Add(1, {13800, 60, 1320, 420}).setCaption("終了");
    Command5.OnClick(&Form31::Command5_Click);

    SSTab1.Move(60, 600, 15240, 10380);
    SSTab1.setTabs(7);
    // One caption per tab in the order of the Page enum, so caption i belongs to page i; the count
    // must stay equal to setTabs(7).
    static const char* kTabs[] = {"取引先管理",     "消費税設定", "定型仕訳入力",
                                  "期首残高設定",   "帳票印刷",   "固定資産／リース資産管理",
                                  "会社基本情報"};
    for (int i = 0; i < 7; ++i) SSTab1.setTabCaption(i, kTabs[i]);
}

// --- Load ---

void Form31::Form_Load() {
    // A file that cannot be opened, lacks a table, view or field or its settings record fails
    // the load: the menu closes the window again and shows the failure.
    db_ = OpenWindowDatabase();
    // settings_ must be open before the caption, the company name and the screen fill below read
    // it.
    OpenRecordsets();
    OpenEraRecordset(*db_);
    o::SetFormCaption(*this, *settings_, kTitle);
    Label1.setCaption(settings_->Text("事業所名"));
    FillSetupCombos();
    LoadSetupScreen();
    ClearEntryGrid();
    // Noted after the screen is filled and the grid emptied, so each row's snapshot is what was
    // just loaded and HoldsUnstoredTyping reports only later typing.
    for (int row = 0; row < kEntryRows; ++row) MarkStored(static_cast<EntryRow>(row));
    ShowEditMode();
}

void Form31::Form_Activate() {
    grid_.TakeFocusedAmount();
    ShowEditMode();
}

void Form31::ShowEditMode() {
    // The boxes of the sections that edit mode enables, and the choices of the account and
    // template rows. The fixed-asset and lease rows take input in either mode: their preview,
    // and the lease register, work outside it. The tax settings' options say that editing is
    // off (Option1_Click); the balance column and the print choices store nothing.
    EditModeBoxes boxes;
    boxes.Add(Text7[0]);
    for (auto* dates : {&Combo12, &Combo13, &Combo3, &Combo2}) boxes.AddRange(*dates, 0, 2);
    boxes.Add(Text3[0]);
    boxes.AddRange(Text5, 0, 2);
    // The fixed-asset and lease boxes (Text4, Combo6, Text6, Combo17) are left out on purpose.
    // Text10 stops at 5, so the registration number box is never unlocked.
    boxes.AddRange(Option6, 0, 1);
    boxes.AddRange(Check2, 0, 3);
    for (auto* rates : {&Combo14, &Combo15, &Combo16}) boxes.AddRange(*rates, 0, kRateRows - 1);
    boxes.AddRange(Text2, 0, kRateRows - 1);
    boxes.AddRange(Text12, 0, kRateRows - 1);
    boxes.Add(grid_.BoxesOfLines(kTemplateLines));
    boxes.Add(Combo4);
    boxes.Add(Check3);
    boxes.AddRange(Option8, 0, 2);
    boxes.AddRange(Text10, 0, 5);
    boxes.AddRange(Combo10, 1, 3);
    boxes.AddRange(Text11, 0, 12);
    // The edit button takes the caption of the standing mode from the shared flag.
    zorv::ShowEditMode(Command5[0], boxes, Shared().EditEnabled);
}

void Form31::OpenRecordsets() {
    // Every source is opened as a dynaset on this window's file. A failure leaves this function
    // and fails the load.
    auto open = [this](const char* source) { return db_->OpenRecordset(source, RecordsetType::Dynaset); };
    settings_ = open("会計設定");
    chart_ = open("Q_勘定科目コード表");
    chartCopy_ = open("Q_勘定科目コード表2");
    // grid_ was built holding accountsInUse_ itself, so it sees this recordset only once it is
    // opened here.
    accountsInUse_ = open("Q_使用勘定科目表");
    banksInUse_ = open("Q_使用銀行");
    branchesInUse_ = open("Q_使用銀行支店");
    companyBanks_ = open("Q_取引銀行");
    templates_ = open("Q_仕訳定型台帳");
    depositKinds_ = open("預金種別");
    customers_ = open("Q_取引先管理");
    taxRates_ = open("Q_消費税率");
    fixedAssets_ = open("Q_固定資産台帳");
    leases_ = open("Q_リース資産管理");
}

void Form31::LoadSetupScreen() {
    // Each fill of the screen leaves edit mode off; the caller's ShowEditMode then locks the
    // boxes.
    Shared().EditEnabled = false;
    ShowCompanyData();
    RecalcOpeningCash();
    ShowPeriodDates();

    for (int i = 0; i <= 2; ++i) Text5[i].setText("");
    Option6[0].setValue(false);
    Option6[1].setValue(false);
    Text3[0].setText("");
    Text3[10].setText("");

    // The industry: a code of 0 to 6 chooses its option; any other leaves them as they are.
    const std::string industry = settings_->Text("業種");
    // This is a text comparison: "3" picks Option3[3], but "03", "7" or an empty field picks none.
    for (int i = 0; i <= 6; ++i)
        if (industry == std::to_string(i)) Option3[i].setValue(true);

    Label6[0].setCaption("");
    Label6[1].setCaption("");
    Text8[kTotal].setText("");
    Text9[kTotal].setText("");
    for (int i = 0; i <= 5; ++i) Text10[i].setText("");

    ShowTaxSettings();
    FillAssetChoiceLists();
    FillTemplateList();
    // The chart list is shown as if the first balance column option had been clicked.
    Option7_Click(0);
    FillCustomerList();
    FillFixedAssetList();
    FillLeaseList();
    FillCompanyBankList();
}

// --- Typing not yet stored ---

void Form31::MarkStored(EntryRow row) {
    std::vector<Control*> boxes;
    // The boxes gathered here are those a row's button stores. They can differ from
    // ShowEditMode's: the asset and lease rows are included, and Combo10 starts at 1.
    auto add = [&boxes](auto& array, int first, int last) {
        for (int i = first; i <= last; ++i) boxes.push_back(&array[i]);
    };
    switch (row) {
        case EntryRow::Account:
            add(Text5, 0, 2);
            add(Option6, 0, 1);
            add(Check2, 0, 3);
            break;
        case EntryRow::CompanyBank:
            add(Combo2, 0, 2);
            add(Text3, 0, 0);
            break;
        case EntryRow::RateTable:
            for (auto* rates : {&Combo14, &Combo15, &Combo16}) add(*rates, 0, kRateRows - 1);
            add(Text2, 0, kRateRows - 1);
            add(Text12, 0, kRateRows - 1);
            break;
        case EntryRow::Customer:
            add(Text10, 0, 5);
            add(Combo10, 1, 3);
            break;
        case EntryRow::FixedAsset:
            add(Text4, 0, 6);
            add(Combo6, 0, 8);
            break;
        case EntryRow::Lease:
            add(Text6, 0, 8);
            add(Combo17, 0, 4);
            break;
    }
    // The enum's value is the index into entryRows_, so kEntryRows must equal the enum's count of
    // six.
    entryRows_[static_cast<int>(row)].Take(boxes);
}

void Form31::MarkTemplateStored() {
    grid_.MarkStored({&Check3, &Combo4});  // stored with it; the kind only steers 入力クリア
}

bool Form31::HoldsUnstoredTyping() const {
    // Before Form_Load has opened the settings record, nothing has been shown, so nothing is
    // unstored.
    if (!settings_) return false;
    for (const EntrySnapshot& row : entryRows_)
        if (row.Changed()) return true;
    return grid_.ChangedSinceStored() || CompanyDataChanged();
}

// --- Top buttons and edit mode ---

void Form31::Command5_Click(int Index) {
    SharedState& shared = Shared();
    switch (Index) {
        case 0:
            // The flag decides, not the caption: a print may have left it off under "編集解除".
            shared.EditEnabled = !shared.EditEnabled;
            // Turning edit mode on also enables every section's boxes; turning it off disables
            // none and leaves the locking to ShowEditMode.
            if (shared.EditEnabled) EnableAllSections();
            ShowEditMode();
            break;
        case 1:
            // 終了 only unloads; any question about unstored typing is left to the caller of Unload.
            Unload();
            break;
        case 2:
            InitialiseSystem();
            break;
        default:
            break;
    }
}

void Form31::EnableAllSections() {
    // Sections 0 to 5 are each case of EnableSection; any other number is ignored there.
    for (int section = 0; section <= 5; ++section) EnableSection(section);
}

void Form31::EnableSection(int section) {
    auto enable = [](auto& array, int first, int last) {
        for (int i = first; i <= last; ++i) array[i].setEnabled(true);
    };
    switch (section) {
        case 0:
            Text7[0].setEnabled(true);
            enable(Combo12, 0, 2);
            enable(Combo13, 0, 2);
            enable(Combo3, 0, 2);
            enable(Combo2, 0, 2);
            Text3[0].setEnabled(true);
            enable(Text5, 0, 2);
            enable(Check2, 0, 2);
            break;
        case 1:
            for (int i = 0; i < kRateRows; ++i) {
                Combo14[i].setEnabled(true);
                Combo15[i].setEnabled(true);
                Combo16[i].setEnabled(true);
                Text2[i].setEnabled(true);
                Text12[i].setEnabled(true);
            }
            break;
        case 2:
            for (int i = 0; i < kTemplateLines; ++i) EnableTemplateRow(i);
            break;
        case 3:
            enable(Text10, 0, 5);  // not the registration number box, which stays disabled
            enable(Combo10, 0, 3);
            break;
        case 4:
            enable(Text4, 0, 6);
            enable(Combo6, 0, 8);
            break;
        case 5:
            enable(Text11, 0, 12);
            break;
        default:
            break;
    }
}

void Form31::EnableTemplateRow(int row) {
    for (Control* c : grid_.LineBoxes(row)) c->setEnabled(true);
    // Combo4 and Check3 belong to the whole grid and are enabled again with each line.
    Combo4.setEnabled(true);
    Check3.setEnabled(true);
}

// --- Writes and messages ---

bool Form31::StoreSetting(const std::string& field, const Value& value) {
    return StoreSettings({{field, value}});
}

bool Form31::StoreSettings(std::initializer_list<std::pair<std::string, Value>> fields) {
    try {
        // All fields are set within one Edit before a single Update, so either all are written or,
        // after CancelUpdate, none are.
        settings_->Edit();
        for (const auto& [field, value] : fields) settings_->SetField(field, value);
        settings_->Update();
        return true;
    } catch (const DbError& error) {
        settings_->CancelUpdate();
        ReportWriteFailure(error);
        return false;
    }
}

void Form31::ReportWriteFailure(const std::exception& error) {
    Beep();
    // The message is the fixed text, kNotSaved, then the database's own error text on a new line.
    MsgBox(std::string("データベースに書き込めませんでした。") + kNotSaved + "\n" + error.what(),
           MsgButtons::Ok, {}, MsgIcon::Critical);
}

void Form31::NotAvailableYet() {
    // Only an information message; nothing is opened or written.
    MsgBox(kWindowNotAvailable, MsgButtons::Ok, {}, MsgIcon::Information);
}

std::unique_ptr<Window> MakeForm31(WindowContext& context) {
    return std::make_unique<Form31>(context);
}

}  // namespace zorv
