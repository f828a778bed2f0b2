// Form31, tab "定型仕訳入力": the template journals in a ten-line grid and their list, with
// the journal window's grid routines: the list lines, the recall, the look-ups and the totals.
#include <climits>
#include <string>

#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"
#include "shell/messages.h"
#include "shell/period_db.h"
#include "shell/shared_state.h"
#include "shell/window_look.h"

namespace zorv {

namespace {

constexpr VoucherGridColumns kColumns(1200);
// Grid line i stands at kFirstLineTop + kLineStep * i, so the fourth line (i = 3) sits at 1760 +
// 810 = 2570, and the headings at 1500 sit 260 above the first line.
constexpr int kHeadingTop = 1500, kFirstLineTop = 1760, kLineStep = 270;

constexpr const char* kNoTemplate = "定型仕訳が選択されていません";
constexpr const char* kNoAccount = "勘定科目名が設定されていません";
constexpr const char* kTemplateTitle = "定型仕訳管理";

// A code field's value: no value for an empty code.
Value CodeValue(const std::string& code) {
    // An empty code is written as a default Value rather than as an empty string, so the bank and
    // branch fields get no text when a line names no bank.
    return code.empty() ? Value() : Value(code);
}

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
    // Option8 holds the three voucher kinds. ClearEntryGrid reads them to prefill 現金 on the first
    // line, and List1_Click sets them from a stored template.
    for (int k = 0; k < 3; ++k) onPage(Option8.Add(k, {2880 + 1200 * k, 540, 1140, 270}));
    for (int k = 0; k < 3; ++k) Option8[k].setCaption(kKinds[k]);
    // The first kind (振替伝票) is chosen from the start, so ClearEntryGrid always finds one kind set.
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
    // The indexes here are the ones Command1_Click switches on. Index 6 is the print button placed
    // on the prints page; indexes 4 and 5 are not placed here.
    static const Button kButtons[] = {
        {0, "入力クリア", 1200}, {1, "登録", 2400}, {2, "更新", 3600}, {3, "削除", 4800}, {7, "金額補正", 6000}};
    for (const Button& b : kButtons) {
        onPage(Command1.Add(b.index, {b.left, 960, 1080, 420}));
        Command1[b.index].setCaption(b.caption);
    }
    onPage(Label12).Move(7200, 1050, 4200, 255);
    Label12.setCaption("1行目を合計額と見なし、金額を補正する");
    // One handler serves each whole control array, and it receives the clicked or left control's
    // index.
    Command1.OnClick(&Form31::Command1_Click);
    List1.OnClick(&Form31::List1_Click);
    Combo1.OnLostFocus(&Form31::Combo1_LostFocus);
    Combo7.OnLostFocus(&Form31::Combo7_LostFocus);
    Text8.OnLostFocus(&Form31::Text8_LostFocus);
    Text9.OnLostFocus(&Form31::Text9_LostFocus);

    PlaceVoucherGridHeadings(Label2, kColumns, kHeadingTop, onPage);
    // Label13 also carries indexes 10, 11 and 12 for the two total captions and the priority
    // caption, so the line numbers keep clear of them only while kTemplateLines is at most 10.
    for (int i = 0; i < kTemplateLines; ++i) {
        const int top = kFirstLineTop + kLineStep * i;
        Label& number = Label13.Add(i, {840, top + 15, 300, 255});
        number.setCaption(std::to_string(i + 1));
        number.setAlignment(Alignment::Right);
        onPage(number);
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
    }
    // With ten lines the totals stand at 1760 + 2700 + 60 = 4520, one step below the last line
    // plus a small gap.
    const int totalTop = kFirstLineTop + kLineStep * kTemplateLines + 60;
    for (auto* totals : {&Text8, &Text9}) {
        // Index kTotal of each amount array is a locked grey box for the column total, placed
        // under its own column.
        TextBox& total = totals->Add(kTotal, {totals == &Text8 ? kColumns.debitAmount : kColumns.creditAmount, totalTop,
                                              kColumns.kAmountWidth, 270});
        onPage(total);
        total.setAlignment(Alignment::Right);
        total.setBackColor(colors::LightGrey);
        total.setLocked(true);
    }
    Label& debitTotal = Label13.Add(10, {kColumns.debit + 1080, totalTop + 15, 615, 255});
    debitTotal.setCaption("合計");
    onPage(debitTotal);
    Label& creditTotal = Label13.Add(11, {kColumns.credit + 1080, totalTop + 15, 615, 255});
    creditTotal.setCaption("合計");
    onPage(creditTotal);

