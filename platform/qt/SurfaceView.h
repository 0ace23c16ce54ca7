// A widget that shows one of the window layer's surfaces, wrapped in place (no copy).
// Opaque: the surface is the widget's content. Overlay: it is drawn above a native
// control, transparent where nothing was drawn, and lets the mouse through.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>
#include "platform/gdi/Surface.h"

class QLabel;
class QPainter;

namespace platform::gdi {
class Surface;
}

namespace platform::qt {

class X11Presenter;
class X11SharedPixels;

class SurfaceView : public QWidget {
public:
    SurfaceView(const platform::gdi::Surface* surface, bool overlay, QWidget* parent);
    ~SurfaceView() override;

    // An opaque view with nothing on top of it may put its pixels into its own X11 window
    // itself, at once, instead of through Qt's repaint. Returns whether it does; it stops
    // when a label or a child widget comes on top. When the surface's buffer lies in
    // `shared`, the server reads the rows from there.
    bool PresentDirectly(std::shared_ptr<X11SharedPixels> shared = nullptr);
    bool Direct() const { return presenter_ != nullptr; }
    // Shows `area` of the surface now (a direct view), or asks Qt to repaint it.
    void Show(const platform::DirtyRegion& area);

    void SetSurface(const platform::gdi::Surface* surface) { surface_ = surface; }
    const platform::gdi::Surface* Surface() const { return surface_; }
    // A frame around the surface, as the window's style asks: a sunken edge, or a line.
    enum class Edge { None, Sunken, Line };
    void SetEdge(Edge edge) {
        edge_ = edge;
        edgeColours_.reset();
    }
    // A Static's text, shown on top of its surface.
    void SetLabel(const QString& text, bool wrap);
    QLabel* Label() const { return label_; }

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StopPresentingDirectly();
    // The edge's two colours, as 0xAARRGGBB: top and left, bottom and right (none without
    // an edge).
    using EdgePair = std::pair<std::uint32_t, std::uint32_t>;
    // What a put needs to know of the view, looked up once per show or paint.
    struct Sources {
        EdgePair edge;
        std::uint32_t segment = 0;  // the shared memory that holds the surface's buffer, 0 when none does
        QRect inside;               // the view less its edge
    };
    Sources PutSources() const;
    // The surface's pixels from shared memory, a copy or a fill; the edge and what lies past
    // the surface as fills.
    void Put(const QRect& area, const Sources& sources);
    // Calls f(run, held) for each run of rows of `area` (inside the surface) that do, or do
    // not, hold their own pixels, top to bottom.
    template <typename F>
    void ForEachRowRun(const QRect& area, F f) const;
    // `area` lies inside the surface: its pixels copied into requests.
    void PutCopied(const QRect& area);
    void PaintEdge(QPainter& painter, const QRegion& region);
    EdgePair EdgeColours() const;

    const platform::gdi::Surface* surface_;
    bool overlay_;
    Edge edge_ = Edge::None;
    // Looked up on the first put after the edge or the palette changes: the palette lookup
    // costs more than putting a tick's rectangles.
    mutable std::optional<EdgePair> edgeColours_;
    QLabel* label_ = nullptr;
    std::unique_ptr<X11Presenter> presenter_;
    std::shared_ptr<X11SharedPixels> shared_;
    std::vector<std::uint32_t> scratch_;  // a band of pixels on its way to the X server, without shared memory
};

}  // namespace platform::qt
