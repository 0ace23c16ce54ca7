// Pens and brushes, stock ones included, live in one handle table, so that SelectObject
// can tell a pen from a brush by the handle alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WinTypes.h"

namespace gdi::detail {

enum class ObjectKind { Pen, Brush };

struct GdiObject {
    ObjectKind kind = ObjectKind::Pen;
    bool stock = false;
    bool null = false;        // NULL_PEN, NULL_BRUSH: selected like any other, draw nothing
    std::uint32_t argb = 0;   // opaque premultiplied colour
    int selections = 0;       // number of DCs it is selected into
};

// Handle values are 32-bit; a pointer that does not fit is no handle of ours.
inline std::uint32_t HandleValue(const void* handle) {
    auto v = reinterpret_cast<std::uintptr_t>(handle);
    return v > 0xFFFFFFFFu ? 0u : static_cast<std::uint32_t>(v);
}
inline HGDIOBJ ObjectHandle(std::uint32_t value) {
    return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(value));
}

// Null for 0, a stale or a foreign value.
GdiObject* FindObject(std::uint32_t value);
// The handle value of a stock object (made on first use), 0 for an unknown id.
std::uint32_t StockValue(int which);

// Created and not yet deleted; stock objects are not counted.
std::size_t LivePens();
std::size_t LiveBrushes();

}  // namespace gdi::detail
