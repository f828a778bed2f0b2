// Form31, tab "期首残高設定": the chart of accounts with its balances, the opening cash and
// deposit totals, the never-shown industry choice and the company's bank accounts.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "journal/form9.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"
#include "setup/industry_names.h"
#include "setup/setup_lists.h"
#include "shell/named_accounts.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"
#include "shell/window_registry.h"

namespace zorv {

using namespace setup;

namespace {

// The balance column choice: caption, heading and the chart's column.
struct BalanceColumn {
    const char* caption;
    const char* heading;
    const char* column;
};
constexpr BalanceColumn kBalanceColumns[] = {
    {"期首", "＜期首勘定科目、残高設定＞", "期首残高"},
    {"前期", "＜過去の期末残高登録＞　", "前年決算残高"},
    {"２期前", "＜過去の期末残高登録＞　", "前2決算残高"},
    {"３期前", "＜過去の期末残高登録＞　", "前3決算残高"},
    {"４期前", "＜過去の期末残高登録＞　", "前4決算残高"},
    {"５期前", "＜過去の期末残高登録＞　", "前5決算残高"},
    {"予算", "＜予算登録＞　", "予算管理"},
};
constexpr int kBudgetColumn = 6;

// The amounts a new account starts with, all 0 (the budget is written by its own choice).
constexpr const char* kZeroedOnRegister[] = {"期首残高",    "現在残高",     "期末残高",     "借方合計",
                                             "貸方合計",    "期末貸借合計", "前年決算残高", "前2決算残高",
                                             "前3決算残高", "前4決算残高",  "前5決算残高"};

// The seven fields of the credit-side copy, master field and copy field.
constexpr const char* kCopiedFields[][2] = {{"勘定科目コード", "勘定科目コード2"},
                                            {"勘定科目名", "勘定科目名2"},
                                            {"消費税", "消費税2"},
                                            {"簡易課税", "簡易課税2"},
                                            {"大分類", "大分類2"},
                                            {"中分類", "中分類2"},
                                            {"小分類", "小分類2"}};

constexpr const char* kPickAnAccount = "勘定科目をリストから選択してください";

// Account codes are three digits, compared as texts ("012" is not "12").
bool IsAccountCode(const std::string& text) {
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A line of the account lists: code, name, the chosen balance and, in the master list, the
// in-use mark. A balance too wide for its twelve places widens its line rather than be cut.
std::string AccountLine(const Recordset& chart, int code, int name, int amount, int inUse, bool withMark) {
    std::string codeText = chart.Text(code), nameText = chart.Text(name);
    if (codeText.empty()) codeText = " ";
    if (nameText.empty()) nameText = " ";
    std::string line = o::FitToByteWidth(codeText, 3) + " " + o::FitToByteWidth(nameText, 20) + " ";
    line +=
        chart.IsNull(amount) ? std::string(12, ' ') : RightAlignWhole(Format(chart.Int64(amount), kAmount11), 12);
    if (withMark) line += chart.Bool(inUse) ? " ○" : "  ";
    return line;
}

void FillAccountList(ListBox& list, Recordset& chart, const char* column, bool withMark) {
    EditModePause pause;
    list.Clear();
    if (chart.IsEmpty()) return;
    const int code = chart.FieldIndex("勘定科目コード"), name = chart.FieldIndex("勘定科目名"),
              amount = chart.FieldIndex(column), inUse = chart.FieldIndex("適用");
    for (chart.MoveFirst(); !chart.Eof(); chart.MoveNext())
        list.AddItem(AccountLine(chart, code, name, amount, inUse, withMark));
}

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
    List2.OnClick(&Form31::List2_Click);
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
    Text5.OnLostFocus(&Form31::Text5_LostFocus);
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
    List7.OnClick(&Form31::List7_Click);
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

bool Form31::RecalcOpeningCash() {
    const OpeningCash opening = OpeningCashOf(*chart_);
    // The figures are shown whether or not the file took them (a read-only file still opens).
    bool stored = OpeningCashFits(opening, "期首現金残高と期首預金残高は記録していません。");
    if (stored) {
        try {
            StoreOpeningCash(opening);
        } catch (const DbError& error) {
            ReportWriteFailure(error);
            stored = false;
        }
    }
    ShowOpeningCash(opening);
    return stored;
}

// Each figure is one field of 32 bits; the sum of the deposits, or a cash account's balance,
// may not fit it even when every account's balance does.
bool Form31::OpeningCashFits(const OpeningCash& opening, const std::string& consequence) {
    const std::pair<const char*, std::int64_t> figures[] = {{"現金", opening.cash},
                                                            {"預金", opening.deposits}};
    for (const auto& [what, value] : figures) {
        if (FitsAmountColumn(value)) continue;
        Beep();
        MsgBox(std::string(what) + "の期首残高の合計が" + BeyondAmountLimit(value) + "。\n" + consequence);
        return false;
    }
    return true;
}

void Form31::StoreOpeningCash(const OpeningCash& opening) {
    try {
        settings_->Edit();
        settings_->SetField("期首現金残高", static_cast<long long>(opening.cash));
        settings_->SetField("期首預金残高", static_cast<long long>(opening.deposits));
        settings_->Update();
    } catch (const DbError&) {
        settings_->CancelUpdate();
        throw;
    }
}

void Form31::ShowOpeningCash(const OpeningCash& opening) {
    Text7[1].setText(Format(opening.cash, kBankAmount));
    Text7[2].setText(Format(opening.deposits, kBankAmount));
    Text7[3].setText(Format(opening.cash + opening.deposits, kBankAmount));
}

void Form31::Option7_Click(int Index) {
    if (Index < 0 || Index > 6) return;
    std::string heading = kBalanceColumns[Index].heading;
    if (Index >= 1 && Index <= 5) heading += kBalanceColumns[Index].caption;
    Label15.setCaption(heading);
    FillMasterAccountList();
    FillUsedAccountList();
}

int Form31::ChosenBalanceColumn() const {
    for (int i = 0; i < 7; ++i)
        if (Option7[i].Value()) return i;
    return 0;
}

// --- The account lists ---

void Form31::FillMasterAccountList() {
    FillAccountList(List2, *chart_, kBalanceColumns[ChosenBalanceColumn()].column, true);
}

void Form31::FillUsedAccountList() {
    FillAccountList(List3, *accountsInUse_, kBalanceColumns[ChosenBalanceColumn()].column, false);
}

bool Form31::PositionOnPickedAccount() {
    const int line = List2.ListIndex();
    Recordset& chart = *chart_;
    if (line < 0 || chart.IsEmpty()) return false;
    chart.MoveFirst();
    for (int i = 0; i < line && !chart.Eof(); ++i) chart.MoveNext();
    return !chart.Eof();
}

void Form31::List2_Click() {
    if (!PositionOnPickedAccount()) return;
    Recordset& chart = *chart_;
    const std::string code = chart.Text("勘定科目コード");
    if (!code.empty()) Text5[0].setText(code);
    // The program finds some accounts by name (現金, 仮払消費税, …): those names stay.
    const bool locked = chart.Bool("名称変更不可");
    Text5[1].setEnabled(!locked);
    Text5[1].setBackColor(locked ? colors::ButtonFace : colors::White);
    Text5[1].setText(chart.Text("勘定科目名"));
    Text5[2].setText(PickedBalanceText());
    Option6[chart.Int("借貸区分") == 0 ? 0 : 1].setValue(true);
    auto tick = [&](int box, const char* field) {
        Check2[box].setValue(chart.Bool(field) ? CheckBox::Checked : CheckBox::Unchecked);
    };
    tick(2, "相方有無");
    tick(1, "消費税");
    tick(3, "簡易課税");
    tick(0, "適用");
    Label6[0].setCaption(chart.Text("大分類") + " " + chart.Text("中分類") + " " + chart.Text("小分類"));
    Label6[1].setCaption(chart.Text("内容"));
    MarkStored(EntryRow::Account);
}

std::string Form31::PickedBalanceText() {
    if (!PositionOnPickedAccount()) return {};
    const int amount = chart_->FieldIndex(kBalanceColumns[ChosenBalanceColumn()].column);
    return chart_->IsNull(amount) ? "" : Format(chart_->Int64(amount), kAmount);
}

void Form31::Text5_LostFocus(int Index) {
    if (Index != 0 && Index != 2) return;
    const std::string text = Text5[Index].Text();
    if (text.empty() || List2.ListIndex() < 0) return;
    if (!Shared().EditEnabled) {
        // Outside edit mode the row takes no typing: a box that shows other than the picked account
        // was typed into before edit mode ended while it had the focus, and is left as in edit mode.
        const std::string shown =
            Index == 2 ? PickedBalanceText() : (PositionOnPickedAccount() ? chart_->Text("勘定科目コード") : "");
        if (text == shown) return;
    }
    if (Index == 0 && !IsAccountCode(text)) {
        Beep();
        Text5[0].SetFocus();
    } else if (Index == 2) {
        // An account given a balance is an account in use.
        const std::optional<std::int32_t> amount = EditRowAmount();
        if (amount && *amount != 0) Check2[0].setValue(CheckBox::Checked);
    }
}

// --- 登録, 更新, 削除 ---

void Form31::Command2_Click(int Index) {
    if (Index < 0 || Index > 2) return;
    if (!EditModeOrSay(*this)) return;
    const int line = List2.ListIndex();
    if (line < 0 || !PositionOnPickedAccount()) {
        Beep();
        MsgBox(kPickAnAccount);
        return;
    }
    bool changed = false;
    try {
        changed = Index == 0 ? RegisterAccount() : Index == 1 ? UpdateAccount() : DeleteAccount();
    } catch (const DbError& error) {
        // The transaction took everything back, the opening cash and deposits with the account:
        // read the chart and the settings again as the file has them.
        chart_->CancelUpdate();
        ReportWriteFailure(error);
        ReopenAfterFailedWrite(*db_, [this] {
            ReopenChart();
            settings_->Reopen();
        });
        changed = true;
    }
    if (!changed) return;
    ShowOpeningCash(OpeningCashOf(*chart_));
    // The same line again (the last one when the account on the last line was deleted).
    if (List2.ListCount() > 0) List2.setListIndex(std::min(line, List2.ListCount() - 1));
}

std::optional<std::int32_t> Form31::EditRowAmount() {
    const std::optional<std::int64_t> amount = WholeNumberOfAnySize(Text5[2].Text(), true);
    if (amount && FitsAmountColumn(*amount)) return static_cast<std::int32_t>(*amount);
    Beep();
    if (amount) MsgBox("入力した金額は" + BeyondAmountLimit(*amount) + "。");
    Text5[2].SetFocus();
    return std::nullopt;
}

bool Form31::RegisterAccount() {
    Recordset& chart = *chart_;
    const std::string code = Text5[0].Text();
    if (code.empty() || Text5[2].Text().empty()) {
        Beep();
        return false;
    }
    if (!IsAccountCode(code)) {
        Beep();
        MsgBox("勘定科目コードが正しくありません");
        return false;
    }
    const std::optional<std::int32_t> amount = EditRowAmount();
    if (!amount) return false;
    const Value both = chart.Field("相方有無"), major = chart.Field("大分類"), middle = chart.Field("中分類"),
                minor = chart.Field("小分類");
    chart.FindFirst("勘定科目コード", code);
    if (!chart.NoMatch()) {
        Beep();
        MsgBox("勘定科目コードが登録済みです");
        return false;
    }
    const std::string name = Text5[1].Text();
    if (NameTaken(name, code)) return false;
    // An account out of use takes no part in the totals: it may carry no opening balance.
    const bool inUse = Check2[0].Value() == CheckBox::Checked;
    const int chosen = ChosenBalanceColumn();
    if (!inUse && chosen == 0 && *amount != 0) {
        RefuseAccountChange(AccountChange::TakeOutOfUse, code, name, *amount);
        return false;
    }
    const OpeningCashEffect cash =
        CheckOpeningCashAfter(true, CashAccount{name, minor.Text(), chosen == 0 ? *amount : 0});
    if (cash == OpeningCashEffect::Refused) return false;
    if (MsgBox("指定した勘定科目を登録します　よろしいですか？", MsgButtons::YesNo, "勘定科目登録") !=
        MsgResult::Yes)
        return false;

    Transaction transaction(*db_);
    chart.AddNew();
    chart.SetField("勘定科目コード", code);
    chart.SetField("勘定科目名", name);
    for (const char* column : kZeroedOnRegister) chart.SetField(column, 0);
    chart.SetField(kBalanceColumns[chosen].column, static_cast<long long>(*amount));
    chart.SetField("借貸区分", Option6[0].Value() ? 0 : 1);
    chart.SetField("適用", inUse);
    chart.SetField("消費税", Check2[1].Value() == CheckBox::Checked);
    chart.SetField("簡易課税", Check2[3].Value() == CheckBox::Checked);
    chart.SetField("相方有無", both);
    chart.SetField("大分類", major);
    chart.SetField("中分類", middle);
    chart.SetField("小分類", minor);
    SetIndustryName(chart, settings_->Field("業種"), name);
    chart.Update();
    CompleteAccountChange(cash);
    transaction.Commit();
    return true;
}

bool Form31::UpdateAccount() {
    Recordset& chart = *chart_;
    const std::string code = Text5[0].Text();
    if (code.empty() || Text5[2].Text().empty() || !IsAccountCode(code)) {
        Beep();
        return false;
    }
    if (code != chart.Text("勘定科目コード")) {
        Beep();
        MsgBox("勘定科目コードは変更できません");
        return false;
    }
    const std::optional<std::int32_t> amount = EditRowAmount();
    if (!amount) return false;
    const std::string storedName = chart.Text("勘定科目名"), name = Text5[1].Text();
    if (name != storedName) {
        if (RefuseAccountChange(AccountChange::Rename, code, storedName, 0)) return false;
        if (NameTaken(name, code)) return false;
    }
    const bool inUse = Check2[0].Value() == CheckBox::Checked;
    const int chosen = ChosenBalanceColumn();
    const std::int64_t opening = chosen == 0 ? std::int64_t{*amount} : chart.Int64("期首残高");
    if (!inUse && RefuseAccountChange(AccountChange::TakeOutOfUse, code, storedName, opening)) return false;
    const OpeningCashEffect cash =
        CheckOpeningCashAfter(false, CashAccount{name, chart.Text("小分類"), opening});
    if (cash == OpeningCashEffect::Refused) return false;

    Transaction transaction(*db_);
    chart.Edit();
    chart.SetField("勘定科目名", name);
    chart.SetField(kBalanceColumns[chosen].column, static_cast<long long>(*amount));
    chart.SetField("借貸区分", Option6[0].Value() ? 0 : 1);
    chart.SetField("相方有無", Check2[2].Value() == CheckBox::Checked);
    chart.SetField("適用", inUse);
    chart.SetField("消費税", Check2[1].Value() == CheckBox::Checked);
    chart.SetField("簡易課税", Check2[3].Value() == CheckBox::Checked);
    chart.Update();
    CompleteAccountChange(cash);
    transaction.Commit();
    return true;
}

bool Form31::DeleteAccount() {
    Recordset& chart = *chart_;
    if (RefuseAccountChange(AccountChange::Delete, chart.Text("勘定科目コード"), chart.Text("勘定科目名"),
                            chart.Int64("期首残高")))
        return false;
    const OpeningCashEffect cash = CheckOpeningCashAfter(false, std::nullopt);
    if (cash == OpeningCashEffect::Refused) return false;
    if (MsgBox("選択した勘定科目を削除します　よろしいですか？", MsgButtons::YesNo, "勘定科目削除") !=
        MsgResult::Yes)
        return false;
    {
        Transaction transaction(*db_);
        chart.Delete();
        CompleteAccountChange(cash);
        transaction.Commit();
    }
    FillTemplateList();
    return true;
}

// An account change and the opening cash and deposits are one write: figures that would not fit
// refuse the change before anything is written, and a failure of either takes both back.
Form31::OpeningCashEffect Form31::CheckOpeningCashAfter(bool adds,
                                                        const std::optional<CashAccount>& changed) {
    std::vector<CashAccount> accounts = CashAccountsOf(*chart_);
    const OpeningCash before = OpeningCashOf(accounts);
    const auto picked = static_cast<std::size_t>(List2.ListIndex());
    if (adds)
        accounts.push_back(*changed);
    else if (picked < accounts.size() && changed)
        accounts[picked] = *changed;
    else if (picked < accounts.size())
        accounts.erase(accounts.begin() + static_cast<std::ptrdiff_t>(picked));
    PositionOnPickedAccount();  // the walk above moved the chart
    const OpeningCash after = OpeningCashOf(accounts);
    if (after == before) return OpeningCashEffect::Unchanged;
    if (!OpeningCashFits(after, kNotSaved)) {
        Text5[2].SetFocus();
        return OpeningCashEffect::Refused;
    }
    return OpeningCashEffect::Moved;
}

// Inside the change's transaction: the credit-side copy, and the opening cash and deposits as
// the changed chart gives them when the change moves them.
void Form31::CompleteAccountChange(OpeningCashEffect cash) {
    RebuildAccountCopyTable();
    if (cash == OpeningCashEffect::Moved) StoreOpeningCash(OpeningCashOf(*chart_));
}

// --- What keeps an account as it is ---

// The rows that carry an account's code: without the account their amounts would drop out of
// every total, and the books would no longer balance. So do the company bank accounts kept in
// it, those whose deposit kind is its name (the bank books take a line by that name): their
// opening balances would stand in the bank books alone.
std::string Form31::AccountUses(const std::string& code, const std::string& name) {
    struct Use {
        const char* what;
        const char* sql;
        int codes;  // how many times the code is bound
    };
    static const Use kUses[] = {
        {"仕訳", R"(SELECT EXISTS (SELECT 1 FROM "T_仕訳" WHERE "借方コード" = ? OR "貸方コード" = ?))", 2},
        {"定型仕訳",
         R"(SELECT EXISTS (SELECT 1 FROM "T_仕訳定型" WHERE "借方コード" = ? OR "貸方コード" = ?))", 2},
        {"固定資産台帳", R"(SELECT EXISTS (SELECT 1 FROM "T_固定資産" WHERE "勘定科目コード" = ?))", 1},
        {"リース資産台帳", R"(SELECT EXISTS (SELECT 1 FROM "T_リース資産" WHERE "勘定科目コード" = ?))", 1},
    };
    std::string uses;
    for (const Use& use : kUses) {
        if (!db_->QueryValue(use.sql, std::vector<Value>(use.codes, Value(code))).Bool()) continue;
        if (!uses.empty()) uses += "、";
        uses += use.what;
    }
    if (!name.empty() &&
        db_->QueryValue(R"(SELECT EXISTS (SELECT 1 FROM "T_取引銀行" WHERE "種別" = ?))", {name}).Bool())
        uses += (uses.empty() ? "" : "、") + std::string("取引銀行");
    return uses;
}

// Deleting an account, or taking it out of use, loses its journal lines, templates, assets and
// opening balance from the totals; deleting or renaming an account the program finds by its
// name (or the bank books find by a deposit kind) leaves those routines without it. Such a
// change is refused with a beep and a message naming the account and the reason.
bool Form31::RefuseAccountChange(AccountChange change, const std::string& code, const std::string& name,
                                 std::int64_t opening) {
    std::string reason;
    if (change != AccountChange::Rename) {
        if (const std::string uses = AccountUses(code, name); !uses.empty())
            reason = uses + "で使われているため";
        else if (opening != 0)
            reason = "期首残高があるため";
    }
    if (reason.empty() && change != AccountChange::TakeOutOfUse) {
        // A kind the company bank accounts hold counts as well when 預金種別 no longer offers it.
        const bool depositKind =
            db_->QueryValue(R"(SELECT EXISTS (SELECT 1 FROM "預金種別" WHERE "種別" = ?)
                                   OR EXISTS (SELECT 1 FROM "T_取引銀行" WHERE "種別" = ?))",
                            {name, name})
                .Bool();
        if (const NamedAccount* named = FindNamedAccount(name))
            reason = std::string(named->purpose) + "がこの名前で探すため";
        else if (depositKind)
            reason = "預金出納帳が預金種別の名前で探すため";
        else if (change == AccountChange::Rename && chart_->Bool("名称変更不可"))
            reason = "名称変更不可のため";
    }
    if (reason.empty()) return false;
    const char* refused = change == AccountChange::Delete         ? "削除できません"
                          : change == AccountChange::TakeOutOfUse ? "使用をやめることはできません"
                                                                  : "名前を変えることはできません";
    Beep();
    MsgBox("勘定科目「" + name + "」は" + reason + refused);
    if (change == AccountChange::Rename) Text5[1].SetFocus();
    return true;
}

// Account names are unique: the journal window, the books and the closing find an account by
// its name and take the first one. A name another account has is refused, the focus on the name;
// so is one that differs from it only by blanks around it, which no list would show.
bool Form31::NameTaken(const std::string& name, const std::string& code) {
    if (name.empty()) return false;
    const Value other = db_->QueryValue(
        R"(SELECT "勘定科目コード" FROM "T_勘定科目"
            WHERE trim("勘定科目名", ' 　') = trim(?, ' 　') AND "勘定科目コード" <> ? LIMIT 1)",
        {name, code});
    if (other.IsNull()) return false;
    Beep();
    MsgBox("勘定科目名「" + name + "」は登録済みです（コード " + other.Text() + "）");
    Text5[1].SetFocus();
    return true;
}

// --- The credit-side copy ---

void Form31::RebuildAccountCopyTable() {
    {
        // One row per master row, or (on a failure) the copy as it was: never half of it.
        Transaction transaction(*db_);
        Recordset& copy = *chartCopy_;
        for (copy.MoveFirst(); !copy.IsEmpty() && !copy.Eof(); copy.MoveNext()) copy.Delete();
        chart_->Reopen();
        copy.Reopen();
        Recordset& chart = *chart_;
        for (chart.MoveFirst(); !chart.IsEmpty() && !chart.Eof(); chart.MoveNext()) {
            copy.AddNew();
            for (const auto& field : kCopiedFields) copy.SetField(field[1], chart.Field(field[0]));
            copy.Update();
        }
        transaction.Commit();
    }
    accountsInUse_->Reopen();
    FillMasterAccountList();
    FillUsedAccountList();
}

void Form31::ReopenChart() {
    chart_->Reopen();
    chartCopy_->Reopen();
    accountsInUse_->Reopen();
    FillMasterAccountList();
    FillUsedAccountList();
}

}  // namespace zorv
