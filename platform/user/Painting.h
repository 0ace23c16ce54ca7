// Update regions, surfaces and device contexts of windows. Internal to platform/user.
#pragma once

#include "platform/user/Window.h"

namespace platform::user {

void InvalidateWhole(Window& w, bool erase);
bool NeedsPaint(const Window& w);
// Fills the part of the client area in `r` with `argb` and marks it dirty.
void FillSurface(Window& w, const RECT& r, std::uint32_t argb);
// Gives the backend every surface changed since it was last presented.
void PresentDirtySurfaces();
void PresentSurface(Window& w);
// Deletes DCs the window still holds; each is a contract break of whoever took it.
void ReleaseLeftoverDcs(Window& w);

}  // namespace platform::user

namespace platform::user {

// WM_PAINT of a natively drawn control: it has repainted itself, so what was drawn into
// its overlay inside the update region is gone.
void RepaintOverlay(HWND hwnd);

}  // namespace platform::user
