#include "experiment/Description.h"

#include <cmath>

std::wstring DirectionWords(const CVector2& direction) {
    if (!(std::fabs(direction.x) > 0.0f || std::fabs(direction.y) > 0.0f))
        return L"";
    // Screen y grows downward; each word covers the 45 degrees around its direction. The
    // borders lie where one part is tan 22.5 degrees (the square root of 2, less 1) times
    // the other, which no two floats meet exactly, so comparing finds the same word as the
    // angle would. atan2 alone would bring 128 KiB of libm's code and tables into memory.
    constexpr double kTan22_5 = 0.41421356237309504880;
    const double x = direction.x, up = -double(direction.y);
    const double across = std::fabs(x), upright = std::fabs(up);
    if (upright < kTan22_5 * across)
        return x > 0.0 ? L"the right" : L"the left";
    if (across < kTan22_5 * upright)
        return up > 0.0 ? L"the top" : L"the bottom";
    if (up > 0.0)
        return x > 0.0 ? L"the upper right" : L"the upper left";
    return x > 0.0 ? L"the lower right" : L"the lower left";
}

namespace {

// std::to_wstring formats through vswprintf, whose code in libc is 64 KiB the program
// otherwise never touches; std::to_string does not.
std::wstring Number(int n) {
    const std::string digits = std::to_string(n);
    return std::wstring(digits.begin(), digits.end());
}

}  // namespace

std::wstring DescribeExperiment(int bodies, int inside, const CVector2* wind) {
    std::wstring text = Number(bodies) + (bodies == 1 ? L" body, " : L" bodies, ") +
                        Number(inside) + L" inside";
    if (wind) {
        const std::wstring towards = DirectionWords(*wind);
        text += towards.empty() ? L"; no wind" : L"; wind towards " + towards;
    }
    return text;
}
