// Fuzz target of the drawing layer: arbitrary sequences of object, DC and drawing calls,
// with any ints and with stale, foreign and made-up handles, on two small surfaces. The
// target keeps its own model of every handle, count and pixel and checks each call
// against it:
//   - return values, as Gdi.h documents them;
//   - live pens, brushes and DCs, and the contract breaks reported, after every call;
//   - a handle value is never given out twice, and a stale one is always rejected;
//   - creation fails only when the live total is at the quota of live GDI objects;
//   - every pixel of both surfaces equals a plain reference rasterizer after every call,
//     and no pixel is written outside the surface's dirty rectangle.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Check.h"
#include "FuzzInput.h"
#include "ReferenceRaster.h"
#include "platform/core/ContractCheck.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/LiveCounts.h"

namespace {

using fuzz::Fail;
using fuzz::FuzzInput;
using fuzz::RefImage;
using fuzz::RefInk;
using Value = std::uintptr_t;

// Live pens, brushes and DCs together beyond which creation returns null.
constexpr std::size_t kQuota = 10000;
// Fills both the real surfaces and the reference images, so the two start equal pixel for pixel.
constexpr std::uint32_t kBackground = platform::gdi::ToArgb(RGB(212, 212, 212));
// Bounds each list of stale handles. Once a list is full, new entries overwrite old ones instead
// of growing it.
constexpr std::size_t kStaleKept = 256;

enum class Kind { Pen, Brush };

// The model of one pen or brush. A stock object is never erased from the model, and a null one
// draws nothing, so its argb is ignored.
struct Object {
    Kind kind = Kind::Pen;
    bool stock = false;
    bool null = false;
    std::uint32_t argb = 0;
    // How many DC slots hold this object now. DeleteObject is expected to succeed on a created
    // object only when this is 0.
    int selections = 0;
};

// The model of one DC. Its pen and brush must be keys of objects_, because the drawing calls look
// them up with at().
struct Dc {
    int surface = 0;
    Value pen = 0;
    Value brush = 0;
    POINT position{};
};

struct StockEntry {
    int which;
    Kind kind;
    bool null;
    COLORREF color;
};
// The order matters: each entry stands at the index equal to its stock constant, from WHITE_BRUSH
// at 0 to NULL_PEN at 8. CallGetStockObject indexes by the constant, and new DCs take entries 7
// (BLACK_PEN) and 0 (WHITE_BRUSH) as defaults.
constexpr StockEntry kStock[] = {
    {WHITE_BRUSH, Kind::Brush, false, RGB(255, 255, 255)}, {LTGRAY_BRUSH, Kind::Brush, false, RGB(192, 192, 192)},
    {GRAY_BRUSH, Kind::Brush, false, RGB(128, 128, 128)},  {DKGRAY_BRUSH, Kind::Brush, false, RGB(64, 64, 64)},
    {BLACK_BRUSH, Kind::Brush, false, RGB(0, 0, 0)},       {NULL_BRUSH, Kind::Brush, true, 0},
    {WHITE_PEN, Kind::Pen, false, RGB(255, 255, 255)},     {BLACK_PEN, Kind::Pen, false, RGB(0, 0, 0)},
    {NULL_PEN, Kind::Pen, true, 0},
};
constexpr int kStockCount = int(sizeof(kStock) / sizeof(kStock[0]));

// Only grows, over all inputs of the process. A session therefore works with the difference from
// the value it saw at its start.
int g_breaks = 0;  // contract breaks reported by the layer

Value V(const void* handle) { return reinterpret_cast<Value>(handle); }
template <typename H>
H H_(Value v) {
    return reinterpret_cast<H>(v);
}

// One input's run: the real calls and the model advance together. It keeps a reference to the
// input, which must outlive it, and Run() has to reach its clean-up, or the next session finds
// objects still live in its constructor.
class Session {
public:
    explicit Session(FuzzInput& in) : in_(in) {
        for (int s = 0; s < 2; ++s) {
            // One byte gives both sides, each 1 to 16: 37 gives a width of 1 + 37 % 16 = 6 and a
            // height of 1 + 37 / 16 = 3.
            const std::uint8_t size = in_.Byte();
            const int w = 1 + size % 16, h = 1 + size / 16;
            surfaces_.push_back(std::make_unique<platform::gdi::Surface>(w, h, kBackground));
            refs_.emplace_back(w, h, kBackground);
        }
        breaksAtStart_ = g_breaks;
        const platform::gdi::LiveCounts start = platform::gdi::CountLive();
        // The model starts empty, so anything still live here would put the later count checks
        // off.
        if (start.pens || start.brushes || start.dcs)
            Fail("objects live before the first call: %zu pens, %zu brushes, %zu DCs", start.pens, start.brushes,
                 start.dcs);
        for (int i = 0; i < kStockCount; ++i) {
            const Value v = V(GetStockObject(kStock[i].which));
            if (!v)
                Fail("GetStockObject(%d) is null", kStock[i].which);
            // Two stock objects with one value would collapse into a single model entry, and the
            // kind or colour of the first would be lost.
            if (objects_.count(v))
                Fail("two stock objects share handle %#zx", v);
            // Stock objects enter objects_ but not pens_ or brushes_, so the counts compared with
            // CountLive() and with the quota leave them out.
            objects_[v] = Object{kStock[i].kind, true, kStock[i].null, platform::gdi::ToArgb(kStock[i].color), 0};
            stock_[i] = v;
        }
    }

