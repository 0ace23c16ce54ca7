// The program as a user meets it, on the headless backend in virtual time.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "FreshProcess.h"
#include "app/Resource.h"
#include "app/SimulationApp.h"
#include "app/SimulationDlg.h"
#include "experiment/Experiment.h"
#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"
#include "physics/Background.h"
#include "physics/GustForce.h"
#include "platform/core/TickCount.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/user/User.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/LiveCounts.h"
#include "platform/gdi/Recorder.h"

using platform::headless::HeadlessBackend;

namespace {

// A COLORREF holds blue in its third byte and red in the lowest, so this is pure blue. The same
// constant read as an ARGB pixel would be red, so surface pixels go through PixelOf before they
// are compared with it.
constexpr COLORREF kBlue = 0xFF0000;

// Surfaces store ARGB, GDI colours are COLORREF with red and blue the other way round. Checks that
// care about alpha read At directly.
COLORREF PixelOf(const platform::gdi::Surface& s, int x, int y) { return platform::gdi::FromArgb(s.At(x, y)); }

// Call it only from a step that runs while the dialog is open, since the control is looked up by
// its id. The reference is to the live surface, so it shows whatever is drawn later and must not
// be kept past the dialog.
const platform::gdi::Surface& SurfaceOf(HeadlessBackend& ui, int controlId) {
    const auto* native = ui.Find(ui.Control(controlId));
    EXPECT_NE(native, nullptr);
    return *native->info.surface;
}

// Pixels of `color` within `radius` of (cx, cy).
int CountNear(const platform::gdi::Surface& s, COLORREF color, float cx, float cy, float radius) {
    // The scan is clipped to the surface, so a body that hangs over the edge counts only its
    // visible pixels and one wholly outside gives 0. Distances run from pixel centres: for cx 50
    // and radius 10, columns 40 to 60 are scanned, and 40 (centre 40.5, 9.5 away) can count while
    // 60 (10.5 away) cannot.
    int n = 0;
    for (int y = std::max(0, int(cy - radius)); y < std::min(s.Height(), int(cy + radius) + 1); ++y)
        for (int x = std::max(0, int(cx - radius)); x < std::min(s.Width(), int(cx + radius) + 1); ++x)
            if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= radius && PixelOf(s, x, y) == color)
                ++n;
    return n;
}

// A test first queues keys, waits and checks on the backend, then opens the dialog; the queue is
// played inside the modal loop. So each script has to end with something that closes the dialog,
// and what its lambdas capture by reference must outlive DoModal or AfxWinMain.
class SimulationDialog : public testing::Test {
protected:
    void SetUp() override {
        ui_ = &platform::headless::InstallHeadless(100000);
        nimbrel_test::StartAsFreshProcess();
        // The set-ups' forces live from their first use to the end of the process.
        for (const ExperimentInfo& info : kExperiments)
            SetUpOf(info.kind);
        // Counted after the loop above, so that GDI objects the set-ups may keep for good are in
        // both counts and do not look like leaks.
        start_ = platform::gdi::CountLive();
    }
    void TearDown() override {
        // The dialog is gone: its timer with it, its GDI objects freed.
        EXPECT_EQ(ui_->LiveWindows(), 0u);
        const platform::gdi::LiveCounts end = platform::gdi::CountLive();
        EXPECT_EQ(end.dcs, start_.dcs);
        EXPECT_EQ(end.pens, start_.pens);
        EXPECT_EQ(end.brushes, start_.brushes);
        platform::UseRealClock();
    }
    // This is whatever window is on top: the dialog as a rule, but the help box while that is
    // open. It has meaning only inside a queued step.
    HWND Dialog() const { return ui_->TopWindow(); }

    // Borrowed from InstallHeadless, not owned.
    HeadlessBackend* ui_ = nullptr;
    platform::gdi::LiveCounts start_;
};

}  // namespace

