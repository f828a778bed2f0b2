/*
 * Matches a font name exactly against a fixed table and returns the Latin-1 family of the match;
 * when nothing matches, it returns the name itself, read as UTF-8.
 */
#include "qt/font_map.h"

#include <array>
#include <string_view>

namespace zorv {

QString MapFontFamily(const std::string& name) {
    struct Mapping {
        std::string_view from;
        const char* to;
    };
    static constexpr std::array<Mapping, 4> kFonts{{
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
    }};
    for (const Mapping& m : kFonts) {
        if (m.from == name) return QString::fromLatin1(m.to);
    }
    return QString::fromStdString(name);
}

}  // namespace zorv
