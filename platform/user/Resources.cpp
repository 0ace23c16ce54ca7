/*
 * Keeps the program's dialogs, icons and version data in one registry and finds them by id.
 * Registration stores bare pointers and copies nothing, so lookups hand back the registered
 * objects themselves, or null for an unknown id. Registering an id again replaces the earlier
 * entry.
 */
#include "platform/user/Resources.h"

#include <cstdlib>
#include <map>

namespace platform {
namespace {

struct Registry {
    std::map<int, const DialogTemplate*> dialogs;
    std::map<int, const IconGroup*> icons;
    const VersionInfo* version = nullptr;
};

Registry& Resources() {
    static Registry registry;
    return registry;
}

template <typename T>
const T* Lookup(const std::map<int, const T*>& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// A linear search in stored order: of duplicate keys the first wins, and a missing key looks the
// same as an empty value.
std::wstring VersionInfo::Value(const std::wstring& key) const {
    for (const auto& [k, v] : strings)
        if (k == key)
            return v;
    return {};
}

// One program, one language per resource: the language is kept by the data itself.
void RegisterDialogTemplate(int id, WORD, const DialogTemplate* dialogTemplate) {
    Resources().dialogs[id] = dialogTemplate;
}

void RegisterIconGroup(const IconGroup* group) {
    if (group)
        Resources().icons[group->id] = group;
}

void RegisterVersionInfo(const VersionInfo* version) { Resources().version = version; }

const DialogTemplate* FindDialogTemplate(int id) { return Lookup(Resources().dialogs, id); }

const IconGroup* FindIconGroup(int id) { return Lookup(Resources().icons, id); }

const IconImage* FindIconImage(int groupId, int size) {
    const IconGroup* group = FindIconGroup(groupId);
    if (!group)
        return nullptr;
    // For size 24, images 16 and 32 wide are both 8 away and the 32 is chosen. Only widths are
    // compared, and a group without images gives null.
    const IconImage* best = nullptr;
    for (const IconImage& image : group->images) {
        // Closest width; of two equally close, the larger one scales down better.
        if (!best || std::abs(image.width - size) < std::abs(best->width - size) ||
            (std::abs(image.width - size) == std::abs(best->width - size) && image.width > best->width))
            best = &image;
    }
    return best;
}

const VersionInfo* FindVersionInfo() { return Resources().version; }

}  // namespace platform
