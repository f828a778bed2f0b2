/*
 * Converts a Value between its four alternatives for readers. Dates become ISO text when a Value
 * is built. Text, Int64, Real, Bool and AsDateTime each switch on the held type, giving empty
 * text, zero or a default date for Null and for text that does not parse. Int and AsDate are
 * derived from Int64 and AsDateTime.
 */
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text/datetime.h"

namespace zorv {

Value::Value(const Date& v) {
    // A null date leaves data_ as monostate, so the Value reads back as Null.
    if (!v.isNull()) data_ = ToIsoText(v);
}

Value::Value(const DateTime& v) {
    if (!v.date.isNull()) data_ = ToIsoText(v);
}

std::string RealToText(double value) {
    char buffer[64];
    // Uses 15 significant digits with trailing zeros dropped: 1.5 gives "1.5", 3.0 gives "3".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string Value::Text() const {
    switch (type()) {
        case Type::Null:
            return {};
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Type::Real:
            return RealToText(std::get<double>(data_));
        case Type::Text:
            return std::get<std::string>(data_);
    }
    return {};
}

std::int64_t Value::Int64() const {
    switch (type()) {
        case Type::Null:
            return 0;
        case Type::Integer:
            return std::get<std::int64_t>(data_);
        case Type::Real:
            // Rounds to the nearest whole number under the current rounding mode, so by default
            // 2.5 gives 2 and 3.5 gives 4.
            return static_cast<std::int64_t>(std::nearbyint(std::get<double>(data_)));
        case Type::Text: {
            const std::string& text = std::get<std::string>(data_);
            std::int64_t result = 0;
            // Parses a leading number and ignores what follows: "12abc" gives 12, while "abc", "
            // 12" or an out-of-range number gives 0.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
            return error == std::errc() ? result : 0;
        }
    }
    return 0;
}

std::int32_t Value::Int() const {
    return static_cast<std::int32_t>(Int64());
}

double Value::Real() const {
    switch (type()) {
        case Type::Null:
            return 0;
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::Text: {
            const std::string& text = std::get<std::string>(data_);
            double result = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
            return error == std::errc() ? result : 0;
        }
    }
    return 0;
}

bool Value::Bool() const {
    // An empty text is false; any other text is true only when it parses as a non-zero number, so
    // "abc" is false.
    if (auto* text = IfText()) return !text->empty() && Real() != 0;
    return Real() != 0;
}

Date Value::AsDate() const {
    return AsDateTime().date;
}

DateTime Value::AsDateTime() const {
    if (auto* text = IfText()) {
        // Only text is parsed; a number or Null falls through to a default DateTime.
        if (auto parsed = ParseDateTimeText(*text)) return *parsed;
    }
    return {};
}

}  // namespace zorv
