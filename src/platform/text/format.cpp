/*
 * Formats numbers and dates from pattern strings and fits texts into character fields.
 * ParseNumberPattern splits a number pattern into prefix, integer placeholders, optional decimals
 * and suffix; IntegerDigits writes the integer part and Assemble adds the sign and affixes. The
 * integer Format reuses a per-thread cached parse, while the floating Format parses on each call.
 * Date patterns are tokenized into literals and fields, with "m" read as minutes beside hours or
 * seconds, then written field by field.
 */
#include "platform/text/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/text/cp932.h"

namespace zorv {

namespace {

struct NumberPattern {
    std::string_view prefix;
    std::string_view suffix;
    int minIntegerDigits = 0;
    bool grouping = false;
    int decimals = 0;          // places written after the point
    int requiredDecimals = 0;  // of which "0" places (the rest are "#": trailing zeros dropped)
};

// |value| without overflow at the most negative value.
std::uint64_t Magnitude(std::int64_t value) {
    // Negating INT64_MIN directly would overflow; -(value + 1) is INT64_MAX, and adding 1 in
    // unsigned gives 2^63.
    return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
}

bool IsPlaceholder(char c) {
    return c == '#' || c == '0';
}

NumberPattern ParseNumberPattern(std::string_view pattern) {
    NumberPattern p;
    // Everything before the first '#' or '0' is prefix. For "#,##0.0#円": empty prefix, one minimum
    // integer digit, grouping on, two decimals of which one is required, suffix "円".
    size_t begin = 0;
    while (begin < pattern.size() && !IsPlaceholder(pattern[begin])) ++begin;
    p.prefix = pattern.substr(0, begin);
    size_t pos = begin;
    while (pos < pattern.size() && (IsPlaceholder(pattern[pos]) || pattern[pos] == ',')) {
        if (pattern[pos] == '0') ++p.minIntegerDigits;
        if (pattern[pos] == ',') p.grouping = true;
        ++pos;
    }
    // A point counts as decimal only after at least one integer placeholder or comma; otherwise it
    // and what follows end up in the suffix.
    if (pos < pattern.size() && pattern[pos] == '.' && pos > begin) {
        ++pos;
        while (pos < pattern.size() && IsPlaceholder(pattern[pos])) {
            ++p.decimals;
            // Records the position of the last '0', so "0.0#0" requires all three places.
            if (pattern[pos] == '0') p.requiredDecimals = p.decimals;
            ++pos;
        }
    }
    p.suffix = pattern.substr(pos);
    return p;
}

std::string IntegerDigits(std::uint64_t magnitude, const NumberPattern& p) {
    // Written from the right in one pass: digits, the pattern's leading zeros, a comma before
    // each group of three.
    int count = 0;
    // Zero has no digits here; with no '0' in the pattern, magnitude 0 gives an empty integer
    // part.
    for (std::uint64_t rest = magnitude; rest != 0; rest /= 10) ++count;
    count = std::max(count, p.minIntegerDigits);
    const bool grouped = p.grouping && count > 3;
    // Sized exactly: for 1234567 with grouping, count 7 plus (7 − 1) / 3 = 2 commas gives the nine
    // characters of "1,234,567".
    std::string digits(static_cast<size_t>(count + (grouped ? (count - 1) / 3 : 0)), '0');
    char* at = digits.data() + digits.size();
    for (int i = 0; i < count; ++i) {
        if (grouped && i > 0 && i % 3 == 0) *--at = ',';
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    return digits;
}

std::string Assemble(bool negative, const NumberPattern& p, std::string_view body) {
    std::string out;
    if (negative) out.push_back('-');
    out.append(p.prefix);
    out.append(body);
    out.append(p.suffix);
    return out;
}

std::string TwoDigits(int value) {
    std::string s(2, '0');
    // Only the last two decimal digits are written: 5 gives "05", 123 gives "23".
    s[0] = static_cast<char>('0' + (value / 10) % 10);
    s[1] = static_cast<char>('0' + value % 10);
    return s;
}

enum class Token {
    Literal,
    Year4,
    Year2,
    Month,
    Month1,
    Day,
    Day1,
    Hour,
    Hour1,
    Minute,
    Minute1,
    Second,
    Second1,
    Weekday,
    WeekdayLong
};

struct Piece {
    Token token;
    std::string_view text;  // for literals
};

std::vector<Piece> Tokenize(std::string_view pattern) {
    struct Rule {
        std::string_view text;
        Token token;
    };
    // Longer rules come before their prefixes, so "yyyy" is not read as two "yy" and "aaaa" not as
    // "aaa" plus a literal.
    static constexpr std::array<Rule, 14> kRules{{
        {"yyyy", Token::Year4},
        {"yy", Token::Year2},
        {"aaaa", Token::WeekdayLong},
        {"aaa", Token::Weekday},
        {"mm", Token::Month},
        {"m", Token::Month1},
        {"dd", Token::Day},
        {"d", Token::Day1},
        {"hh", Token::Hour},
        {"h", Token::Hour1},
        {"nn", Token::Minute},
        {"n", Token::Minute1},
        {"ss", Token::Second},
        {"s", Token::Second1},
    }};
    std::vector<Piece> pieces;
    size_t pos = 0;
    while (pos < pattern.size()) {
        std::string_view rest = pattern.substr(pos);
        const Rule* match = nullptr;
        for (const Rule& rule : kRules) {
            if (rest.starts_with(rule.text)) {
                match = &rule;
                break;
            }
        }
        if (match) {
            pieces.push_back({match->token, {}});
            pos += match->text.size();
        } else {
            // Consecutive literal characters are merged by widening the view over the pattern,
            // which works because they lie side by side in it.
            if (!pieces.empty() && pieces.back().token == Token::Literal) {
                pieces.back().text =
                    pattern.substr(pos - pieces.back().text.size(), pieces.back().text.size() + 1);
            } else {
                pieces.push_back({Token::Literal, pattern.substr(pos, 1)});
            }
            ++pos;
        }
    }
    // "m"/"mm" means minutes right after an hour or right before a second.
    Token previous = Token::Literal;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Token& t = pieces[i].token;
        if (t == Token::Literal) continue;
        if (t == Token::Month || t == Token::Month1) {
            Token next = Token::Literal;
            // Looks past literals to the next field token, as previous holds the last field token,
            // so "hh:mm" and "mm:ss" read minutes while "yyyy/mm/dd" reads a month.
            for (size_t j = i + 1; j < pieces.size() && next == Token::Literal; ++j) next = pieces[j].token;
            bool afterHour = previous == Token::Hour || previous == Token::Hour1;
            bool beforeSecond = next == Token::Second || next == Token::Second1;
            if (afterHour || beforeSecond) t = t == Token::Month ? Token::Minute : Token::Minute1;
        }
        previous = t;
    }
    return pieces;
}

// The parse of the pattern last used on this thread: a list of hundreds of thousands of amounts
// formats them all with one pattern. The prefix and suffix view the kept copy of the pattern,
// which stays as it is until the next call on this thread.
const NumberPattern& CachedNumberPattern(std::string_view pattern) {
    struct LastPattern {
        std::string text;
        NumberPattern parsed;
        bool valid = false;
    };
    thread_local LastPattern last;
    // Re-parses only when the pattern text differs; the parse's views point into last.text, so it
    // must be assigned before parsing.
    if (!last.valid || last.text != pattern) {
        last.text.assign(pattern);
        last.parsed = ParseNumberPattern(last.text);
        last.valid = true;
    }
    return last.parsed;
}

}  // namespace

std::string Format(std::int64_t value, std::string_view pattern) {
    const NumberPattern& p = CachedNumberPattern(pattern);
    std::uint64_t magnitude = Magnitude(value);
    std::string body = IntegerDigits(magnitude, p);
    // Fast path for the plain case: the body alone, with no sign or affixes to add.
    if (value >= 0 && p.decimals == 0 && p.prefix.empty() && p.suffix.empty()) return body;
    if (p.decimals > 0) {
        // An integer has no fraction, so only the required places are written, all zeros: 5 with
        // "0.00" gives "5.00".
        std::string fraction(p.decimals, '0');
        fraction.resize(p.requiredDecimals);
        if (!fraction.empty())
            body += "." + fraction;
        else if (p.requiredDecimals == 0 && p.decimals > 0)
            body += ".";
    }
    return Assemble(value < 0, p, body);
}

std::string Format(double value, std::string_view pattern) {
    // Parsed afresh on each call; prefix and suffix view the caller's pattern, which outlives this
    // call.
    NumberPattern p = ParseNumberPattern(pattern);
    double scale = std::pow(10.0, p.decimals);
    double scaled = std::round(std::fabs(value) * scale);  // half away from zero
    // Integer and fraction come from one rounded count of the smallest unit: 1234.5 with
    // "#,##0.0#" gives 123450, then 1234 and 50.
    std::uint64_t units = static_cast<std::uint64_t>(scaled);
    std::uint64_t factor = static_cast<std::uint64_t>(scale);
    std::string body = IntegerDigits(units / factor, p);
    if (p.decimals > 0) {
        std::string fraction = std::to_string(units % factor);
        fraction.insert(0, p.decimals - fraction.size(), '0');
        // Trailing zeros are dropped only down to the required places, so 50 under "0.0#" becomes
        // 5.
        while (static_cast<int>(fraction.size()) > p.requiredDecimals && fraction.back() == '0') {
            fraction.pop_back();
        }
        body += "." + fraction;
    }
    // No minus when rounding reached zero: -0.004 with "0.00" gives "0.00".
    return Assemble(value < 0 && units != 0, p, body);
}

std::string Format(const Date& date, std::string_view pattern) {
    return Format(DateTime{date}, pattern);
}

std::string Format(const DateTime& value, std::string_view pattern) {
    // No date gives an empty text for every pattern, even one with only time fields.
    if (value.date.isNull()) return {};
    const Date& d = value.date;
    std::string out;
    for (const Piece& piece : Tokenize(pattern)) {
        switch (piece.token) {
            case Token::Literal:
                out.append(piece.text);
                break;
            case Token::Year4:
                // Not padded: year 123 writes "123".
                out += std::to_string(d.year);
                break;
            case Token::Year2:
                out += TwoDigits(d.year % 100);
                break;
            case Token::Month:
                out += TwoDigits(d.month);
                break;
            case Token::Month1:
                out += std::to_string(d.month);
                break;
            case Token::Day:
                out += TwoDigits(d.day);
                break;
            case Token::Day1:
                out += std::to_string(d.day);
                break;
            case Token::Hour:
                out += TwoDigits(value.hour);
                break;
            case Token::Hour1:
                out += std::to_string(value.hour);
                break;
            case Token::Minute:
                out += TwoDigits(value.minute);
                break;
            case Token::Minute1:
                out += std::to_string(value.minute);
                break;
            case Token::Second:
                out += TwoDigits(value.second);
                break;
            case Token::Second1:
                out += std::to_string(value.second);
                break;
            case Token::Weekday:
                out.append(JapaneseWeekday(d));
                break;
            case Token::WeekdayLong:
                // The long weekday adds the suffix to the one-character name, as in "月曜日".
                out.append(JapaneseWeekday(d)).append("曜日");
                break;
        }
    }
    return out;
}

namespace {

// A text in a field of `width` characters: its first `width` characters when it is as long or
// longer, else the text padded with blanks on the left or the right.
std::string AlignInField(std::string_view text, int width, bool right) {
    if (width <= 0) return {};
    // Count characters, remembering where the `width`-th one ends.
    int count = 0;
    size_t cut = text.size();
    // Counts code points, not code-page bytes; cut remembers the byte end of the width-th one, so
    // "abcdef" at width 3 gives "abc" and "ab" right-aligned at 4 gives "  ab".
    for (size_t pos = 0; pos < text.size();) {
        NextCodePoint(text, pos);
        if (++count == width) cut = pos;
    }
    if (count >= width) return std::string(text.substr(0, cut));
    std::string blanks(width - count, ' ');
    return right ? blanks + std::string(text) : std::string(text) + blanks;
}

}  // namespace

std::string RightAlign(std::string_view text, int width) {
    return AlignInField(text, width, true);
}

std::string RightAlignWhole(std::string_view text, int width) {
    int count = 0;
    // Unlike RightAlign, a text at or over the width comes back whole instead of cut.
    for (size_t pos = 0; pos < text.size(); ++count) NextCodePoint(text, pos);
    return count >= width ? std::string(text) : RightAlign(text, width);
}

std::string LeftAlign(std::string_view text, int width) {
    return AlignInField(text, width, false);
}

std::string NumberItemText(std::int64_t value) {
    // A blank stands where a minus would, and a trailing blank follows, so 12 gives " 12 " and -12
    // gives "-12 ", the same width.
    std::string out = value < 0 ? "-" : " ";
    std::uint64_t magnitude = Magnitude(value);
    out += std::to_string(magnitude);
    out += ' ';
    return out;
}

}  // namespace zorv