    // The list starts at totalTop + 420 and is 10380 - totalTop - 540 high, so its bottom edge is
    // always at 10260 whatever the number of grid lines.
    onPage(List1).Move(240, totalTop + 420, 14760, 10380 - totalTop - 540);
    List1.setFont("ＭＳ ゴシック", 9);
    List1.setBackColor(colors::White);
}

void Form31::ClearEntryGrid() {
    grid_.Clear();
    // The chosen kind prefills the first line. 入金 puts 現金 on the debit side and 出金 on the credit
    // side, while 振替 empties both account boxes.
    if (Option8[0].Value()) {
        Combo1[0].setText("");
        Combo7[0].setText("");
    } else if (Option8[1].Value()) {
        Combo1[0].setText("現金");
    } else if (Option8[2].Value()) {
        Combo7[0].setText("現金");
    }
    Text8[0].setText("0");
    Text9[0].setText("0");
    Combo4.setText("");
    MarkTemplateStored();
}

void Form31::FillTemplateList() {
    FillGroupList(List1, *templates_, false, 36);
    // After a refill the lines may stand in a new order, so no list line counts as the shown one;
    // List1_Click passes this value to AcceptRecall.
    shownTemplateLine_ = -1;
}

void Form31::RecalcGridTotals() {
    grid_.RecalcTotals();
}

void Form31::KeepGridAfterFailure() {
    // The file is as it was, so the list still shows it: only the recordset is read again.
    ReopenAfterFailedWrite(*db_, [this] { templates_ = db_->OpenRecordset("Q_仕訳定型台帳", RecordsetType::Dynaset); });
}

void Form31::ReopenTemplates() {
    // The list is rebuilt from the reopened recordset, so its line indexes match the recordset's
    // rows for PositionAtListIndex.
    templates_ = db_->OpenRecordset("Q_仕訳定型台帳", RecordsetType::Dynaset);
    FillTemplateList();
}

// Selects the list line of the template's first row, which loads it into the grid again.
void Form31::SelectTemplate(const std::string& key) {
    // When the key is not found, the line is -1 and the selection stays as it was.
    if (const int line = FirstLineOfGroup(*templates_, "仕訳ID", key); line >= 0) List1.setListIndex(line);
}

void Form31::Command1_Click(int Index) {
    // Printing is reached without the edit-mode check, while every other button must first pass
    // EditModeOrSay.
    if (Index == 6) return PrintSetupLists();  // 印刷 (tab "帳票印刷")
    if (!EditModeOrSay(*this)) return;
    switch (Index) {
        case 0:
            ClearEntryGrid();
            EnableSection(2);
            break;
        case 1:
            RegisterTemplate();
            break;
        case 2:
            UpdateTemplate();
            break;
        case 3:
            DeleteTemplate();
            break;
        case 7:
            CorrectTemplateAmounts();
            break;
        default:
            break;
    }
}

// The method returns true when the voucher is refused, after a beep and a message, and the callers
// stop on true. Only the first line is checked: its description, both account names, and that the
// chart knows each name.
bool Form31::ValidateVoucher() {
    auto refuse = [this](const char* message) {
        Beep();
        MsgBox(message);
        return true;
    };
    if (Text1[0].Text().empty() || Combo1[0].Text().empty() || Combo7[0].Text().empty()) return refuse(kNoAccount);
    if (LookupAccountCode(*chart_, Combo1[0].Text()).empty()) return refuse(kUnknownDebit);
    if (LookupAccountCode(*chart_, Combo7[0].Text()).empty()) return refuse(kUnknownCredit);
    return false;
}

std::optional<CheckedGrid> Form31::ReadyToStoreTemplate(const std::vector<int>& lines, const std::string& action,
                                                        const std::vector<LineCodes>& kept) {
    // A company bank account deleted beside this tab names no bank book.
    const std::unique_ptr<Recordset> banksNow = ReadNowWithoutLockWait(*db_, "Q_取引銀行");
    // When the fresh read of the banks yields nothing, the form's own companyBanks_ recordset is
    // used instead.
    Recordset* banks = banksNow ? banksNow.get() : companyBanks_.get();
    const CodeLookupSources sources{chart_.get(), banks, branchesInUse_.get(), banksInUse_.get()};
    return grid_.CheckBeforeStore(*db_, lines, *chart_, sources, action, kept);
}

void Form31::RegisterTemplate() {
    if (ValidateVoucher()) return;
    std::vector<int> lines;
    for (int i = 0; i < kTemplateLines &&
                    !(Text1[i].Text().empty() && Combo1[i].Text().empty() && Combo7[i].Text().empty());
         ++i)
        lines.push_back(i);
    const std::optional<CheckedGrid> checked = ReadyToStoreTemplate(lines, "登録");
    if (!checked) return;
    const GridAmounts& amounts = checked->amounts;
    const std::vector<LineCodes>& codes = checked->codes;
    try {
        Transaction transaction(*db_);
        // Every row of the new template shares this one key, and 追番 numbers the rows from 1.
        const std::string key = NextFreeStamp(*db_, "Q_仕訳定型台帳", "仕訳ID", Now());
        std::string customer;  // carried down to lines that name none
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const int i = lines[n];
            if (!Combo11[i].Text().empty()) customer = Combo11[i].Text();
            templates_->AddNew();
            templates_->SetField("仕訳ID", key);
            templates_->SetField("摘要", Text1[i].Text());
            if (!customer.empty()) templates_->SetField("取引先", customer);
            templates_->SetField("借方コード", codes[n].debit);
            // Amounts are indexed by grid line and codes by position in `lines`. Both agree here
            // because `lines` always runs 0, 1, 2 and so on without a gap.
            templates_->SetField("入金", amounts.debit[i]);
            templates_->SetField("貸方コード", codes[n].credit);
            templates_->SetField("出金", amounts.credit[i]);
            templates_->SetField("銀行コード", CodeValue(codes[n].bank));
            templates_->SetField("支店コード", CodeValue(codes[n].branch));
            templates_->SetField("決算仕訳", Check3.Value() == CheckBox::Checked);
            // On register an empty priority is stored as "1", whereas UpdateTemplate stores the
            // box text as it is.
            templates_->SetField("表示順位", Combo4.Text().empty() ? std::string("1") : Combo4.Text());
            templates_->SetField("追番", i + 1);
            templates_->Update();
        }
        // Commit is reached only when every row has been updated. An exception skips it and goes
        // to the failure report.
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportWriteFailure(error);
        return KeepGridAfterFailure();
    }
    MarkTemplateStored();
    ReopenTemplates();
}