TEST_F(SimulationDialog, OkStartsTheExperimentAndEachTickDrawsTheBodies) {
    // Filled by the step after OK and read by the one after the first tick, so it has to live
    // outside both lambdas.
    CVector2 startAt[10];
    // Nothing runs yet: this chain only queues steps, and DoModal at the end plays them.
    ui_->Run([&] {
           // Idle: OK has the focus, the trackbar is at 0 of 0..100, nothing runs.
           EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), IDOK));
           HWND slider = GetDlgItem(Dialog(), IDC_WIND_SLIDER);
           EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 0);
           EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 100);
           EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 0);
           EXPECT_EQ(g_pGustBodies, nullptr);
           EXPECT_FALSE(platform::IsTimerSet(Dialog(), 1));
       })
        .Wait(1000)
        .Run([&] {
            const platform::gdi::Surface& stage = SurfaceOf(*ui_, IDC_STAGE);
            // The circle takes in the whole 400 by 200 area where bodies start, whose corners lie
            // about 224 from (200, 100).
            EXPECT_EQ(CountNear(stage, kBackgroundColor, 200, 100, 400), 0) << "nothing drawn before OK";
            std::srand(7);  // after the dialog seeded from the clock, so that the run is repeatable
        })
        .PressKey(VK_RETURN)
        .Run([&] {
            ASSERT_NE(g_pGustBodies, nullptr);
            EXPECT_TRUE(platform::IsTimerSet(Dialog(), 1));
            for (int i = 0; i < 10; ++i) {
                const CGustBody& b = g_pGustBodies[i];
                EXPECT_GE(b.m_fRadius, 10.0f);
                EXPECT_LE(b.m_fRadius, 19.0f);
                EXPECT_GE(b.m_fMass, 350.0f);
                EXPECT_LE(b.m_fMass, 369.0f);
                EXPECT_GE(b.m_vPosition.x, 0.0f);
                EXPECT_LE(b.m_vPosition.x, 399.0f);
                EXPECT_GE(b.m_vPosition.y, 0.0f);
                EXPECT_LE(b.m_vPosition.y, 199.0f);
                // A plain RGB colour leaves the top byte zero. CountNear compares the full value
                // with a pixel's colour, so a stray high byte would make the search for the disc
                // fail.
                EXPECT_EQ(b.m_crColor >> 24, 0u);
                // Compared as bits, so that a velocity that merely rounds to the same decimals
                // does not pass: the patterns are 2.45f and 3.45f.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(b.m_vVelocity.x), 0x401CCCCDu);
                EXPECT_EQ(std::bit_cast<std::uint32_t>(b.m_vVelocity.y), 0x405CCCCDu);
                // All ten bodies point to the one global force, which is why a single counter,
                // m_nCalls, can serve to count ticks in the restart test.
                EXPECT_EQ(b.m_ppForces[0], &g_gustForce);
                startAt[i] = b.m_vPosition;
            }
        })
        .Wait(100)
        .Run([&] {
            // One tick: each body moved by about a step and shows its disc and arrow.
            const platform::gdi::Surface& stage = SurfaceOf(*ui_, IDC_STAGE);
            for (int i = 0; i < 10; ++i) {
                const CGustBody& b = g_pGustBodies[i];
                EXPECT_EQ(b.m_dwLastTick, GetTickCount());
                // A step of exactly 1.0 from where Init put it: the tick came 100 ms after Init.
                EXPECT_EQ(b.m_vOldPosition.x, startAt[i].x);
                EXPECT_EQ(b.m_vOldPosition.y, startAt[i].y);
                // The velocity is read after the tick, so this holds only if the step changes the
                // velocity first and then moves the body with the new one. The sum is formed in
                // double and rounded to float once; a sum rounded differently could miss by the
                // last bit.
                EXPECT_EQ(b.m_vPosition.x, static_cast<float>(double(startAt[i].x) + b.m_vVelocity.x));
                EXPECT_EQ(b.m_vPosition.y, static_cast<float>(double(startAt[i].y) + b.m_vVelocity.y));
                // A later body may cover this one completely; then there is nothing to see.
                bool covered = false;
                // Bodies are drawn in index order, so only those after i can hide it.
                for (int j = i + 1; j < 10; ++j) {
                    const CGustBody& later = g_pGustBodies[j];
                    const float d = std::hypot(later.m_vPosition.x - b.m_vPosition.x, later.m_vPosition.y - b.m_vPosition.y);
                    // One disc lies wholly inside another when the larger radius is at least the
                    // smaller plus the distance between centres: a radius of 19 hides one of 10 up
                    // to 9 pixels away.
                    covered |= later.m_fRadius >= b.m_fRadius + d;
                }
                if (!covered) {
                    EXPECT_GT(CountNear(stage, b.m_crColor, b.m_vPosition.x, b.m_vPosition.y, b.m_fRadius), 0) << i;
                }
            }
            // The last body is drawn on top of the others, so its blue arrow can be looked for
            // without a test for cover.
            const CGustBody& last = g_pGustBodies[9];
            EXPECT_GT(CountNear(stage, kBlue, last.m_vPosition.x, last.m_vPosition.y, 22), 10);
            // The constructor's old position (0, 0) was never painted over.
            bool nearOrigin = false;
            // A body that really was near the corner may have been painted over there, which would
            // say nothing about (0, 0). Beyond 45 pixels, painting over would have to reach more
            // than 42 to touch (2, 2), over twice the largest radius of 19.
            for (int i = 0; i < 10; ++i)
                nearOrigin |= std::hypot(g_pGustBodies[i].m_vOldPosition.x, g_pGustBodies[i].m_vOldPosition.y) < 45;
            if (!nearOrigin) {
                EXPECT_NE(PixelOf(stage, 2, 2), kBackgroundColor);
            }
        })
        .PressKey(VK_ESCAPE);

    CSimulationDlg dlg;
    // Here the queued steps run. IDCANCEL comes from the final Escape, and no pending steps means
    // that the dialog did not close before the script was through.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ui_->PendingSteps(), 0u);
}

