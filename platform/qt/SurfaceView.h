// A widget that shows one of the window layer's surfaces, wrapped in place (no copy).
// Opaque: the surface is the widget's content. Overlay: it is drawn above a native
// control, transparent where nothing was drawn, and lets the mouse through.
#pragma once

#include <QWidget>
#include "platform/gdi/Surface.h"

class QLabel;

namespace platform::gdi {
class Surface;
}

namespace platform::qt {

class SurfaceView : public QWidget {
public:
    SurfaceView(const platform::gdi::Surface* surface, bool overlay, QWidget* parent);

    void SetSurface(const platform::gdi::Surface* surface) { surface_ = surface; }
    const platform::gdi::Surface* Surface() const { return surface_; }
    // A frame around the surface, as the window's style asks: a sunken edge, or a line.
    enum class Edge { None, Sunken, Line };
    void SetEdge(Edge edge) { edge_ = edge; }
    // A Static's text, shown on top of its surface.
    void SetLabel(const QString& text, bool wrap);
    QLabel* Label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const platform::gdi::Surface* surface_;
    bool overlay_;
    Edge edge_ = Edge::None;
    QLabel* label_ = nullptr;
};

}  // namespace platform::qt
