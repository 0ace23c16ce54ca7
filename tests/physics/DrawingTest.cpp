// How bodies and generators draw: call orders on the record, and the pixels they leave.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "physics/Background.h"
#include "physics/Body.h"
#include "physics/DrawArrow.h"
#include "physics/FrictionForce.h"
#include "physics/WindForce.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/LiveCounts.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/Surface.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/user/User.h"

namespace {

constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kRed = 0x0000FF;

// Where an arrow starts and where it points.
struct Arrow {
    CVector2 from;
    CVector2 direction;
};

class TestWind final : public CWindForce {
public:
    explicit TestWind(CVector2 direction) {
        m_vDirection = direction;
        m_fStrength = 2.25f;
    }

    // RedrawArrows with the arrow `old` to paint over and the arrow `now` to draw.
    void Redraw(HWND hwnd, Arrow old, Arrow now) {
        m_vOldFrom = old.from;
        m_vOldDir = old.direction;
        m_vNewFrom = now.from;
        m_vNewDir = now.direction;
        RedrawArrows(hwnd);
    }
};

class OneGeneratorBody final : public CBody {
public:
    explicit OneGeneratorBody(CForceGenerator* generator) {
        m_nForces = 1;
        m_ppForces = new CForceGenerator*[1]{generator};
    }
};

std::uintptr_t Value(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// A drawing area of its own, filled with the background colour, and the background
// brush and pen that the dialog would own.
class DrawingArea : public testing::Test {
protected:
    void SetUp() override {
        start_ = platform::gdi::CountLive();
        platform::SetBackend(std::make_unique<platform::headless::HeadlessBackend>());
        hwnd_ = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        g_hBackgroundBrush = CreateSolidBrush(kBackgroundColor);
        g_hBackgroundPen = CreatePen(PS_SOLID, 1, kBackgroundColor);
        HDC dc = GetDC(hwnd_);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, g_hBackgroundBrush);
        ReleaseDC(hwnd_, dc);
    }
    void TearDown() override {
        EXPECT_TRUE(DeleteObject(g_hBackgroundBrush));
        EXPECT_TRUE(DeleteObject(g_hBackgroundPen));
        g_hBackgroundBrush = nullptr;
        g_hBackgroundPen = nullptr;
        DestroyWindow(hwnd_);
        platform::SetBackend(nullptr);
        const platform::gdi::LiveCounts end = platform::gdi::CountLive();
        EXPECT_EQ(end.dcs, start_.dcs);
        EXPECT_EQ(end.pens, start_.pens);
        EXPECT_EQ(end.brushes, start_.brushes);
    }

    // Pixels of `color` inside the box [l, r) x [t, b).
    int Count(COLORREF color, int l = 0, int t = 0, int r = kWidth, int b = kHeight) {
        HDC dc = GetDC(hwnd_);
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += GetPixel(dc, x, y) == color;
        ReleaseDC(hwnd_, dc);
        return n;
    }
    COLORREF At(int x, int y) {
        HDC dc = GetDC(hwnd_);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd_, dc);
        return c;
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 120;
    HWND hwnd_ = nullptr;
    platform::gdi::LiveCounts start_;
};

std::vector<platform::gdi::Call> Only(const std::vector<platform::gdi::Call>& calls, std::initializer_list<const char*> ops) {
    std::vector<platform::gdi::Call> kept;
    for (const platform::gdi::Call& c : calls)
        for (const char* op : ops)
            if (c.op == op)
                kept.push_back(c);
    return kept;
}

std::string Names(const std::vector<platform::gdi::Call>& calls) {
    std::string s;
    for (const platform::gdi::Call& c : calls)
        s += c.op + " ";
    return s;
}

// One call of an expected sequence: its name and, where given, the object it names and
// its arguments.
struct ExpectedCall {
    const char* op;
    const void* object = nullptr;
    std::vector<long long> args = {};
};

// The calls begin with the expected ones, in that order.
void ExpectCallsStartWith(const std::vector<platform::gdi::Call>& calls, const std::vector<ExpectedCall>& expected) {
    std::string names;
    for (const ExpectedCall& e : expected)
        names += std::string(e.op) + " ";
    ASSERT_GE(calls.size(), expected.size()) << Names(calls);
    ASSERT_EQ(Names(std::vector<platform::gdi::Call>(calls.begin(), calls.begin() + std::ptrdiff_t(expected.size()))),
              names);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].object) {
            EXPECT_EQ(calls[i].object, Value(expected[i].object)) << "call " << i << ", " << expected[i].op;
        }
        if (!expected[i].args.empty()) {
            EXPECT_EQ(calls[i].args, expected[i].args) << "call " << i << ", " << expected[i].op;
        }
    }
}

void ExpectCalls(const std::vector<platform::gdi::Call>& calls, const std::vector<ExpectedCall>& expected) {
    EXPECT_EQ(calls.size(), expected.size()) << Names(calls);
    ExpectCallsStartWith(calls, expected);
}

}  // namespace

