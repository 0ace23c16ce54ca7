// Runs the program, or one dialog of it, on the Qt backend with the manual clock. Test
// code is added as steps; each runs from Qt's event loop while the program waits for
// input, after the program has handled everything the step before it caused.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <gtest/gtest.h>

#include "platform/core/WinTypes.h"

class QWidget;

namespace platform::qt {
class QtBackend;
}

namespace qt_test {

class QtProgram {
public:
    QtProgram();
    ~QtProgram();

    platform::qt::QtBackend& Backend() { return *backend_; }

    QtProgram& Then(std::function<void()> step);
    // Moves the manual clock on; the program then handles the timers that fell due.
    QtProgram& Wait(DWORD ms);

    // Calls `body`, which runs a message loop, with the steps playing inside it.
    template <class Body>
    auto Run(Body body) {
        Start();
        auto result = body();
        Finish();
        return result;
    }

    // The program's dialog while it runs, its widget, and the widgets of its controls.
    HWND Dialog() const;
    QWidget* Frame() const;
    QWidget* Control(int id) const;

private:
    void Start();
    void Finish();
    void RunNext();

    platform::qt::QtBackend* backend_;  // owned by the window layer
    std::unique_ptr<QObject> context_;  // steps pending when the run ends die with it
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

}  // namespace qt_test
