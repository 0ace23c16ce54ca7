// The simulation dialog's font and dialog units on plain Qt, for the programs that rebuild
// its window without the program: "MS Sans Serif" 8 pt, or the system's sans-serif where
// that face is missing, and base units from the font's average character width and its
// height, converted as the dialog manager converts them. Build one after QApplication.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <QString>

class PlainDialogUnits {
public:
    PlainDialogUnits() : font_(QStringLiteral("MS Sans Serif")) {
        font_.setPointSize(8);
        if (QFontInfo(font_).family().compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) != 0)
            font_.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        const QFontMetrics metrics(font_);
        baseX_ = (metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26 +
                  1) / 2;
        baseY_ = metrics.ascent() + metrics.descent();
    }

    const QFont& Font() const { return font_; }

    // A rectangle of the template, in dialog units, in pixels.
    QRect Rect(int x, int y, int width, int height) const {
        return QRect((x * baseX_ + 2) / 4, (y * baseY_ + 4) / 8, (width * baseX_ + 2) / 4, (height * baseY_ + 4) / 8);
    }

private:
    QFont font_;
    int baseX_ = 0;
    int baseY_ = 0;
};
