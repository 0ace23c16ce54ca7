// A small surface with a DC, a pen and a brush of known colours, and a picture of the
// result as strings: '.' background, 'P' pen colour, 'B' brush colour, '?' anything else.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace gdi_test {

// Tests draw through Dc() with ordinary GDI calls, then read the surface back as text or as a
// mask. The Use calls change what is selected for later figures only. Colours are compared
// exactly, so a pixel painted in kBackground looks the same as one never painted.
constexpr COLORREF kBackground = RGB(212, 212, 212);
constexpr COLORREF kPenColor = RGB(200, 0, 0);
constexpr COLORREF kBrushColor = RGB(0, 0, 200);

class Canvas {
public:
    Canvas(int width, int height)
        : surface_(width, height, platform::gdi::ToArgb(kBackground)),
          dc_(platform::gdi::CreateSurfaceDC(&surface_)),
          pen_(CreatePen(PS_SOLID, 1, kPenColor)),
          brush_(CreateSolidBrush(kBrushColor)),
          backPen_(CreatePen(PS_SOLID, 1, kBackground)),
          backBrush_(CreateSolidBrush(kBackground)) {
        UsePen();
        UseBrush();
    }
    ~Canvas() {
        // Stock objects take the place of the canvas's own pen and brush first, because GDI does
        // not delete an object still selected into a DC.
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        platform::gdi::DeleteSurfaceDC(dc_);
        for (HGDIOBJ o : {HGDIOBJ(pen_), HGDIOBJ(brush_), HGDIOBJ(backPen_), HGDIOBJ(backBrush_)})
            DeleteObject(o);
    }
    // A copy would delete the same DC, pens and brushes a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }
    platform::gdi::Surface& Surface() { return surface_; }

    void UsePen() { SelectObject(dc_, pen_); }
    void UseBrush() { SelectObject(dc_, brush_); }
    // Drawing a figure again after this erases it; if it had no outline, call UseNullPen()
    // afterwards, since this selects a pen too.
    void UseBackground() {
        SelectObject(dc_, backPen_);
        SelectObject(dc_, backBrush_);
    }
    void UseNullPen() { SelectObject(dc_, GetStockObject(NULL_PEN)); }
    void UseNullBrush() { SelectObject(dc_, GetStockObject(NULL_BRUSH)); }

    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < surface_.Height(); ++y) {
            std::string row;
            for (int x = 0; x < surface_.Width(); ++x) {
                const COLORREF c = platform::gdi::FromArgb(surface_.At(x, y));
                // A brush of RGB(1, 2, 3), for instance, shows as '?'.
                row += c == kBackground ? '.' : c == kPenColor ? 'P' : c == kBrushColor ? 'B' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // True where the pixel is not the background.
    std::vector<bool> Mask() const {
        // Row by row: pixel (x, y) is at y * width + x.
        std::vector<bool> mask;
        for (int y = 0; y < surface_.Height(); ++y)
            for (int x = 0; x < surface_.Width(); ++x)
                mask.push_back(platform::gdi::FromArgb(surface_.At(x, y)) != kBackground);
        return mask;
    }

    bool IsBlank() const {
        for (bool set : Mask())
            if (set)
                return false;
        return true;
    }

private:
    // Declared before dc_, which is initialised with its address.
    platform::gdi::Surface surface_;
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HPEN backPen_;
    HBRUSH backBrush_;
};

using Picture = std::vector<std::string>;

}  // namespace gdi_test
