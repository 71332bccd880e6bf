// Widget tests start the way the program does: the application object
// prepares fonts, font aliases and pixel sizes before the tests create windows.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/font_substitutes.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings the window keeps (structure view) go to a folder of the run's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    TApplication Application;
    Application.Initialize();
    // The test executable does not sit next to the build's fonts/ folder.
    pathedit::LoadBundledFonts({QStringLiteral(PATHEDIT_TEST_FONT_DIR)});
    return RUN_ALL_TESTS();
}
