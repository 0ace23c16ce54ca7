// A top-level frame keeps the size the program gave it unless it has a sizing border or
// is maximised, whatever size the desktop hands it.
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gdi/Surface.h"
#include "platform/qt/DialogFrame.h"

namespace qt_test {
namespace {

struct SizeCase {
    const char* name;
    bool sizingBorder;
    bool maximise;
    bool keepsProgramSize;
};

class DialogFrameSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DialogFrameSize, ADesktopResizeStandsOnlyWhereTheFrameMayChangeSize) {
    const SizeCase& c = GetParam();
    platform::gdi::Surface surface(844, 566, 0xFFF0F0F0u);
    platform::qt::DialogFrame frame(&surface, true, true, c.sizingBorder, {});
    const QSize designed(861, 583);
    frame.SetWindowSize(designed);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    if (c.maximise)
        frame.showMaximized();
    else
        frame.resize(1000, 700);  // as a corner drag would
    // A maximise comes back from the window system; the resize is at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.size() != designed; }, 2000)) << "the desktop's size never came";
    const QSize given = frame.size();
    QTest::qWait(platform::qt::DialogFrame::kSizeBackAfterMs * 3);
    EXPECT_EQ(frame.size(), c.keepsProgramSize ? designed : given);
    // Never smaller, where it keeps its size.
    if (!c.sizingBorder) {
        EXPECT_EQ(frame.minimumSize(), designed);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogFrameSize,
                         ::testing::Values(SizeCase{"NoSizingBorder", false, false, true},
                                           SizeCase{"NoSizingBorderMaximised", false, true, false},
                                           SizeCase{"SizingBorder", true, false, false}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qt_test
