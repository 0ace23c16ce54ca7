// The desktop program's entry: the application answers its command line first; then Qt
// underneath and the framework's entry, which runs the application. The command line is
// the program's, so Qt never sees it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/prctl.h>

#include <QApplication>
#include <QThreadPool>

#include "platform/framework/AppEntry.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/QtBackend.h"

namespace {

QtMessageHandler g_qtMessages = nullptr;
std::string g_name;        // the program's file name, for messages
std::string g_invokedAs;  // and the path it was started as

// What Qt says while it starts: held back, so that a start that fails ends in one line of
// ours instead of Qt's plugin diagnostics, and replayed once Qt is up.
struct HeldMessage {
    QtMsgType type;
    QString message;
};
std::vector<HeldMessage> g_held;

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        g_held.push_back(HeldMessage{type, message});
        return;
    }
    // The platform plugin's own complaint says best what went wrong; Qt's fatal text is
    // several lines of advice about reinstalling.
    QString reason = message.section(QLatin1Char('\n'), 0, 0);
    for (const HeldMessage& held : g_held)
        if (held.message.contains(QStringLiteral("connect")))
            reason = held.message;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "%s: cannot open the display (DISPLAY=%s, WAYLAND_DISPLAY=%s): %s; run it on a desktop, or under a "
                 "virtual X server: xvfb-run -a %s\n",
                 g_name.c_str(), x11 ? x11 : "", wayland ? wayland : "", reason.simplified().toLocal8Bit().constData(),
                 g_invokedAs.c_str());
    std::_Exit(1);
}

// Replays what Qt said while starting, less the notice that XDG_RUNTIME_DIR is unset:
// Qt then uses a folder of its own, and nothing here needs the variable.
void ReplayStartupMessages() {
    for (const HeldMessage& held : g_held) {
        if (held.message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
            continue;
        if (g_qtMessages)
            g_qtMessages(held.type, QMessageLogContext(), held.message);
        else
            std::fprintf(stderr, "%s\n", held.message.toLocal8Bit().constData());
    }
    g_held.clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = AfxRunCommandLine(argc, argv))
        return *status;
    const std::string invokedAs = argc > 0 && argv[0] ? argv[0] : "";
    g_name = std::filesystem::path(invokedAs).filename().string();
    g_invokedAs = invokedAs;
    if (const std::string missing = platform::qt::MissingDisplay(invokedAs); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    // The kernel may let a sleep run 50 us long by default, to group wake-ups; a timer that
    // fires ten times a second is better served on time.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    // Whole device pixels per logical pixel keep every surface pixel a sharp square.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The drawing area gets a window of its own at its first picture. Qt would otherwise make
    // every sibling control a window too, then and there: eight windows to create, expose and
    // paint again in the middle of the first tick, for controls that draw nothing of their own.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);

    static std::string programName = g_name;
    static char* qtArgv[] = {programName.data(), nullptr};
    static int qtArgc = 1;
    g_qtMessages = qInstallMessageHandler(StartupMessages);
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(g_qtMessages);
    ReplayStartupMessages();
    if (!QGuiApplication::primaryScreen()) {
        std::fprintf(stderr, "%s: the display (Qt platform %s) has no screen; run it on a desktop, or under "
                             "xvfb-run\n", g_name.c_str(), qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt splits a fill of more than a few dozen rows (a scroll bar's groove) across the
    // global pool, which starts a thread per core for it: each costs start-up time and
    // memory, and no paint in this dialog is big enough to gain from them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    platform::SetBackend(std::make_unique<platform::qt::QtBackend>());
    const int exitCode = AfxWinMain();
    // Widgets go before the application object that they need.
    platform::SetBackend(nullptr);
    return exitCode;
}
