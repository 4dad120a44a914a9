// Test runner: one QApplication for the whole process (widgets, fonts and
// printing need it), then GoogleTest.
#include "platform/Appearance.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    platform::preparePolishSystemDates();
    QApplication app(argc, argv);
    // The program's windows are tested as the user sees them: font, locale, Qt's texts.
    platform::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
