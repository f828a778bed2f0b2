#pragma once
// Code page 932 (the Japanese Windows code page): byte widths of UTF-8 texts, and conversion
// of whole texts for the files that Windows-side programs share with us.
//
// Widths follow the conversion of glibc's "CP932" (Microsoft's code page 932 with the NEC and
// IBM extensions): a character it writes with two bytes counts 2, every other character 1,
// including a character it cannot represent (it is written as "?").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorv {

// Bytes of one Unicode code point in code page 932 (1 or 2).
int Cp932CharWidth(char32_t codePoint);

// Bytes of a UTF-8 text in code page 932. A byte that is not valid UTF-8 counts 1.
int Cp932Width(std::string_view utf8);

// A text cut into lines of at most `width` bytes each, at character boundaries (a line holds at
// least one character, whatever the width); a line break in the text ("\n", "\r\n") starts a
// new line. An empty text gives one empty line.
std::vector<std::string> WrapToByteWidth(std::string_view utf8, int width);

// Decodes one UTF-8 character at `pos` and advances `pos` past it. An invalid or truncated
// sequence yields its first byte as U+FFFD and advances by one byte.
char32_t NextCodePoint(std::string_view utf8, size_t& pos);

// Whole-text conversion. A character code page 932 cannot represent becomes "?"; a byte
// sequence that is not code page 932 becomes U+FFFD.
//
// Seven characters have a code of their own in the Japanese code tables but read back from
// code page 932 as their Windows twin: 〜 U+301C (0x8160, read as ～ U+FF5E), − U+2212 (0x817C,
// －), ‖ U+2016 (0x8161, ∥), ¢ £ ¬ (0x8191, 0x8192, 0x81CA, their full-width forms) and
// — U+2014 (0x815C, ― U+2015). They are written with those codes, as a Windows program on a
// Japanese system reads them.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

// True when code page 932 holds every character of `utf8`: written and read back, the text
// comes back as it was, or with the twins above in place of their characters. A character
// that has no code, or that is written as an ASCII byte of another meaning (¥ as "\", ‾ as
// "~"), is not held.
bool Cp932Holds(std::string_view utf8);

// The first line of a code-page-932 text file's bytes, as UTF-8 without its line end (CR LF,
// LF or CR); empty for an empty file.
std::string Cp932FirstLine(std::string_view fileBytes);
// The bytes of a code-page-932 text file holding `lines`, each ended by CR LF.
std::string Cp932TextFile(const std::vector<std::string>& lines);

}  // namespace zorv
