// Form31, tab "消費税設定": the four consumption-tax settings of 会計設定 and the rate table.
#include <optional>
#include <string>
#include <vector>

#include "journal/consumption_tax.h"
#include "journal/form9.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"
#include "setup/setup_lists.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"

namespace zorv {

using namespace setup;

namespace {

// One row of the rate table as the screen holds it.
struct RateRow {
    Date date;
    int rate = 0;
    std::optional<int> simplified;  // no value: the row has no simplified rate
};

// A rate box: empty, or a whole percent from 0 to 100.
bool ReadPercent(const std::string& text, std::optional<int>& percent) {
    if (text.find_first_not_of(' ') == std::string::npos) {
        percent.reset();
        return true;
    }
    const std::optional<std::int32_t> value = WholeNumber(text);
    if (!value || *value < 0 || *value > 100) return false;
    percent = *value;
    return true;
}

}  // namespace

void Form31::PlaceTaxPage() {
    struct Group {
        int frame;
        const char* caption;
        Geometry place;
        ControlArray<OptionButton>& options;
        std::vector<const char*> choices;
        int width;
    };
    Group groups[] = {
        {0, "申告区分", {480, 600, 3480, 1500}, Option1, {"免税", "簡易課税", "原則課税"}, 3000},
        {1, "消費税処理方法", {4200, 600, 3480, 1860}, Option2, {"外税", "内税", "別途入力", "税計算なし"}, 3000},
        {2,
         "消費税計算",
         {480, 2640, 7200, 1140},
         Option4,
         {"自動計算（消費税仕訳の上の行の金額を対象に計算）", "手計算"},
         6720},
        {3,
         "消費税計算端数処理",
         {480, 3960, 7200, 1500},
         Option5,
         {"切捨て（小数点以下を切り捨て）", "四捨五入（小数点以下を四捨五入）", "切り上げ（小数点以下を切り上げ）"},
         6720},
    };
    for (Group& g : groups) {
        Frame& frame = Frame1.Add(g.frame, g.place);
        frame.setCaption(g.caption);
        frame.SetContainer(SSTab1, kTaxPage);
        for (int i = 0; i < static_cast<int>(g.choices.size()); ++i) {
            OptionButton& option = g.options.Add(i, {240, 330 + 360 * i, g.width, 300});
            option.setCaption(g.choices[i]);
            option.SetContainer(frame);
        }
    }
    // The initial choices, kept when the period file holds a code outside the lists.
    Option1[2].setValue(true);
    Option2[1].setValue(true);
    Option4[1].setValue(true);
    Option5[0].setValue(true);
    Option1.OnClick(&Form31::Option1_Click);
    Option2.OnClick(&Form31::Option2_Click);
    Option4.OnClick(&Form31::Option4_Click);
    Option5.OnClick(&Form31::Option5_Click);

    Frame& rates = Frame1.Add(4, {8160, 600, 6720, 3900});
    rates.setCaption("消費税率");
    rates.SetContainer(SSTab1, kTaxPage);
    auto heading = [&](int index, const char* caption, int left, int width) {
        Label& label = Label5.Add(index, {left, 360, width, 255});
        StyleColumnHeading(label, caption);
        label.SetContainer(rates);
    };
    heading(0, "実施年月日", 240, 2760);
    heading(1, "税率", 3060, 960);
    heading(2, "簡易税率", 4080, 960);
    for (int i = 0; i < kRateRows; ++i) {
        const int top = 690 + 390 * i;
        Combo14.Add(i, {240, top, 1080, 300}).SetContainer(rates);
        Combo15.Add(i, {1380, top, 780, 300}).SetContainer(rates);
        Combo16.Add(i, {2220, top, 780, 300}).SetContainer(rates);
        TextBox& rate = Text2.Add(i, {3060, top, 960, 300});
        rate.setAlignment(Alignment::Right);
        rate.SetContainer(rates);
        TextBox& simplified = Text12.Add(i, {4080, top, 960, 300});
        simplified.setAlignment(Alignment::Right);
        simplified.SetContainer(rates);
    }
    Label& note = Label5.Add(3, {240, 3000, 3600, 255});
    note.setCaption("修正、追加した内容で再作成します");
    note.SetContainer(rates);
    CommandButton& update = Command4.Add(3, {3960, 2880, 2400, 480});
    update.setCaption("消費税率表の更新");
    update.SetContainer(rates);
    Command4.OnClick(&Form31::Command4_Click);
}

void Form31::ShowTaxSettings() {
    ShowTaxChoices();
    ShowRateTable();
}

void Form31::ShowTaxChoices() {
    // The choices set here are the stored ones: their click handlers store nothing.
    showingTaxChoices_ = true;
    // A code outside a group's list shows the group's initial choice.
    auto choose = [](ControlArray<OptionButton>& group, int count, const std::string& code, int initial) {
        int chosen = initial;
        for (int i = 0; i < count; ++i)
            if (code == std::to_string(i + 1)) chosen = i;
        group[chosen].setValue(true);
    };
    choose(Option1, 3, settings_->Text("申告区分"), 2);
    choose(Option2, 4, settings_->Text("処理方法"), 1);
    Option4[settings_->Bool("消費税計算") ? 0 : 1].setValue(true);
    choose(Option5, 3, settings_->Text("端数処理"), 0);
    showingTaxChoices_ = false;
}

// The stored rows from the top of the screen table, in date order; the rows below them empty.
void Form31::ShowRateTable() {
    for (int i = 0; i < kRateRows; ++i) {
        for (ComboBox* box : {&Combo14[i], &Combo15[i], &Combo16[i]}) box->setText("");
        for (TextBox* box : {&Text2[i], &Text12[i]}) box->setText("");
    }
    // Row k of the table fills screen row k; a row without a date leaves its screen row empty.
    Recordset& rates = *taxRates_;
    int row = 0;
    for (rates.MoveFirst(); !rates.IsEmpty() && !rates.Eof() && row < kRateRows; rates.MoveNext(), ++row) {
        if (rates.IsNull("日付")) continue;
        const Date date = rates.DateField("日付");
        Combo14[row].setText(Format(date, "yyyy") + "年");
        Combo15[row].setText(Format(date, "mm") + "月");
        Combo16[row].setText(Format(date, "dd") + "日");
        Text2[row].setText(rates.Text("税率"));
        Text12[row].setText(rates.Text("簡易税率"));
    }
    MarkStored(EntryRow::RateTable);
}

// --- The four settings: stored when clicked in edit mode ---

void Form31::Option1_Click(int Index) {
    if (Index >= 0 && Index <= 2) TakeTaxChoice("申告区分", std::to_string(Index + 1));
}

void Form31::Option2_Click(int Index) {
    if (Index >= 0 && Index <= 3) TakeTaxChoice("処理方法", std::to_string(Index + 1));
}

void Form31::Option4_Click(int Index) {
    if (Index == 0 || Index == 1) TakeTaxChoice("消費税計算", Index == 0);
}

void Form31::Option5_Click(int Index) {
    if (Index >= 0 && Index <= 2) TakeTaxChoice("端数処理", std::to_string(Index + 1));
}

void Form31::TakeTaxChoice(const std::string& field, const Value& code) {
    if (showingTaxChoices_) return;
    const bool stored = code.IfText() ? settings_->Text(field) == code.Text() : settings_->Bool(field) == code.Bool();
    if (stored) return;
    if (EditModeOrSay(*this) && StoreSetting(field, code)) return;
    // Outside edit mode, or refused by the file: the choice shown is the one stored.
    ShowTaxChoices();
}

// --- The rate table ---

void Form31::Command4_Click(int Index) {
    if (Index != 3) return;
    if (!EditModeOrSay(*this)) return;
    // Every row is checked before anything is written: a row the table cannot take refuses
    // the whole update and the stored rates stay as they were. A row that holds anything is
    // read whole. Only a wholly empty row ends the table; below it a filled row would be lost
    // without a word, so the empty row is wrong then.
    auto refuse = [this](const std::string& message, Control& box) {
        Beep();
        MsgBox(message + "消費税率表は更新していません。");
        box.SetFocus();
    };
    auto wrongRow = [](int i) { return std::to_string(i + 1) + "行目の実施年月日または税率が正しくありません。"; };
    // The table is rewritten from the screen, which shows its first rows only: the rows below
    // them would be deleted unseen, and with them the rate in force (the rows are in date order).
    if (const std::size_t stored = taxRates_->RecordCount(); stored > static_cast<std::size_t>(kRateRows)) {
        Beep();
        MsgBox("消費税率表の税率は" + std::to_string(stored) + "行ありますが、画面に表示できるのは" +
               std::to_string(kRateRows) + "行までです。表示されていない" + std::to_string(stored - kRateRows) +
               "行を消さないため、消費税率表は更新していません。");
        return;
    }
    std::vector<RateRow> rows;
    int firstEmpty = -1;
    for (int i = 0; i < kRateRows; ++i) {
        if (!RateRowHoldsAnything(i)) {
            if (firstEmpty < 0) firstEmpty = i;
            continue;
        }
        if (firstEmpty >= 0) return refuse(wrongRow(firstEmpty), Combo14[firstEmpty]);
        RateRow row;
        row.date = Date{LeadingNumber(Combo14[i].Text()), LeadingNumber(Combo15[i].Text()),
                        LeadingNumber(Combo16[i].Text())};
        std::optional<int> rate;
        Control* wrong = nullptr;
        // The years a date is entered in elsewhere: a year of two digits is no year 19.
        if (row.date.year < kFirstEntryYear || row.date.year > kLastEntryYear)
            wrong = &Combo14[i];
        else if (row.date.month < 1 || row.date.month > 12)
            wrong = &Combo15[i];
        else if (!IsValidDate(row.date))
            wrong = &Combo16[i];
        else if (!ReadPercent(Text2[i].Text(), rate) || !rate)
            wrong = &Text2[i];
        else if (!ReadPercent(Text12[i].Text(), row.simplified))
            wrong = &Text12[i];
        if (wrong) return refuse(wrongRow(i), *wrong);
        // Two rates from one day: the look-ups would take one of them without a word.
        for (std::size_t above = 0; above < rows.size(); ++above)
            if (rows[above].date == row.date)
                return refuse(std::to_string(above + 1) + "行目と" + std::to_string(i + 1) +
                                  "行目の実施年月日が同じです。",
                              Combo14[i]);
        row.rate = *rate;
        rows.push_back(row);
    }
    // Without a rate every tax look-up would give 0 and no tax would be computed anywhere.
    if (rows.empty()) return refuse("消費税率表に税率が1行もなくなるため、", Combo14[0]);

    Recordset& rates = *taxRates_;
    bool stored = false;
    try {
        Transaction transaction(*db_);
        for (rates.MoveFirst(); !rates.IsEmpty() && !rates.Eof(); rates.MoveNext()) rates.Delete();
        for (const RateRow& row : rows) {
            rates.AddNew();
            rates.SetField("日付", row.date);
            rates.SetField("税率", row.rate);
            rates.SetField("簡易税率", row.simplified ? Value(*row.simplified) : Value());
            rates.Update();
        }
        transaction.Commit();
        stored = true;
    } catch (const DbError& error) {
        rates.CancelUpdate();
        ReportWriteFailure(error);
    }
    // Read again in date order, whatever the screen's order was, so the look-ups and the
    // screen see the table as it is stored. After a failure the look-ups read the old rows and
    // the screen keeps what was typed, to be mended.
    try {
        rates.Reopen();
        if (stored) ShowRateTable();
    } catch (const DbError& error) {
        ReportWriteFailure(error);
    }
}

bool Form31::RateRowHoldsAnything(int row) const {
    for (const std::string* text : {&Combo14[row].Text(), &Combo15[row].Text(), &Combo16[row].Text(),
                                    &Text2[row].Text(), &Text12[row].Text()})
        if (text->find_first_not_of(' ') != std::string::npos) return true;
    return false;
}

int Form31::LookupTaxRate(const Date& date, bool taxable, bool simplified) {
    return ::zorv::LookupTaxRate(*taxRates_, date, taxable, simplified);
}

std::int64_t Form31::CalcTaxExclusive(const Date& date, std::int32_t amount, bool taxable, bool simplified) {
    return ::zorv::CalcTaxExclusive(*taxRates_, *settings_, date, amount, taxable, simplified);
}

}  // namespace zorv
