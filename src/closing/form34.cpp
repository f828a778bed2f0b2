#include "closing/form34.h"

#include <tuple>

#include "journal/consumption_tax.h"
#include "journal/form9.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_registry.h"
#include "statements/statement_options.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form34", Form34);

namespace {

constexpr const char* kTitle = "決算処理";
constexpr const char* kStatementsNotCurrentText = "前回の集計のままです（決算処理を押してください）";
constexpr const char* kStatementsNotCurrentMessage =
    "仕訳を集計できなかったため、財務諸表は前回の集計のままです。\n"
    "決算処理を押して集計できてから、もう一度行ってください。";

}  // namespace

Form34::Form34(WindowContext& context) : Window(context, "Form34") {
    setDesignSize(15360, 10800);
    setWindowState(WindowState::Maximized);
    setCaption(kTitle);
    setKeyPreview(true);
    PlaceFrameControls();
    PlaceEntryPage();
    PlaceStatementPages();
    WireEntryGrid();
    Command1.OnClick(&Form34::Command1_Click);
    Option9.OnClick(&Form34::Option9_Click);
    Option10.OnClick(&Form34::Option10_Click);
    Option4.OnClick(&Form34::Option4_Click);
    Option3.OnClick(&Form34::Option3_Click);
    Option6.OnClick(&Form34::Option6_Click);
    Check1.OnClick(&Form34::Check1_Click);
    Check2.OnClick(&Form34::Check2_Click);
}

void Form34::PlaceFrameControls() {
    Label11.Move(120, 120, 9600, 330);
    Label11.setFont("ＭＳ Ｐゴシック", 12);
    Label11.setForeColor(colors::Blue);
    Command1.Add(12, {12480, 60, 1335, 420}).setCaption("決算処理");
    Command1.Add(9, {13920, 60, 1215, 420}).setCaption("終了");

    SSTab1.Move(60, 540, 15240, 10200);
    static const char* kTabs[] = {"決算仕訳入力",
                                  "合計残高試算表",
                                  "決算報告書",
                                  "損益計算書",
                                  "貸借対照表",
                                  "販売費及び一般管理費内訳書",
                                  "製造原価報告書（製造業）",
                                  "予備",
                                  "各種帳票印刷、ＣＳＶファイル作成"};
    SSTab1.setTabs(9);
    for (int page = 0; page < 9; ++page) SSTab1.setTabCaption(page, kTabs[page]);
    SSTab1.setTab(1);
}

// --- Load ---

void Form34::Form_Load() {
    try {
        OpenRecordsets();
        SetCaptionAndPeriodLabel(kTitle);
        FillEntryCombos();
        RefreshClosingScreen();
        ClearEntryGrid();
        ShowEditMode();
    } catch (const DbError& error) {
        Beep();
        MsgBox(std::string("会計データを開けませんでした。\n") + error.what(), MsgButtons::Ok, {},
               MsgIcon::Critical);
        Unload();
    }
}

void Form34::Form_Shown() {
    if (auto notice = NextPeriodExistsNotice(db_->path(), *settings_))
        MsgBox(*notice, MsgButtons::Ok, {}, MsgIcon::Exclamation);
}

void Form34::OpenRecordsets() {
    db_ = OpenWindowDatabase();
    std::tie(settings_, taxRates_) = ReadSettingsAndRates(*db_, RecordsetType::Dynaset);
    chart_ = db_->OpenRecordset("Q_勘定科目コード表", RecordsetType::Dynaset);
    accountsInUse_ = db_->OpenRecordset("Q_使用勘定科目表", RecordsetType::Dynaset);
    banksInUse_ = db_->OpenRecordset("Q_使用銀行", RecordsetType::Dynaset);
    branchesInUse_ = db_->OpenRecordset("Q_使用銀行支店", RecordsetType::Dynaset);
    companyBanks_ = db_->OpenRecordset("Q_取引銀行", RecordsetType::Dynaset);
    closingTemplates_ = db_->OpenRecordset("Q_決算仕訳定型台帳", RecordsetType::Dynaset);
    closingJournal_ = db_->OpenRecordset("Q_決算仕訳台帳", RecordsetType::Dynaset);
    customers_ = db_->OpenRecordset("Q_取引先管理", RecordsetType::Dynaset);
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    OpenEraRecordset(*db_);
}

void Form34::RereadSettings() {
    // Both read before either is replaced: a file that cannot be read leaves the window as it was.
    std::tie(settings_, taxRates_) = ReadSettingsAndRates(*db_, RecordsetType::Dynaset);
    SetCaptionAndPeriodLabel(kTitle);
    ShowTaxSettings(TaxDate);
}

