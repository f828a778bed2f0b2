#pragma once
// The ten-line voucher grid that the journal window, the closing window and the setup window's
// template tab carry alike: the amount entry and its mirroring to the other side, the account
// box that turns a typed code into its name and makes the automatic tax line, the totals, the
// recall of a stored voucher or template, and the checks a voucher passes before it is stored.
// Each window keeps what is its own (its tax routine, its storage, its refusals of line 0) and
// describes the rest of its difference in VoucherGridRules.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journal/code_lookup.h"
#include "journal/voucher_rows.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"
#include "shell/entry_snapshot.h"

namespace zorv {

// Where a grid line whose account box names no account takes its code from when it is stored.
enum class AccountCarry {
    LineAbove,  // the code stored on the nearest line above that is stored (journal, templates)
    LineZero,   // the code stored on line 0, when line 0 is stored (closing vouchers)
};

// How a window's grid differs from the others'.
struct VoucherGridRules {
    // An amount typed on one side replaces the other side's amount always (false), or only
    // where the other side holds 0 (true).
    bool mirrorOnlyIntoZero = false;
    // Amounts typed before line 0 names a debit account are not stored.
    bool amountsNeedLineZeroDebit = false;
    // The format an entered amount is shown in.
    std::string_view amountFormat = kAmount;
    // Which empty account box an amount entry fills with line 0's account: the side typed on,
    // below line 0 (false), or the debit box, and only on a credit entry (true).
    bool creditEntryFillsDebitAccount = false;
    // The focus entering a debit account box resolves it as leaving it does; a code refused on
    // leaving is not refused again when the focus comes back.
    bool debitFocusResolves = false;
    // The automatic tax line's boxes: the format of the side whose account was chosen, and of
    // the other side.
    std::string_view taxOwnFormat = kPlainAmount;
    std::string_view taxOtherFormat = kAmount;
    AccountCarry carry = AccountCarry::LineAbove;
    // 金額補正 first asks line 0's two amounts to agree.
    bool correctionNeedsEqualLineZero = true;
    // The window's title on the questions the grid asks before a voucher is stored.
    std::string questionTitle;
};

// The amounts of the ten lines as their boxes show them (index 10 unused).
struct GridAmounts {
    std::array<std::int32_t, 11> debit{}, credit{};
};

// What a grid line is stored with: its account codes after the carry, its bank and branch
// codes, and which of them it took from the line above (or line 0) rather than from its own boxes.
struct LineCodes {
    std::string debit, credit;
    std::string bank, branch;
    bool debitCarried = false, creditCarried = false, bankCarried = false;
};

// A grid that passed the checks before a store: the lines to store, the amounts their boxes
// show, and what each of them is written with (codes[n] for stored[n]). What was checked is
// what is written.
struct CheckedGrid {
    std::vector<int> stored;
    GridAmounts amounts;
    std::vector<LineCodes> codes;
};

// The tax of an automatic tax line on grid line `index` (its account box on side `debit` names
// 仮払消費税 or 仮受消費税) of the amount `base` of the line above on that side: nothing when the
// window makes no tax line there.
using TaxLineRoutine = std::function<std::optional<std::int64_t>(int index, bool debit, std::int64_t base)>;

class VoucherGrid {
  public:
    static constexpr int kLines = 10;
    static constexpr int kTotal = 10;  // index of the totals boxes

    // `view` holds the window's boxes and amount members, `debitTotal` and `creditTotal` its
    // total members; the window's `accountsInUse` (Q_使用勘定科目表, opened at its load)
    // resolves typed codes and `taxLine` makes its automatic tax lines.
    VoucherGrid(Window& window, const VoucherGridView& view, std::int64_t& debitTotal, std::int64_t& creditTotal,
                const std::unique_ptr<Recordset>& accountsInUse, VoucherGridRules rules, TaxLineRoutine taxLine);

    // The eight boxes of line `index`, left to right.
    std::vector<Control*> LineBoxes(int index) const;
    // The boxes of lines 0 to `count` - 1, line by line.
    std::vector<Control*> BoxesOfLines(int count) const;
    // Empties the ten lines, both totals boxes, the amounts and the totals.
    void Clear();
    // Sums lines 0 to 9 of each side into the totals and shows them ("##,###,###,##0").
    void RecalcTotals();
    // Fills the cleared grid from the group on whose first row `rs` stands (LoadGroupLines),
    // then the totals, shown "###,###,##0".
    void Load(Recordset& rs, const char* keyField, Recordset& chart,
              const std::function<void(const Recordset&)>& eachRow = {});
    // The same from the rows at `places` (a voucher's, VoucherPlaces).
    void Load(Recordset& rs, const std::vector<Bookmark>& places, Recordset& chart,
              const std::function<void(const Recordset&)>& eachRow = {});

    // --- Handlers ---
    // An amount box left: its value is stored and mirrored (when it changes the line's amount
    // on its side), the line completed and the totals recomputed; a text that is no amount
    // beeps and keeps the focus. Outside edit mode only an amount typed before edit mode ended
    // is taken, quietly.
    void EnterAmount(int index, bool debit);
    // The window comes to the front with edit mode off: an amount box that has the focus takes
    // what was typed into it before edit mode ended, as leaving it would, before the window shows
    // the mode (and the journal window's lines, disabled, lose the focus).
    void TakeFocusedAmount();
    // An account box left (`leaving`) or entered: a typed code becomes its account's name, and
    // 仮払消費税 / 仮受消費税 below line 0 makes the line the automatic tax line (outside edit mode
    // only on a line that shows no amount).
    void ResolveAccount(int index, bool debit, bool leaving = true);
    // An account box entered: with debitFocusResolves the debit box resolves; otherwise, in
    // edit mode, a box that holds a name has it selected.
    void AccountGotFocus(int index, bool debit);
    // An amount box entered: in edit mode its text is selected.
    void AmountGotFocus(int index, bool debit);