    // Stops at the end of the input or after 2000 steps. A step that begins on the last byte still
    // completes, reading zeros. Counts are checked once per step, so the batches of CallMany and
    // CallChurn are counted only as a whole.
    void Run() {
        for (step_ = 0; !in_.Done() && step_ < 2000; ++step_) {
            Step();
            CheckCounts();
        }
        op_ = "cleanup";
        CleanUp();
    }

private:
    // --- The model's view of handles ----------------------------------------------------

    Object* LiveObject(Value v) {
        // The pointer stays valid while other entries come and go, since std::map does not move
        // its nodes, but dies when this entry is erased.
        auto it = objects_.find(v);
        return it == objects_.end() ? nullptr : &it->second;
    }
    Dc* LiveDc(Value v) {
        auto it = dcs_.find(v);
        return it == dcs_.end() ? nullptr : &it->second;
    }
    // Pens, brushes and DCs share one quota, so creating a DC can fail because of pens.
    std::size_t LiveTotal() const { return pens_.size() + brushes_.size() + dcs_.size(); }

    // A creation gave `v`: null only at the quota, and never a value given out before.
    bool Created(Value v, const char* what) {
        // Must run before the caller adds v to the model. With 9999 objects live a null is a
        // failure; with 10000 it is accepted and the caller records nothing.
        if (!v) {
            if (LiveTotal() < kQuota)
                Fail("%s returned null with %zu GDI objects live (quota %zu)", what, LiveTotal(), kQuota);
            return false;
        }
        // One set serves pens, brushes and DCs, so a value that once named a DC may not come back
        // as a pen either. The model lookups only choose the wording of the message.
        if (!issued_.insert(v).second)
            Fail("%s returned %#zx, a handle value given out before%s", what, v,
                 LiveObject(v) || LiveDc(v) ? " and still live" : " (now stale)");
        for (Value s : stock_)
            if (s == v)
                Fail("%s returned %#zx, the handle of a stock object", what, v);
        return true;
    }

    // Keeps freed values so that the pickers can offer them again. Both lists share staleTurn_, so
    // the entry overwritten in a full list need not be its oldest.
    void Stale(std::vector<Value>& list, Value v) {
        if (list.size() < kStaleKept)
            list.push_back(v);
        else
            list[staleTurn_++ % kStaleKept] = v;
    }

    // Swap-removes `v`, searched from the back: the clean-up frees the newest first.
    void Forget(std::vector<Value>& list, Value v) {
        // v must be in the list, as the result of the search is used unchecked. Forgetting b in
        // {a, b, c, d} leaves {a, d, c}. For the last element the search ends at the first
        // comparison, which keeps freeing thousands of objects from the back cheap.
        auto it = std::find(list.rbegin(), list.rend(), v);
        *it = list.back();
        list.pop_back();
    }

