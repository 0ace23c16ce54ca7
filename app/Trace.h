// The CSV trace of a headless run: a header line, then one row per body per tick, from
// the experiment's public state. Tick 0 is the state right after OK, before any step.
// Floats have 9 significant digits, so each reads back to the same float.
#pragma once

#include <cstdint>
#include <string>

#include "physics/Vector2.h"

class CBody;
struct SetUp;

inline constexpr const char* kTraceHeader =
    "tick,time_ms,body,x,y,vx,vy,fx,fy,radius,mass,colour,gust_dx,gust_dy\n";

// %.9g, except that every NaN is "nan" whatever its sign; infinities are "inf", "-inf".
void AppendFloat(std::string& out, float value);

// One row: `gust` is the wind direction that pushed the body in this tick.
void AppendTraceRow(std::string& out, std::uint64_t tick, std::uint64_t timeMs, int index, const CBody& body,
                    const CVector2& gust);

// A fixed set-up's trace: first a column with the set-up's name, then the gust's columns
// up to the colour, then the two quantities that the set-up measures on each body.
std::string SetUpTraceHeader(const SetUp& setUp);
void AppendSetUpTraceRow(std::string& out, const SetUp& setUp, std::uint64_t tick, std::uint64_t timeMs, int index,
                         const CBody& body);

// Which direction of the gust each body met in one tick. The gust counts its force
// calls, one per body in index order, and draws a new direction after every fifteenth:
// bodies up to that call met the direction from before the tick, later ones the new one.
class GustDirections {
public:
    // The gust's counter and direction before the tick.
    void Before(int calls, const CVector2& direction);
    // The direction after the tick; then At(i) for bodies 0 .. count-1.
    void After(const CVector2& direction) { after_ = direction; }
    CVector2 At(int body) const;

private:
    int callsBefore_ = 0;
    CVector2 before_;
    CVector2 after_;
};
