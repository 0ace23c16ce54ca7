// The application object and the entry: InitInstance, the loop or not, exit processing,
// the main window's life, and the standard help on F1.
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "platform/user/Resources.h"

using probes::Journal;
using Entries = std::vector<std::string>;

namespace {

const platform::VersionInfo& ProbeVersion() {
    static const platform::VersionInfo version = [] {
        platform::VersionInfo v;
        v.fileVersion[0] = 2;
        v.fileVersion[3] = 7;
        v.strings = {{L"FileDescription", L"Probe dialog program"},
                     {L"FileVersion", L"2, 0, 0, 7"},
                     {L"ProductName", L"Probe Application"}};
        return v;
    }();
    return version;
}

// Cuts each wide character down to a char, which is good enough for ASCII text in failure
// messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::wstring TextOf(HWND hwnd) {
    // Holds 511 characters and the terminator; longer text is cut. The zero fill makes the result
    // empty if nothing is written.
    wchar_t buffer[512] = {};
    ::GetWindowTextW(hwnd, buffer, 512);
    return buffer;
}

}  // namespace

TEST_F(FrameworkTest, F1OpensTheStandardHelpAndTheEntrySkipsTheLoopAfterFalse) {
    platform::RegisterVersionInfo(&ProbeVersion());
    HWND helpBox = nullptr;
    std::wstring helpCaption;
    std::wstring helpText;
    bool modifiedF1Ignored = false;
    bool dialogOnTopAfterHelp = false;
    probes::CProbeApp& app = probes::App();
    // The lambda captures locals by reference but is stored in the static application object, so
    // it may only run while this test does; the fixture resets it before the next test.
    app.initInstance = [&] {
        probes::CProbeDlg dlg;
        // Set before the dialog runs, because an unhandled help command reaches the application
        // only from the main window.
        app.m_pMainWnd = &dlg;
        // The steps are queued first and played once DoModal below is running; DoModal blocks
        // until the final Escape, so nothing could be queued after it.
        backend->PressKey(VK_F1, {.shift = true})
            .PressKey(VK_F1, {.control = true})
            .PressKey(VK_F1, {.alt = true})  // with a modifier, F1 is just a key
            .Run([&] { modifiedF1Ignored = backend->TopWindow() == dlg.m_hWnd && Journal().back() == "OnInitDialog"; })
            .PressKey(VK_F1)
            .Run([&] {
                // The handle is kept so that the test can check later that the box was destroyed.
                // The text is read from the box's first child window.
                helpBox = backend->TopWindow();
                helpCaption = TextOf(helpBox);
                helpText = TextOf(::GetWindow(helpBox, GW_CHILD));
            })
            .PressKey(VK_RETURN)  // closes the help box, not the dialog
            .Run([&] { dialogOnTopAfterHelp = backend->TopWindow() == dlg.m_hWnd; })
            .PressKey(VK_ESCAPE);
        dlg.DoModal();
        // Noted while dlg is still in scope, so it is the end of the window, not the C++
        // destructor, that must have cleared the pointer.
        probes::Note(app.m_pMainWnd == nullptr ? "main window cleared" : "main window kept");
        return FALSE;
    };

    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_FALSE(app.runCalled);
    EXPECT_EQ(Journal(), (Entries{"InitInstance", "exchange load", "OnInitDialog", "app help", "help closed",
                                  "OnCancel", "OnDestroy", "main window cleared"}));
    EXPECT_EQ(backend->PendingSteps(), 0u);
    EXPECT_TRUE(modifiedF1Ignored);
    EXPECT_TRUE(dialogOnTopAfterHelp);
    EXPECT_FALSE(::IsWindow(helpBox));
    // The help names the program and its version and says how the dialog is used.
    EXPECT_EQ(helpCaption, L"FrameworkTests");
    // The version is the file version with dots; the description and the version strings
    // of the record are not shown.
    for (const wchar_t* part : {L"Probe Application", L"Version 2.0.0.7", L"Enter", L"Escape"})
        EXPECT_NE(helpText.find(part), std::wstring::npos) << "missing in the help text: " << Narrow(part);
    for (const wchar_t* part : {L"Probe dialog program", L"2, 0, 0, 7"})
        EXPECT_EQ(helpText.find(part), std::wstring::npos) << "not wanted in the help text: " << Narrow(part);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(helpText.rfind(L"Probe Application\nVersion 2.0.0.7\n\n", 0), 0u) << Narrow(helpText);
}

TEST_F(FrameworkTest, RunLoopsUntilQuitOrUntilTheMainWindowIsGone) {
    struct Case {
        const char* name;
        bool quit;  // else the main window is destroyed
        int exitCode;
    };
    const Case cases[] = {{"WM_QUIT", true, 3}, {"main window destroyed", false, 0}};
    for (const Case& c : cases) {
        // The fixture resets the journal and the application once per test, not per case, so the
        // loop does it by hand.
        Journal().clear();
        probes::CProbeApp& app = probes::App();
        app.runCalled = false;
        // Declared outside the lambda: Create returns at once, and the object must live on while
        // Run loops after InitInstance.
        probes::CProbeDlg dlg;
        app.initInstance = [&] {
            if (!dlg.Create(probes::kDialogId))
                return FALSE;
            app.m_pMainWnd = &dlg;
            if (c.quit)
                backend->Run([] { ::PostQuitMessage(3); });
            else
                backend->Run([&] { dlg.DestroyWindow(); });
            return TRUE;
        };
        EXPECT_EQ(AfxWinMain(), c.exitCode) << c.name;
        EXPECT_TRUE(app.runCalled) << c.name;
        // Quitting leaves the window alive and the pointer set; destroying the window clears it.
        EXPECT_EQ(app.m_pMainWnd == nullptr, !c.quit) << c.name;
        // After the quit case the pointer still refers to dlg, which is about to go out of scope,
        // while the application object lives on.
        app.m_pMainWnd = nullptr;
    }
}

TEST_F(FrameworkTest, WithoutAMainWindowRunReturnsAtOnce) {
    // No step is queued and no quit posted, so a Run that waited for messages would have nothing
    // to end it.
    probes::App().initInstance = [] { return TRUE; };
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(probes::App().runCalled);
    EXPECT_EQ(Journal(), (Entries{"InitInstance"}));
}
