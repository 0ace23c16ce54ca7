/*
 * Paints the application icon at several sizes and checks the image against the design it was made
 * from, then against the program's own palette images. Both tests turn a painted pixel into the
 * closest design colour, which makes antialiased pixels comparable. The first probes chosen points
 * given in design units, and the second counts agreeing pixels over the whole image.
 */
#include "packaging/IconPainting.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/AppIconDesign.h"
#include "app/Resource.h"
#include "platform/user/Resources.h"

namespace {

const app::IconDesign& kDesign = app::kAppIconDesign;

// The colours the design uses, to tell which shape an antialiased pixel mostly belongs to.
std::vector<COLORREF> DesignColours() {
    std::vector<COLORREF> colours = {kDesign.frameColour, kDesign.stageColour, kDesign.tip.colour};
    for (const app::IconDisc& body : kDesign.bodies)
        colours.push_back(body.colour);
    return colours;
}

// Sum of the three channel differences, from 0 to 765. Alpha is left out, so callers check it
// separately.
int Distance(QRgb pixel, COLORREF colour) {
    return std::abs(qRed(pixel) - GetRValue(colour)) + std::abs(qGreen(pixel) - GetGValue(colour)) +
           std::abs(qBlue(pixel) - GetBValue(colour));
}

COLORREF NearestDesignColour(QRgb pixel) {
    COLORREF best = CLR_INVALID;
    int bestDistance = INT_MAX;
    // On a tie the colour listed first wins. The list has at least three entries and no distance
    // reaches INT_MAX, so CLR_INVALID is not returned.
    for (COLORREF c : DesignColours())
        if (const int d = Distance(pixel, c); d < bestDistance)
            bestDistance = d, best = c;
    return best;
}

// The pixel under a point of the design, in units.
QRgb At(const QImage& image, double x, double y) {
    // Pixels per design unit. With a side of 32, a 16 pixel icon has scale 0.5 and the point (16,
    // 0.25) falls on pixel (8, 0). Points must lie inside the side, or the pixel lookup goes out
    // of range.
    const double scale = image.width() / kDesign.side;
    return image.pixel(int(x * scale), int(y * scale));
}

class IconPaintingAtEverySize : public testing::TestWithParam<int> {};

TEST_P(IconPaintingAtEverySize, DrawsEveryShapeOfTheDesign) {
    const int size = GetParam();
    // ARGB32 is not premultiplied, so the channels can be compared with the design colours
    // directly.
    const QImage image = packaging::PaintIcon(kDesign, size).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.width(), size);
    ASSERT_EQ(image.height(), size);

    // The corner pixels lie mostly outside the rounded outline.
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 128);
    EXPECT_LT(qAlpha(image.pixel(size - 1, 0)), 128);
    EXPECT_LT(qAlpha(image.pixel(size - 1, size - 1)), 128);
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);

    struct Probe {
        const char* what;
        app::IconPoint at;
        COLORREF colour;
    };
    // Halfway between the shaft's ends, so the probe stays on the line if the design moves them.
    const app::IconPoint mid = {(kDesign.shaftFrom.x + kDesign.shaftTo.x) / 2,
                                (kDesign.shaftFrom.y + kDesign.shaftTo.y) / 2};
    const Probe probes[] = {
        {"frame, middle of the top edge", {16, 0.25}, kDesign.frameColour},
        {"frame, middle of the left edge", {0.25, 16}, kDesign.frameColour},
        {"stage, lower left", {5, 27}, kDesign.stageColour},
        {"stage, upper right", {28, 20}, kDesign.stageColour},
        {"first body", kDesign.bodies[0].centre, kDesign.bodies[0].colour},
        {"second body", kDesign.bodies[1].centre, kDesign.bodies[1].colour},
        // The arrow starts at the third body's centre; look to its left.
        {"third body", {kDesign.bodies[2].centre.x - 3.5, kDesign.bodies[2].centre.y}, kDesign.bodies[2].colour},
        {"arrow shaft", mid, kDesign.tip.colour},
        {"arrow tip", kDesign.tip.centre, kDesign.tip.colour},
    };
    for (const Probe& p : probes) {
        // A pixel at size 16 covers two units each way and can mix two shapes, so the nearest
        // colour is compared, not the exact one.
        const QRgb pixel = At(image, p.at.x, p.at.y);
        EXPECT_EQ(NearestDesignColour(pixel), p.colour) << p.what << " at " << size << " pixels";
        EXPECT_EQ(qAlpha(pixel), 255) << p.what;
    }
}

INSTANTIATE_TEST_SUITE_P(IconThemeSizes, IconPaintingAtEverySize, testing::Values(16, 24, 32, 48, 64, 128, 256));

// The desktop's icon and the program's own 16-colour images are the same picture: apart
// from antialiased edges, every pixel agrees.
class IconPaintingAgreesWithTheProgramsImage : public testing::TestWithParam<int> {};

TEST_P(IconPaintingAgreesWithTheProgramsImage, PixelForPixel) {
    const int size = GetParam();
    const platform::IconImage* own = platform::FindIconImage(IDR_MAINFRAME, size);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->width, size);
    const QImage painted = packaging::PaintIcon(kDesign, size).convertToFormat(QImage::Format_ARGB32);

    int agree = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Mask and colour indices are both stored row by row from the top, so one index serves
            // both.
            const std::size_t at = std::size_t(y) * std::size_t(size) + std::size_t(x);
            const QRgb pixel = painted.pixel(x, y);
            // The mask is all or nothing, so the painted alpha is split at 128. An opaque pixel
            // must also match in colour, looked up through the palette.
            if (own->transparent[at])
                agree += qAlpha(pixel) < 128;
            else
                agree += qAlpha(pixel) >= 128 && NearestDesignColour(pixel) == own->palette[own->indices[at]];
        }
    // Integer division gives 230 of 256 pixels at size 16 and 921 of 1024 at size 32, leaving 26
    // and 103 for the edges.
    EXPECT_GE(agree, size * size * 9 / 10) << agree << " of " << size * size << " pixels agree";
}

// A size added here needs a program image of exactly that width, or the assertions above stop the
// test.
INSTANTIATE_TEST_SUITE_P(ProgramSizes, IconPaintingAgreesWithTheProgramsImage, testing::Values(16, 32));

}  // namespace
