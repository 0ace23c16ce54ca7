/*
 * Paints the icon in the design's own units and lets the painter's scale turn them into pixels.
 * Later shapes cover earlier ones: frame, stage, bodies, then the arrow's shaft and tip. The pen
 * stays off except for the shaft, so the other shapes are pure fills without an outline.
 */
#include "packaging/IconPainting.h"

#include <algorithm>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace packaging {
namespace {

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPointF Point(app::IconPoint p) { return {p.x, p.y}; }

void FillDisc(QPainter& painter, const app::IconDisc& disc) {
    painter.setBrush(Colour(disc.colour));
    painter.drawEllipse(Point(disc.centre), disc.radius, disc.radius);
}

}  // namespace

QImage PaintIcon(const app::IconDesign& design, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = size / design.side;
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    // A line is never thinner than its width in pixels at the design's own size.
    const auto lineWidth = [&](double units) { return std::max(units, units / scale); };

    const double frame = lineWidth(design.frameWidth);
    painter.setBrush(Colour(design.frameColour));
    // The frame is a full square in its colour; the stage painted over it leaves just the border
    // showing.
    painter.drawRoundedRect(QRectF(0, 0, design.side, design.side), design.cornerRadius, design.cornerRadius);
    painter.setBrush(Colour(design.stageColour));
    // Less the frame's width, the inner corners share their centres with the outer ones. A frame
    // wider than the radius gives square corners, not a negative radius.
    const double inner = std::max(design.cornerRadius - frame, 0.0);
    painter.drawRoundedRect(QRectF(frame, frame, design.side - 2 * frame, design.side - 2 * frame), inner, inner);

    for (const app::IconDisc& body : design.bodies)
        FillDisc(painter, body);

    painter.setPen(QPen(Colour(design.tip.colour), lineWidth(design.shaftWidth), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(Point(design.shaftFrom), Point(design.shaftTo));
    painter.setPen(Qt::NoPen);
    // Set after the shaft, so it cuts off only the part of the tip's disc below tipBottom.
    painter.setClipRect(QRectF(0, 0, design.side, design.tipBottom));
    FillDisc(painter, design.tip);
    return image;
}

}  // namespace packaging
