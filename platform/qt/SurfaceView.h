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
#include "platform/qt/X11Framebuffer.h"

class QLabel;

namespace platform::gdi {
class Surface;
}

namespace platform::qt {

class SurfaceView : public QWidget {
public:
    SurfaceView(const platform::gdi::Surface* surface, bool overlay, QWidget* parent);
    ~SurfaceView() override;

    // An opaque view with nothing on top of it may put its pixels into its own X11 window
    // itself, at once, instead of through Qt's repaint. Returns whether it does; it stops
    // when a label or a child widget comes on top.
    bool PresentDirectly();
    bool Direct() const { return framebuffer_ != nullptr; }
    // What puts them, while it does: its memory is where the surface should keep its pixels.
    const X11Framebuffer* Framebuffer() const { return framebuffer_.get(); }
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
    EdgePair EdgeColours() const;
    // Adds what the view shows in `area` to pieces_: runs of the surface's rows that hold
    // pixels, the rows that hold none in the surface's colour, what lies past the surface in
    // its last pixel, the edge; in the order they are drawn. The one place for both ways to
    // the screen, Qt's paint and the view's own puts.
    void AddPieces(const QRect& area);
    void PutPieces();    // into the window, through the framebuffer
    void PaintPieces();  // through Qt's paint

    const platform::gdi::Surface* surface_;
    bool overlay_;
    Edge edge_ = Edge::None;
    // Looked up on the first put after the edge or the palette changes: the palette lookup
    // costs more than putting a tick's rectangles.
    mutable std::optional<EdgePair> edgeColours_;
    QLabel* label_ = nullptr;
    std::unique_ptr<X11Framebuffer> framebuffer_;
    std::vector<X11Framebuffer::Piece> pieces_;  // kept between shows for its room
};

}  // namespace platform::qt
