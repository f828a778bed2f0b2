#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace zorv {
namespace {

TEST(Cp932Width, CountsBytesAsCodePage932) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},          {"ABC 123", 7}, {"あいう", 6},
        {"本店", 4},      {"ｱｲｳｴｵ", 5},  // half-width katakana: one byte each
        {"Ⅰ", 2},                        // NEC row 13
        {"①", 2},         {"～", 2},     // U+FF5E, the full-width tilde
        {"　", 2},                       // ideographic space
        {"ＡＢ", 4},      {"髙", 2},     // IBM extension
        {"😀", 1},                        // outside the code page: becomes "?"
        {"é", 1},                        // not in the code page either
        {"\xff", 1},                     // not UTF-8: one byte counts one
        {"A\xe3\x81", 3},                // a truncated sequence: each stray byte counts one
        {"\xe0\x80\x80", 3},            // an overlong three-byte form
        {"\xed\xa0\x80", 3},            // a surrogate
        {"\xe3\x41\x42", 3},            // a lead byte before two ASCII bytes
        {"\xef\xbd\xb1あ\xe3", 4},      // ｱ (one byte), あ, and a lead byte at the end
    };
    for (const Case& c : cases) EXPECT_EQ(Cp932Width(c.text), c.width) << c.text;
}

TEST(WrapToByteWidth, CutsAtCharacterBoundariesAndLineBreaks) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {""}},
        {"abcdef", 4, {"abcd", "ef"}},
        {"abcあい", 4, {"abc", "あい"}},  // a double-byte character never straddles two lines
        {"あいう", 4, {"あい", "う"}},
        {"あ", 1, {"あ"}},  // a line holds one character whatever the width
        {"ab\ncd\r\ne", 10, {"ab", "cd", "e"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapToByteWidth(c.text, c.width), c.lines) << c.text;
}

TEST(Cp932Conversion, RoundTripsJapaneseText) {
    std::string text = "本店 ｱｲｳ ～①Ⅰ 第1期";
    std::string bytes = Utf8ToCp932(text);
    EXPECT_EQ(static_cast<int>(bytes.size()), Cp932Width(text));
    EXPECT_EQ(Cp932ToUtf8(bytes), text);
    EXPECT_EQ(Utf8ToCp932("～"), "\x81\x60");
}

TEST(Cp932Conversion, UnrepresentableCharacterBecomesQuestionMark) {
    EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");  // a lead byte without its trail byte
}

// Each character with its code and the character read back; a character the code page does
// not hold is written as "?" or as an ASCII byte of another meaning, and is not held.
TEST(Cp932Conversion, CharactersOfTheJapaneseCodeTablesAreHeldUnderTheirWindowsCodes) {
    struct Case {
        const char* text;
        const char* bytes;
        const char* readBack;
        bool held;
    };
    const Case cases[] = {
        {"〜", "\x81\x60", "～", true}, {"−", "\x81\x7C", "－", true}, {"‖", "\x81\x61", "∥", true},
        {"¢", "\x81\x91", "￠", true},  {"£", "\x81\x92", "￡", true},  {"¬", "\x81\xCA", "￢", true},
        {"—", "\x81\x5C", "―", true},  {"～", "\x81\x60", "～", true},  {"本店ｱ", "\x96\x7B\x93\x58\xB1", "本店ｱ", true},
        {"¥", "\\", "\\", false},       {"‾", "~", "~", false},              {"😀", "?", "?", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.text), c.bytes) << c.text;
        EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(c.text)), c.readBack) << c.text;
        EXPECT_EQ(Cp932Holds(c.text), c.held) << c.text;
        EXPECT_EQ(Cp932Width(c.text), static_cast<int>(std::string(c.bytes).size())) << c.text;
    }
    EXPECT_FALSE(Cp932Holds("a\xff"));
}

TEST(Cp932TextFiles, FirstLineAndCrLfLines) {
    std::string file = Cp932TextFile({"C:/会計/本店第1期.mdb", "二行目"});
    EXPECT_EQ(file, Utf8ToCp932("C:/会計/本店第1期.mdb") + "\r\n" + Utf8ToCp932("二行目") + "\r\n");
    EXPECT_EQ(Cp932FirstLine(file), "C:/会計/本店第1期.mdb");
    EXPECT_EQ(Cp932FirstLine(Utf8ToCp932("表\n次")), "表");  // "表" ends in byte 0x5C
    EXPECT_EQ(Cp932FirstLine(""), "");
}

}  // namespace
}  // namespace zorv
