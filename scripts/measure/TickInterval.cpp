// How regular the 100 ms window timer is on the real Qt event loop: a window with timer 1
// at 100 ms, as the experiment sets it, and a timer procedure that notes when each tick
// arrives, by GetTickCount (what the program sees) and by a high-resolution clock.
//   tick_interval [ticks]   (default 200; needs a display, or QT_QPA_PLATFORM=offscreen)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QApplication>

#include "Percentile.h"
#include "platform/core/TickCount.h"
#include "platform/qt/QtBackend.h"
#include "platform/user/User.h"

namespace {

using Clock = std::chrono::steady_clock;
using measure::Percentile;

struct Record {
    DWORD tick;
    Clock::time_point at;
};

std::vector<Record> g_records;
// Counted in intervals, not ticks: 200 intervals need 201 arrivals.
std::size_t g_wanted = 200;

// DispatchMessageW calls this for each WM_TIMER. At g_wanted + 1 records it stops the timer, so
// that no further tick is noted, and posts the quit message that ends the loop in main.
void TickProc(HWND hwnd, UINT, UINT_PTR id, DWORD time) {
    g_records.push_back({time, Clock::now()});
    if (g_records.size() == g_wanted + 1) {
        KillTimer(hwnd, id);
        PostQuitMessage(0);
    }
}

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, and max lifts that, or a negative count, to 2
    // before the cast to an unsigned type could make it huge.
    if (argc > 1)
        g_wanted = std::size_t(std::max(2, std::atoi(argv[1])));
    // QApplication keeps references to argc and argv, so they must outlive it. It gets its own
    // pair, without the tick count.
    static char name[] = "tick_interval";
    static char* qtArgv[] = {name, nullptr};
    static int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    platform::SetBackend(std::make_unique<platform::qt::QtBackend>());

    WNDCLASSW wc;
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = L"TickIntervalWindow";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"TickIntervalWindow", L"tick interval", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                                  0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetTimer(window, 1, 100, TickProc);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    DestroyWindow(window);
    platform::SetBackend(nullptr);

    std::vector<double> clockMs, clockDeviation, tickMs;
    for (std::size_t i = 1; i < g_records.size(); ++i) {
        const double ms = std::chrono::duration<double, std::milli>(g_records[i].at - g_records[i - 1].at).count();
        clockMs.push_back(ms);
        // The sign is dropped: 97 ms and 103 ms both count as 3.
        clockDeviation.push_back(std::abs(ms - 100.0));
        // The DWORD subtraction stays right when the tick count wraps: 0x00000010 - 0xFFFFFFF0 is
        // 32 ms.
        tickMs.push_back(double(DWORD(g_records[i].tick - g_records[i - 1].tick)));
    }
    // Fewer than two records give no interval, and the front, back and min_element below need at
    // least one.
    if (clockMs.empty())
        return 1;
    const double total = std::chrono::duration<double, std::milli>(g_records.back().at - g_records.front().at).count();
    std::printf("ticks: %zu intervals on the %s platform\n", clockMs.size(), qPrintable(QApplication::platformName()));
    std::printf("interval (steady clock): median %.3f ms, min %.3f, max %.3f\n", Percentile(clockMs, 0.5),
                *std::min_element(clockMs.begin(), clockMs.end()), *std::max_element(clockMs.begin(), clockMs.end()));
    std::printf("distance from 100 ms: median %.3f ms, p99 %.3f ms\n", Percentile(clockDeviation, 0.5),
                Percentile(clockDeviation, 0.99));
    std::printf("interval (GetTickCount): median %.0f ms, min %.0f, max %.0f\n", Percentile(tickMs, 0.5),
                *std::min_element(tickMs.begin(), tickMs.end()), *std::max_element(tickMs.begin(), tickMs.end()));
    // Positive when the ticks run late: 200 intervals that take 20010 ms drift by 10 ms, 0.05 % of
    // the ideal 20000.
    std::printf("drift over the run: %.3f ms (%.4f %%)\n", total - 100.0 * double(clockMs.size()),
                100.0 * (total - 100.0 * double(clockMs.size())) / (100.0 * double(clockMs.size())));
    return 0;
}