void Form31::UpdateTemplate() {
    if (List1.ListIndex() < 0) {
        Beep();
        MsgBox(kNoTemplate);
        return;
    }
    if (ValidateVoucher()) return;
    // This moves the recordset to the selected list line's row. An empty recordset, or a position
    // past the end, ends the update without a message.
    PositionAtListIndex(List1, *templates_, "仕訳ID");
    if (templates_->IsEmpty() || templates_->Eof()) return;
    const std::string key = templates_->Text("仕訳ID");
    // Every stored row takes the grid line of its place, an emptied account box keeping the
    // row's code; lines below them are added up to the first without a debit account, an
    // empty account box taking the carried code.
    std::vector<Bookmark> stored;
    std::vector<LineCodes> kept;
    for (Bookmark place : GroupPlaces(*templates_, "仕訳ID")) {  // every row of the key, wherever it stands
        templates_->SetBookmark(place);
        stored.push_back(place);
        LineCodes& row = kept.emplace_back();
        row.debit = templates_->Text("借方コード");
        row.credit = templates_->Text("貸方コード");
    }
    std::vector<int> lines;
    for (int j = 0; j < kTemplateLines && (j < static_cast<int>(stored.size()) || !Combo1[j].Text().empty()); ++j)
        lines.push_back(j);
    // When the group holds more rows than grid lines, only the first ones are checked and
    // rewritten. Rows past kTemplateLines stay as stored.
    if (kept.size() > lines.size()) kept.resize(lines.size());
    const std::optional<CheckedGrid> checked = ReadyToStoreTemplate(lines, "更新", kept);
    if (!checked) return;
    const GridAmounts& amounts = checked->amounts;
    const std::vector<LineCodes>& codes = checked->codes;
    try {
        Transaction transaction(*db_);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const int j = lines[n];
            // `stored` is indexed by grid line, which is valid because `lines` starts at 0 with no
            // gap.
            if (j >= static_cast<int>(stored.size())) {
                templates_->AddNew();
            } else {
                templates_->SetBookmark(stored[j]);
                templates_->Edit();
            }
            templates_->SetField("仕訳ID", key);
            templates_->SetField("摘要", Text1[j].Text());
            // Unlike registration, the customer is not carried down: an empty box writes an empty
            // customer.
            templates_->SetField("取引先", Combo11[j].Text());
            templates_->SetField("借方コード", codes[n].debit);
            // An empty amount box leaves an edited row's stored amount as it was, and leaves the
            // field unset on a new row.
            if (!Text8[j].Text().empty()) templates_->SetField("入金", amounts.debit[j]);
            templates_->SetField("貸方コード", codes[n].credit);
            if (!Text9[j].Text().empty()) templates_->SetField("出金", amounts.credit[j]);
            templates_->SetField("銀行コード", CodeValue(codes[n].bank));
            templates_->SetField("支店コード", CodeValue(codes[n].branch));
            templates_->SetField("決算仕訳", Check3.Value() == CheckBox::Checked);
            templates_->SetField("表示順位", Combo4.Text());
            templates_->SetField("追番", j + 1);
            templates_->Update();
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportWriteFailure(error);
        return KeepGridAfterFailure();
    }
    // The template's line is found by its key: a changed display priority moves it in the list.
    MarkTemplateStored();
    ReopenTemplates();
    SelectTemplate(key);
}

