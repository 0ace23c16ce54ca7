// The pixel rules of platform/gdi/Rasterizer.h written out the plain way: every pixel of
// a small image is decided on its own, in exact integer arithmetic, with no clipping
// cleverness. Slow, and easy to read against the rules; the fuzz target compares the real
// rasterizer with it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fuzz {

using u128 = unsigned __int128;

struct RefInk {
    bool visible = false;
    std::uint32_t argb = 0;
};

class RefImage {
public:
    RefImage(int width, int height, std::uint32_t fill)
        : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    // Pixels written by the last figure (also those written with the colour they had).
    const std::vector<bool>& Written() const { return written_; }

    void Ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, RefInk pen, RefInk brush) {
        BeginBox(l, t, r, b);
        if (l == r || t == b)
            return;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (!InEllipse(x, y, l, t, r, b))
                    continue;
                const bool outline = !InEllipse(x - 1, y, l, t, r, b) || !InEllipse(x + 1, y, l, t, r, b) ||
                                     !InEllipse(x, y - 1, l, t, r, b) || !InEllipse(x, y + 1, l, t, r, b);
                Paint(x, y, outline, pen, brush);
            }
    }

    void Rectangle(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, RefInk pen, RefInk brush) {
        BeginBox(l, t, r, b);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (x < l || x >= r || y < t || y >= b)
                    continue;
                const bool outline = x == l || x == r - 1 || y == t || y == b - 1;
                Paint(x, y, outline, pen, brush);
            }
    }

    void Fill(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::uint32_t argb) {
        Begin();
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (x >= l && x < r && y >= t && y < b)
                    Set(x, y, argb);
    }

    // Bresenham's pixels from (x0, y0) towards (x1, y1), the end point excluded: pixel i
    // is i steps along the major axis and round(i * minor / n) along the minor one, halves
    // away from the start. Only the steps whose major coordinate is on the image are
    // looked at.
    void Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t argb) {
        Begin();
        const std::int64_t dx = x1 - x0, dy = y1 - y0;
        const std::uint64_t adx = std::uint64_t(dx < 0 ? -dx : dx), ady = std::uint64_t(dy < 0 ? -dy : dy);
        const std::uint64_t n = std::max(adx, ady);
        if (n == 0)
            return;
        const bool xMajor = adx >= ady;
        const std::uint64_t minor = xMajor ? ady : adx;
        const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
        const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
        const int majorSize = xMajor ? width_ : height_, minorSize = xMajor ? height_ : width_;
        for (int m = 0; m < majorSize; ++m) {
            const std::int64_t i = (m - majorStart) * majorSign;
            if (i < 0 || std::uint64_t(i) >= n)
                continue;
            const u128 steps = (u128(2) * u128(std::uint64_t(i)) * minor + n) / (u128(2) * n);
            const std::int64_t along = minorStart + minorSign * std::int64_t(std::uint64_t(steps));
            if (along < 0 || along >= minorSize)
                continue;
            if (xMajor)
                Set(m, int(along), argb);
            else
                Set(int(along), m, argb);
        }
    }

    void SetPixel(int x, int y, std::uint32_t argb) {
        Begin();
        Set(x, y, argb);
    }

    // Pixel centre inside or on the inscribed ellipse:
    // ((2x+1-(l+r))/w)^2 + ((2y+1-(t+b))/h)^2 <= 1, as (A h)^2 + (B w)^2 <= (w h)^2.
    static bool InEllipse(std::int64_t x, std::int64_t y, std::int64_t l, std::int64_t t, std::int64_t r,
                          std::int64_t b) {
        const std::uint64_t w = std::uint64_t(r - l), h = std::uint64_t(b - t);
        const std::int64_t ax = 2 * x + 1 - (l + r), by = 2 * y + 1 - (t + b);
        const std::uint64_t a = std::uint64_t(ax < 0 ? -ax : ax), bb = std::uint64_t(by < 0 ? -by : by);
        if (a > w || bb > h)
            return false;
        // Now every product is below 2^66 and its square below 2^132: four 64-bit limbs.
        const Wide lhs = Add(Square(u128(a) * h), Square(u128(bb) * w));
        return !Less(Square(u128(w) * h), lhs);
    }

private:
    struct Wide {
        u128 hi = 0, lo = 0;
    };
    static Wide Square(u128 v) {
        const u128 v0 = v & ~std::uint64_t(0), v1 = v >> 64;
        const u128 low = v0 * v0, cross = 2 * v0 * v1;  // v1 < 4: no overflow
        Wide out;
        out.lo = low + (cross << 64);
        out.hi = v1 * v1 + (cross >> 64) + (out.lo < low ? 1 : 0);
        return out;
    }
    static Wide Add(Wide a, Wide b) {
        Wide out;
        out.lo = a.lo + b.lo;
        out.hi = a.hi + b.hi + (out.lo < a.lo ? 1 : 0);
        return out;
    }
    static bool Less(Wide a, Wide b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

    void Begin() { written_.assign(pixels_.size(), false); }
    // A figure in a box whose corners may come in either order: left <= right, top <= bottom.
    void BeginBox(std::int64_t& l, std::int64_t& t, std::int64_t& r, std::int64_t& b) {
        Begin();
        if (l > r)
            std::swap(l, r);
        if (t > b)
            std::swap(t, b);
    }
    void Set(int x, int y, std::uint32_t argb) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        const std::size_t i = std::size_t(y) * std::size_t(width_) + std::size_t(x);
        pixels_[i] = argb;
        written_[i] = true;
    }
    // Outline pixels take the pen, the rest the brush; without a pen the brush takes all.
    void Paint(int x, int y, bool outline, RefInk pen, RefInk brush) {
        if (outline && pen.visible)
            Set(x, y, pen.argb);
        else if (brush.visible)
            Set(x, y, brush.argb);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<bool> written_;
};

}  // namespace fuzz
