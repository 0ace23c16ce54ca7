// The trackbar control ("msctls_trackbar32") through its messages.
#pragma once

#include "platform/framework/Wnd.h"

// Wraps a trackbar's position and range as typed calls that send TBM messages to the attached
// window through CWnd::SendMessage. Nothing is cached here, so the getters read the control's own
// state, and a window must be attached first.
class CSliderCtrl : public CWnd {
public:
    CSliderCtrl() = default;

    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // The TRUE in wParam has the control redrawn at the new position.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void GetRange(int& nMin, int& nMax) const {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax); }
    // TBM_SETRANGEMIN, then TBM_SETRANGEMAX, each with the redraw flag.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
        SetRangeMin(nMin, bRedraw);
        SetRangeMax(nMax, bRedraw);
    }
};
