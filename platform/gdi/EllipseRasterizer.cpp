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

// The rows of a figure that have pixels on the surface, once its spans lie inside the
// surface's columns: held in one go (the figure is convex, so they are one run), their ends
// asked for before any is written, as SpanWriter::Prefetch does, so that their misses
// overlap, and then written by stepping a row pointer.
class RowRun {
public:
    // rows[y - y0] for y0 <= y < y1.
    RowRun(Surface& s, std::int64_t y0, std::int64_t y1, const Span* rows) : y0_(y0), rows_(rows), width_(s.Width()) {
        for (std::int64_t y = y0; y < y1; ++y) {
            const Span& c = rows[y - y0];
            if (c.Empty())
                continue;
            first_ = std::min(first_, y);
            last_ = y;
            minX_ = std::min(minX_, c.lo);
            maxX_ = std::max(maxX_, c.hi);
        }
        if (first_ > last_)
            return;
        s.HoldRows(int(first_), int(last_));
        top_ = s.Row(int(first_));  // rows first..last now lie a width apart
        for (std::int64_t y = first_; y <= last_; ++y) {
            const Span& c = rows[y - y0];
            if (c.Empty())
                continue;
            __builtin_prefetch(RowAt(y) + c.lo, 1);
            __builtin_prefetch(RowAt(y) + c.hi, 1);
        }
    }

    // f(y, row pointer, span) for each row with pixels, top to bottom; then the rows' box
    // is marked dirty.
    template <typename F>
    void Write(Surface& s, F f) const {
        if (first_ > last_)
            return;
        for (std::int64_t y = first_; y <= last_; ++y) {
            const Span& c = rows_[y - y0_];
            if (!c.Empty())
                f(y, RowAt(y), c);
        }
        s.MarkDirty(RECT{LONG(minX_), LONG(first_), LONG(maxX_ + 1), LONG(last_ + 1)});
    }

private:
    std::uint32_t* RowAt(std::int64_t y) const { return top_ + (y - first_) * width_; }

    std::int64_t y0_;
    const Span* rows_;
    std::int64_t width_;
    std::int64_t first_ = INT64_MAX;
    std::int64_t last_ = INT64_MIN;
    std::int64_t minX_ = INT64_MAX;
    std::int64_t maxX_ = INT64_MIN;
    std::uint32_t* top_ = nullptr;
};

// A figure without an outline: each row's span (rows[y - y0]), clipped to the surface once
// in place.
void FillRows(Surface& s, std::int64_t y0, std::int64_t y1, Span* rows, std::uint32_t argb) {
    const std::int64_t width = s.Width();
    for (std::int64_t y = y0; y < y1; ++y) {
        Span& c = rows[y - y0];
        c.lo = std::max<std::int64_t>(c.lo, 0);
        c.hi = std::min<std::int64_t>(c.hi, width - 1);
    }
    RowRun(s, y0, y1, rows).Write(s, [argb](std::int64_t, std::uint32_t* row, const Span& c) {
        FillPixels(row + c.lo, std::size_t(c.hi - c.lo + 1), argb);
    });
}

// The outline is what has a 4-neighbour outside: the row's ends, and the parts of the row
// that the rows above or below do not cover. Both ends of a row are outline, so a figure
// whose columns all lie on the surface writes, and marks, exactly its rows' spans.
struct Outline {
    std::int64_t innerLo;  // innerLo > innerHi: the whole row is outline
    std::int64_t innerHi;
};

Outline OutlineOf(const Span& row, const Span& above, const Span& below) {
    return {std::max({row.lo + 1, above.lo, below.lo}), std::min({row.hi - 1, above.hi, below.hi})};
}

// An outlined figure with every column on the surface (rows[y - y0], with rows[-1] and
// rows[y1 - y0] there for the neighbours): nothing to clip.
void OutlineRowsInside(Surface& s, std::int64_t y0, std::int64_t y1, const Span* rows, std::uint32_t pen, Ink brush) {
    RowRun(s, y0, y1, rows).Write(s, [&](std::int64_t y, std::uint32_t* row, const Span& c) {
        const Outline o = OutlineOf(c, rows[y - y0 - 1], rows[y - y0 + 1]);
        if (o.innerLo > o.innerHi) {
            FillPixels(row + c.lo, std::size_t(c.hi - c.lo + 1), pen);
            return;
        }
        FillPixels(row + c.lo, std::size_t(o.innerLo - c.lo), pen);
        if (brush.visible)
            FillPixels(row + o.innerLo, std::size_t(o.innerHi - o.innerLo + 1), brush.argb);
        FillPixels(row + o.innerHi + 1, std::size_t(c.hi - o.innerHi), pen);
    });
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
    if (left >= 0 && right <= s.Width()) {
        OutlineRowsInside(s, y0, y1, rows, pen.argb, brush);
        return;
    }
    detail::SpanWriter out(s);
    for (std::int64_t y = y0; y < y1; ++y)
        out.Prefetch(y, rows[y - y0].lo, rows[y - y0].hi);
    for (std::int64_t y = y0; y < y1; ++y) {
        const Span& row = rows[y - y0];
        if (row.Empty())
            continue;
        const Outline o = OutlineOf(row, rows[y - y0 - 1], rows[y - y0 + 1]);
        if (o.innerLo > o.innerHi) {
            out.Span(y, row.lo, row.hi, pen.argb);
        } else {
            out.Span(y, row.lo, o.innerLo - 1, pen.argb);
            if (brush.visible)
                out.Span(y, o.innerLo, o.innerHi, brush.argb);
            out.Span(y, o.innerHi + 1, row.hi, pen.argb);
        }
    }
}

}  // namespace platform::gdi
