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

#include "journal/voucher_rows.h"
#include "platform/db/recordset.h"
#include "platform/text/format.h"
#include "platform/ui/window.h"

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
    // A typed amount that is no number shows kBadNumber after the beep (otherwise a beep only).
    bool badAmountMessage = false;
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
    // The window's title on the questions the grid asks before a voucher is stored.
    std::string questionTitle;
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

    // Empties the ten lines, both totals boxes, the amounts and the totals.
    void Clear();
    // Sums lines 0 to 9 of each side into the totals and shows them ("##,###,###,##0").
    void RecalcTotals();
    // Fills the cleared grid from the group on whose first row `rs` stands (LoadGroupLines),
    // then the totals, shown "###,###,##0".
    void Load(Recordset& rs, const char* keyField, Recordset& chart,
              const std::function<void(const Recordset&)>& eachRow = {});

    // --- Handlers ---
    // An amount box left: its value is stored and mirrored, the line completed and the totals
    // recomputed; a text that is no amount beeps and keeps the focus.
    void EnterAmount(int index, bool debit);
    // An account box left (`leaving`) or entered: a typed code becomes its account's name, and
    // 仮払消費税 / 仮受消費税 below line 0 makes the line the automatic tax line.
    void ResolveAccount(int index, bool debit, bool leaving = true);
    // An account box entered: with debitFocusResolves the debit box resolves; otherwise, in
    // edit mode, a box that holds a name has it selected.
    void AccountGotFocus(int index, bool debit);
    // An amount box entered: in edit mode its text is selected.
    void AmountGotFocus(int index, bool debit);

    // --- The checks before a voucher is stored ---
    // The sums of the amounts the boxes of lines 0 to 9 show (an empty or unreadable box counts 0).
    std::pair<std::int64_t, std::int64_t> ShownTotals() const;
    // True (after a beep, "摘要または勘定科目名が設定されていません" and the focus on the empty box)
    // when one of the lines `stored` would be stored without an account code on a side: its
    // box names no account of `codeOf` and none is carried to it by the rules.
    bool RefuseLineWithoutAccount(const std::vector<int>& stored,
                                  const std::function<std::string(const std::string&)>& codeOf);
    // For totals that differ: asks whether to go on with `action` ("登録", "更新") naming both,
    // No the default. True when they agree or the user says Yes.
    bool ConfirmUnbalanced(std::int64_t debitTotal, std::int64_t creditTotal, const std::string& action);
    // The checks of 登録 and 更新 that every voucher grid makes before it stores the lines
    // `stored`: RefuseLineWithoutAccount, then ConfirmUnbalanced on the shown totals. True
    // when the voucher may be stored.
    bool ReadyToStore(const std::vector<int>& stored, const std::function<std::string(const std::string&)>& codeOf,
                      const std::string& action);

  private:
    TextBox& AmountBox(int index, bool debit) const;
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
};

// The question asked before storing a voucher whose totals differ.
std::string UnbalancedVoucherQuestion(std::int64_t debitTotal, std::int64_t creditTotal, const std::string& action);

}  // namespace zorv