TEST_F(SimulationDialog, EveryOkRestartsWithOneArrayAndOneTimer) {
    int callsBefore = 0;
    // The first OK ticks at 100 and 200 ms, so the counter read at 250 ms already holds calls and
    // the later checks compare with it, not with zero.
    ui_->PressKey(VK_RETURN)
        .Wait(250)
        .Run([&] { callsBefore = g_gustForce.m_nCalls; })
        .PressKey(VK_RETURN, {}, 20);  // 270 ms: 30 ms before the timer was due
    // With the two presses above that makes 22 starts. If each left its own timer behind, the
    // counts below would come out many times too high.
    for (int i = 0; i < 20; ++i)
        ui_->PressKey(VK_RETURN);
    ui_->Run([&] {
           EXPECT_NE(g_pGustBodies, nullptr);
           EXPECT_EQ(g_gustForce.m_nCalls, callsBefore) << "a start leaves the gust force alone";
       })
        .Wait(99)
        .Run([&] { EXPECT_EQ(g_gustForce.m_nCalls, callsBefore) << "the period restarts with every OK"; })
        .Wait(1)
        .Run([&] { EXPECT_EQ(g_gustForce.m_nCalls, callsBefore + 10); })
        .Wait(1000)
        .Run([&] { EXPECT_EQ(g_gustForce.m_nCalls, callsBefore + 110) << "one tick per period: one timer"; })
        .PressKey(VK_ESCAPE);

    CSimulationDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ui_->PendingSteps(), 0u) << "every OK left the dialog open";
}

