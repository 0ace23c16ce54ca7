// CDialog: the modal loop and its results, initialisation and data exchange, the
// control objects DDX_Control attaches, and the device-context objects.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/LiveCounts.h"

using platform::headless::HeadlessBackend;
using probes::Journal;
using Entries = std::vector<std::string>;

TEST_F(FrameworkTest, EscapeCancelAndTheCloseBoxEndTheDialogWithCancel) {
    struct Case {
        const char* name;
        std::function<void(HeadlessBackend&)> end;
    };
    const Case cases[] = {
        {"Escape", [](HeadlessBackend& b) { b.PressKey(VK_ESCAPE); }},
        {"Cancel button", [](HeadlessBackend& b) { b.Click(IDCANCEL); }},
        {"close box", [](HeadlessBackend& b) { b.CloseBox(); }},
    };
    for (const Case& c : cases) {
        Journal().clear();
        probes::CProbeDlg dlg;
        HWND window = nullptr;
        dlg.afterInit = [&window](probes::CProbeDlg& d) { window = d.m_hWnd; };
        c.end(*backend);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(Journal(), (Entries{"exchange load", "OnInitDialog", "OnCancel", "OnDestroy"})) << c.name;
        // The window is gone when DoModal returns, and nothing is attached any more.
        EXPECT_FALSE(::IsWindow(window)) << c.name;
        EXPECT_EQ(dlg.m_hWnd, nullptr) << c.name;
        EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr) << c.name;
        EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr) << c.name;
    }
}

TEST_F(FrameworkTest, OkCallsTheVirtualOnOk) {
    struct Case {
        const char* name;
        bool overrideOk;
        std::function<void(HeadlessBackend&)> script;
        INT_PTR result;
        Entries journal;
    };
    const Case cases[] = {
        // Overridden: Enter and a click reach the override and the dialog stays open.
        {"override", true, [](HeadlessBackend& b) { b.PressKey(VK_RETURN).Click(IDOK).PressKey(VK_ESCAPE); },
         IDCANCEL, {"exchange load", "OnInitDialog", "OnOK", "OnOK", "OnCancel", "OnDestroy"}},
        // The framework's own: the controls are read, then the dialog ends with IDOK.
        {"framework", false, [](HeadlessBackend& b) { b.PressKey(VK_RETURN); }, IDOK,
         {"exchange load", "OnInitDialog", "OnOK", "exchange save", "OnDestroy"}},
    };
    for (const Case& c : cases) {
        Journal().clear();
        probes::CProbeDlg dlg;
        dlg.overrideOk = c.overrideOk;
        c.script(*backend);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(Journal(), c.journal) << c.name;
        EXPECT_EQ(backend->PendingSteps(), 0u) << c.name;
    }
}

TEST_F(FrameworkTest, DoModalWithoutItsTemplateFails) {
    probes::CProbeDlg dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, DdxControlAttachesOnceAndTheControlReceivesItsMessages) {
    probes::CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create(probes::kDialogId));
    const HWND edit = ::GetDlgItem(dlg.m_hWnd, probes::kEditId);
    const HWND slider = ::GetDlgItem(dlg.m_hWnd, probes::kSliderId);
    ASSERT_NE(edit, nullptr);
    // Initialisation ran the exchange, which attached both objects.
    EXPECT_EQ(Journal(), (Entries{"exchange load", "OnInitDialog"}));
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), &dlg.m_edit);
    EXPECT_EQ(CWnd::FromHandlePermanent(slider), &dlg.m_slider);

    // A second exchange leaves attached objects alone: still one object, one subclass.
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.m_edit.m_hWnd, edit);
    Journal().clear();
    dlg.m_edit.SetWindowText(L"42");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "edit WM_SETTEXT"), 1);
    // What the object passes on still reaches the control's own procedure.
    EXPECT_EQ(dlg.m_edit.GetText(), L"42");

    dlg.m_slider.SetRange(0, 100, TRUE);
    dlg.m_slider.SetPos(30);
    EXPECT_EQ(dlg.m_slider.GetRangeMin(), 0);
    EXPECT_EQ(dlg.m_slider.GetRangeMax(), 100);
    EXPECT_EQ(dlg.m_slider.GetPos(), 30);
    EXPECT_EQ(backend->Find(slider)->trackMax, 100);

    // An object for a handle nobody attached is a temporary that does not own it.
    CWnd* stage = dlg.GetDlgItem(probes::kStageId);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(stage->m_hWnd), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(probes::kStageId), stage);
}

TEST_F(FrameworkTest, DeviceContextObjectsGiveTheirHandlesBack) {
    probes::CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create(probes::kDialogId));
    const std::size_t dcsBefore = platform::gdi::CountLive().dcs;

    // The edit box's sequence: paint, a DC of its own, an ellipse over the client area.
    PAINTSTRUCT ps;
    dlg.m_edit.BeginPaint(&ps);
    CDC* pDC = dlg.m_edit.GetDC();
    ASSERT_NE(pDC, nullptr);
    RECT rect;
    dlg.m_edit.GetClientRect(&rect);
    ASSERT_GT(rect.right, 4);
    ASSERT_GT(rect.bottom, 4);
    EXPECT_TRUE(pDC->Ellipse(&rect));
    EXPECT_EQ(pDC->GetPixel(rect.right / 2, rect.bottom / 2), RGB(255, 255, 255));  // the default white brush
    EXPECT_EQ(pDC->GetPixel(rect.right / 2, 0), RGB(0, 0, 0));                      // the default black pen
    EXPECT_EQ(dlg.m_edit.ReleaseDC(pDC), 1);
    dlg.m_edit.EndPaint(&ps);
    {
        CPaintDC dc(&dlg);
        EXPECT_NE(dc.GetSafeHdc(), nullptr);
        EXPECT_EQ(dc.m_ps.hdc, dc.GetSafeHdc());
    }
    EXPECT_EQ(platform::gdi::CountLive().dcs, dcsBefore);
}
