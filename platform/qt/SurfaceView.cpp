#include "platform/qt/SurfaceView.h"

#include <algorithm>

#include <QChildEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/qt/QtRect.h"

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

SurfaceView::~SurfaceView() = default;

bool SurfaceView::PresentDirectly() {
    if (overlay_ || framebuffer_)
        return Direct();
    for (const QObject* child : children())
        if (child->isWidgetType())
            return false;
    if (!X11Framebuffer::MayServe(*this))
        return false;
    // A window of its own, and no other: the dialog's window and the other controls stay
    // as Qt draws them.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    framebuffer_ = X11Framebuffer::Create(*this);
    // Qt neither paints this widget into the backing store nor clears it; its paint
    // events come here, and the pixels go to the window from here.
    setAttribute(Qt::WA_PaintOnScreen, Direct());
    return Direct();
}

void SurfaceView::StopPresentingDirectly() {
    if (!framebuffer_)
        return;
    // The surface's buffer stays where it is, as plain memory; a new one comes from the heap.
    framebuffer_.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

void SurfaceView::Show(const platform::DirtyRegion& area) {
    if (!framebuffer_) {
        QRegion region;
        for (const RECT& r : area)
            region += ToQRect(r);
        // Painted together with whatever else is due; the rectangles stay apart in the
        // region, so only they are copied.
        update(region);
        return;
    }
    if (!isVisible())
        return;  // shown in full when it is mapped again
    // The rectangles as they are: overlapping ones cost a few pixels twice, where Qt's
    // banded region would cut them into many more requests.
    pieces_.clear();
    for (const RECT& r : area)
        AddPieces(ToQRect(r));
    PutPieces();
}

QPaintEngine* SurfaceView::paintEngine() const { return framebuffer_ ? nullptr : QWidget::paintEngine(); }

void SurfaceView::childEvent(QChildEvent* event) {
    // Whatever lies on top is drawn by Qt, into the window this view would be putting to.
    if (event->added() && event->child()->isWidgetType())
        StopPresentingDirectly();
    QWidget::childEvent(event);
}

SurfaceView::EdgePair SurfaceView::EdgeColours() const {
    if (edge_ == Edge::None)
        return {};
    if (edge_ == Edge::Line)
        return {0xff000000u, 0xff000000u};
    if (!edgeColours_)
        edgeColours_ = EdgePair{palette().color(QPalette::Mid).rgba(), palette().color(QPalette::Light).rgba()};
    return *edgeColours_;
}

void SurfaceView::changeEvent(QEvent* event) {
    // A new style brings its own palette, and an application-wide palette arrives as a change
    // of this widget's.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        edgeColours_.reset();
    QWidget::changeEvent(event);
}

void SurfaceView::AddPieces(const QRect& rect) {
    const QRect area = rect & this->rect();
    if (area.isEmpty() || !surface_ || surface_->Width() <= 0 || surface_->Height() <= 0)
        return;
    const QRect inside = edge_ == Edge::None ? this->rect() : this->rect().adjusted(1, 1, -1, -1);
    const QRect shown = area & inside;
    const QRect surfaceRect(0, 0, surface_->Width(), surface_->Height());
    // Rows nothing has written into are one colour, and for an overlay usually none at all.
    const std::uint32_t uniform = surface_->UniformColour();
    const bool showUniform = !overlay_ || (uniform >> 24) != 0;
    const QRect pixels = shown & surfaceRect;
    for (int top = pixels.top(); top <= pixels.bottom();) {
        const bool held = surface_->RowHeld(top);
        int bottom = top;
        while (bottom < pixels.bottom() && surface_->RowHeld(bottom + 1) == held)
            ++bottom;
        const QRect run(pixels.left(), top, pixels.width(), bottom + 1 - top);
        if (held)
            pieces_.push_back({run});
        else if (showUniform)
            pieces_.push_back({run, true, uniform});
        top = bottom + 1;
    }
    // Only while a resize is under way can the view outgrow its surface: it shows the
    // surface's last pixel there rather than whatever was below.
    if (!overlay_ && !surfaceRect.contains(shown)) {
        const std::uint32_t beyond = surface_->At(surface_->Width() - 1, surface_->Height() - 1);
        for (const QRect& r : QRegion(shown).subtracted(surfaceRect))
            pieces_.push_back({r, true, beyond});
    }
    // The edge lies on the outermost pixels, which a tick's small rectangles seldom reach:
    // top and left dark, then bottom and right light over them.
    if (edge_ != Edge::None && shown != area) {
        const QRect box = this->rect();
        const auto [dark, light] = EdgeColours();
        pieces_.push_back({area & QRect(box.left(), box.top(), box.width(), 1), true, dark});
        pieces_.push_back({area & QRect(box.left(), box.top(), 1, box.height()), true, dark});
        pieces_.push_back({area & QRect(box.left(), box.bottom(), box.width(), 1), true, light});
        pieces_.push_back({area & QRect(box.right(), box.top(), 1, box.height()), true, light});
    }
}

void SurfaceView::PutPieces() {
    framebuffer_->Put({surface_ ? surface_->Data() : nullptr, surface_ ? surface_->Width() : 0,
                       surface_ ? surface_->Height() : 0},
                      pieces_);
}

void SurfaceView::PaintPieces() {
    if (pieces_.empty())
        return;
    QPainter painter(this);
    // Surface pixels are logical pixels. The scale factor is rounded to an integer at start-up,
    // and without smoothing every pixel becomes a whole block, so edges stay as sharp as drawn.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!overlay_)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    QImage image;
    if (surface_->Data())
        image = QImage(reinterpret_cast<const uchar*>(surface_->Data()), surface_->Width(), surface_->Height(),
                       qsizetype(surface_->Width()) * 4, QImage::Format_ARGB32_Premultiplied);
    // One copy per changed rectangle, not of their bounding box: each stays small enough
    // that Qt copies it on this thread instead of handing it to worker threads.
    for (const X11Framebuffer::Piece& piece : pieces_) {
        if (piece.area.isEmpty())
            continue;
        if (piece.fill)
            painter.fillRect(piece.area, QColor::fromRgba(piece.colour));
        else
            painter.drawImage(piece.area, image, piece.area);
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
    // Mapped, exposed or resized: with a framebuffer, what Qt would have painted is put by
    // this view.
    pieces_.clear();
    for (const QRect& r : event->region())
        AddPieces(r);
    if (framebuffer_)
        PutPieces();
    else
        PaintPieces();
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (label_)
        label_->setGeometry(rect());
}

}  // namespace platform::qt
