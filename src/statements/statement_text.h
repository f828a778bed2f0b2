#pragma once
// What every statement of the closing window shares on screen and on paper: the amount unit
// chosen in the statement options, amount fields that never cut a figure, the label-and-amount
// line, and the signed amount of the printed income statement.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print/printer.h"

namespace zorv::statements {

// The unit the statements show their figures in.
enum class AmountUnit { Yen, Millions };

// The stored 金額単位 read as a unit: "百万円" is millions; "円", an empty text and anything
// else read as yen.
AmountUnit ParseAmountUnit(std::string_view stored);
// "円" or "百万円".
std::string UnitName(AmountUnit unit);
// "（単位：円）" or "（単位：百万円）".
std::string UnitCaption(AmountUnit unit);
// An amount in whole yen shown in `unit`: millions are truncated toward zero (百万円未満切捨て).
// A total is converted once from its exact yen sum, so shown totals need not foot.
std::int64_t InUnit(std::int64_t yen, AmountUnit unit);

// The statements' usual amount pattern and field width.
inline constexpr std::string_view kStatementAmount = "###,###,###,##0";
inline constexpr int kStatementAmountWidth = 18;

// `amount` formatted with `pattern` and right-aligned in `width` characters; a figure longer
// than the field widens it for that value instead of losing digits.
std::string AmountField(std::int64_t amount, std::string_view pattern, int width);

// `text` fitted to `width` code-page-932 bytes.
std::string FitLabel(std::string text, int width);

// An amount line: " ", the label fitted to `labelWidth` bytes, " ", the amount (already in the
// unit) formatted kStatementAmount in kStatementAmountWidth characters.
std::string AmountLine(const std::string& label, int labelWidth, std::int64_t amount);

// `PrintSignedAmount`: prints `amount` (already in the unit) formatted with `format` at the
// printer's current position and ends the line. `field` is the caller's 18-character field
// and holds the right-aligned text afterwards. A negative amount carries "△" in place of "-"
// when `triangle` is true; the "△", two columns wide, is printed in the field's first two
// columns so that the last digit stands where the last digit of a positive amount does.
// The text `PrintSignedAmount` prints for `amount`, with `field` set as it sets it.
std::string SignedAmountText(std::string& field, std::int64_t amount, std::string_view format, bool triangle);

void PrintSignedAmount(Printer& printer, std::string& field, std::int64_t amount, std::string_view format,
                       bool triangle);

}  // namespace zorv::statements
