/*
 * Opens message boxes and checks how they close, what they answer, how they treat their owner and
 * where they stand. MessageBoxW blocks until the box closes, so each test queues a probe and the
 * closing input on the headless platform beforehand. The probe stores what it sees in locals,
 * which are compared after the call returns.
 */
#include <cstdlib>
#include <string>

#include "WindowTest.h"

namespace nimbrel_test {
namespace {

enum class Closer { Enter, Escape, ClickOk, CloseBox };

std::string NameOf(Closer c) {
    switch (c) {
    case Closer::Enter: return "Enter";
    case Closer::Escape: return "Escape";
    case Closer::ClickOk: return "ClickOk";
    case Closer::CloseBox: return "CloseBox";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

class MessageBoxTest : public WindowTest, public ::testing::WithParamInterface<Closer> {};

TEST_P(MessageBoxTest, ClosesAndAnswersOk) {
    std::wstring label;
    std::wstring caption;
    // Runs while the box is the top window; its text is the control with ID -1.
    headless->Run([&] {
        caption = headless->Find(headless->TopWindow())->info.text;
        label = headless->Find(headless->Control(-1))->info.text;
    });
    switch (GetParam()) {
    case Closer::Enter: headless->PressKey(VK_RETURN); break;
    case Closer::Escape: headless->PressKey(VK_ESCAPE); break;
    case Closer::ClickOk: headless->Click(IDOK); break;
    case Closer::CloseBox: headless->CloseBox(); break;
    }
    // With a lone OK button, Escape and the close box answer IDOK as well.
    EXPECT_EQ(MessageBoxW(nullptr, L"Nothing to see", L"Nimbrel", MB_OK), IDOK);
    EXPECT_EQ(label, L"Nothing to see");
    EXPECT_EQ(caption, L"Nimbrel");
    EXPECT_EQ(headless->LiveWindows(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Closers, MessageBoxTest,
                         ::testing::Values(Closer::Enter, Closer::Escape, Closer::ClickOk, Closer::CloseBox),
                         [](const ::testing::TestParamInfo<Closer>& p) { return NameOf(p.param); });

TEST_F(WindowTest, MessageBoxDisablesItsOwnerWhileOpen) {
    HWND owner = MakeWindow();
    // Starts as true so that the test fails if the probe never runs.
    bool enabledMeanwhile = true;
    headless->Run([&] { enabledMeanwhile = IsWindowEnabled(owner) != FALSE; }).PressKey(VK_RETURN);
    MessageBoxW(owner, L"x", nullptr, MB_OK);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

struct PlaceCase {
    const char* name;
    bool owned;
    RECT owner;   // where the owner stands on the screen (1024 x 768 here)
    POINT centre; // where the box's centre goes; a box at an edge is kept on the screen
};

class MessageBoxPlaceTest : public WindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MessageBoxPlaceTest, CentredOverItsOwner) {
    const PlaceCase c = GetParam();
    HWND owner = MakeWindow();
    // The owner is moved in the unowned case too. Its centre would be 800, 550, so a box at 512,
    // 384 shows that the position was ignored.
    MoveWindow(owner, c.owner.left, c.owner.top, c.owner.right - c.owner.left, c.owner.bottom - c.owner.top, FALSE);
    RECT box{};
    headless->Run([&] { GetWindowRect(headless->TopWindow(), &box); }).PressKey(VK_RETURN);
    MessageBoxW(c.owned ? owner : nullptr, L"Nimbrel Application\nVersion 1.0.0.1", L"Nimbrel", MB_OK);
    // The rectangle starts empty, so this catches a probe that did not run.
    ASSERT_GT(box.right - box.left, 0);
    // A negative centre marks the case where the box hits the edge. That owner's centre is -130,
    // -85, so a box centred there would leave the screen.
    if (c.centre.x < 0) {  // kept on the screen: flush with its left and top edges
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
        return;
    }
    // One pixel of slack absorbs the rounding when a size is odd.
    EXPECT_LE(std::abs((box.left + box.right) / 2 - c.centre.x), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) / 2 - c.centre.y), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, MessageBoxPlaceTest,
                         ::testing::Values(PlaceCase{"OverTheOwner", true, {100, 50, 700, 450}, {400, 250}},
                                           PlaceCase{"OwnerOffCentre", true, {600, 400, 1000, 700}, {800, 550}},
                                           PlaceCase{"OwnerAtTheTopLeft", true, {-300, -200, 40, 30}, {-1, -1}},
                                           PlaceCase{"NoOwnerOnTheScreen", false, {600, 400, 1000, 700}, {512, 384}}),
                         [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nimbrel_test
