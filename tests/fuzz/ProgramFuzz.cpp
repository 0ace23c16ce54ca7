// Fuzz target of the whole program: the simulation dialog with any of its experiments, run
// from the framework's entry (theApp) or as CSimulationDlg::DoModal, on the headless
// backend, driven by user input decoded from the bytes (keys, clicks, focus, typing,
// trackbar drags, minimising, waits) within a few seconds of virtual time. The input
// always ends with close requests until the program has ended. Checks, for every input:
// no crash or sanitizer report; the program ends, the dialog with IDCANCEL; its timer,
// windows and GDI objects are gone; no contract break of our layers. Every input starts
// as a fresh process would: no bodies, a new gust, the clock and rand() seeded from it.
// The set-ups' forces live from their first use to the end, as in the program.
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "Check.h"
#include "ContractBreaks.h"
#include "FreshProcess.h"
#include "FuzzInput.h"
#include "GdiLeakCheck.h"
#include "InputScript.h"
#include "app/Resource.h"
#include "app/SimulationApp.h"
#include "app/SimulationDlg.h"
#include "experiment/Experiment.h"
#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"
#include "platform/framework/AppEntry.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/user/Timers.h"
#include "platform/user/User.h"
#include "platform/gdi/LiveCounts.h"

namespace {

using fuzz::Fail;
using fuzz::FuzzInput;
using platform::headless::HeadlessBackend;

constexpr int kMaxCloseRequests = 20;

// One close request (the close box, or Escape when nothing is shown), then the next one
// later, until the program has ended.
void RequestClose(HeadlessBackend& ui, int attempt) {
    if (attempt == kMaxCloseRequests)
        Fail("the program is still running after %d close requests", kMaxCloseRequests);
    if (ui.TopWindow())
        ui.CloseBox(10);
    else
        ui.PressKey(VK_ESCAPE, {}, 10);
    ui.Run([&ui, attempt] { RequestClose(ui, attempt + 1); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    HeadlessBackend& ui = platform::headless::InstallHeadless(in.U32());  // any start, wrap included
    nimbrel_test::StartAsFreshProcess();
    for (const ExperimentInfo& info : kExperiments)
        SetUpOf(info.kind);
    theApp.ChooseExperiment(kExperiments[in.Below(unsigned(std::size(kExperiments)))].kind);
    fuzz::Breaks() = {};
    const platform::gdi::LiveCounts start = platform::gdi::CountLive();

    const bool fromEntry = in.Bit();
    const unsigned seed = in.U32();
    HWND dialog = nullptr;
    ui.Run([&] {
        dialog = ui.TopWindow();
        std::srand(seed);  // after the dialog seeded it from the wall clock
    });
    fuzz::AddInput(in, ui, {IDOK, IDCANCEL, IDC_FORCE_EDIT, IDC_STAGE, IDC_WIND_SLIDER}, 48, 4000);
    ui.Run([&ui] { RequestClose(ui, 0); });

    if (fromEntry) {
        AfxWinMain();
    } else {
        CSimulationDlg dlg;
        const INT_PTR result = dlg.DoModal();
        if (result != IDCANCEL)
            Fail("the dialog ended with %td, expected IDCANCEL", result);
    }
    ui.ClearScript();

    fuzz::CheckNoContractBreak("the program");
    if (!dialog)
        Fail("no dialog was shown");
    if (IsWindow(dialog))
        Fail("the dialog outlived the program");
    if (platform::user::TimerExists(dialog, 1))
        Fail("the experiment's timer outlived the dialog");
    if (ui.LiveWindows() != 0)
        Fail("%zu native windows left after the program ended", ui.LiveWindows());
    fuzz::CheckNoGdiLeak(start);
    platform::ResetWindows();
    return 0;
}
