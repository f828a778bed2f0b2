// Form9's two lists: the template list List1 and the journal list List2, the positioning on
// a selected line, the recall of a voucher or a template into the grid, and the template save.
#include <array>
#include <optional>
#include <set>

#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "journal/list_line.h"
#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "shell/messages.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

namespace {

constexpr const char* kRecalledVoucherGone =
    "選択された仕訳はほかの画面で削除されたため、呼び出せませんでした\n仕訳リストを読み直しました";

// Field indexes of a journal or template recordset, resolved once per walk.
struct ListFields {
    explicit ListFields(const Recordset& rs, bool journal)
        : line(rs.FieldIndex("追番")),
          date(journal ? rs.FieldIndex("日付") : -1),
          description(rs.FieldIndex("摘要")),
          customer(rs.FieldIndex("取引先")),
          debitCode(rs.FieldIndex("借方コード")),
          creditCode(rs.FieldIndex("貸方コード")),
          debitAmount(rs.FieldIndex("入金")),
          creditAmount(rs.FieldIndex("出金")),
          branchCode(rs.FieldIndex("支店コード")),
          closing(rs.FieldIndex("決算仕訳")),
          debitName(rs.FieldIndex("勘定科目名")),
          creditName(rs.FieldIndex("勘定科目名2")),
          bankName(rs.FieldIndex("銀行名")),
          branchName(rs.FieldIndex("支店名")) {}

    // The row's texts are views into the recordset, valid until it moves.
    ListRow Read(const Recordset& rs) {
        ListRow row;
        row.lineNumber = rs.Int(line);
        if (date >= 0) row.date = rs.DateField(date);
        row.description = rs.TextView(description, spares[0]);
        row.customer = rs.TextView(customer, spares[1]);
        row.debitCode = rs.TextView(debitCode, spares[2]);
        row.creditCode = rs.TextView(creditCode, spares[3]);
        if (!rs.IsNull(debitAmount)) row.debitAmount = rs.Int64(debitAmount);
        if (!rs.IsNull(creditAmount)) row.creditAmount = rs.Int64(creditAmount);
        row.branchCode = rs.TextView(branchCode, spares[4]);
        row.closing = rs.Bool(closing);
        row.debitName = rs.TextView(debitName, spares[5]);
        row.creditName = rs.TextView(creditName, spares[6]);
        row.bankName = rs.TextView(bankName, spares[7]);
        row.branchName = rs.TextView(branchName, spares[8]);
        return row;
    }

    int line, date, description, customer, debitCode, creditCode, debitAmount, creditAmount, branchCode,
        closing, debitName, creditName, bankName, branchName;
    std::array<std::string, 9> spares;  // texts that are not read in place
};

}  // namespace

void FillGroupList(ListBox& list, Recordset& rs, bool journal, int descriptionWidth) {
    EditModePause pause;
    list.Clear();
    if (!rs.IsEmpty()) {
        ListFields fields(rs, journal);
        // Room for the vouchers stored later, whose lines go in without moving the list.
        list.ReserveItems(rs.RecordCount() + rs.RecordCount() / 32 + 64);
        ListLineBuilder builder(journal ? ListLineBuilder::Kind::Journal : ListLineBuilder::Kind::Template,
                                descriptionWidth);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) list.AddItem(builder.Line(fields.Read(rs)));
        rs.MoveFirst();
    }
}

void Form9::FillJournalList() {
    FillGroupList(List2, *journal_, true);
    recalled_ = {};
}

namespace {

// The journal recordset's rows as the list shows them, by place.
class JournalListRows : public ListRowSource {
  public:
    explicit JournalListRows(Recordset& rs)
        : rs_(rs),
          fields_(rs, true),
          date_(rs.FieldIndex("日付")),
          customer_(rs.FieldIndex("取引先")),
          branch_(rs.FieldIndex("支店コード")) {}
    std::size_t Count() override { return rs_.RecordCount(); }
    ListRow Row(std::size_t place) override {
        rs_.SetBookmark(place);
        return fields_.Read(rs_);
    }
    Date DateAt(std::size_t place) override {
        rs_.SetBookmark(place);
        return rs_.DateField(date_);
    }
    std::string_view CustomerAt(std::size_t place) override {
        rs_.SetBookmark(place);
        return rs_.TextView(customer_, spare_);
    }
    std::string_view BranchAt(std::size_t place) override {
        rs_.SetBookmark(place);
        return rs_.TextView(branch_, spare_);
    }

