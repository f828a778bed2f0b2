#pragma once
// The one table that maps the windows' font names to installed fonts.
#include <QFont>

#include "platform/ui/control.h"

namespace zorv::qt {

// "ＭＳ ゴシック" → IPAGothic, "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ 明朝" → IPAMincho; other
// names are passed on as they are. `scale` multiplies the point size.
QFont MapFont(const Font& font, double scale = 1.0);
QString MapFontFamily(const std::string& name);

}  // namespace zorv::qt