    // An empty list gives 0, the null handle, and reads no input. A list of up to 256 entries
    // costs one byte, a longer one two, so how later bytes decode depends on the state of the
    // model.
    Value Any(const std::vector<Value>& list) { return list.empty() ? 0 : list[in_.Below(unsigned(list.size()))]; }
    Value AnyDc() {
        if (dcs_.empty())
            return 0;
        auto it = dcs_.begin();
        std::advance(it, in_.Below(unsigned(dcs_.size())));
        return it->first;
    }
    // May hit a live handle by chance. That is fine, because the callers judge a value by looking
    // it up in the model, not by how it was picked.
    Value Made() { return in_.Bit() ? Value(in_.U64()) : Value(in_.U32()); }

    // Mixes good handles with null, stale, made-up and wrong-kind ones. The result carries no hint
    // of which it is.
    Value PickObject() {
        switch (in_.Below(9)) {
        case 0: return Any(pens_);
        case 1: return Any(brushes_);
        case 2: return stock_[in_.Below(kStockCount)];
        case 3: return Any(staleObjects_);
        case 4: return AnyDc();           // a DC where a pen or brush belongs
        case 5: return Any(staleDcs_);
        case 6: return 0;
        case 7: return Made();
        default: return in_.Bit() ? Any(pens_) : Any(brushes_);
        }
    }

    Value PickDc() {
        // Cases 3 to 9 pick a live DC, so roughly seven calls in ten get past the handle check,
        // provided a DC exists.
        switch (in_.Below(10)) {
        case 0: return Any(staleDcs_);
        case 1: return in_.Bit() ? Any(pens_) : stock_[in_.Below(kStockCount)];  // an object where a DC belongs
        case 2: return in_.Bit() ? 0 : Made();
        default: return AnyDc();
        }
    }

    static RefInk InkOf(const Object& o) { return o.null ? RefInk{} : RefInk{true, o.argb}; }

    // --- Calls ----------------------------------------------------------------------------

    void Step() {
        // SelectObject and LineTo own two cases each and so come up twice as often as the others.
        switch (in_.Below(17)) {
        case 0: CallCreatePen(); break;
        case 1: CallCreateBrush(); break;
        case 2: CallGetStockObject(); break;
        case 3:
        case 4: CallSelectObject(); break;
        case 5: CallDeleteObject(PickObject()); break;
        case 6: CallCreateDc(); break;
        case 7: CallDeleteDc(PickDc()); break;
        case 8: CallFigure(true); break;
        case 9: CallFigure(false); break;
        case 10: CallFillRect(); break;
        case 11: CallMoveTo(); break;
        case 12:
        case 13: CallLineTo(); break;
        case 14: CallPixel(); break;
        case 15: CallMany(); break;
        default: CallChurn(); break;
        }
    }

    void CallCreatePen() {
        op_ = "CreatePen";
        // About three in four styles are PS_SOLID. The rest are 0 to 7 or, rarely, any 32-bit
        // value, and can be PS_SOLID again, so the check below tests the style itself and not the
        // path taken here.
        const int style = in_.Below(4) ? PS_SOLID : int(in_.U32() % 8 == 0 ? in_.U32() : in_.Byte() % 8);
        const int width = in_.Coordinate(4);
        const COLORREF color = in_.U32();
        const Value v = V(CreatePen(style, width, color));
        // A refused style must also be refused quietly: no break is expected here, so a reported
        // one would fail CheckCounts.
        if (style != PS_SOLID) {
            if (v)
                Fail("CreatePen(style %d) is only provided for PS_SOLID, returned %#zx", style, v);
            return;
        }
        // The width is not recorded, because the reference draws with the pen's colour alone.
        // Whatever width was passed must not change the pixels.
        if (Created(v, op_)) {
            objects_[v] = Object{Kind::Pen, false, false, platform::gdi::ToArgb(color), 0};
            pens_.push_back(v);
        }
    }

