// The drawing operations Nimbrel's code calls, under their platform names, and the
// few hooks the window layer needs to give a window a surface and a device context.
// Pixel rules: see Rasterizer.h. Pixels: Surface.h. Live counts: LiveCounts.h.
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"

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

namespace platform::gdi {

class Surface;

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

}  // namespace platform::gdi
