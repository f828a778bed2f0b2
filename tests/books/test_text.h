#pragma once
// Building the expected list and printed lines of the books in tests.
#include <string>

#include "platform/text/cp932.h"
#include "shell/shared_routines.h"

namespace zorv::testing {

inline std::string Fit(std::string text, int width) {
    return o::FitToByteWidth(text, width);
}
inline std::string Right(const std::string& text, int width) {
    return std::string(width - text.size(), ' ') + text;
}
inline std::string Blank(int width) {
    return std::string(width, ' ');
}
inline const std::string kDash(14, '-');
// Columns of a list or printed line, counted in code-page-932 bytes.
inline std::string Cols(const std::string& line, size_t from, size_t count = std::string::npos) {
    return Cp932ToUtf8(Utf8ToCp932(line).substr(from, count));
}

}  // namespace zorv::testing
