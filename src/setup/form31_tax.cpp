// Form31, tab "消費税設定": the four consumption-tax settings of 会計設定 and the rate table.
#include <string>

#include "platform/text/format.h"
#include "setup/form31.h"
#include "shell/window_look.h"

namespace zorv {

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
    const std::string filing = settings_->Text("申告区分");
    const std::string method = settings_->Text("処理方法");
    const std::string rounding = settings_->Text("端数処理");
    for (int i = 0; i < 3; ++i)
        if (filing == std::to_string(i + 1)) Option1[i].setValue(true);
    for (int i = 0; i < 4; ++i)
        if (method == std::to_string(i + 1)) Option2[i].setValue(true);
    Option4[settings_->Bool("消費税計算") ? 0 : 1].setValue(true);
    for (int i = 0; i < 3; ++i)
        if (rounding == std::to_string(i + 1)) Option5[i].setValue(true);

    for (int i = 0; i < kRateRows; ++i) {
        Combo14[i].setText("");
        Text2[i].setText("");
        Text12[i].setText("");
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
    }
}

void Form31::Command4_Click(int /*Index*/) {
    NotAvailableYet();  // the rate table's rewrite
}

}  // namespace zorv
