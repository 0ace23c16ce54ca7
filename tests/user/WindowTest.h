// The fixture of the window layer's tests: a fresh headless backend on the manual clock,
// contract breaks collected instead of printed, and every window gone afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContractBreaks.h"
#include "platform/core/ContractCheck.h"
#include "platform/core/TickCount.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/user/User.h"

namespace nimbrel_test {

// Messages a logging window received, in order.
struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTest : public ::testing::Test {
protected:
    static constexpr DWORD kClockStart = 1000;

    void SetUp() override;
    void TearDown() override;

    // A visible top-level window of the logging class, `w` x `h` pixels.
    HWND MakeWindow(int w = 100, int h = 80, HWND parent = nullptr, int id = 0);
    // Only the messages in `which`, for `hwnd` (all windows when null).
    std::vector<UINT> MessagesOf(HWND hwnd, std::vector<UINT> which) const;
    // Dispatches everything waiting, without letting time pass.
    void Pump();

    platform::headless::HeadlessBackend* headless = nullptr;
private:
    ContractBreakExpected collected_;

protected:
    const std::vector<std::string>& breaks = collected_.Reports();  // contract breaks reported during the test
    bool expectBreaks = false;
};

// Every message of logging windows, for the current test.
std::vector<Logged>& Log();

}  // namespace nimbrel_test
