// Form31, tab "会社基本情報": the company data, the period number and the three dates of the
// fiscal period, each stored in 会計設定 when its box is left in edit mode.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "journal/form9.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "setup/setup_lists.h"
#include "shell/messages.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

using namespace setup;

namespace {

constexpr const char* kUnknownDate = "yy/mm/dd";

// The company boxes Text11(0..12) and their fields and captions.
struct CompanyField {
    const char* field;
    const char* caption;
};
constexpr CompanyField kCompanyFields[] = {
    {"法人番号", "法人番号"},     {"フリガナ", "ﾌﾘｶﾞﾅ"},         {"事業所名", "事業所名"},
    {"郵便番号", "郵便番号"},     {"住所1", "住所１"},           {"住所2", "住所２"},
    {"電話番号", "電話番号"},     {"FAX番号", "FAX番号"},        {"事業種目", "事業種目"},
    {"所轄税務署", "所轄税務署"}, {"事業主役職名", "事業主役職名"}, {"事業主氏名", "事業主氏名"},
    {"会社Eメール", "Eメールアドレス"}};
constexpr int kCompanyFieldCount = 13;
constexpr int kHiddenRegistrationBox = 13;

int CharCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string YearText(const Date& date) {
    return Format(date, "yyyy") + "年";
}
std::string MonthText(const Date& date) {
    return Format(date, "mm") + "月";
}
std::string DayText(const Date& date) {
    return Format(date, "dd") + "日";
}

// A date `days` days after `date` (before it for a negative count); a day past the end of its
// month counts on into the next (the 29th of February of a common year is the 1st of March).
Date DaysAfter(const Date& date, int days) {
    using namespace std::chrono;
    const sys_days moved = sys_days(year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                                   day{static_cast<unsigned>(date.day)}}) +
                           std::chrono::days{days};
    const year_month_day ymd{moved};
    return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The last day of the year that begins on `start`, and the first day of the year that ends on `end`.
Date YearEndFrom(const Date& start) {
    return DaysAfter(Date{start.year + 1, start.month, start.day}, -1);
}
Date YearStartTo(const Date& end) {
    Date before = DaysAfter(end, 1);
    return DaysAfter(Date{before.year - 1, before.month, before.day}, 0);
}

// A fiscal period runs forward and lasts one year at the most.
bool IsSoundPeriod(const Date& start, const Date& end) {
    return start <= end && end <= YearEndFrom(start);
}

}  // namespace

void Form31::PlaceCompanyPage() {
    auto onPage = [this](Control& c) { c.SetContainer(SSTab1, kCompanyPage); };
    constexpr int kCaptionLeft = 480, kBoxLeft = 2280, kRowTop = 720, kRowStep = 420;
    for (int i = 0; i < kCompanyFieldCount; ++i) {
        const int top = kRowTop + kRowStep * i;
        Label& caption = Label4.Add(20 + i, {kCaptionLeft, top + 30, 1680, 255});
        caption.setCaption(kCompanyFields[i].caption);
        onPage(caption);
        onPage(Text11.Add(i, {kBoxLeft, top, i == 4 || i == 5 ? 6000 : 4800, 300}));
    }
    // The registration number box is kept with its caption and never shown.
    Label& hiddenCaption = Label4.Add(20 + kHiddenRegistrationBox, {kCaptionLeft, 6240, 1680, 255});
    hiddenCaption.setCaption("登録番号");
    hiddenCaption.setVisible(false);
    onPage(hiddenCaption);
    TextBox& hidden = Text11.Add(kHiddenRegistrationBox, {kBoxLeft, 6210, 4800, 300});
    hidden.setVisible(false);
    onPage(hidden);

    constexpr int kRightCaption = 9360, kRightBox = 10920;
    auto caption = [&](int index, const char* text, const Geometry& place) {
        Label& label = Label4.Add(index, place);
        label.setCaption(text);
        onPage(label);
    };
    caption(2, "会計年度", {kRightCaption, 750, 1440, 255});
    caption(3, "第", {kRightBox - 300, 750, 255, 255});
    onPage(Text7.Add(0, {kRightBox, 720, 720, 300}));
    Text7[0].setAlignment(Alignment::Right);
    caption(4, "期", {kRightBox + 780, 750, 255, 255});

    caption(5, "会計期間", {kRightCaption, 1350, 1440, 255});
    caption(6, "決算報告日", {kRightCaption, 2370, 1440, 255});
    struct DateRow {
        ControlArray<ComboBox>& boxes;
        int label;
        int top;
    };
    DateRow rows[] = {{Combo12, 0, 1320}, {Combo13, 1, 1740}, {Combo3, 14, 2340}};
    for (DateRow& row : rows) {
        onPage(row.boxes.Add(0, {kRightBox, row.top, 1080, 300}));
        onPage(row.boxes.Add(1, {kRightBox + 1140, row.top, 780, 300}));
        onPage(row.boxes.Add(2, {kRightBox + 1980, row.top, 780, 300}));
        Label& era = Label4.Add(row.label, {kRightBox + 2820, row.top + 30, 1680, 255});
        era.setCaption(kUnknownDate);
        onPage(era);
    }
    caption(7, "～", {kRightBox - 300, 1770, 255, 255});

    Text11.OnLostFocus(&Form31::Text11_LostFocus);
    Text7.OnLostFocus(&Form31::Text7_LostFocus);
    Combo12.OnLostFocus(&Form31::Combo12_LostFocus);
    Combo13.OnLostFocus(&Form31::Combo13_LostFocus);
    Combo3.OnLostFocus(&Form31::Combo3_LostFocus);
}

