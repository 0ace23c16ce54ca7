// The desktop program's entry: Qt underneath, then the framework's entry, which runs the
// application. The command line is the program's, so Qt never sees it.
#include "platform/qt/Main.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>

#include "platform/framework/AppEntry.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/QtBackend.h"

namespace {

QtMessageHandler g_qtMessages = nullptr;

// Qt ends the process when its platform plugin cannot start; say so in one line instead.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (g_qtMessages)
            g_qtMessages(type, context, message);
        return;
    }
    std::fprintf(stderr, "nimbrel: cannot open the display: %s; run it on a desktop, or under xvfb-run\n",
                 message.toLocal8Bit().constData());
    std::_Exit(1);
}

}  // namespace

int platform::qt::DesktopMain() {
    if (const std::string missing = platform::qt::MissingDisplay(); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    // Whole device pixels per logical pixel keep every surface pixel a sharp square.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);

    static char programName[] = "nimbrel";
    static char* qtArgv[] = {programName, nullptr};
    static int qtArgc = 1;
    g_qtMessages = qInstallMessageHandler(StartupMessages);
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(g_qtMessages);
    if (!QGuiApplication::primaryScreen()) {
        std::fprintf(stderr, "nimbrel: the display (Qt platform %s) has no screen; run it on a desktop, or under "
                             "xvfb-run\n", qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SetBackend(std::make_unique<platform::qt::QtBackend>());
    const int exitCode = AfxWinMain();
    // Widgets go before the application object that they need.
    platform::SetBackend(nullptr);
    return exitCode;
}
