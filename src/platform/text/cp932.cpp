/*
 * Measures and converts UTF-8 text for code page 932 on top of iconv. A lazily built bitset,
 * filled by converting each BMP code point once, decides whether a character takes two bytes; the
 * width and wrapping functions consult it. Conversion goes through an RAII iconv wrapper that
 * replaces unconvertible units instead of failing. Seven characters are first swapped for their
 * Windows twins, so they are written with the codes Windows reads back. Cp932Holds round-trips a
 * text to check that nothing changed.
 */
#include "platform/text/cp932.h"

#include <iconv.h>

#include <array>
#include <bitset>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace zorv {

namespace {

class Iconv {
  public:
    // iconv_open signals failure with (iconv_t)-1, which becomes an exception, so no wrapper is
    // left holding a bad descriptor.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts `in` completely; each unconvertible input unit of `unitSize` bytes is replaced
    // by `replacement` (already in the target encoding).
    std::string Convert(std::string_view in, size_t unitSize, std::string_view replacement) {
        std::string out;
        out.reserve(in.size() * 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        std::array<char, 1024> buffer;
        // Resets the conversion state, so one descriptor can be reused across calls.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (srcLeft > 0) {
            char* dst = buffer.data();
            size_t dstLeft = buffer.size();
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer.data(), dst - buffer.data());
            if (rc == static_cast<size_t>(-1)) {
                // E2BIG only means the 1024-byte buffer filled; its contents were already
                // appended, so the loop just continues.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL: skip one input unit and write the replacement.
                size_t skip = std::min(unitSize, srcLeft);
                src += skip;
                srcLeft -= skip;
                out.append(replacement);
                // Resets the state after a skipped unit so the next unit starts fresh.
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

// Which BMP code points code page 932 writes with two bytes: built once from iconv.
class DoubleByteTable {
  public:
    DoubleByteTable() {
        Iconv cd("CP932", "UTF-32LE");
        for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF) continue;
            char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF), 0, 0};
            // With an empty replacement an unconvertible code point yields nothing, so only a
            // two-byte result sets a bit; unrepresentable characters count as one byte.
            if (cd.Convert(std::string_view(in, 4), 4, "").size() == 2) bits_.set(cp);
        }
    }
    bool IsDouble(char32_t cp) const { return cp <= 0xFFFF && bits_[cp]; }

  private:
    std::bitset<0x10000> bits_;
};

const DoubleByteTable& Table() {
    // Function-local static: the tens of thousands of conversions run once, on first use, and the
    // language makes that initialization thread-safe.
    static const DoubleByteTable table;
    return table;
}

// The characters that code page 932 reads back as another one, and that one.
struct Twin {
    char32_t character, windows;
};
constexpr Twin kTwins[] = {
    {0x301C, 0xFF5E}, {0x2212, 0xFF0D}, {0x2016, 0x2225}, {0x00A2, 0xFFE0},
    {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x2014, 0x2015},
};

char32_t WindowsTwin(char32_t cp) {
    for (const Twin& twin : kTwins)
        if (twin.character == cp) return twin.windows;
    return cp;
}

}  // namespace

