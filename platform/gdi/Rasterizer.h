// The pixel rules of every figure, in one place. All functions clip to the surface before
// they loop and take 64-bit coordinates, so a figure reaching out to +-2^31 costs only its
// visible part. Each marks the union of the pixels it wrote dirty on the surface.
//
// Pixel (x, y) is the unit square [x, x+1) x [y, y+1); its centre is (x + 0.5, y + 0.5).
//
// Ellipse, box [left, right) x [top, bottom) (left <= right, top <= bottom):
//   The figure E is the set of pixels whose centre lies inside or on the ellipse
//   inscribed in the box: ((2x+1-(l+r))/w)^2 + ((2y+1-(t+b))/h)^2 <= 1, w = r-l, h = b-t,
//   decided in exact integer arithmetic. Every row of E is one span, symmetric about the
//   box's centre line; an empty box (w or h 0) has no pixels.
//   The outline is the pixels of E with a 4-neighbour outside E; it gets the pen. The
//   rest of E gets the brush. Without a pen the brush fills all of E; without a brush
//   only the outline is drawn. So the pixels covered depend only on the box and on which
//   of pen and brush are null, never on their colours.
//
// Rectangle, same box: the outline is the box's first and last row and column (pen),
// the inside gets the brush; without a pen the brush fills the whole box.
//
// Line from (x0, y0) to (x1, y1): Bresenham's pixels, the end point excluded. With
// n = max(|dx|, |dy|) steps along the major axis, pixel i (0 <= i < n) lies i steps from
// the start along it and floor((2*i*minor + n) / (2*n)) steps along the minor axis,
// minor = the smaller of |dx|, |dy| (halves round away from the start). A line of
// length 0 draws nothing. Clipping picks the visible range of i; the end points and
// thus the slope never move.
#pragma once

#include <cstdint>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {

// What a pen or brush paints with; a null pen or brush is not visible.
struct Ink {
    bool visible = false;
    std::uint32_t argb = 0;
};

void RasterEllipse(Surface& s, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   Ink pen, Ink brush);
void RasterRectangle(Surface& s, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     Ink pen, Ink brush);
// Fills [left, right) x [top, bottom); nothing when right <= left or bottom <= top.
void RasterFill(Surface& s, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                std::uint32_t argb);
void RasterLine(Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t argb);

}  // namespace platform::gdi
