// The main of every test that needs a QApplication: offscreen, at the scale the test is built
// for, one device pixel per logical pixel unless it says otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#ifndef PELMO_TEST_SCALE_FACTOR
#define PELMO_TEST_SCALE_FACTOR "1"
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pixels are compared exactly, so the scale is the test's, whatever the desktop asks for.
    qputenv("QT_SCALE_FACTOR", PELMO_TEST_SCALE_FACTOR);
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // The texts are checked in the program's own language, whatever the machine's locale asks for.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) qunsetenv(name);
    qputenv("LANG", "C.UTF-8");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
