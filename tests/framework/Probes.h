// Test doubles for the framework: the one application object of the test program, a
// small dialog template and dialog and control classes that write what reaches them
// into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Framework.h"

namespace probes {

constexpr UINT kDialogId = 700;
constexpr int kEditId = 1000;
constexpr int kStageId = 1002;
constexpr int kSliderId = 1003;

// Commands the probe dialogs map: one both levels handle, one only the base does.
constexpr UINT kSharedCommand = 40001;
constexpr UINT kBaseOnlyCommand = 40002;
// A window message only the derived level maps.
constexpr UINT kProbeMessage = WM_USER + 100;

// What reached the probes, in order.
std::vector<std::string>& Journal();
void Note(const std::string& entry);

// Registers the test dialog template (OK, Cancel, an edit box, a static, a trackbar).
void RegisterTemplates();

class CProbeApp : public CWinApp {
public:
    CProbeApp() : CWinApp(L"FrameworkTests") { m_strHelpUsage = L"Enter runs the probe; Escape ends it."; }

    // What InitInstance does; FALSE without one.
    std::function<BOOL()> initInstance;
    bool runCalled = false;

    BOOL InitInstance() override;
    int Run() override;
    void OnHelpCommand();  // notes "app help", then the standard help

    DECLARE_MESSAGE_MAP()
};

CProbeApp& App();

// An edit control object whose map sees WM_SETTEXT before the control does.
class CProbeEdit : public CEdit {
public:
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CBaseProbeDlg : public CDialog {
public:
    explicit CBaseProbeDlg(UINT templateId = kDialogId) : CDialog(templateId) {}

    void OnShared() { Note("base shared"); }
    void OnBaseOnly() { Note("base only"); }

    DECLARE_MESSAGE_MAP()
};

class CProbeDlg : public CBaseProbeDlg {
public:
    explicit CProbeDlg(UINT templateId = kDialogId) : CBaseProbeDlg(templateId) {}

    CSliderCtrl m_slider;
    CProbeEdit m_edit;
    // Runs at the end of OnInitDialog, inside the modal loop's dialog.
    std::function<void(CProbeDlg&)> afterInit;
    // Replaces the override of OnOK by the framework's own when false.
    bool overrideOk = true;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnShared() { Note("derived shared"); }
    void OnChangeEdit() { Note("EN_CHANGE"); }
    void OnDestroy();
    LRESULT OnProbeMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

}  // namespace probes
