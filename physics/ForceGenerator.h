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
    // It owns its pen and brush: a copy would free them twice and leave the other's behind.
    CForceGenerator(const CForceGenerator&) = delete;
    CForceGenerator& operator=(const CForceGenerator&) = delete;

    virtual CVector2 ComputeForce(const CBody& body) = 0;
    virtual void Draw(HWND hwnd, const CBody& body) = 0;

    // Paints the old arrow over with the background brush and pen, then draws the new
    // one with the generator's own; the window's DC is left as it was found.
    void RedrawArrows(HWND hwnd);
    // For kinds whose arrow shows the force itself, so that it turns and shrinks with it:
    // `before` is what this generator gave the body in its latest update, the force that the
    // previous Draw showed, and `now` the force at the body's present state. A zero force
    // draws no arrow; a force or position that is not finite draws none either.
    void RedrawForceArrows(HWND hwnd, const CBody& body, const CVector2& before, const CVector2& now);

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
    // For the kinds that come with a colour: creates the pen and brush of `colour`.
    explicit CForceGenerator(COLORREF colour);
    // Not virtual: generators are never deleted through this base.
    ~CForceGenerator();
};
