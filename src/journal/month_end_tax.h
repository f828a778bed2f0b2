#pragma once
// The month-end inclusive-tax journal ("月末消費税仕訳登録（内税）"): for a business that books
// purchases and sales with the tax included (処理方法 "2"), the tax contained in each month's
// taxable purchases and sales on account or in cash is taken out by up to four one-line
// vouchers dated the month's last day: 仮払消費税 against the purchase account, and the sales
// account against 未払消費税.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_context.h"
#include "platform/text/datetime.h"

namespace zorv {

// One voucher of the run (one journal row, 追番 1, the amount on both sides).
struct MonthEndTaxVoucher {
    std::string voucherNumber;
    Date date;
    std::string description;
    std::string debitCode;
    std::string creditCode;
    std::int64_t amount = 0;
    // The amount of the voucher that the journal holds under this number already, if any.
    std::optional<std::int64_t> postedAmount;
};

// The vouchers for the journal's taxable rows dated within the fiscal period, every month with
// a non-zero sum included, each row's tax at the rate in force on its own date. A voucher whose
// number the journal holds already carries the amount posted then. `accountCodes` are the codes of
// 仮払消費税, 買掛金, 現金, 未払消費税 and 売掛金. The journal recordset is walked from its first row.
std::vector<MonthEndTaxVoucher> PlanMonthEndTaxVouchers(const JournalWindowContext& context,
                                                        const std::vector<std::string>& accountCodes);

// The run without the question: checks the five accounts and the period, posts the planned
// vouchers that are not posted yet in one transaction, and names the months posted already
// whose tax has changed since. Messages for what stops it; returns the vouchers posted.
int PostMonthEndInclusiveTaxJournals(const JournalWindowContext& context);

// The button: asks, runs, then reopens the journal (also when nothing was posted). Returns the
// vouchers posted; 0 when the user declines.
int RunMonthEndTaxJournal(const JournalWindowContext& context);

}  // namespace zorv
