// DCs on surfaces: their life and the selection of pens and brushes into them.
#include "platform/gdi/DeviceContext.h"

#include <memory>

#include "platform/core/ContractCheck.h"
#include "platform/core/HandleKinds.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Immortal.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/LiveCounts.h"

namespace platform::gdi::detail {
namespace {

// Keeps the table of live DCs and the selection counts of the pens and brushes they use. Creating
// a DC selects the stock defaults, SelectObject swaps one slot at a time, and deleting a DC gives
// back both selections. DeleteObject relies on these counts to refuse an object still in use, so a
// slot must not change without its count.
constinit platform::Immortal<platform::HandleTable<DeviceContext>> g_table{platform::kDeviceContextHandles};

platform::HandleTable<DeviceContext>& Table() { return g_table.value; }

// `now` is the object of `value` (null for none), which callers have already found: every
// drawing call selects, and a lookup is most of what selecting costs.
void Select(platform::HandleValue& slot, platform::HandleValue value, GdiObject* now) {
    // The old object is looked up before the slot is overwritten. Selecting the same object again
    // is harmless, as its count goes down and back up. A new DC's slot holds 0, so nothing is
    // released.
    if (GdiObject* old = FindObject(slot))
        --old->selections;
    slot = value;
    if (now)
        ++now->selections;
}

void SelectStock(platform::HandleValue& slot, int which) {
    const platform::HandleValue value = StockValue(which);
    Select(slot, value, FindObject(value));
}

}  // namespace

DeviceContext* FindDC(HDC dc) { return Table().Find(HandleValue(dc)); }
std::size_t LiveDCs() { return Table().Live(); }

}  // namespace platform::gdi::detail

namespace platform::gdi {

using detail::DeviceContext;
using detail::FindObject;
using detail::GdiObject;

HDC CreateSurfaceDC(Surface* surface) {
    // DCs share one quota with created pens and brushes, so too many of those make this fail too.
    if (!surface || !detail::GdiQuotaLeft())
        return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    // The DC only borrows the surface; DeleteSurfaceDC does not free it.
    dc->surface = surface;
    detail::SelectStock(dc->pen, BLACK_PEN);
    detail::SelectStock(dc->brush, WHITE_BRUSH);
    return platform::ToHandle<HDC>(detail::Table().Add(std::move(dc)));
}

BOOL DeleteSurfaceDC(HDC handle) {
    DeviceContext* dc = detail::FindDC(handle);
    if (!dc)
        return FALSE;
    // Stock objects are counted as well, so both slots are released whatever they hold. This comes
    // before Remove because the slots are part of the DC.
    for (platform::HandleValue* slot : {&dc->pen, &dc->brush}) {
        GdiObject* object = FindObject(*slot);
        // Only created objects are reported, and the report does not replace the release: the
        // count below is still dropped, so the object can be deleted later.
        if (object && !object->stock)
            platform::ReportContractBreak(
                object->kind == detail::ObjectKind::Pen
                    ? "DC released with a created pen still selected; select the previous pen back first"
                    : "DC released with a created brush still selected; select the previous brush back first");
        if (object)
            --object->selections;
        *slot = 0;
    }
    detail::Table().Remove(detail::HandleValue(handle));
    return TRUE;
}

Surface* SurfaceOf(HDC handle) {
    DeviceContext* dc = detail::FindDC(handle);
    return dc ? dc->surface : nullptr;
}

LiveCounts CountLive() { return LiveCounts{detail::LivePens(), detail::LiveBrushes(), detail::LiveDCs()}; }

}  // namespace platform::gdi

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    platform::gdi::Note("SelectObject", handle, object, {});
    platform::gdi::detail::DeviceContext* dc = platform::gdi::detail::FindDC(handle);
    const platform::HandleValue value = platform::gdi::detail::HandleValue(object);
    platform::gdi::detail::GdiObject* selected = platform::gdi::detail::FindObject(value);
    // Both handles are checked before anything changes, so a failed call leaves the old selection
    // in place.
    if (!dc || !selected)
        return nullptr;
    // The object's own kind picks the slot, so a pen cannot land in the brush slot.
    platform::HandleValue& slot = selected->kind == platform::gdi::detail::ObjectKind::Pen ? dc->pen : dc->brush;
    // Saved before Select overwrites the slot; the caller needs it to restore the earlier
    // selection.
    const platform::HandleValue previous = slot;
    platform::gdi::detail::Select(slot, value, selected);
    return platform::gdi::detail::ObjectHandle(previous);
}
