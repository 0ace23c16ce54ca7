// The kind of every handle table, kept in the handle's value so that a handle of one
// kind is never taken for another's.
#pragma once

#include <cstdint>

namespace platform {

enum HandleKind : std::uint8_t {
    kWindowHandles = 1,
    kGdiObjectHandles = 2,  // pens and brushes
    kDeviceContextHandles = 3,
    kIconHandles = 4,
};

}  // namespace platform
