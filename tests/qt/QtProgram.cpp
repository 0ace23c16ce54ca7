#include "QtProgram.h"

#include <QTimer>
#include <QWidget>

#include "platform/core/TickCount.h"
#include "platform/qt/QtBackend.h"
#include "platform/user/User.h"

namespace qt_test {
namespace {

constexpr int kGiveUpMs = 10000;

}  // namespace

QtProgram::QtProgram() {
    platform::ResetWindows();
    auto backend = std::make_unique<platform::qt::QtBackend>();
    backend_ = backend.get();
    platform::SetBackend(std::move(backend));
    platform::UseManualClock(1000);
}

QtProgram::~QtProgram() {
    context_.reset();
    platform::ResetWindows();
    platform::SetBackend(nullptr);
    platform::UseRealClock();
}

QtProgram& QtProgram::Then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
}

QtProgram& QtProgram::Wait(DWORD ms) {
    return Then([this, ms] {
        platform::AdvanceManualClock(ms);
        backend_->Wake();
    });
}

HWND QtProgram::Dialog() const { return GetActiveWindow(); }

QWidget* QtProgram::Frame() const { return backend_->WidgetOf(Dialog()); }

QWidget* QtProgram::Control(int id) const { return backend_->WidgetOf(GetDlgItem(Dialog(), id)); }

void QtProgram::Start() {
    next_ = 0;
    context_ = std::make_unique<QObject>();
    QTimer::singleShot(0, context_.get(), [this] { RunNext(); });
}

void QtProgram::Finish() {
    EXPECT_EQ(next_, steps_.size()) << "the program ended before all steps ran";
    context_.reset();
}

void QtProgram::RunNext() {
    if (next_ == steps_.size()) {
        // A program that does not end after its last step would hang the test: close it.
        QTimer::singleShot(kGiveUpMs, context_.get(), [this] {
            ADD_FAILURE() << "the program did not end after its last step";
            if (QWidget* frame = Frame())
                frame->close();
        });
        return;
    }
    // Copied: a step may add steps.
    const std::function<void()> step = steps_[next_++];
    step();
    // A posted call runs in the next round of Qt's event loop, after the wait that the
    // step's input ended has returned and the program has handled that input.
    QTimer::singleShot(0, context_.get(), [this] { RunNext(); });
}

}  // namespace qt_test
