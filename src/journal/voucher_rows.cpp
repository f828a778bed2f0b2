#include "journal/voucher_rows.h"

#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "platform/text/format.h"

namespace zorv {

std::optional<Date> DateFromComboTexts(const std::string& year, const std::string& month, const std::string& day) {
    if (year.empty() || month.empty() || day.empty()) return std::nullopt;
    Date date{LeadingNumber(year), LeadingNumber(month), LeadingNumber(day)};
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

void RecalcGridTotals(const std::array<std::int32_t, 11>& debitAmounts,
                      const std::array<std::int32_t, 11>& creditAmounts, std::int64_t& debitTotal,
                      std::int64_t& creditTotal, TextBox& debitTotalBox, TextBox& creditTotalBox) {
    debitTotal = 0;
    creditTotal = 0;
    for (int i = 0; i < 10; ++i) {
        debitTotal += debitAmounts[i];
        creditTotal += creditAmounts[i];
    }
    debitTotalBox.setText(Format(debitTotal, kAmount11));
    creditTotalBox.setText(Format(creditTotal, kAmount11));
}

void PositionAtListIndex(const ListBox& list, Recordset& rs, const char* keyField) {
    if (list.ListCount() == 0 || rs.IsEmpty()) return;
    rs.MoveFirst();
    int selected = list.ListIndex();
    if (selected <= 0) return;
    for (int i = 0; i < selected && !rs.Eof(); ++i) rs.MoveNext();
    if (rs.Eof()) return;
    int key = rs.FieldIndex(keyField);
    std::string noted = rs.Text(key);
    if (rs.Int("追番") <= 1) return;
    for (;;) {
        rs.MovePrevious();
        if (rs.Bof()) {
            rs.MoveFirst();
            return;
        }
        if (rs.Text(key) != noted) {
            rs.MoveNext();
            return;
        }
    }
}

std::string RecalledAccountName(const Recordset& row, const char* nameField, Recordset& chart,
                                const std::string& code) {
    std::string name = row.Text(nameField);
    if (name.empty()) name = LookupAccountName(chart, code);
    return name.empty() ? code : name;
}

void WriteVoucherHistory(Recordset& journal, Recordset& history, const DateTime& now, const std::string& reason) {
    if (journal.Eof() || journal.Bof()) return;
    Bookmark kept = journal.GetBookmark();
    std::string number = journal.Text("伝票番号");
    static const char* kCopied[] = {"伝票番号",   "日付",       "摘要",       "取引先", "借方コード",
                                    "貸方コード", "銀行コード", "支店コード", "追番"};
    while (!journal.Eof() && journal.Text("伝票番号") == number) {
        history.AddNew();
        history.SetField("変更日", now);
        history.SetField("変更理由", reason);
        for (const char* field : kCopied) history.SetField(field, journal.Field(field));
        history.Update();
        journal.MoveNext();
    }
    journal.SetBookmark(kept);
}

std::vector<Bookmark> DeleteVoucherRows(Recordset& journal, int limit) {
    std::string number = journal.Text("伝票番号");
    std::vector<Bookmark> kept;
    for (int k = 0; !journal.Eof() && journal.Text("伝票番号") == number; ++k) {
        if (limit < 0 || k < limit)
            journal.Delete();
        else
            kept.push_back(journal.GetBookmark());
        journal.MoveNext();
    }
    return kept;
}

}  // namespace zorv
