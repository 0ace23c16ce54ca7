// A round body: a disc with mass, radius and colour, moved by the forces of the
// generators attached to it. Body kinds override Init to set start values and attach
// their generators. The body owns its array of generator pointers, not the generators,
// which are shared between bodies and outlive them.
#pragma once

#include "physics/Vector2.h"
#include "platform/core/WinTypes.h"

class CForceGenerator;

class CBody {
public:
    CBody();
    CBody(const CBody&) = delete;
    CBody& operator=(const CBody&) = delete;

    virtual void Init();
    // Paints over the disc at the old position, paints the disc at the present one,
    // lets each generator draw its arrow, then repaints what is pending in `hwnd`.
    virtual void Draw(HWND hwnd);
    virtual ~CBody();

    // One semi-implicit Euler step to `tick` (ms); one time unit is 100 ms. The step
    // is the wrapped difference read as signed, so it may be 0 or negative.
    void Update(DWORD tick);
    // Integer box of the disc around `centre`; top holds the larger y, bottom the smaller.
    void GetBounds(const CVector2& centre, RECT& rect) const;

    CVector2 m_vForce;
    CVector2 m_vVelocity;
    CVector2 m_vPosition;
    CVector2 m_vOldPosition;
    float m_fMass;
    float m_fRadius;
    DWORD m_dwLastTick;
    COLORREF m_crColor;
    int m_nForces;
    CForceGenerator** m_ppForces;
};
