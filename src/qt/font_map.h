#pragma once
// The fonts the windows and reports name, mapped to the Japanese fonts installed on Linux.
#include <QString>
#include <string>

namespace zorv {

// "ＭＳ ゴシック" → IPAGothic, "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ 明朝" → IPAMincho,
// "ＭＳ Ｐ明朝" → IPAPMincho; any other name is passed through as it stands.
QString MapFontFamily(const std::string& name);

}  // namespace zorv
