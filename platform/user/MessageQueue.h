// The thread's queue of posted messages. Internal to platform/user.
#pragma once

#include "platform/user/Backend.h"
#include "platform/user/User.h"

namespace platform::user {

// `modifiers` travel with key messages and become GetKeyState's answer when taken.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const KeyModifiers* modifiers = nullptr);
// A destroyed window's messages are dropped, never delivered to whatever takes its slot.
void DropMessagesOf(HWND hwnd);
void ClearQueue();

}  // namespace platform::user
