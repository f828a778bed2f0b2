/*
 * Runs the journal voucher entry window. It offers a ten-line grid of description, customer, debit
 * and credit accounts and amounts, bank and branch, plus a year/month/day date, the voucher kind,
 * a template list and the journal list. The constructor places the controls and binds their
 * handlers; Form_Load then opens the period database and its recordsets, fills the combos and
 * resets the grid, and clicks reach RunButton. The edit flag lives in shared state for every
 * window, and journalRead_ notes the file's data version so that stores made elsewhere are reread,
 * with recalled_ kept only while its voucher's rows are unchanged. Free helpers parse amounts and
 * date parts, describe the tax settings, add seconds and find an unused stamp.
 */
#include "journal/form9.h"

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "journal/code_lookup.h"
#include "journal/consumption_tax.h"
#include "journal/journal_book.h"
#include "journal/month_end_tax.h"
#include "journal/payroll_journal.h"
#include "journal/voucher_rows.h"
#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "platform/ui/window_manager.h"
#include "shell/messages.h"
#include "shell/period_db.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"
#include "shell/window_registry.h"

namespace zorv {

ZORV_REGISTER_WINDOW("Form9", Form9);

namespace {

constexpr VoucherGridColumns kColumns(1200);

int LineTop(int i) {
    return 1680 + 240 * i;
}

std::string DayItem(int day) {
    return Format(static_cast<std::int64_t>(day), kWholeNumber) + "日";
}

}  // namespace

// --- Free helpers ---

std::optional<std::int32_t> ParseAmountText(const std::string& text) {
    // Spaces are trimmed at both ends; text that is only spaces, or empty, is no amount.
    std::size_t pos = 0, end = text.size();
    while (pos < end && text[pos] == ' ') ++pos;
    while (end > pos && text[end - 1] == ' ') --end;
    if (pos == end) return std::nullopt;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    std::string digits;
    bool anyDigit = false, seenPoint = false;
    for (; pos < end; ++pos) {
        char c = text[pos];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            anyDigit = true;
        } else if (c == ',' && !seenPoint) {
            continue;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            digits.push_back('.');
        } else {
            // Any other character rejects the text, including a second point or a sign after the
            // first character.
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Rounded on the decimal text itself, half to even: a binary value would turn
    // "1.49999999999999999" into 1.5 and "2.5000000000000001" into 2.5.
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    long long value = 0;
    for (char c : whole) {
        value = value * 10 + (c - '0');
        // The cap lets 2147483648, the magnitude of the smallest int32, through before the sign is
        // applied, and stops longer digit runs before they can overflow.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (!fraction.empty()) {
        const char first = fraction[0];
        const bool restZero = fraction.find_first_not_of('0', 1) == std::string::npos;
        // Half to even on the first fraction digit and the rest. "2.5" stays 2, "3.5" becomes 4,
        // "2.50001" becomes 3 and "2.4" stays 2.
        if (first > '5' || (first == '5' && (!restZero || value % 2 == 1))) ++value;
    }
    // Rounding acted on the magnitude, so "-2.5" gives -2 and "-3.5" gives -4.
    if (negative) value = -value;
    // "2147483647.6" rounds up to 2147483648 and is rejected here, while "-2147483648" is
    // accepted.
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Reads the digits after leading spaces up to the first non-digit. "2024年" gives 2024, "年" or ""
// gives 0.
int LeadingNumber(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        if (value > 99999) return 0;  // no part of a date is that long
    }
    return static_cast<int>(value);
}

std::string TaxSettingsText(int rate, const std::string& filingKind, const std::string& method,
                            bool automaticTax, const std::string& rounding, bool wordsWhenExempt) {
    // Example: rate 10 with kind "3", method "1", automatic tax and rounding "2" gives 消費税：10%
    // 原則課税、外税、消費税自動計算、四捨五入. Codes outside the listed ones add nothing.
    std::string text = "消費税：" + Format(static_cast<std::int64_t>(rate), kWholeNumber) + "% ";
    if (filingKind == "1") text += "免税";
    if (filingKind == "2") text += "簡易課税";
    if (filingKind == "3") text += "原則課税";
    // An exempt filing stops after 免税 unless the caller asks for the remaining words.
    if (filingKind == "1" && !wordsWhenExempt) return text;
    if (method == "1") text += "、外税";
    if (method == "2") text += "、内税";
    if (method == "3") text += "、別途入力";
    if (method == "4") text += "、計算なし";
    text += automaticTax ? "、消費税自動計算" : "、手計算";
    if (rounding == "1") text += "、端数切捨て";
    if (rounding == "2") text += "、四捨五入";
    if (rounding == "3") text += "、切り上げ";
    return text;
}

std::string TaxSettingsText(int rate, const Recordset& settings, bool wordsWhenExempt) {
    // Reads the settings recordset's current row.
    return TaxSettingsText(rate, settings.Text("申告区分"), settings.Text("処理方法"), settings.Bool("消費税計算"),
                           settings.Text("端数処理"), wordsWhenExempt);
}

DateTime AddSeconds(const DateTime& when, long long seconds) {
    // Days from the civil date (proleptic Gregorian), then back.
    auto daysFromCivil = [](long long y, long long m, long long d) {
        // January and February count to the previous year, so a leap day falls at the end of the
        // shifted year.
        y -= m <= 2;
        long long era = (y >= 0 ? y : y - 399) / 400;
        long long yoe = y - era * 400;
        long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    };
    long long total = daysFromCivil(when.date.year, when.date.month, when.date.day) * 86400 +
                      when.hour * 3600LL + when.minute * 60LL + when.second + seconds;
    // Floor division, so a total before the zero day still leaves a rest from 0 to 86399.
    long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    long long rest = total - days * 86400;
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp + (mp < 10 ? 3 : -9);
    // Months 1 and 2 move back to the next civil year. For example, 12-31 23:59:59 plus one second
    // gives 01-01 00:00:00 of the next year.
    long long y = yoe + era * 400 + (m <= 2);
    DateTime result;
    result.date = Date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest / 60 % 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

std::string NextFreeStamp(Database& db, const std::string& source, const std::string& field, DateTime from) {
    // The table and field names are spliced in double quotes, and the stamp is bound as the
    // parameter.
    const std::string sql = "SELECT 1 FROM \"" + source + "\" WHERE \"" + field + "\" = ? LIMIT 1";
    // The loop ends only on a stamp that no row of `source` holds, stepping one second per taken
    // stamp.
    for (;;) {
        std::string stamp = Format(from, "yymmddhhmmss");
        if (db.QueryValue(sql, {stamp}).IsNull()) return stamp;
        from = AddSeconds(from, 1);
    }
}

// --- Layout ---

Form9::Form9(WindowContext& context) : Window(context, "Form9") {
    // Laid out in the constructor so that every control and handler exists before Form_Load fills
    // them.
    Layout();
}

void Form9::Layout() {
    setDesignSize(15360, 10800);
    setKeyPreview(true);
    setWindowState(WindowState::Maximized);
    const Font title{"ＭＳ Ｐゴシック", 9.75, false};

    PlaceVoucherGridHeadings(Label2, kColumns, 1440);
    StyleColumnHeading(Label2.Add(0, {1200, 1080, 495, 255}), "日付");

    // These are the Label4 indices of the line numbers; indices 0, 1 and 12 of Label4 serve the
    // list heading and the two totals below.
    static const int kLineLabels[kLines] = {6, 5, 2, 3, 4, 7, 8, 9, 10, 11};
    for (int i = 0; i < kLines; ++i) {
        int top = LineTop(i);
        Text1.Add(i, {kColumns.description, top, kColumns.kDescriptionWidth, 270});
        Combo11.Add(i, {kColumns.customer, top, kColumns.kCustomerWidth, 300});
        Combo1.Add(i, {kColumns.debit, top, kColumns.kAccountWidth, 300});
        Text8.Add(i, {kColumns.debitAmount, top, kColumns.kAmountWidth, 270}).setAlignment(Alignment::Right);
        Combo7.Add(i, {kColumns.credit, top, kColumns.kAccountWidth, 300});
        Text9.Add(i, {kColumns.creditAmount, top, kColumns.kAmountWidth, 270}).setAlignment(Alignment::Right);
        Combo8.Add(i, {kColumns.bank, top, kColumns.kBankWidth, 300});
        Combo9.Add(i, {kColumns.branch, top, kColumns.kBankWidth, 300});
        Label4.Add(kLineLabels[i], {840, top, 255, 255}).setCaption(std::to_string(i + 1));
        // Odd lines are shaded to tell the lines apart, except the customer combo, which takes the
        // button face colour.
        if (i % 2 == 1) {
            for (Control* c : std::initializer_list<Control*>{&Text1[i], &Combo1[i], &Text8[i], &Combo7[i],
                                                              &Text9[i], &Combo8[i], &Combo9[i]})
                c->setBackColor(colors::LightGrey);
            Combo11[i].setBackColor(colors::ButtonFace);
        }
    }
    // The kTotal index holds the debit and credit totals at 4080, below the last line.
    Text8.Add(kTotal, {kColumns.debitAmount, 4080, kColumns.kAmountWidth, 270});
    Text9.Add(kTotal, {kColumns.creditAmount, 4080, kColumns.kAmountWidth, 270});
    for (TextBox* total : {&Text8[kTotal], &Text9[kTotal]}) {
        total->setAlignment(Alignment::Right);
        total->setBackColor(colors::LightGrey);
    }
    Label4.Add(1, {7080, 4200, 615, 255}).setCaption("合計");
    Label4.Add(12, {10200, 4200, 615, 255}).setCaption("合計");

    Combo2.Add(0, {1680, 1080, 975, 300});
    Combo2.Add(1, {2640, 1080, 735, 300});
    Combo2.Add(2, {3360, 1080, 735, 300});
    Label3.Move(1680, 840, 2415, 255);
    Label3.setFont(title);
    Label10.Move(1080, 120, 7215, 255);
    Label10.setFont("ＭＳ Ｐゴシック", 9.75, true);
    static const char* kKinds[] = {"振替伝票", "入金伝票", "出金伝票"};
    for (int k = 0; k < 3; ++k) Option8.Add(k, {1080 + 1200 * k, 480, 1095, 180}).setCaption(kKinds[k]);
    // A new window starts as 振替伝票, the kind that Option8_Click leaves alone.
    Option8[0].setValue(true);
    Label1.Move(4800, 480, 855, 255);
    Label6.Move(6960, 480, 1335, 375);
    Label6.setCaption("仕訳入力");
    Label6.setFont("ＭＳ Ｐゴシック", 12, true);
    Label6.setForeColor(colors::Blue);

    struct Button {
        int index;
        const char* caption;
        Geometry place;
    };
    static const Button kButtons[] = {
        {0, "入力クリア", {4200, 960, 975, 375}},
        {1, "登録", {5280, 960, 975, 375}},
        {2, "更新", {6360, 960, 975, 375}},
        {3, "削除", {7440, 960, 975, 375}},
        {7, "金額補正", {8520, 960, 975, 375}},
        {10, "定型仕訳登録", {12120, 960, 1335, 375}},
        {6, "役員報酬、給与仕訳自動登録", {8520, 240, 1335, 495}},
        {11, "賞与仕訳自動登録", {9960, 240, 1335, 495}},
        // Beside 金額補正, clear of 印刷 (shown under 内税 only).
        {8, "月末消費税仕訳登録（内税）", {9600, 960, 2400, 375}},
        {5, "印刷", {11760, 240, 975, 495}},
        {4, "編集", {12840, 240, 975, 495}},
        {9, "終了", {13920, 240, 975, 495}},
    };
    // Each button's array index is what RunButton switches on; the screen order differs from the
    // index order.
    for (const Button& b : kButtons) Command1.Add(b.index, b.place).setCaption(b.caption);
    Check1.Move(13560, 1080, 1575, 255);
    Check1.setCaption("金額を０で登録");

    Label4.Add(0, {1200, 4200, 1455, 255}).setCaption("仕訳定型リスト");
    Label4[0].setFont(title);
    List1.Move(1200, 4440, 13935, 2040);
    Label5.Add(1, {120, 6480, 1335, 255}).setCaption("仕訳帳");
    Label5[1].setFont(title);
    List2.Move(120, 6720, 15015, 3660);
    for (ListBox* list : {&List1, &List2}) {
        list->setBackColor(colors::ButtonFace);
        list->setFont("ＭＳ ゴシック", 9);
    }

    Command1.OnClick(&Form9::Command1_Click);
    Combo2.OnLostFocus(&Form9::Combo2_LostFocus);
    Combo2.OnGotFocus(&Form9::Combo2_GotFocus);
    Option8.OnClick(&Form9::Option8_Click);
    Text1.OnGotFocus(&Form9::Text1_GotFocus);
    Text8.OnGotFocus(&Form9::Text8_GotFocus);
    Text9.OnGotFocus(&Form9::Text9_GotFocus);
    Text8.OnLostFocus(&Form9::Text8_LostFocus);
    Text9.OnLostFocus(&Form9::Text9_LostFocus);
    Combo1.OnGotFocus(&Form9::Combo1_GotFocus);
    Combo7.OnGotFocus(&Form9::Combo7_GotFocus);
    Combo1.OnLostFocus(&Form9::Combo1_LostFocus);
    Combo7.OnLostFocus(&Form9::Combo7_LostFocus);
    List1.OnClick(&Form9::List1_Click);
    List2.OnClick(&Form9::List2_Click);
}

// --- Load ---

void Form9::Form_Load() {
    try {
        // A DbError from any open or read here closes the window after the message.
        OpenAndFill();
    } catch (const DbError& error) {
        // A period file that is missing, locked or not one of ours: say so and close.
        Beep();
        MsgBox(std::string("会計データを開けませんでした。\n") + error.what(), MsgButtons::Ok, {},
               MsgIcon::Critical);
        Unload();
    }
}

void Form9::Form_Shown() {
    // The notice is shown only when the call returns a text. It uses db_ and settings_, which
    // Form_Load opened.
    if (auto notice = NextPeriodExistsNotice(db_->path(), *settings_))
        MsgBox(*notice, MsgButtons::Ok, {}, MsgIcon::Exclamation);
}

// Order matters. The settings and rates come before the journal; chart_ before the tax account
// codes; the in-use recordsets and customers_ before the combos; settings, rates and the era
// recordset before InitEntryScreen shows the tax line and era year.
void Form9::OpenAndFill() {
    db_ = OpenWindowDatabase();
    settings_ = db_->OpenRecordset("会計設定", RecordsetType::Snapshot);
    taxRates_ = db_->OpenRecordset("Q_消費税率", RecordsetType::Snapshot);
    chart_ = db_->OpenRecordset("Q_勘定科目コード表", RecordsetType::Snapshot);
    accountsInUse_ = db_->OpenRecordset("Q_使用勘定科目表", RecordsetType::Snapshot);
    banksInUse_ = db_->OpenRecordset("Q_使用銀行", RecordsetType::Snapshot);
    branchesInUse_ = db_->OpenRecordset("Q_使用銀行支店", RecordsetType::Snapshot);
    companyBanks_ = db_->OpenRecordset("Q_取引銀行", RecordsetType::Snapshot);
    ReadJournalAndTemplates();
    customers_ = db_->OpenRecordset("Q_取引先管理", RecordsetType::Dynaset);
    history_ = db_->OpenRecordset("Q_仕訳変更履歴", RecordsetType::Dynaset);
    OpenEraRecordset(*db_);
    InitCaptionAndTaxAccounts("仕訳入力");
    FillEntryCombos();
    InitEntryScreen();
    // Edit mode is one for all windows: left on by another (the setup window closed in edit
    // mode), the entry lines open with it and the button offers to end it.
    ShowEditMode(Shared().EditEnabled);
}

void Form9::InitCaptionAndTaxAccounts(const std::string& title) {
    o::SetFormCaption(*this, *settings_, title);
    static const char* kNames[] = {"仮払消費税", "買掛金", "現金", "未払消費税", "売掛金"};
    // TaxJournalAccountCodes follows the order of kNames: index 0 is 仮払消費税 through index 4, 売掛金.
    for (int k = 0; k < 5; ++k) TaxJournalAccountCodes[k] = LookupAccountCode(*chart_, kNames[k]);
}

namespace {

// One field of every row of `rs`, in its order.
std::vector<std::string> ReadColumn(Recordset& rs, const char* field) {
    std::vector<std::string> texts;
    const int index = rs.FieldIndex(field);
    // An empty recordset yields an empty list, and its combos are cleared with no items.
    for (rs.MoveFirst(); !rs.IsEmpty() && !rs.Eof(); rs.MoveNext()) texts.push_back(rs.Text(index));
    return texts;
}

void FillCombo(ComboBox& combo, const std::vector<std::string>& items) {
    combo.Clear();
    for (const std::string& item : items) combo.AddItem(item);
}

}  // namespace

// Fills the combos of the ten lines. The date combos get last year and this year, the twelve
// months and the days of the current month, for example 28 for 2月 of a common year.
void FillEntryCombos(const EntryGridCombos& combos, const EntryComboSources& sources, const DateTime& now) {
    // The recordsets are read once; every line's combos get the same items.
    const std::vector<std::string> banks = ReadColumn(sources.banksInUse, "銀行名");
    const std::vector<std::string> branches = ReadColumn(sources.branchesInUse, "支店名");
    const std::vector<std::string> customers = ReadColumn(sources.customers, "取引先名");
    const AccountNamesBySide accounts = ReadAccountNamesBySide(sources.accountsInUse);
    for (int i = 0; i < 10; ++i) {
        FillCombo(combos.banks[i], banks);
        FillCombo(combos.branches[i], branches);
        FillCombo(combos.debitAccounts[i], accounts.debit);
        FillCombo(combos.creditAccounts[i], accounts.credit);
        FillCombo(combos.customers[i], customers);
    }
    ControlArray<ComboBox>& date = combos.dateParts;
    date[0].Clear();
    date[0].AddItem(Format(static_cast<std::int64_t>(now.date.year - 1), "0000") + "年");
    date[0].AddItem(Format(static_cast<std::int64_t>(now.date.year), "0000") + "年");
    date[1].Clear();
    for (int m = 1; m <= 12; ++m) date[1].AddItem(Format(static_cast<std::int64_t>(m), kWholeNumber) + "月");
    date[2].Clear();
    int days = DaysOfMonth(now.date.year, now.date.month);
    for (int d = 1; d <= days; ++d) date[2].AddItem(DayItem(d));
}

void Form9::FillEntryCombos() {
    zorv::FillEntryCombos({Combo1, Combo7, Combo11, Combo8, Combo9, Combo2},
                          {*banksInUse_, *branchesInUse_, *customers_, *accountsInUse_}, Now());
}

void Form9::InitEntryScreen() {
    SharedState& shared = Shared();
    EditModePause pause;
    // Lines start disabled; OpenAndFill then calls ShowEditMode, which sets them for the current
    // edit mode.
    LockLines();
    Label1.setCaption("");
    DateTime now = Now();
    ShowTaxSettings();
    ClearEntryGrid();
    VoucherDate = now;
    ShowDateInCombos(Combo2, now.date);
    Label3.setCaption(o::FormatEraYear(shared.EraRecordset, now.date));
    FillTemplateList();
    FillJournalList();
}

// --- Grid ---

void Form9::ClearEntryGrid() {
    grid_.Clear();
    if (Option8[1].Value()) Combo1[0].setText("現金");
    if (Option8[2].Value()) Combo7[0].setText("現金");
    Text8[0].setText("0");
    Text9[0].setText("0");
    MarkEntryStored(false);
}

void Form9::RecalcGridTotals() {
    grid_.RecalcTotals();
}

EditModeBoxes Form9::EntryLines() {
    return EditModeBoxes{.boxes = grid_.BoxesOfLines(kLines), .lock = EditLock::Disable};
}

void Form9::LockLines() {
    for (Control* c : EntryLines().boxes) c->setEnabled(false);
}

bool Form9::DataCheck() {
    if (Text1[0].Text().empty()) return true;
    if (Combo1[0].Text().empty() && Combo7[0].Text().empty()) return true;
    for (int k = 0; k < kLines; ++k) {
        DebitAmounts[k] = 0;
        CreditAmounts[k] = 0;
    }
    for (int k = 0; k < kLines; ++k) {
        // The first line missing any of the five fields ends the read, and it and later lines keep
        // amount 0. An amount that does not parse also counts as 0.
        if (Text1[k].Text().empty() || Combo1[k].Text().empty() || Combo7[k].Text().empty() ||
            Text8[k].Text().empty() || Text9[k].Text().empty())
            break;
        DebitAmounts[k] = ParseAmountText(Text8[k].Text()).value_or(0);
        CreditAmounts[k] = ParseAmountText(Text9[k].Text()).value_or(0);
    }
    return false;
}

std::optional<Date> Form9::ComboDate() const {
    return DateFromComboTexts(Combo2[0].Text(), Combo2[1].Text(), Combo2[2].Text());
}

void Form9::RefillDayList() {
    int year = LeadingNumber(Combo2[0].Text());
    int month = LeadingNumber(Combo2[1].Text());
    int days = DaysOfMonth(year, month);
    // A missing month, for example with LeadingNumber giving 0, leaves the day list as it is.
    if (days == 0) return;  // no month to count the days of: the list stays as it is
    std::string dayText = Combo2[2].Text();
    Combo2[2].Clear();
    for (int d = 1; d <= days; ++d) Combo2[2].AddItem(DayItem(d));
    // Example: 2023年 2月 29日 gives 28 days, so the day text becomes 28日.
    if (LeadingNumber(dayText) > days) dayText = Format(static_cast<std::int64_t>(days), "00") + "日";
    Combo2[2].setText(dayText);
}

void Form9::Combo2_LostFocus(int Index) {
    // An empty combo changes neither the day list nor the voucher date.
    if (Combo2[Index].Text().empty()) return;
    // The year counts as much as the month: 2月29日 must not survive a change to a common year.
    if (Index == 0 || Index == 1) RefillDayList();
    // Only a complete date moves VoucherDate and the era label; a partial one leaves both as they
    // were.
    if (auto date = ComboDate()) {
        VoucherDate = DateTime{*date};
        Label3.setCaption(o::FormatEraYear(Shared().EraRecordset, *date));
    }
}

void Form9::Option8_Click(int Index) {
    // Ignored outside edit mode, while a template or journal line is selected, and for 振替伝票.
    if (!Shared().EditEnabled || List1.ListIndex() >= 0 || List2.ListIndex() >= 0 || Index == 0) return;
    // The kind's cash account on an untouched voucher is no typing of the user's.
    const bool untouched = !grid_.ChangedSinceStored();
    if (Index == 1) {
        Combo1[0].setText("現金");
        Combo7[0].setText("");
    } else {
        Combo1[0].setText("");
        Combo7[0].setText("現金");
    }
    // The kind's cash account on an untouched voucher is marked stored again, so it does not count
    // as the user's change.
    if (untouched) grid_.RemarkStored();
}

void Form9::Text8_LostFocus(int Index) {
    grid_.EnterAmount(Index, true);
}
void Form9::Text9_LostFocus(int Index) {
    grid_.EnterAmount(Index, false);
}

void Form9::Combo1_LostFocus(int Index) {
    grid_.ResolveAccount(Index, true);
}
void Form9::Combo7_LostFocus(int Index) {
    grid_.ResolveAccount(Index, false);
}

void Form9::ShowTaxSettings() {
    // Uses today's rate as a taxable, non-simplified account, for display only.
    const int rate = LookupTaxRate(*taxRates_, Now().date, true, false);
    Label10.setCaption(TaxSettingsText(rate, *settings_));
    // The month-end 内税 button shows only when 処理方法 is "2".
    Command1[8].setVisible(settings_->Text("処理方法") == "2");
}

void Form9::RereadTaxSettings() {
    // A file that another program holds keeps the settings read last, without a wait: the write
    // that may follow waits for it, once.
    try {
        WithoutLockWait refreshOnly(*db_);
        // Settings and rates are replaced together, so the shown rate and rounding come from one
        // read.
        std::tie(settings_, taxRates_) = ReadSettingsAndRates(*db_, RecordsetType::Snapshot);
    } catch (const DbError&) {
        return;
    }
    // A failed reread returns above and leaves the label as it was.
    ShowTaxSettings();
}

std::optional<std::int64_t> Form9::TaxLineAmount(int index, bool debit, std::int64_t base) {
    RereadTaxSettings();
    std::optional<Date> date = ComboDate();
    if (!date) return std::nullopt;  // no voucher date, no rate: the line is left as it is
    // The tax line's rate follows the account on the line above it, on the same side.
    const std::string& previous = debit ? Combo1[index - 1].Text() : Combo7[index - 1].Text();
    bool taxable = false, simplified = false;
    if (!LookupAccountCode(*chart_, previous).empty()) {
        // Taxable and simplified are read from chart_'s current row after the lookup finds the
        // account; an unknown account gives no tax.
        taxable = chart_->Bool("消費税");
        simplified = chart_->Bool("簡易課税");
    }
    // Example: a base of 5000 at 10% with rounding "1" gives 500.
    return CalcTaxExclusive(*taxRates_, *settings_, *date, static_cast<std::int32_t>(base), taxable, simplified);
}

void Form9::CorrectAmounts() {
    grid_.CorrectLineZero();
}

void Form9::ToggleEdit() {
    SharedState& shared = Shared();
    // The flag is shared, so other windows see the new mode when they show it.
    shared.EditEnabled = !shared.EditEnabled;
    ShowEditMode(shared.EditEnabled);
}

void Form9::ShowEditMode(bool editing) {
    zorv::ShowEditMode(Command1[4], EntryLines(), editing);
}

void Form9::Form_Activate() {
    // On each activation the amount in focus is taken, the edit mode is shown again, and stores
    // made by other windows are followed.
    grid_.TakeFocusedAmount();
    ShowEditMode(Shared().EditEnabled);
    FollowOtherWindows(false);
}

void Form9::FollowOtherWindows(bool beforeAction) {
    // Nothing is read when nothing was stored: one look at the file's data version.
    if (!db_) return;
    bool kept = true;
    // Returns false when the data version is unchanged and nothing was reread; the callback
    // records whether the recall survived.
    if (!journalRead_.RereadIfChanged(host(), *db_, [this, &kept] { kept = RereadKeepingRecall(); }, {}, beforeAction))
        return;
    // Said once the file is no longer held by the read.
    if (!kept) SayRecallLetGo();
}

// --- Focus ---

void Form9::Text1_GotFocus(int Index) {
    if (Shared().EditEnabled) Text1[Index].SelectAll();
}
void Form9::Text8_GotFocus(int Index) {
    grid_.AmountGotFocus(Index, true);
}
void Form9::Text9_GotFocus(int Index) {
    grid_.AmountGotFocus(Index, false);
}
void Form9::Combo2_GotFocus(int Index) {
    if (Shared().EditEnabled) Combo2[Index].SelectAll();
}
void Form9::Combo1_GotFocus(int Index) {
    grid_.AccountGotFocus(Index, true);
}
void Form9::Combo7_GotFocus(int Index) {
    grid_.AccountGotFocus(Index, false);
}

// --- Buttons ---

void Form9::Command1_Click(int Index) {
    try {
        // Only a DbError is caught here. RunJournalAction handles its own failures after its first
        // read.
        RunButton(Index);
    } catch (const DbError& error) {
        ReportFailure(error);
    }
}

void Form9::RunButton(int Index) {
    switch (Index) {
        case 0:
            // Buttons that change the grid or file first ask EditModeOrSay; 編集, 金額補正, 終了 and the
            // journal actions run in either mode.
            if (EditModeOrSay(*this)) ClearEntryGrid();
            break;
        case 1:
            if (EditModeOrSay(*this)) RegisterVoucher();
            break;
        case 2:
            if (EditModeOrSay(*this)) UpdateVoucher();
            break;
        case 3:
            if (EditModeOrSay(*this)) DeleteVoucher();
            break;
        case 4:
            ToggleEdit();
            break;
        case 5:
        case 6:
        case 8:
        case 11:
            RunJournalAction(Index);
            break;
        case 7:
            CorrectAmounts();
            break;
        case 9:
            Unload();
            break;
        case 10:
            if (EditModeOrSay(*this)) SaveTemplate();
            break;
        default:
            break;
    }
}

JournalWindowContext Form9::JournalContext() {
    // The reread replaces settings_ and taxRates_, so the context must be built after it to refer
    // to the current ones.
    RereadTaxSettings();  // before the context holds them
    return JournalWindowContext{host(),
                                *db_,
                                *settings_,
                                *taxRates_,
                                *chart_,
                                *accountsInUse_,
                                *templates_,
                                *journal_,
                                Shared().ProgramFolder,
                                [this] { ReopenJournalKeepingRecall(); }};
}

// The print and the automatic journals ask their own question and reopen the journal when
// they have run. They act on the file as it is: what another window or another copy of the
// program stored since the last read is read first (a read that fails is reported as the
// button's failure, and nothing runs).
void Form9::RunJournalAction(int index) {
    // A failed read throws from here, before the action runs, to Command1_Click, which reports it.
    FollowOtherWindows(true);
    try {
        switch (index) {
            case 5:
                RunJournalBookPrint(JournalContext());
                break;
            case 6:
                RunSalaryJournal(JournalContext());
                break;
            case 8:
                RunMonthEndTaxJournal(JournalContext());
                break;
            case 11:
                RunBonusJournal(JournalContext());
                break;
            default:
                break;
        }
    } catch (const std::exception& error) {
        ReportFailure(error);
        // After any failure the journal is reread, keeping the recall only if its rows are
        // unchanged.
        ReopenJournalKeepingRecall();
    }
}

void Form9::ReportFailure(const std::exception& error) {
    Beep();
    MsgBox(std::string(kEventFailedMessage) + "\n" + error.what(), MsgButtons::Ok, {}, MsgIcon::Critical);
}

void Form9::ReportDbFailure(const std::exception& error) {
    Beep();
    MsgBox(std::string("データベースに書き込めませんでした。変更は保存されていません。\n") + error.what(),
           MsgButtons::Ok, {}, MsgIcon::Critical);
}

void Form9::ReopenRecordset(std::unique_ptr<Recordset>& member, const std::string& source) {
    // Opened before the old one closes: a reopen that fails (a lock that outlasts the wait)
    // leaves the window with the rows it showed, not with a closed recordset.
    std::unique_ptr<Recordset> reopened = db_->OpenRecordset(source, RecordsetType::Dynaset);
    // member is null on the first open, and there is then nothing to close.
    if (member) member->Close();
    member = std::move(reopened);
}

void Form9::ReadJournalAndTemplates() {
    // Noted before the read: a write that lands while it reads is read again next time. A read
    // that fails (a file another program holds) is no read: the version stays the one before.
    const FileReadVersion before = journalRead_;
    // The file version is noted before the read; a write that lands during the read leaves it
    // stale, so the next check reads again.
    journalRead_.Note(*db_);
    try {
        // The new journal is opened before the old one closes, as in ReopenRecordset, so a failed
        // open keeps the old rows.
        std::unique_ptr<Recordset> journal = db_->OpenRecordset("Q_仕訳台帳", RecordsetType::Dynaset);
        ReopenRecordset(templates_, "Q_仕訳定型台帳");
        if (journal_) journal_->Close();
        journal_ = std::move(journal);
    } catch (...) {
        // On failure the earlier version is restored, so the next check still sees the change, and
        // the error goes on to the caller.
        journalRead_ = before;
        throw;
    }
}

void Form9::ReopenJournal() {
    BusyCursor busy(host());
    const int top = List2.TopIndex();
    // The scroll position and the shown template are captured before the reread and given back
    // after the lists refill.
    const std::optional<ShownTemplate> shown = ShownTemplateAsRead();
    ReadJournalAndTemplates();
    FillJournalList();
    List2.setTopIndex(top);
    RefillTemplateList(shown);
}

namespace {

constexpr const char* kRecalledVoucherChanged = "呼び出していた仕訳がほかの画面で変更または削除されたため、";
constexpr const char* kGridKept = "入力中の内容はそのまま残してあります（登録すると新しい仕訳として登録されます）";

}  // namespace

void Form9::ReopenJournalKeepingRecall() {
    if (!RereadKeepingRecall()) SayRecallLetGo();
}

bool Form9::RereadKeepingRecall() {
    // Copied before ReopenJournal, which refills the list that the recall points into.
    const RecalledVoucher kept = recalled_;
    ReopenJournal();
    if (kept.number.empty()) return true;
    // Rows that differ mean the voucher was changed or deleted elsewhere; the recall is not
    // restored, and false tells the caller to say so.
    if (HeldVoucherRows(*journal_, kept.number) != kept.rows) return false;
    recalled_ = kept;
    // The voucher's line can move after a reread, so it is found again by its 伝票番号.
    recalled_.line = FirstLineOfGroup(*journal_, "伝票番号", kept.number);
    List2.SelectWithoutClick(recalled_.line);
    return true;
}

void Form9::RefuseChangedVoucher(const std::string& action) {
    // Changed or deleted in another window or another copy of the program since the recall:
    // 更新 would write the grid over what was stored there, 削除 take it, or bring back rows
    // deleted there. The transaction has rolled back when this runs from inside it.
    Beep();
    // `action` is a verb stem such as 更新 that joins しませんでした.
    MsgBox(std::string(kRecalledVoucherChanged) + action + "しませんでした\n仕訳リストを読み直して、選択を外しました　" +
           kGridKept);
    ReopenJournal();
}

void Form9::SayRecallLetGo() {
    // Stored over or deleted in another window since the recall: 更新 would write the grid over
    // what that window stored, so the voucher is no longer the one they act on.
    MsgBoxOverWindow(std::string(kRecalledVoucherChanged) + "仕訳リストの選択を外しました\n" + kGridKept,
                     MsgIcon::Exclamation, true);
}

void Form9::FollowStoredVoucher() {
    // A journal that does not know its source order, or a file changed elsewhere since the last
    // read, is reread whole.
    if (!journal_->KnowsSourceOrder() || journalRead_.Changed(*db_)) {
        ReopenJournal();
        return;
    }
    try {
        // Only the rows just written are followed into List2, without a whole read.
        FollowWrittenRows(List2, *journal_);
    } catch (const DbError&) {
        ReopenJournal();  // the voucher is stored: the list shows it from a whole read
        return;
    }
    // As a refill leaves it: no line selected, no voucher recalled.
    List2.SelectWithoutClick(-1);
    recalled_ = {};
}

std::unique_ptr<Window> MakeForm9(WindowContext& context) {
    // A fresh window for each call, built with the given context.
    return std::make_unique<Form9>(context);
}

void RegisterForm9(WindowManager& windows) {
    // Lets the window manager create the window by the name "Form9" through MakeForm9.
    windows.Register("Form9", MakeForm9);
}

}  // namespace zorv
