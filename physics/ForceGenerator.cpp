#include "physics/ForceGenerator.h"

#include "physics/Background.h"
#include "physics/DrawArrow.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

CForceGenerator::CForceGenerator() : m_crColor(0), m_hBrush(nullptr), m_hPen(nullptr) {}

CForceGenerator::~CForceGenerator() {
    DeleteObject(m_hBrush);
    DeleteObject(m_hPen);
}

void CForceGenerator::RedrawArrows(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ oldBrush = SelectObject(dc, g_hBackgroundBrush);
    HGDIOBJ oldPen = SelectObject(dc, g_hBackgroundPen);
    DrawArrow(dc, m_vOldFrom, m_vOldDir);

    SelectObject(dc, m_hPen);
    SelectObject(dc, m_hBrush);
    DrawArrow(dc, m_vNewFrom, m_vNewDir);

    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    ReleaseDC(hwnd, dc);
}
