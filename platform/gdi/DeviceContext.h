// The state a DC owns: the surface it draws on, the selected pen and brush, and the
// current position. Pixels belong to the surface, everything else to the DC.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/HandleTable.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/Gdi.h"

namespace platform::gdi::detail {

struct DeviceContext {
    Surface* surface = nullptr;
    platform::HandleValue pen = 0;  // handle values in the object table
    platform::HandleValue brush = 0;
    POINT position{};
};

// Null for a null, stale or foreign DC.
DeviceContext* FindDC(HDC dc);
std::size_t LiveDCs();

}  // namespace platform::gdi::detail
