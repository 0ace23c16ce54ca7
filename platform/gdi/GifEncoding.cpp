/*
 * Encodes surfaces of one size as a looping GIF, storing after the first frame only the box that
 * changed. AddFrame opens the stream on its first call, finds the box against shown_, turns its
 * pixels into palette indexes, writes them through giflib and then copies the box into shown_ for
 * the next comparison. giflib hands its output to Append, which gathers it in bytes_ until
 * TakeBytes takes it. The first failure stays in error_ and makes later AddFrame and Finish calls
 * return false.
 */
#include "platform/gdi/GifEncoding.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/Surface.h"

namespace platform::gdi {
namespace {

constexpr int kMaxColours = 256;
constexpr int kTransparent = 0;  // the index of "as before", when a frame has it

// UserData is the &bytes_ that Start gave EGifOpen. Returning the full length tells giflib that
// the write succeeded.
int Append(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), std::size_t(length));
    return length;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // half-open
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The pixels of a frame's box as indexes into its palette, in order of first appearance.
struct IndexedBox {
    std::vector<std::uint8_t> pixels;
    GifColorType colours[kMaxColours] = {};
    int count = 0;

    // False when the box holds more colours than a palette. With `shown`, pixels equal to
    // it become kTransparent.
    bool Index(const Surface& surface, const Box& box, const std::vector<std::uint32_t>* shown) {
        pixels.resize(std::size_t(box.Width()) * std::size_t(box.Height()));
        std::unordered_map<std::uint32_t, std::uint8_t> index;
        // With `shown`, index 0 is taken before a colour is seen, so real colours start at 1 and
        // at most 255 of them fit.
        count = shown ? 1 : 0;
        if (shown)
            colours[kTransparent] = GifColorType{0, 0, 0};
        std::uint8_t* out = pixels.data();
        const int width = surface.Width();
        for (int y = box.top; y < box.bottom; ++y) {
            const std::uint32_t* row = surface.Row(y);
            const std::uint32_t* before = shown ? shown->data() + std::size_t(y) * std::size_t(width) : nullptr;
            // Pixels come in runs of one colour: the table is asked only where a run starts.
            std::uint32_t last = 0;
            int lastIndex = -1;
            for (int x = box.left; x < box.right; ++x) {
                const std::uint32_t argb = row[x];
                // The whole value is compared, top byte included, as ChangedBox does. The skip
                // leaves `last` alone, so a run goes on across a transparent gap without another
                // lookup.
                if (before && before[x] == argb) {
                    *out++ = kTransparent;
                    continue;
                }
                const std::uint32_t rgb = argb & 0x00FFFFFFu;
                if (lastIndex < 0 || rgb != last) {
                    // At a count of 256 the cast wraps to 0, but a colour added then ends the call
                    // before its index is used.
                    auto [it, added] = index.try_emplace(rgb, std::uint8_t(count));
                    if (added) {
                        if (count == kMaxColours)
                            return false;
                        colours[count++] =
                            GifColorType{GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)};
                    }
                    last = rgb;
                    lastIndex = it->second;
                }
                *out++ = std::uint8_t(lastIndex);
            }
        }
        return true;
    }
};

// The smallest box holding every pixel where `surface` differs from `shown`; empty if none.
Box ChangedBox(const Surface& surface, const std::vector<std::uint32_t>& shown) {
    const int width = surface.Width();
    Box box{width, 0, 0, 0};
    bool any = false;
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* row = surface.Row(y);
        const std::uint32_t* before = shown.data() + std::size_t(y) * std::size_t(width);
        if (std::memcmp(row, before, std::size_t(width) * sizeof *row) == 0)
            continue;
        // The rows are known to differ, so both scans stop inside the row without a bound.
        // Differences at x = 3 and x = 6 give columns [3, 7).
        int first = 0;
        while (row[first] == before[first])
            ++first;
        int last = width - 1;
        while (row[last] == before[last])
            --last;
        if (!any)
            box.top = y;
        any = true;
        box.bottom = y + 1;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last + 1);
    }
    return any ? box : Box{};
}

}  // namespace

// Closing writes to bytes_, which still exists here because members are destroyed after this body.
// After Finish gif_ is null and nothing is closed twice.
GifAnimation::~GifAnimation() {
    if (gif_)
        EGifCloseFile(gif_, nullptr);
}

// Keeps the first error, the cause of those that follow, and returns false so that callers can
// return its result.
bool GifAnimation::Fail(std::string error) {
    if (error_.empty())
        error_ = std::move(error);
    return false;
}

bool GifAnimation::GifFailed(const char* what) {
    const char* reason = gif_ ? GifErrorString(gif_->Error) : nullptr;
    return Fail(std::string(what) + ": " + (reason ? reason : "giflib failed"));
}