void Form34::ShowTaxSettings(const DateTime& now) {
    // Unlike the journal window, the closing window names every setting, also when exempt.
    Label10.setCaption(TaxSettingsText(LookupTaxRate(now), *settings_, true));
}

void Form34::SetCaptionAndPeriodLabel(const std::string& title) {
    o::SetFormCaption(*this, *settings_, title);
    Label11.setCaption(settings_->Text("事業所名") + " 第" + std::to_string(settings_->Int64("会計年度")) + "期　" +
                       "自" + Format(settings_->DateField("会計期間開始日"), "yyyy年mm月dd日") + "　至" +
                       Format(settings_->DateField("会計期間終了日"), "yyyy年mm月dd日"));
}

std::int16_t Form34::LookupTaxRate(const DateTime& when) {
    // The rate in force on the date, as the journal window takes it.
    return static_cast<std::int16_t>(zorv::LookupTaxRate(*taxRates_, when.date, true, false));
}

std::string Form34::PeriodText(const DateTime& now) const {
    const Date end = settings_->DateField("会計期間終了日");
    // The end date carries no time: from the first moment of the last day on, the whole period.
    if (!end.isNull() && now.date >= end)
        return Format(settings_->DateField("会計期間開始日"), "yyyy年mm月dd日から") +
               Format(end, "yyyy年mm月dd日まで");
    return Format(now, "yyyy年mm月dd日現在");
}

// --- Refresh ---

void Form34::ShowStoredOptions() {
    // The options show what the file holds; nothing is written back here (an empty flag reads
    // as off, an unknown amount unit stays as it is in the file).
    showingStoredOptions_ = true;
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{showingStoredOptions_};
    const Recordset& settings = *settings_;
    Option9[settings.Bool("元号") ? 0 : 1].setValue(true);
    Option10[settings.Bool("負記号") ? 0 : 1].setValue(true);
    Shared().EditEnabled = false;
    Option3[settings.Bool("決算書用紙B5") ? 0 : 1].setValue(true);
    Option6[settings.Bool("帳票用紙B5") ? 0 : 1].setValue(true);
    // An empty or unknown unit reads as yen.
    Option4[statements::StatementUnit(settings) == statements::AmountUnit::Millions ? 1 : 0].setValue(true);
}

void Form34::RefreshClosingScreen() {
    SharedState& shared = Shared();
    const EditModeKeeper keepEditMode;

    const DateTime now = Now();
    TaxDate = now;
    ShowStoredOptions();
    ShowTaxSettings(now);

    // The grid is the user's until 登録, 更新, 削除 or 入力クリア. The closing date follows the
    // period's end (changed in the setup window, perhaps) while it shows what the window put
    // there: a date the user chose, or a recalled voucher's, stays.
    if (recalled_.number.empty() && ShownClosingDate() == dateAsShown_) {
        const Date end = settings_->DateField("会計期間終了日");
        ShowClosingDate(end);
        Label3.setCaption(o::FormatEraYear(shared.EraRecordset, end));
    }

    FillClosingTemplateList();
    RefreshStatements();  // the closing journal list with it
}

void Form34::RefreshStatements(const CountedJournal* counted) {
    const EditModeKeeper keepEditMode;
    // Read before the pass: a change stored elsewhere while it runs is counted at the next look.
    // A count taken before another connection wrote is no count of the file as it stands.
    const std::int64_t version = db_->DataVersion();
    if (counted && counted->dataVersion != version) counted = nullptr;
    // The pass reads the closing journal again: the list shows its rows as they are now (also
    // those another window changed), each line naming the row of its place, whatever the pass met.
    try {
        statementsCurrent_ = RunTotalsPass(counted ? &counted->sums : nullptr);
    } catch (...) {
        // A count that failed (the file held by another copy of the program) was not made: the
        // statements say they are the last count's, the prints and the CSV refuse, and the next
        // return to the front or press counts again.
        statementsCurrent_ = false;
        countedDataVersion_.reset();
        ShowPeriodTexts(Now());
        if (closingJournal_ && closingJournal_->IsOpen()) FillClosingJournalList();
        throw;
    }
    countedDataVersion_ = version;  // only a count that ended is one of the file at that version
    FillClosingJournalList();
    // Also after a refusal: the totals the file keeps, as the last pass that stored them left them.
    FillStatements();
    ShowPeriodTexts(Now());
}