TEST_F(SimulationDialog, TypingPaintsAnEllipseOverTheEditBoxAndEnterThereIsOk) {
    ui_->FocusControl(IDC_FORCE_EDIT)
        .TypeText(L"7")
        .Run([&] {
            HWND edit = GetDlgItem(Dialog(), IDC_FORCE_EDIT);
            wchar_t text[8] = {};
            GetWindowTextW(edit, text, 8);
            EXPECT_STREQ(text, L"7");
            const platform::gdi::Surface& overlay = SurfaceOf(*ui_, IDC_FORCE_EDIT);
            const int w = overlay.Width(), h = overlay.Height();
            // Raw ARGB here, because alpha matters: 0xFF in the top byte is opaque, 0 lets the
            // edit box show through. The ellipse touches the middle of each side and leaves the
            // corners free, hence the points chosen.
            EXPECT_EQ(overlay.At(w / 2, h / 2), 0xFFFFFFFFu) << "white fill";
            EXPECT_EQ(overlay.At(0, h / 2), 0xFF000000u) << "black outline";
            EXPECT_EQ(overlay.At(w / 2, 0), 0xFF000000u) << "black outline";
            EXPECT_EQ(overlay.At(0, 0) >> 24, 0u) << "the corner shows the edit box";
            // Typing alone starts nothing; only the Enter that follows does.
            EXPECT_EQ(g_pGustBodies == nullptr, true);
        })
        .PressKey(VK_RETURN)
        .Run([&] {
            EXPECT_NE(g_pGustBodies, nullptr);
            EXPECT_TRUE(platform::IsTimerSet(Dialog(), 1));
            EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), IDC_FORCE_EDIT)) << "the dialog stays as it was";
        })
        .PressKey(VK_ESCAPE);
    CSimulationDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SimulationDialog, CancelEscapeAndTheCloseBoxEndTheDialog) {
    enum class Way { Escape, CancelButton, CloseBox, EnterOnCancel };
    for (Way way : {Way::Escape, Way::CancelButton, Way::CloseBox, Way::EnterOnCancel}) {
        // The trace number is the position in Way: 0 is Escape, 3 is EnterOnCancel.
        SCOPED_TRACE(static_cast<int>(way));
        HWND dialog = nullptr;
        // Three periods pass first, so each way out meets a running timer and bodies already
        // drawn. The handle is saved because Dialog() can no longer supply it once the dialog has
        // closed.
        ui_->PressKey(VK_RETURN).Wait(300).Run([&] { dialog = Dialog(); });
        switch (way) {
            case Way::Escape: ui_->PressKey(VK_ESCAPE); break;
            case Way::CancelButton: ui_->Click(IDCANCEL); break;
            case Way::CloseBox: ui_->CloseBox(); break;
            // With the focus on Cancel, Enter must press that button and not the default OK, which
            // would restart the experiment and leave the dialog open.
            case Way::EnterOnCancel: ui_->FocusControl(IDCANCEL).PressKey(VK_RETURN); break;
        }
        platform::gdi::StartRecording();
        CSimulationDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // Recording stops while dlg still exists, so the deletions checked below must have
        // happened by the time DoModal returned, not in the destructor.
        const std::vector<platform::gdi::Call> calls = platform::gdi::StopRecording();

        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_FALSE(platform::IsTimerSet(dialog, 1));
        // The last objects freed are the background brush, then the background pen.
        std::vector<std::uintptr_t> deleted;
        for (const platform::gdi::Call& c : calls)
            if (c.op == "DeleteObject")
                deleted.push_back(c.object);
        // Guards the index size() - 2, which would wrap round for a shorter list.
        ASSERT_GE(deleted.size(), 2u);
        // The globals keep their handle values after the objects are deleted; this comparison and
        // the second DeleteObject below depend on that.
        EXPECT_EQ(deleted[deleted.size() - 2], reinterpret_cast<std::uintptr_t>(g_hBackgroundBrush));
        EXPECT_EQ(deleted.back(), reinterpret_cast<std::uintptr_t>(g_hBackgroundPen));
        EXPECT_FALSE(DeleteObject(g_hBackgroundBrush)) << "already deleted";
        EXPECT_EQ(ui_->PendingSteps(), 0u);
    }
}

TEST_F(SimulationDialog, MinimisedItPaintsItsIconCentred) {
    std::vector<platform::gdi::Call> calls;
    RECT client{};
    // Recording starts in a step before the minimising and stops before the restoring, so the
    // calls cover only the change to an icon and its painting.
    ui_->Run([] { platform::gdi::StartRecording(); })
        .Minimize(true)
        .Run([&] {
            EXPECT_TRUE(IsIconic(Dialog()));
            GetClientRect(Dialog(), &client);
            calls = platform::gdi::StopRecording();
        })
        .Minimize(false)
        .PressKey(VK_ESCAPE);
    CSimulationDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ui_->PendingSteps(), 0u);

    std::vector<long long> at;
    for (const platform::gdi::Call& c : calls)
        if (c.op == "DrawIcon")
            at = c.args;
    // The arguments are the x and y of the last DrawIcon; with no such call the list stays empty
    // and the test ends here.
    ASSERT_EQ(at.size(), 2u) << "the icon was drawn";
    // (width - 32 + 1) / 2 truncated toward zero: -15 for an empty client area.
    EXPECT_EQ(client.right - client.left, 0);
    // -31 / 2 is -15.5 and integer division drops the half; a right shift would round down to -16.
    EXPECT_EQ(at, (std::vector<long long>{-15, -15}));
}

