// Icon handles for the program's icon groups, and drawing them.
#include <map>

#include "platform/core/HandleKinds.h"
#include "platform/core/HandleTable.h"
#include "platform/user/Resources.h"
#include "platform/user/User.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Recorder.h"
#include "platform/gdi/Surface.h"

namespace {

struct IconEntry {
    const platform::IconGroup* group = nullptr;
};

struct IconTable {
    platform::HandleTable<IconEntry> handles{platform::kIconHandles};
    // Keeps repeated loads of one icon from adding a new handle each time.
    std::map<int, HICON> byGroup;  // one shared handle per group
};

IconTable& Icons() {
    static IconTable table;
    return table;
}

}  // namespace

namespace platform {

std::vector<std::uint32_t> IconPixels(const IconImage& image) {
    // Starts as all zeros, which is fully transparent in ARGB. Masked pixels, indices beyond the
    // palette and pixels with no index keep that value.
    std::vector<std::uint32_t> pixels(std::size_t(image.width) * std::size_t(image.height), 0);
    for (std::size_t i = 0; i < pixels.size() && i < image.indices.size(); ++i) {
        // A mask shorter than the image leaves the remaining pixels opaque.
        const bool transparent = i < image.transparent.size() && image.transparent[i];
        const std::size_t index = image.indices[i];
        if (!transparent && index < image.palette.size())
            pixels[i] = platform::gdi::ToArgb(image.palette[index]);
    }
    return pixels;
}

// A handle the table does not know gives nullptr, which DrawIcon and DestroyIcon use as their test
// for a bad handle.
const IconGroup* IconGroupOf(HICON icon) {
    const IconEntry* entry = Icons().handles.Find(FromHandle(icon));
    return entry ? entry->group : nullptr;
}

}  // namespace platform

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    // Icons are found by number only, so a string name fails here.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    // The number travels in the pointer itself: MAKEINTRESOURCEW(101) arrives as the pointer value
    // 101.
    const int id = int(reinterpret_cast<std::uintptr_t>(name));
    const platform::IconGroup* group = platform::FindIconGroup(id);
    if (!group)
        return nullptr;
    IconTable& table = Icons();
    auto it = table.byGroup.find(id);
    // The stored handle is reused only while it still leads to the same group; otherwise a new one
    // is made and takes its place in the map.
    if (it != table.byGroup.end() && platform::IconGroupOf(it->second) == group)
        return it->second;
    auto entry = std::make_unique<IconEntry>();
    entry->group = group;
    HICON icon = platform::ToHandle<HICON>(table.handles.Add(std::move(entry)));
    table.byGroup[id] = icon;
    return icon;
}

// Frees nothing, because LoadIconW gives the same handle to every caller that asks for the group.
// The result only tells whether the handle is known.
BOOL DestroyIcon(HICON icon) { return platform::IconGroupOf(icon) ? TRUE : FALSE; }

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    const platform::IconGroup* group = platform::IconGroupOf(icon);
    if (!group)
        return FALSE;
    // The system icon width guides the choice of image, but the pixels are drawn at the image's
    // own width and height, without scaling.
    const platform::IconImage* image = platform::FindIconImage(group->id, GetSystemMetrics(SM_CXICON));
    if (!image)
        return FALSE;
    platform::gdi::Note("DrawIcon", dc, icon, {x, y});
    const std::vector<std::uint32_t> pixels = platform::IconPixels(*image);
    return platform::gdi::BlitArgb(dc, x, y, image->width, image->height, pixels.data());
}
