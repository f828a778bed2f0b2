// Form31, tab "固定資産／リース資産管理", its lower half: the lease register. One row of
// Q_リース資産管理 per lease contract; nothing is posted from it.
#include <cstdint>
#include <optional>
#include <string>

#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "platform/db/db_error.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "shell/edit_mode.h"
#include "shell/messages.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {

constexpr const char* kNoInput = "データが入力されていません";

enum LeaseButton { kClear = 1, kRegister = 2, kUpdate = 3, kDelete = 4 };

std::string FitColumn(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

// An amount or count of a row, formatted and right-aligned in `width` characters (a longer
// figure widens the column for its line); blanks when the field holds no value.
std::string NumberColumn(const Recordset& rs, const char* field, std::string_view pattern, int width) {
    const int i = rs.FieldIndex(field);
    return RightAlignWhole(rs.IsNull(i) ? std::string() : Format(rs.Int64(i), pattern), width);
}

// A line of the lease list.
std::string LeaseListLine(const Recordset& leases) {
    std::string line = FitColumn(leases.Text("契約番号"), 12) + " ";
    line += FitColumn(leases.Text("資産名称"), 16) + " ";
    line += FitColumn(leases.Text("勘定科目名"), 12) + " ";
    line += FitColumn(Format(leases.DateField("取得年月日"), " yyyy/mm/dd"), 20) + "  ";
    line += NumberColumn(leases, "購入金額", kBankAmount, 10) + "  ";
    line += NumberColumn(leases, "支払総額", kBankAmount, 10) + "  ";
    line += NumberColumn(leases, "リース回数", kWholeNumber, 8) + " ";
    line += NumberColumn(leases, "月リース料金", kBankAmount, 10) + " ";
    line += NumberColumn(leases, "月支払利息", kBankAmount, 10) + " ";
    line += FitColumn(leases.Text("リース会社"), 16) + " ";
    line += FitColumn(leases.Text("使用部署"), 14) + " ";
    const std::string remark = leases.Text("備考");
    line += FitColumn(remark.empty() ? " " : remark, 12);
    return line;
}

// The text of a number field as the boxes show it; empty when the field holds no value.
std::string BoxNumber(const Recordset& rs, const char* field, std::string_view pattern) {
    const int i = rs.FieldIndex(field);
    return rs.IsNull(i) ? std::string() : Format(rs.Int64(i), pattern);
}

}  // namespace

// The input row, checked and converted.
struct Form31::LeaseBoxes {
    Date acquired;
    std::int32_t price = 0;     // 購入金額
    std::int32_t total = 0;     // 支払総額
    std::int32_t payments = 0;  // リース回数
    std::int32_t monthly = 0;   // 月リース料金, also 減価償却費
    std::int32_t interest = 0;  // 月支払利息
};

bool Form31::MoveToListRow(Recordset& rs, const ListBox& list) {
    const int line = list.ListIndex();
    if (line < 0 || rs.IsEmpty()) return false;
    rs.MoveFirst();
    for (int i = 0; i < line && !rs.Eof(); ++i) rs.MoveNext();
    return !rs.Eof();
}

void Form31::FillLeaseList() {
    List6.Clear();
    Recordset& leases = *leases_;
    for (leases.MoveFirst(); !leases.IsEmpty() && !leases.Eof(); leases.MoveNext())
        List6.AddItem(LeaseListLine(leases));
}

bool Form31::ReadLeaseBoxes(bool registering, LeaseBoxes& boxes) {
    auto refuse = [this](const char* message) {
        Beep();
        MsgBox(message);
        return false;
    };
    for (int i : {0, 1, 2, 3})
        if (Text6[i].Text().empty()) return refuse(kNoInput);
    for (int i : {0, 1, 2, 3})
        if (Combo17[i].Text().empty()) return refuse(kNoInput);
    if (registering && Text6[4].Text().empty()) return refuse(kNoInput);

    // Every number box must hold a number of the field's range; the optional ones store 0
    // when they are left empty.
    std::int32_t* targets[] = {&boxes.price, &boxes.total, &boxes.payments, &boxes.monthly, &boxes.interest};
    for (int i = 2; i <= 6; ++i) {
        const std::string& text = Text6[i].Text();
        if (i >= 4 && text.find_first_not_of(' ') == std::string::npos) {
            *targets[i - 2] = 0;
            continue;
        }
        const std::optional<std::int32_t> number = ParseAmountText(text);
        if (!number) return refuse(kBadNumber);
        *targets[i - 2] = *number;
    }

    boxes.acquired = Date{LeadingNumber(Combo17[1].Text()), LeadingNumber(Combo17[2].Text()),
                          LeadingNumber(Combo17[3].Text())};
    if (!IsEntryDate(boxes.acquired)) return refuse(kBadDate);
    return true;
}

