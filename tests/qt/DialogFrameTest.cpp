// A top-level frame takes a larger size from the desktop only if it may grow, never a
// smaller one than the program gave it, and reports each place it takes; its client area
// and scroll bars fill whatever size it has.
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gdi/Surface.h"
#include "platform/qt/DialogFrame.h"
#include "platform/qt/SurfaceView.h"

namespace qt_test {
namespace {

enum class Ask { Maximise, Larger, Smaller };

struct SizeCase {
    const char* name;
    bool mayGrow;
    Ask ask;
    bool takesIt;  // whether the frame ends at the size asked for
};

class DialogFrameSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DialogFrameSize, ASizeFromTheDesktopStandsIfItIsLargerAndTheFrameMayGrow) {
    const SizeCase& c = GetParam();
    platform::gdi::Surface surface(844, 566, 0xFFF0F0F0u);
    std::vector<std::pair<QRect, bool>> reported;
    platform::qt::DialogFrame::Reports reports;
    reports.placed = [&](QRect place, bool maximized) { reported.emplace_back(place, maximized); };
    platform::qt::DialogFrame frame(&surface, true, true, c.mayGrow, std::move(reports));
    const QSize designed(861, 583);
    frame.Place(QRect(QPoint(10, 20), designed));
    EXPECT_TRUE(reported.empty()) << "the program's own place was reported back";
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QSize asked = c.ask == Ask::Larger ? QSize(1000, 700) : QSize(700, 500);
    if (c.ask == Ask::Maximise) {
        frame.showMaximized();
        // A maximise comes back from the window system.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isMaximized() && frame.size() != designed; }, 2000))
            << "the maximise never came";
    } else {
        frame.resize(asked);  // as a drag on the frame's corner would
    }
    QCoreApplication::processEvents();

    const QSize size = frame.size();
    if (c.ask != Ask::Maximise) {
        EXPECT_EQ(size, c.takesIt ? asked : designed);
    } else {
        EXPECT_NE(size, designed);
    }
    EXPECT_EQ(frame.minimumSize(), designed);
    EXPECT_EQ(frame.maximumSize() == designed, !c.mayGrow);
    // The client area and the scroll bars fill the frame, whatever its size.
    EXPECT_EQ(frame.Client()->geometry(), QRect(0, 0, size.width() - 17, size.height() - 17));
    const QList<QScrollBar*> bars = frame.findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (const QScrollBar* bar : bars) {
        const QRect expected = bar->orientation() == Qt::Vertical
                                   ? QRect(size.width() - 17, 0, 17, size.height() - 17)
                                   : QRect(0, size.height() - 17, size.width() - 17, 17);
        EXPECT_EQ(bar->geometry(), expected) << (bar->orientation() == Qt::Vertical ? "vertical" : "horizontal");
    }
    // The window layer last heard of the place the frame has.
    if (size != designed) {
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back().first, QRect(frame.pos(), size));
        EXPECT_EQ(reported.back().second, c.ask == Ask::Maximise);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogFrameSize,
                         ::testing::Values(SizeCase{"Maximised", true, Ask::Maximise, true},
                                           SizeCase{"Larger", true, Ask::Larger, true},
                                           SizeCase{"Smaller", true, Ask::Smaller, false},
                                           SizeCase{"FixedLarger", false, Ask::Larger, false},
                                           SizeCase{"FixedSmaller", false, Ask::Smaller, false}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qt_test
