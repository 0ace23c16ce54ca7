/*
 * Judges from the environment, the installed plugins and the local sockets whether Qt could open a
 * display, without creating a QApplication. MissingDisplay takes one of two paths: with
 * QT_QPA_PLATFORM unset or empty it probes DISPLAY, then WAYLAND_DISPLAY; otherwise it walks the
 * requested list, skips names that InstalledPlugins did not find, and probes what each remaining
 * one needs. The first success gives an empty string, and failing that the result is the message
 * to show. Nothing is cached, so each call probes afresh.
 */
#include "platform/qt/DisplayCheck.h"

#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>

namespace platform::qt {
namespace {

// The interface every platform plugin implements; the version after it changes with Qt.
constexpr const char* kPlatformInterface = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface";

// An unset variable reads as an empty one, so callers need only test for empty; a std::string must
// not be built from null.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Opens a stream connection and closes it at once, since only its success matters. With `abstract`
// the name is in Linux's abstract namespace, which has no file and is marked by a leading zero
// byte.
bool ConnectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // The comparison is >= so that a file path keeps its terminating zero within sun_path.
    if (path.size() + offset >= sizeof(address.sun_path))
        return false;
    // The address starts zeroed, so copying from offset 1 leaves the abstract marker in front of
    // the name.
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Every byte within the length belongs to an abstract name, so trailing zeros must not be
    // counted. "/tmp/.X11-unix/X0" has 17 characters: the length is sun_path's offset plus 17 for
    // the file, plus 18 for the abstract name.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

// A local X server (":N", "unix:N") must accept a connection on its socket; a remote one
// ("host:N") or a socket path is left to Qt.
bool XServerReachable(const std::string& display) {
    if (display.empty())
        return false;
    if (display.front() == '/')
        return true;
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix")
        return true;
    std::string number = display.substr(colon + 1);
    // Drops the screen number: ":0.1" leaves "0", which leads to the socket X0. Without a dot,
    // find gives npos and the whole text stays.
    number = number.substr(0, number.find('.'));
    if (number.empty())
        return false;
    const std::string path = "/tmp/.X11-unix/X" + number;
    return ConnectUnix(path, false) || ConnectUnix(path, true);
}

// Checks that the socket exists but does not connect to it. A relative name is looked up in
// XDG_RUNTIME_DIR, so "wayland-0" with "/run/user/1000" becomes "/run/user/1000/wayland-0"; an
// absolute path is used as it is.
bool WaylandReachable(const std::string& display) {
    if (display.empty())
        return false;
    const std::string path = display.front() == '/' ? display : Env("XDG_RUNTIME_DIR") + "/" + display;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The names QT_QPA_PLATFORM can give for the platform plugins Qt can load (its own folder,
// and those QT_PLUGIN_PATH and QT_QPA_PLATFORM_PLUGIN_PATH add), lower case. The names are
// the keys in each plugin's metadata, which Qt reads without loading the library: a file's
// name says nothing (libqwayland-generic.so is "wayland").
std::vector<std::string> InstalledPlugins() {
    std::vector<std::string> folders = {
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms"};
    for (const char* variable : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"}) {
        std::string_view rest = std::getenv(variable) ? std::getenv(variable) : "";
        while (!rest.empty()) {
            const std::size_t end = rest.find(':');
            const std::string folder(rest.substr(0, end));
            // Empty entries are skipped, so "/a::/b" adds two folders. QT_PLUGIN_PATH names plugin
            // roots with a platforms folder below them, the other variable the platforms folder
            // itself.
            if (!folder.empty())
                folders.push_back(std::string(variable) == "QT_PLUGIN_PATH" ? folder + "/platforms" : folder);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    std::vector<std::string> names;
    std::error_code error;
    // Given the error code, a folder that cannot be opened yields an empty range instead of an
    // exception.
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".so")
                continue;
            // A library that is not a Qt plugin has empty metadata, so the interface test below
            // passes over it.
            const QJsonObject metaData = QPluginLoader(QString::fromStdString(entry.path().string())).metaData();
            if (!metaData.value(QLatin1String("IID")).toString().startsWith(QLatin1String(kPlatformInterface)))
                continue;
            const QJsonArray keys =
                metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const QJsonValue& key : keys)
                names.push_back(key.toString().toLower().toStdString());
        }
    // The same plugin may turn up in several folders; unique removes only neighbours, so the sort
    // must come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Platform plugins that draw somewhere other than a desktop and need no display.
bool NeedsNoDisplay(std::string_view plugin) {
    return plugin == "offscreen" || plugin == "minimal" || plugin == "vnc" || plugin == "linuxfb" ||
           plugin == "eglfs" || plugin == "vkkhrdisplay";
}

}  // namespace

std::string MissingDisplay(const std::string& invokedAs) {
    const std::string name = std::filesystem::path(invokedAs).filename().string();
    const std::string x11 = Env("DISPLAY");
    const std::string wayland = Env("WAYLAND_DISPLAY");
    const std::string requested = Env("QT_QPA_PLATFORM");
    const std::string hint = "run it on a desktop, or under a virtual X server: xvfb-run -a " + invokedAs;

    if (requested.empty()) {
        if (XServerReachable(x11) || WaylandReachable(wayland))
            return {};
        if (x11.empty() && wayland.empty())
            return name + ": no display (neither DISPLAY nor WAYLAND_DISPLAY is set); " + hint;
        return name + ": cannot connect to the display (DISPLAY=" + x11 + ", WAYLAND_DISPLAY=" + wayland +
               "); " + hint;
    }
    // QT_QPA_PLATFORM may list several plugins ("wayland;xcb"), each with options after ':'.
    const std::vector<std::string> installed = InstalledPlugins();
    // Tells the two failures apart at the end: no requested name is installed, or some are but
    // their display cannot be reached.
    bool anyInstalled = false;
    std::string_view rest = requested;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view entry = rest.substr(0, end);
        // Moved on before any of the checks below, so that each `continue` still advances the
        // loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Qt matches the keys without regard to case.
        std::string plugin(entry.substr(0, entry.find(':')));
        std::transform(plugin.begin(), plugin.end(), plugin.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (std::find(installed.begin(), installed.end(), plugin) == installed.end())
            continue;
        anyInstalled = true;
        if (NeedsNoDisplay(plugin))
            return {};
        if (plugin == "xcb" && XServerReachable(x11))
            return {};
        // The prefix also takes in longer names such as "wayland-egl".
        if (plugin.substr(0, 7) == "wayland" && WaylandReachable(wayland))
            return {};
    }
    // If no installed plugin was found there is no list to offer, and the general message below is
    // used.
    if (!anyInstalled && !installed.empty()) {
        std::string list;
        for (const std::string& plugin : installed)
            list += (list.empty() ? "" : ", ") + plugin;
        return name + ": QT_QPA_PLATFORM=" + requested + " names no installed platform plugin (installed: " + list +
               "); " + hint;
    }
    return name + ": QT_QPA_PLATFORM=" + requested + " names no display that can be opened (DISPLAY=" + x11 +
           ", WAYLAND_DISPLAY=" + wayland + "); " + hint;
}

}  // namespace platform::qt
