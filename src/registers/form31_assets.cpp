// Form31, tab "固定資産／リース資産管理": the fixed-asset register above, the lease register
// below.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/format.h"
#include "setup/form31.h"
#include "setup/setup_lists.h"
#include "shell/window_look.h"

namespace zorv {

using namespace setup;

namespace {

// The yellow of the computed boxes.
constexpr Color kYellow = 0xFFFF80;

// Builds the Form31 tab page with the fixed-asset register above and the lease register below,
// then fills the choice lists of those boxes and empties them. Each register is placed the same
// way: a title, buttons, a row of headings over input boxes laid out from a column table, and a
// list under it. The tables drive the placement: each Column gives the heading, whether the box is
// a combo box or a text box, the box's index in its control array, and its width in twips.
// FillAssetChoiceLists indexes Combo6 0–8 and Combo17 0–3, which the row placement creates.
struct Column {
    const char* caption;
    bool combo;
    int index;
    int width;
};

// The fixed-asset row, left to right.
const Column kAssetColumns[] = {
    {"管理番号", false, 0, 900}, {"資産名称", false, 1, 1320},   {"数量", true, 0, 600},
    {"勘定科目", true, 1, 1320}, {"取得年月日", true, 2, 960},   {"", true, 3, 660},
    {"", true, 4, 660},          {"取得価格", false, 2, 1080},   {"償却方法", true, 5, 960},
    {"耐用年数", true, 6, 780},  {"償却率%", true, 7, 960},      {"保証率%", false, 4, 720},
    {"期首残存価格", false, 3, 1140}, {"減価償却費", false, 5, 1080}, {"管理部署", true, 8, 960},
    {"備考", false, 6, 900}};

// The lease row, left to right.
const Column kLeaseColumns[] = {
    {"契約番号", false, 0, 900},   {"リース資産名称", false, 1, 1800}, {"勘定科目", true, 0, 1500},
    {"取得年月日", true, 1, 960},  {"", true, 2, 660},                 {"", true, 3, 660},
    {"購入金額", false, 2, 1140},  {"支払総額", false, 3, 1140},       {"リース回数", false, 4, 900},
    {"月支払金額", false, 5, 1080}, {"月支払利息", false, 6, 1020},    {"リース会社", false, 7, 1320},
    {"管理部署", true, 4, 960},    {"備考", false, 8, 1020}};

}  // namespace

void Form31::PlaceAssetsPage() {
    auto onPage = [this](Control& c) -> Control& {
        c.SetContainer(SSTab1, kAssetsPage);
        return c;
    };
    // One counter numbers every Label8 element: titles, headings and notes. So the order of the
    // calls below decides each label's index.
    int label = 0;
    auto title = [&](const char* caption, int top) {
        Label& l = Label8.Add(label++, {120, top, 3000, 300});
        l.setCaption(caption);
        l.setFont("ＭＳ Ｐゴシック", 11, true);
        l.setForeColor(colors::Blue);
        onPage(l);
    };
    // A row of headings over a row of boxes; a date takes three boxes under one heading.
    auto row = [&](const auto& columns, ControlArray<TextBox>& texts, ControlArray<ComboBox>& combos, int top) {
        // Each column moves `left` on by its own width, so boxes that sit side by side meet
        // exactly.
        int left = 120;
        for (std::size_t k = 0; k < std::size(columns); ++k) {
            const Column& c = columns[k];
            // A column with an empty caption gets a box but no heading. These are the month and
            // day parts of a date.
            if (*c.caption) {
                int width = c.width;
                // The date heading spans its own column and the two after it; for the fixed-asset
                // row that is 960 + 660 + 660 = 2280 twips. This reads columns[k + 1] and [k + 2],
                // so a date column may never be one of the last two.
                if (std::string(c.caption) == "取得年月日") width += columns[k + 1].width + columns[k + 2].width;
                Label& heading = Label8.Add(label++, {left, top, width, 255});
                StyleColumnHeading(heading, c.caption);
                onPage(heading);
            }
            // Boxes sit 260 twips below the top, just under the 255-twip heading.
            if (c.combo)
                onPage(combos.Add(c.index, {left, top + 260, c.width, 300}));
            else
                onPage(texts.Add(c.index, {left, top + 260, c.width, 300}));
            left += c.width;
        }
    };

    title("固定資産管理", 480);
    // Only the fixed-asset register has the wide button at index 0; the lease buttons are numbered
    // from 1, like the asset ones.
    onPage(Command6.Add(0, {3360, 420, 4200, 420}));
    Command6[0].setCaption("取得日から減価償却費計算（残存価格計算）");
    const char* assetButtons[] = {"入力クリア", "登録", "更新", "削除"};
    for (int i = 1; i <= 4; ++i) {
        // The buttons start at 7800, 9000, 10200 and 11400 twips; each is 1080 wide, leaving a
        // 120-twip gap.
        onPage(Command6.Add(i, {7800 + 1200 * (i - 1), 420, 1080, 420}));
        Command6[i].setCaption(assetButtons[i - 1]);
    }
    Command6.OnClick(&Form31::Command6_Click);
    row(kAssetColumns, Text4, Combo6, 960);
    Text4.OnLostFocus(&Form31::Text4_LostFocus);
    List5.OnClick(&Form31::List5_Click);
    // Text4 2–5 are the price, the opening book value, the guarantee rate and the charge, by the
    // indices in kAssetColumns.
    for (int i : {2, 3, 4, 5}) Text4[i].setAlignment(Alignment::Right);
    // Index 3 (期首残存価格) and index 5 (減価償却費) are the computed boxes.
    for (int i : {3, 5}) Text4[i].setBackColor(kYellow);
    onPage(List5).Move(120, 1620, 15000, 3000);
    List5.setFont("ＭＳ ゴシック", 9);
    List5.setBackColor(colors::White);
    Label& note1 = Label8.Add(label++, {120, 4680, 9000, 255});
    note1.setCaption("平成19年（2007年）4月1日～平成24年3月31日取得分、定率法「250％定率法」");
    onPage(note1);
    Label& note2 = Label8.Add(label++, {120, 4940, 9000, 255});
    note2.setCaption("平成24年（2012年）4月1日から取得分 償却率等が改正");
    onPage(note2);

    title("リース資産管理", 5400);
    const char* leaseButtons[] = {"入力クリア", "登録", "更新", "削除"};
    for (int i = 1; i <= 4; ++i) {
        onPage(Command7.Add(i, {7800 + 1200 * (i - 1), 5340, 1080, 420}));
        Command7[i].setCaption(leaseButtons[i - 1]);
    }
    Command7.OnClick(&Form31::Command7_Click);
    row(kLeaseColumns, Text6, Combo17, 5880);
    // Text6 2–6 hold the lease's amounts and its payment count.
    for (int i : {2, 3, 4, 5, 6}) Text6[i].setAlignment(Alignment::Right);
    onPage(List6).Move(120, 6540, 15000, 3660);
    List6.setFont("ＭＳ ゴシック", 9);
    List6.setBackColor(colors::ButtonFace);
    List6.OnClick(&Form31::List6_Click);
}

void Form31::FillAssetChoiceLists() {
    const int thisYear = Now().date.year;
    std::vector<std::string> quantities;
    for (int n = 1; n <= 10; ++n) quantities.push_back(std::to_string(n));
    SetItems(Combo6[0], quantities);
    // Year choices are only last year and this year, taken from the current clock.
    SetItems(Combo6[2], YearItems(thisYear - 1, thisYear));
    SetItems(Combo6[3], MonthItems());
    SetItems(Combo6[4], DayItems(31));
    ClearAssetInputs();
    for (int i = 0; i <= 7; ++i) Combo6[i].setText("");

    // The accounts of tangible fixed assets serve both registers.
    Combo6[1].Clear();
    Recordset& accounts = *accountsInUse_;
    const int name = accounts.FieldIndex("勘定科目名"), minor = accounts.FieldIndex("小分類");
    // The loop checks IsEmpty before Eof on each pass. Only accounts whose 小分類 is 有形固定資産 are
    // offered, and each one goes into both registers' account lists.
    for (accounts.MoveFirst(); !accounts.IsEmpty() && !accounts.Eof(); accounts.MoveNext()) {
        if (accounts.Text(minor) != "有形固定資産") continue;
        Combo6[1].AddItem(accounts.Text(name));
        Combo17[0].AddItem(accounts.Text(name));
    }
    SetItems(Combo6[5], {"定額法", "定率法", "一括償却"});
    Combo6[6].Clear();
    Combo6[7].Clear();
    // The useful life is offered as 1年 to 20年, and the rate in percent as 1.00 to 20.00.
    for (int n = 1; n <= 20; ++n) {
        Combo6[6].AddItem(Format(static_cast<std::int64_t>(n), kWholeNumber) + "年");
        Combo6[7].AddItem(Format(static_cast<double>(n), "#0.00"));
    }
    Combo6[8].Clear();
    SetItems(Combo17[1], YearItems(thisYear - 1, thisYear));
    SetItems(Combo17[2], MonthItems());
    SetItems(Combo17[3], DayItems(31));
    ClearLeaseInputs();
}

void Form31::ClearAssetInputs() {
    // These ranges are exactly the indices that kAssetColumns creates: Text4 0–6 and Combo6 0–8.
    for (int i = 0; i <= 6; ++i) Text4[i].setText("");
    for (int i = 0; i <= 8; ++i) Combo6[i].setText("");
    MarkStored(EntryRow::FixedAsset);
}

void Form31::ClearLeaseInputs() {
    // These ranges match kLeaseColumns: Text6 0–8 and Combo17 0–4.
    for (int i = 0; i <= 8; ++i) Text6[i].setText("");
    for (int i = 0; i <= 4; ++i) Combo17[i].setText("");
    MarkStored(EntryRow::Lease);
}

}  // namespace zorv
