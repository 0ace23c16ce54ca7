// One QApplication on the offscreen platform for every test. Contract breaks fail the
// test that caused them (the test support library).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifndef NIMBREL_OFFSCREEN
#define NIMBREL_OFFSCREEN "offscreen"
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", NIMBREL_OFFSCREEN);
    static char name[] = "qt_dialog_tests";
    static char* qtArgv[] = {name, nullptr};
    static int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
