// Discs as the bodies draw them: NULL_PEN and a solid brush into an 825 x 483 surface.
#include <benchmark/benchmark.h>

#include "Discs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace {

// Times one Ellipse call per iteration; the surface, the brush and the discs are made beforehand
// and stay out of the figure.
void BM_OurDisc(benchmark::State& state) {
    const int minR = static_cast<int>(state.range(0));
    const int maxR = static_cast<int>(state.range(1));
    const auto discs = bench::MakeDiscs(minR, maxR);
    platform::gdi::Surface surface(bench::kWidth, bench::kHeight, platform::gdi::ToArgb(RGB(212, 212, 212)));
    const HDC dc = platform::gdi::CreateSurfaceDC(&surface);
    const HBRUSH brush = CreateSolidBrush(RGB(30, 160, 90));
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division, which works because the 1024 discs are a
        // power of two.
        const bench::Disc& d = discs[i++ & (discs.size() - 1)];
        Ellipse(dc, d.left, d.top, d.right, d.bottom);
    }
    benchmark::DoNotOptimize(surface.At(0, 0));
    state.SetItemsProcessed(state.iterations());
    // The old objects go back first, as GDI does not want a brush deleted while a DC has it
    // selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    platform::gdi::DeleteSurfaceDC(dc);
}
// Mixed radii, then only the smallest, then only the largest.
BENCHMARK(BM_OurDisc)->Args({10, 19})->Args({10, 10})->Args({19, 19});

// What one body's Draw costs in this layer: two brushes made, two discs, all undone.
void BM_OurBodyDraw(benchmark::State& state) {
    const auto discs = bench::MakeDiscs(10, 19);
    platform::gdi::Surface surface(bench::kWidth, bench::kHeight, platform::gdi::ToArgb(RGB(212, 212, 212)));
    const HDC dc = platform::gdi::CreateSurfaceDC(&surface);
    std::size_t i = 0;
    for (auto _ : state) {
        const bench::Disc& old = discs[i++ & (discs.size() - 1)];
        // i has already moved on, so this is the disc after `old`: after 1023 comes 0. Each
        // iteration thus erases the disc that the one before it drew.
        const bench::Disc& now = discs[i & (discs.size() - 1)];
        // Made inside the loop on purpose: creating, selecting and deleting the brushes is part of
        // the cost measured here.
        const HBRUSH background = CreateSolidBrush(RGB(212, 212, 212));
        const HBRUSH body = CreateSolidBrush(RGB(30, 160, 90));
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        const HGDIOBJ oldBrush = SelectObject(dc, background);
        Ellipse(dc, old.left, old.top, old.right, old.bottom);
        SelectObject(dc, body);
        Ellipse(dc, now.left, now.top, now.right, now.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(body);
        DeleteObject(background);
    }
    benchmark::DoNotOptimize(surface.At(0, 0));
    platform::gdi::DeleteSurfaceDC(dc);
}
BENCHMARK(BM_OurBodyDraw);

}  // namespace
