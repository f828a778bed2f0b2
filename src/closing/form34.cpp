#include "closing/form34.h"

#include "journal/form9.h"
#include "platform/print/printer.h"
#include "platform/text/format.h"
#include "shell/report_print.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form34", Form34);

namespace {

// The columns of a grid line: left and width in twips.
constexpr int kDescriptionLeft = 600, kDescriptionWidth = 3375;
constexpr int kCustomerLeft = 3960, kCustomerWidth = 1455;
constexpr int kDebitLeft = 5400, kAccountWidth = 1815;
constexpr int kDebitAmountLeft = 7200, kAmountWidth = 1335;
constexpr int kCreditLeft = 8520;
constexpr int kCreditAmountLeft = 10320;
constexpr int kBankLeft = 11640, kBankWidth = 1455;
constexpr int kBranchLeft = 13080;

int LineTop(int i) {
    return 1800 + 240 * i;
}

}  // namespace

Form34::Form34(WindowContext& context) : Window(context, "Form34") {
    setDesignSize(15360, 10800);
    setWindowState(WindowState::Maximized);
    setCaption("決算処理");
    LayoutVoucherTab();
}

void Form34::LayoutVoucherTab() {
    struct Heading {
        int index;
        const char* caption;
        int left;
        int width;
    };
    static const Heading kHeadings[] = {
        {1, "摘　　要", kDescriptionLeft, kDescriptionWidth}, {2, "取引先", kCustomerLeft, kCustomerWidth},
        {3, "借方科目", kDebitLeft, kAccountWidth},           {4, "金額", kDebitAmountLeft, kAmountWidth},
        {5, "貸方科目", kCreditLeft, kAccountWidth},          {6, "金額", kCreditAmountLeft, kAmountWidth},
        {7, "銀行名", kBankLeft, kBankWidth},                 {8, "支店名", kBranchLeft, kBankWidth},
    };
    for (const Heading& h : kHeadings)
        StyleColumnHeading(Label2.Add(h.index, {h.left, 1560, h.width, 255}), h.caption);
    StyleColumnHeading(Label2.Add(0, {600, 1200, 735, 255}), "決算日");
    for (int i = 0; i < kLines; ++i) {
        int top = LineTop(i);
        Text1.Add(i, {kDescriptionLeft, top, kDescriptionWidth, 270});
        Combo11.Add(i, {kCustomerLeft, top, kCustomerWidth, 300});
        Combo1.Add(i, {kDebitLeft, top, kAccountWidth, 300});
        Text8.Add(i, {kDebitAmountLeft, top, kAmountWidth, 270}).setAlignment(Alignment::Right);
        Combo7.Add(i, {kCreditLeft, top, kAccountWidth, 300});
        Text9.Add(i, {kCreditAmountLeft, top, kAmountWidth, 270}).setAlignment(Alignment::Right);
        Combo8.Add(i, {kBankLeft, top, kBankWidth, 300});
        Combo9.Add(i, {kBranchLeft, top, kBankWidth, 300});
        if (i % 2 == 1)
            for (Control* c : std::initializer_list<Control*>{&Text1[i], &Combo1[i], &Text8[i], &Combo7[i],
                                                              &Text9[i], &Combo8[i], &Combo9[i]})
                c->setBackColor(colors::LightGrey);
    }
    for (TextBox* total : {&Text8.Add(kTotal, {kDebitAmountLeft, LineTop(kLines), kAmountWidth, 270}),
                           &Text9.Add(kTotal, {kCreditAmountLeft, LineTop(kLines), kAmountWidth, 270})}) {
        total->setAlignment(Alignment::Right);
        total->setBackColor(colors::LightGrey);
    }
    Combo2.Add(0, {1440, 1200, 975, 300});
    Combo2.Add(1, {2400, 1200, 735, 300});
    Combo2.Add(2, {3120, 1200, 735, 300});
    Label3.Move(1440, 960, 2415, 255);

    static const struct {
        int index;
        const char* caption;
        int left;
    } kButtons[] = {{0, "入力クリア", 4200}, {1, "登録", 5280}, {2, "更新", 6360},
                    {3, "削除", 7440},       {7, "金額補正", 8520}, {4, "編集", 9600}};
    for (const auto& b : kButtons) Command1.Add(b.index, {b.left, 1080, 975, 375}).setCaption(b.caption);
    Command1.Add(9, {13920, 240, 975, 495}).setCaption("終了");

    Label5.Add(0, {600, 4560, 2415, 255}).setCaption("決算仕訳定型リスト");
    List1.Move(600, 4800, 14535, 1800);
    Label5.Add(1, {600, 6720, 2415, 255}).setCaption("決算仕訳リスト");
    List2.Move(600, 6960, 14535, 3600);
    for (ListBox* list : {&List1, &List2}) list->setFont("ＭＳ ゴシック", 9);

    Command1.OnClick(&Form34::Command1_Click);
    Combo1.OnGotFocus(&Form34::Combo1_GotFocus);
    Combo1.OnLostFocus(&Form34::Combo1_LostFocus);
    Combo7.OnGotFocus(&Form34::Combo7_GotFocus);
    Combo7.OnLostFocus(&Form34::Combo7_LostFocus);
    Text8.OnGotFocus(&Form34::Text8_GotFocus);
    Text9.OnGotFocus(&Form34::Text9_GotFocus);
    Text8.OnLostFocus(&Form34::Text8_LostFocus);
    Text9.OnLostFocus(&Form34::Text9_LostFocus);
    List1.OnClick(&Form34::List1_Click);
    List2.OnClick(&Form34::List2_Click);
}

