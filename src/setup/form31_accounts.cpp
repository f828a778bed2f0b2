// Form31, tab "期首残高設定": the chart of accounts with its balances, the opening cash and
// deposit totals, the never-shown industry choice and the company's bank accounts.
#include <cstdint>
#include <string>

#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "setup/industry_names.h"
#include "shell/window_look.h"
#include "shell/window_registry.h"

namespace zorv {

namespace {

// The balance column choice: caption and heading.
struct BalanceColumn {
    const char* caption;
    const char* heading;
};
constexpr BalanceColumn kBalanceColumns[] = {
    {"期首", "＜期首勘定科目、残高設定＞"},
    {"前期", "＜過去の期末残高登録＞　"},
    {"２期前", "＜過去の期末残高登録＞　"},
    {"３期前", "＜過去の期末残高登録＞　"},
    {"４期前", "＜過去の期末残高登録＞　"},
    {"５期前", "＜過去の期末残高登録＞　"},
    {"予算", "＜予算登録＞　"},
};

void StyleFixedList(ListBox& list) {
    list.setFont("ＭＳ ゴシック", 9);
    list.setBackColor(colors::White);
}

}  // namespace

void Form31::PlaceAccountsPage() {
    auto onPage = [this](Control& c) -> Control& {
        c.SetContainer(SSTab1, kAccountsPage);
        return c;
    };
    auto text = [&](int index, const char* caption, const Geometry& place) -> Label& {
        Label& label = Label7.Add(index, place);
        label.setCaption(caption);
        onPage(label);
        return label;
    };
    auto heading = [&](int index, const char* caption, const Geometry& place) {
        StyleColumnHeading(text(index, caption, place), caption);
    };

    // The chart of accounts, left half.
    text(0, "＜期首残高登録、過去期末残高登録、予算登録＞", {240, 480, 6000, 255}).setFont("ＭＳ Ｐゴシック", 9.75, true);
    text(1, "過去の期末残高（決算）は下記オプションを選択するとリスト表示されます", {240, 760, 7440, 255});
    onPage(Frame2).Move(240, 1020, 7440, 600);
    for (int i = 0; i < 7; ++i) {
        OptionButton& option = Option7.Add(i, {120 + 1040 * i, 240, 980, 270});
        option.setCaption(kBalanceColumns[i].caption);
        option.SetContainer(Frame2);
    }
    Option7[0].setValue(true);
    Option7.OnClick(&Form31::Option7_Click);
    onPage(Label15).Move(240, 1700, 7440, 255);
    Label15.setFont("ＭＳ Ｐゴシック", 9.75, true);
    text(2, "＜総勘定科目リスト（マスター台帳）＞", {240, 1980, 7440, 255});
    onPage(List2).Move(240, 2240, 7440, 3480);
    StyleFixedList(List2);

    heading(3, "コード", {240, 5820, 720, 255});
    heading(4, "勘定科目名", {960, 5820, 2040, 255});
    heading(5, "期首残高", {3000, 5820, 1440, 255});
    heading(6, "借方／貸方", {4440, 5820, 1560, 255});
    heading(7, "相方", {6000, 5820, 420, 255});
    heading(8, "課税", {6420, 5820, 420, 255});
    heading(9, "簡易", {6840, 5820, 420, 255});
    heading(10, "使用", {7260, 5820, 420, 255});
    onPage(Text5.Add(0, {240, 6080, 720, 300})).setBackColor(colors::White);
    Text5[0].setAlignment(Alignment::Center);
    onPage(Text5.Add(1, {960, 6080, 2040, 300}));
    onPage(Text5.Add(2, {3000, 6080, 1440, 300}));
    Text5[2].setAlignment(Alignment::Right);
    onPage(Frame4).Move(4440, 6020, 1560, 360);
    Option6.Add(0, {60, 90, 720, 240}).setCaption("借方");
    Option6.Add(1, {780, 90, 720, 240}).setCaption("貸方");
    for (int i = 0; i < 2; ++i) Option6[i].SetContainer(Frame4);
    const int checkLefts[] = {7320, 6480, 6060, 6900};  // 使用, 課税, 相方, 簡易
    for (int i = 0; i < 4; ++i) onPage(Check2.Add(i, {checkLefts[i], 6110, 300, 255}));
    for (int i = 0; i < 2; ++i) {
        Label& info = Label6.Add(i, {240, 6480 + 300 * i, 7440, 285});
        info.setBorderStyle(true);
        onPage(info);
    }
    const int buttonLefts[] = {1560, 240, 2880};  // 登録, 更新, 削除: 更新 on the left
    const char* buttonCaptions[] = {"登録", "更新", "削除"};
    for (int i = 0; i < 3; ++i) {
        onPage(Command2.Add(i, {buttonLefts[i], 7140, 1200, 420}));
        Command2[i].setCaption(buttonCaptions[i]);
    }
    Command2.OnClick(&Form31::Command2_Click);
    text(11, "該当する勘定科目を総勘定科目リストから選択して、編集後に更新または登録ボタンをクリックしてください",
         {240, 9960, 14760, 255});

    // The accounts in use and the opening cash, right half.
    text(12, "＜使用する勘定科目リスト＞", {7920, 480, 7080, 255});
    onPage(List3).Move(7920, 740, 7080, 3720);
    StyleFixedList(List3);
    List3.setBackColor(colors::LightGrey);
    const char* cashCaptions[] = {"期首現金残高", "期首預金残高", "合計"};
    for (int i = 1; i <= 3; ++i) {
        const int left = 7920 + 2400 * (i - 1);
        text(12 + i, cashCaptions[i - 1], {left, 4560, 2280, 255});
        TextBox& box = Text7.Add(i, {left, 4820, 2280, 300});
        onPage(box);
        box.setAlignment(Alignment::Right);
        box.setBackColor(colors::LightGrey);
        box.setEnabled(false);
    }

    // The company's bank accounts.
    Label& bankTitle = Label14.Add(0, {7920, 5340, 7080, 255});
    bankTitle.setCaption("取引銀行名、支店名、期首残高登録");
    bankTitle.setFont("ＭＳ Ｐゴシック", 9.75, true);
    onPage(bankTitle);
    struct BankColumn {
        const char* caption;
        int left, width;
    };
    const BankColumn bankColumns[] = {{"銀行名", 7920, 2040}, {"支店", 9960, 2040}, {"種別", 12000, 1200},
                                      {"期首残高", 13200, 1800}};
    for (int i = 0; i < 4; ++i) {
        Label& h = Label14.Add(1 + i, {bankColumns[i].left, 5620, bankColumns[i].width, 255});
        StyleColumnHeading(h, bankColumns[i].caption);
        onPage(h);
    }
    for (int i = 0; i < 3; ++i) onPage(Combo2.Add(i, {bankColumns[i].left, 5880, bankColumns[i].width, 300}));
    onPage(Text3.Add(0, {13200, 5880, 1800, 300})).setBackColor(colors::White);
    Text3[0].setAlignment(Alignment::Right);
    const char* bankButtons[] = {"更新", "登録", "削除"};
    for (int i = 0; i < 3; ++i) {
        onPage(Command8.Add(i, {7920 + 1320 * i, 6300, 1200, 420}));
        Command8[i].setCaption(bankButtons[i]);
    }
    Command8.OnClick(&Form31::Command8_Click);
    onPage(Command9).Move(12960, 6300, 2040, 420);
    Command9.setCaption("金融機関台帳");
    Command9.OnClick(&Form31::Command9_Click);
    onPage(List7).Move(7920, 6840, 7080, 2640);
    StyleFixedList(List7);
    Label& totalCaption = Label14.Add(5, {11400, 9600, 1680, 255});
    totalCaption.setCaption("合計金額");
    totalCaption.setAlignment(Alignment::Right);
    onPage(totalCaption);
    onPage(Text3.Add(10, {13200, 9570, 1800, 300}));
    Text3[10].setAlignment(Alignment::Right);
    Text3[10].setFont("ＭＳ Ｐゴシック", 9, true);
    Text3[10].setEnabled(false);

    // The industry choice: kept with the window, never shown.
    onPage(Frame3).Move(240, 8280, 7440, 600);
    Frame3.setCaption("業種");
    Frame3.setVisible(false);
    for (int i = 0; i < kIndustryCount; ++i) {
        OptionButton& option = Option3.Add(i, {120 + 1040 * i, 240, 980, 270});
        option.setCaption(kIndustryColumns[i].caption);
        option.SetContainer(Frame3);
    }
    Option3[0].setValue(true);
}

void Form31::RecalcOpeningCash() {
    std::int64_t sum = 0, cash = 0;
    Recordset& chart = *chart_;
    const int name = chart.FieldIndex("勘定科目名"), minor = chart.FieldIndex("小分類"),
              opening = chart.FieldIndex("期首残高");
    for (chart.MoveFirst(); !chart.IsEmpty() && !chart.Eof(); chart.MoveNext()) {
        if (chart.Text(minor) == "現金預金") sum += chart.Int64(opening);
        if (chart.Text(name) == "現金") cash = chart.Int64(opening);
    }
    // The figures are shown whether or not the file took them (a read-only file still opens).
    try {
        settings_->Edit();
        settings_->SetField("期首現金残高", static_cast<long long>(cash));
        settings_->SetField("期首預金残高", static_cast<long long>(sum - cash));
        settings_->Update();
    } catch (const DbError& error) {
        settings_->CancelUpdate();
        ReportWriteFailure(error);
    }
    Text7[1].setText(Format(cash, kBankAmount));
    Text7[2].setText(Format(sum - cash, kBankAmount));
    Text7[3].setText(Format(sum, kBankAmount));
}

void Form31::Option7_Click(int Index) {
    if (Index < 0 || Index > 6) return;
    std::string heading = kBalanceColumns[Index].heading;
    if (Index >= 1 && Index <= 5) heading += kBalanceColumns[Index].caption;
    Label15.setCaption(heading);
    // The master and used account lists are filled here once the chart's editing is built.
}

void Form31::FillCompanyBankList() {
    // Filled once the company bank accounts are built.
}

void Form31::Command2_Click(int /*Index*/) {
    NotAvailableYet();  // 登録, 更新, 削除 of an account
}

void Form31::Command8_Click(int /*Index*/) {
    NotAvailableYet();  // 更新, 登録, 削除 of a company bank account
}

void Form31::Command9_Click() {
    ShowFunctionWindow(windows(), "Form11");
}

}  // namespace zorv