  private:
    Recordset& rs_;
    ListFields fields_;
    int date_, customer_, branch_;
    std::string spare_;
};

}  // namespace

void FollowWrittenRows(ListBox& list, Recordset& rs) {
    EditModePause pause;
    // The written rows leave their places: their lines go (places past the list are rows added
    // since it was filled), and where lines follow a run that went, they may read otherwise.
    const Recordset::TakenRows taken = rs.TakeOutWrittenRows();
    const auto& left = taken.leftPlaces;
    std::vector<std::size_t> changedAbove;  // places whose rows above changed
    for (std::size_t i = left.size(); i > 0;) {
        std::size_t first = --i;
        while (first > 0 && left[first - 1] + 1 == left[first]) --first;
        const std::size_t place = left[first], count = left[i] - place + 1;
        const auto lines = static_cast<std::size_t>(list.ListCount());
        if (place < lines) list.RemoveItems(static_cast<int>(place), static_cast<int>(std::min(count, lines - place)));
        // The line that followed the run, at its place once the runs above it went too.
        changedAbove.push_back(place - first);
        i = first;
    }
    // The live ones come back at their places in the journal's order, each with a line.
    std::vector<std::size_t> put;
    for (RowId row : taken.rows) {
        const Bookmark place = rs.PlaceFor(row);
        rs.PutRowAt(row, place);
        list.InsertItems(static_cast<int>(place), {std::string()});
        for (std::vector<std::size_t>* moved : {&put, &changedAbove})
            for (std::size_t& p : *moved)
                if (p >= place) ++p;
        put.push_back(place);
    }
    for (std::size_t place : put) changedAbove.push_back(place + 1);
    // Built again: the lines put in, and below each change those that can read otherwise, looked
    // for down to the next change (whose own lines below it are looked for from there).
    JournalListRows rows(rs);
    std::set<std::size_t> rebuild(put.begin(), put.end());
    std::set<std::size_t> changes(changedAbove.begin(), changedAbove.end());
    changes.insert(put.begin(), put.end());
    for (std::size_t place : changedAbove) {
        const auto next = changes.upper_bound(place);
        const std::size_t end = next == changes.end() ? rows.Count() : *next;
        for (std::size_t line : JournalLinesFollowing(rows, place, end)) rebuild.insert(line);
    }
    // In the list's order: a line right below one built goes on from its memory.
    CustomerAbove known;
    std::optional<ListLineBuilder> builder;
    std::size_t following = 0;
    for (std::size_t line : rebuild) {
        if (!builder || line != following)
            builder.emplace(ListLineBuilder::Kind::Journal, 33, JournalMemoryBefore(rows, line, &known));
        const std::string& text = builder->Line(rows.Row(line));
        if (list.List(static_cast<int>(line)) != text) list.setList(static_cast<int>(line), text);
        following = line + 1;
    }
    if (!rs.IsEmpty()) rs.MoveFirst();
}
void Form9::FillTemplateList() {
    FillGroupList(List1, *templates_, false);
    shownTemplateLine_ = -1;
}

void Form9::PositionVoucherAtListIndex() {
    PositionAtListIndex(List2, *journal_, "伝票番号");
}
void Form9::PositionTemplateAtListIndex() {
    PositionAtListIndex(List1, *templates_, "仕訳ID");
}

namespace {

// Every field of the rows of template `id` as `templates` holds them, as one text; `templates`
// is left on its first row.
std::string TemplateRowsText(Recordset& templates, const std::string& id) {
    return RowsText(templates, templates.PlacesWhere("仕訳ID", id), AllFieldsText);
}

}  // namespace

