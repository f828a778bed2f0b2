/*
 * A sample journal-entry form that exercises the window layer's control types. The constructor
 * places every control in design units on an 11000 by 7000 layout and binds the event handlers.
 * Form_Load then fills in the captions, the two combo boxes and a fixed-width journal list, whose
 * columns line up because PadBytes counts code-page-932 bytes rather than characters. The only
 * handlers with behaviour are Command1_Click, which handles the register and quit buttons, and
 * Text8_LostFocus, which checks the amount fields.
 */
#include "demo_window.h"

#include <string>

#include "shell/window_look.h"

namespace zorv {

namespace {

// Pads to a width in code-page-932 bytes: a double-byte character counts two.
std::string PadBytes(const std::string& s, int width) {
    // The count adds one per character, read at its UTF-8 lead byte; for example "摘要" is two
    // double-byte characters, so 4 bytes, and padding it to 14 adds 10 spaces.
    int bytes = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Continuation bytes are skipped so that a multi-byte UTF-8 character is counted only
        // once.
        if ((c & 0xC0) == 0x80) continue;
        // Half-width katakana (U+FF61..U+FF9F) is single-byte in code page 932.
        bool halfKana =
            c == 0xEF && i + 2 < s.size() &&
            ((static_cast<unsigned char>(s[i + 1]) == 0xBD && static_cast<unsigned char>(s[i + 2]) >= 0xA1) ||
             static_cast<unsigned char>(s[i + 1]) == 0xBE);
        // Half-width kana such as "ｺﾋﾟｰ" take three bytes in UTF-8 but one each here; every other
        // non-ASCII character counts as two.
        bytes += (c < 0x80 || halfKana) ? 1 : 2;
    }
    // A string already wider than the width comes back unchanged and is not cut; the max keeps the
    // pad count from going negative.
    return s + std::string(std::max(0, width - bytes), ' ');
}

}  // namespace

DemoForm::DemoForm(WindowContext& context) : Window(context, "DemoForm") {
    setKeyPreview(true);
    setDesignSize(11000, 7000);

    Label6.Move(240, 120, 3000, 375);
    Label6.setFont("ＭＳ Ｐゴシック", 12, true);
    Label6.setForeColor(colors::Blue);

    const char* headings[] = {"摘　　要", "借方科目", "金額"};
    int lefts[] = {240, 3720, 5640};
    int widths[] = {3375, 1815, 1335};
    for (int i = 0; i < 3; ++i) {
        // Each heading takes the left edge and width of the input below it: Text1 at 240, Combo1
        // at 3720 and Text8 at 5640.
        StyleColumnHeading(Label2.Add(i, {lefts[i], 600, widths[i], 255}), headings[i]);
    }
    Text1.Move(240, 870, 3375, 270);
    Combo1.Move(3720, 870, 1815, 300);
    Text8.Add(0, {5640, 870, 1335, 270}).setAlignment(Alignment::Right);
    Text8.Add(1, {5640, 1140, 1335, 270}).setAlignment(Alignment::Right);
    Text8.OnLostFocus(&DemoForm::Text8_LostFocus);
    Combo2.Move(7080, 870, 975, 300);
    Combo2.setStyle(ComboBox::Style::DropDownList);

    List2.Move(240, 1560, 7800, 1500);
    List2.OnClick(&DemoForm::List2_Click);

    Command1.Add(0, {8280, 240, 1335, 495}).setCaption("登録");
    Command1.Add(9, {8280, 840, 1335, 495}).setCaption("終了");
    Command1.OnClick(&DemoForm::Command1_Click);

    Check1.Move(8280, 1560, 2400, 255);
    Check1.setCaption("金額を０で登録");

    Frame1.Move(240, 3240, 4200, 900);
    Frame1.setCaption("伝票区分");
    const char* kinds[] = {"振替伝票", "入金伝票", "出金伝票"};
    for (int i = 0; i < 3; ++i) {
        OptionButton& o = Option8.Add(i, {120 + 1320 * i, 360, 1200, 255});
        o.setCaption(kinds[i]);
        // Placing the options in Frame1 makes their lefts (120, 1440, 2760) relative to the frame.
        o.SetContainer(Frame1);
    }
    Option8.OnClick(&DemoForm::Option8_Click);

    SSTab1.Move(4680, 3240, 5400, 1800);
    SSTab1.setTabCaption(0, "会社情報");
    SSTab1.setTabCaption(1, "勘定科目");
    SSTab1.OnClick(&DemoForm::SSTab1_Click);
    // Label7 sits on page 0 of the tab control, so it shows only while that tab is selected.
    Label7.SetContainer(SSTab1, 0);
    Label7.Move(240, 600, 4800, 255);

    Image1.Move(240, 4320, 480, 480);
    Image1.setBackColor(colors::LightGrey);
    Line1.setEnds(240, 5160, 10080, 5160);
}

void DemoForm::Form_Load() {
    setCaption("Zorv会計　表示見本");
    Label6.setCaption("仕訳入力（見本）");
    Label7.setCaption("事業所名：株式会社ゾーブ商事");
    for (const char* name : {"現金", "普通預金", "売掛金", "仮払消費税"}) Combo1.AddItem(name);
    for (int m = 1; m <= 12; ++m) Combo2.AddItem(std::to_string(m) + "月");
    // Index 3 selects "4月", the month of the sample rows.
    Combo2.setListIndex(3);
    struct Row {
        const char* date;
        const char* text;
        const char* account;
        const char* amount;
    } rows[] = {
        {"24/04/01(月)", "開業資金の預入", "普通預金", "1,000,000"},
        {"24/04/02(火)", "事務用品 ｺﾋﾟｰ用紙", "消耗品費", "3,300"},
        {"24/04/05(金)", "売上 ABC商店", "売掛金", "110,000"},
    };
    // The heading "      金額" is 6 spaces plus two double-byte characters, 10 bytes in all,
    // matching the right-aligned amount column.
    List2.AddItem(PadBytes("日付", 14) + PadBytes("摘要", 24) + PadBytes("科目", 12) + "      金額");
    for (const Row& r : rows) {
        std::string amount = r.amount;
        // Amounts are right-aligned in 10 columns; for example "3,300" gets 5 leading spaces.
        List2.AddItem(PadBytes(r.date, 14) + PadBytes(r.text, 24) + PadBytes(r.account, 12) +
                      std::string(10 - amount.size(), ' ') + amount);
    }
    Option8[0].setValue(true);
    Text1.setText("事務用品の購入");
    Text8[0].setText("3,300");
}

void DemoForm::Command1_Click(int Index) {
    // Index 9 is the quit button and unloads the form; any other index, here only 0, shows the
    // registered message.
    if (Index == 9) {
        Unload();
        return;
    }
    MsgBox("登録しました");
}

void DemoForm::Text8_LostFocus(int Index) {
    const std::string& text = Text8[Index].Text();
    // Only digits and commas pass, and empty text passes too; "3.3" or "-5" beeps, shows a message
    // and takes the focus back to the field.
    if (text.find_first_not_of("0123456789,") != std::string::npos) {
        Beep();
        MsgBox("数値が正しくありません");
        Text8[Index].SetFocus();
    }
}

// These handlers are bound in the constructor but do nothing.
void DemoForm::List2_Click() {}
void DemoForm::Option8_Click(int) {}
void DemoForm::SSTab1_Click() {}

}  // namespace zorv
