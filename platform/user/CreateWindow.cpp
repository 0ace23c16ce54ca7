#include <algorithm>

#include "platform/Rect.h"
#include "platform/user/Painting.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

namespace platform::user {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

NativeWindowInfo NativeInfoOf(const Window& w) {
    NativeWindowInfo info;
    info.kind = w.kind;
    info.className = w.windowClass->name;
    info.text = w.text;
    info.style = w.style;
    info.exStyle = w.exStyle;
    info.rect = w.rect;
    info.parent = w.parent;
    info.owner = w.owner;
    info.id = w.id;
    info.surface = w.surface.get();
    info.overlay = w.overlay;
    return info;
}

}  // namespace

HWND CreateWindowWith(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                      int height, HWND parentOrOwner, HMENU menuOrId, HINSTANCE instance, void* param,
                      const std::function<void(Window&)>& prepare) {
    const WindowClass* cls = FindClass(className);
    if (!cls)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    Window* parent = Find(parentOrOwner);
    if (child && !parent)
        return nullptr;
    if (parentOrOwner && !parent)
        return nullptr;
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
    w->extra.assign(std::size_t(std::max(cls->windowExtra, 0)) / sizeof(LONG_PTR) + 1, 0);
    w->overlay = cls->overlay;
    w->surface = std::make_unique<gdi::Surface>(w->Width(), w->Height(), w->overlay ? 0u : kDialogColor);
    if (prepare)
        prepare(*w);

    HWND hwnd = Insert(std::move(w));
    if (!hwnd)
        return nullptr;  // the window quota is used up
    if (child)
        parent->children.push_back(hwnd);
    else
        TopLevel().push_back(hwnd);
    Window* created = Find(hwnd);
    CurrentBackend().CreateNativeWindow(hwnd, NativeInfoOf(*created));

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