std::optional<Form9::ShownTemplate> Form9::ShownTemplateAsRead() {
    if (shownTemplateLine_ < 0 || List1.ListIndex() != shownTemplateLine_) return std::nullopt;
    PositionTemplateAtListIndex();
    if (templates_->IsEmpty() || templates_->Eof()) return std::nullopt;
    ShownTemplate shown;
    shown.id = templates_->Text("仕訳ID");
    shown.lineInTemplate = shownTemplateLine_ - FirstLineOfGroup(*templates_, "仕訳ID", shown.id);
    shown.rows = TemplateRowsText(*templates_, shown.id);
    return shown;
}

void Form9::RefillTemplateList(const std::optional<ShownTemplate>& shown) {
    const int top = List1.TopIndex();
    FillTemplateList();
    List1.setTopIndex(top);
    // The grid keeps what it shows either way; a template changed or deleted meanwhile is no
    // longer the one it was recalled from.
    if (!shown || TemplateRowsText(*templates_, shown->id) != shown->rows) return;
    shownTemplateLine_ = FirstLineOfGroup(*templates_, "仕訳ID", shown->id) + shown->lineInTemplate;
    List1.SelectWithoutClick(shownTemplateLine_);
}

namespace {

// The amounts of the group's rows at `places` (at most the grid's lines), with their totals.
void LoadGroupAmounts(Form9& form, Recordset& rs, const std::vector<Bookmark>& places) {
    if (places.empty()) return;
    const int debit = rs.FieldIndex("入金");
    const int credit = rs.FieldIndex("出金");
    form.DebitTotal = 0;
    form.CreditTotal = 0;
    for (int k = 0; k < Form9::kLines; ++k) {
        form.DebitAmounts[k] = 0;
        form.CreditAmounts[k] = 0;
    }
    for (int k = 0; k < Form9::kLines && k < static_cast<int>(places.size()); ++k) {
        rs.SetBookmark(places[k]);
        form.DebitAmounts[k] = rs.Int(debit);  // a Null amount counts as 0
        form.CreditAmounts[k] = rs.Int(credit);
        form.DebitTotal += form.DebitAmounts[k];
        form.CreditTotal += form.CreditAmounts[k];
    }
    rs.SetBookmark(places.front());
}

}  // namespace

void Form9::LoadVoucherAmounts(const std::vector<Bookmark>& places) {
    LoadGroupAmounts(*this, *journal_, places);
}
void Form9::LoadTemplateAmounts(const std::vector<Bookmark>& places) {
    LoadGroupAmounts(*this, *templates_, places);
}

void Form9::List2_Click() {
    if (!grid_.AcceptRecall(List2, recalled_.line, "仕訳", "仕訳入力")) {
        if (List2.ListIndex() < 0) recalled_ = {};
        return;
    }
    try {
        LoadVoucherIntoGrid();
    } catch (const DbError& error) {
        ReportFailure(error);
    }
}

void Form9::List1_Click() {
    if (!grid_.AcceptRecall(List1, shownTemplateLine_, "定型仕訳", "仕訳入力")) return;
    try {
        LoadTemplateIntoGrid();
    } catch (const DbError& error) {
        ReportFailure(error);
    }
}

void Form9::LoadVoucherIntoGrid() {
    // At most one list shows a line chosen: the template list's goes, its lines and scroll stay.
    if (List1.ListIndex() >= 0) {
        List1.SelectWithoutClick(-1);
        shownTemplateLine_ = -1;
    }
    ClearEntryGrid();
    PositionVoucherAtListIndex();
    if (journal_->Eof()) return;
    std::string number = journal_->Text("伝票番号");
    if (journalRead_.Changed(*db_)) {
        // Another copy of the program stored something since the journal was read: the voucher
        // is recalled as the file holds it now.
        ReopenJournal();
        const int line = FirstLineOfGroup(*journal_, "伝票番号", number);
        if (line < 0) {
            Beep();
            MsgBox(std::string(kRecalledVoucherGone));
            return;
        }
        List2.SelectWithoutClick(line);
        PositionVoucherAtListIndex();
    }
    // Every row of the number, from the first in the journal's order, wherever the others stand.
    const std::vector<Bookmark> places = VoucherPlaces(*journal_, number);
    recalled_ = {number, HeldVoucherRows(*journal_, places), List2.ListIndex()};
    LoadVoucherAmounts(places);
    Date date = journal_->DateField("日付");
    ShowDateInCombos(Combo2, date);
    Label3.setCaption(o::FormatEraYear(Shared().EraRecordset, date));
    LoadIntoGrid(*journal_, places);
    MarkEntryStored(true);
}

