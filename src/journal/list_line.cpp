#include "journal/list_line.h"

#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv {

namespace {

// Appends `text` fitted to `width` bytes (padded, or cut at a character boundary).
void AppendFitted(std::string& line, std::string_view text, int width) {
    int bytes = Cp932Width(text);
    if (bytes <= width) {
        line += text;
        line.append(static_cast<std::size_t>(width - bytes), ' ');
    } else {
        std::string copy(text);
        line += o::FitToByteWidth(copy, width);
    }
}

void AppendBlank(std::string& line, int width) {
    line.append(static_cast<std::size_t>(width), ' ');
}

void AppendAmount(std::string& line, const std::optional<std::int64_t>& amount) {
    if (!amount) return AppendBlank(line, ListLineBuilder::kAmountWidth);
    std::string text = Format(*amount, kAmount);
    AppendBlank(line, ListLineBuilder::kAmountWidth - static_cast<int>(text.size()));
    line += text;
}

}  // namespace

const std::string& ListLineBuilder::Line(const ListRow& row) {
    bool journal = kind_ == Kind::Journal;
    if (row.lineNumber == 1) {
        debitCode_.clear();
        creditCode_.clear();
        if (!row.branchCode.empty()) branchCode_.clear();
    }
    std::string& line = line_;
    line.clear();
    if (journal) {
        if (!row.date.isNull() && row.date != date_) {
            date_ = row.date;
            branchCode_.clear();
            AppendFitted(line, Format(row.date, "yy/mm/dd(aaa)"), 12);
        } else {
            AppendBlank(line, 12);
        }
    }
    line += row.closing ? '*' : ' ';
    if (row.lineNumber > 0)
        line += std::to_string(row.lineNumber);
    else
        line += ' ';
    line += ' ';
    AppendFitted(line, row.description, descriptionWidth_);
    line += ' ';
    if (!row.customer.empty() && row.customer != customer_)
        AppendFitted(line, row.customer, 16);
    else
        AppendBlank(line, 16);
    if (!row.customer.empty()) customer_ = row.customer;
    line += ' ';

    auto account = [&](std::string_view code, std::string_view name, std::string& remembered) {
        bool show = code != remembered && !name.empty();
        if (journal ? code != remembered : show) remembered = code;
        if (show)
            AppendFitted(line, name, 20);
        else
            AppendBlank(line, 20);
    };
    account(row.debitCode, row.debitName, debitCode_);
    line += "   ";
    AppendAmount(line, row.debitAmount);
    line += ' ';
    account(row.creditCode, row.creditName, creditCode_);
    line += "   ";
    AppendAmount(line, row.creditAmount);
    line += "  ";
    if (!row.branchCode.empty() && row.branchCode != branchCode_) {
        AppendFitted(line, row.bankName, 15);
        line += ' ';
        AppendFitted(line, row.branchName, 15);
        if (journal || !row.branchName.empty()) branchCode_ = row.branchCode;
    } else {
        AppendBlank(line, 15 + 1 + 15);
    }
    return line;
}

}  // namespace zorv
