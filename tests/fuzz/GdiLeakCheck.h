// The end of a run on one input: every pen, brush and DC made during it is gone again.
#pragma once

#include "Check.h"
#include "platform/gdi/LiveCounts.h"

namespace fuzz {

inline void CheckNoGdiLeak(const platform::gdi::LiveCounts& start) {
    const platform::gdi::LiveCounts end = platform::gdi::CountLive();
    if (end.pens != start.pens || end.brushes != start.brushes || end.dcs != start.dcs)
        Fail("live pens, brushes, DCs went from %zu, %zu, %zu to %zu, %zu, %zu", start.pens, start.brushes,
             start.dcs, end.pens, end.brushes, end.dcs);
}

}  // namespace fuzz
