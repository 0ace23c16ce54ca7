#include "app/SimulationDlg.h"

#include <cstdlib>

#include "app/ChosenExperiment.h"
#include "app/RandomSeed.h"
#include "experiment/Experiment.h"
#include "experiment/GustExperiment.h"
#include "physics/Background.h"

static_assert(IDC_STAGE == kGustStageControlId, "the experiment draws into the dialog's drawing area");

BEGIN_MESSAGE_MAP(CSimulationDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_EN_CHANGE(IDC_FORCE_EDIT, &CSimulationDlg::OnChangeForceEdit)
    ON_WM_DESTROY()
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

    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_sliderWind.SetRange(0, 100, TRUE);

    std::srand(RandomSeed());
    return TRUE;  // focus to the first tab stop, the OK button
}

void CSimulationDlg::OnOK() {
    const Experiment chosen = ChosenExperiment();
    if (chosen == Experiment::Gust)
        StartGustExperiment();
    else
        m_nTimerId = static_cast<UINT>(StartExperiment(chosen, *this));
}

void CSimulationDlg::StartGustExperiment() {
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