TEST(DrawArrow, CoordinatesTruncateTowardZero) {
    struct Case {
        CVector2 from, dir;
        std::vector<long long> move, line, tip;
    };
    const Case cases[] = {
        {{100.5f, 50.5f}, {1, 0}, {100, 50}, {115, 50}, {109, 44, 121, 56}},
        {{-3.5f, 2.0f}, {1, 0}, {-3, 2}, {11, 2}, {5, -4, 17, 8}},
        {{100, 50}, {3, 4}, {100, 50}, {109, 62}, {103, 56, 115, 68}},
        {{100, 50}, {6, 8}, {100, 50}, {109, 62}, {103, 56, 115, 68}},
        {{100, 50}, {0.3f, 0.4f}, {100, 50}, {109, 62}, {103, 56, 115, 68}},
    };
    platform::gdi::Surface surface(200, 100, platform::gdi::ToArgb(kBackgroundColor));
    HDC dc = platform::gdi::CreateSurfaceDC(&surface);
    for (const Case& c : cases) {
        platform::gdi::StartRecording();
        DrawArrow(dc, c.from, c.dir);
        ExpectCalls(Only(platform::gdi::StopRecording(), {"MoveToEx", "LineTo", "Ellipse"}),
                    {{"MoveToEx", nullptr, c.move}, {"LineTo", nullptr, c.line}, {"Ellipse", nullptr, c.tip}});
    }
    platform::gdi::DeleteSurfaceDC(dc);
}

TEST(DrawArrow, AZeroDirectionDrawsNothing) {
    platform::gdi::Surface surface(200, 100, platform::gdi::ToArgb(kBackgroundColor));
    HDC dc = platform::gdi::CreateSurfaceDC(&surface);
    platform::gdi::StartRecording();
    DrawArrow(dc, {100.5f, 50.5f}, {0, 0});
    DrawArrow(dc, {100.5f, 50.5f}, {-0.0f, 0});
    ExpectCalls(Only(platform::gdi::StopRecording(), {"MoveToEx", "LineTo", "Ellipse"}),
                {{"MoveToEx", nullptr, {100, 50}}, {"MoveToEx", nullptr, {100, 50}}});
    platform::gdi::DeleteSurfaceDC(dc);
}

TEST_F(DrawingArea, BodyDrawPaintsOverTheOldDiscThenDrawsTheNewOne) {
    TestWind wind({1, 0});
    OneGeneratorBody body(&wind);
    body.m_fRadius = 10.0f;
    body.m_crColor = kRed;
    body.m_vOldPosition = {30.0f, 30.0f};
    body.m_vPosition = {30.0f, 30.0f};
    body.Draw(hwnd_);
    EXPECT_EQ(At(30, 35), kRed);  // off the arrow, which starts at the centre

    body.m_vOldPosition = body.m_vPosition;
    body.m_vPosition = {100.7f, 60.2f};
    platform::gdi::StartRecording();
    body.Draw(hwnd_);
    const std::vector<platform::gdi::Call> calls = platform::gdi::StopRecording();

    // The body's own part, before its generators draw.
    const std::vector<platform::gdi::Call> own =
        Only(calls, {"GetDC", "SelectObject", "Ellipse", "DeleteObject", "ReleaseDC", "UpdateWindow"});
    ASSERT_GE(own.size(), 12u) << Names(own);
    ExpectCallsStartWith(own, {
        {"GetDC"},
        {"SelectObject", GetStockObject(NULL_PEN)},
        {"SelectObject"},
        {"Ellipse", nullptr, {20, 40, 40, 20}},  // old disc, top and bottom swapped
        {"SelectObject"},
        {"Ellipse", nullptr, {90, 70, 110, 50}},
        {"SelectObject", GetStockObject(WHITE_BRUSH)},  // the fresh DC's objects go back
        {"SelectObject", GetStockObject(BLACK_PEN)},
        {"DeleteObject"},
        {"DeleteObject"},
        {"ReleaseDC"},
    });
    EXPECT_EQ(own.back().op, "UpdateWindow");  // last, after the arrows

    // Nothing of the red disc is left where it was; the new one is there.
    EXPECT_EQ(Count(kRed, 0, 0, 60, 60), 0);
    EXPECT_EQ(At(100, 65), kRed);
    EXPECT_GT(Count(kBlue), 0);
}

