// Live pens, brushes and DCs, so that tests can prove that nothing leaks.
#pragma once

#include <cstddef>

namespace platform::gdi {

struct LiveCounts {
    std::size_t pens = 0;     // created and not yet deleted; stock objects not counted
    std::size_t brushes = 0;
    std::size_t dcs = 0;
};
LiveCounts CountLive();

}  // namespace platform::gdi
