// Form31, tab "定型仕訳入力": the template journals in a ten-line grid and their list.
#include <string>

#include "setup/form31.h"
#include "shell/window_look.h"

namespace zorv {

namespace {

// The grid's columns: left and width in twips.
constexpr int kDescriptionLeft = 1200, kDescriptionWidth = 3375;
constexpr int kCustomerLeft = 4560, kCustomerWidth = 1455;
constexpr int kDebitLeft = 6000, kAccountWidth = 1815;
constexpr int kDebitAmountLeft = 7800, kAmountWidth = 1335;
constexpr int kCreditLeft = 9120;
constexpr int kCreditAmountLeft = 10920;
constexpr int kBankLeft = 12240, kBankWidth = 1455;
constexpr int kBranchLeft = 13680;
constexpr int kHeadingTop = 1500, kFirstLineTop = 1760, kLineStep = 270;

}  // namespace

void Form31::PlaceTemplatesPage() {
    auto onPage = [this](Control& c) -> Control& {
        c.SetContainer(SSTab1, kTemplatesPage);
        return c;
    };
    onPage(Label11).Move(240, 480, 2400, 360);
    Label11.setCaption("定型仕訳入力");
    Label11.setFont("ＭＳ Ｐゴシック", 12, true);
    Label11.setForeColor(colors::Blue);
    static const char* kKinds[] = {"振替伝票", "入金伝票", "出金伝票"};
    for (int k = 0; k < 3; ++k) onPage(Option8.Add(k, {2880 + 1200 * k, 540, 1140, 270}));
    for (int k = 0; k < 3; ++k) Option8[k].setCaption(kKinds[k]);
    Option8[0].setValue(true);
    onPage(Check3).Move(6600, 540, 1800, 270);
    Check3.setCaption("決算整理仕訳");
    Label& priority = Label13.Add(12, {8640, 570, 1320, 255});
    priority.setCaption("表示優先順位");
    onPage(priority);
    onPage(Combo4).Move(9960, 510, 720, 300);

    struct Button {
        int index;
        const char* caption;
        int left;
    };
    static const Button kButtons[] = {
        {0, "入力クリア", 1200}, {1, "登録", 2400}, {2, "更新", 3600}, {3, "削除", 4800}, {7, "金額補正", 6000}};
    for (const Button& b : kButtons) {
        onPage(Command1.Add(b.index, {b.left, 960, 1080, 420}));
        Command1[b.index].setCaption(b.caption);
    }
    onPage(Label12).Move(7200, 1050, 4200, 255);
    Label12.setCaption("1行目を合計額と見なし、金額を補正する");
    Command1.OnClick(&Form31::Command1_Click);

    struct Heading {
        int index;
        const char* caption;
        int left;
        int width;
    };
    static const Heading kHeadings[] = {
        {1, "摘　　要", kDescriptionLeft, kDescriptionWidth}, {10, "取引先", kCustomerLeft, kCustomerWidth},
        {2, "借方科目", kDebitLeft, kAccountWidth},          {3, "金額", kDebitAmountLeft, kAmountWidth},
        {8, "貸方科目", kCreditLeft, kAccountWidth},          {4, "金額", kCreditAmountLeft, kAmountWidth},
        {5, "銀行名", kBankLeft, kBankWidth},                 {6, "支店名", kBranchLeft, kBankWidth},
    };
    for (const Heading& h : kHeadings) {
        Label& label = Label2.Add(h.index, {h.left, kHeadingTop, h.width, 255});
        StyleColumnHeading(label, h.caption);
        onPage(label);
    }
    for (int i = 0; i < kTemplateLines; ++i) {
        const int top = kFirstLineTop + kLineStep * i;
        Label& number = Label13.Add(i, {840, top + 15, 300, 255});
        number.setCaption(std::to_string(i + 1));
        number.setAlignment(Alignment::Right);
        onPage(number);
        onPage(Text1.Add(i, {kDescriptionLeft, top, kDescriptionWidth, 270}));
        onPage(Combo11.Add(i, {kCustomerLeft, top, kCustomerWidth, 300}));
        onPage(Combo1.Add(i, {kDebitLeft, top, kAccountWidth, 300}));
        onPage(Text8.Add(i, {kDebitAmountLeft, top, kAmountWidth, 270}));
        onPage(Combo7.Add(i, {kCreditLeft, top, kAccountWidth, 300}));
        onPage(Text9.Add(i, {kCreditAmountLeft, top, kAmountWidth, 270}));
        onPage(Combo8.Add(i, {kBankLeft, top, kBankWidth, 300}));
        onPage(Combo9.Add(i, {kBranchLeft, top, kBankWidth, 300}));
        Text8[i].setAlignment(Alignment::Right);
        Text9[i].setAlignment(Alignment::Right);
    }
    const int totalTop = kFirstLineTop + kLineStep * kTemplateLines + 60;
    for (auto* totals : {&Text8, &Text9}) {
        TextBox& total = totals->Add(kTotal, {totals == &Text8 ? kDebitAmountLeft : kCreditAmountLeft, totalTop,
                                              kAmountWidth, 270});
        onPage(total);
        total.setAlignment(Alignment::Right);
        total.setBackColor(colors::LightGrey);
        total.setLocked(true);
    }
    Label& debitTotal = Label13.Add(10, {kDebitLeft + 1080, totalTop + 15, 615, 255});
    debitTotal.setCaption("合計");
    onPage(debitTotal);
    Label& creditTotal = Label13.Add(11, {kCreditLeft + 1080, totalTop + 15, 615, 255});
    creditTotal.setCaption("合計");
    onPage(creditTotal);

    onPage(List1).Move(240, totalTop + 420, 14760, 10380 - totalTop - 540);
    List1.setFont("ＭＳ ゴシック", 9);
    List1.setBackColor(colors::White);
}

void Form31::ClearEntryGrid() {
    // The template grid is cleared here once the template register is built.
}

void Form31::FillTemplateList() {
    // The template list is filled here once the template register is built.
}

void Form31::Command1_Click(int Index) {
    // 0 入力クリア, 1 登録, 2 更新, 3 削除, 7 金額補正; 6 印刷 (tab "帳票印刷")
    if (Index == 6) return PrintSetupLists();
    NotAvailableYet();
}

}  // namespace zorv
