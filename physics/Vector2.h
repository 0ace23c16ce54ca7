// The one value type of the model: positions, velocities, forces and directions.
// Arithmetic runs in double precision and is rounded to float where it is stored,
// so results are the same whatever the compiler does with float expressions.
#pragma once

class CVector2 {
public:
    float x;
    float y;

    CVector2() : x(0.0f), y(0.0f) {}
    CVector2(float fx, float fy) : x(fx), y(fy) {}

    CVector2 operator+(const CVector2& b) const;
    CVector2& operator+=(const CVector2& b);
    CVector2 operator*(float s) const;
    CVector2& operator*=(float s);

    float Length() const;
    // Divides both components by the length. A vector whose length is 0 stays as it is,
    // so no infinity or NaN comes out of a zero direction.
    void Normalize();
    // Cosine of the angle to b; 0 when either length is 0 or NaN. Not clamped to [-1, 1].
    float CosAngle(const CVector2& b) const;
};
