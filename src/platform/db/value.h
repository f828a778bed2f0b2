#pragma once
// A field's value as the recordsets hand it out: Null, a whole number, a real number or a text.
// Readers that want a plain value get "" / 0 / no date for Null.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/text/datetime.h"

namespace zorv {

class Value {
  public:
    enum class Type { Null, Integer, Real, Text };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    // Dates travel as their stored text; no date is Null.
    Value(const Date& v);
    Value(const DateTime& v);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool IsNull() const { return data_.index() == 0; }

    std::string Text() const;    // "" for Null; numbers in plain decimal
    std::int32_t Int() const;    // 0 for Null or a non-numeric text; truncated to 32 bits
    std::int64_t Int64() const;  // 0 for Null or a non-numeric text
    double Real() const;         // 0 for Null or a non-numeric text
    bool Bool() const;           // true for a non-zero number
    Date AsDate() const;         // no date for Null or a text that is no date
    DateTime AsDateTime() const;

    bool operator==(const Value&) const = default;

    const std::int64_t* IfInteger() const { return std::get_if<std::int64_t>(&data_); }
    const double* IfReal() const { return std::get_if<double>(&data_); }
    const std::string* IfText() const { return std::get_if<std::string>(&data_); }

  private:
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

// Decimal text of a real number without trailing zeros ("1.5", "3").
std::string RealToText(double value);

}  // namespace zorv
