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
    return "";
}

class MessageBoxTest : public WindowTest, public ::testing::WithParamInterface<Closer> {};

TEST_P(MessageBoxTest, ClosesAndAnswersOk) {
    std::wstring label;
    std::wstring caption;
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
    bool enabledMeanwhile = true;
    headless->Run([&] { enabledMeanwhile = IsWindowEnabled(owner) != FALSE; }).PressKey(VK_RETURN);
    MessageBoxW(owner, L"x", nullptr, MB_OK);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
}  // namespace nimbrel_test