TEST_F(DrawingArea, RedrawArrowsRestoresTheDcAndErasesTheOldArrow) {
    TestWind wind({1, 1});
    wind.Redraw(hwnd_, {{150, 90}, {1, 1}}, {{40, 40}, {1, 1}});
    const int drawn = Count(kBlue, 30, 30, 70, 70);
    EXPECT_GT(drawn, 20);

    // The same arrow handed over as old is painted over completely.
    platform::gdi::StartRecording();
    wind.Redraw(hwnd_, {{40, 40}, {1, 1}}, {{120, 40}, {1, 1}});
    const std::vector<platform::gdi::Call> calls =
        Only(platform::gdi::StopRecording(), {"GetDC", "SelectObject", "MoveToEx", "LineTo", "Ellipse", "ReleaseDC"});
    EXPECT_EQ(Count(kBlue, 30, 30, 70, 70), 0);
    EXPECT_EQ(Count(kBlue, 110, 30, 150, 70), drawn);

    ExpectCalls(calls, {
        {"GetDC"},
        {"SelectObject", g_hBackgroundBrush},  // the old arrow, in the background colour
        {"SelectObject", g_hBackgroundPen},
        {"MoveToEx"},
        {"LineTo"},
        {"Ellipse"},
        {"SelectObject", wind.m_hPen},  // the new one
        {"SelectObject", wind.m_hBrush},
        {"MoveToEx"},
        {"LineTo"},
        {"Ellipse"},
        {"SelectObject", GetStockObject(WHITE_BRUSH)},
        {"SelectObject", GetStockObject(BLACK_PEN)},
        {"ReleaseDC"},
    });

    EXPECT_EQ(platform::gdi::CountLive().dcs, start_.dcs);  // released
}

TEST_F(DrawingArea, AnArrowErasedAlongAnotherDirectionStays) {
    TestWind wind({1, 0});
    wind.Redraw(hwnd_, {{150, 100}, {1, 0}}, {{40, 40}, {1, 0}});
    wind.Redraw(hwnd_, {{40, 40}, {0, 1}}, {{120, 40}, {1, 0}});  // the direction changed in between
    EXPECT_GT(Count(kBlue, 30, 30, 70, 70), 0);
}

TEST_F(DrawingArea, WindMovesItsArrowFromTheOldPositionToTheNew) {
    // Unchanged direction: the arrow at the old position goes, one at the new appears.
    // Changed direction: the old arrow is painted over along the new one, so it stays.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        RECT all{0, 0, kWidth, kHeight};
        HDC dc = GetDC(hwnd_);
        FillRect(dc, &all, g_hBackgroundBrush);
        ReleaseDC(hwnd_, dc);

        TestWind wind({1, 0});
        CBody body;
        body.m_vOldPosition = {40, 40};
        body.m_vPosition = {40, 40};
        wind.Draw(hwnd_, body);
        ASSERT_GT(Count(kBlue, 30, 30, 70, 70), 0);

        if (turned)
            wind.m_vDirection = {0, 1};
        body.m_vPosition = {130, 50};
        wind.Draw(hwnd_, body);
        EXPECT_EQ(Count(kBlue, 30, 30, 70, 70) > 0, turned);
        EXPECT_GT(Count(kBlue, 120, 40, 160, 80), 0);
    }
}

TEST_F(DrawingArea, AForceArrowFollowsTheForceAndAZeroForceDrawsNone) {
    constexpr COLORREF kOrange = 0x0070E0;
    CFrictionForce friction(0.2f, 0.5f);  // mu g = 0.1
    OneGeneratorBody body(&friction);
    body.m_dwLastTick = 0;
    body.m_vPosition = body.m_vOldPosition = {100, 60};
    body.m_vVelocity = {3, 0};

    // Along the force, against the motion: from (100, 60) to (85, 60).
    friction.ComputeForce(body);
    platform::gdi::StartRecording();
    friction.Draw(hwnd_, body);
    const std::vector<platform::gdi::Call> first = Only(platform::gdi::StopRecording(), {"LineTo"});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].args, (std::vector<long long>{85, 60}));
    const int oneArrow = Count(kOrange);
    EXPECT_GT(oneArrow, 15);

    // A step later the old arrow is painted over exactly: one arrow's pixels, moved on by
    // two, so that the old disc's two left columns (79 and 80) are gone.
    body.Update(100);
    friction.Draw(hwnd_, body);
    EXPECT_EQ(Count(kOrange), oneArrow);
    EXPECT_EQ(Count(kOrange, 0, 0, 81, kHeight), 0);

    // Stopped: the last arrow goes, and no new one comes.
    body.m_vVelocity = {0.05f, 0};
    body.Update(200);
    ASSERT_EQ(body.m_vVelocity.Length(), 0.0f);
    platform::gdi::StartRecording();
    friction.Draw(hwnd_, body);
    EXPECT_EQ(Only(platform::gdi::StopRecording(), {"LineTo", "Ellipse"}).size(), 2u) << "only the erase pass";
    EXPECT_EQ(Count(kOrange), 0);

    // A body gone to infinity or NaN: no pixel coordinate is made from it.
    for (CVector2 position : {CVector2(std::numeric_limits<float>::infinity(), 60),
                              CVector2(std::numeric_limits<float>::quiet_NaN(), 60)}) {
        body.m_vOldPosition = body.m_vPosition;
        body.m_vPosition = position;
        body.m_vVelocity = {3, 0};
        friction.ComputeForce(body);
        platform::gdi::StartRecording();
        friction.Draw(hwnd_, body);
        for (const platform::gdi::Call& call : Only(platform::gdi::StopRecording(), {"MoveToEx", "LineTo", "Ellipse"}))
            for (long long v : call.args)
                EXPECT_NE(v, INT_MIN) << call.op;
    }
}