TEST_F(SimulationDialog, TheProgramRunsFromItsEntryAndF1ShowsTheHelp) {
    std::wstring helpCaption, helpText;
    RECT boxRect{}, dialogRect{};
    ui_->PressKey(VK_F1)
        .Run([&] {
            // The help box is on top now, so Dialog() returns it; the dialog beneath is reached
            // through theApp.m_pMainWnd further down.
            HWND box = Dialog();
            wchar_t text[256] = {};
            GetWindowTextW(box, text, 256);
            helpCaption = text;
            wchar_t body[512] = {};
            // The help text is read from the box's first child window.
            GetWindowTextW(GetWindow(box, GW_CHILD), body, 512);
            helpText = body;
            GetWindowRect(box, &boxRect);
            GetWindowRect(theApp.m_pMainWnd->m_hWnd, &dialogRect);
        })
        .PressKey(VK_RETURN)  // closes the help, and starts nothing
        .Run([&] {
            EXPECT_EQ(g_pGustBodies, nullptr);
            EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), IDOK)) << "the focus is back where it was";
            EXPECT_NE(theApp.m_pMainWnd, nullptr);
        })
        .PressKey(VK_ESCAPE);
    // Runs through theApp rather than a dialog made by the test, so start-up and the main window
    // pointer are covered too.
    AfxWinMain();
    // The program named as the desktop entry names it, in the title and the first line;
    // its version with dots and the two lines of use; not the file description.
    EXPECT_EQ(helpCaption, L"Nimbrel") << std::string(helpCaption.begin(), helpCaption.end());
    EXPECT_EQ(helpText, L"Nimbrel\nVersion 1.0.0.1\n\n"
                        L"OK or Enter starts the gust experiment, or restarts it while it runs.\n"
                        L"Cancel or Escape ends the program.")
        << std::string(helpText.begin(), helpText.end());
    // Centred over the dialog, not the screen.
    EXPECT_LE(std::abs((boxRect.left + boxRect.right) - (dialogRect.left + dialogRect.right)), 2);
    EXPECT_LE(std::abs((boxRect.top + boxRect.bottom) - (dialogRect.top + dialogRect.bottom)), 2);
    EXPECT_EQ(ui_->PendingSteps(), 0u);
}

// The same seed and the same keys draw the same run, pixel for pixel: the experiment
// depends on nothing but the random generator and the virtual clock.
TEST_F(SimulationDialog, OnlyTheDrawingAreaHoldsAPixelBufferWhileItRuns) {
    // Enough for fifteen ticks, so a control that was drawn on during the run would show it by
    // now.
    ui_->PressKey(VK_RETURN)
        .Wait(1500)
        .Run([&] {
            const auto* dialog = ui_->Find(Dialog());
            ASSERT_NE(dialog, nullptr);
            // The dialog's background is one colour that nothing draws over; the controls'
            // overlays are transparent until text is typed.
            EXPECT_TRUE(dialog->info.surface->IsUniform());
            EXPECT_EQ(platform::gdi::FromArgb(dialog->info.surface->UniformColour()), RGB(0xF0, 0xF0, 0xF0));
            for (int id : {IDOK, IDCANCEL, IDC_FORCE_EDIT, IDC_WIND_SLIDER})
                EXPECT_TRUE(SurfaceOf(*ui_, id).IsUniform()) << id;
            const platform::gdi::Surface& stage = SurfaceOf(*ui_, IDC_STAGE);
            EXPECT_FALSE(stage.IsUniform());
            // The radius exceeds any distance on the stage, so this searches all of it: the arrows
            // show that the experiment really drew.
            EXPECT_GT(CountNear(stage, kBlue, stage.Width() / 2.0f, stage.Height() / 2.0f, 2000.0f), 0);
        })
        .PressKey(VK_ESCAPE);
    CSimulationDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SimulationDialog, TwoRunsWithTheSameSeedDrawTheSamePixels) {
    auto run = [&](unsigned seed) {
        // Each run begins from the same state, whichever run came before it.
        nimbrel_test::StartAsFreshProcess();  // the bodies and the wind of the run before are gone
        std::vector<std::uint32_t> pixels;
        ui_->Run([seed] { std::srand(seed); })  // after the dialog seeded from the clock
            .PressKey(VK_RETURN)
            .Wait(2500)
            .Run([&] {
                const platform::gdi::Surface& stage = SurfaceOf(*ui_, IDC_STAGE);
                // The pixels are copied out row by row while the dialog is open, as its surface is
                // not to be used after it closes.
                for (int y = 0; y < stage.Height(); ++y)
                    pixels.insert(pixels.end(), stage.Row(y), stage.Row(y) + stage.Width());
            })
            .PressKey(VK_ESCAPE);
        CSimulationDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        return pixels;
    };
    const std::vector<std::uint32_t> first = run(42);
    // The run before moved the clock on. Setting it back to the value from SetUp gives the next
    // run the same tick counts as the first.
    platform::SetManualClock(100000);
    const std::vector<std::uint32_t> second = run(42);
    platform::SetManualClock(100000);
    const std::vector<std::uint32_t> other = run(43);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "same seed, different pixels";
    // Shows that the comparison can fail at all: a stage that ignored the seed would pass the
    // check above as well.
    EXPECT_FALSE(first == other) << "another seed should draw another run";
}