// --- Screen fill ---

void Form31::ShowCompanyData() {
    for (int i = 0; i < kCompanyFieldCount; ++i) Text11[i].setText(settings_->Text(kCompanyFields[i].field));
    const std::int64_t period = settings_->Int64("会計年度");
    Text7[0].setText(period != 0 ? std::to_string(period) : "");
}

void Form31::ShowPeriodDates() {
    struct Shown {
        const char* field;
        ControlArray<ComboBox>& boxes;
        int label;
    };
    Shown dates[] = {{"会計期間開始日", Combo12, 0}, {"会計期間終了日", Combo13, 1}, {"決算報告日", Combo3, 14}};
    for (Shown& shown : dates) {
        if (settings_->IsNull(shown.field)) continue;
        const Date date = settings_->DateField(shown.field);
        Label4[shown.label].setCaption(o::FormatEraYear(Shared().EraRecordset, date));
        shown.boxes[0].setText(YearText(date));
        shown.boxes[1].setText(MonthText(date));
        shown.boxes[2].setText(DayText(date));
    }
}

// --- Company data ---

// Outside edit mode the boxes of this tab take no typing: a box that shows other than the period
// file holds was typed into before edit mode ended while it had the focus (another window's load,
// the 編集 button), and is stored as it would have been in edit mode.

bool Form31::CompanyBoxChanged(int Index) const {
    return Index >= 0 && Index < kCompanyFieldCount && Text11[Index].Text() != settings_->Text(kCompanyFields[Index].field);
}

bool Form31::PeriodNumberChanged() const {
    const std::string& text = Text7[0].Text();
    return !text.empty() && text != settings_->Text("会計年度");
}

bool Form31::CompanyDataChanged() const {
    for (int i = 0; i < kCompanyFieldCount; ++i)
        if (CompanyBoxChanged(i)) return true;
    return PeriodNumberChanged() || PeriodDateChanged(PeriodDate::Start) || PeriodDateChanged(PeriodDate::End) ||
           PeriodDateChanged(PeriodDate::Report);
}

void Form31::Text11_LostFocus(int Index) {
    if (Index < 0 || Index >= kCompanyFieldCount) return;
    const std::string text = Text11[Index].Text();
    if (!Shared().EditEnabled && !CompanyBoxChanged(Index)) return;
    // A sole proprietor has no corporate number: an empty box stores an empty one.
    if (Index == 0 && !text.empty() && CharCount(text) != 13) {
        MsgBox("法人番号は１３桁です", MsgButtons::Ok, "会社台帳");
        Beep();
        Text11[0].SetFocus();
        return;
    }
    if (!StoreSetting(kCompanyFields[Index].field, text)) return;
    if (Index == 2) Label1.setCaption(settings_->Text("事業所名"));
}

void Form31::Text7_LostFocus(int Index) {
    if (Index != 0) return;
    const std::string text = Text7[0].Text();
    if (text.empty() || (!Shared().EditEnabled && !PeriodNumberChanged())) return;
    // The period number names the period file: 第1期 is the first.
    std::optional<std::int32_t> period = WholeNumber(text);
    if (!period || *period < 1) {
        Beep();
        Text7[0].SetFocus();
        return;
    }
    if (!StoreSetting("会計年度", static_cast<long long>(*period))) return;
    o::SetFormCaption(*this, *settings_, kTitle);
}

// --- The three dates ---

void Form31::Combo12_LostFocus(int Index) {
    StorePeriodDate(PeriodDate::Start, Index);
}
void Form31::Combo13_LostFocus(int Index) {
    StorePeriodDate(PeriodDate::End, Index);
}
void Form31::Combo3_LostFocus(int Index) {
    StorePeriodDate(PeriodDate::Report, Index);
}

const ControlArray<ComboBox>& Form31::DateBoxes(PeriodDate which) const {
    return which == PeriodDate::Start ? Combo12 : which == PeriodDate::End ? Combo13 : Combo3;
}