void Form31::DeleteTemplate() {
    if (List1.ListIndex() < 0) {
        Beep();
        MsgBox(kNoTemplate);
        return;
    }
    // A delete is also refused when the grid's first line fails ValidateVoucher, and the
    // confirmation is asked only after that check.
    if (ValidateVoucher()) return;
    if (MsgBox("選択された定型仕訳を削除します　よろしいですか？", MsgButtons::YesNo, kTemplateTitle) != MsgResult::Yes)
        return;
    PositionAtListIndex(List1, *templates_, "仕訳ID");
    if (templates_->IsEmpty() || templates_->Eof()) return;
    try {
        Transaction transaction(*db_);
        for (Bookmark place : GroupPlaces(*templates_, "仕訳ID")) {  // every row of the key, wherever it stands
            templates_->SetBookmark(place);
            templates_->Delete();
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportWriteFailure(error);
        return KeepGridAfterFailure();
    }
    MarkTemplateStored();
    ReopenTemplates();
}

void Form31::CorrectTemplateAmounts() {
    if (List1.ListIndex() < 0) {
        Beep();
        MsgBox(kNoTemplate);
        return;
    }
    if (ValidateVoucher()) return;
    // A list line must be selected even though the correction works on the grid alone.
    grid_.CorrectLineZero();
}

void Form31::List1_Click() {
    // When the recall is not accepted, the grid and the list position stay as they are.
    if (!grid_.AcceptRecall(List1, shownTemplateLine_, "定型仕訳", "定型仕訳入力")) return;
    try {
        ClearEntryGrid();
        PositionAtListIndex(List1, *templates_, "仕訳ID");
        Recordset& rs = *templates_;
        if (rs.IsEmpty() || rs.Eof()) return;
        const Bookmark first = rs.GetBookmark();
        // The kind follows the first row: 現金 on the debit side gives 入金, and on the credit side
        // gives 出金. When both sides are 現金, the last assignment wins and gives 出金.
        if (rs.Text("勘定科目名") != "現金" && rs.Text("勘定科目名2") != "現金") Option8[0].setValue(true);
        if (rs.Text("勘定科目名") == "現金") Option8[1].setValue(true);
        if (rs.Text("勘定科目名2") == "現金") Option8[2].setValue(true);
        LoadGroupLines({Text1, Combo11, Combo1, Text8, Combo7, Text9, Combo8, Combo9, DebitAmounts, CreditAmounts}, rs,
                       "仕訳ID", *chart_, [this](const Recordset& row) {
                           Check3.setValue(row.Bool("決算仕訳") ? CheckBox::Checked : CheckBox::Unchecked);
                           if (std::string priority = row.Text("表示順位"); !priority.empty())
                               Combo4.setText(priority);
                       });
        RecalcGridTotals();
        MarkTemplateStored();
        // LoadGroupLines walks the group's rows, so the recordset is put back on the template's
        // first row.
        rs.SetBookmark(first);
        FillMasterAccountList();
    } catch (const DbError& error) {
        Beep();
        MsgBox(error.what());
    }
}

// --- The grid's boxes ---

void Form31::Combo1_LostFocus(int Index) {
    // `true` selects the debit side; the credit box passes `false`.
    grid_.ResolveAccount(Index, true);
}
void Form31::Combo7_LostFocus(int Index) {
    grid_.ResolveAccount(Index, false);
}

std::optional<std::int64_t> Form31::TaxLineAmount(int index, bool debit, std::int64_t base) {
    // An account above that the chart does not know computes no tax.
    const std::string& above = (debit ? Combo1 : Combo7)[index - 1].Text();
    const std::string& own = (debit ? Combo1 : Combo7)[index].Text();
    bool taxable = false, simplified = false;
    // The tax flags are read from chart_ where the lookup left it, and only when the lookup found
    // a code. Otherwise both flags stay false.
    if (!LookupAccountCode(*chart_, above.empty() ? own : above).empty()) {
        taxable = chart_->Bool("消費税");
        simplified = chart_->Bool("簡易課税");
    }
    // The base is narrowed to 32 bits, and the tax is computed for today's date.
    return CalcTaxExclusive(Now().date, static_cast<std::int32_t>(base), taxable, simplified);
}

void Form31::Text8_LostFocus(int Index) {
    grid_.EnterAmount(Index, true);
}
void Form31::Text9_LostFocus(int Index) {
    grid_.EnterAmount(Index, false);
}

}  // namespace zorv
