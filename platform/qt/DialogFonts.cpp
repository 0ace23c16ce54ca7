#include "platform/qt/DialogFonts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

namespace platform::qt {

namespace {

// The classic dialog face, whose 8 pt has the base units 6 x 13 at 96 dpi.
bool IsClassicDialogFace(const DialogFont& font) {
    const QString face = QString::fromStdWString(font.typeface);
    return font.pointSize == 8 && (face.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
                                   face.compare(QStringLiteral("MS Shell Dlg"), Qt::CaseInsensitive) == 0);
}

// A font's base units, each on its own: the height costs a font engine, the width also the
// advances of 52 glyphs, which is most of the time the search below takes.
LONG BaseHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return LONG(metrics.ascent() + metrics.descent());
}

LONG BaseWidth(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return LONG((alphabet / 26 + 1) / 2);
}

// The pixel size of `family` whose base units come closest to the classic 6 x 13, never
// wider: text then fits the controls laid out for the classic face.
QFont ClosestToClassic(const QString& family) {
    std::map<int, QFont> fonts;
    const auto font = [&](int pixels) -> const QFont& {
        auto [it, added] = fonts.try_emplace(pixels, family);
        if (added)
            it->second.setPixelSize(pixels);
        return it->second;
    };
    // Every size's height from one loaded face, resized (from the middle size, which the
    // search measures across anyway for common faces): a font resolved per size costs a
    // fontconfig match and a font engine each, most of what start-up spends on fonts.
    QRawFont resized = QFontDatabase::isSmoothlyScalable(family) ? QRawFont::fromFont(font(12)) : QRawFont();
    const int pixels = ClosestToClassicSize(
        8, 16,
        [&](int p) -> std::optional<LONG> {
            resized.setPixelSize(p);
            if (!resized.isValid())
                return std::nullopt;
            return LONG(qRound(resized.ascent()) + qRound(resized.descent()));
        },
        [&](int p) { return BaseHeight(font(p)); }, [&](int p) { return BaseWidth(font(p)); });
    return font(pixels);
}

}  // namespace

int ClassicDistance(SIZE units) {
    return (units.cx > kClassicBaseUnits.cx ? 100 : 0) + 4 * std::abs(int(units.cx - kClassicBaseUnits.cx)) +
           std::abs(int(units.cy - kClassicBaseUnits.cy));
}

int ClosestToClassicSize(int smallest, int largest, const std::function<LONG(int)>& height,
                         const std::function<LONG(int)>& width) {
    // The height alone bounds a size's distance from below, so sizes are tried nearest
    // height first, and a size is measured across only while it could still win.
    struct Candidate {
        int pixels;
        LONG height;
        int bound;
    };
    std::vector<Candidate> candidates;
    for (int p = smallest; p <= largest; ++p) {
        const LONG h = height(p);
        candidates.push_back({p, h, std::abs(int(h - kClassicBaseUnits.cy))});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.bound < b.bound; });
    int best = smallest;
    int bestDistance = INT_MAX;
    for (const Candidate& c : candidates) {
        // Of equal distances the smallest size wins.
        if (c.bound > bestDistance || (c.bound == bestDistance && c.pixels > best))
            continue;
        const int distance = ClassicDistance(SIZE{width(c.pixels), c.height});
        if (distance < bestDistance || (distance == bestDistance && c.pixels < best)) {
            best = c.pixels;
            bestDistance = distance;
        }
    }
    return best;
}

int ClosestToClassicSize(int smallest, int largest, const std::function<std::optional<LONG>(int)>& quickHeight,
                         const std::function<LONG(int)>& height, const std::function<LONG(int)>& width) {
    std::map<int, LONG> quick;
    bool agrees = true;
    const int pixels = ClosestToClassicSize(
        smallest, largest,
        [&](int p) {
            const std::optional<LONG> h = agrees ? quickHeight(p) : std::nullopt;
            agrees = h.has_value();
            return quick[p] = h.value_or(0);
        },
        [&](int p) {
            agrees = agrees && height(p) == quick[p];
            return width(p);
        });
    return agrees ? pixels : ClosestToClassicSize(smallest, largest, height, width);
}

QFont DialogQFont(const DialogFont& font) {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.typeface.empty())
        return system;
    const QString family = QString::fromStdWString(font.typeface);
    QFont result(family);
    result.setPointSize(font.pointSize > 0 ? font.pointSize : 8);
    if (font.weight > 0)
        result.setWeight(QFont::Weight(std::clamp(font.weight, 100, 900)));
    result.setItalic(font.italic);
    // fontconfig always finds something; only a face of the requested name counts.
    if (QFontInfo(result).family().compare(family, Qt::CaseInsensitive) != 0) {
        if (IsClassicDialogFace(font) && !font.italic && font.weight <= 400)
            return ClosestToClassic(system.family());
        result.setFamily(system.family());
    }
    return result;
}

SIZE DialogLayoutUnits(const DialogFont& font, const QFont& shown) {
    const QString family = QString::fromStdWString(font.typeface);
    if (IsClassicDialogFace(font) && QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) != 0)
        return kClassicBaseUnits;
    return BaseUnitsOf(shown);
}

SIZE BaseUnitsOf(const QFont& font) { return SIZE{BaseWidth(font), BaseHeight(font)}; }

}  // namespace platform::qt
