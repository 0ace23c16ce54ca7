// The dialog face's stand-in: the pixel size nearest the classic base units, found without
// measuring every size across.
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/qt/DialogFonts.h"

namespace qt_test {
namespace {

using platform::qt::BaseUnitsOf;
using platform::qt::ClassicDistance;
using platform::qt::ClosestToClassicSize;

// The nearest size by measuring every one, the smallest of equals.
int EverySize(const std::vector<SIZE>& units, int smallest) {
    int best = smallest;
    int bestDistance = INT_MAX;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int distance = ClassicDistance(units[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = smallest + int(i);
        }
    }
    return best;
}

struct Measured {
    int size = 0;
    std::set<int> widthsAsked;
};

Measured Search(const std::vector<SIZE>& units, int smallest) {
    Measured out;
    const int largest = smallest + int(units.size()) - 1;
    out.size = ClosestToClassicSize(
        smallest, largest, [&](int p) { return units.at(std::size_t(p - smallest)).cy; },
        [&](int p) {
            out.widthsAsked.insert(p);
            return units.at(std::size_t(p - smallest)).cx;
        });
    return out;
}

TEST(DialogFonts, AnyWiderIsFartherThanEveryNarrowerAndWidthCountsFourTimesHeight) {
    struct Case {
        SIZE units;
        int distance;
    };
    const Case cases[] = {{{6, 13}, 0}, {{7, 13}, 104}, {{5, 11}, 6}, {{6, 15}, 2}, {{2, 20}, 23}, {{8, 12}, 109}};
    for (const Case& k : cases)
        EXPECT_EQ(ClassicDistance(k.units), k.distance) << k.units.cx << " x " << k.units.cy;
}

TEST(DialogFonts, TheSearchFindsWhatMeasuringEverySizeFinds) {
    // Fonts whose metrics grow with the size, and ones that do not (hinting can make a size
    // narrower or shorter than the one below), with many equal distances.
    std::mt19937 random(7);
    for (int round = 0; round < 5000; ++round) {
        std::vector<SIZE> units(9);
        LONG cx = LONG(random() % 6 + 2), cy = LONG(random() % 8 + 6);
        const bool growing = round % 2 == 0;
        for (SIZE& u : units) {
            if (growing) {
                cx += LONG(random() % 2);
                cy += LONG(random() % 3);
            } else {
                cx = LONG(random() % 6 + 3);
                cy = LONG(random() % 10 + 8);
            }
            u = SIZE{cx, cy};
        }
        SCOPED_TRACE(round);
        EXPECT_EQ(Search(units, 8).size, EverySize(units, 8));
    }
}

struct QuickSearch {
    int size = 0;
    std::set<int> heightsAsked;
    std::set<int> widthsAsked;
};

// The search with quick heights that are the true ones except at `odd`, where they are
// `oddHeight` (nothing: the quick way cannot tell).
QuickSearch Quick(const std::vector<SIZE>& units, int odd, std::optional<LONG> oddHeight) {
    QuickSearch out;
    const auto at = [&](int p) { return units.at(std::size_t(p - 8)); };
    out.size = ClosestToClassicSize(
        8, 8 + int(units.size()) - 1,
        [&](int p) { return p == odd ? oddHeight : std::optional<LONG>(at(p).cy); },
        [&](int p) {
            out.heightsAsked.insert(p);
            return at(p).cy;
        },
        [&](int p) {
            out.widthsAsked.insert(p);
            return at(p).cx;
        });
    return out;
}

TEST(DialogFonts, QuickHeightsAreCheckedWhereMeasuredAcross) {
    std::mt19937 random(11);
    int disagreementsSeen = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<SIZE> units(9);
        for (SIZE& u : units)
            u = SIZE{LONG(random() % 6 + 3), LONG(random() % 10 + 8)};
        SCOPED_TRACE(round);
        const int expected = EverySize(units, 8);
        // Agreeing: the true height is asked only where the width is.
        const QuickSearch agreeing = Quick(units, 0, std::nullopt);
        EXPECT_EQ(agreeing.size, expected);
        EXPECT_EQ(agreeing.heightsAsked, agreeing.widthsAsked);
        // Unknown at any size: the true heights decide.
        EXPECT_EQ(Quick(units, int(random() % 9) + 8, std::nullopt).size, expected);
        // Off by one at a size: once that size is measured across, the true heights decide.
        const int odd = int(random() % 9) + 8;
        const QuickSearch wrong = Quick(units, odd, units.at(std::size_t(odd - 8)).cy + (round % 2 ? 1 : -1));
        if (wrong.heightsAsked.count(odd)) {
            ++disagreementsSeen;
            EXPECT_EQ(wrong.size, expected);
        }
    }
    EXPECT_GT(disagreementsSeen, 100);
}

TEST(DialogFonts, ATypicalSansSerifIsMeasuredAcrossAtFewSizes) {
    // The base units of a common sans-serif at 8..16 pixels: 10 pixels is nearest (6 x 11).
    const std::vector<SIZE> units = {{5, 9}, {6, 10}, {6, 11}, {7, 13}, {7, 14}, {8, 15}, {9, 16}, {9, 18}, {10, 19}};
    const Measured found = Search(units, 8);
    EXPECT_EQ(found.size, 10);
    EXPECT_EQ(found.size, EverySize(units, 8));
    EXPECT_LE(found.widthsAsked.size(), 3u);
}

TEST(DialogFonts, TheClassicFaceMissingGivesTheInstalledFaceAtTheNearestSize) {
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (QFontInfo(QFont(QStringLiteral("MS Shell Dlg"))).family().compare(QStringLiteral("MS Shell Dlg"),
                                                                           Qt::CaseInsensitive) == 0)
        GTEST_SKIP() << "this machine has the classic face";
    std::vector<SIZE> units;
    for (int p = 8; p <= 16; ++p) {
        QFont candidate(family);
        candidate.setPixelSize(p);
        units.push_back(BaseUnitsOf(candidate));
    }
    const QFont chosen = platform::qt::DialogQFont(platform::DialogFont{L"MS Shell Dlg", 8});
    EXPECT_EQ(chosen.family(), family);
    EXPECT_EQ(chosen.pixelSize(), EverySize(units, 8));
}

}  // namespace
}  // namespace qt_test