    void CallCreateBrush() {
        op_ = "CreateSolidBrush";
        const COLORREF color = in_.U32();
        const Value v = V(CreateSolidBrush(color));
        if (Created(v, op_)) {
            objects_[v] = Object{Kind::Brush, false, false, platform::gdi::ToArgb(color), 0};
            brushes_.push_back(v);
        }
    }

    void CallGetStockObject() {
        op_ = "GetStockObject";
        // Mostly -1 to 10, which covers the valid 0 to 8 and a little on both sides; otherwise any
        // int.
        const int which = in_.Below(4) ? int(in_.Below(12)) - 1 : int(in_.U32());
        const Value v = V(GetStockObject(which));
        const Value expected = which >= 0 && which < kStockCount ? stock_[which] : 0;
        if (v != expected)
            Fail("GetStockObject(%d) returned %#zx, expected %#zx", which, v, expected);
    }

    void CallSelectObject() {
        op_ = "SelectObject";
        const Value dcV = PickDc(), objV = PickObject();
        // The real call goes first; the model still holds the state from before it, which is what
        // the return value is checked against.
        const Value got = V(SelectObject(H_<HDC>(dcV), H_<HGDIOBJ>(objV)));
        Dc* dc = LiveDc(dcV);
        Object* obj = LiveObject(objV);
        // One bad handle is enough for null, and the model stays unchanged. If both are bad, the
        // message names the DC.
        if (!dc || !obj) {
            if (got)
                Fail("SelectObject(%#zx, %#zx) on a bad %s returned %#zx, expected null", dcV, objV,
                     dc ? "object" : "DC", got);
            return;
        }
        // The object's kind chooses the slot. This is a reference, so the assignment below updates
        // the DC itself.
        Value& slot = obj->kind == Kind::Pen ? dc->pen : dc->brush;
        if (got != slot)
            Fail("SelectObject(%#zx, %#zx) returned %#zx, expected the previous %s %#zx", dcV, objV, got,
                 obj->kind == Kind::Pen ? "pen" : "brush", slot);
        // Moves one selection from the old object to the new. Selecting the object already in the
        // slot nets out to no change, and a pen selected into two DCs counts 2 and must leave both
        // before it can be deleted.
        --objects_.at(slot).selections;
        slot = objV;
        ++obj->selections;
    }

    void CallDeleteObject(Value v) {
        op_ = "DeleteObject";
        const BOOL got = DeleteObject(H_<HGDIOBJ>(v));
        Object* obj = LiveObject(v);
        // Worked out before the entry is erased below, since obj dangles after that.
        const char* what = !obj ? "not a live pen or brush" : obj->stock ? "stock" : obj->selections ? "selected" : "live";
        BOOL expected = FALSE;
        // Unknown and stock handles expect FALSE without a break, a selected object FALSE with one
        // break, and a free one TRUE.
        if (obj && !obj->stock) {
            if (obj->selections > 0) {
                ++expectedBreaks_;  // deleting a selected object is the caller's mistake
            } else {
                expected = TRUE;
                // Has to come before the erase, because it reads the kind through obj.
                Forget(obj->kind == Kind::Pen ? pens_ : brushes_, v);
                objects_.erase(v);
                Stale(staleObjects_, v);
            }
        }
        if (got != expected)
            Fail("DeleteObject(%#zx) returned %d, expected %d (%s)", v, got, expected, what);
    }

    void CallCreateDc() {
        op_ = "CreateSurfaceDC";
        // 0 to 3 alternate between the two surfaces, and 4 passes a null surface, which must give
        // null.
        const unsigned which = in_.Below(5);
        const Value v = V(platform::gdi::CreateSurfaceDC(which < 4 ? surfaces_[which % 2].get() : nullptr));
        if (which == 4) {
            if (v)
                Fail("CreateSurfaceDC(null) returned %#zx", v);
            return;
        }
        if (!Created(v, op_))
            return;
        if (LiveObject(v))
            Fail("CreateSurfaceDC returned %#zx, the handle of a live pen or brush", v);
        // A new DC is expected to hold the black pen and the white brush, at position (0, 0).
        dcs_[v] = Dc{int(which % 2), stock_[7], stock_[0], POINT{0, 0}};
        // Stock objects are counted too, so that the decrement on the next selection or on
        // deleting the DC stays balanced.
        ++objects_.at(stock_[7]).selections;
        ++objects_.at(stock_[0]).selections;
    }

