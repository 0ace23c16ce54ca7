/*
 * Owns the wrapper objects made for bare window and DC handles. Window wrappers are keyed by
 * handle and reused while the window lives; DC wrappers are made anew per request and found again
 * by object or by handle. The handles themselves are not owned, so they are cleared before a
 * wrapper is deleted.
 */
#include "platform/framework/TemporaryObjects.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/DC.h"
#include "platform/framework/Wnd.h"

namespace platform::framework {
namespace {

std::unordered_map<HWND, std::unique_ptr<CWnd>>& Wnds() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> wnds;
    return wnds;
}

std::vector<std::unique_ptr<CDC>>& Dcs() {
    static std::vector<std::unique_ptr<CDC>> dcs;
    return dcs;
}

// A temporary never owns its window: it lets go of the handle before it is deleted.
void Release(std::unique_ptr<CWnd>& wnd) {
    // With the handle left in place, ~CWnd would destroy the window itself.
    wnd->m_hWnd = nullptr;
    wnd.reset();
}

}  // namespace

CWnd* TemporaryWnd(HWND hWnd) {
    auto& wnds = Wnds();
    if (auto it = wnds.find(hWnd); it != wnds.end())
        return it->second.get();
    // Handles carry a generation, so a dead window's handle never comes back: its
    // temporary can go.
    for (auto it = wnds.begin(); it != wnds.end();) {
        if (!IsWindow(it->first)) {
            Release(it->second);
            it = wnds.erase(it);
        } else {
            ++it;
        }
    }
    auto wnd = std::make_unique<CWnd>();
    wnd->m_hWnd = hWnd;
    // Taken before the move below, which leaves wnd empty.
    CWnd* raw = wnd.get();
    wnds.emplace(hWnd, std::move(wnd));
    return raw;
}

CDC* NewTemporaryDC(HDC hDC) {
    auto dc = std::make_unique<CDC>();
    dc->m_hDC = hDC;
    // The vector may reallocate, but callers hold pointers to the CDC objects, which stay where
    // they are.
    Dcs().push_back(std::move(dc));
    return Dcs().back().get();
}

bool ReleaseTemporaryDC(CDC* pDC) {
    auto& dcs = Dcs();
    auto it = std::find_if(dcs.begin(), dcs.end(), [pDC](const auto& dc) { return dc.get() == pDC; });
    if (it == dcs.end())
        return false;
    (*it)->m_hDC = nullptr;
    dcs.erase(it);
    return true;
}

CDC* FindTemporaryDC(HDC hDC) {
    for (const auto& dc : Dcs()) {
        if (dc->m_hDC == hDC)
            return dc.get();
    }
    return nullptr;
}

void ClearTemporaryObjects() {
    for (auto& [hWnd, wnd] : Wnds())
        Release(wnd);
    Wnds().clear();
    for (auto& dc : Dcs())
        dc->m_hDC = nullptr;
    Dcs().clear();
}

}  // namespace platform::framework
