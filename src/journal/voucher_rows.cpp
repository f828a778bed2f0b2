/*
 * Helpers that the journal window and the closing window share for a voucher held in a ten-line
 * grid and in a journal recordset. They lay out the grid headings, split the accounts by side,
 * convert the date combos, total the amounts and load a group's rows into the grid. A group's rows
 * are found as bookmarks by VoucherPlaces or GroupPlaces, so rows of one number need not stand
 * together. HeldVoucherRows and StoredVoucherRows build their texts with the same JournalRowText,
 * so equal texts mean the voucher's rows are unchanged. The history copy, TakeRowsPastTheGrid and
 * DeleteVoucherRows all read rows by bookmark, so they must run before the rows are deleted.
 */
#include "journal/voucher_rows.h"

#include "journal/code_lookup.h"
#include "journal/form9.h"
#include "platform/text/format.h"
#include "shell/period_db.h"
#include "shell/window_look.h"

namespace zorv {

// Each heading becomes Label2 at its index, 255 twips high at `top`. It is styled before `place`
// sees it, so a tab page receives the finished label.
void PlaceVoucherGridHeadings(ControlArray<Label>& headings, const VoucherGridColumns& c, int top,
                              const std::function<void(Control&)>& place) {
    struct Heading {
        int index;
        const char* caption;
        int left;
        int width;
    };
    const Heading kHeadings[] = {
        {1, "摘　　要", c.description, c.kDescriptionWidth}, {10, "取引先", c.customer, c.kCustomerWidth},
        {2, "借方科目", c.debit, c.kAccountWidth},           {3, "金額", c.debitAmount, c.kAmountWidth},
        {8, "貸方科目", c.credit, c.kAccountWidth},          {4, "金額", c.creditAmount, c.kAmountWidth},
        {5, "銀行名", c.bank, c.kBankWidth},                 {6, "支店名", c.branch, c.kBankWidth},
    };
    for (const Heading& h : kHeadings) {
        Label& label = headings.Add(h.index, {h.left, top, h.width, 255});
        StyleColumnHeading(label, h.caption);
        if (place) place(label);
    }
}

AccountNamesBySide ReadAccountNamesBySide(Recordset& accounts) {
    AccountNamesBySide names;
    const int name = accounts.FieldIndex("勘定科目名"), side = accounts.FieldIndex("借貸区分"),
              both = accounts.FieldIndex("相方有無");
    for (accounts.MoveFirst(); !accounts.IsEmpty() && !accounts.Eof(); accounts.MoveNext()) {
        std::string account = accounts.Text(name);
        if (account.empty()) continue;
        const bool onBothSides = accounts.Bool(both);
        // The side is checked for both lists, so an account flagged 相方有無 goes to both. An account
        // whose 借貸区分 is neither 0 nor 1 and that lacks the flag goes to neither.
        if (accounts.Int(side) == 0 || onBothSides) names.debit.push_back(account);
        if (accounts.Int(side) == 1 || onBothSides) names.credit.push_back(account);
    }
    return names;
}

std::optional<Date> DateFromComboTexts(const std::string& year, const std::string& month, const std::string& day) {
    if (year.empty() || month.empty() || day.empty()) return std::nullopt;
    // LeadingNumber takes the number a text starts with: "2024年" gives 2024 and "3月" gives 3.
    // IsValidDate then refuses a day such as 2月30日.
    Date date{LeadingNumber(year), LeadingNumber(month), LeadingNumber(day)};
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

void ShowDateInCombos(ControlArray<ComboBox>& boxes, const Date& date) {
    boxes[0].setText(Format(date, "yyyy") + "年");
    // "mm" and "dd" pad to two digits ("03月"). DateFromComboTexts reads both "03月" and "3月" the
    // same way.
    boxes[1].setText(Format(date, "mm") + "月");
    boxes[2].setText(Format(date, "dd") + "日");
}

void RecalcGridTotals(const std::array<std::int32_t, 11>& debitAmounts,
                      const std::array<std::int32_t, 11>& creditAmounts, std::int64_t& debitTotal,
                      std::int64_t& creditTotal, TextBox& debitTotalBox, TextBox& creditTotalBox) {
    // Totals start from zero on every call. They are 64-bit because ten amounts of up to
    // 2,147,483,647 each can sum to over 21 billion, which needs more than 32 bits.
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
    // A selection of 0 or no selection (-1) leaves `rs` on its first row.
    if (selected <= 0) return;
    for (int i = 0; i < selected && !rs.Eof(); ++i) rs.MoveNext();
    if (rs.Eof()) return;
    int key = rs.FieldIndex(keyField);
    std::string noted = rs.Text(key);
    if (rs.Int("追番") <= 1) return;
    for (;;) {
        rs.MovePrevious();
        // Running past the start means the group begins at the recordset's first row.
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

void ClearGridLines(const VoucherGridView& grid) {
    for (int i = 0; i < 10; ++i) {
        for (TextBox* box : {&grid.descriptions[i], &grid.debitAmountBoxes[i], &grid.creditAmountBoxes[i]})
            box->setText("");
        for (ComboBox* box : {&grid.customers[i], &grid.debitAccounts[i], &grid.creditAccounts[i], &grid.banks[i],
                              &grid.branches[i]})
            box->setText("");
    }
    // The amount arrays are zeroed along with the boxes, so totals recalculated afterwards come to
    // 0.
    grid.debitAmounts.fill(0);
    grid.creditAmounts.fill(0);
}

std::vector<Bookmark> VoucherPlaces(const Recordset& journal, const std::string& number) {
    return journal.PlacesWhere("伝票番号", number);
}

std::vector<Bookmark> GroupPlaces(const Recordset& rs, const char* keyField) {
    // With `rs` on no row there is no key to match, so the result is empty.
    if (rs.IsEmpty() || rs.Eof() || rs.Bof()) return {};
    return rs.PlacesWhere(keyField, rs.Text(keyField));
}

int LoadGroupLines(const VoucherGridView& grid, Recordset& rs, const std::vector<Bookmark>& places, Recordset& chart,
                   const std::function<void(const Recordset&)>& eachRow) {
    int k = 0;
    // Only the first ten places fill the grid. Any rows beyond them are not shown here.
    for (; k < 10 && k < static_cast<int>(places.size()); ++k) {
        rs.SetBookmark(places[k]);
        if (std::string text = rs.Text("摘要"); !text.empty()) grid.descriptions[k].setText(text);
        if (std::string text = rs.Text("取引先"); !text.empty()) grid.customers[k].setText(text);
        // A side without an account code (a row of an earlier version or another program) still
        // shows the amount it holds: given its account, the row is stored with that amount.
        if (std::string code = rs.Text("借方コード"); !code.empty() || rs.Int("入金") != 0) {
            if (!code.empty()) grid.debitAccounts[k].setText(RecalledAccountName(rs, "勘定科目名", chart, code));
            // The raw amount is kept in the member array that RecalcGridTotals sums, and the box
            // shows it formatted.
            grid.debitAmounts[k] = rs.Int("入金");
            grid.debitAmountBoxes[k].setText(Format(static_cast<std::int64_t>(grid.debitAmounts[k]), kAmount));
        }
        if (std::string code = rs.Text("貸方コード"); !code.empty() || rs.Int("出金") != 0) {
            if (!code.empty()) grid.creditAccounts[k].setText(RecalledAccountName(rs, "勘定科目名2", chart, code));
            grid.creditAmounts[k] = rs.Int("出金");
            grid.creditAmountBoxes[k].setText(Format(static_cast<std::int64_t>(grid.creditAmounts[k]), kAmount));
        }
        // Bank and branch names are shown only when the row has the matching code.
        if (!rs.Text("銀行コード").empty()) grid.banks[k].setText(rs.Text("銀行名"));
        if (!rs.Text("支店コード").empty()) grid.branches[k].setText(rs.Text("支店名"));
        if (eachRow) eachRow(rs);
    }
    // After the loop `rs` stands on the last row loaded, so this moves it to the row after that in
    // recordset order. When nothing was loaded, `rs` is not moved.
    if (k > 0) rs.MoveNext();
    return k;
}

int LoadGroupLines(const VoucherGridView& grid, Recordset& rs, const char* keyField, Recordset& chart,
                   const std::function<void(const Recordset&)>& eachRow) {
    return LoadGroupLines(grid, rs, GroupPlaces(rs, keyField), chart, eachRow);
}

std::string RecalledAccountName(const Recordset& row, const char* nameField, Recordset& chart,
                                const std::string& code) {
    std::string name = row.Text(nameField);
    if (name.empty()) name = LookupAccountName(chart, code);
    // Example: with no joined name and no chart name for code "512", the box shows "512".
    return name.empty() ? code : name;
}

void WriteVoucherHistory(Recordset& journal, const std::vector<Bookmark>& places, Recordset& history,
                         const DateTime& now, const std::string& reason) {
    static const char* kCopied[] = {"伝票番号",   "日付",       "摘要",       "取引先", "借方コード",
                                    "貸方コード", "銀行コード", "支店コード", "追番"};
    // Each place adds one history row stamped with the same `now` and `reason`. `journal` is left
    // on the last place.
    for (Bookmark place : places) {
        journal.SetBookmark(place);
        history.AddNew();
        history.SetField("変更日", now);
        history.SetField("変更理由", reason);
        for (const char* field : kCopied) history.SetField(field, journal.Field(field));
        history.Update();
    }
}

int FirstLineOfGroup(Recordset& rs, const char* keyField, const std::string& key) {
    int line = 0;
    const int field = rs.FieldIndex(keyField);
    std::string spare;
    // TextView reads into the reused `spare` buffer, and `line` counts rows as the list counts
    // lines. A match returns with `rs` on that row.
    for (rs.MoveFirst(); !rs.IsEmpty() && !rs.Eof(); rs.MoveNext(), ++line)
        if (rs.TextView(field, spare) == key) return line;
    // With no match, `rs` is put back on its first row so the caller is not left at Eof.
    if (!rs.IsEmpty()) rs.MoveFirst();
    return -1;
}

std::string JournalRowText(const Recordset& rs) {
    std::string text;
    // rid is included, so a row deleted and added again with the same values still compares
    // unequal.
    for (const char* field : {"rid", "追番", "日付", "摘要", "取引先", "借方コード", "貸方コード", "入金", "出金",
                              "銀行コード", "支店コード", "決算仕訳"}) {
        text += rs.Text(field);
        // Fields end with the ASCII unit separator and rows with the record separator. This keeps
        // "ab" + "c" and "a" + "bc" from producing the same text.
        text += '\x1f';
    }
    return text + '\x1e';
}

std::string HeldVoucherRows(Recordset& journal, const std::string& number) {
    return HeldVoucherRows(journal, VoucherPlaces(journal, number));
}

std::string HeldVoucherRows(Recordset& journal, const std::vector<Bookmark>& places) {
    return RowsText(journal, places, JournalRowText);
}

std::string AllFieldsText(const Recordset& rs) {
    std::string text;
    for (int field = 0; field < rs.FieldCount(); ++field) {
        text += rs.Text(field);
        text += '\x1f';
    }
    return text + '\x1e';
}

std::string RowsText(Recordset& rs, const std::vector<Bookmark>& places, std::string (*rowText)(const Recordset&)) {
    std::string rows;
    // An empty recordset returns an empty text without being moved.
    if (rs.IsEmpty()) return rows;
    for (Bookmark place : places) {
        rs.SetBookmark(place);
        rows += rowText(rs);
    }
    rs.MoveFirst();
    return rows;
}

std::string StoredVoucherRows(Recordset& journal, const std::string& number) {
    std::string source = journal.source();
    // The source is quoted unless it already starts with a quote, and one of fewer than two
    // characters is always quoted.
    if (source.size() < 2 || source.front() != '"') source = "\"" + source + "\"";
    // In the view's own order, as the journal holds them.
    const std::unique_ptr<Recordset> stored = journal.database().OpenRecordset(
        "SELECT * FROM " + source + " WHERE \"伝票番号\" = ?", {Value(number)}, RecordsetType::Snapshot);
    std::string rows;
    for (; !stored->Eof(); stored->MoveNext()) rows += JournalRowText(*stored);
    return rows;
}

void DeleteVoucherRows(Recordset& journal, const std::vector<Bookmark>& places) {
    for (Bookmark place : places) {
        journal.SetBookmark(place);
        journal.Delete();
    }
}

std::vector<Bookmark> TakeRowsPastTheGrid(std::vector<Bookmark>& places) {
    constexpr std::size_t kGridLines = 10;
    // Example: thirteen places leave the first ten in `places` and return the last three.
    if (places.size() <= kGridLines) return {};
    std::vector<Bookmark> rest(places.begin() + kGridLines, places.end());
    places.resize(kGridLines);
    return rest;
}

void FollowRowsPastTheGrid(Recordset& journal, const std::vector<Bookmark>& rows, const Date& date,
                           int lastLineNumber) {
    for (Bookmark row : rows) {
        journal.SetBookmark(row);
        journal.Edit();
        journal.SetField("日付", date);
        // `lastLineNumber` is the line count WriteVoucherRows returned. After four new lines,
        // three remaining rows become 追番 5, 6 and 7, all on the new date.
        journal.SetField("追番", ++lastLineNumber);
        journal.Update();
    }
}

bool RefusedWithNoVoucherRecalled(Host& host, const ListBox& list, const RecalledVoucher& recalled,
                                  const std::string& action, const std::string& listName) {
    // The check passes only when the list has a selection and a voucher number has been recalled.
    if (list.ListIndex() >= 0 && !recalled.number.empty()) return false;
    host.Beep();
    host.MsgBox(action + "する仕訳が選ばれていないため、" + action + "しませんでした\n" + listName + "から" + action +
                "する仕訳を選んでください（入力中の内容は、登録すると新しい仕訳として登録されます）");
    return true;
}

bool ConfirmVoucherDate(Host& host, Recordset& settings, const Date& date, const std::string& action,
                        const std::string& questionTitle, const std::string& refusalTitle) {
    if (settings.IsEmpty()) return true;
    settings.MoveFirst();
    const FiscalPeriod period = FiscalPeriodOf(settings);
    // With no settings row, or with a period start or end that is Null, any date passes.
    if (period.start.isNull() || period.end.isNull() || (period.start <= date && date <= period.end)) return true;
    const std::string dates = "日付が会計期間（" + PeriodDatesText(period) + "）";
    if (date < period.start) {
        // Example: 会計年度 3 names （第2期） in the message, while 会計年度 1 names no earlier period.
        const std::int64_t earlier = settings.Int64("会計年度") - 1;
        host.Beep();
        host.MsgBox(dates + "より前のため、" + action + "できません\n会計期間より前の日付の伝票は、前期" +
                        (earlier > 0 ? "（第" + std::to_string(earlier) + "期）" : std::string()) +
                        "のファイルで入力してください",
                    MsgButtons::Ok, refusalTitle);
        return false;
    }
    // Only a Yes answer lets the date after the period's end be stored.
    return host.MsgBox(dates + "の外です\n" + action + "します　よろしいですか？", MsgButtons::YesNoDefaultNo,
                       questionTitle) == MsgResult::Yes;
}

}  // namespace zorv
