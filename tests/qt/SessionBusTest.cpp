// The session bus address the program starts Qt with: the desktop's, or one that connects
// to nothing, never one that makes libdbus launch a bus of its own.
#include "platform/qt/SessionBus.h"

#include <gtest/gtest.h>

namespace {

struct BusCase {
    const char* address;
    const char* runtimeDir;
    bool userBusExists;
    const char* expected;
};

TEST(SessionBus, TheDesktopsBusOrNone) {
    const BusCase cases[] = {
        {"unix:path=/run/user/1000/bus", "/run/user/1000", true, "unix:path=/run/user/1000/bus"},
        {"unix:abstract=/tmp/dbus-x", nullptr, false, "unix:abstract=/tmp/dbus-x"},
        {nullptr, "/run/user/1000", true, "unix:path=/run/user/1000/bus"},
        {"", "/run/user/1000", true, "unix:path=/run/user/1000/bus"},
        // The runtime folder's name goes into the address escaped.
        {nullptr, "/tmp/a b,c=d;e%", true, "unix:path=/tmp/a%20b%2cc%3dd%3be%25/bus"},
        {nullptr, "/run/user/1000", false, "disabled:"},
        {nullptr, nullptr, false, "disabled:"},
        {nullptr, "", true, "disabled:"},
        {"", nullptr, false, "disabled:"},
    };
    for (const BusCase& c : cases)
        EXPECT_EQ(platform::qt::SessionBusAddress(c.address, c.runtimeDir, c.userBusExists), c.expected)
            << (c.address ? c.address : "(unset)") << ", " << (c.runtimeDir ? c.runtimeDir : "(unset)");
}

}  // namespace
