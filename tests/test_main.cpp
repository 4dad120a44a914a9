// Test runner: one QApplication for the whole process (widgets, fonts and
// printing need it), then GoogleTest.
#include "platform/Appearance.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QByteArray platforma = qgetenv("QT_QPA_PLATFORM");
    // Offscreen, the windows open on a desktop's screen, with two laptop
    // screens beside it whose work areas are a panel short
    // (tests/support/ekrany-offscreen.json; Qt's own default is one of 800 x 800).
    if (platforma.isEmpty() || platforma == "offscreen")
        platforma = QByteArrayLiteral("offscreen:configfile=" KESTRINO_SOURCE_DIR "/tests/support/ekrany-offscreen.json");
    qputenv("QT_QPA_PLATFORM", platforma);
    platform::preparePolishSystemDates();
    QApplication app(argc, argv);
    // The program's windows are tested as the user sees them: font, locale, Qt's texts.
    platform::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