const char* Form31::DateField(PeriodDate which) {
    return which == PeriodDate::Start ? "会計期間開始日" : which == PeriodDate::End ? "会計期間終了日" : "決算報告日";
}

bool Form31::PeriodDateChanged(PeriodDate which) const {
    const ControlArray<ComboBox>& boxes = DateBoxes(which);
    for (int i = 0; i < 3; ++i)
        if (boxes[i].Text().empty()) return false;  // a date with an empty box is never stored
    const Date shown{LeadingNumber(boxes[0].Text()), LeadingNumber(boxes[1].Text()), LeadingNumber(boxes[2].Text())};
    return shown != settings_->DateField(DateField(which));
}

void Form31::StorePeriodDate(PeriodDate which, int index) {
    ControlArray<ComboBox>& boxes = DateBoxes(which);
    const char* field = DateField(which);
    for (int i = 0; i < 3; ++i)
        if (boxes[i].Text().empty()) return;

    const int year = LeadingNumber(boxes[0].Text());
    const int month = LeadingNumber(boxes[1].Text());
    int day = LeadingNumber(boxes[2].Text());
    if (!Shared().EditEnabled && !PeriodDateChanged(which)) return;
    // A new month whose days end before the day shown starts the date on the 1st; leaving
    // the month box unchanged keeps the day (the 31st stays the 31st).
    if (index == 1) {
        const Date stored = settings_->DateField(field);
        const int days = DaysOfMonth(year, month);
        const bool monthChanged = stored.isNull() || stored.month != month;
        if (monthChanged && days > 0 && day > days) {
            EditModePause pause;
            boxes[2].setText("1日");
            day = 1;
        }
    }
    // A date the program cannot keep (no calendar day, or a year outside the ones it works in)
    // is refused, and so is a period whose other end would have to move out of those years; the
    // box that was left gets the focus back for the correction.
    auto refuse = [&] {
        Beep();
        MsgBox(kBadDate);
        if (index >= 0 && index < 3) boxes[index].SetFocus();
    };
    const Date date{year, month, day};
    if (!IsEntryDate(date)) return refuse();
    if (which == PeriodDate::Report) {
        if (StoreSetting(field, date)) ShowStoredDate(which, date, false);
        return;
    }
    // The other end of the period; when the two no longer make a sound period, the other end
    // is offered one year from this date (so that a period can be moved one box at a time).
    const bool start = which == PeriodDate::Start;
    const char* otherField = start ? "会計期間終了日" : "会計期間開始日";
    const Date other = settings_->DateField(otherField);
    if (other.isNull() || IsSoundPeriod(start ? date : other, start ? other : date)) {
        if (StoreSetting(field, date)) ShowStoredDate(which, date, false);
        return;
    }
    const Date fitted = start ? YearEndFrom(date) : YearStartTo(date);
    if (!IsEntryDate(fitted)) return refuse();
    Beep();
    if (MsgBox(std::string("会計期間は開始日から終了日まで１年以内にしてください\n") + (start ? "終了日" : "開始日") + "を" +
                   Format(fitted, "yyyy/mm/dd") + "にします　よろしいですか？",
               MsgButtons::YesNo, "会計期間") != MsgResult::Yes) {
        if (index >= 0 && index < 3) boxes[index].SetFocus();
        return;
    }
    if (!StoreSettings({{field, date}, {otherField, fitted}})) return;
    ShowStoredDate(which, date, false);
    ShowStoredDate(start ? PeriodDate::End : PeriodDate::Start, fitted, true);
}

// A stored date of tab 6: its day list and day box, its year and month boxes too when
// `wholeDate` (a date the user did not type), and its label.
void Form31::ShowStoredDate(PeriodDate which, const Date& date, bool wholeDate) {
    ControlArray<ComboBox>& boxes = DateBoxes(which);
    Label& label = Label4[which == PeriodDate::Start ? 0 : which == PeriodDate::End ? 1 : 14];
    {
        EditModePause pause;
        if (wholeDate) {
            boxes[0].setText(YearText(date));
            boxes[1].setText(MonthText(date));
        }
        RefillDayList(boxes[2], date.year, date.month);
        boxes[2].setText(DayText(date));
    }
    const std::string era = o::FormatEraYear(Shared().EraRecordset, date);
    switch (which) {
        case PeriodDate::Start:
            label.setCaption(Format(date, "yyyy年mm月dd日"));
            break;
        case PeriodDate::End:
            label.setCaption(era);
            break;
        case PeriodDate::Report:
            label.setCaption(era + Format(date, "mm月dd日"));
            break;
    }
}

void Form31::RefillDayList(ComboBox& days, int year, int month) {
    SetItems(days, DayItems(o::DaysInMonth(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month))));
}

}  // namespace zorv
