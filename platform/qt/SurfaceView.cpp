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
#include "platform/qt/X11Presenter.h"
#include "platform/qt/X11SharedPixels.h"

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

bool SurfaceView::PresentDirectly(std::shared_ptr<X11SharedPixels> shared) {
    if (overlay_ || presenter_)
        return Direct();
    for (const QObject* child : children())
        if (child->isWidgetType())
            return false;
    if (!X11Presenter::MayServe(*this))
        return false;
    // A window of its own, and no other: the dialog's window and the other controls stay
    // as Qt draws them.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    presenter_ = X11Presenter::For(*this);
    if (presenter_)
        shared_ = std::move(shared);
    // Qt neither paints this widget into the backing store nor clears it; its paint
    // events come here, and the pixels go to the window from here.
    setAttribute(Qt::WA_PaintOnScreen, Direct());
    return Direct();
}

void SurfaceView::StopPresentingDirectly() {
    if (!presenter_)
        return;
    presenter_.reset();
    shared_.reset();
    scratch_ = {};
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

void SurfaceView::Show(const platform::DirtyRegion& area) {
    if (!presenter_) {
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
    const Sources sources = PutSources();
    for (const RECT& r : area)
        Put(ToQRect(r), sources);
    presenter_->Flush();
}

QPaintEngine* SurfaceView::paintEngine() const { return presenter_ ? nullptr : QWidget::paintEngine(); }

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

SurfaceView::Sources SurfaceView::PutSources() const {
    Sources sources{EdgeColours(), 0, edge_ == Edge::None ? rect() : rect().adjusted(1, 1, -1, -1)};
    if (shared_ && surface_ && X11Presenter::FitsShared(surface_->Width(), surface_->Height()))
        sources.segment = shared_->SegmentOf(surface_->Data());
    return sources;
}

template <typename F>
void SurfaceView::ForEachRowRun(const QRect& area, F f) const {
    for (int top = area.top(); top <= area.bottom();) {
        const bool held = surface_->RowHeld(top);
        int bottom = top;
        while (bottom < area.bottom() && surface_->RowHeld(bottom + 1) == held)
            ++bottom;
        f(QRect(area.left(), top, area.width(), bottom + 1 - top), held);
        top = bottom + 1;
    }
}

void SurfaceView::Put(const QRect& rect, const Sources& sources) {
    const QRect area = rect & this->rect();
    if (area.isEmpty() || !surface_ || surface_->Width() <= 0 || surface_->Height() <= 0)
        return;
    const QRect surfaceRect(0, 0, surface_->Width(), surface_->Height());
    const QRect pixels = area & sources.inside & surfaceRect;
    ForEachRowRun(pixels, [&](const QRect& run, bool held) {
        if (!held) {
            presenter_->Fill(run, surface_->UniformColour());
        } else if (sources.segment) {
            // The surface changes under a put that the server has yet to read only where a
            // later put covers it again, so the window ends as the surface is, with nothing
            // waited for.
            presenter_->PutShared(run, sources.segment, surface_->Width(), surface_->Height());
        } else {
            PutCopied(run);
        }
    });
    // Past the surface (only while a resize is under way) its last pixel, as the repaint shows.
    const QRect inside = area & sources.inside;
    if (!surfaceRect.contains(inside)) {
        const std::uint32_t beyond = surface_->At(surface_->Width() - 1, surface_->Height() - 1);
        for (const QRect& r : QRegion(inside).subtracted(surfaceRect))
            presenter_->Fill(r, beyond);
    }
    if (edge_ != Edge::None && inside != area) {
        // As the repaint draws it: top and left dark, then bottom and right light over them.
        const QRect box = this->rect();
        const auto [dark, light] = sources.edge;
        presenter_->Fill(area & QRect(box.left(), box.top(), box.width(), 1), dark);
        presenter_->Fill(area & QRect(box.left(), box.top(), 1, box.height()), dark);
        presenter_->Fill(area & QRect(box.left(), box.bottom(), box.width(), 1), light);
        presenter_->Fill(area & QRect(box.right(), box.top(), 1, box.height()), light);
    }
}

void SurfaceView::PutCopied(const QRect& area) {
    // In bands of a few rows: a whole-area repaint needs no whole-area copy.
    constexpr std::size_t kBandPixels = 16 * 1024;
    const int width = area.width();
    const int bandRows = int(std::max<std::size_t>(1, kBandPixels / std::size_t(width)));
    scratch_.resize(std::size_t(width) * std::size_t(std::min(bandRows, area.height())));
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const QRect band(area.left(), top, width, std::min(bandRows, area.bottom() + 1 - top));
        std::uint32_t* out = scratch_.data();
        for (int y = band.top(); y <= band.bottom(); ++y, out += width) {
            const std::uint32_t* row = surface_->Row(y) + band.left();
            std::copy(row, row + width, out);
        }
        presenter_->Put(band, scratch_.data());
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
    if (presenter_) {
        // Mapped, exposed or resized: what Qt would have painted, put by this view.
        const Sources sources = PutSources();
        for (const QRect& r : event->region())
            Put(r, sources);
        presenter_->Flush();
        return;
    }
    if (!surface_ || surface_->Width() <= 0 || surface_->Height() <= 0)
        return;
    QPainter painter(this);
    const QRegion& region = event->region();
    const QRect surfaceRect(0, 0, surface_->Width(), surface_->Height());
    const QImage image(reinterpret_cast<const uchar*>(surface_->Data()), surface_->Width(), surface_->Height(),
                       qsizetype(surface_->Width()) * 4, QImage::Format_ARGB32_Premultiplied);
    // Surface pixels are logical pixels. The scale factor is rounded to an integer at start-up,
    // and without smoothing every pixel becomes a whole block, so edges stay as sharp as drawn.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!overlay_)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Rows nothing has written into are one colour, and for an overlay usually none at all.
    const QColor uniform = QColor::fromRgba(surface_->UniformColour());
    const bool paintUniform = !overlay_ || uniform.alpha() != 0;
    // One copy per changed rectangle, not of their bounding box: each stays small enough
    // that Qt copies it on this thread instead of handing it to worker threads.
    for (const QRect& r : region)
        ForEachRowRun(r & surfaceRect, [&](const QRect& run, bool held) {
            if (held)
                painter.drawImage(run, image, run);
            else if (paintUniform)
                painter.fillRect(run, uniform);
        });
    // Only while a resize is under way can the widget outgrow its surface: show the
    // surface's last pixel there rather than whatever was below.
    if (!overlay_ && !surfaceRect.contains(event->rect())) {
        const QRegion rest = region - QRegion(surfaceRect);
        const QColor colour = QColor::fromRgba(surface_->At(surface_->Width() - 1, surface_->Height() - 1));
        for (const QRect& r : rest)
            painter.fillRect(r, colour);
    }
    PaintEdge(painter, region);
}

void SurfaceView::PaintEdge(QPainter& painter, const QRegion& region) {
    const QRect box = rect();  // right() and bottom() are the last pixels
    // The edge lies on the outermost pixels; a tick's small rectangles seldom reach them.
    const QRect painted = region.boundingRect();
    const bool reachesEdge = painted.left() <= box.left() || painted.top() <= box.top() ||
                             painted.right() >= box.right() || painted.bottom() >= box.bottom();
    if (edge_ != Edge::None && reachesEdge) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const auto [dark, light] = EdgeColours();
        painter.setPen(QColor::fromRgba(dark));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(QColor::fromRgba(light));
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
