// The drawing operations Nimbrel's code calls, under their platform names, and the
// few hooks the window layer needs to give a window a surface and a device context.
// Pixel rules: see Rasterizer.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// --- The platform's operations --------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF color);
// Only PS_SOLID is provided; widths other than 1 are drawn as 1.
HPEN CreatePen(int style, int width, COLORREF color);
// WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
// WHITE_PEN, BLACK_PEN, NULL_PEN. Stock objects are shared and never freed.
HGDIOBJ GetStockObject(int which);
// Returns the object of the same kind selected before, or null on a bad DC or object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for a stock object, an object still selected into a DC, or a stale handle.
BOOL DeleteObject(HGDIOBJ object);

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// CLR_INVALID outside the surface or for a transparent pixel.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

namespace gdi {

// --- Surfaces: the pixels of one window ---------------------------------------------

// Pixels are 32-bit premultiplied ARGB (0xAARRGGBB), the layout a toolkit image can wrap
// without copying. Drawing writes opaque pixels; a fresh overlay surface is transparent.
class Surface {
public:
    Surface(int width, int height, std::uint32_t fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Keeps the pixels that still fit; new area gets `fill`.
    void Resize(int width, int height, std::uint32_t fill);
    void Fill(std::uint32_t argb);

    std::uint32_t* Row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* Row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* Data() const { return pixels_.data(); }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }

    // Region changed since the backend last presented it; empty when nothing changed.
    void MarkDirty(const RECT& r);
    RECT Dirty() const { return dirty_; }
    bool HasDirty() const { return dirty_.right > dirty_.left && dirty_.bottom > dirty_.top; }
    RECT TakeDirty();

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    RECT dirty_{};
};

constexpr std::uint32_t ToArgb(COLORREF c) {
    return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
           std::uint32_t(GetBValue(c));
}
constexpr COLORREF FromArgb(std::uint32_t argb) {
    return RGB(BYTE((argb >> 16) & 0xFF), BYTE((argb >> 8) & 0xFF), BYTE(argb & 0xFF));
}

// A DC with the defaults of a fresh one (BLACK_PEN, WHITE_BRUSH, position 0, 0) that draws
// into `surface`; null for a null surface. The window layer pairs it with GetDC/ReleaseDC
// and BeginPaint/EndPaint.
HDC CreateSurfaceDC(Surface* surface);
// Frees the DC. Reports a contract break when an object created by the caller is still
// selected into it (it should have been selected out first).
BOOL DeleteSurfaceDC(HDC dc);
Surface* SurfaceOf(HDC dc);
// Draws `width` x `height` premultiplied ARGB pixels with their top left at x, y, clipped
// to the surface: opaque pixels are copied, pixels with alpha 0 skipped (icon masks), and
// the rest composited over what is there.
BOOL BlitArgb(HDC dc, int x, int y, int width, int height, const std::uint32_t* pixels);

// Surfaces still referenced by a DC must outlive it: the window layer deletes a window's
// DCs before its surface.

// --- Accounting ---------------------------------------------------------------------

struct LiveCounts {
    std::size_t pens = 0;     // created and not yet deleted; stock objects not counted
    std::size_t brushes = 0;
    std::size_t dcs = 0;
};
LiveCounts CountLive();

// --- Recorder of drawing calls, for tests that pin call orders ----------------------

struct Call {
    std::string op;          // "SelectObject", "Ellipse", "GetDC", ...
    std::uintptr_t dc = 0;   // handle values as integers
    std::uintptr_t object = 0;
    std::vector<long long> args;
};

void StartRecording();
std::vector<Call> StopRecording();
bool IsRecording();
// Layers above add their own operations (GetDC, ReleaseDC, UpdateWindow) to the record.
void Record(Call call);

}  // namespace gdi