void Form34::FillStatements() {
    FillTrialBalance();
    if (closingJournal_->IsEmpty()) {
        FillIncomeStatementAccountFormByBalances();
        FillIncomeStatementReportFormByBalances();
    } else {
        FillIncomeStatementAccountFormByTotals();
        FillIncomeStatementReportFormByTotals();
    }
    FillBalanceSheetAccountForm();
    FillBalanceSheetReportForm();
    FillManufacturingCostReport();
    FillSgaSchedule();
}

void Form34::ShowPeriodTexts(const DateTime& now) {
    const std::string text = statementsCurrent_ ? PeriodText(now) : kStatementsNotCurrentText;
    for (int i = 0; i < kPeriodLabels; ++i) {
        Label4[i].setCaption(text);
        Label4[i].setForeColor(statementsCurrent_ ? colors::Black : colors::Red);
    }
}

void Form34::FollowOtherWindows() {
    if (db_ && (!countedDataVersion_ || db_->DataVersion() != *countedDataVersion_)) RefreshStatements();
}

bool Form34::RefusedAsNotCurrent(const char* title) {
    FollowOtherWindows();
    if (statementsCurrent_) return false;
    Beep();
    MsgBox(kStatementsNotCurrentMessage, MsgButtons::Ok, title, MsgIcon::Exclamation);
    return true;
}

// --- Buttons ---

void Form34::Command1_Click(int Index) {
    // Every button that posts, sums or prints by the settings reads them first; 入力クリア, 削除,
    // 編集 and 終了 need none, and close the window also when the file cannot be read.
    const bool readsSettings = Index != 0 && Index != 3 && Index != 4 && Index != 9;
    try {
        if (readsSettings) RereadSettings();
        RunButton(Index);
    } catch (const DbError& error) {
        ReportFailure(error);
    }
    // A print of the closing journal or the balance sheets leaves edit mode off.
    ShowEditMode();
}

void Form34::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != keys::Escape) return;
    KeyCode = 0;
    Command1_Click(10);  // it asks before it posts anything
}

void Form34::RunButton(int Index) {
    bool posted = false;
    std::optional<CountedJournal> counted;  // the journal as the settlement's walk counted it
    switch (Index) {
        case 0:
            if (!EditModeOrSay(*this)) return;
            ClearGridAndRecall();
            FillClosingJournalList();
            return;
        case 1:
            if (EditModeOrSay(*this)) RegisterClosingVoucher();
            return;
        case 2:
            if (EditModeOrSay(*this)) UpdateClosingVoucher();
            return;
        case 3:
            if (EditModeOrSay(*this)) DeleteClosingVoucher();
            return;
        case 4:
            ToggleEdit();
            return;
        case 5:
            posted = RegisterTaxSettlementEntry(counted);
            break;
        case 6:
            PrintSelectedReports();
            return;
        case 7:
            CorrectClosingAmounts();
            return;
        case 8:
            ExportStatementsCsv();
            return;
        case 9:
            Unload();
            return;
        case 10:
            posted = RegisterDepreciationJournal();
            break;
        case 11:
            PrintFinancialReport();
            return;
        case 12:
            RefreshClosingScreen();  // the totals pass included
            return;
        default:
            return;
    }
    // The grid keeps what it shows, and a recalled voucher its selection at its new line.
    if (posted) {
        ReopenClosingJournal();
        RefreshStatements(counted ? &*counted : nullptr);
    }
}

void Form34::ToggleEdit() {
    Shared().EditEnabled = !Shared().EditEnabled;
    ShowEditMode();
}

void Form34::ShowEditMode() {
    zorv::ShowEditMode(Command1[4], EditModeBoxes{.boxes = grid_.BoxesOfLines(kLines)}, Shared().EditEnabled);
}

void Form34::Form_Activate() {
    grid_.TakeFocusedAmount();
    ShowEditMode();
    if (!db_) return;
    // A file that another copy of the program holds now (or that refuses the count) is counted at
    // the next return to the front, without a wait and without a word: the statements meanwhile
    // say they are the last count's, and a print, the CSV export or 決算処理 count first (and say
    // why they cannot). A word here would bring the window back to the front, to fail again.
    WithoutLockWait atActivation(*db_);
    try {
        FollowOtherWindows();
    } catch (const DbError&) {
    }
}

void Form34::ReopenClosingJournal() {
    // Opened before the old one closes: a reopen that fails leaves the rows the window showed.
    std::unique_ptr<Recordset> reopened = db_->OpenRecordset("Q_決算仕訳台帳", RecordsetType::Dynaset);
    if (closingJournal_) closingJournal_->Close();
    closingJournal_ = std::move(reopened);
}

void Form34::ReportFailure(const std::exception& error) {
    Beep();
    MsgBox(std::string(kEventFailedMessage) + "\n" + error.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
}

}  // namespace zorv
