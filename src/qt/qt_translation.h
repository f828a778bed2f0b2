#pragma once
// Qt's own texts (the standard buttons of message boxes, the print and file dialogs) in
// Japanese, like the rest of the program.
#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace zorv::qt {

// Makes Japan the default locale, loads Qt's Japanese catalogue ("qtbase_ja.qm") from `folder`
// (by default the translation folder Qt was installed with) and installs it on `app`. Where the
// catalogue is missing or unreadable, nothing is installed and Qt keeps its English texts;
// returns whether it was installed.
bool InstallQtJapanese(QCoreApplication& app,
                       const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace zorv::qt
