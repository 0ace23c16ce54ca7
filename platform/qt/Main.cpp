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

#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QThreadPool>

#include "platform/framework/AppEntry.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/SessionBus.h"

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

// What the libraries under the platform plugin write to stderr themselves while it starts
// (libwayland's complaint about XDG_RUNTIME_DIR) is held back the same way, in a file.
int g_stderr = -1;      // the real stderr while it is held
int g_heldOutput = -1;  // what went to stderr meanwhile

void HoldStderr() {
    g_heldOutput = memfd_create("held-stderr", MFD_CLOEXEC);
    g_stderr = g_heldOutput >= 0 ? dup(STDERR_FILENO) : -1;
    if (g_stderr < 0 || dup2(g_heldOutput, STDERR_FILENO) < 0) {
        if (g_heldOutput >= 0)
            close(g_heldOutput);
        if (g_stderr >= 0)
            close(g_stderr);
        g_heldOutput = g_stderr = -1;
    }
}

// Puts the real stderr back; what was held is copied to it when `replay`.
void ReleaseStderr(bool replay) {
    if (g_stderr < 0)
        return;
    std::fflush(stderr);
    dup2(g_stderr, STDERR_FILENO);
    close(g_stderr);
    g_stderr = -1;
    char buffer[4096];
    if (replay && lseek(g_heldOutput, 0, SEEK_SET) == 0)
        for (ssize_t n; (n = read(g_heldOutput, buffer, sizeof buffer)) > 0;)
            if (write(STDERR_FILENO, buffer, std::size_t(n)) != n)
                break;
    close(g_heldOutput);
    g_heldOutput = -1;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt's platform plugin failed to start: one line says why, from what Qt said.
[[noreturn]] void PlatformFailed(const QString& fatal) {
    ReleaseStderr(false);
    const std::string x11 = Env("DISPLAY");
    const std::string wayland = Env("WAYLAND_DISPLAY");
    const std::string requested = Env("QT_QPA_PLATFORM");
    const std::string displays = "(DISPLAY=" + x11 + ", WAYLAND_DISPLAY=" + wayland + ")";
    // The plugin's own complaint says best what went wrong; Qt's fatal text is several
    // lines of advice about reinstalling, ending in the plugins it has.
    QString reason;
    bool unknownPlugin = false;
    for (const HeldMessage& held : g_held) {
        if (held.message.startsWith(QStringLiteral("Could not find the Qt platform plugin")))
            unknownPlugin = true;
        else if (!held.message.startsWith(QStringLiteral("Could not load the Qt platform plugin")) && reason.isEmpty())
            reason = held.message.simplified();
    }
    std::string line;
    if (unknownPlugin) {
        QString installed = fatal.section(QStringLiteral("Available platform plugins are:"), 1).simplified();
        if (installed.endsWith(QLatin1Char('.')))
            installed.chop(1);
        line = "QT_QPA_PLATFORM=" + requested + " names no installed platform plugin (installed: " +
               installed.toStdString() + ")";
    } else {
        if (!requested.empty())
            line = "QT_QPA_PLATFORM=" + requested + " names no display that can be opened " + displays;
        else if (x11.empty() && wayland.empty())
            line = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        else
            line = "cannot connect to the display " + displays;
        if (!reason.isEmpty())
            line += ": " + reason.toStdString();
    }
    std::fprintf(stderr, "%s: %s; run it on a desktop, or under a virtual X server: xvfb-run -a %s\n", g_name.c_str(),
                 line.c_str(), g_invokedAs.c_str());
    std::_Exit(1);
}

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        PlatformFailed(message);
    g_held.push_back(HeldMessage{type, message});
}

// Replays what Qt said while starting, less the notice that XDG_RUNTIME_DIR is unset:
// Qt then uses a folder of its own, and nothing here needs the variable.
void ReplayStartupMessages() {
    ReleaseStderr(true);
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
    // Whole device pixels per logical pixel keep every surface pixel a sharp square.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The drawing area gets a window of its own once the dialog is on the screen. Qt would
    // otherwise make every sibling control a window too, then and there: eight windows to
    // create, expose and paint again, for controls that draw nothing of their own.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Before Qt loads libdbus: no bus of the program's own, only the desktop's.
    platform::qt::UseOnlyTheDesktopsBus();

    static std::string programName = g_name;
    static char* qtArgv[] = {programName.data(), nullptr};
    static int qtArgc = 1;
    g_qtMessages = qInstallMessageHandler(StartupMessages);
    HoldStderr();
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
    // global pool, which starts a thread per core for it, and no paint in this dialog is big
    // enough to gain from them. Paired runs against a build without this line (3 pairs, 8
    // cores): peak RSS 220-480 KiB lower in each pair, start-up time the same within noise.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // And that one thread stays: ending it, 30 s after the first paint, runs libc's clean-up
    // of a thread, 64 KiB of code nothing else here needs (libc's resident pages 64 KiB
    // fewer at 33 s in each of 3 paired runs).
    QThreadPool::globalInstance()->setExpiryTimeout(-1);

    platform::SetBackend(std::make_unique<platform::qt::QtBackend>());
    const int exitCode = AfxWinMain();
    // Widgets go before the application object that they need.
    platform::SetBackend(nullptr);
    return exitCode;
}
