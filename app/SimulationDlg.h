// The simulation dialog: OK starts or restarts the chosen experiment (the gust unless the
// command line chose another) in the drawing area, Cancel ends it. It owns the experiment's timer and the background brush and pen.
#pragma once

#include <string>

#include "app/Resource.h"
#include "platform/framework/Framework.h"

class CSimulationDlg : public CDialog {
public:
    explicit CSimulationDlg(CWnd* pParent = nullptr);

    enum { IDD = IDD_SIMULATION_DIALOG };

    // Ten new bodies and a fresh 100 ms timer; the dialog stays open.
    void StartGustExperiment();

    CSliderCtrl m_sliderWind;
    CEdit m_editForce;
    HICON m_hIcon;
    UINT m_nTimerId;  // left unset until the first start; nothing reads it

    // The drawing area's description for a screen reader, renewed by this timer of the
    // dialog once an experiment runs.
    static constexpr UINT_PTR kDescriptionTimerId = 2;
    static constexpr UINT kDescriptionPeriodMs = 1000;
    std::wstring m_strDescription;  // as last told

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnChangeForceEdit();
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()
};
