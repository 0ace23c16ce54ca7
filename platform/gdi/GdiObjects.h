// Pens and brushes, stock ones included, live in one handle table, so that SelectObject
// can tell a pen from a brush by the handle alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/HandleTable.h"
#include "platform/core/WinTypes.h"

namespace platform::gdi::detail {

enum class ObjectKind { Pen, Brush };

struct GdiObject {
    ObjectKind kind = ObjectKind::Pen;
    bool stock = false;
    bool null = false;        // NULL_PEN, NULL_BRUSH: selected like any other, draw nothing
    std::uint32_t argb = 0;   // opaque premultiplied colour
    int selections = 0;       // number of DCs it is selected into
};

inline platform::HandleValue HandleValue(const void* handle) { return platform::FromHandle(handle); }
inline HGDIOBJ ObjectHandle(platform::HandleValue value) { return platform::ToHandle<HGDIOBJ>(value); }

// Null for 0, a stale or a foreign value.
GdiObject* FindObject(platform::HandleValue value);
// The handle value of a stock object (made on first use), 0 for an unknown id.
platform::HandleValue StockValue(int which);

// Created and not yet deleted; stock objects are not counted.
std::size_t LivePens();
std::size_t LiveBrushes();

// The per-process quota of live GDI objects: created pens, brushes and DCs together.
// Stock objects belong to the system and do not count. Creation beyond it fails.
constexpr std::size_t kGdiObjectQuota = 10000;
bool GdiQuotaLeft();

}  // namespace platform::gdi::detail
