// The thread's queue of posted messages. Internal to platform/user.
#pragma once

#include "platform/user/Backend.h"
#include "platform/user/User.h"

namespace platform::user {

// `modifiers` travel with key messages and become GetKeyState's answer when taken.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const KeyModifiers* modifiers = nullptr);
// Posts in place of a message of the same kind for `hwnd` still waiting, so that the
// program sees where a window is, not each step of a drag (WM_MOVE, WM_SIZE).
void PostLatest(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A destroyed window's messages are dropped, never delivered to whatever takes its slot.
void DropMessagesOf(HWND hwnd);
void ClearQueue();

}  // namespace platform::user
