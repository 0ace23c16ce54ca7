// The few operations the window layer needs from a windowing system, and the sink
// through which that system hands user input back. Everything else (the window tree,
// messages, painting, timers, dialogs) is shared code above this interface.
//
// A backend shows native windows for the window layer's HWNDs, shows the window layer's
// surfaces, measures the dialog font and waits for input. It never calls window-layer
// operations itself: input goes through InputSink, which only records state and posts
// messages, so no program code runs inside a backend callback.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/DirtyRegion.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {
class Surface;
}

namespace platform {

struct IconGroup;

// What a native window stands for. Top-level windows of other classes and children of
// registered classes are Custom: the backend shows only their surface.
enum class NativeKind { Dialog, Custom, Button, Static, Edit, Trackbar };

enum class NativeShow { Hidden, Normal, Minimized, Maximized };

// The width of a vertical scroll bar and the height of a horizontal one: the classic 17
// pixels at 96 dpi.
constexpr int kScrollBarExtent = 17;

enum class NativeBorder { None, Line, Sunken };

// What a native window shows, decoded once from its styles by the window layer.
struct NativeWindowInfo {
    NativeKind kind = NativeKind::Custom;
    std::wstring text;  // caption of a top-level window, label of a control
    // Pixels: a child's client rectangle relative to its parent's client area, a
    // top-level window's rectangle on the screen (no frame: the desktop adds it). Its
    // scroll bars lie inside that rectangle, kScrollBarExtent wide, at the right and the
    // bottom; the client area is what they leave.
    RECT rect{};
    HWND parent = nullptr;  // set for a child only; created natively before its children
    // The owner of a top-level window (a message box's dialog), null when it has none or
    // the layer does not say: the desktop keeps an owned window above its owner.
    HWND owner = nullptr;
    int id = 0;  // control id of a child
    // The window's pixels, owned by the window layer, valid until DestroyNativeWindow and
    // kept at the client size. An opaque surface is the window's content (a dialog's
    // background, the drawing area of a Static); an overlay is transparent where nothing
    // was drawn and is shown above the native control (Button, Edit, Trackbar). A Static
    // shows its surface with its text on top.
    platform::gdi::Surface* surface = nullptr;
    bool overlay = false;
    bool disabled = false;

    // Top-level windows.
    bool systemMenu = false;  // and with it the close box
    bool minimizeBox = false;
    bool maximizeBox = false;
    // Whether the desktop may make it larger than the program made it (by a drag, a
    // tiling layout); it never becomes smaller. A maximise box allows it too.
    bool sizingBorder = false;
    bool topmost = false;
    bool ownTaskbarEntry = false;  // an owned window that still wants its own entry
    bool verticalScrollBar = false;
    bool horizontalScrollBar = false;

    // Controls.
    bool defaultButton = false;  // a push button drawn as the dialog's default
    bool vertical = false;       // a trackbar standing upright
    NativeBorder border = NativeBorder::None;
};

// What a screen reader is told of a window beyond its kind and text.
struct AccessibleInfo {
    bool alert = false;        // a message box: read out, text and all, when it opens
    HWND label = nullptr;      // the static whose text names this control
    std::wstring name;         // the program's name for a window without text of its own
    std::wstring description;  // the program's short description of what it shows
};

struct DialogFont {
    std::wstring typeface;  // empty: the system font (no DS_SETFONT)
    int pointSize = 8;
    int weight = 0;
    bool italic = false;
    BYTE charset = DEFAULT_CHARSET;
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class WaitResult {
    Input,            // the sink was called at least once
    Timeout,          // the time given passed without input
    NothingToWaitFor  // no input will ever come and no time was given: the loop is stuck
};

class Backend {
public:
    virtual ~Backend() = default;

