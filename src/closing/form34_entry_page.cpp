// The layout of the closing window's first tab: the closing date, the ten-line voucher grid,
// the closing template and journal lists and the voucher buttons.
#include "closing/form34.h"
#include "journal/voucher_rows.h"
#include "shell/window_look.h"

namespace zorv {

namespace {

constexpr int kPage = 0;

// Column positions and widths shared with the grid headings, built from 600, the same left edge as
// the page's title, date heading and lists.
constexpr VoucherGridColumns kColumns(600);
constexpr int kHeadingTop = 1560;
// The first grid line sits 240 below the headings at 1560.
constexpr int kFirstLineTop = 1800;

int LineTop(int i) {
    return kFirstLineTop + 240 * i;
}

}  // namespace

void Form34::PlaceEntryPage() {
    // Attaches a control to page kPage of SSTab1 and hands it back, so Move, setFont or a cast can
    // follow in the same expression.
    auto onPage = [this](Control& c) -> Control& {
        c.SetContainer(SSTab1, kPage);
        return c;
    };
    const Font small{"ＭＳ Ｐゴシック", 9.75, false};

    onPage(Label1).Move(600, 480, 2775, 330);
    Label1.setCaption("決算整理仕訳入力");
    Label1.setFont("ＭＳ Ｐゴシック", 12, true);
    Label1.setForeColor(colors::Blue);
    onPage(Label10).Move(3600, 540, 8400, 255);
    Label10.setFont(small);

    // Label2[0] heads the closing date; the grid headings placed below use the same Label2 array.
    StyleColumnHeading(static_cast<Label&>(onPage(Label2.Add(0, {600, 1080, 735, 255}))), "決算日");
    // Combo2[0], [1] and [2] hold the year, month and day texts that RefuseVoucher joins into the
    // voucher date.
    onPage(Combo2.Add(0, {1440, 1080, 975, 300}));
    onPage(Combo2.Add(1, {2400, 1080, 735, 300}));
    onPage(Combo2.Add(2, {3120, 1080, 735, 300}));
    // Label3 shows the full date with its weekday once a posted voucher is recalled.
    onPage(Label3).Move(3960, 1110, 2415, 255);
    Label3.setFont(small);

    PlaceVoucherGridHeadings(Label2, kColumns, kHeadingTop, onPage);
    // Every line gets eight controls at the same index, so index i of each array belongs to line
    // i.
    for (int i = 0; i < kLines; ++i) {
        const int top = LineTop(i);
        onPage(Text1.Add(i, {kColumns.description, top, kColumns.kDescriptionWidth, 270}));
        onPage(Combo11.Add(i, {kColumns.customer, top, kColumns.kCustomerWidth, 300}));
        onPage(Combo1.Add(i, {kColumns.debit, top, kColumns.kAccountWidth, 300}));
        onPage(Text8.Add(i, {kColumns.debitAmount, top, kColumns.kAmountWidth, 270}));
        onPage(Combo7.Add(i, {kColumns.credit, top, kColumns.kAccountWidth, 300}));
        onPage(Text9.Add(i, {kColumns.creditAmount, top, kColumns.kAmountWidth, 270}));
        onPage(Combo8.Add(i, {kColumns.bank, top, kColumns.kBankWidth, 300}));
        onPage(Combo9.Add(i, {kColumns.branch, top, kColumns.kBankWidth, 300}));
        Text8[i].setAlignment(Alignment::Right);
        Text9[i].setAlignment(Alignment::Right);
        // Odd indices are shaded (the second, fourth and later lines) so adjacent lines can be
        // told apart.
        if (i % 2 == 1) {
            for (Control* c : std::initializer_list<Control*>{&Text1[i], &Combo11[i], &Combo1[i], &Text8[i],
                                                              &Combo7[i], &Text9[i], &Combo8[i], &Combo9[i]})
                c->setBackColor(colors::LightGrey);
        }
    }
    // The two totals take index kTotal in the amount arrays, one row under the last line, and are
    // always shaded.
    for (TextBox* total : {&Text8.Add(kTotal, {kColumns.debitAmount, LineTop(kLines), kColumns.kAmountWidth, 270}),
                           &Text9.Add(kTotal, {kColumns.creditAmount, LineTop(kLines), kColumns.kAmountWidth, 270})}) {
        onPage(*total);
        total->setAlignment(Alignment::Right);
        total->setBackColor(colors::LightGrey);
    }

    // Label5[0] heads the template list List1 and Label5[1] heads the posted closing voucher list
    // List2.
    onPage(Label5.Add(0, {600, 4440, 2415, 255})).setFont(small);
    Label5[0].setCaption("決算仕訳定型リスト");
    onPage(List1).Move(600, 4680, 14040, 1800);
    onPage(Label5.Add(1, {600, 6540, 2415, 255})).setFont(small);
    Label5[1].setCaption("決算仕訳リスト");
    onPage(List2).Move(600, 6780, 14040, 3060);
    for (ListBox* list : {&List1, &List2}) {
        list->setBackColor(colors::ButtonFace);
        list->setFont("ＭＳ ゴシック", 9);
    }

    struct Button {
        int index;
        const char* caption;
        Geometry place;
    };
    // Each index is the Command1 index that the voucher button handler switches on; the array
    // follows screen order, not index order.
    static const Button kButtons[] = {
        {0, "入力クリア", {6600, 960, 975, 420}},
        {1, "登録", {7680, 960, 975, 420}},
        {2, "更新", {8760, 960, 975, 420}},
        {3, "削除", {9840, 960, 975, 420}},
        {7, "金額補正", {10920, 960, 975, 420}},
        {4, "編集", {12000, 960, 975, 420}},
        {5, "消費税精算仕訳登録", {12120, 360, 1335, 540}},
        {10, "減価償却費仕訳登録", {13560, 360, 1335, 540}},
    };
    for (const Button& b : kButtons) {
        CommandButton& button = Command1.Add(b.index, b.place);
        onPage(button);
        button.setCaption(b.caption);
    }

    // Interim and year-end closing: kept from the original layout, never shown or read.
    static const char* kClosingKinds[] = {"中間決算", "本決算"};
    // The two options sit 1080 apart, at 13080 and 14160.
    for (int k = 0; k < 2; ++k) {
        OptionButton& kind = Option1.Add(k, {13080 + 1080 * k, 1080, 1035, 255});
        onPage(kind);
        kind.setCaption(kClosingKinds[k]);
        kind.setVisible(false);
    }
}

}  // namespace zorv
