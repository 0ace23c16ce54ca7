// The window layer's backend on Qt 6 Widgets: a top-level window per dialog, native
// controls for buttons, edit boxes and trackbars, surfaces shown as they are, and Qt's
// event loop to wait in. Needs a QApplication for its whole life.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QPointer>

#include "platform/qt/InputRelay.h"
#include "platform/user/Backend.h"
#include "platform/gdi/Surface.h"

class QWidget;

namespace platform::qt {

class DialogFrame;
class InputFilter;
class SurfaceView;
class WakeTimer;

class QtBackend final : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    void CreateNativeWindow(HWND hwnd, const NativeWindowInfo& info) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void SetText(HWND hwnd, const std::wstring& text) override;
    void SetFocus(HWND hwnd) override;
    void ShowWindow(HWND hwnd, NativeShow show) override;
    void MoveWindow(HWND hwnd, const RECT& rect) override;
    void EnableWindow(HWND hwnd, bool enabled) override;
    void SetTrackbar(HWND hwnd, int minimum, int maximum, int position) override;
    void SetDefaultButton(HWND button, bool isDefault) override;
    void SetIcon(HWND hwnd, bool big, const IconGroup* group) override;
    void Present(HWND hwnd, const platform::gdi::Surface& surface, const platform::DirtyRegion& dirty) override;
    SIZE DialogBaseUnits(const DialogFont& font) override;
    SIZE ScreenSize() override;
    // On the real clock Qt's precise timer ends the wait. On the manual clock time moves only
    // when its owner moves it, so the wait lasts until input or Wake().
    WaitResult WaitForEvents(std::optional<std::int64_t> timeoutUs) override;
    void MessageBeep(UINT type) override;
    void SetAccessible(HWND hwnd, const AccessibleInfo& info) override;

    // Ends the wait in progress as if its time had passed: for whoever moved the manual clock.
    void Wake();

    // The widget that stands for a window: the frame of a top-level window, the control
    // or surface view of a child. Null for an unknown handle.
    QWidget* WidgetOf(HWND hwnd) const;
    // The widget that shows the window's surface (a top-level's client area, a control's
    // overlay).
    QWidget* SurfaceWidgetOf(HWND hwnd) const;
    // The window a widget (or any widget inside it) belongs to; null when none, and for a
    // window of Qt's own such as a control's popup.
    HWND WindowOf(const QWidget* widget) const;

private:
    struct Native {
        NativeKind kind = NativeKind::Custom;
        QWidget* widget = nullptr;      // owned by its parent widget, or by us when top-level
        DialogFrame* frame = nullptr;   // top-level windows only
        QPointer<DialogFrame> owner;    // the frame it stays above, if any
        SurfaceView* view = nullptr;    // shows the surface
        platform::gdi::Surface* surface = nullptr;  // a child view's, as created
        QWidget* childArea = nullptr;   // where child windows go
        const IconGroup* bigIcon = nullptr;
        const IconGroup* smallIcon = nullptr;
        bool minimized = false;         // as the window layer last knew it
        bool disabled = false;          // a top-level window that takes no input
        platform::DirtyRegion unshown;  // presented, not yet handed to Qt
        bool directTried = false;       // whether its view was asked to show its pixels itself
    };

    Native* Find(HWND hwnd);
    const Native* Find(HWND hwnd) const;
    DialogFrame* OwnerFrameOf(const NativeWindowInfo& info) const;
    void CreateTopLevel(HWND hwnd, const NativeWindowInfo& info, Native& native);
    void CreateChild(HWND hwnd, const NativeWindowInfo& info, Native& native, QWidget* parent);
    void Register(QWidget* widget, HWND hwnd);
    void UpdateIcon(const Native& native);
    bool AnyWindowShown() const;
    // Hands each window's presented rectangles to Qt as one region.
    void FlushPresented();
    // Lets a control that is only pixels put them into its own window, at most once.
    void TryDirect(Native& native);
    // TryDirect for each such control shown on a dialog that is on the screen.
    void TryDirectOnceExposed();

    InputRelay relay_;
    std::vector<HWND> presented_;  // windows whose `unshown` is not empty
    bool directPending_ = false;   // a control shown may yet put its pixels itself
    // Ends a wait at its deadline on the real clock, to the microsecond.
    std::unique_ptr<WakeTimer> alarm_;
    bool waiting_ = false;
    bool woken_ = false;                // the alarm went off or Wake() was called
    std::unique_ptr<InputFilter> filter_;
    std::unordered_map<HWND, Native> windows_;
    std::unordered_map<const QWidget*, HWND> owners_;
    std::optional<QFont> dialogFont_;  // the font last measured: dialogs created next use it
};

}  // namespace platform::qt
