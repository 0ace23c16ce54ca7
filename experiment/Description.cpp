#include "experiment/Description.h"

#include <cmath>

std::wstring DirectionWords(const CVector2& direction) {
    if (!(std::fabs(direction.x) > 0.0f || std::fabs(direction.y) > 0.0f))
        return L"";
    static const wchar_t* const kWords[] = {L"the right", L"the upper right", L"the top",    L"the upper left",
                                            L"the left",  L"the lower left",  L"the bottom", L"the lower right"};
    // Screen y grows downward; each word covers the 45 degrees around its direction.
    const double degrees = std::atan2(-double(direction.y), double(direction.x)) * 180.0 / 3.14159265358979323846;
    const long sector = std::lround(degrees / 45.0);
    return kWords[((sector % 8) + 8) % 8];
}

std::wstring DescribeExperiment(int bodies, int inside, const CVector2* wind) {
    std::wstring text = std::to_wstring(bodies) + (bodies == 1 ? L" body, " : L" bodies, ") +
                        std::to_wstring(inside) + L" inside";
    if (wind) {
        const std::wstring towards = DirectionWords(*wind);
        text += towards.empty() ? L"; no wind" : L"; wind towards " + towards;
    }
    return text;
}