void Form9::LoadTemplateIntoGrid() {
    ClearEntryGrid();
    PositionTemplateAtListIndex();
    if (templates_->Eof()) return;
    Bookmark first = templates_->GetBookmark();
    const std::vector<Bookmark> places = GroupPlaces(*templates_, "仕訳ID");
    LoadTemplateAmounts(places);
    LoadIntoGrid(*templates_, places);
    MarkEntryStored(false);
    templates_->SetBookmark(first);
    // The journal list's chosen line goes, and with it the recalled voucher; its lines (as a fill
    // would build them again from the same rows) and its scroll stay.
    if (List2.ListIndex() >= 0) {
        List2.SelectWithoutClick(-1);
        recalled_ = {};
    }
}

// Steps shared by both recalls, from the group's first row (on which `rs` stands, the first of
// `places`): the voucher kind, the lines and the totals. Leaves `rs` after the last row loaded.
void Form9::LoadIntoGrid(Recordset& rs, const std::vector<Bookmark>& places) {
    const std::string& cash = TaxJournalAccountCodes[kCash];
    std::string debitCode = rs.Text("借方コード");
    std::string creditCode = rs.Text("貸方コード");
    if (cash.empty() || (debitCode != cash && creditCode != cash)) Option8[0].setValue(true);
    if (!cash.empty() && debitCode == cash) Option8[1].setValue(true);
    if (!cash.empty() && creditCode == cash) Option8[2].setValue(true);

    grid_.Load(rs, places, *chart_,
               [this](const Recordset& row) { Label1.setCaption(row.Bool("決算仕訳") ? "決算仕訳" : ""); });
}

void Form9::SaveTemplate() {
    if (DataCheck()) {
        Beep();
        return;
    }
    // The lines to store: from the top until the first without a description, those with an amount.
    std::vector<int> lines;
    for (int k = 0; k < kLines && !Text1[k].Text().empty(); ++k)
        if (DebitAmounts[k] != 0 || CreditAmounts[k] != 0) lines.push_back(k);
    if (lines.empty()) {  // no complete line with an amount: nothing to store
        Beep();
        return;
    }
    const std::optional<CheckedGrid> checked = ReadyToStore(lines, "定型仕訳登録");
    if (!checked) return;
    const std::vector<LineCodes>& codes = checked->codes;
    const bool zero = Check1.Value() == CheckBox::Checked;
    try {
        Transaction transaction(*db_);
        std::string id = NextFreeStamp(*db_, "Q_仕訳定型台帳", "仕訳ID", Now());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const int k = lines[n];
            templates_->AddNew();
            templates_->SetField("仕訳ID", id);
            templates_->SetField("摘要", Text1[k].Text());
            if (!Combo11[k].Text().empty()) templates_->SetField("取引先", Combo11[k].Text());
            templates_->SetField("借方コード", codes[n].debit);
            templates_->SetField("貸方コード", codes[n].credit);
            templates_->SetField("入金", zero ? 0 : checked->amounts.debit[k]);
            templates_->SetField("出金", zero ? 0 : checked->amounts.credit[k]);
            if (!codes[n].bank.empty()) templates_->SetField("銀行コード", codes[n].bank);
            if (!codes[n].branch.empty()) templates_->SetField("支店コード", codes[n].branch);
            templates_->SetField("追番", static_cast<int>(n) + 1);
            templates_->Update();
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        ReportDbFailure(error);
        ReopenAfterFailedWrite(*db_, [this] { ReopenRecordset(templates_, "Q_仕訳定型台帳"); });
        FillTemplateList();
        return;
    }
    ReopenRecordset(templates_, "Q_仕訳定型台帳");
    FillTemplateList();
}

}  // namespace zorv
