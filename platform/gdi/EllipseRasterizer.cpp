// Ellipses by rows: each row of the figure is one span, found exactly from the row's
// distance to the centre, so drawing costs one span computation and one fill per
// visible row. See Rasterizer.h for the rule.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/PixelFill.h"
#include "platform/gdi/Rasterizer.h"
#include "platform/gdi/SpanWriter.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi {
namespace {

// Boxes up to 2^32 wide make the exact tests overflow 64 bits.
__extension__ typedef unsigned __int128 Wide;

struct Span {
    std::int64_t lo = 1;  // inclusive; lo > hi is empty
    std::int64_t hi = 0;
    bool Empty() const { return lo > hi; }
};

// In doubled coordinates relative to the centre, pixel (x, y) is X = 2x+1-(l+r),
// Y = 2y+1-(t+b); it belongs to the figure when X^2 h^2 + Y^2 w^2 <= w^2 h^2.
class EllipseRows {
public:
    EllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
        : w_(static_cast<std::uint64_t>(right - left)),
          h_(static_cast<std::uint64_t>(bottom - top)),
          sumX_(left + right),
          sumY_(top + bottom),
          hh_(Wide(h_) * h_),
          ww_(Wide(w_) * w_),
          oddX_((sumX_ & 1) == 0),
          scale_(double(w_) / double(h_)) {}

    Span Row(std::int64_t y) const {
        const std::int64_t Y = 2 * y + 1 - sumY_;
        const std::uint64_t ay = static_cast<std::uint64_t>(Y < 0 ? -Y : Y);
        if (ay > h_)
            return {};
        const std::uint64_t below = h_ - ay;
        const std::uint64_t above = h_ + ay;
        const Wide limit = ww_ * (Wide(below) * above);  // w^2 (h^2 - Y^2)
        // A close estimate, then exact steps to the largest X that passes.
        const double estimate = scale_ * std::sqrt(double(below) * double(above));
        std::uint64_t x = estimate >= double(w_) ? w_ : static_cast<std::uint64_t>(estimate);
        while (x < w_ && Wide(x + 1) * (x + 1) * hh_ <= limit)
            ++x;
        while (x > 0 && Wide(x) * x * hh_ > limit)
            --x;
        // X has the parity of 1-(l+r); one less is still inside.
        std::int64_t X = static_cast<std::int64_t>(x);
        if (((X & 1) != 0) != oddX_)
            --X;
        if (X < 0)
            return {};
        return {(sumX_ - 1 - X) / 2, (sumX_ - 1 + X) / 2};
    }

private:
    std::uint64_t w_;
    std::uint64_t h_;
    std::int64_t sumX_;
    std::int64_t sumY_;
    Wide hh_;
    Wide ww_;
    bool oddX_;
    double scale_;
};

// Boxes up to this size take the fast road: the rows' half-widths are stepped from the
// centre row outwards in 64-bit arithmetic (X^2 h^2 + Y^2 w^2 < 2^62), each row costing a
// compare or two instead of a square root.
constexpr std::int64_t kSmallBox = 1 << 15;

// Spans of rows first..last into out[0..]; rows outside the box are empty.
void ComputeSpans(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                  std::int64_t first, std::int64_t last, Span* out) {
    const std::int64_t w = right - left;
    const std::int64_t h = bottom - top;
    if (w > kSmallBox || h > kSmallBox) {
        const EllipseRows rows(left, top, right, bottom);
        for (std::int64_t y = first; y <= last; ++y)
            out[y - first] = rows.Row(y);
        return;
    }
    for (std::int64_t y = first; y <= last; ++y)
        out[y - first] = Span{};
    const std::int64_t rowsFrom = std::max(first, top);
    const std::int64_t rowsTo = std::min(last, bottom - 1);
    if (rowsFrom > rowsTo)
        return;
    // |Y| = |2y+1-(t+b)| over the rows wanted, visited from the centre outwards.
    const std::int64_t sumX = left + right;
    const std::int64_t sumY = top + bottom;
    const std::int64_t yLo = 2 * rowsFrom + 1 - sumY;
    const std::int64_t yHi = 2 * rowsTo + 1 - sumY;
    const std::int64_t aMin = (yLo <= 0 && yHi >= 0) ? ((yLo & 1) != 0 ? 1 : 0) : std::min(std::abs(yLo), std::abs(yHi));
    const std::int64_t aMax = std::max(std::abs(yLo), std::abs(yHi));
    const std::int64_t ww = w * w;
    const std::int64_t hh = h * h;
    const std::int64_t wwhh = ww * hh;
    std::int64_t X = w - 1;  // the largest X of the right parity
    for (std::int64_t a = aMin; a <= aMax; a += 2) {
        const std::int64_t limit = wwhh - a * a * ww;
        while (X >= 0 && X * X * hh > limit)
            X -= 2;
        if (X < 0)
            break;
        const Span span{(sumX - 1 - X) / 2, (sumX - 1 + X) / 2};
        const std::int64_t below = (sumY - 1 + a) / 2;
        const std::int64_t above = (sumY - 1 - a) / 2;
        if (below >= rowsFrom && below <= rowsTo)
            out[below - first] = span;
        if (above >= rowsFrom && above <= rowsTo)
            out[above - first] = span;
    }
}

// A figure without an outline: each row's span (rows[y - y0]), clipped to the surface once
// in place, written by stepping a row pointer down the rows it reaches (they are one run,
// held in one go).
void FillRows(Surface& s, std::int64_t y0, std::int64_t y1, Span* rows, std::uint32_t argb) {
    const std::int64_t width = s.Width();
    std::int64_t first = y1;
    std::int64_t last = y0 - 1;
    LONG minX = INT32_MAX;
    LONG maxX = INT32_MIN;
    for (std::int64_t y = y0; y < y1; ++y) {
        Span& c = rows[y - y0];
        c.lo = std::max<std::int64_t>(c.lo, 0);
        c.hi = std::min<std::int64_t>(c.hi, width - 1);
        if (c.Empty())
            continue;
        first = std::min(first, y);
        last = y;
        minX = std::min(minX, LONG(c.lo));
        maxX = std::max(maxX, LONG(c.hi));
    }
    if (first > last)
        return;
    s.HoldRows(int(first), int(last));
    std::uint32_t* const top = s.Row(int(first));  // rows first..last now lie a width apart
    // Every row's ends asked for first, as SpanWriter::Prefetch does, so that their misses overlap.
    for (std::int64_t y = first; y <= last; ++y) {
        const Span& c = rows[y - y0];
        if (c.Empty())
            continue;
        std::uint32_t* row = top + (y - first) * width;
        __builtin_prefetch(row + c.lo, 1);
        __builtin_prefetch(row + c.hi, 1);
    }
    for (std::int64_t y = first; y <= last; ++y) {
        const Span& c = rows[y - y0];
        if (!c.Empty())
            FillPixels(top + (y - first) * width + c.lo, std::size_t(c.hi - c.lo + 1), argb);
    }
    s.MarkDirty(RECT{minX, LONG(first), maxX + 1, LONG(last + 1)});
}

}  // namespace

