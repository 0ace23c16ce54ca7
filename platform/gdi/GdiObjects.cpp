// Creation, stock objects and deletion of pens and brushes.
#include "platform/gdi/GdiObjects.h"

#include <array>
#include <memory>

#include "platform/core/ContractCheck.h"
#include "platform/core/HandleKinds.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Immortal.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/Surface.h"

namespace platform::gdi::detail {
namespace {

// Owns the pens and brushes, created and stock alike, and counts the created ones for the quota.
// Creation goes through Add, which checks the quota and raises the count, and DeleteObject lowers
// it again. Stock objects are made the first time they are asked for and then reused, since
// DeleteObject refuses them. DCs refer to objects by handle value and look them up with
// FindObject.
struct ObjectStore {
    platform::HandleTable<GdiObject> table{platform::kGdiObjectHandles};
    std::array<platform::HandleValue, NULL_PEN + 1> stock{};  // created on first use
    std::size_t pens = 0;
    std::size_t brushes = 0;
};

constinit platform::Immortal<ObjectStore> g_store;

ObjectStore& Store() { return g_store.value; }

platform::HandleValue Add(ObjectKind kind, COLORREF color, bool stock, bool null) {
    // Stock objects skip the quota, so a new DC can still get its default pen and brush when those
    // are first made with little quota left.
    if (!stock && !GdiQuotaLeft())
        return 0;
    auto object = std::make_unique<GdiObject>();
    object->kind = kind;
    object->stock = stock;
    object->null = null;
    object->argb = ToArgb(color);
    const platform::HandleValue value = Store().table.Add(std::move(object));
    // Only an object that got a handle is counted; otherwise the count would have no matching
    // deletion.
    if (value != 0 && !stock)
        ++(kind == ObjectKind::Pen ? Store().pens : Store().brushes);
    return value;
}

platform::HandleValue MakeStock(int which) {
    switch (which) {
    case WHITE_BRUSH: return Add(ObjectKind::Brush, RGB(255, 255, 255), true, false);
    case LTGRAY_BRUSH: return Add(ObjectKind::Brush, RGB(192, 192, 192), true, false);
    case GRAY_BRUSH: return Add(ObjectKind::Brush, RGB(128, 128, 128), true, false);
    case DKGRAY_BRUSH: return Add(ObjectKind::Brush, RGB(64, 64, 64), true, false);
    case BLACK_BRUSH: return Add(ObjectKind::Brush, RGB(0, 0, 0), true, false);
    // The colour 0 is just a filler: drawing code checks the null flag before it reads argb.
    case NULL_BRUSH: return Add(ObjectKind::Brush, 0, true, true);
    case WHITE_PEN: return Add(ObjectKind::Pen, RGB(255, 255, 255), true, false);
    case BLACK_PEN: return Add(ObjectKind::Pen, RGB(0, 0, 0), true, false);
    case NULL_PEN: return Add(ObjectKind::Pen, 0, true, true);
    default: return 0;
    }
}

}  // namespace

GdiObject* FindObject(platform::HandleValue value) { return Store().table.Find(value); }

platform::HandleValue StockValue(int which) {
    // Negative ids must be stopped before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (which < 0 || which > NULL_PEN)
        return 0;
    platform::HandleValue& slot = Store().stock[std::size_t(which)];
    // 0 means not made yet, so a failed attempt is tried again on the next call.
    if (slot == 0)
        slot = MakeStock(which);
    return slot;
}

std::size_t LivePens() { return Store().pens; }
std::size_t LiveBrushes() { return Store().brushes; }
// Counts all three kinds together: at 6000 pens, 3000 brushes and 999 DCs one more object fits,
// and then creation fails until something is deleted.
bool GdiQuotaLeft() { return Store().pens + Store().brushes + LiveDCs() < kGdiObjectQuota; }

}  // namespace platform::gdi::detail

using platform::gdi::Note;
using platform::gdi::detail::ObjectHandle;

HBRUSH CreateSolidBrush(COLORREF color) {
    // The value is 0 when the quota is used up, and the call is noted either way.
    const platform::HandleValue value = platform::gdi::detail::Add(platform::gdi::detail::ObjectKind::Brush, color, false, false);
    const auto brush = static_cast<HBRUSH>(ObjectHandle(value));
    Note("CreateSolidBrush", nullptr, brush, {static_cast<long long>(color)});
    return brush;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    HPEN pen = nullptr;
    // Any other style skips Add, so it uses no quota and returns null, yet is still noted below.
    if (style == PS_SOLID)
        pen = static_cast<HPEN>(ObjectHandle(platform::gdi::detail::Add(platform::gdi::detail::ObjectKind::Pen, color, false, false)));
    Note("CreatePen", nullptr, pen, {style, width, static_cast<long long>(color)});
    return pen;
}

HGDIOBJ GetStockObject(int which) {
    HGDIOBJ object = ObjectHandle(platform::gdi::detail::StockValue(which));
    Note("GetStockObject", nullptr, object, {which});
    return object;
}

BOOL DeleteObject(HGDIOBJ handle) {
    Note("DeleteObject", nullptr, handle, {});
    const platform::HandleValue value = platform::gdi::detail::HandleValue(handle);
    platform::gdi::detail::GdiObject* object = platform::gdi::detail::FindObject(value);
    if (!object || object->stock)
        return FALSE;
    // Removing a selected object would leave a DC holding a stale value. The refused object stays
    // alive and counted, so the caller can select it out and delete it again.
    if (object->selections > 0) {
        platform::ReportContractBreak("DeleteObject on a pen or brush that is still selected into a DC");
        return FALSE;
    }
    // The kind decides which count to lower, so it is read before Remove gives up the table's
    // entry.
    --(object->kind == platform::gdi::detail::ObjectKind::Pen ? platform::gdi::detail::Store().pens : platform::gdi::detail::Store().brushes);
    platform::gdi::detail::Store().table.Remove(value);
    return TRUE;
}