    // 金額補正 (from what the boxes show): line 0 turns from the gross amount of a compound voucher
    // into what lines 1 to 9 leave of it, each side by its own lines; the totals show the gross
    // amounts. Refused (beep and message, nothing changed) when a box holds no amount, when the
    // rules want line 0's two amounts equal and they differ, or when line 0 would leave the
    // range of an amount.
    void CorrectLineZero();

    // --- Reading the grid and the checks before a voucher is stored ---
    // The amounts the boxes of `lines` show (every line when none are given); a line whose two
    // boxes are empty reads 0. Nothing (after a beep, the message and the focus on the box) when
    // a box holds no amount ("数値が正しくありません") or only one box of a line is empty
    // ("金額が入力されていません": the totals count the other box on both sides).
    std::optional<GridAmounts> ReadShownAmounts(const std::vector<int>& lines = AllLines());
    // The checks every voucher grid makes before `action` ("登録", "更新", …) writes the lines
    // `stored` (with `kept` as StoredCodes takes it), in this order: their amounts
    // (ReadShownAmounts); on each line, an account name the chart lacks, then, on the codes the
    // line is stored with after the carry, an account not in use, deposit accounts on both
    // sides and the bank (a line whose bank is carried has its source line's, checked there;
    // any other passes LineBankRefused on `sources`, whose company bank accounts are those the
    // file holds now);
    // a line left without an account code; totals beyond the range of an amount; then totals
    // that differ are asked about. The chart is the one `db` holds now (`windowChart`, the
    // window's own, when the file cannot be read now), so that an account put in use or out of
    // use in the setup window beside counts as it stands. The lines as they are to be written,
    // or nothing when refused (after a beep, the message and the focus on the box at fault) or
    // not confirmed.
    std::optional<CheckedGrid> CheckBeforeStore(Database& db, const std::vector<int>& stored, Recordset& windowChart,
                                                const CodeLookupSources& sources, const std::string& action,
                                                const std::vector<LineCodes>& kept = {});
    // For totals that differ: asks whether to go on with `action` naming both, No the default.
    // True when they agree or the user says Yes.
    bool ConfirmUnbalanced(std::int64_t debitTotal, std::int64_t creditTotal, const std::string& action);

    static std::vector<int> AllLines();

    // --- What closing the window would lose ---
    // The grid shows what is stored (a voucher or template recalled or just stored) or an emptied
    // one: its lines, and the window's boxes `alongside` them (a recalled voucher's date, a
    // template's closing mark and order), are noted as they stand.
    void MarkStored(const std::vector<Control*>& alongside = {});
    // The window itself changed an unchanged grid (the cash account of a voucher kind): noted again.
    void RemarkStored() { stored_.Retake(); }
    // Whether a line, or a box noted alongside, shows other than when last marked: typing not yet stored.
    bool ChangedSinceStored() const { return stored_.Changed(); }
    // A click of `list` that would recall `recalled` (a voucher, a template) into the grid: true
    // to recall, `shownLine` then the clicked line. False for no line (`shownLine` -1), and when,
    // over typing not yet stored, the user declines the question (No the default, titled
    // `title`): the list is back on `shownLine`, the line the grid was last filled from.
    bool AcceptRecall(ListControl& list, int& shownLine, const std::string& recalled, const std::string& title);

  private:
    // What the lines `stored` are written with. An account box's code is its name's in `chart`;
    // an empty or unknown name keeps the code `kept` gives for that line (kept[n] for stored[n]:
    // a stored template row that an update rewrites keeps its code), else takes the code
    // carried to it by the rules (the nearest stored line above, or line 0 when it is stored;
    // "" where nothing is carried). The bank and branch are the line's own boxes' (on
    // `sources`); a line that names neither and whose deposit account was carried takes those
    // of the line the account came from, as a customer is carried, so that the row reaches
    // that bank account's book.
    std::vector<LineCodes> StoredCodes(const std::vector<int>& stored, Recordset& chart,
                                       const CodeLookupSources& sources,
                                       const std::vector<LineCodes>& kept = {}) const;
    TextBox& AmountBox(int index, bool debit) const;
    // An empty account box of line `index` (below line 0) takes line 0's account on its side;
    // a deposit account comes with line 0's bank and branch when the line names neither.
    void FillAccountFromLineZero(int index, bool debit);
    // Beeps, says `message` and puts the focus on `box`.
    void Refuse(const std::string& message, Control& box);
    ComboBox& AccountBox(int index, bool debit) const;

    Window& window_;
    VoucherGridView view_;
    std::int64_t& debitTotal_;
    std::int64_t& creditTotal_;
    VoucherGridRules rules_;
    const std::unique_ptr<Recordset>& accountsInUse_;
    TaxLineRoutine taxLine_;
    // The debit account box whose code the look-up refused and gave the focus back to (-1: none).
    int refusedDebitBox_ = -1;
    EntrySnapshot stored_;
};

// The question asked before storing a voucher whose totals differ.
std::string UnbalancedVoucherQuestion(std::int64_t debitTotal, std::int64_t creditTotal, const std::string& action);

}  // namespace zorv
