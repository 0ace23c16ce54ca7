/*
 * Creates top-level and child windows. The class, backend and parent are checked first, then a
 * Window record is filled in, adjusted by the caller's optional callback and inserted to get its
 * handle. It is linked into its parent's children or the top-level list and given a native window
 * before WM_CREATE runs program code; showing it comes last. CreateWindowExW takes the same path
 * without a callback.
 */
#include <algorithm>

#include "platform/core/Rect.h"
#include "platform/user/Painting.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/gdi/Surface.h"

namespace platform::user {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

NativeBorder BorderOf(const Window& w) {
    // A sunken edge wins when WS_BORDER is set as well.
    if (w.exStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE))
        return NativeBorder::Sunken;
    return (w.style & WS_BORDER) ? NativeBorder::Line : NativeBorder::None;
}

NativeWindowInfo NativeInfoOf(const Window& w) {
    NativeWindowInfo info;
    info.kind = w.kind;
    info.text = w.text;
    info.rect = w.rect;
    info.parent = w.parent;
    info.owner = w.owner;
    info.id = w.id;
    info.surface = w.surface.get();
    info.overlay = w.overlay;
    info.disabled = (w.style & WS_DISABLED) != 0;
    // Frame and scroll bar styles are reported for top-level windows only; for a child these
    // fields stay false whatever its style says.
    if (!w.parent) {
        info.systemMenu = (w.style & WS_SYSMENU) != 0;
        info.minimizeBox = (w.style & WS_MINIMIZEBOX) != 0;
        info.maximizeBox = (w.style & WS_MAXIMIZEBOX) != 0;
        info.sizingBorder = (w.style & WS_THICKFRAME) != 0;
        info.topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
        info.ownTaskbarEntry = (w.exStyle & WS_EX_APPWINDOW) != 0;
        info.verticalScrollBar = (w.style & WS_VSCROLL) != 0;
        info.horizontalScrollBar = (w.style & WS_HSCROLL) != 0;
    }
    // The low style bits mean different things for each class, so the kind is tested before they
    // are read as button or trackbar styles.
    info.defaultButton = w.kind == NativeKind::Button && (w.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    info.vertical = w.kind == NativeKind::Trackbar && (w.style & TBS_VERT) != 0;
    info.border = BorderOf(w);
    return info;
}

}  // namespace

HWND CreateWindowWith(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                      int height, HWND parentOrOwner, HMENU menuOrId, HINSTANCE instance, void* param,
                      const std::function<void(Window&)>& prepare) {
    const WindowClass* cls = FindClass(className);
    Backend* backend = CurrentBackend();
    if (!cls || !backend)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    Window* parent = Find(parentOrOwner);
    if (child && !parent)
        return nullptr;
    // A top-level window may have no owner, but a handle that was given must name an existing
    // window.
    if (parentOrOwner && !parent)
        return nullptr;
    // A default x discards the y passed with it, as a default width below discards the height.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto w = std::make_unique<Window>();
    w->windowClass = cls;
    w->kind = cls->kind;
    // A dialog class used for a child is shown as a plain surface, without a native dialog.
    if (w->kind == NativeKind::Dialog && child)
        w->kind = NativeKind::Custom;
    w->proc = cls->proc;
    w->style = style & ~WS_VISIBLE;  // shown below, once it exists
    w->exStyle = exStyle;
    w->rect = RectFromPositionAndSize(x, y, width, height);
    w->parent = child ? parentOrOwner : nullptr;
    w->owner = child ? nullptr : parentOrOwner;
    w->id = child ? int(reinterpret_cast<std::intptr_t>(menuOrId)) : 0;
    w->text = text && !IS_INTRESOURCE(text) ? text : L"";
    // Dividing rounds down and the added slot makes up for it: with 8-byte slots, 12 extra bytes
    // give 2 slots and 0 bytes give 1, so the storage is never empty.
    w->extra.assign(std::size_t(std::max(cls->windowExtra, 0)) / sizeof(LONG_PTR) + 1, 0);
    w->overlay = cls->overlay;
    // An overlay starts transparent so that the native control beneath shows through; other
    // surfaces start in the dialog colour.
    w->surface = std::make_unique<platform::gdi::Surface>(w->ClientWidth(), w->ClientHeight(), w->overlay ? 0u : kDialogColor);
    if (prepare)
        prepare(*w);

    HWND hwnd = Insert(std::move(w));
    if (!hwnd)
        return nullptr;  // the window quota is used up
    // Appending keeps children in creation order, which label matching relies on.
    if (child)
        parent->children.push_back(hwnd);
    else
        TopLevel().push_back(hwnd);
    // The record was moved into Insert, so it is looked up again by handle.
    Window* created = Find(hwnd);
    backend->CreateNativeWindow(hwnd, NativeInfoOf(*created));

    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parentOrOwner;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = text;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // A result of -1 from WM_CREATE refuses the window. The handler may also have destroyed it
    // itself, which the next check catches.
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

}  // namespace platform::user

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return platform::user::CreateWindowWith(exStyle, className, text, style, x, y, width, height, parent,
                                            menuOrId, instance, param, nullptr);
}
