// The yardstick of the measurements: the program a Qt developer would write for the same job,
// with nothing of Nimbrel behind it. A QDialog "physics simulation" with the dialog's controls
// where the dialog has them (sizes from dialog units, as bare_dialog converts them); OK or
// Enter starts ten discs of random radius 10..19 and colour in a gust of wind; a 100 ms
// precise timer moves them, update() asks for the areas they left and reached, and
// paintEvent paints discs and a blue wind arrow each, without antialiasing.
// Escape or Cancel ends it. compare.py times its timer handler (Stage::Tick) from outside,
// as it times the program's timer procedure.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "PlainDialogUnits.h"

namespace {

const QColor kBackground(212, 212, 212);
const QColor kWind(0, 0, 255);

struct Disc {
    QPointF position;
    QPointF previous;
    QPointF velocity{2.45, 3.45};
    double radius = 10;
    double mass = 350;
    QColor colour;
};

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

// One wind for all discs whose direction jumps at random every fifteenth use.
class Gust {
public:
    QPointF Force(const Disc& disc) {
        const double lengths = Length(direction_) * Length(disc.velocity);
        const double cosine = lengths > 0 ? QPointF::dotProduct(direction_, disc.velocity) / lengths : 0.0;
        const QPointF force = direction_ * disc.radius * 2.25 * (cosine - Length(disc.velocity)) * (-1.0 / disc.mass);
        if (++calls_ % 15 == 0) {
            direction_.setX(std::rand() % 2 == 0 ? 1.3 + std::rand() % 5 : -4.5 - std::rand() % 5);
            direction_.setY(std::rand() % 2 == 0 ? 3.67 + std::rand() % 5 : -3.67 - std::rand() % 5);
        }
        return force;
    }
    QPointF Direction() const { return direction_; }

private:
    QPointF direction_{1.0, 1.0};
    int calls_ = 0;
};

// The arrow's tip: 15 pixels from the centre, along the wind.
QPointF Tip(QPointF from, QPointF direction) {
    const double length = Length(direction);
    return length > 0 ? from + direction * (15.0 / length) : from;
}

// Everything a disc and its arrow cover, with a pixel to spare for rounding.
QRect Extent(QPointF centre, double radius, QPointF direction) {
    const QRectF disc(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    const QPointF tip = Tip(centre, direction);
    const QRectF arrow = QRectF(centre, tip).normalized() | QRectF(tip - QPointF(6, 6), QSizeF(12, 12));
    return (disc | arrow).toAlignedRect().adjusted(-1, -1, 1, 1);
}

class Stage : public QWidget {
public:
    explicit Stage(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &Stage::Tick);
    }

    // Ten new discs; the timer restarts its period, as setting it again does in the program.
    void Start() {
        QRegion left;
        for (const Disc& disc : discs_)
            left += Extent(disc.position, disc.radius, gust_.Direction());
        update(left);
        discs_.assign(10, Disc{});
        for (Disc& disc : discs_) {
            disc.radius = std::rand() % 10 + 10;
            const int red = std::rand() % 256, green = std::rand() % 256, blue = std::rand() % 256;
            disc.colour = QColor(red, green, blue);
            disc.mass = std::rand() % 20 + 350;
            const double y = std::rand() % 200;
            disc.position = disc.previous = QPointF(std::rand() % 400, y);
        }
        last_ = std::chrono::steady_clock::now();
        timer_.start(100);
    }


protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), kBackground);
        const QPointF wind = gust_.Direction();
        for (const Disc& disc : discs_) {
            if (!event->rect().intersects(Extent(disc.position, disc.radius, wind)))
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(disc.colour);
            painter.drawEllipse(disc.position, disc.radius, disc.radius);
            const QPointF tip = Tip(disc.position, wind);
            painter.setPen(kWind);
            painter.drawLine(disc.position, tip);
            painter.setBrush(kWind);
            painter.drawEllipse(tip, 6.0, 6.0);
        }
    }

private:
    // A function of its own, never inlined: the measurement probes its entry and return.
    [[gnu::noinline]] void Tick() {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double, std::milli>(now - last_).count() / 100.0;
        last_ = now;
        const QPointF windBefore = gust_.Direction();
        for (Disc& disc : discs_) {
            const QPointF force = gust_.Force(disc);
            disc.velocity += force * dt;
            disc.previous = disc.position;
            disc.position += disc.velocity * dt;
            update(Extent(disc.previous, disc.radius, windBefore) | Extent(disc.position, disc.radius, gust_.Direction()));
        }
    }

    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    Gust gust_;
    std::vector<Disc> discs_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::srand(unsigned(std::time(nullptr)));

    const PlainDialogUnits units;

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("physics simulation"));
    dialog.setFont(units.Font());
    dialog.setFixedSize(units.Rect(0, 0, 574, 359).size());

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    ok->setGeometry(units.Rect(192, 7, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setGeometry(units.Rect(193, 25, 50, 14));
    (new QLabel(QStringLiteral("WIND FORCE"), &dialog))->setGeometry(units.Rect(12, 7, 51, 8));
    (new QLineEdit(&dialog))->setGeometry(units.Rect(367, 7, 88, 14));
    auto* stage = new Stage(&dialog);
    stage->setGeometry(units.Rect(6, 46, 550, 297));
    auto* slider = new QSlider(Qt::Horizontal, &dialog);
    slider->setRange(0, 100);
    slider->setGeometry(units.Rect(13, 23, 100, 15));

    QObject::connect(ok, &QPushButton::clicked, stage, &Stage::Start);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    dialog.show();
    ok->setFocus();
    dialog.exec();
    return 0;
}
