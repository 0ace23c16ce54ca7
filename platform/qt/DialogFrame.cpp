#include "platform/qt/DialogFrame.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/gdi/Gdi.h"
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

DialogFrame::DialogFrame(const platform::gdi::Surface* surface, bool verticalBar, bool horizontalBar, bool mayGrow,
                         Reports reports)
    : QWidget(nullptr, Qt::Window),
      client_(new SurfaceView(surface, false, this)),
      mayGrow_(mayGrow),
      reports_(std::move(reports)) {
    setFocusPolicy(Qt::NoFocus);
    if (verticalBar)
        vertical_ = InertScrollBar(Qt::Vertical, this);
    if (horizontalBar)
        horizontal_ = InertScrollBar(Qt::Horizontal, this);
}

void DialogFrame::Place(QRect place) {
    placing_ = true;
    // Size hints are all a desktop is told: a minimum for every frame, and for one that may
    // not grow the same maximum, which leaves it no resizing and no maximise.
    setMinimumSize(place.size());
    setMaximumSize(mayGrow_ ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : place.size());
    move(place.topLeft());
    resize(place.size());
    placing_ = false;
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
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (reports_.minimizedChanged)
        reports_.minimizedChanged(isMinimized());
    // A maximise may come after its new size.
    ReportPlace();
}

void DialogFrame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ReportPlace();
}

void DialogFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
    ReportPlace();
}

void DialogFrame::ReportPlace() {
    if (!placing_ && reports_.placed)
        reports_.placed(QRect(pos(), size()), isMaximized());
}

void DialogFrame::paintEvent(QPaintEvent*) {
    // Where the two scroll bars meet, the dialog's own background.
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
    const int extent = kScrollBarExtent;
    const int barsRight = width() - (vertical_ ? extent : 0);
    const int barsBottom = height() - (horizontal_ ? extent : 0);
    client_->setGeometry(0, 0, barsRight, barsBottom);
    if (vertical_)
        vertical_->setGeometry(barsRight, 0, extent, barsBottom);
    if (horizontal_)
        horizontal_->setGeometry(0, barsBottom, barsRight, extent);
}

}  // namespace platform::qt
