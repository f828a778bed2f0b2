#include "journal/list_line.h"

#include <algorithm>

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
    Date& date_ = memory_.date;
    std::string& customer_ = memory_.customer;
    std::string& debitCode_ = memory_.debitCode;
    std::string& creditCode_ = memory_.creditCode;
    std::string& branchCode_ = memory_.branchCode;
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

// The memory is read backwards from the rows, by the rules Line applies forwards: the last date
// and the last customer shown or named above; the accounts of the row just above; and the branch
// of the nearest row above that names one, unless a row between starts a new date (which
// forgets the branch) or starts a voucher with a branch of its own.
ListMemory JournalMemoryBefore(ListRowSource& rows, std::size_t place, CustomerAbove* known) {
    ListMemory memory;
    if (place == 0) return memory;
    {
        const ListRow above = rows.Row(place - 1);
        memory.debitCode = above.debitCode;
        memory.creditCode = above.creditCode;
    }
    // The last date above a row.
    auto lastDateAbove = [&rows](std::size_t at) {
        for (std::size_t i = at; i-- > 0;)
            if (Date date = rows.DateAt(i); !date.isNull()) return date;
        return Date{};
    };
    memory.date = lastDateAbove(place);
    const bool fromKnown = known && known->place <= place;
    const std::size_t top = fromKnown ? known->place : 0;
    bool found = false;
    for (std::size_t i = place; i-- > top;) {
        if (std::string_view customer = rows.CustomerAt(i); !customer.empty()) {
            memory.customer = customer;
            found = true;
            break;
        }
    }
    if (!found && fromKnown) memory.customer = known->customer;
    if (known) *known = CustomerAbove{place, memory.customer};
    for (std::size_t i = place; i-- > 0;) {
        if (std::string_view branch = rows.BranchAt(i); !branch.empty()) {
            memory.branchCode = branch;
            break;
        }
        const Date date = rows.DateAt(i);
        if (!date.isNull() && date != lastDateAbove(i)) break;  // a new date forgets the branch
    }
    return memory;
}

std::vector<std::size_t> JournalLinesFollowing(ListRowSource& rows, std::size_t place, std::size_t end) {
    end = std::min(end, rows.Count());
    std::vector<std::size_t> lines;
    if (place >= end) return lines;
    lines.push_back(place);
    // The first lines below that show what the memory holds: a date, a customer, a branch; and
    // the first branch after the first date, whose new date may forget the branch or not.
    std::optional<std::size_t> date, customer, branch, branchAfterDate;
    for (std::size_t i = place; i < end && !(date && customer && branchAfterDate); ++i) {
        if (!date && !rows.DateAt(i).isNull()) date = i;
        if (!customer && !rows.CustomerAt(i).empty()) customer = i;
        if ((!branch || !branchAfterDate) && !rows.BranchAt(i).empty()) {
            if (!branch) branch = i;
            if (date && *date < i) branchAfterDate = i;
        }
    }
    for (const std::optional<std::size_t>& line : {date, customer, branch, branchAfterDate})
        if (line && *line != place) lines.push_back(*line);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

}  // namespace zorv
