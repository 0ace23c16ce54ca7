#include "platform/qt/DialogFonts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace platform::qt {

namespace {

// The classic dialog face, whose 8 pt has the base units 6 x 13 at 96 dpi.
bool IsClassicDialogFace(const DialogFont& font) {
    const QString face = QString::fromStdWString(font.typeface);
    return font.pointSize == 8 && (face.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
                                   face.compare(QStringLiteral("MS Shell Dlg"), Qt::CaseInsensitive) == 0);
}

// The pixel size of `family` whose base units come closest to the classic 6 x 13, never
// wider: text then fits the controls laid out for the classic face.
QFont ClosestToClassic(const QString& family) {
    QFont best(family);
    int bestScore = INT_MAX;
    for (int pixels = 8; pixels <= 16; ++pixels) {
        QFont candidate(family);
        candidate.setPixelSize(pixels);
        const SIZE units = BaseUnitsOf(candidate);
        const int score = (units.cx > kClassicBaseUnits.cx ? 100 : 0) +
                          4 * std::abs(int(units.cx - kClassicBaseUnits.cx)) +
                          std::abs(int(units.cy - kClassicBaseUnits.cy));
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace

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

SIZE BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return SIZE{LONG((alphabet / 26 + 1) / 2), LONG(metrics.ascent() + metrics.descent())};
}

}  // namespace platform::qt