char32_t NextCodePoint(std::string_view s, size_t& pos) {
    unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // Lead bytes 0xC2–0xDF start two-byte sequences, 0xE0–0xEF three-byte and 0xF0–0xF4 four-byte;
    // 0x80–0xC1 and bytes from 0xF5 up are rejected.
    int length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (length == 0 || c >= 0xF5 || pos + length > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: for length 2 the mask is 0x1F, so C3 A9 gives (0x03
    // << 6) | 0x29 = 0xE9.
    char32_t cp = c & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (below the minimum for their length), values past U+10FFFF and
    // surrogates.
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += length;
    return cp;
}

int Cp932CharWidth(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    return Table().IsDouble(codePoint) ? 2 : 1;
}

std::vector<std::string> WrapToByteWidth(std::string_view utf8, int width) {
    std::vector<std::string> lines(1);
    int used = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        const char32_t c = NextCodePoint(utf8, pos);
        // A CR directly followed by LF is dropped, so the pair breaks the line once.
        if (c == U'\r' && pos < utf8.size() && utf8[pos] == '\n') continue;
        if (c == U'\n' || c == U'\r') {
            lines.emplace_back();
            used = 0;
            continue;
        }
        const int w = Cp932CharWidth(c);
        // Breaks only when the line already holds something, so a character wider than `width`
        // still gets a line. With width 4, "あいう" gives "あい" and "う".
        if (used > 0 && used + w > width) {
            lines.emplace_back();
            used = 0;
        }
        lines.back().append(utf8, start, pos - start);
        used += w;
    }
    return lines;
}

int Cp932Width(std::string_view utf8) {
    const DoubleByteTable& table = Table();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    int width = 0;
    size_t pos = 0;
    while (pos < size) {
        const unsigned char c = bytes[pos];
        if (c < 0x80) {
            ++pos;
            ++width;
            continue;
        }
        // Japanese text is mostly three-byte characters: a well-formed one is read here, the
        // rest (and every malformed sequence) as NextCodePoint reads it.
        if ((c & 0xF0) == 0xE0 && pos + 2 < size && (bytes[pos + 1] & 0xC0) == 0x80 &&
            (bytes[pos + 2] & 0xC0) == 0x80) {
            // Decodes the three-byte form inline; surrogates and overlong values fall through to
            // NextCodePoint, which yields U+FFFD for them.
            const char32_t cp = static_cast<char32_t>((c & 0x0F) << 12 | (bytes[pos + 1] & 0x3F) << 6 |
                                                      (bytes[pos + 2] & 0x3F));
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
                width += table.IsDouble(cp) ? 2 : 1;
                pos += 3;
                continue;
            }
        }
        width += table.IsDouble(NextCodePoint(utf8, pos)) ? 2 : 1;
    }
    return width;
}

std::string Utf8ToCp932(std::string_view utf8) {
    // Through UTF-32 so that a character CP932 lacks is skipped whole and becomes one "?".
    std::string utf32;
    utf32.reserve(utf8.size() * 4);
    for (size_t pos = 0; pos < utf8.size();) {
        // Twins are swapped before conversion; the unit size of 4 makes iconv skip an
        // unconvertible character whole and emit a single "?".
        char32_t cp = WindowsTwin(NextCodePoint(utf8, pos));
        for (int i = 0; i < 4; ++i) utf32.push_back(static_cast<char>((cp >> (8 * i)) & 0xFF));
    }
    Iconv cd("CP932", "UTF-32LE");
    return cd.Convert(utf32, 4, "?");
}

std::string Cp932ToUtf8(std::string_view cp932) {
    Iconv cd("UTF-8", "CP932");
    // Each undecodable byte is skipped by itself and becomes U+FFFD in UTF-8.
    return cd.Convert(cp932, 1, "\xEF\xBF\xBD");
}

bool Cp932Holds(std::string_view utf8) {
    // Read back, each character comes back as itself or as its twin.
    const std::string back = Cp932ToUtf8(Utf8ToCp932(utf8));
    size_t pos = 0, backPos = 0;
    while (pos < utf8.size() && backPos < back.size())
        if (WindowsTwin(NextCodePoint(utf8, pos)) != NextCodePoint(back, backPos)) return false;
    // Both sides must end together, so a readback with extra or fewer characters fails.
    return pos == utf8.size() && backPos == back.size();
}

std::string Cp932FirstLine(std::string_view fileBytes) {
    // CR and LF never occur inside a code-page-932 double-byte character.
    size_t end = fileBytes.find_first_of("\r\n");
    return Cp932ToUtf8(fileBytes.substr(0, end));
}

std::string Cp932TextFile(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += Utf8ToCp932(line);
        out += "\r\n";
    }
    return out;
}

}  // namespace zorv
