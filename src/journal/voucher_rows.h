#pragma once
// What the journal window and the closing window do alike with a voucher in a grid and in a
// journal recordset: the voucher date of the three date combos, the grid totals, finding a
// list line's voucher or template, the change history and the removal of a voucher's rows.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/text/datetime.h"
#include "platform/ui/controls.h"
#include "platform/ui/host.h"

namespace zorv {

// The names of the accounts in use (Q_使用勘定科目表) a grid line offers on each side, in the
// recordset's order: the debit side's accounts (借貸区分 0) and the credit side's (1), an account
// used on both sides (相方有無) on both; an account without a name on neither.
struct AccountNamesBySide {
    std::vector<std::string> debit, credit;
};
AccountNamesBySide ReadAccountNamesBySide(Recordset& accountsInUse);

// The date of the year, month and day combos ("2024年", "3月", "05日"); nothing when a part is
// empty or the parts form no calendar date.
std::optional<Date> DateFromComboTexts(const std::string& year, const std::string& month, const std::string& day);
// The other way: the voucher date combos 0 to 2 of `boxes` show `date` ("2024年", "03月", "05日").
void ShowDateInCombos(ControlArray<ComboBox>& boxes, const Date& date);

// Sums lines 0 to 9 of each side into the totals and shows them in the totals boxes
// ("##,###,###,##0").
void RecalcGridTotals(const std::array<std::int32_t, 11>& debitAmounts,
                      const std::array<std::int32_t, 11>& creditAmounts, std::int64_t& debitTotal,
                      std::int64_t& creditTotal, TextBox& debitTotalBox, TextBox& creditTotalBox);

// The boxes and amount members of a ten-line voucher grid, as every window with one keeps them.
struct VoucherGridView {
    ControlArray<TextBox>& descriptions;        // Text1
    ControlArray<ComboBox>& customers;          // Combo11
    ControlArray<ComboBox>& debitAccounts;      // Combo1
    ControlArray<TextBox>& debitAmountBoxes;    // Text8
    ControlArray<ComboBox>& creditAccounts;     // Combo7
    ControlArray<TextBox>& creditAmountBoxes;   // Text9
    ControlArray<ComboBox>& banks;              // Combo8
    ControlArray<ComboBox>& branches;           // Combo9
    std::array<std::int32_t, 11>& debitAmounts;   // DebitAmounts
    std::array<std::int32_t, 11>& creditAmounts;  // CreditAmounts
};

// The columns of a voucher grid line in twips: the journal window, the closing window and the
// setup window's templates lay out the same grid, each from its own left edge.
struct VoucherGridColumns {
    static constexpr int kDescriptionWidth = 3375, kCustomerWidth = 1455, kAccountWidth = 1815,
                         kAmountWidth = 1335, kBankWidth = 1455;
    int description, customer, debit, debitAmount, credit, creditAmount, bank, branch;  // left edges
    explicit constexpr VoucherGridColumns(int left)
        : description(left),
          customer(left + 3360),
          debit(left + 4800),
          debitAmount(left + 6600),
          credit(left + 7920),
          creditAmount(left + 9720),
          bank(left + 11040),
          branch(left + 12480) {}
};

// The column headings of the grid (Label2 1–6, 8 and 10) at `top`, each handed to `place` (to
// put it on a tab page) when given.
void PlaceVoucherGridHeadings(ControlArray<Label>& headings, const VoucherGridColumns& columns, int top,
                              const std::function<void(Control&)>& place = {});

// Empties the ten lines of the grid (every box of a line) and their amounts.
void ClearGridLines(const VoucherGridView& grid);

// The places of every row of voucher `number` in `journal`, in the journal's order. A voucher is
// every row of its number, wherever its rows stand: one written by an older program or mended by
// hand may carry two dates, with other vouchers between its rows in the list.
std::vector<Bookmark> VoucherPlaces(const Recordset& journal, const std::string& number);
// The places of the group (voucher or template, grouped by `keyField`) of the row on which `rs`
// stands: every row that shares its key, in the recordset's order, wherever it stands (a template
// mended by hand may hold rows of two display orders). `rs` stays where it stood.
std::vector<Bookmark> GroupPlaces(const Recordset& rs, const char* keyField);

// Loads the rows at `places` (a group's, in recordset order) into the cleared grid, at most ten:
// each line's description, customer, accounts (names by RecalledAccountName with `chart`) with
// their amounts ("###,###,##0"; a Null amount reads 0; a side without a code shows its amount
// when it is not 0), bank and branch. `eachRow` sees every row loaded. Leaves `rs` after the last
// row loaded; returns the number of lines loaded.
int LoadGroupLines(const VoucherGridView& grid, Recordset& rs, const std::vector<Bookmark>& places, Recordset& chart,
                   const std::function<void(const Recordset&)>& eachRow = {});
// The same for the group of the row on which `rs` stands (GroupPlaces).
int LoadGroupLines(const VoucherGridView& grid, Recordset& rs, const char* keyField, Recordset& chart,
                   const std::function<void(const Recordset&)>& eachRow = {});

// Refills `list` with one line per row of `rs` (journal or template lines, the description
// fitted to `descriptionWidth` bytes), edit mode paused; `rs` is left on its first row.
void FillGroupList(ListBox& list, Recordset& rs, bool journal, int descriptionWidth = 33);

// Brings `list`, the journal list of `rs` (a line a row, as FillGroupList fills it), in line with
// the rows written through `rs` since: they are put where the journal's order puts them, and the
// lines they change are built again, as a fill from the first line would build them.
void FollowWrittenRows(ListBox& list, Recordset& rs);

// Moves `rs` to the first row of the group (voucher or template, grouped by `keyField`) that
// holds the selected line of `list`, whose line k is row k of `rs`.
void PositionAtListIndex(const ListBox& list, Recordset& rs, const char* keyField);
// The list line of the first row of the group `key` (a list line k being row k of `rs`), `rs`
// left on that row; -1, `rs` on its first row, when no row has it.
int FirstLineOfGroup(Recordset& rs, const char* keyField, const std::string& key);

// The account name a recalled row shows: the row's joined name; when the join lacks it, the
// chart's name for the code; else the code itself (an empty box would store another code).
std::string RecalledAccountName(const Recordset& row, const char* nameField, Recordset& chart,
                                const std::string& code);

// Copies the voucher's rows at `places` (VoucherPlaces), row by row, into the change history
// (変更日 `now`, 変更理由 `reason`, the row's number, date, texts and codes).
void WriteVoucherHistory(Recordset& journal, const std::vector<Bookmark>& places, Recordset& history,
                         const DateTime& now, const std::string& reason);

// A journal row as stored (its key, line number, date, texts, codes, amounts), as one text.
std::string JournalRowText(const Recordset& rs);
// Every field of a row, as one text.
std::string AllFieldsText(const Recordset& rs);
// The rows at `places`, each as `rowText` gives it, as one text; `rs` is left on its first row.
std::string RowsText(Recordset& rs, const std::vector<Bookmark>& places, std::string (*rowText)(const Recordset&));
// The rows of voucher `number` that `journal` holds, wherever they stand (a voucher written by an
// older program or mended by hand may carry two dates, its rows apart in the list), as one text
// in the journal's order: what a recall keeps to tell later whether the voucher was changed.
// `journal` is left on its first row.
std::string HeldVoucherRows(Recordset& journal, const std::string& number);
// The same of the rows at `places` (VoucherPlaces), found already.
std::string HeldVoucherRows(Recordset& journal, const std::vector<Bookmark>& places);
// The same rows as the file holds them now, read through the journal's own view (a journal
// recordset on a saved query): inside the write that follows, the look that tells whether
// another window or another copy of the program changed or deleted the voucher since its recall.
std::string StoredVoucherRows(Recordset& journal, const std::string& number);

// A voucher recalled into a grid from a journal list: its number, its rows as they were read
// (HeldVoucherRows), which 更新 and 削除 compare the file with, and the list line it was
// recalled by (-1: none).
struct RecalledVoucher {
    std::string number;
    std::string rows;
    int line = -1;
};

// Deletes the voucher's rows at `places`.
void DeleteVoucherRows(Recordset& journal, const std::vector<Bookmark>& places);

// A voucher's rows past the grid's ten lines, taken off `places` (which keeps the first ten): an
// update leaves them in the voucher, after its new lines (FollowRowsPastTheGrid).
std::vector<Bookmark> TakeRowsPastTheGrid(std::vector<Bookmark>& places);
// Those rows on the voucher's date `date`, numbered on from `lastLineNumber`.
void FollowRowsPastTheGrid(Recordset& journal, const std::vector<Bookmark>& rows, const Date& date,
                           int lastLineNumber);

// 更新 or 削除 (`action`) pressed with no voucher recalled from `list` (called `listName`): a beep
// and what to do, and true; nothing is written. False when `recalled` is the list's chosen voucher.
bool RefusedWithNoVoucherRecalled(Host& host, const ListBox& list, const RecalledVoucher& recalled,
                                  const std::string& action, const std::string& listName);

// The check of a voucher's date before `action` ("登録", "更新") stores it in the period of
// `settings` (会計期間開始日 to 会計期間終了日, both included). A date before the period's start is
// refused, with a beep and a message titled `refusalTitle` that names the period: no period's
// totals would count the voucher (the year update has made this file from the earlier period's,
// and would carry it into every next file); it belongs in the earlier period's file. Vouchers of
// the next period are entered before the year update, so a date after the period's end is asked
// about ("…の外です／…します　よろしいですか？", titled `questionTitle`, No by default). True when
// it may be stored; a date inside the period, or a period not set, passes without a word.
bool ConfirmVoucherDate(Host& host, Recordset& settings, const Date& date, const std::string& action,
                        const std::string& questionTitle, const std::string& refusalTitle = {});

}  // namespace zorv
