// The program's resources, registered as data by the program itself at start-up
// (the platform would find them in the executable's resource section).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

struct DialogTemplate;

namespace platform {

// One image of an icon group: `width` x `height` pixels of 4-bit palette indices
// (one byte each, row by row from the top), a 16-colour palette, and an AND mask
// (true where the image is transparent).
struct IconImage {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<COLORREF> palette;        // 16 entries
    std::vector<std::uint8_t> indices;    // width * height
    std::vector<bool> transparent;        // width * height; may be empty: all opaque
};

struct IconGroup {
    int id = 0;
    WORD language = 0;
    std::vector<IconImage> images;
};

struct VersionInfo {
    WORD fileVersion[4] = {};
    WORD productVersion[4] = {};
    DWORD fileFlagsMask = 0;
    DWORD fileFlags = 0;
    DWORD fileOs = 0;
    DWORD fileType = 0;
    DWORD fileSubtype = 0;
    std::wstring stringTable;  // e.g. "040904B0"
    // Keys in their stored order.
    std::vector<std::pair<std::wstring, std::wstring>> strings;
    WORD translationLanguage = 0;
    WORD translationCodePage = 0;

    // The value of a key, or empty.
    std::wstring Value(const std::wstring& key) const;
};

// Registration keeps pointers: the data must have static storage duration.
void RegisterDialogTemplate(int id, WORD language, const DialogTemplate* dialogTemplate);
void RegisterIconGroup(const IconGroup* group);
void RegisterVersionInfo(const VersionInfo* version);

const DialogTemplate* FindDialogTemplate(int id);
const IconGroup* FindIconGroup(int id);
// The image of the group closest to `size` pixels square.
const IconImage* FindIconImage(int groupId, int size);
// The image as premultiplied ARGB, row by row; transparent pixels are 0.
std::vector<std::uint32_t> IconPixels(const IconImage& image);
const VersionInfo* FindVersionInfo();

}  // namespace platform
