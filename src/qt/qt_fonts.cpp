#include "qt/qt_fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <map>

namespace zorv::qt {

namespace {

struct FontMapping {
    const char* windowsName;
    const char* family;
    bool fixedPitch;
};

constexpr FontMapping kFonts[] = {
    {"ＭＳ ゴシック", "IPAGothic", true},
    {"ＭＳ Ｐゴシック", "IPAPGothic", false},
    {"ＭＳ 明朝", "IPAMincho", true},
    {"ＭＳ Ｐ明朝", "IPAPMincho", false},
};

const FontMapping* Find(const std::string& name) {
    for (const auto& f : kFonts)
        if (name == f.windowsName) return &f;
    return nullptr;
}

}  // namespace

QString MapFontFamily(const std::string& name) {
    const FontMapping* f = Find(name);
    return f ? QString::fromUtf8(f->family) : QString::fromStdString(name);
}

QFont MapFont(const Font& font, double scale) {
    QFont q(MapFontFamily(font.Name));
    q.setPointSizeF(font.Size * scale);
    q.setBold(font.Bold);
    const FontMapping* f = Find(font.Name);
    if (f && f->fixedPitch) {
        q.setFixedPitch(true);
        q.setStyleHint(QFont::TypeWriter);
        // Hinting rounds advances to whole pixels: only an even pixel size keeps a double-byte
        // character exactly two single-byte cells wide (9.75 points would give 13 and 7).
        QScreen* screen = QGuiApplication::primaryScreen();
        double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        q.setPixelSize(std::max(2, 2 * static_cast<int>(std::lround(font.Size * scale * dpi / 72.0 / 2.0))));
    }
    // Whole-pixel advances keep the columns of fixed-pitch lists aligned.
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

}  // namespace zorv::qt