    void CallDeleteDc(Value v) {
        op_ = "DeleteSurfaceDC";
        const BOOL got = platform::gdi::DeleteSurfaceDC(H_<HDC>(v));
        Dc* dc = LiveDc(v);
        if (got != (dc ? TRUE : FALSE))
            Fail("DeleteSurfaceDC(%#zx) returned %d for a %s DC", v, got, dc ? "live" : "bad");
        if (!dc)
            return;
        // Deleting the DC releases both slots. A created pen and a created brush left selected
        // make two breaks, yet both objects stay live and can be deleted once no other DC holds
        // them. This must precede the erase, which ends dc.
        for (Value selected : {dc->pen, dc->brush}) {
            Object& o = objects_.at(selected);
            --o.selections;
            if (!o.stock)
                ++expectedBreaks_;  // a created object left selected
        }
        dcs_.erase(v);
        Stale(staleDcs_, v);
    }

    // Ellipse or Rectangle on a DC picked from the input.
    void CallFigure(bool ellipse) {
        op_ = ellipse ? "Ellipse" : "Rectangle";
        const Value dcV = PickDc();
        Dc* dc = LiveDc(dcV);
        // A bad DC has no surface to measure, so 16, the largest side a surface can have, stands
        // in.
        const int span = dc ? std::max(refs_[dc->surface].Width(), refs_[dc->surface].Height()) : 16;
        const int l = in_.Coordinate(span), t = in_.Coordinate(span), r = in_.Coordinate(span),
                  b = in_.Coordinate(span);
        BeginDrawing();
        const BOOL got = ellipse ? Ellipse(H_<HDC>(dcV), l, t, r, b) : Rectangle(H_<HDC>(dcV), l, t, r, b);
        if (got != (dc ? TRUE : FALSE))
            Fail("%s(%#zx, %d, %d, %d, %d) returned %d", op_, dcV, l, t, r, b, got);
        // With a bad DC the reference stays untouched and drawn_ stays -1, so EndDrawing then
        // proves that the refused call changed no pixel.
        if (dc) {
            const RefInk pen = InkOf(objects_.at(dc->pen)), brush = InkOf(objects_.at(dc->brush));
            RefImage& ref = refs_[dc->surface];
            if (ellipse)
                ref.Ellipse(l, t, r, b, pen, brush);
            else
                ref.Rectangle(l, t, r, b, pen, brush);
            drawn_ = dc->surface;
        }
        EndDrawing(l, t, r, b);
    }

    void CallFillRect() {
        op_ = "FillRect";
        const Value dcV = PickDc();
        Dc* dc = LiveDc(dcV);
        const int span = dc ? std::max(refs_[dc->surface].Width(), refs_[dc->surface].Height()) : 16;
        // Initializers in braces are evaluated left to right, so the same bytes give the same
        // rectangle with any compiler.
        const RECT rect{in_.Coordinate(span), in_.Coordinate(span), in_.Coordinate(span), in_.Coordinate(span)};
        const bool withRect = in_.Below(16) != 0;
        const Value brushV = PickObject();
        BeginDrawing();
        const int got = FillRect(H_<HDC>(dcV), withRect ? &rect : nullptr, H_<HBRUSH>(brushV));
        const Object* brush = LiveObject(brushV);
        const bool ok = dc && withRect && brush && brush->kind == Kind::Brush;
        if (got != (ok ? 1 : 0))
            Fail("FillRect(%#zx, {%d, %d, %d, %d}%s, %#zx) returned %d, expected %d", dcV, rect.left, rect.top,
                 rect.right, rect.bottom, withRect ? "" : " as null", brushV, got, ok ? 1 : 0);
        // A null brush is a success that paints nothing: FillRect returns 1, but no pixel may
        // change and nothing may become dirty.
        if (ok && !brush->null) {
            refs_[dc->surface].Fill(rect.left, rect.top, rect.right, rect.bottom, brush->argb);
            drawn_ = dc->surface;
        }
        EndDrawing(rect.left, rect.top, rect.right, rect.bottom);
    }

