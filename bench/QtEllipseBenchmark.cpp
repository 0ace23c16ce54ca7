// The same discs drawn by QPainter without antialiasing, for comparison only: the
// program itself never draws through Qt's painter.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "Discs.h"

namespace {

// Uses the same radii, colours and surface size as BM_OurDisc, so that the two figures can be
// compared.
void BM_QtDisc(benchmark::State& state) {
    const int minR = static_cast<int>(state.range(0));
    const int maxR = static_cast<int>(state.range(1));
    const auto discs = bench::MakeDiscs(minR, maxR);
    QImage image(bench::kWidth, bench::kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(212, 212, 212));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 160, 90));
    std::size_t i = 0;
    for (auto _ : state) {
        const bench::Disc& d = discs[i++ & (discs.size() - 1)];
        // QRect wants the upper edge, which is d.bottom here since the discs keep top > bottom. A
        // disc at (100, 50) with radius 10 gives left 90, upper edge 40 and size 20 x 20.
        painter.drawEllipse(QRect(d.left, d.bottom, 2 * d.radius, 2 * d.radius));
    }
    // Ends the painting before the image is read.
    painter.end();
    benchmark::DoNotOptimize(image.pixel(0, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QtDisc)->Args({10, 19})->Args({10, 10})->Args({19, 19});

}  // namespace