bool GifAnimation::Start(int width, int height) {
    // GIF stores each side in 16 bits.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return Fail("a GIF is 1 to 65535 pixels a side");
    int error = 0;
    gif_ = EGifOpen(&bytes_, Append, &error);
    if (!gif_)
        return Fail(std::string("cannot start a GIF: ") + GifErrorString(error));
    width_ = width;
    height_ = height;
    shown_.assign(std::size_t(width) * std::size_t(height), 0);
    // Must come before the screen descriptor, which writes the version; the loop and transparency
    // extensions belong to GIF89a.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR)
        return GifFailed("cannot write the GIF's header");
    // The NETSCAPE2.0 block: play the frames again and again.
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // A sub-block id of 1, then the loop count as 16 bits, low byte first; 0 means without end.
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoopForEver, kLoopForEver) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        return GifFailed("cannot write the GIF's header");
    return true;
}

bool GifAnimation::AddFrame(const Surface& surface, int delayCs) {
    // A failed frame may be partly written already, so nothing more is added to the stream.
    if (!error_.empty())
        return false;
    if (!gif_ && !Start(surface.Width(), surface.Height()))
        return false;
    if (surface.Width() != width_ || surface.Height() != height_)
        return Fail("frame " + std::to_string(frames_ + 1) + " has another size than the first");

    const bool first = frames_ == 0;
    // Until the first frame is stored shown_ holds only zeros, so that frame takes the whole
    // surface.
    Box box = first ? Box{0, 0, width_, height_} : ChangedBox(surface, shown_);
    if (box.Width() <= 0)
        box = Box{0, 0, 1, 1};  // nothing changed: a pixel as it was, to keep the frame's time
    // Keeps its memory from frame to frame, one per thread.
    static thread_local IndexedBox indexed;
    // Transparency costs a palette entry: a box of 256 new colours goes without it.
    bool transparent = !first;
    // 256 changed colours and the transparent entry make 257, so the box is indexed again with its
    // unchanged pixels as colours. Those may bring further colours and fail too. A first frame was
    // already tried without transparency.
    if (!indexed.Index(surface, box, transparent ? &shown_ : nullptr)) {
        transparent = false;
        if (first || !indexed.Index(surface, box, nullptr))
            return Fail("frame " + std::to_string(frames_ + 1) +
                        " has more than 256 colours, which a GIF frame cannot hold without loss");
    }

    GraphicsControlBlock control{};
    // Leaves each frame in place for the next, which the partial boxes and transparent pixels rely
    // on.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayCs;
    control.TransparentColor = transparent ? kTransparent : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    // Applies to the image that follows it, so it is written first.
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
        return GifFailed("cannot write a GIF frame");

    int size = 2;  // a palette's size is a power of two
    // Five entries give a palette of 8; 256 is the largest, as count never exceeds it.
    while (size < indexed.count)
        size *= 2;
    ColorMapObject* palette = GifMakeMapObject(size, indexed.colours);
    if (!palette)
        return Fail("out of memory for a GIF palette");
    const int put = EGifPutImageDesc(gif_, box.left, box.top, box.Width(), box.Height(), false, palette);
    // giflib has made its own copy, so the palette is freed whether or not the call succeeded.
    GifFreeMapObject(palette);
    if (put == GIF_ERROR)
        return GifFailed("cannot write a GIF frame");
    for (int y = 0; y < box.Height(); ++y)
        if (EGifPutLine(gif_, indexed.pixels.data() + std::size_t(y) * std::size_t(box.Width()), box.Width()) ==
            GIF_ERROR)
            return GifFailed("cannot write a GIF frame");

    // Only once the frame is fully written; pixels outside the box already match.
    for (int y = box.top; y < box.bottom; ++y)
        std::memcpy(shown_.data() + std::size_t(y) * std::size_t(width_) + std::size_t(box.left),
                    surface.Row(y) + box.left, std::size_t(box.Width()) * sizeof(std::uint32_t));
    ++frames_;
    return true;
}

bool GifAnimation::Finish() {
    if (!error_.empty())
        return false;
    if (!gif_)
        return Fail("an animation needs a frame");
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    // Keeps the destructor from closing it again.
    gif_ = nullptr;
    if (closed == GIF_ERROR)
        return Fail(std::string("cannot end the GIF: ") + GifErrorString(error));
    return true;
}

// Swapping empties bytes_ but leaves the string object where giflib's pointer expects it, so this
// may be called between frames.
std::string GifAnimation::TakeBytes() {
    std::string taken;
    taken.swap(bytes_);
    return taken;
}

}  // namespace platform::gdi
