/*
 * Builds the trace text by appending to a string that the caller owns, so one buffer can gather
 * many rows. Both kinds of row share the columns from tick to colour and end with a pair of
 * floats: the gust's direction or the set-up's two measures. GustDirections works out which
 * direction belongs in each body's row; it needs Before, then After, then At.
 */
#include "app/Trace.h"

#include <charconv>
#include <cmath>

#include "experiment/SetUp.h"
#include "physics/Body.h"
#include "physics/GustForce.h"

namespace {

template <class Int>
void AppendInt(std::string& out, Int value) {
    // Enough for a 64-bit value, which takes at most 20 characters with its sign.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void AppendColour(std::string& out, COLORREF c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A COLORREF keeps red in its lowest byte, so 0x3030D0 is written as #D03030.
    const unsigned rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    out.push_back('#');
    for (unsigned v : rgb) {
        out.push_back(kHex[v >> 4]);
        out.push_back(kHex[v & 15]);
    }
}

}  // namespace

void AppendFloat(std::string& out, float value) {
    // Tested first because to_chars may write a sign or a suffix with a NaN.
    if (std::isnan(value)) {
        out.append("nan");
        return;
    }
    // The same digits as printf's %.9g, without a format string to parse.
    char digits[32];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, double(value), std::chars_format::general, 9);
    out.append(digits, end);
}

namespace {

// The columns from tick to colour, without a comma after them.
void AppendBodyColumns(std::string& out, std::uint64_t tick, std::uint64_t timeMs, int index, const CBody& body) {
    AppendInt(out, tick);
    out.push_back(',');
    AppendInt(out, timeMs);
    out.push_back(',');
    AppendInt(out, index);
    // This order must match the column names in kTraceHeader and SetUpTraceHeader.
    for (float v : {body.m_vPosition.x, body.m_vPosition.y, body.m_vVelocity.x, body.m_vVelocity.y,
                    body.m_vForce.x, body.m_vForce.y, body.m_fRadius, body.m_fMass}) {
        out.push_back(',');
        AppendFloat(out, v);
    }
    out.push_back(',');
    AppendColour(out, body.m_crColor);
}

// Starts with a comma because AppendBodyColumns leaves none, and ends the row.
void AppendPair(std::string& out, float a, float b) {
    out.push_back(',');
    AppendFloat(out, a);
    out.push_back(',');
    AppendFloat(out, b);
    out.push_back('\n');
}

}  // namespace

void AppendTraceRow(std::string& out, std::uint64_t tick, std::uint64_t timeMs, int index, const CBody& body,
                    const CVector2& gust) {
    AppendBodyColumns(out, tick, timeMs, index, body);
    AppendPair(out, gust.x, gust.y);
}

std::string SetUpTraceHeader(const SetUp& setUp) {
    // setUp.measures supplies the last two column names, such as "distance,energy".
    return std::string("experiment,tick,time_ms,body,x,y,vx,vy,fx,fy,radius,mass,colour,") + setUp.measures + "\n";
}

void AppendSetUpTraceRow(std::string& out, const SetUp& setUp, std::uint64_t tick, std::uint64_t timeMs, int index,
                         const CBody& body) {
    out.append(setUp.name);
    out.push_back(',');
    AppendBodyColumns(out, tick, timeMs, index, body);
    float a = 0, b = 0;
    setUp.measure(body, a, b);
    AppendPair(out, a, b);
}

void GustDirections::Before(int calls, const CVector2& direction) {
    callsBefore_ = calls;
    before_ = direction;
    // Until After is called, At gives the old direction for every body.
    after_ = direction;
}

// Replays the count for the bodies before this one; its own call is left out, since a draw after
// it affects only later bodies. With 13 calls since the last draw, body 1 makes the fifteenth and
// still gets before_, while body 2 gets after_. This holds for at most one draw in a tick.
CVector2 GustDirections::At(int body) const {
    int calls = callsBefore_;
    for (int i = 0; i < body; ++i) {
        calls = CGustForce::CountAfterCall(calls);
        if (CGustForce::DrawsDirectionAt(calls))
            return after_;
    }
    return before_;
}
