// The wait that runs Qt's loop by hand: it must sleep to its deadline and no less, still
// deliver what Qt has to deliver (timers, posted calls, descriptors), and end when another
// thread wakes Qt's dispatcher.
#include "platform/qt/MainContextWait.h"

#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;
using platform::qt::MainContextWait;

// Only a guard against a hang; nothing here depends on how long a turn takes.
constexpr auto kGiveUp = std::chrono::seconds(10);

class MainContextWaitTest : public testing::Test {
protected:
    void SetUp() override {
        wait_ = MainContextWait::ForMainThread();
        // Qt built without glib, or QT_NO_GLIB set: the program waits through Qt instead.
        if (!wait_)
            GTEST_SKIP() << "Qt's loop does not run on glib's main context here";
    }

    // A call posted to Qt's loop; the flag says it ran.
    void Post(bool& ran) {
        ran = false;
        QMetaObject::invokeMethod(&context_, [&ran] { ran = true; }, Qt::QueuedConnection);
    }

    std::unique_ptr<MainContextWait> wait_;
    QObject context_;
};

// Turns until `done` or the guard's deadline, as the program's loop does.
template <typename Done>
void TurnUntil(MainContextWait& wait, Done done) {
    const auto giveUp = Clock::now() + kGiveUp;
    while (!done() && Clock::now() < giveUp)
        wait.Turn(giveUp);
}

// Turns until one says the deadline has passed, as the program's loop does.
bool TurnsToDeadline(MainContextWait& wait, Clock::time_point deadline) {
    // Qt may have something of its own to deliver first; each such turn returns at once.
    for (int turns = 0; turns < 100; ++turns)
        if (wait.Turn(deadline))
            return true;
    return false;
}

TEST_F(MainContextWaitTest, SleepsToItsDeadlineAndNotLess) {
    for (const auto span : {std::chrono::microseconds(-500), std::chrono::microseconds(1),
                            std::chrono::microseconds(1500), std::chrono::microseconds(30000)}) {
        const auto deadline = Clock::now() + span;
        EXPECT_TRUE(TurnsToDeadline(*wait_, deadline)) << "turns that end without cause: " << span.count() << " us";
        EXPECT_GE(Clock::now(), deadline) << span.count() << " us";
    }
}

TEST_F(MainContextWaitTest, ATurnThatAPostedCallEndsDoesNotReportTheDeadlineAndTheNextOneHolds) {
    // A posted call ends the first turn at once, well before its deadline.
    bool posted = false;
    Post(posted);
    const auto early = Clock::now() + std::chrono::milliseconds(50);
    EXPECT_FALSE(wait_->Turn(early));
    EXPECT_TRUE(posted);
    const auto later = early + std::chrono::milliseconds(50);
    EXPECT_TRUE(TurnsToDeadline(*wait_, later));
    EXPECT_GE(Clock::now(), later);
}

TEST_F(MainContextWaitTest, DeliversQtTimersPostedCallsAndDescriptors) {
    bool posted = false;
    Post(posted);
    TurnUntil(*wait_, [&] { return posted; });
    EXPECT_TRUE(posted) << "a posted call";

    bool fired = false;
    QTimer::singleShot(20, &context_, [&] { fired = true; });
    TurnUntil(*wait_, [&] { return fired; });
    EXPECT_TRUE(fired) << "a Qt timer, with no deadline of the wait's own";

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    QSocketNotifier notifier(pipeFds[0], QSocketNotifier::Read);
    bool readable = false;
    QObject::connect(&notifier, &QSocketNotifier::activated, &context_, [&] {
        char byte = 0;
        EXPECT_EQ(read(pipeFds[0], &byte, 1), 1);
        readable = true;
    });
    ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
    TurnUntil(*wait_, [&] { return readable; });
    EXPECT_TRUE(readable) << "a descriptor that became readable";
    close(pipeFds[0]);
    close(pipeFds[1]);
}

// A wake from another thread ends a turn, with or without a deadline; a turn that the wake
// ends before its deadline does not report the deadline as passed.
TEST_F(MainContextWaitTest, AWakeFromAnotherThreadEndsATurn) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (const bool withDeadline : {false, true}) {
        const auto started = Clock::now();
        const auto deadline = withDeadline ? std::optional(started + kGiveUp) : std::nullopt;
        std::thread waker([dispatcher] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            dispatcher->wakeUp();
        });
        // Turns that deliver Qt's own work come first; the wake ends the one that sleeps.
        bool passed = false;
        for (int i = 0; i < 100 && Clock::now() - started < std::chrono::milliseconds(50); ++i)
            passed = wait_->Turn(deadline) || passed;
        const auto ended = Clock::now();
        waker.join();
        EXPECT_GE(ended - started, std::chrono::milliseconds(50)) << "the turns ended before the wake";
        EXPECT_FALSE(passed) << "with a deadline: " << withDeadline;
    }
}

}  // namespace
