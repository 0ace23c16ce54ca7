/*
 * Opening the dialog makes the background brush and pen, links the controls and seeds the random
 * numbers; OK then starts the chosen experiment together with a one-second timer for its spoken
 * description. The brush and pen are globals that exist from OnInitDialog to OnDestroy. The bodies
 * are reached through global pointers too, which OnTimer tests before it counts them.
 */
#include "app/SimulationDlg.h"

#include <cstdlib>

#include "app/ChosenExperiment.h"
#include "app/RandomSeed.h"
#include "experiment/Description.h"
#include "experiment/Experiment.h"
#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"
#include "physics/GustForce.h"
#include "physics/Background.h"

static_assert(IDC_STAGE == kGustStageControlId, "the experiment draws into the dialog's drawing area");

BEGIN_MESSAGE_MAP(CSimulationDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_EN_CHANGE(IDC_FORCE_EDIT, &CSimulationDlg::OnChangeForceEdit)
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSimulationDlg::CSimulationDlg(CWnd* pParent) : CDialog(IDD_SIMULATION_DIALOG, pParent) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CSimulationDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIND_SLIDER, m_sliderWind);
    DDX_Control(pDX, IDC_FORCE_EDIT, m_editForce);
}

BOOL CSimulationDlg::OnInitDialog() {
    g_hBackgroundBrush = CreateSolidBrush(kBackgroundColor);
    g_hBackgroundPen = CreatePen(PS_SOLID, 1, kBackgroundColor);

    // As in MFC, the base call runs DoDataExchange, which attaches m_sliderWind to its control;
    // SetRange below has no window to work on before that.
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_sliderWind.SetRange(0, 100, TRUE);
    // Named for a screen reader; it says nothing more until an experiment runs.
    ::SetAccessibleText(::GetDlgItem(m_hWnd, IDC_STAGE), L"drawing area", nullptr);

    // Runs once as the dialog opens, not on each OK, so a seed from the command line must be
    // stored by now.
    std::srand(RandomSeed());
    return TRUE;  // focus to the first tab stop, the OK button
}

// Does not call CDialog::OnOK, which would close the dialog; this is what lets OK be pressed again
// for a restart. SetTimer with the same id replaces the running timer, so repeated starts leave
// one description timer and its second begins anew.
void CSimulationDlg::OnOK() {
    const Experiment chosen = ChosenExperiment();
    if (chosen == Experiment::Gust)
        StartGustExperiment();
    else
        m_nTimerId = static_cast<UINT>(StartExperiment(chosen, *this));
    // The description follows once a second, not with every tick: a screen reader would
    // have no time to say it.
    SetTimer(kDescriptionTimerId, kDescriptionPeriodMs, nullptr);
}

void CSimulationDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kDescriptionTimerId)
        return;
    HWND stage = ::GetDlgItem(m_hWnd, IDC_STAGE);
    // A client rectangle starts at 0,0, so right and bottom are the width and height that
    // CountInside needs.
    RECT area{};
    ::GetClientRect(stage, &area);
    // Stays empty when the bodies are not there yet. It then equals the initial m_strDescription,
    // and nothing is told.
    std::wstring text;
    if (ChosenExperiment() == Experiment::Gust && g_pGustBodies)
        text = DescribeExperiment(kGustBodyCount, CountInside(g_pGustBodies, kGustBodyCount, area.right, area.bottom),
                                  &g_gustForce.m_vDirection);
    else if (g_pSetUpBodies)
        text = DescribeExperiment(g_nSetUpBodies, CountInside(g_pSetUpBodies, g_nSetUpBodies, area.right, area.bottom),
                                  nullptr);
    // Only a change is news.
    if (text == m_strDescription)
        return;
    m_strDescription = text;
    ::SetAccessibleText(stage, nullptr, text.c_str());
}

void CSimulationDlg::StartGustExperiment() {
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    m_nTimerId = static_cast<UINT>(::StartGustExperiment(*this));
}

void CSimulationDlg::OnPaint() {
    CPaintDC dc(this);
    RECT rect;
    GetClientRect(&rect);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    if (IsIconic()) {
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        // The + 1 rounds an odd remainder up: a client area 37 wide and an icon 32 wide give (37 -
        // 32 + 1) / 2 = 3.
        const int x = (rect.right - rect.left - cxIcon + 1) / 2;
        const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}

HCURSOR CSimulationDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CSimulationDlg::OnChangeForceEdit() {
    PAINTSTRUCT ps;
    m_editForce.BeginPaint(&ps);
    CDC* pDC = m_editForce.GetDC();
    RECT rect;
    m_editForce.GetClientRect(&rect);
    pDC->Ellipse(&rect);  // the defaults of a fresh DC: black outline, white fill
    m_editForce.ReleaseDC(pDC);
    m_editForce.EndPaint(&ps);
}

void CSimulationDlg::OnDestroy() {
    CDialog::OnDestroy();
    DeleteObject(g_hBackgroundBrush);
    DeleteObject(g_hBackgroundPen);
}
