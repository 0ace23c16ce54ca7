// DCs on surfaces: their life and the selection of pens and brushes into them.
#include "platform/gdi/DeviceContext.h"

#include <memory>

#include "platform/ContractCheck.h"
#include "platform/HandleTable.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Recorder.h"

namespace gdi::detail {
namespace {

platform::HandleTable<DeviceContext>& Table() {
    static platform::HandleTable<DeviceContext> table;
    return table;
}

void Select(std::uint32_t& slot, std::uint32_t value) {
    if (GdiObject* old = FindObject(slot))
        --old->selections;
    slot = value;
    if (GdiObject* now = FindObject(slot))
        ++now->selections;
}

// DCs have a table of their own, whose values overlap those of pens and brushes. A DC
// handle carries bit 32 on top of its value, so that no DC is taken for a pen or brush
// (HandleValue rejects what does not fit 32 bits) and no pen or brush for a DC.
static_assert(sizeof(std::uintptr_t) >= 8, "DC handles need 64-bit pointers");
constexpr std::uintptr_t kDcTag = std::uintptr_t(1) << 32;

HDC DcHandle(std::uint32_t value) { return reinterpret_cast<HDC>(kDcTag | value); }
std::uint32_t DcValue(HDC dc) {
    const auto v = reinterpret_cast<std::uintptr_t>(dc);
    return (v >> 32) == 1 ? static_cast<std::uint32_t>(v) : 0u;
}

}  // namespace

DeviceContext* FindDC(HDC dc) { return Table().Find(DcValue(dc)); }
std::size_t LiveDCs() { return Table().Live(); }

}  // namespace gdi::detail

namespace gdi {

using detail::DeviceContext;
using detail::FindObject;
using detail::GdiObject;

HDC CreateSurfaceDC(Surface* surface) {
    if (!surface)
        return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = surface;
    detail::Select(dc->pen, detail::StockValue(BLACK_PEN));
    detail::Select(dc->brush, detail::StockValue(WHITE_BRUSH));
    return detail::DcHandle(detail::Table().Add(std::move(dc)));
}

BOOL DeleteSurfaceDC(HDC handle) {
    DeviceContext* dc = detail::FindDC(handle);
    if (!dc)
        return FALSE;
    for (std::uint32_t* slot : {&dc->pen, &dc->brush}) {
        const GdiObject* object = FindObject(*slot);
        if (object && !object->stock)
            platform::ReportContractBreak(
                object->kind == detail::ObjectKind::Pen
                    ? "DC released with a created pen still selected; select the previous pen back first"
                    : "DC released with a created brush still selected; select the previous brush back first");
        detail::Select(*slot, 0);
    }
    detail::Table().Remove(detail::DcValue(handle));
    return TRUE;
}

Surface* SurfaceOf(HDC handle) {
    DeviceContext* dc = detail::FindDC(handle);
    return dc ? dc->surface : nullptr;
}

LiveCounts CountLive() { return LiveCounts{detail::LivePens(), detail::LiveBrushes(), detail::LiveDCs()}; }

}  // namespace gdi

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    gdi::detail::Note("SelectObject", handle, object, {});
    gdi::detail::DeviceContext* dc = gdi::detail::FindDC(handle);
    const std::uint32_t value = gdi::detail::HandleValue(object);
    const gdi::detail::GdiObject* selected = gdi::detail::FindObject(value);
    if (!dc || !selected)
        return nullptr;
    std::uint32_t& slot = selected->kind == gdi::detail::ObjectKind::Pen ? dc->pen : dc->brush;
    const std::uint32_t previous = slot;
    gdi::detail::Select(slot, value);
    return gdi::detail::ObjectHandle(previous);
}