    void CallMoveTo() {
        op_ = "MoveToEx";
        const Value dcV = PickDc();
        Dc* dc = LiveDc(dcV);
        // Mostly -4 to 19 whatever the surface's size, so positions fall both inside and outside
        // it.
        const int x = in_.Coordinate(16), y = in_.Coordinate(16);
        const bool wantPrevious = in_.Bit();
        // Lies outside the usual range of positions, so a call that leaves the point unwritten
        // shows up as a mismatch.
        POINT previous{-7, -7};
        const BOOL got = MoveToEx(H_<HDC>(dcV), x, y, wantPrevious ? &previous : nullptr);
        if (got != (dc ? TRUE : FALSE))
            Fail("MoveToEx(%#zx, %d, %d) returned %d", dcV, x, y, got);
        if (!dc)
            return;
        if (wantPrevious && (previous.x != dc->position.x || previous.y != dc->position.y))
            Fail("MoveToEx gave the previous position (%d, %d), expected (%d, %d)", previous.x, previous.y,
                 dc->position.x, dc->position.y);
        dc->position = POINT{x, y};
    }

    void CallLineTo() {
        op_ = "LineTo";
        const Value dcV = PickDc();
        Dc* dc = LiveDc(dcV);
        const int x = in_.Coordinate(16), y = in_.Coordinate(16);
        BeginDrawing();
        const BOOL got = LineTo(H_<HDC>(dcV), x, y);
        if (got != (dc ? TRUE : FALSE))
            Fail("LineTo(%#zx, %d, %d) returned %d", dcV, x, y, got);
        // For a bad DC this stays (0, 0) and only serves the failure message.
        POINT from{};
        if (dc) {
            from = dc->position;
            const Object& pen = objects_.at(dc->pen);
            if (!pen.null) {
                refs_[dc->surface].Line(from.x, from.y, x, y, pen.argb);
                drawn_ = dc->surface;
            }
            // The position moves even when a null pen drew nothing.
            dc->position = POINT{x, y};
        }
        EndDrawing(from.x, from.y, x, y);
    }

    void CallPixel() {
        const Value dcV = PickDc();
        Dc* dc = LiveDc(dcV);
        // The margin of 1 keeps most picks within -1 to 16, since a single pixel further out would
        // tell little more.
        const int x = in_.Coordinate(16, 1), y = in_.Coordinate(16, 1);
        const bool inside = dc && x >= 0 && y >= 0 && x < refs_[dc->surface].Width() && y < refs_[dc->surface].Height();
        if (in_.Bit()) {
            op_ = "GetPixel";
            // No drawing check surrounds this read, but a pixel it changed would still be found at
            // the next EndDrawing, which compares both surfaces in full.
            const COLORREF got = GetPixel(H_<HDC>(dcV), x, y);
            const COLORREF expected = inside ? platform::gdi::FromArgb(refs_[dc->surface].At(x, y)) : CLR_INVALID;
            if (got != expected)
                Fail("GetPixel(%#zx, %d, %d) returned %#x, expected %#x", dcV, x, y, got, expected);
            return;
        }
        op_ = "SetPixel";
        const COLORREF color = in_.U32();
        BeginDrawing();
        const COLORREF got = SetPixel(H_<HDC>(dcV), x, y, color);
        // The top byte of the colour is dropped from the result: setting 0x12345678 must return
        // 0x345678.
        const COLORREF expected = inside ? (color & 0x00FFFFFFu) : CLR_INVALID;
        if (got != expected)
            Fail("SetPixel(%#zx, %d, %d) returned %#x, expected %#x", dcV, x, y, got, expected);
        if (inside) {
            refs_[dc->surface].SetPixel(x, y, platform::gdi::ToArgb(color));
            drawn_ = dc->surface;
        }
        EndDrawing(x, y, x, y);
    }