    // Native windows are created hidden; the window layer calls ShowWindow for the
    // visible ones (a control right after creation, a dialog after WM_INITDIALOG).
    virtual void CreateNativeWindow(HWND hwnd, const NativeWindowInfo& info) = 0;
    // Children are destroyed before their parent.
    virtual void DestroyNativeWindow(HWND hwnd) = 0;
    virtual void SetText(HWND hwnd, const std::wstring& text) = 0;
    // Keyboard focus moved by the program (null: no window has it). Focus moved natively
    // (the user, a screen reader, the toolkit) is reported through InputSink::FocusChanged.
    virtual void SetFocus(HWND hwnd) = 0;
    virtual void ShowWindow(HWND hwnd, NativeShow show) = 0;
    // Same coordinates as NativeWindowInfo::rect; the surface has been resized already.
    virtual void MoveWindow(HWND hwnd, const RECT& rect) = 0;
    // A disabled top-level window takes no input; its controls keep the state they have.
    virtual void EnableWindow(HWND hwnd, bool enabled) = 0;
    virtual void SetTrackbar(HWND hwnd, int minimum, int maximum, int position) = 0;
    // A push button became, or stopped being, its dialog's default (it follows the focus).
    virtual void SetDefaultButton(HWND button, bool isDefault) = 0;
    // `group` is null when the icon is removed.
    virtual void SetIcon(HWND hwnd, bool big, const IconGroup* group) = 0;
    // The surface changed inside the rectangles of `dirty` since it was last presented. Called from the
    // message loop before it waits, and by UpdateWindow; the backend may defer the
    // actual repaint to its own event loop.
    virtual void Present(HWND hwnd, const platform::gdi::Surface& surface, const platform::DirtyRegion& dirty) = 0;
    // Average character width and height of the font, in pixels (classic 6 x 13 for
    // "MS Sans Serif" 8 pt at 96 dpi), from which dialog units are converted.
    virtual SIZE DialogBaseUnits(const DialogFont& font) = 0;
    virtual SIZE ScreenSize() { return SIZE{1920, 1080}; }
    // Blocks until input was delivered through the sink or `timeoutUs` microseconds passed
    // (nullopt: no timer is due, wait for input only; 0: poll). A timer is due on the
    // microsecond, so a real-clock wait should end as close to it as the system allows. A
    // backend on the manual clock, whose time is whole milliseconds, moves the clock instead
    // of sleeping. Must not block forever when nothing can arrive.
    virtual WaitResult WaitForEvents(std::optional<std::int64_t> timeoutUs) = 0;
    virtual void MessageBeep(UINT /*type*/) {}
    // The window's accessible facts changed; before the window is shown for the ones known
    // from the start. A backend without a screen reader bridge ignores them.
    virtual void SetAccessible(HWND /*hwnd*/, const AccessibleInfo& /*info*/) {}
};

// Implemented by the window layer. Each call records the new native state at once and
// posts what the program sees; handlers run later, from the message loop.
class InputSink {
public:
    // A key went down or up in `hwnd` (null: the window that has the focus). Posted as
    // WM_KEYDOWN / WM_KEYUP; the dialog manager turns Enter, Escape, Tab and Space into
    // commands and focus moves, anything else (F1) reaches the program's loop as is.
    // The modifiers are what GetKeyState reports while that message is handled.
    // Backends deliver every key except the ones a native Edit consumes for editing.
    virtual void KeyDown(HWND hwnd, UINT vk, KeyModifiers modifiers) = 0;
    virtual void KeyUp(HWND hwnd, UINT vk, KeyModifiers modifiers) = 0;
    // The user changed the text of an Edit (not reported for SetText). The Edit takes
    // the text, repaints itself (its overlay is cleared) and sends EN_CHANGE to its parent.
    virtual void TextEdited(HWND edit, const std::wstring& text) = 0;
    // A Button was clicked with the mouse: posted as BM_CLICK, which sends BN_CLICKED.
    virtual void ButtonClicked(HWND button) = 0;
    // The user dragged a trackbar: it takes the position (clamped to its range) and
    // sends WM_HSCROLL to its parent.
    virtual void TrackbarMoved(HWND trackbar, int position) = 0;
    // The close box of a top-level window: posted as WM_SYSCOMMAND SC_CLOSE.
    virtual void CloseRequested(HWND window) = 0;
    // The desktop minimised or restored a top-level window: IsIconic follows at once,
    // WM_SIZE is posted and the client area is invalidated.
    virtual void Minimized(HWND window, bool minimized) = 0;
    // The desktop moved or resized a top-level window, or maximised or restored it: `rect` as
    // NativeWindowInfo::rect. GetWindowRect, GetClientRect and the WS_MAXIMIZE style follow at
    // once and the surface takes the new client size; WM_MOVE and WM_SIZE (SIZE_MAXIMIZED while
    // maximised) are posted, each in place of one not yet taken, and the client area is
    // invalidated. Children keep their places.
    virtual void Placed(HWND window, const RECT& rect, bool maximized) = 0;
    // The focus moved natively, from any source: a click, a screen reader, the toolkit
    // giving it back on activation. WM_KILLFOCUS/WM_SETFOCUS are posted, the default button
    // and GetFocus follow at once; a report of the focus the window layer set is no change.
    virtual void FocusChanged(HWND hwnd) = 0;

protected:
    ~InputSink() = default;
};

// Installs the backend used by every window created from now on and returns the previous
// one; null removes it. Without a backend no window can be created (CreateWindowEx fails)
// and waiting for messages only lets time pass. Replace it only while no window exists.
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);
Backend* CurrentBackend();
// The window layer's sink, for backends.
InputSink& WindowInput();

}  // namespace platform
