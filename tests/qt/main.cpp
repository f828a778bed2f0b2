// The Qt front-end tests: one QApplication for all (on the offscreen platform under CTest), with
// Qt's own texts in Japanese as in the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "qt/qt_translation.h"

int main(int argc, char** argv) {
    // Test discovery runs the program without CTest's environment: never ask for a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zorv::qt::InstallQtJapanese(app);  // Qt's own texts as the program shows them
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
