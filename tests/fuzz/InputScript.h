// User input decoded from fuzz bytes, as a headless script: keys, clicks, focus changes,
// typing, trackbar drags, minimising and waits, within a budget of virtual time. Script
// steps that name a control which is not shown are the script's own mistake; the backend
// reports them as contract breaks starting with "the script", which the targets ignore.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/headless/HeadlessBackend.h"

namespace fuzz {

inline bool IsScriptMistake(const std::string& what) { return what.rfind("the script", 0) == 0; }

// Adds up to `maxSteps` steps; their delays add up to at most `budgetMs`.
inline void AddInput(FuzzInput& in, platform::headless::HeadlessBackend& ui, const std::vector<int>& controlIds,
                     int maxSteps, DWORD budgetMs) {
    static constexpr UINT kKeys[] = {VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP,
                                     VK_DOWN,   VK_F1,     '0',    '7',      'A',     VK_SHIFT, VK_MENU};
    DWORD spent = 0;
    for (int i = 0; i < maxSteps && !in.Done(); ++i) {
        const std::uint8_t what = in.Byte();
        DWORD delay = what & 0x80 ? in.Byte() % 120u : 0u;
        delay = std::min(delay, budgetMs - spent);
        spent += delay;
        const int id = controlIds.empty() ? 0 : controlIds[in.Below(unsigned(controlIds.size()))];
        switch (what % 9) {
        case 0:
        case 1: {
            const std::uint8_t k = in.Byte();
            const UINT vk = k < 224 ? kKeys[k % (sizeof(kKeys) / sizeof(kKeys[0]))] : UINT(in.Byte());
            platform::KeyModifiers mods;
            mods.shift = (k & 0x20) != 0;
            mods.control = (k & 0x40) != 0 && (k & 0x10) != 0;
            mods.alt = (k & 0x08) != 0 && (k & 0x04) != 0 && (k & 0x02) != 0;
            ui.PressKey(vk, mods, delay);
            break;
        }
        case 2: ui.Click(id, delay); break;
        case 3: ui.FocusControl(id, delay); break;
        case 4: {
            std::wstring text;
            for (unsigned n = in.Below(6); n > 0; --n) {
                const std::uint8_t c = in.Byte();
                text.push_back(c < 200 ? wchar_t(L'0' + c % 12) : c < 230 ? L'\b' : wchar_t(in.U16()));
            }
            ui.TypeText(text, delay);
            break;
        }
        case 5: ui.MoveTrackbar(id, in.Bit() ? int(in.Below(120)) - 10 : int(in.U32()), delay); break;
        case 6: ui.Minimize(in.Bit(), delay); break;
        case 7: {
            const DWORD wait = std::min<DWORD>(in.U16() % 1500u, budgetMs - spent);
            spent += wait;
            ui.Wait(delay + wait);
            break;
        }
        default:
            if (in.Below(4) == 0)
                ui.CloseBox(delay);
            else
                ui.Wait(delay);
            break;
        }
    }
}

}  // namespace fuzz
