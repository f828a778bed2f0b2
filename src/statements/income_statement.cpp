// The income statement on tab 3: the account layout (List5(0), List5(1)) and the report layout
// (List5(2)), from the closing balances while no closing voucher is posted, else from the
// period totals; and the printed report layout, always from the closing balances.
#include "statements/income_statement.h"

#include <algorithm>
#include <optional>

#include "books/book_columns.h"
#include "closing/form34.h"
#include "platform/text/format.h"
#include "shell/shared_state.h"
#include "statements/class_order.h"
#include "statements/manufacturing_cost.h"
#include "statements/statement_options.h"
#include "statements/statement_print.h"

namespace zorv::statements {

namespace {

const char* const kOrdinary = "経常損益";
const char* const kSpecial = "特別損益";
const char* const kClosingClass = "決算";
const char* const kClosing1 = "決算１";
const char* const kClosing2 = "決算２";
const char* const kManufacturedGoods = "当期製品製造原価";

// The report groups, by 小分類, in the order the report expects them.
enum Group { kSales, kPurchases, kCostOfSales, kManufacturing, kSga, kNonOpIncome, kNonOpExpense, kSpecialGain,
             kSpecialLoss, kGroupCount };
struct GroupDef {
    const char* minor;
    int side;  // the group's own side: 0 debit, 1 credit
    const char* heading;
};
const GroupDef kGroups[kGroupCount] = {
    {"売上高", 1, "　　売上高"},       {"仕入高", 0, "　　仕入高"},
    {"売上原価", 0, "　　売上原価"},   {"製造原価", 0, "　　製造原価"},
    {"販売管理費", 0, "　　販売費及び一般管理費"},
    {"営業外収益", 1, "　　営業外収益"}, {"営業外費用", 0, "　　営業外費用"},
    {"特別利益", 1, "　特別利益"},     {"特別損失", 0, "　特別損失"},
};

int GroupOf(const std::string& minor) {
    for (int g = 0; g < kGroupCount; ++g)
        if (minor == kGroups[g].minor) return g;
    return -1;
}

bool Shown(const IncomeAccount& a, IncomeBasis basis) {
    return basis == IncomeBasis::Balances ? a.balance != 0 : (a.debit != 0 || a.credit != 0);
}

// The amount on the account's line and in its side total.
std::int64_t AccountAmount(const IncomeAccount& a, IncomeBasis basis) {
    if (basis == IncomeBasis::Balances) return a.balance;
    return a.side == 1 ? a.credit - a.debit : a.debit - a.credit;
}

// What the account adds to its group: by balances its balance, subtracted when the account is
// kept on the other side (a contra account such as 期末商品棚卸高 among the costs); by totals
// its movement on the group's side.
std::int64_t GroupAmount(const IncomeAccount& a, int group, IncomeBasis basis) {
    const int side = kGroups[group].side;
    if (basis == IncomeBasis::Balances) return a.side != side ? -a.balance : a.balance;
    return side == 1 ? a.credit - a.debit : a.debit - a.credit;
}

struct SideTotals {
    std::int64_t debit = 0, credit = 0;
};
SideTotals Sides(const IncomeStatementRows& rows, IncomeBasis basis) {
    SideTotals totals;
    for (const IncomeAccount& a : rows.profitAndLoss) {
        if (!Shown(a, basis)) continue;
        (a.side == 0 ? totals.debit : totals.credit) += AccountAmount(a, basis);
    }
    return totals;
}

// The accounts in the order of the report groups, whatever order their codes give them; an
// account of no group stays behind the account before it.
std::vector<const IncomeAccount*> InGroupOrder(const std::vector<IncomeAccount>& accounts) {
    std::vector<std::pair<int, const IncomeAccount*>> ranked;
    int rank = 0;
    for (const IncomeAccount& a : accounts) {
        if (const int group = GroupOf(a.minor); group >= 0) rank = group;
        ranked.emplace_back(rank, &a);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const IncomeAccount*> ordered;
    for (const auto& [group, account] : ranked) ordered.push_back(account);
    return ordered;
}

// --- The report layout, shared by the tab and the paper ---

const char* const kLead = "　　 ";
const char* const kWideLead = " 　　 ";   // the 売上高 subtotal before 仕入高, the 決算１ lines
const char* const kGrossLead = " 　  ";   // 売上総利益
const char* const kCarriedLead = "　  ";  // 当期未処分利益 on paper
const char* const kAccountLead = "  　　";

// One line of the report form before it is laid out for the tab or the paper.
struct ReportItem {
    enum Kind { Heading, Account, Amount, Spacer, Empty } kind;
    std::string lead, label;
    std::int64_t amount = 0;  // yen
};

// Walks the profit-and-loss accounts into report items. A group's opening lines come at its
// first shown account; the subtotals and profit lines a group opens with are written also when
// the group has no shown account, so that every profit line appears; a group's own heading and
// subtotal only when it has shown accounts.
class ReportBuilder {
  public:
    ReportBuilder(IncomeBasis basis, bool paper, bool itemiseSga)
        : basis_(basis), paper_(paper), itemiseSga_(itemiseSga) {}

    std::vector<ReportItem> Build(const IncomeStatementRows& rows) {
        Heading("経常損益の部");
        if (!paper_) Spacer();
        Heading("　営業損益");
        for (const IncomeAccount* a : InGroupOrder(rows.profitAndLoss)) Add(*a);
        OpenThrough(kGroupCount - 1);
        if (sums_[kSpecialLoss] != 0) Subtotal(kSpecialLoss);
        if (!paper_) Spacer();
        const std::int64_t preTax = PreTaxResult(rows, basis_);
        if (preTax < 0)
            Profit(kLead, "当期損失", -preTax);
        else
            Profit(kLead, "税引前当期利益", preTax);
        return std::move(items_);
    }

  private:
    void Heading(const std::string& text) { items_.push_back({ReportItem::Heading, {}, text, 0}); }
    void Spacer() { items_.push_back({ReportItem::Spacer, {}, {}, 0}); }
    void Empty() { items_.push_back({ReportItem::Empty, {}, {}, 0}); }
    void Profit(const char* lead, const std::string& label, std::int64_t amount) {
        items_.push_back({ReportItem::Amount, lead, label, amount});
    }
    void Subtotal(int group) { Profit(kLead, " 　", sums_[group]); }
    void SalesSubtotal(const char* lead) {
        if (!shown_[kSales]) return;
        Profit(lead, " ", sums_[kSales]);
        salesSubtotalWritten_ = true;
    }
    std::int64_t GrossProfit() const {
        return sums_[kSales] - (sums_[kPurchases] + sums_[kCostOfSales] + sums_[kManufacturing]);
    }
    std::int64_t OperatingProfit() const { return GrossProfit() - sums_[kSga]; }
    std::int64_t OrdinaryProfit() const { return OperatingProfit() + sums_[kNonOpIncome] - sums_[kNonOpExpense]; }

    void Add(const IncomeAccount& a) {
        if (!Shown(a, basis_)) return;
        const int group = GroupOf(a.minor);
        if (group >= 0) {
            if (!shown_[group]) {
                shown_[group] = true;
                OpenThrough(group);
            }
            sums_[group] += GroupAmount(a, group, basis_);
        }
        if (paper_ && !itemiseSga_ && group == kSga) return;
        items_.push_back({ReportItem::Account, kAccountLead, a.name, AccountAmount(a, basis_)});
    }

    void OpenThrough(int group) {
        for (; next_ <= group; ++next_) Open(next_);
    }

    void Open(int group) {
        const bool shown = shown_[group];
        switch (group) {
            case kSales:
            case kManufacturing:
                break;
            case kPurchases:
                if (shown) SalesSubtotal(kWideLead);
                break;
            case kCostOfSales:
                if (shown || !salesSubtotalWritten_) SalesSubtotal(kLead);
                break;
            case kSga:
                if (shown_[kPurchases] || shown_[kCostOfSales] || shown_[kManufacturing])
                    Profit(kLead, " 　", sums_[kPurchases] + sums_[kCostOfSales] + sums_[kManufacturing]);
                Empty();
                Profit(kGrossLead, "売上総利益　", GrossProfit());
                Spacer();
                if (shown && (!paper_ || itemiseSga_)) Heading(kGroups[group].heading);
                return;
            case kNonOpIncome:
                if (shown_[kSga]) Profit(kLead, !paper_ ? " 　" : itemiseSga_ ? "　" : "販売費及び一般管理費", sums_[kSga]);
                if (paper_) Profit(kLead, "営業利益", OperatingProfit());
                Heading("　営業外損益");
                break;
            case kNonOpExpense:
                if (shown_[kNonOpIncome]) Subtotal(kNonOpIncome);
                break;
            case kSpecialGain:
                if (shown_[kNonOpExpense]) Subtotal(kNonOpExpense);
                Spacer();
                Profit(kLead, "経常利益　", OrdinaryProfit());
                Spacer();
                Heading("特別損益の部");
                break;
            case kSpecialLoss:
                if (shown_[kSpecialGain]) Subtotal(kSpecialGain);
                break;
        }
        if (shown) Heading(kGroups[group].heading);
    }

    IncomeBasis basis_;
    bool paper_, itemiseSga_;
    std::vector<ReportItem> items_;
    std::int64_t sums_[kGroupCount] = {};
    bool shown_[kGroupCount] = {};
    int next_ = 0;
    bool salesSubtotalWritten_ = false;
};

// Widths of the label column on the tab and on paper.
constexpr int kScreenLabelWidth = 20;
constexpr int kPaperLabelWidth = 30;
const std::string kNoAmount(kStatementAmountWidth, ' ');

std::string Field(std::int64_t yen, AmountUnit unit) {
    return AmountField(InUnit(yen, unit), kStatementAmount, kStatementAmountWidth);
}

// A line of the right-hand amount column: lead, label, the empty left column and the amount.
std::string RightColumnLine(const std::string& lead, const std::string& label, int width, std::int64_t yen,
                            AmountUnit unit) {
    return lead + FitLabel(label, width) + kNoAmount + Field(yen, unit);
}

}  // namespace

IncomeStatementRows ReadIncomeStatementRows(Recordset& accounts) {
    IncomeStatementRows rows;
    if (accounts.IsEmpty()) return rows;
    const int major = accounts.FieldIndex("大分類"), middle = accounts.FieldIndex("中分類"),
              minor = accounts.FieldIndex("小分類"), name = accounts.FieldIndex("勘定科目名"),
              side = accounts.FieldIndex("借貸区分"), balance = accounts.FieldIndex("期末残高"),
              debit = accounts.FieldIndex("借方合計"), credit = accounts.FieldIndex("貸方合計");
    auto read = [&] {
        IncomeAccount a{accounts.Text(major), accounts.Text(middle), accounts.Text(minor), accounts.Text(name)};
        a.side = books::AccountSide(accounts, side);
        a.balance = accounts.Int64(balance);
        a.debit = accounts.Int64(debit);
        a.credit = accounts.Int64(credit);
        return a;
    };
    ManufacturingCost manufacturing;
    std::optional<size_t> manufacturingLine;
    for (const ClassedRow& row : RowsInClassOrder(accounts)) {
        const bool profitAndLoss = row.statementClass == kOrdinary || row.statementClass == kSpecial;
        if (!profitAndLoss && row.statementClass != kClosingClass) continue;
        accounts.SetBookmark(row.bookmark);
        IncomeAccount a = read();
        if (!profitAndLoss) {
            rows.closing.push_back(std::move(a));
        } else if (IsManufacturingAccount(a.middle)) {
            AddManufacturingAccount(manufacturing, a.minor, a.side, a.balance);
            if (!manufacturingLine) {
                manufacturingLine = rows.profitAndLoss.size();
                rows.profitAndLoss.emplace_back();
            }
        } else {
            rows.profitAndLoss.push_back(std::move(a));
        }
    }
    // The manufacturing accounts as one cost: the manufacturing cost report's 当期製造原価,
    // from their period balances in either basis.
    if (manufacturingLine) {
        const std::int64_t cost = manufacturing.CostOfGoodsManufactured();
        rows.profitAndLoss[*manufacturingLine] =
            IncomeAccount{kOrdinary, kGroups[kManufacturing].minor, kGroups[kManufacturing].minor,
                          kManufacturedGoods, 0, cost, cost, 0};
    }
    return rows;
}

std::int64_t PreTaxResult(const IncomeStatementRows& rows, IncomeBasis basis) {
    const SideTotals totals = Sides(rows, basis);
    return totals.credit - totals.debit;
}

IncomeAccountForm IncomeStatementAccountForm(const IncomeStatementRows& rows, IncomeBasis basis, AmountUnit unit) {
    auto line = [unit](const std::string& label, std::int64_t yen) {
        return FitLabel(label, kScreenLabelWidth) + " " + Field(yen, unit);
    };
    IncomeAccountForm form;
    for (const IncomeAccount& a : rows.profitAndLoss) {
        if (!Shown(a, basis)) continue;
        (a.side == 0 ? form.costs : form.revenues).push_back(line(a.name, AccountAmount(a, basis)));
    }
    const SideTotals totals = Sides(rows, basis);
    if (totals.credit >= totals.debit) {
        form.costs.push_back(" ");
        form.costs.push_back(line("税引前当期利益", totals.credit - totals.debit));
        form.total = InUnit(totals.credit, unit);
    } else {
        form.revenues.push_back(" ");
        form.revenues.push_back(line("当期損失", totals.debit - totals.credit));
        form.total = InUnit(totals.debit, unit);
    }
    return form;
}

std::string CostTotalLine(const IncomeStatementRows& rows, AmountUnit unit) {
    return FitLabel("　　      費用合計", kScreenLabelWidth) + " " + Field(Sides(rows, IncomeBasis::Totals).debit, unit);
}

std::vector<std::string> IncomeStatementReportForm(const IncomeStatementRows& rows, IncomeBasis basis,
                                                   AmountUnit unit) {
    std::vector<std::string> list;
    for (const ReportItem& item : ReportBuilder(basis, false, true).Build(rows)) {
        switch (item.kind) {
            case ReportItem::Heading: list.push_back(item.label); break;
            case ReportItem::Account:
                list.push_back(item.lead + FitLabel(item.label, kScreenLabelWidth) + Field(item.amount, unit));
                break;
            case ReportItem::Amount:
                list.push_back(RightColumnLine(item.lead, item.label, kScreenLabelWidth, item.amount, unit));
                break;
            case ReportItem::Spacer: list.push_back(" "); break;
            case ReportItem::Empty: list.push_back(""); break;
        }
    }
    // The closing accounts, always by their balances: 決算１ (the taxes) on the left, 決算２ (the
    // profit brought forward) on the right. Each step reads all closing rows.
    const std::int64_t preTax = PreTaxResult(rows, basis);
    std::int64_t taxes = 0, carried = 0;
    list.push_back("");
    for (const IncomeAccount& a : rows.closing) {
        if (a.middle != kClosing1 || a.balance == 0) continue;
        list.push_back(kWideLead + FitLabel(a.name, kScreenLabelWidth) + Field(a.balance, unit));
        taxes += a.balance;
    }
    list.push_back("");
    // Also after a net refund: the last line is the balance sheet's result.
    if (taxes != 0) list.push_back(RightColumnLine(kLead, "当期純利益額", kScreenLabelWidth, preTax - taxes, unit));
    list.push_back("");
    for (const IncomeAccount& a : rows.closing) {
        if (a.middle != kClosing2 || a.balance == 0) continue;
        list.push_back(RightColumnLine(kLead, a.name, kScreenLabelWidth, a.balance, unit));
        carried += a.balance;
    }
    list.push_back("");
    if (carried > 0)
        list.push_back(RightColumnLine(kLead, "当期未処分利益", kScreenLabelWidth, preTax - taxes + carried, unit));
    return list;
}

void PrintIncomeStatementReportForm(Printer& printer, const IncomeStatementRows& rows,
                                    const IncomePrintOptions& options, const std::function<void()>& header) {
    const AmountUnit unit = options.unit;
    std::string field;
    auto signedLine = [&](const std::string& lead, const std::string& label, std::int64_t yen) {
        return lead + FitLabel(label, kPaperLabelWidth) +
               SignedAmountText(field, InUnit(yen, unit), kStatementAmount, options.triangle);
    };
    PrintColumn column;
    for (const ReportItem& item : ReportBuilder(IncomeBasis::Balances, true, options.itemiseSga).Build(rows)) {
        switch (item.kind) {
            case ReportItem::Heading: column.Line(item.label); break;
            case ReportItem::Account: column.Line(signedLine(item.lead, item.label, item.amount)); break;
            case ReportItem::Amount:
                column.Line(RightColumnLine(item.lead, item.label, kPaperLabelWidth, item.amount, unit));
                break;
            case ReportItem::Spacer: column.BlankLine(); break;
            case ReportItem::Empty: column.Line("", false); break;
        }
    }
    // The closing accounts by their balances, as on the tab and in the balance sheet's result
    // (a refund credited to 法人税等 lowers it): the taxes and any other closing account but
    // 諸口 with a balance, then 決算２.
    const std::int64_t preTax = PreTaxResult(rows, IncomeBasis::Balances);
    std::int64_t closingTotal = 0, carried = 0;
    if (!rows.closing.empty() && rows.closing.front().major == kClosingClass) {
        for (const IncomeAccount& a : rows.closing) {
            if (a.middle == kClosing2 || a.name == "諸口" || a.balance == 0) continue;
            column.Line(signedLine(kWideLead, a.name, a.balance));
            closingTotal += a.balance;
        }
    }
    column.BlankLine();
    if (closingTotal != 0)
        column.Line(RightColumnLine(kLead, "当期純利益額", kPaperLabelWidth, preTax - closingTotal, unit));
    for (const IncomeAccount& a : rows.closing) {
        if (a.middle != kClosing2 || a.balance == 0) continue;
        column.Line(RightColumnLine(kLead, a.name, kPaperLabelWidth, a.balance, unit), false);
        carried += a.balance;
    }
    if (carried > 0)
        column.Line(RightColumnLine(kCarriedLead, "当期未処分利益", kPaperLabelWidth, preTax + carried - closingTotal, unit));
    PrintStatement(printer, header, column);
}

}  // namespace zorv::statements

namespace zorv {

namespace {

void ShowAccountForm(Form34& form, statements::IncomeBasis basis) {
    using namespace statements;
    const AmountUnit unit = StatementUnit(form.Settings());
    form.Label9[2].setCaption(UnitCaption(unit));
    const IncomeAccountForm accountForm =
        IncomeStatementAccountForm(ReadIncomeStatementRows(form.AccountsInUse()), basis, unit);
    for (int k = 0; k < 2; ++k) form.List5[k].Clear();
    for (const std::string& line : accountForm.costs) form.List5[0].AddItem(line);
    for (const std::string& line : accountForm.revenues) form.List5[1].AddItem(line);
    for (int k = 0; k < 2; ++k) form.Text3[k].setText(Format(accountForm.total, kStatementAmount));
}

// The report form; by totals it also closes the cost list of the account form with the
// total of the costs, so it runs after the account form.
void ShowReportForm(Form34& form, statements::IncomeBasis basis) {
    using namespace statements;
    const AmountUnit unit = StatementUnit(form.Settings());
    const IncomeStatementRows rows = ReadIncomeStatementRows(form.AccountsInUse());
    form.List5[2].Clear();
    for (const std::string& line : IncomeStatementReportForm(rows, basis, unit)) form.List5[2].AddItem(line);
    if (basis == IncomeBasis::Totals) form.List5[0].AddItem(CostTotalLine(rows, unit));
}

}  // namespace

void Form34::FillIncomeStatementAccountFormByBalances() {
    ShowAccountForm(*this, statements::IncomeBasis::Balances);
}
void Form34::FillIncomeStatementReportFormByBalances() {
    ShowReportForm(*this, statements::IncomeBasis::Balances);
}
void Form34::FillIncomeStatementAccountFormByTotals() {
    ShowAccountForm(*this, statements::IncomeBasis::Totals);
}
void Form34::FillIncomeStatementReportFormByTotals() {
    ShowReportForm(*this, statements::IncomeBasis::Totals);
}

void Form34::PrintIncomeStatementReportForm(Printer& printer, bool omitBusinessLine, bool itemiseSga) {
    const statements::StoredOptions stored = statements::ReadStoredOptions(Settings());
    statements::PrintIncomeStatementReportForm(
        printer, statements::ReadIncomeStatementRows(AccountsInUse()), {stored.unit, stored.triangle, itemiseSga},
        [&] { PrintReportHeader(printer, omitBusinessLine, "損益計算書"); });
}

}  // namespace zorv
