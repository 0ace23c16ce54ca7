// The desktop program's entry: the application answers its command line first; then Qt
// underneath and the framework's entry, which runs the application. The command line is
// the program's, so Qt never sees it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "platform/framework/AppEntry.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/QtBackend.h"

namespace {

QtMessageHandler g_qtMessages = nullptr;
std::string g_name;  // the program's file name, for messages

// Qt ends the process when its platform plugin cannot start; say so in one line instead.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (g_qtMessages)
            g_qtMessages(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s: cannot open the display: %s; run it on a desktop, or under xvfb-run\n",
                 g_name.c_str(), message.toLocal8Bit().constData());
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = AfxRunCommandLine(argc, argv))
        return *status;
    const std::string invokedAs = argc > 0 && argv[0] ? argv[0] : "";
    g_name = std::filesystem::path(invokedAs).filename().string();
    if (const std::string missing = platform::qt::MissingDisplay(invokedAs); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    // Whole device pixels per logical pixel keep every surface pixel a sharp square.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);

    static std::string programName = g_name;
    static char* qtArgv[] = {programName.data(), nullptr};
    static int qtArgc = 1;
    g_qtMessages = qInstallMessageHandler(StartupMessages);
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(g_qtMessages);
    if (!QGuiApplication::primaryScreen()) {
        std::fprintf(stderr, "%s: the display (Qt platform %s) has no screen; run it on a desktop, or under "
                             "xvfb-run\n", g_name.c_str(), qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SetBackend(std::make_unique<platform::qt::QtBackend>());
    const int exitCode = AfxWinMain();
    // Widgets go before the application object that they need.
    platform::SetBackend(nullptr);
    return exitCode;
}