    // Many creations or deletions at once: enough to reach the quota.
    void CallMany() {
        // 1 to 12000, so one batch of creations can pass the quota of 10000 and go on being
        // refused. Past the end of the input the loop still runs on zeros; creating pens then
        // means solid ones of width -4.
        const unsigned n = 1 + in_.U16() % 12000u;
        const unsigned what = in_.Below(3);
        for (unsigned i = 0; i < n; ++i) {
            if (what == 0)
                CallCreatePen();
            else if (what == 1)
                CallCreateBrush();
            else if (!pens_.empty() || !brushes_.empty())
                CallDeleteObject(in_.Bit() ? (pens_.empty() ? 0 : pens_.back()) : (brushes_.empty() ? 0 : brushes_.back()));
        }
    }

    // A pen created and deleted again and again: slots and handle values get reused.
    void CallChurn() {
        // Each pen is deleted before the next is made, so the live total stays level while issued_
        // grows by one value per turn. A layer that reuses a slot must therefore still give a new
        // handle value.
        const unsigned n = 1 + in_.U16() % 5000u;
        const COLORREF color = in_.U32();
        for (unsigned i = 0; i < n; ++i) {
            op_ = "CreatePen";
            const Value v = V(CreatePen(PS_SOLID, 1, color));
            if (!Created(v, op_))
                return;
            objects_[v] = Object{Kind::Pen, false, false, platform::gdi::ToArgb(color), 0};
            pens_.push_back(v);
            // The pen was never selected, so this deletion is expected to succeed.
            CallDeleteObject(v);
        }
    }

    // --- Checks ---------------------------------------------------------------------------

    void CheckCounts() {
        const platform::gdi::LiveCounts live = platform::gdi::CountLive();
        if (live.pens != pens_.size() || live.brushes != brushes_.size() || live.dcs != dcs_.size())
            Fail("after %s (step %d): live %zu pens, %zu brushes, %zu DCs; expected %zu, %zu, %zu", op_, step_,
                 live.pens, live.brushes, live.dcs, pens_.size(), brushes_.size(), dcs_.size());
        // Compares totals, so both a missing break and a surplus one fail.
        if (g_breaks - breaksAtStart_ != expectedBreaks_)
            Fail("after %s (step %d): %d contract breaks reported, expected %d", op_, step_, g_breaks - breaksAtStart_,
                 expectedBreaks_);
    }

    void BeginDrawing() {
        // Drops what earlier calls marked, so that the dirty rectangle seen by EndDrawing belongs
        // to the call under test alone.
        for (auto& s : surfaces_)
            s->TakeDirty();
        drawn_ = -1;
    }

    // Every pixel as the reference has it; what was written lies in the dirty rectangle,
    // which lies in the surface; nothing written, nothing dirty.
    void EndDrawing(long a, long b, long c, long d) {
        // Both surfaces are checked, so drawing that lands on the wrong one is found. The four
        // numbers passed in only serve the messages.
        for (int s = 0; s < 2; ++s) {
            const platform::gdi::Surface& surface = *surfaces_[s];
            const RefImage& ref = refs_[s];
            const RECT dirty = surface.Dirty();
            const bool hasDirty = surface.HasDirty();
            if (hasDirty && (dirty.left < 0 || dirty.top < 0 || dirty.right > surface.Width() ||
                             dirty.bottom > surface.Height()))
                Fail("%s(%ld, %ld, %ld, %ld): dirty rectangle {%d, %d, %d, %d} outside the %dx%d surface", op_, a, b,
                     c, d, dirty.left, dirty.top, dirty.right, dirty.bottom, surface.Width(), surface.Height());
            bool anyWritten = false;
            for (int y = 0; y < ref.Height(); ++y)
                for (int x = 0; x < ref.Width(); ++x) {
                    if (surface.At(x, y) != ref.At(x, y))
                        Fail("%s(%ld, %ld, %ld, %ld) on surface %d (%dx%d): pixel (%d, %d) is %#x, expected %#x", op_,
                             a, b, c, d, s, ref.Width(), ref.Height(), x, y, surface.At(x, y), ref.At(x, y));
                    // The mask counts only for the surface the reference drew on in this call. It
                    // is stored row by row: at width 6, pixel (2, 1) is entry 1 * 6 + 2 = 8.
                    const bool written = s == drawn_ && ref.Written()[std::size_t(y * ref.Width() + x)];
                    anyWritten |= written;
                    // Right and bottom are exclusive, as usual for a RECT.
                    const bool inDirty =
                        hasDirty && x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
                    if (written && !inDirty)
                        Fail("%s(%ld, %ld, %ld, %ld): pixel (%d, %d) written outside the dirty rectangle {%d, %d, %d, "
                             "%d}",
                             op_, a, b, c, d, x, y, dirty.left, dirty.top, dirty.right, dirty.bottom);
                }
            // A dirty rectangle larger than the pixels written is accepted, but not one where
            // nothing was written.
            if (!anyWritten && hasDirty)
                Fail("%s(%ld, %ld, %ld, %ld) wrote nothing on surface %d but marked {%d, %d, %d, %d} dirty", op_, a, b,
                     c, d, s, dirty.left, dirty.top, dirty.right, dirty.bottom);
        }
    }

