// The simulation dialog's window and controls on plain Qt: the same sizes (dialog units
// converted with the same font's base units), the same widgets, scroll bars and window
// flags, with nothing of the program behind them. Escape closes it.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QWidget>

#include "PlainDialogUnits.h"

namespace {

class Area : public QWidget {
public:
    Area(QSize size, QWidget* parent) : QWidget(parent), image_(size, QImage::Format_ARGB32_Premultiplied) {
        // A new QImage holds uninitialised pixels, so it is filled before the first paint.
        image_.fill(QColor(240, 240, 240));
        // Qt then skips erasing the background. This relies on the image covering the widget, so
        // each Area needs a geometry of the size it was built with.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

class Frame : public QWidget {
public:
    Frame() : QWidget(nullptr, Qt::Window) {}

protected:
    // Gets the keys that the focused child and the widgets between ignore. Keys other than Escape
    // end here, as the base handler is not called.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            QApplication::quit();
    }
};

}  // namespace

int main(int, char**) {
    // QApplication keeps references to argc and argv, so both must outlive it. The real command
    // line is not passed on.
    static char name[] = "bare_dialog";
    static char* qtArgv[] = {name, nullptr};
    static int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);

    const PlainDialogUnits units;

    Frame frame;
    // CustomizeWindowHint drops the default decorations, leaving just the hints listed.
    frame.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowStaysOnTopHint);
    frame.setWindowTitle(QStringLiteral("bare dialog"));
    frame.setFont(units.Font());
    // The size without scroll bars, which are added outside it.
    const QSize client = units.Rect(0, 0, 574, 359).size();
    auto* area = new Area(client, &frame);
    area->setGeometry(QRect(QPoint(0, 0), client));
    const int extent = frame.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    (new QScrollBar(Qt::Vertical, &frame))->setGeometry(client.width(), 0, extent, client.height());
    (new QScrollBar(Qt::Horizontal, &frame))->setGeometry(0, client.height(), client.width(), extent);
    // One extent more each way makes room for both bars; the square where they would meet stays
    // bare.
    frame.resize(client + QSize(extent, extent));

    auto* ok = new QPushButton(QStringLiteral("OK"), area);
    ok->setDefault(true);
    ok->setGeometry(units.Rect(192, 7, 50, 14));
    (new QPushButton(QStringLiteral("Cancel"), area))->setGeometry(units.Rect(193, 25, 50, 14));
    (new QLabel(QStringLiteral("WIND FORCE"), area))->setGeometry(units.Rect(12, 7, 51, 8));
    (new QLineEdit(area))->setGeometry(units.Rect(367, 7, 88, 14));
    // With base units 6 and 13, for example, this is x 9, y 75, 825 by 483 pixels, relative to
    // area.
    const QRect stageRect = units.Rect(6, 46, 550, 297);
    (new Area(stageRect.size(), area))->setGeometry(stageRect);
    auto* slider = new QSlider(Qt::Horizontal, area);
    slider->setRange(0, 100);
    slider->setGeometry(units.Rect(13, 23, 100, 15));

    frame.show();
    ok->setFocus();
    return application.exec();
}
