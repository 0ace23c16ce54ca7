#include "platform/qt/DialogFrame.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "platform/gdi/Gdi.h"
#include "platform/qt/SurfaceView.h"
#include "platform/gdi/Surface.h"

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

DialogFrame::DialogFrame(const platform::gdi::Surface* surface, bool verticalBar, bool horizontalBar, Reports reports)
    : QWidget(nullptr, Qt::Window), client_(new SurfaceView(surface, false, this)), reports_(std::move(reports)) {
    setFocusPolicy(Qt::NoFocus);
    if (verticalBar)
        vertical_ = InertScrollBar(Qt::Vertical, this);
    if (horizontalBar)
        horizontal_ = InertScrollBar(Qt::Horizontal, this);
}

QSize DialogFrame::FrameSizeFor(QSize client) const {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return client + QSize(vertical_ ? extent : 0, horizontal_ ? extent : 0);
}

void DialogFrame::SetClientSize(QSize size) {
    client_->setFixedSize(size);
    resize(FrameSizeFor(size));
    Layout();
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

void DialogFrame::Layout() {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int barsRight = width() - (vertical_ ? extent : 0);
    const int barsBottom = height() - (horizontal_ ? extent : 0);
    client_->move(0, 0);
    if (vertical_)
        vertical_->setGeometry(barsRight, 0, extent, barsBottom);
    if (horizontal_)
        horizontal_->setGeometry(0, barsBottom, barsRight, extent);
}

}  // namespace platform::qt