    // Selects the defaults back, frees every DC and object, and checks that nothing is left.
    void CleanUp() {
        // DCs must go before pens and brushes: a selected object is refused and stays in its list,
        // so the loops below would never end.
        while (!dcs_.empty()) {
            const Value v = dcs_.begin()->first;
            Dc& dc = dcs_.begin()->second;
            const Value pen = V(SelectObject(H_<HDC>(v), H_<HGDIOBJ>(stock_[7])));
            const Value brush = V(SelectObject(H_<HDC>(v), H_<HGDIOBJ>(stock_[0])));
            if (pen != dc.pen || brush != dc.brush)
                Fail("selecting the defaults back into %#zx gave %#zx and %#zx, expected %#zx and %#zx", v, pen,
                     brush, dc.pen, dc.brush);
            // Mirrors the two selections by hand. A slot that already held its default goes down
            // and up by one and is unchanged.
            --objects_.at(dc.pen).selections;
            --objects_.at(dc.brush).selections;
            ++objects_.at(stock_[7]).selections;
            ++objects_.at(stock_[0]).selections;
            dc.pen = stock_[7];
            dc.brush = stock_[0];
            // Both slots hold stock objects now, so no break is expected. The call erases the
            // entry, which ends the reference dc and moves the loop on.
            CallDeleteDc(v);
        }
        while (!pens_.empty())
            CallDeleteObject(pens_.back());
        while (!brushes_.empty())
            CallDeleteObject(brushes_.back());
        // The lists are empty by now, so this demands zero live objects, the state the next
        // session's constructor insists on.
        CheckCounts();
    }

    FuzzInput& in_;
    // Runs parallel to refs_, indexed by Dc::surface. DCs are created from the raw pointers, so
    // the surfaces have to stay until the clean-up has deleted the DCs.
    std::vector<std::unique_ptr<platform::gdi::Surface>> surfaces_;
    std::vector<RefImage> refs_;
    std::map<Value, Object> objects_;  // live pens and brushes, stock ones included
    std::map<Value, Dc> dcs_;
    Value stock_[kStockCount] = {};
    // In creation order until Forget moves an element from the back into a gap.
    std::vector<Value> pens_, brushes_;  // created and live
    std::vector<Value> staleObjects_, staleDcs_;
    // Never shrinks during a run; deleting an object does not free its value for reuse.
    std::unordered_set<Value> issued_;  // every value a creation gave in this run
    std::size_t staleTurn_ = 0;
    int breaksAtStart_ = 0;
    int expectedBreaks_ = 0;
    // Index of the surface the reference drew on in the current call, or -1 if none.
    int drawn_ = -1;
    int step_ = 0;
    // Only the pointer is kept, so it must be given string literals.
    const char* op_ = "";
};

}  // namespace

// libFuzzer calls this once, before the first input. The handler counts instead of failing,
// because the target provokes breaks on purpose and compares their number.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetContractHandler([](const std::string&) { ++g_breaks; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    Session session(in);
    session.Run();
    return 0;
}
