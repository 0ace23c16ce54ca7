#include "platform/qt/DialogFrame.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

#include "platform/gdi/Gdi.h"
#include "platform/qt/SizingBorder.h"
#include "platform/qt/SurfaceView.h"
#include "platform/gdi/Surface.h"
#include "platform/user/Backend.h"

namespace platform::qt {
namespace {

QScrollBar* InertScrollBar(Qt::Orientation orientation, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setRange(0, 100);
    // Nobody answers the scroll messages, so the thumb goes back to where it was.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
        if (value != 0 && !bar->isSliderDown())
            bar->setValue(0);
    });
    QObject::connect(bar, &QScrollBar::sliderReleased, bar, [bar] { bar->setValue(0); });
    return bar;
}

}  // namespace

DialogFrame::DialogFrame(const platform::gdi::Surface* surface, bool verticalBar, bool horizontalBar,
                         bool sizingBorder, Reports reports)
    : QWidget(nullptr, Qt::Window),
      client_(new SurfaceView(surface, false, this)),
      sizingBorder_(sizingBorder),
      reports_(std::move(reports)) {
    setFocusPolicy(Qt::NoFocus);
    if (verticalBar)
        vertical_ = InertScrollBar(Qt::Vertical, this);
    if (horizontalBar)
        horizontal_ = InertScrollBar(Qt::Horizontal, this);
    if (!sizingBorder_) {
        sizeBack_ = new QTimer(this);
        sizeBack_->setSingleShot(true);
        sizeBack_->setInterval(kSizeBackAfterMs);
        QObject::connect(sizeBack_, &QTimer::timeout, this, [this] { TakeSizeBack(); });
    }
}

void DialogFrame::SetWindowSize(QSize size) {
    const QSize bars(vertical_ ? kScrollBarExtent : 0, horizontal_ ? kScrollBarExtent : 0);
    client_->setFixedSize((size - bars).expandedTo(QSize(0, 0)));
    size_ = size;
    // No smaller, wherever the desktop asks from; for larger, see resizeEvent.
    if (!sizingBorder_)
        setMinimumSize(size);
    resize(size);
    Layout();
}

void DialogFrame::TakeSizeBack() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    if (size() != size_ && !size_.isEmpty())
        resize(size_);
}

void DialogFrame::closeEvent(QCloseEvent* event) {
    // The program decides whether the window goes.
    event->ignore();
    if (reports_.closeRequested)
        reports_.closeRequested();
}

void DialogFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && reports_.minimizedChanged)
        reports_.minimizedChanged(isMinimized());
}

void DialogFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
    // A frame without a sizing border keeps its size: the X11 window manager is told so,
    // but on Wayland the toolkit's own title bar offers a corner to drag, and a maximum
    // size would break maximising. So a size from the desktop stands only until it is
    // known not to be a maximise (the new state arrives after the new size).
    if (sizeBack_ && size() != size_)
        sizeBack_->start();
}

void DialogFrame::paintEvent(QPaintEvent*) {
    // Beyond the client area (a maximised frame) the dialog's own background continues.
    const platform::gdi::Surface* surface = client_->Surface();
    if (!surface || surface->Width() <= 0 || surface->Height() <= 0)
        return;
    const std::uint32_t corner = surface->At(surface->Width() - 1, surface->Height() - 1);
    QPainter painter(this);
    const QRegion rest = QRegion(rect()) - QRegion(client_->geometry());
    for (const QRect& r : rest)
        painter.fillRect(r, QColor::fromRgba(corner));
}

void DialogFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The native window exists by now and is mapped just after this: the desktop reads
    // the hint when it maps it.
    if (!sizingBorder_ && !isMaximized())
        RemoveSizingBorder(*this);
}

void DialogFrame::Layout() {
    const int extent = kScrollBarExtent;
    const int barsRight = width() - (vertical_ ? extent : 0);
    const int barsBottom = height() - (horizontal_ ? extent : 0);
    client_->move(0, 0);
    if (vertical_)
        vertical_->setGeometry(barsRight, 0, extent, barsBottom);
    if (horizontal_)
        horizontal_->setGeometry(0, barsBottom, barsRight, extent);
}

}  // namespace platform::qt
