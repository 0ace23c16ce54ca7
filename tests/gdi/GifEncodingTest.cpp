// The animated GIF, read back with giflib's decoder: each frame, drawn over the ones
// before it as a viewer does, is the surface it was made from, pixel for pixel.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/GifEncoding.h"
#include "platform/gdi/Surface.h"

namespace {

using platform::gdi::GifAnimation;
using platform::gdi::Surface;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

struct Reader {
    const std::string* bytes;
    std::size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* out, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min(std::size_t(length), reader->bytes->size() - reader->at);
    std::memcpy(out, reader->bytes->data() + reader->at, n);
    reader->at += n;
    return int(n);
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::vector<std::uint32_t>> frames;  // 0xRRGGBB, composed
    std::vector<int> delays;
    bool loops = false;
};

Decoded Decode(const std::string& bytes) {
    Decoded out;
    Reader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, Read, &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (!gif)
        return out;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    EXPECT_EQ(gif->SColorMap, nullptr) << "every frame has a palette of its own";
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    std::vector<std::uint32_t> canvas(std::size_t(out.width) * std::size_t(out.height), 0xFFFFFFFFu);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                image.ExtensionBlocks[e].ByteCount == 11 &&
                std::memcmp(image.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0)
                out.loops = true;
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        out.delays.push_back(control.DelayTime);
        const GifImageDesc& d = image.ImageDesc;
        EXPECT_NE(d.ColorMap, nullptr);
        if (!d.ColorMap)
            break;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor)
                    continue;
                EXPECT_LT(index, d.ColorMap->ColorCount);
                const GifColorType c = d.ColorMap->Colors[index];
                canvas[std::size_t(d.Top + y) * std::size_t(out.width) + std::size_t(d.Left + x)] =
                    (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
            }
        out.frames.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return out;
}

std::vector<std::uint32_t> Pixels(const Surface& s) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            out.push_back(s.At(x, y) & 0x00FFFFFFu);
    return out;
}

constexpr std::uint32_t kGrey = 0xFFC0C0C0u;

// Steps that change a surface between frames, as a run's ticks do.
const std::vector<std::function<void(Surface&)>> kSteps = {
    [](Surface&) {},  // the first frame: all of it
    [](Surface& s) { s.FillRect(RECT{3, 4, 10, 9}, 0xFF112233u); },
    [](Surface& s) {  // two places far apart, and the first one partly undone
        s.FillRect(RECT{3, 4, 6, 9}, kGrey);
        s.FillRect(RECT{35, 25, 40, 30}, 0xFF00FF00u);
    },
    [](Surface&) {},  // nothing changed
    [](Surface& s) { s.FillRect(RECT{0, 0, 40, 30}, 0xFF0000FFu); },  // everything
    [](Surface& s) {  // a pixel drawn in the very colour that a transparent pixel has
        s.FillRect(RECT{20, 10, 21, 11}, 0xFF000000u);
    },
};

std::string Animate(std::vector<std::vector<std::uint32_t>>* made) {
    Surface surface(kWidth, kHeight, kGrey);
    GifAnimation gif;
    std::string bytes;
    for (const auto& step : kSteps) {
        step(surface);
        EXPECT_TRUE(gif.AddFrame(surface, 10)) << gif.Error();
        bytes += gif.TakeBytes();
        if (made)
            made->push_back(Pixels(surface));
    }
    EXPECT_TRUE(gif.Finish()) << gif.Error();
    return bytes + gif.TakeBytes();
}

TEST(GifEncoding, EveryFrameIsTheSurfaceItWasMadeFrom) {
    std::vector<std::vector<std::uint32_t>> made;
    const std::string bytes = Animate(&made);
    ASSERT_EQ(bytes.substr(0, 6), "GIF89a");
    EXPECT_EQ(bytes.back(), ';');
    const Decoded decoded = Decode(bytes);
    EXPECT_EQ(decoded.width, kWidth);
    EXPECT_EQ(decoded.height, kHeight);
    EXPECT_TRUE(decoded.loops);
    ASSERT_EQ(decoded.frames.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(decoded.frames[i], made[i]) << "frame " << i + 1;
        EXPECT_EQ(decoded.delays[i], 10) << "frame " << i + 1;
    }
}

TEST(GifEncoding, TheSameFramesGiveTheSameBytes) {
    EXPECT_EQ(Animate(nullptr), Animate(nullptr));
}

// Colours 0x000000 + n for n in [0, count), one per pixel, in rows of 16 from the top left.
void Paint(Surface& s, int count) {
    for (int n = 0; n < count; ++n)
        s.Row(n / 16)[n % 16] = 0xFF000000u | std::uint32_t(n);
}

TEST(GifEncoding, AFrameOfMoreThan256ColoursIsRefused) {
    struct Case {
        const char* what;
        int firstColours;   // painted on grey for the first frame
        int secondColours;  // painted over that for the second
        bool firstOk, secondOk;
    };
    const Case cases[] = {
        {"256 colours in the first frame", 255, 0, true, true},
        {"257 colours in the first frame", 256, 0, false, false},
        // A 16 x 16 box of new colours: no room for a transparent entry, and none needed.
        {"256 changed colours in a later frame", 0, 256, true, true},
        // A 17th row of one pixel: the box holds 257 colours, with or without transparency.
        {"257 changed colours in a later frame", 0, 257, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface surface(kWidth, kHeight, kGrey);
        Paint(surface, c.firstColours);
        GifAnimation gif;
        EXPECT_EQ(gif.AddFrame(surface, 10), c.firstOk) << gif.Error();
        if (!c.firstOk) {
            EXPECT_NE(gif.Error().find("more than 256 colours"), std::string::npos) << gif.Error();
            continue;
        }
        Surface second(surface);
        Paint(second, c.secondColours);
        EXPECT_EQ(gif.AddFrame(second, 10), c.secondOk) << gif.Error();
        if (c.secondOk) {
            EXPECT_TRUE(gif.Finish());
            const Decoded decoded = Decode(gif.TakeBytes());
            ASSERT_EQ(decoded.frames.size(), 2u);
            EXPECT_EQ(decoded.frames[1], Pixels(second));
        } else {
            EXPECT_NE(gif.Error().find("frame 2 has more than 256 colours"), std::string::npos) << gif.Error();
        }
    }
}

TEST(GifEncoding, FramesOfAnotherSizeOrNoneAreRefused) {
    GifAnimation none;
    EXPECT_FALSE(none.Finish());
    GifAnimation gif;
    EXPECT_TRUE(gif.AddFrame(Surface(kWidth, kHeight, kGrey), 10));
    EXPECT_FALSE(gif.AddFrame(Surface(kWidth + 1, kHeight, kGrey), 10));
    EXPECT_NE(gif.Error().find("another size"), std::string::npos) << gif.Error();
}

}  // namespace
