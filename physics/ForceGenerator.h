// A source of force that bodies refer to. It computes its force on a body and draws
// itself at the body as an arrow in its own colour, after painting over the arrow it
// drew at the body's previous position. One generator serves many bodies; the four
// arrow vectors describe only the body of the latest Draw.
#pragma once

#include "physics/Vector2.h"
#include "platform/core/WinTypes.h"

class CBody;

class CForceGenerator {
public:
    virtual CVector2 ComputeForce(const CBody& body) = 0;
    virtual void Draw(HWND hwnd, const CBody& body) = 0;

    // Paints the old arrow over with the background brush and pen, then draws the new
    // one with the generator's own; the window's DC is left as it was found.
    void RedrawArrows(HWND hwnd);

    COLORREF m_crColor;
    HBRUSH m_hBrush;
    HPEN m_hPen;
    CVector2 m_vOldFrom;
    CVector2 m_vOldDir;
    CVector2 m_vNewFrom;
    CVector2 m_vNewDir;

protected:
    // The concrete kind sets the colour and creates the pen and brush from it.
    CForceGenerator();
    // Not virtual: generators are never deleted through this base.
    ~CForceGenerator();
};