void RasterEllipse(Surface& s, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   Ink pen, Ink brush) {
    if (right <= left || bottom <= top || (!pen.visible && !brush.visible))
        return;
    if (right <= 0 || left >= s.Width())
        return;
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(bottom, s.Height());
    if (y0 >= y1)
        return;

    // The visible rows and one more on each side, for the outline's neighbours.
    static std::vector<Span> spans;  // kept between calls: drawing is single-threaded
    spans.resize(std::size_t(y1 - y0 + 2));
    ComputeSpans(left, top, right, bottom, y0 - 1, y1, spans.data());
    const Span* rows = spans.data() + 1;  // rows[y - y0], rows[-1] and rows[y1 - y0] exist

    if (!pen.visible) {
        FillRows(s, y0, y1, spans.data() + 1, brush.argb);
        return;
    }
    detail::SpanWriter out(s);
    // The rows it reaches, made ready in one go (the figure is convex: they are one run).
    std::int64_t firstReached = y1;
    std::int64_t lastReached = y0 - 1;
    for (std::int64_t y = y0; y < y1; ++y)
        if (out.Reaches(rows[y - y0].lo, rows[y - y0].hi)) {
            firstReached = std::min(firstReached, y);
            lastReached = y;
        }
    out.HoldRows(firstReached, lastReached);
    for (std::int64_t y = y0; y < y1; ++y)
        out.Prefetch(y, rows[y - y0].lo, rows[y - y0].hi);
    // The outline is what has a 4-neighbour outside: the row's ends, and the parts of
    // the row that the rows above or below do not cover.
    for (std::int64_t y = y0; y < y1; ++y) {
        const Span& row = rows[y - y0];
        if (row.Empty())
            continue;
        const Span& above = rows[y - y0 - 1];
        const Span& below = rows[y - y0 + 1];
        const std::int64_t innerLo = std::max({row.lo + 1, above.lo, below.lo});
        const std::int64_t innerHi = std::min({row.hi - 1, above.hi, below.hi});
        if (innerLo > innerHi) {
            out.Span(y, row.lo, row.hi, pen.argb);
        } else {
            out.Span(y, row.lo, innerLo - 1, pen.argb);
            if (brush.visible)
                out.Span(y, innerLo, innerHi, brush.argb);
            out.Span(y, innerHi + 1, row.hi, pen.argb);
        }
    }
}

}  // namespace platform::gdi
