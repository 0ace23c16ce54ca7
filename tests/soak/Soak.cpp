// The whole program for a number of virtual days, on the headless backend with the manual
// clock: OK now and then, and every sample of the run checks that nothing accumulates.
//
//   soak <days> [--no-memory-check]     (fractional days are fine)
//
// The clock starts 90 virtual minutes before GetTickCount wraps at 2^32, and the gust
// force's call count 90 minutes of ticks below the top of its int range, so that both
// wrap after the first sample. At every sample (each virtual hour, or each quarter of a
// shorter run):
//   - live pens, brushes, DCs and windows are what they were at the first sample;
//   - the resident set is within kRssMarginKiB of the first sample's (unless
//     --no-memory-check: AddressSanitizer holds freed memory back on purpose);
//   - the ticks counted through the gust force match the 100 ms periods that have elapsed
//     since each OK, and every body last moved at the last of them.
// Exit status 0 when every sample passed, 1 otherwise. Prints the ticks per second.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "experiment/GustExperiment.h"
#include "physics/GustForce.h"
#include "platform/core/ContractCheck.h"
#include "platform/core/TickCount.h"
#include "platform/framework/AppEntry.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/gdi/LiveCounts.h"

using platform::headless::HeadlessBackend;

namespace {

constexpr std::uint64_t kHourMs = 3'600'000;
constexpr DWORD kClockStart = DWORD(0x1'0000'0000ull - 90 * 60'000);
// Ten calls a tick: 90 minutes of ticks, and the count reaches INT_MAX.
constexpr int kCallsStart = INT_MAX - 10 * 54'000;
// Calls between two values of the count: it steps from INT_MAX back to INT_MAX % 15 + 1.
constexpr std::int64_t kCallCycle = INT_MAX - INT_MAX % 15;
constexpr long kRssMarginKiB = 1024;

long RssKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Sample {
    platform::gdi::LiveCounts gdi;
    std::size_t windows = 0;
    long rssKiB = 0;
};

class Soak {
public:
    Soak(HeadlessBackend& ui, std::uint64_t durationMs, bool checkMemory)
        : ui_(ui),
          durationMs_(durationMs),
          sampleEveryMs_(std::min(kHourMs, durationMs / 4 / 100 * 100)),
          checkMemory_(checkMemory) {}

    // Writes the first steps; each step writes the next.
    void Begin() { PressOk(); }

    bool Passed() const { return failures_ == 0; }
    std::uint64_t Ticks() const { return countedTicks_; }
    bool ClockWrapped() const { return clockWrapped_; }
    bool CallsWrapped() const { return callsWrapped_; }
    void Fail(const std::string& what) {
        ++failures_;
        std::fprintf(stderr, "FAIL at %.3f h: %s\n", double(elapsedMs_) / kHourMs, what.c_str());
    }

private:
    // Virtual milliseconds since the start; called at every step, far less than 2^32 ms apart.
    std::uint64_t ElapsedMs() {
        const DWORD now = GetTickCount();
        clockWrapped_ |= now < last_;
        elapsedMs_ += DWORD(now - last_);
        last_ = now;
        return elapsedMs_;
    }

    // Ticks of the present run so far. Every step comes 50 ms after a tick was due, so a
    // step never meets a tick due at the same moment.
    std::uint64_t TicksSinceOk() const { return (DWORD(GetTickCount() - okAt_) - 50) / 100; }

    // Adds the ticks the gust force has seen since the last look: ten calls each.
    void CountTicks() {
        const int calls = g_gustForce.m_nCalls;
        const std::int64_t delta = ((std::int64_t(calls) - callsSeen_) % kCallCycle + kCallCycle) % kCallCycle;
        callsWrapped_ |= calls < callsSeen_;
        if (delta % 10 != 0)
            Fail("gust force calls not a multiple of ten bodies: " + std::to_string(delta));
        countedTicks_ += std::uint64_t(delta / 10);
        callsSeen_ = calls;
    }

    void PressOk() {
        ui_.Run([this] {
               CountTicks();
               expectedTicks_ += oks_ ? TicksSinceOk() : 0;
               okAt_ = GetTickCount();
               ++oks_;
               nextOkMs_ = ElapsedMs() + std::uniform_int_distribution<std::uint64_t>(60'000, 30 * 60'000)(random_);
           })
            .PressKey(VK_RETURN)
            .Run([this] { Step(); }, 50);
    }

    void Step() {
        const std::uint64_t now = ElapsedMs();
        if (now >= nextSampleMs_) {
            TakeSample();
            nextSampleMs_ += sampleEveryMs_;
        }
        if (now >= durationMs_) {
            ui_.PressKey(VK_ESCAPE);
            return;
        }
        if (now >= nextOkMs_) {
            PressOk();
            return;
        }
        // On to whichever comes first, in whole tick periods: the step stays 50 ms after a tick.
        const std::uint64_t target = std::min({nextSampleMs_, nextOkMs_, durationMs_});
        const std::uint64_t periods = std::max<std::uint64_t>((target - now + 99) / 100, 1);
        ui_.Run([this] { Step(); }, DWORD(periods * 100));
    }

    void TakeSample() {
        CountTicks();
        Sample s;
        s.gdi = platform::gdi::CountLive();
        s.windows = ui_.LiveWindows();
        s.rssKiB = RssKiB();
        const std::uint64_t expected = expectedTicks_ + TicksSinceOk();
        std::printf("%8.2f h  ticks %10llu  OKs %5d  RSS %7ld KiB  pens %zu  brushes %zu  DCs %zu  windows %zu\n",
                    double(elapsedMs_) / kHourMs, static_cast<unsigned long long>(countedTicks_), oks_,
                    s.rssKiB, s.gdi.pens, s.gdi.brushes, s.gdi.dcs, s.windows);
        std::fflush(stdout);

        if (countedTicks_ != expected)
            Fail("ticks counted " + std::to_string(countedTicks_) + ", periods elapsed " + std::to_string(expected));
        const std::uint64_t runTicks = TicksSinceOk();
        const DWORD lastTickAt = okAt_ + DWORD(runTicks * 100);
        for (int i = 0; runTicks > 0 && g_pGustBodies && i < kGustBodyCount; ++i)
            if (g_pGustBodies[i].m_dwLastTick != lastTickAt)
                Fail("body " + std::to_string(i) + " last moved at " + std::to_string(g_pGustBodies[i].m_dwLastTick) +
                     ", the last tick was due at " + std::to_string(lastTickAt));
        if (!g_pGustBodies)
            Fail("no bodies while the experiment runs");

        if (!first_) {
            first_ = s;
            return;
        }
        if (s.gdi.pens != first_->gdi.pens || s.gdi.brushes != first_->gdi.brushes || s.gdi.dcs != first_->gdi.dcs)
            Fail("live GDI objects changed from the first sample");
        if (s.windows != first_->windows)
            Fail("live windows changed from " + std::to_string(first_->windows) + " to " + std::to_string(s.windows));
        if (checkMemory_ && s.rssKiB > first_->rssKiB + kRssMarginKiB)
            Fail("resident set grew from " + std::to_string(first_->rssKiB) + " KiB to " + std::to_string(s.rssKiB) +
                 " KiB");
    }

    HeadlessBackend& ui_;
    const std::uint64_t durationMs_;
    const std::uint64_t sampleEveryMs_;
    const bool checkMemory_;
    std::mt19937 random_{20260101};  // the schedule of OKs; the program seeds rand() itself
    std::uint64_t nextSampleMs_ = sampleEveryMs_;
    std::uint64_t nextOkMs_ = 0;
    DWORD okAt_ = 0;
    DWORD last_ = kClockStart;
    std::uint64_t elapsedMs_ = 0;
    int callsSeen_ = kCallsStart;
    std::uint64_t countedTicks_ = 0;
    std::uint64_t expectedTicks_ = 0;
    int oks_ = 0;
    int failures_ = 0;
    bool clockWrapped_ = false;
    bool callsWrapped_ = false;
    std::optional<Sample> first_;
};

}  // namespace

int main(int argc, char** argv) {
    const double days = argc > 1 ? std::atof(argv[1]) : 1.0;
    const bool checkMemory = !(argc > 2 && std::string(argv[2]) == "--no-memory-check");
    if (!(days > 0) || argc > 3 || (argc == 3 && checkMemory)) {
        std::fprintf(stderr, "usage: soak <virtual days> [--no-memory-check]\n");
        return 2;
    }
    const auto durationMs = static_cast<std::uint64_t>(days * 24 * kHourMs);

    HeadlessBackend& ui = platform::headless::InstallHeadless(kClockStart);
    g_gustForce.m_nCalls = kCallsStart;
    Soak soak(ui, durationMs, checkMemory);
    platform::SetContractHandler([&soak](const std::string& what) { soak.Fail("contract broken: " + what); });
    const platform::gdi::LiveCounts before = platform::gdi::CountLive();

    soak.Begin();
    const auto started = std::chrono::steady_clock::now();
    const int exitCode = AfxWinMain();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    if (ui.PendingSteps() != 0)
        soak.Fail("the program ended before the run did");
    if (ui.LiveWindows() != 0)
        soak.Fail("windows left after the program ended");
    const platform::gdi::LiveCounts after = platform::gdi::CountLive();
    if (after.pens != before.pens || after.brushes != before.brushes || after.dcs != before.dcs)
        soak.Fail("GDI objects left after the program ended");
    if (!soak.ClockWrapped())
        soak.Fail("the clock never wrapped");
    if (!soak.CallsWrapped())
        soak.Fail("the gust force's call count never wrapped");

    std::printf("%.3f virtual days, %llu ticks in %.1f s: %.0f ticks/s (exit code %d)\n", days,
                static_cast<unsigned long long>(soak.Ticks()), seconds, double(soak.Ticks()) / seconds, exitCode);
    std::printf(soak.Passed() ? "PASS\n" : "FAIL\n");
    std::fflush(stdout);
    return soak.Passed() ? 0 : 1;
}
