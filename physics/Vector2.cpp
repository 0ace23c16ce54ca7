/*
 * Carries out the vector arithmetic; + and * work on a copy through += and *=, so both forms round
 * alike.
 */
#include "physics/Vector2.h"

#include <cmath>

CVector2 CVector2::operator+(const CVector2& b) const {
    CVector2 sum(*this);
    sum += b;
    return sum;
}

CVector2& CVector2::operator+=(const CVector2& b) {
    x = static_cast<float>(static_cast<double>(x) + b.x);
    y = static_cast<float>(static_cast<double>(y) + b.y);
    return *this;
}

CVector2 CVector2::operator*(float s) const {
    CVector2 scaled(*this);
    scaled *= s;
    return scaled;
}

CVector2& CVector2::operator*=(float s) {
    x = static_cast<float>(static_cast<double>(s) * x);
    y = static_cast<float>(static_cast<double>(s) * y);
    return *this;
}

float CVector2::Length() const {
    // The sum is rounded to float before the root, so a tiny vector such as (1e-23, 0) has length
    // 0.
    const float squares = static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y);
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

void CVector2::Normalize() {
    // Taken once, before x changes, because y needs the original length too.
    const float length = Length();
    if (length == 0.0f)
        return;
    x = static_cast<float>(static_cast<double>(x) / length);
    y = static_cast<float>(static_cast<double>(y) / length);
}

float CVector2::CosAngle(const CVector2& b) const {
    const float la = Length();
    // NaN compares unequal to 0 and needs its own test.
    if (la == 0.0f || std::isnan(la))
        return 0.0f;
    const float lb = b.Length();
    if (lb == 0.0f || std::isnan(lb))
        return 0.0f;
    // For (1, 0) and (3, 4), 3 / 1 / 5 gives 0.6.
    const double dot = static_cast<double>(x) * b.x + static_cast<double>(y) * b.y;
    return static_cast<float>(dot / la / lb);
}
