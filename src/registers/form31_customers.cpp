// Form31, tab "取引先管理": the customer register.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "registers/setup_print.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"
#include "shell/messages.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"

namespace zorv {

void Form31::PlaceCustomersPage() {
    auto onPage = [this](Control& c) -> Control& {
        c.SetContainer(SSTab1, kCustomersPage);
        return c;
    };
    Label& title = Label9.Add(0, {240, 480, 2400, 360});
    title.setCaption("取引先管理");
    title.setFont("ＭＳ Ｐゴシック", 12, true);
    title.setForeColor(colors::Blue);
    onPage(title);
    Label& hidden = Label9.Add(1, {2760, 540, 2400, 255});
    hidden.setVisible(false);
    onPage(hidden);

    const char* buttons[] = {"入力クリア", "登録", "更新", "削除"};
    for (int i = 0; i < 4; ++i) {
        onPage(Command3.Add(i, {5400 + 1200 * i, 420, 1080, 420}));
        Command3[i].setCaption(buttons[i]);
    }
    Command3.OnClick(&Form31::Command3_Click);

    // One row of boxes under their headings: 取引先, 登録番号, 取引内容, ランク, 締日, 締後支払日,
    // 住所, 代表者名, 電話番号, メールアドレス.
    struct Column {
        const char* caption;
        bool combo;
        int index;
        int width;
    };
    const Column columns[] = {{"取引先", false, 0, 2040},     {"登録番号", false, kRegistrationNumberBox, 1320}, {"取引内容", false, 1, 1680},
                              {"ランク", true, 3, 720},       {"締日", true, 1, 780},       {"締後支払日", true, 2, 1080},
                              {"住所", false, 2, 2520},       {"代表者名", false, 3, 1320}, {"電話番号", false, 4, 1320},
                              {"メールアドレス", false, 5, 1980}};
    int left = 120;
    for (int k = 0; k < 10; ++k) {
        const Column& c = columns[k];
        Label& heading = Label9.Add(2 + k, {left, 1020, c.width, 255});
        StyleColumnHeading(heading, c.caption);
        onPage(heading);
        if (c.combo)
            onPage(Combo10.Add(c.index, {left, 1280, c.width, 300}));
        else
            onPage(Text10.Add(c.index, {left, 1280, c.width, 300}));
        left += c.width;
    }
    // The registration number has no field in the register: its box stands in its place,
    // disabled and empty, so that nothing is typed where it is neither stored nor shown back.
    Text10[kRegistrationNumberBox].setEnabled(false);
    Text10[kRegistrationNumberBox].setTabStop(false);
    Text10[kRegistrationNumberBox].setBackColor(colors::LightGrey);
    // The hidden closing-day box of the register's first design.
    ComboBox& unused = Combo10.Add(0, {120, 1640, 720, 300});
    unused.setVisible(false);
    onPage(unused);

    onPage(List4).Move(120, 1740, 15000, 8400);
    List4.setFont("ＭＳ ゴシック", 9);
    List4.setBackColor(colors::White);
    List4.OnClick(&Form31::List4_Click);
}

// --- The list ---

namespace {

// A text column: fitted to its width in bytes; an empty or missing text is all blanks.
std::string FitColumn(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

// The whole number at the start of a combo box's text ("25日" gives 25): leading blanks
// skipped, an optional sign; nothing when the text starts with no number. A number too long for
// any field is kept far out of range, so that it is refused instead of stored cut.
std::optional<std::int64_t> LeadingWholeNumber(const std::string& text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string::npos) return std::nullopt;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return std::nullopt;
    std::int64_t value = 0;
    constexpr std::int64_t kCeiling = std::int64_t{1} << 40;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = std::min(kCeiling, value * 10 + (text[pos] - '0'));
    return negative ? -value : value;
}

// A closing day or payment term as the register stores it: a number of days, 0 for none; a
// closing day is a day of the month, 31 its last. Words such as 末日 or 翌月末 would be stored as
// no day at all: they are refused, as is a day that no month has.
struct DayBox {
    const char* field;
    int box;         // Combo10(box)
    int largest;     // the largest number it takes
    const char* how;  // how to write it
};
constexpr DayBox kClosingDay{"締日", 1, 31, "締日は1～31の数字で入力してください\n（末日締めは31日）"};
constexpr DayBox kPaymentDays{"支払日", 2, std::numeric_limits<int>::max(),
                              "締後支払日は締日からの日数を数字で入力してください\n（翌月末払いは30日後）"};

// The text of a day box without its blanks, half-width or full-width: a box holding only blanks
// is a box left empty.
std::string DayBoxText(const ComboBox& box) {
    std::string text = box.Text();
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view blank : {std::string_view(" "), std::string_view("　")}) {
            if (text.starts_with(blank)) {
                text.erase(0, blank.size());
                trimmed = true;
            }
            if (text.ends_with(blank)) {
                text.resize(text.size() - blank.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// A line of the customer list.
std::string CustomerListLine(const Recordset& customers) {
    std::string line = FitColumn(customers.Text("取引先名"), 27) + " ";
    line += FitColumn(customers.Text("取引内容"), 24) + "  ";
    line += FitColumn(customers.Text("取引先ランク"), 4) + " ";
    line += setup_print::DayColumn(customers.Int64("締日"), "日", 4) + "   ";
    line += setup_print::DayColumn(customers.Int64("支払日"), "日後", 6) + "     ";
    line += FitColumn(customers.Text("住所"), 30) + " ";
    line += FitColumn(customers.Text("代表者"), 12) + " ";
    line += FitColumn(customers.Text("電話番号"), 12) + " ";
    line += FitColumn(customers.Text("メールアドレス"), 20);
    return line;
}

}  // namespace

void Form31::FillCustomerList() {
    List4.Clear();
    Recordset& customers = *customers_;
    for (customers.MoveFirst(); !customers.IsEmpty() && !customers.Eof(); customers.MoveNext())
        List4.AddItem(CustomerListLine(customers));
}

// --- The buttons ---

void Form31::ClearCustomerInputs() {
    for (int i = 0; i <= 5; ++i) Text10[i].setText("");
    for (int i = 1; i <= 3; ++i) Combo10[i].setText("");
    MarkStored(EntryRow::Customer);
}

bool Form31::RefusedCustomerDays(const char* nothingStored) {
    for (const DayBox& day : {kClosingDay, kPaymentDays}) {
        ComboBox& box = Combo10[day.box];
        const std::string text = DayBoxText(box);
        if (text.empty()) continue;  // keeps the field as it is
        const std::optional<std::int64_t> days = LeadingWholeNumber(text);
        if (days && *days >= 0 && *days <= day.largest) continue;
        Beep();
        MsgBox(std::string(day.how) + "\n" + nothingStored);
        box.SetFocus();
        return true;
    }
    return false;
}

void Form31::Command3_Click(int Index) {
    if (!EditModeOrSay(*this)) return;
    Recordset& customers = *customers_;
    if (Index == 0) {
        ClearCustomerInputs();
        FillCustomerList();
        return;
    }
    if (Index < 1 || Index > 3) return;
    if (Index >= 2 && List4.ListIndex() < 0) {
        // Nothing chosen to change: said, as the other registers say it.
        if (!customers.IsEmpty()) MsgBox(kNoLineSelected);
        return;
    }
    if (Index != 3 && RefusedCustomerDays(Index == 1 ? "取引先は登録していません" : "取引先は更新していません")) return;
    if (Index == 3 && MsgBox("選択された得意先を削除します　よろしいですか？", MsgButtons::YesNo, "得意先管理",
                             MsgIcon::Question) != MsgResult::Yes)
        return;
    if (Index >= 2 && !MoveToListRow(customers, List4)) return;

    try {
        if (Index == 3) {
            customers.Delete();
        } else {
            // A box left empty keeps the field's value (on a new row, the table's default);
            // the name is always written, and an update writes the rank even when it is empty.
            auto write = [&customers](const char* field, const Value& value, bool always = false) {
                if (always || !value.Text().empty()) customers.SetField(field, value);
            };
            Index == 1 ? customers.AddNew() : customers.Edit();
            customers.SetField("取引先名", Text10[0].Text());
            for (const DayBox& day : {kClosingDay, kPaymentDays})
                if (const std::string text = DayBoxText(Combo10[day.box]); !text.empty())
                    customers.SetField(day.field, static_cast<long long>(*LeadingWholeNumber(text)));
            write("取引先ランク", Combo10[3].Text(), Index == 2);
            write("取引内容", Text10[1].Text());
            write("住所", Text10[2].Text());
            write("代表者", Text10[3].Text());
            write("電話番号", Text10[4].Text());
            write("メールアドレス", Text10[5].Text());
            customers.Update();
        }
    } catch (const DbError& error) {
        // Nothing was written: the boxes, the list and its selection stay for a correction.
        customers.CancelUpdate();
        ReportWriteFailure(error);
        return;
    }
    MarkStored(EntryRow::Customer);
    customers.Reopen();
    FillCustomerList();
}

void Form31::List4_Click() {
    Recordset& customers = *customers_;
    if (!MoveToListRow(customers, List4)) return;
    ClearCustomerInputs();
    auto show = [](auto& box, const std::string& text) {
        if (!text.empty()) box.setText(text);
    };
    auto days = [&customers](const char* field, const char* unit) {
        const std::int64_t n = customers.Int64(field);
        return n == 0 ? std::string() : Format(n, kWholeNumber) + unit;
    };
    show(Text10[0], customers.Text("取引先名"));
    show(Combo10[1], days("締日", "日"));
    show(Combo10[2], days("支払日", "日後"));
    show(Combo10[3], customers.Text("取引先ランク"));
    show(Text10[1], customers.Text("取引内容"));
    show(Text10[2], customers.Text("住所"));
    show(Text10[3], customers.Text("代表者"));
    show(Text10[4], customers.Text("電話番号"));
    show(Text10[5], customers.Text("メールアドレス"));
    MarkStored(EntryRow::Customer);
}

}  // namespace zorv
