// One tick of the gust experiment: ten bodies updated and drawn into a drawing area of
// the dialog's size (825 x 483 pixels), as the timer procedure does it every 100 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "physics/Background.h"
#include "physics/Body.h"
#include "physics/GustForce.h"
#include "platform/core/TickCount.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/user/User.h"

namespace {

class BenchBody final : public CBody {
public:
    void Start(int i) {
        m_nForces = 1;
        m_ppForces = new CForceGenerator*[1]{&g_gustForce};
        m_fRadius = static_cast<float>(10 + i);
        m_crColor = RGB(BYTE(25 * i), BYTE(200 - 15 * i), BYTE(90));
        m_fMass = 350.0f + static_cast<float>(i);
        m_vPosition = CVector2(static_cast<float>(40 * i), static_cast<float>(20 * i));
        m_vVelocity = CVector2(2.45f, 3.45f);
        m_dwLastTick = GetTickCount();
    }
};

void BM_GustTick(benchmark::State& state) {
    std::srand(1);
    platform::UseManualClock(0);
    platform::SetBackend(std::make_unique<platform::headless::HeadlessBackend>());
    HWND stage = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 825, 483, nullptr, nullptr,
                                 nullptr, nullptr);
    g_hBackgroundBrush = CreateSolidBrush(kBackgroundColor);
    g_hBackgroundPen = CreatePen(PS_SOLID, 1, kBackgroundColor);
    BenchBody bodies[10];
    for (int i = 0; i < 10; ++i)
        bodies[i].Start(i);

    for (auto _ : state) {
        platform::AdvanceManualClock(100);
        const DWORD now = GetTickCount();
        for (BenchBody& body : bodies) {
            body.Update(now);
            body.Draw(stage);
        }
        // Bodies leave the area after a while; bring them back so the figure stays that
        // of discs drawn inside it (ten comparisons, nothing beside a tick).
        for (int i = 0; i < 10; ++i)
            if (bodies[i].m_vPosition.x > 825 || bodies[i].m_vPosition.y > 483 || bodies[i].m_vPosition.x < 0 ||
                bodies[i].m_vPosition.y < 0) {
                bodies[i].m_vPosition = CVector2(static_cast<float>(40 * i), static_cast<float>(20 * i));
                bodies[i].m_vVelocity = CVector2(2.45f, 3.45f);
            }
    }
    DeleteObject(g_hBackgroundBrush);
    DeleteObject(g_hBackgroundPen);
    DestroyWindow(stage);
    platform::SetBackend(nullptr);
    platform::UseRealClock();
}
BENCHMARK(BM_GustTick)->Unit(benchmark::kMicrosecond);

}  // namespace
