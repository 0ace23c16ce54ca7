/*
 * Moves a body by its generators' summed force and paints the result. Update must come before Draw
 * in each tick: it saves the position it leaves, and Draw erases the disc there before painting
 * the new one. The sum is used directly as an acceleration, so mass counts only where a generator
 * takes it into account.
 */
#include "physics/Body.h"

#include <cstdint>

#include "physics/Background.h"
#include "physics/ForceGenerator.h"
#include "platform/core/PixelCoordinate.h"
#include "platform/core/TickCount.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

CBody::CBody()
    : m_vVelocity(1.0f, 1.0f),
      m_fMass(5000.0f),
      m_fRadius(40.0f),
      m_dwLastTick(GetTickCount()),
      m_crColor(255),
      m_nForces(0),
      m_ppForces(nullptr) {}

CBody::~CBody() { delete[] m_ppForces; }

void CBody::Init() {}

void CBody::Update(DWORD tick) {
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFCE to 50 is 100 ms, a dt
    // of 1.
    const auto elapsed = static_cast<std::int32_t>(tick - m_dwLastTick);
    const float dt = static_cast<float>(elapsed / 100.0);

    m_vForce = CVector2(0.0f, 0.0f);
    // Each generator sees the position and velocity from before the step, so their order gives
    // none of them a later state.
    for (int i = 0; i < m_nForces; ++i)
        m_vForce += m_ppForces[i]->ComputeForce(*this);

    m_vVelocity += m_vForce * dt;
    m_vOldPosition = m_vPosition;
    // Uses the velocity just changed: a speed of 3 under a force of -0.1 moves the body 2.9 in one
    // unit, not 3.
    m_vPosition += m_vVelocity * dt;
    m_dwLastTick = tick;
}

void CBody::GetBounds(const CVector2& centre, RECT& rect) const {
    const double r = m_fRadius;
    rect.left = platform::ToPixel(centre.x - r);
    rect.top = platform::ToPixel(centre.y + r);
    rect.right = platform::ToPixel(centre.x + r);
    rect.bottom = platform::ToPixel(centre.y - r);
}

void CBody::Draw(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    HBRUSH background = CreateSolidBrush(kBackgroundColor);
    HBRUSH own = CreateSolidBrush(m_crColor);

    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, background);

    RECT box;
    GetBounds(m_vOldPosition, box);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);

    SelectObject(dc, own);
    GetBounds(m_vPosition, box);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);

    // The brushes must be out of the DC before they are deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(own);
    DeleteObject(background);
    ReleaseDC(hwnd, dc);

    for (int i = 0; i < m_nForces; ++i)
        m_ppForces[i]->Draw(hwnd, *this);

    UpdateWindow(hwnd);
}
