// The message loop's wait on the real clock: it sleeps in Qt's event loop until the alarm
// for the next due timer goes off, or until input arrives, whichever is first.
#include <memory>
#include <optional>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/core/TickCount.h"
#include "platform/qt/QtBackend.h"
#include "platform/user/User.h"

namespace qt_test {
namespace {

constexpr UINT_PTR kTimerId = 7;
// Far beyond any test's run: a wait this timer ends was not ended by input.
constexpr UINT kNeverMs = 600000;

const wchar_t* PlainClass() {
    static const bool registered = [] {
        WNDCLASSW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"NimbrelWaitTest";
        return RegisterClassW(&wc) != 0;
    }();
    return registered ? L"NimbrelWaitTest" : nullptr;
}

class WakeTimerWait : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetWindows();
        auto backend = std::make_unique<platform::qt::QtBackend>();
        backend_ = backend.get();
        platform::SetBackend(std::move(backend));
        platform::UseRealClock();
        window_ = CreateWindowExW(0, PlainClass(), L"wait", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(backend_->WidgetOf(window_)));
    }

    void TearDown() override {
        platform::ResetWindows();
        platform::SetBackend(nullptr);
    }

    // The first timer or key message the loop gets; others are handled on the way.
    MSG NextTimerOrKey() {
        MSG msg{};
        while (GetMessageW(&msg, nullptr, 0, 0)) {
            if (msg.message == WM_TIMER || msg.message == WM_KEYDOWN)
                return msg;
            DispatchMessageW(&msg);
        }
        ADD_FAILURE() << "the loop ended";
        return msg;
    }

    platform::qt::QtBackend* backend_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(WakeTimerWait, ATimerThatFallsDueEndsTheWait) {
    // Several in a row: each wait sets the alarm again, and one that went off is not seen twice.
    for (const UINT ms : {1u, 30u, 5u}) {
        ASSERT_TRUE(SetTimer(window_, kTimerId, ms, nullptr));
        const MSG msg = NextTimerOrKey();
        EXPECT_EQ(msg.message, UINT(WM_TIMER)) << ms << " ms";
        EXPECT_EQ(msg.wParam, kTimerId);
        KillTimer(window_, kTimerId);
    }
}

struct InputCase {
    const char* name;
    std::optional<UINT> timerMs;  // none: the wait has no deadline
};

class WakeTimerWaitInput : public WakeTimerWait, public ::testing::WithParamInterface<InputCase> {};

TEST_P(WakeTimerWaitInput, InputEndsTheWait) {
    // A wait that a timer ended first leaves its alarm behind: the waits here must not see it.
    ASSERT_TRUE(SetTimer(window_, kTimerId, 1, nullptr));
    ASSERT_EQ(NextTimerOrKey().message, UINT(WM_TIMER));
    KillTimer(window_, kTimerId);
    if (const auto ms = GetParam().timerMs) {
        ASSERT_TRUE(SetTimer(window_, kTimerId, *ms, nullptr));
    }

    QWidget* frame = backend_->WidgetOf(window_);
    QObject context;
    // Runs inside the wait that GetMessageW starts.
    QTimer::singleShot(20, &context, [frame] { QTest::keyClick(frame, Qt::Key_A); });
    const MSG msg = NextTimerOrKey();
    EXPECT_EQ(msg.message, UINT(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, WPARAM('A'));
}

INSTANTIATE_TEST_SUITE_P(Cases, WakeTimerWaitInput,
                         ::testing::Values(InputCase{"WithATimerFarAhead", kNeverMs},
                                           InputCase{"WithoutADeadline", std::nullopt}),
                         [](const ::testing::TestParamInfo<InputCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qt_test