bool Form31::StoreLease(int Index) {
    LeaseBoxes boxes;
    if (!ReadLeaseBoxes(Index == kRegister, boxes)) return false;
    Recordset& leases = *leases_;
    if (Index == kUpdate && !MoveToListRow(leases, List6)) return false;
    const std::string accountCode = LookupCodeByName({.chart = chart_.get()}, kDebitAccountCode, Combo17[0].Text());
    try {
        Index == kRegister ? leases.AddNew() : leases.Edit();
        leases.SetField("契約番号", Text6[0].Text());
        leases.SetField("資産名称", Text6[1].Text());
        leases.SetField("勘定科目コード", accountCode);
        leases.SetField("取得年月日", boxes.acquired);
        leases.SetField("購入金額", boxes.price);
        leases.SetField("支払総額", boxes.total);
        leases.SetField("リース回数", boxes.payments);
        leases.SetField("月リース料金", boxes.monthly);
        leases.SetField("月支払利息", boxes.interest);
        leases.SetField("減価償却費", boxes.monthly);
        leases.SetField("リース会社", Text6[7].Text());
        if (Index == kRegister) leases.SetField("購入日", boxes.acquired);
        leases.SetField("使用部署", Combo17[4].Text());
        leases.SetField("備考", Text6[8].Text());
        leases.Update();
        return true;
    } catch (const DbError& error) {
        leases.CancelUpdate();
        ReportWriteFailure(error);
        return false;
    }
}

void Form31::Command7_Click(int Index) {
    const bool editing = Shared().EditEnabled;
    Recordset& leases = *leases_;
    switch (Index) {
        case kClear:
            ClearLeaseInputs();
            return;
        case kRegister:
            if (!StoreLease(Index)) return;
            break;
        case kUpdate:
            if (!EditModeOrSay(*this)) return;
            if (List6.ListIndex() < 0) {
                MsgBox(kNoLineSelected);
                return;
            }
            if (!StoreLease(Index)) return;
            break;
        case kDelete:
            if (!EditModeOrSay(*this) || leases.IsEmpty()) return;
            if (List6.ListIndex() < 0) {
                MsgBox(kNoLineSelected);
                return;
            }
            if (MsgBox("選択されたリース物件を削除します　よろしいですか？", MsgButtons::YesNo, "リース物件管理",
                       MsgIcon::Question) != MsgResult::Yes)
                return;
            if (!MoveToListRow(leases, List6)) return;
            try {
                leases.Delete();
            } catch (const DbError& error) {
                ReportWriteFailure(error);
                return;
            }
            break;
        default:
            return;
    }
    // After a write, read the register again; the list follows it in or out of edit mode, so that its lines
    // keep naming the rows that update and delete act on.
    MarkStored(EntryRow::Lease);
    leases.Reopen();
    if (editing) ClearLeaseInputs();
    FillLeaseList();
}

void Form31::List6_Click() {
    Recordset& leases = *leases_;
    if (!MoveToListRow(leases, List6)) return;
    Text6[0].setText(leases.Text("契約番号"));
    Text6[1].setText(leases.Text("資産名称"));
    Combo17[0].setText(leases.Text("勘定科目名"));
    // The date boxes show the date that register and update write and the list shows.
    const Date acquired = leases.DateField("取得年月日");
    const bool dated = !acquired.isNull();
    Combo17[1].setText(dated ? Format(acquired, "yyyy") + "年" : std::string());
    Combo17[2].setText(dated ? Format(acquired, "mm") + "月" : std::string());
    Combo17[3].setText(dated ? Format(acquired, "dd") + "日" : std::string());
    Text6[2].setText(BoxNumber(leases, "購入金額", kAmount));
    Text6[3].setText(BoxNumber(leases, "支払総額", kAmount));
    Text6[4].setText(BoxNumber(leases, "リース回数", kWholeNumber));
    Text6[5].setText(BoxNumber(leases, "月リース料金", kAmount));
    Text6[6].setText(BoxNumber(leases, "月支払利息", kAmount));
    Text6[7].setText(leases.Text("リース会社"));
    Combo17[4].setText(leases.Text("使用部署"));
    Text6[8].setText(leases.Text("備考"));
    MarkStored(EntryRow::Lease);
}

}  // namespace zorv
