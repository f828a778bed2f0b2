#include "journal/list_line.h"

#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv {

namespace {

std::string Fit(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

std::string AmountColumn(const std::optional<std::int64_t>& amount) {
    if (!amount) return std::string(ListLineBuilder::kAmountWidth, ' ');
    return RightAlign(Format(*amount, kAmount), ListLineBuilder::kAmountWidth);
}

}  // namespace

std::string ListLineBuilder::Line(const ListRow& row) {
    bool journal = kind_ == Kind::Journal;
    if (row.lineNumber == 1) {
        debitCode_.clear();
        creditCode_.clear();
        if (!row.branchCode.empty()) branchCode_.clear();
    }
    std::string line;
    line.reserve(200);
    if (journal) {
        if (!row.date.isNull() && row.date != date_) {
            date_ = row.date;
            branchCode_.clear();
            line += Fit(Format(row.date, "yy/mm/dd(aaa)"), 12);
        } else {
            line += std::string(12, ' ');
        }
    }
    line += row.closing ? "*" : " ";
    line += row.lineNumber > 0 ? Format(static_cast<std::int64_t>(row.lineNumber), "0") : " ";
    line += " ";
    line += Fit(row.description, 33);
    line += " ";
    if (!row.customer.empty() && row.customer != customer_)
        line += Fit(row.customer, 16);
    else
        line += std::string(16, ' ');
    if (!row.customer.empty()) customer_ = row.customer;
    line += " ";

    auto account = [&](const std::string& code, const std::string& name, std::string& remembered) {
        bool show = code != remembered && !name.empty();
        if (journal ? code != remembered : show) remembered = code;
        return show ? Fit(name, 20) : std::string(20, ' ');
    };
    line += account(row.debitCode, row.debitName, debitCode_);
    line += "   ";
    line += AmountColumn(row.debitAmount);
    line += " ";
    line += account(row.creditCode, row.creditName, creditCode_);
    line += "   ";
    line += AmountColumn(row.creditAmount);
    line += "  ";
    if (!row.branchCode.empty() && row.branchCode != branchCode_) {
        line += Fit(row.bankName, 15);
        line += " ";
        line += Fit(row.branchName, 15);
        if (journal || !row.branchName.empty()) branchCode_ = row.branchCode;
    } else {
        line += std::string(15, ' ');
        line += " ";
        line += std::string(15, ' ');
    }
    return line;
}

}  // namespace zorv
