// Message maps: lookup from the most derived class to the framework's own entries.
#include <string>
#include <vector>

#include "FrameworkFixture.h"

using probes::Journal;

TEST_F(FrameworkTest, TheMostDerivedEntryWinsAndTheChainReachesEveryBase) {
    probes::CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create(probes::kDialogId));
    struct Case {
        UINT command;
        std::vector<std::string> reached;
    };
    const Case cases[] = {
        {probes::kSharedCommand, {"derived shared"}},  // both levels map it
        {probes::kBaseOnlyCommand, {"base only"}},     // only the base class does
        {IDCANCEL, {"OnCancel"}},                      // the framework's entry, through the virtual
        {ID_HELP, {}},                                 // not the main window: never the application
    };
    for (const Case& c : cases) {
        Journal().clear();
        ::SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.command), 0), 0);
        EXPECT_EQ(Journal(), c.reached) << "command " << c.command;
    }
    // A window message entry passes the parameters and returns the handler's result.
    EXPECT_EQ(::SendMessageW(dlg.m_hWnd, probes::kProbeMessage, 2, 3), 5);
}

TEST_F(FrameworkTest, UnhandledCommandsOfTheMainWindowGoToTheApplication) {
    // A command only the application maps, sent to the main window, runs the
    // application's handler; the standard help box it opens is closed by Enter.
    probes::CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create(probes::kDialogId));
    probes::App().m_pMainWnd = &dlg;
    backend->PressKey(VK_RETURN);
    ::SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0), 0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"exchange load", "OnInitDialog", "app help", "help closed"}));
    EXPECT_EQ(backend->PendingSteps(), 0u);
}
