/*
 * Holds a generator's pen and brush and redraws its arrow by painting the old one in the
 * background colour, then the new one in its own. RedrawForceArrows fills the four arrow fields
 * and RedrawArrows draws from them, so the fields serve one body at a time.
 */
#include "physics/ForceGenerator.h"

#include <cmath>

#include "physics/Background.h"
#include "physics/Body.h"
#include "physics/DrawArrow.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

CForceGenerator::CForceGenerator() : m_crColor(0), m_hBrush(nullptr), m_hPen(nullptr) {}

CForceGenerator::CForceGenerator(COLORREF colour)
    : m_crColor(colour), m_hBrush(nullptr), m_hPen(CreatePen(PS_SOLID, 1, colour)) {
    m_hBrush = CreateSolidBrush(colour);
}

CForceGenerator::~CForceGenerator() {
    DeleteObject(m_hBrush);
    DeleteObject(m_hPen);
}

void CForceGenerator::RedrawArrows(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ oldBrush = SelectObject(dc, g_hBackgroundBrush);
    HGDIOBJ oldPen = SelectObject(dc, g_hBackgroundPen);
    DrawArrow(dc, m_vOldFrom, m_vOldDir);

    // The old arrow is erased first; the other way round, erasing would cut into the new one where
    // they overlap.
    SelectObject(dc, m_hPen);
    SelectObject(dc, m_hBrush);
    DrawArrow(dc, m_vNewFrom, m_vNewDir);

    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    ReleaseDC(hwnd, dc);
}

namespace {

bool IsFinite(const CVector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void CForceGenerator::RedrawForceArrows(HWND hwnd, const CBody& body, const CVector2& before, const CVector2& now) {
    // Old and new are judged apart, so an arrow already on screen is still erased when the new
    // position or force is not finite. A zero direction stands in for the unusable one, and
    // DrawArrow draws nothing for it.
    const bool oldShown = IsFinite(body.m_vOldPosition) && IsFinite(before);
    const bool newShown = IsFinite(body.m_vPosition) && IsFinite(now);
    m_vOldFrom = oldShown ? body.m_vOldPosition : CVector2();
    m_vOldDir = oldShown ? before : CVector2();
    m_vNewFrom = newShown ? body.m_vPosition : CVector2();
    m_vNewDir = newShown ? now : CVector2();
    RedrawArrows(hwnd);
}
