/*
 * Records a sequence of GDI calls and compares it, entry by entry, with a list of names, handles
 * and arguments. Recording runs from StartRecording to StopRecording, which hands over the calls
 * made in between.
 */
#include <gtest/gtest.h>

#include "Canvas.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/Surface.h"

namespace gdi_test {
namespace {

// Turns a handle into the integer form that recorded calls hold, with null expected as 0.
std::uintptr_t Value(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

TEST(Recorder, RecordsCallsInOrderWithTheirHandlesAndArguments) {
    platform::gdi::Surface s(30, 30, 0);
    const HDC dc = platform::gdi::CreateSurfaceDC(&s);
    platform::gdi::StartRecording();
    EXPECT_TRUE(platform::gdi::IsRecording());
    // Note adds an entry directly. The DC itself was created before the recording began, so its
    // creation is not in the list.
    platform::gdi::Note("GetDC", dc, nullptr, {});
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HGDIOBJ nullPen = GetStockObject(NULL_PEN);
    const HGDIOBJ oldPen = SelectObject(dc, nullPen);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    Ellipse(dc, 20, 25, 5, 4);
    MoveToEx(dc, -3, 2, nullptr);
    LineTo(dc, 11, 2);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    const std::vector<platform::gdi::Call> calls = platform::gdi::StopRecording();
    EXPECT_FALSE(platform::gdi::IsRecording());

    struct Expected {
        const char* op;
        std::uintptr_t dc;
        std::uintptr_t object;
        std::vector<long long> args;
    };
    // Colours are recorded as their COLORREF value with red in the lowest byte, so RGB(1, 2, 3)
    // becomes 0x030201. SelectObject records the object passed in, not the one returned, and
    // Ellipse keeps its corners in the order given, even when they are reversed.
    const std::vector<Expected> expected = {
        {"GetDC", Value(dc), 0, {}},
        {"CreateSolidBrush", 0, Value(brush), {0x030201}},
        {"GetStockObject", 0, Value(nullPen), {NULL_PEN}},
        {"SelectObject", Value(dc), Value(nullPen), {}},
        {"SelectObject", Value(dc), Value(brush), {}},
        {"Ellipse", Value(dc), 0, {20, 25, 5, 4}},
        {"MoveToEx", Value(dc), 0, {-3, 2}},
        {"LineTo", Value(dc), 0, {11, 2}},
        {"SelectObject", Value(dc), Value(oldBrush), {}},
        {"SelectObject", Value(dc), Value(oldPen), {}},
        {"DeleteObject", 0, Value(brush), {}},
    };
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, expected[i].op) << i;
        EXPECT_EQ(calls[i].dc, expected[i].dc) << i;
        EXPECT_EQ(calls[i].object, expected[i].object) << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << i;
    }

    // Nothing is kept while the recorder is off, and a new recording starts empty.
    Ellipse(dc, 0, 0, 3, 3);
    platform::gdi::Note("UpdateWindow", nullptr, nullptr, {});
    platform::gdi::StartRecording();
    // This is the only call inside the second recording, so one entry is expected.
    SetPixel(dc, 1, 1, RGB(4, 5, 6));
    const std::vector<platform::gdi::Call> later = platform::gdi::StopRecording();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].op, "SetPixel");
    EXPECT_EQ(later[0].args, (std::vector<long long>{1, 1, 0x060504}));
    EXPECT_TRUE(platform::gdi::DeleteSurfaceDC(dc));
}

}  // namespace
}  // namespace gdi_test