void Form34::Form_Load() {
    db_ = OpenWindowDatabase();
    settings_ = db_->OpenRecordset("会計設定", RecordsetType::Dynaset);
    taxRates_ = db_->OpenRecordset("Q_消費税率", RecordsetType::Snapshot);
    chart_ = db_->OpenRecordset("Q_勘定科目コード表", RecordsetType::Dynaset);
    accountsInUse_ = db_->OpenRecordset("Q_使用勘定科目表", RecordsetType::Dynaset);
    banksInUse_ = db_->OpenRecordset("Q_使用銀行", RecordsetType::Dynaset);
    branchesInUse_ = db_->OpenRecordset("Q_使用銀行支店", RecordsetType::Dynaset);
    companyBanks_ = db_->OpenRecordset("Q_取引銀行", RecordsetType::Dynaset);
    templates_ = db_->OpenRecordset("Q_決算仕訳定型台帳", RecordsetType::Dynaset);
    journal_ = db_->OpenRecordset("Q_決算仕訳台帳", RecordsetType::Dynaset);
    customers_ = db_->OpenRecordset("Q_取引先管理", RecordsetType::Dynaset);
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    OpenEraRecordset(*db_);
    o::SetFormCaption(*this, *settings_, "決算処理");

    EditModePause pause;
    TaxDate = Now();
    ClearEntryGrid();
    Date end = settings_->DateField("会計期間終了日");
    Combo2[0].setText(Format(end, "yyyy") + "年");
    Combo2[1].setText(Format(end, "mm") + "月");
    Combo2[2].setText(Format(end, "dd") + "日");
    Label3.setCaption(o::FormatEraYear(Shared().EraRecordset, end));
    FillClosingTemplateList();
    FillClosingJournalList();
}

std::int16_t Form34::LookupTaxRate(const DateTime& date) {
    std::int16_t rate = 0;
    Recordset& rs = *taxRates_;
    if (rs.IsEmpty()) return 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rate = static_cast<std::int16_t>(rs.Int("税率"));
        if (DateTime{rs.DateField("日付")} > date) break;
    }
    return rate;
}

void Form34::Command1_Click(int Index) {
    try {
        if (Index == 9) {
            Unload();
            return;
        }
        RunVoucherButton(Index);
    } catch (const DbError& error) {
        Beep();
        MsgBox(std::string(kEventFailedMessage) + "\n" + error.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
    }
}

void Form34::PrintReportHeader(Printer& printer, bool headerFlag, const std::string& title) {
    o::AdvancePrinterLines(printer, 2);
    DateTime now = Now();
    if (!headerFlag) {
        o::AdvancePrinterLines(printer, 1);
        PrintReportLine(printer, kReportLeftColumns,
                        {"【", settings_->Text("事業所名"), "】会計　", title, Format(now, "   yyyy/mm/dd(aaa) hh:mm")});
        o::AddPrinterLineGap(printer);
        o::AdvancePrinterLines(printer, 1);
    }
    PrintReportLine(printer, kReportLeftColumns, {title});
    o::AddPrinterLineGap(printer);
    Date start = settings_->DateField("会計期間開始日"), end = settings_->DateField("会計期間終了日");
    std::string period = now.date > end ? Format(start, "yyyy年mm月dd日から") + Format(end, "yyyy年mm月dd日まで")
                                        : Format(now.date, "yyyy年mm月dd日現在");
    PrintReportLine(printer, kReportLeftColumns, {period});
    o::AddPrinterLineGap(printer);
    PrintReportLine(printer, 100, {"（単位：" + settings_->Text("金額単位") + "）"});
    o::AddPrinterLineGap(printer);
}

void Form34::ReopenRecordset(std::unique_ptr<Recordset>& member, const std::string& source) {
    std::unique_ptr<Recordset> reopened = db_->OpenRecordset(source, RecordsetType::Dynaset);
    member->Close();
    member = std::move(reopened);
}

void Form34::ReopenClosingJournal() {
    ReopenRecordset(journal_, "Q_決算仕訳台帳");
    FillClosingJournalList();
}

}  // namespace zorv
