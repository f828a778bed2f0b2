/*
 * Turns stored unit settings and yen amounts into the texts the statements show: a unit read from
 * its stored name, figures scaled and right-aligned, labels fitted by byte width, and the
 * label-and-amount line built from these. SignedAmountText both fills the caller's field and
 * returns the text PrintSignedAmount prints, so the field and the printed text always agree.
 */
#include "statements/statement_text.h"

#include "platform/text/cp932.h"
#include "platform/text/format.h"
#include "shell/shared_routines.h"

namespace zorv::statements {

AmountUnit ParseAmountUnit(std::string_view stored) {
    return stored == "百万円" ? AmountUnit::Millions : AmountUnit::Yen;
}

std::string UnitName(AmountUnit unit) {
    return unit == AmountUnit::Millions ? "百万円" : "円";
}

std::string UnitCaption(AmountUnit unit) {
    return "（単位：" + UnitName(unit) + "）";
}

std::int64_t InUnit(std::int64_t yen, AmountUnit unit) {
    // Integer division truncates toward zero, as 百万円未満切捨て asks for either sign.
    return unit == AmountUnit::Millions ? yen / 1'000'000 : yen;
}

std::string AmountField(std::int64_t amount, std::string_view pattern, int width) {
    return RightAlignWhole(Format(amount, pattern), width);
}

std::string FitLabel(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}

std::string AmountLine(const std::string& label, int labelWidth, std::int64_t amount) {
    // The label is fitted to labelWidth bytes and framed by two fixed blanks, so the amount field
    // starts after labelWidth + 2 bytes.
    return " " + FitLabel(label, labelWidth) + " " + AmountField(amount, kStatementAmount, kStatementAmountWidth);
}

std::string SignedAmountText(std::string& field, std::int64_t amount, std::string_view format, bool triangle) {
    std::string text = Format(amount, format);
    // Format's own sign is kept when the amount is not negative, when the text is empty or when
    // triangle is off; the whole field is then returned.
    if (text.empty() || text[0] != '-' || !triangle) {
        field = RightAlignWhole(text, kStatementAmountWidth);
        return field;
    }
    // Only the leading '-' is replaced; field keeps the full aligned text, while the returned text
    // may be one blank shorter.
    field = RightAlignWhole("△" + text.substr(1), kStatementAmountWidth);
    // "△" is one character but two columns: the field's first blank gives way to it.
    return field[0] == ' ' ? field.substr(1) : field;
}

void PrintSignedAmount(Printer& printer, std::string& field, std::int64_t amount, std::string_view format,
                       bool triangle) {
    printer.Print({SignedAmountText(field, amount, format, triangle)});
}

}  // namespace zorv::statements
