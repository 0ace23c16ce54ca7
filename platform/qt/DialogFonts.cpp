#include "platform/qt/DialogFonts.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace platform::qt {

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
    if (QFontInfo(result).family().compare(family, Qt::CaseInsensitive) != 0)
        result.setFamily(system.family());
    return result;
}

SIZE BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return SIZE{LONG((alphabet / 26 + 1) / 2), LONG(metrics.ascent() + metrics.descent())};
}

}  // namespace platform::qt
