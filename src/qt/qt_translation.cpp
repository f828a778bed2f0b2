#include "qt/qt_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace zorv::qt {

bool InstallQtJapanese(QCoreApplication& app, const QString& folder) {
    // The program speaks Japanese whatever the user's locale: the catalogue is chosen by
    // language, and what Qt describes by the default locale (the file dialog's file types)
    // is described in Japanese too.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&app);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace zorv::qt
