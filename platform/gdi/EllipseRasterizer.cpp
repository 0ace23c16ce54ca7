// Ellipses by rows: each row of the figure is one span, found exactly from the row's
// distance to the centre, so drawing costs one span computation and one fill per
// visible row. See Rasterizer.h for the rule.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gdi/Rasterizer.h"
#include "platform/gdi/SpanWriter.h"

namespace gdi {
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

    const EllipseRows rows(left, top, right, bottom);
    detail::SpanWriter out(s);
    if (!pen.visible) {
        for (std::int64_t y = y0; y < y1; ++y) {
            const Span row = rows.Row(y);
            out.Span(y, row.lo, row.hi, brush.argb);
        }
        return;
    }
    // The outline is what has a 4-neighbour outside: the row's ends, and the parts of
    // the row that the rows above or below do not cover.
    Span above = rows.Row(y0 - 1);
    Span row = rows.Row(y0);
    for (std::int64_t y = y0; y < y1; ++y) {
        const Span below = rows.Row(y + 1);
        if (!row.Empty()) {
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
        above = row;
        row = below;
    }
}

}  // namespace gdi
