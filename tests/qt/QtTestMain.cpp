// One QApplication on the offscreen platform for every test; a contract break of our own
// layers fails the test that caused it.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/core/ContractCheck.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static char name[] = "qt_dialog_tests";
    static char* qtArgv[] = {name, nullptr};
    static int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SetContractHandler([](const std::string& what) { ADD_FAILURE() << "contract broken: " << what; });
    return RUN_ALL_TESTS();
}
