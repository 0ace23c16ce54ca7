#include "platform/qt/SessionBus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace platform::qt {

namespace {

// A D-Bus address value: bytes outside the few that need no escape are written %XX.
std::string EscapedAddressValue(const char* value) {
    std::string escaped;
    for (const char* p = value; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           std::strchr("-_/.\\*", c) != nullptr;
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            escaped += hex;
        }
    }
    return escaped;
}

std::string UserBusPath(const char* runtimeDir) { return std::string(runtimeDir) + "/bus"; }

}  // namespace

std::string SessionBusAddress(const char* address, const char* runtimeDir, bool userBusExists) {
    if (address != nullptr && *address != '\0')
        return address;
    // The user's bus that systemd starts, which libdbus would also have found by itself.
    if (runtimeDir != nullptr && *runtimeDir != '\0' && userBusExists)
        return "unix:path=" + EscapedAddressValue(UserBusPath(runtimeDir).c_str());
    // libdbus's own transport for "no bus here": connecting fails at once, launching nothing.
    return "disabled:";
}

void UseOnlyTheDesktopsBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0')
        return;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    const bool userBusExists = runtimeDir != nullptr && *runtimeDir != '\0' &&
                               stat(UserBusPath(runtimeDir).c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
    setenv("DBUS_SESSION_BUS_ADDRESS", SessionBusAddress(address, runtimeDir, userBusExists).c_str(), 1);
}

}  // namespace platform::qt
