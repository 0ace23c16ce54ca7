// Watches every Qt event of the program's widgets for the input the window layer must
// decide on: keys go to it instead of to Qt (Qt would otherwise move the focus on Tab or
// press buttons on Enter itself), focus moved from any source is reported, and a disabled
// window's input is dropped.
#pragma once

#include <functional>

#include <QObject>

#include "platform/core/WinTypes.h"

class QKeyEvent;
class QWidget;

namespace platform::qt {

class InputRelay;

class InputFilter : public QObject {
public:
    struct Lookup {
        std::function<HWND(const QWidget*)> windowOf;  // null for a widget not ours
        std::function<bool(HWND)> isEdit;
        std::function<bool(HWND)> isDisabled;  // a top-level window that takes no input
    };

    InputFilter(InputRelay& relay, Lookup lookup);

    // Passes a key to the window layer; keys without a platform code are dropped.
    static void ReportKey(InputRelay& relay, HWND hwnd, const QKeyEvent& event, bool down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputRelay& relay_;
    Lookup lookup_;
};

}  // namespace platform::qt
