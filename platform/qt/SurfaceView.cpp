#include "platform/qt/SurfaceView.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace platform::qt {

SurfaceView::SurfaceView(const platform::gdi::Surface* surface, bool overlay, QWidget* parent)
    : QWidget(parent), surface_(surface), overlay_(overlay) {
    setFocusPolicy(Qt::NoFocus);
    if (overlay_) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    } else {
        // Every pixel comes from the surface: Qt need not clear what lies below.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

void SurfaceView::SetLabel(const QString& text, bool wrap) {
    if (!label_) {
        label_ = new QLabel(this);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setTextFormat(Qt::PlainText);
        label_->setGeometry(rect());
        label_->show();
    }
    label_->setWordWrap(wrap);
    label_->setText(text);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    if (!surface_ || surface_->Width() <= 0 || surface_->Height() <= 0)
        return;
    QPainter painter(this);
    const QRegion& region = event->region();
    const QRect surfaceRect(0, 0, surface_->Width(), surface_->Height());
    if (surface_->IsUniform()) {
        // Nothing has drawn into it yet: one colour, and for an overlay usually none at all.
        const QColor colour = QColor::fromRgba(surface_->UniformColour());
        if (!overlay_ || colour.alpha() != 0) {
            if (!overlay_)
                painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : region)
                painter.fillRect(overlay_ ? (r & surfaceRect) : r, colour);
        }
    } else {
        const QImage image(reinterpret_cast<const uchar*>(surface_->Data()), surface_->Width(), surface_->Height(),
                           qsizetype(surface_->Width()) * 4, QImage::Format_ARGB32_Premultiplied);
        // Surface pixels are logical pixels. The scale factor is rounded to an integer at start-up,
        // and without smoothing every pixel becomes a whole block, so edges stay as sharp as drawn.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (!overlay_)
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        // One copy per changed rectangle, not of their bounding box: each stays small enough
        // that Qt copies it on this thread instead of handing it to worker threads.
        for (const QRect& r : region) {
            const QRect area = r & surfaceRect;
            if (!area.isEmpty())
                painter.drawImage(area, image, area);
        }
        // Only while a resize is under way can the widget outgrow its surface: show the
        // surface's last pixel there rather than whatever was below.
        if (!overlay_ && !surfaceRect.contains(event->rect())) {
            const QRegion rest = region - QRegion(surfaceRect);
            const QColor colour = QColor::fromRgba(surface_->At(surface_->Width() - 1, surface_->Height() - 1));
            for (const QRect& r : rest)
                painter.fillRect(r, colour);
        }
    }
    const QRect box = rect();  // right() and bottom() are the last pixels
    // The edge lies on the outermost pixels; a tick's small rectangles seldom reach them.
    const QRect painted = region.boundingRect();
    const bool reachesEdge = painted.left() <= box.left() || painted.top() <= box.top() ||
                             painted.right() >= box.right() || painted.bottom() >= box.bottom();
    if (edge_ != Edge::None && reachesEdge) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QColor dark = edge_ == Edge::Line ? QColor(Qt::black) : palette().color(QPalette::Mid);
        const QColor light = edge_ == Edge::Line ? QColor(Qt::black) : palette().color(QPalette::Light);
        painter.setPen(dark);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(light);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    }
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (label_)
        label_->setGeometry(rect());
}

}  // namespace platform::qt
