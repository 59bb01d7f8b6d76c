// The English help tests run with the English interface installed, as the
// program does at its start when the user chose English.
#include "app/InterfaceTranslation.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    // Test discovery runs the program without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InstallInterfaceTranslation(EInterfaceLanguage::English)) {
        std::fputs("the English translation could not be loaded\n", stderr);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