TEST_F(SimulationDialog, OkStartsTheChosenExperimentAndTheHelpNamesIt) {
    for (Experiment kind : {Experiment::Wind, Experiment::Friction, Experiment::Attractor}) {
        nimbrel_test::StartAsFreshProcess();  // the bodies OK makes are then this run's
        // Chosen before the program starts, since both the help text and OK depend on it.
        theApp.ChooseExperiment(kind);
        const std::string name = ExperimentName(kind);
        std::wstring helpText;
        std::vector<CVector2> started;
        ui_->PressKey(VK_F1)
            .Run([&] {
                wchar_t body[512] = {};
                GetWindowTextW(GetWindow(Dialog(), GW_CHILD), body, 512);
                helpText = body;
            })
            .PressKey(VK_RETURN)  // closes the help
            .PressKey(VK_RETURN)  // OK
            .Run([&] {
                EXPECT_EQ(g_pGustBodies, nullptr) << name << ": no gust bodies";
                ASSERT_NE(g_pSetUpBodies, nullptr) << name;
                EXPECT_EQ(g_pSetUp, SetUpOf(kind)) << name;
                EXPECT_TRUE(platform::IsTimerSet(Dialog(), 1));
                for (int i = 0; i < g_nSetUpBodies; ++i)
                    started.push_back(g_pSetUpBodies[i].m_vPosition);
            })
            .Wait(100)
            .Run([&] {
                ASSERT_NE(g_pSetUpBodies, nullptr);
                int moved = 0;
                for (int i = 0; i < g_nSetUpBodies; ++i) {
                    EXPECT_EQ(g_pSetUpBodies[i].m_dwLastTick, GetTickCount()) << name << " body " << i;
                    // Adds 1 for a body that changed in either coordinate, so a body moving along
                    // one axis counts once.
                    moved += g_pSetUpBodies[i].m_vPosition.x != started[std::size_t(i)].x ||
                             g_pSetUpBodies[i].m_vPosition.y != started[std::size_t(i)].y;
                }
                // Four and not five, because the wind set-up has one body at rest that never
                // moves.
                EXPECT_GE(moved, 4) << name << ": the ticks advance its bodies";
                // The first body's disc is drawn where it now is.
                const CSetUpBody& b = g_pSetUpBodies[0];
                EXPECT_EQ(PixelOf(SurfaceOf(*ui_, IDC_STAGE), int(b.m_vPosition.x), int(b.m_vPosition.y) + 3),
                          b.m_crColor)
                    << name;
            })
            .PressKey(VK_ESCAPE);
        // Plays this round's script to its end, so the next round queues its steps afresh.
        AfxWinMain();
        const std::wstring usage = L"OK or Enter starts the " + std::wstring(name.begin(), name.end()) + L" experiment";
        EXPECT_NE(helpText.find(usage), std::wstring::npos) << name;
    }
    // theApp outlives the test, and the help test expects the gust wording without choosing an
    // experiment itself.
    theApp.ChooseExperiment(Experiment::Gust);
}
