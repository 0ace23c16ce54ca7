#include "platform/gdi/PngEncoding.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gdi/Surface.h"

namespace platform::gdi {
namespace {

// The pixels as 8-bit indexes into a palette in order of first appearance, when they
// hold at most 256 colours. A drawing area of a few flat colours then makes a PNG a
// third the size, which zlib and the PNG filters get through three times faster.
bool ToIndexed(const Surface& surface, std::vector<png_color>& palette, std::vector<std::uint8_t>& indexed) {
    palette.clear();
    indexed.resize(std::size_t(surface.Width()) * std::size_t(surface.Height()));
    if (indexed.empty())
        return false;
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    // Pixels come in long runs of one colour: the table is asked only where a run starts.
    std::uint32_t last = 0;
    std::uint8_t lastIndex = 0;
    bool first = true;
    std::uint8_t* out = indexed.data();
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* row = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint32_t rgb = row[x] & 0x00FFFFFFu;
            if (first || rgb != last) {
                first = false;
                auto [it, added] = index.try_emplace(rgb, std::uint8_t(palette.size()));
                if (added) {
                    if (palette.size() == 256)
                        return false;
                    palette.push_back(png_color{png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});
                }
                last = rgb;
                lastIndex = it->second;
            }
            *out++ = lastIndex;
        }
    }
    return true;
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// What libpng is to write. Made in full before libpng runs: libpng reports errors by
// longjmp, so nothing below its setjmp may be changed or own anything.
struct PngJob {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool palette = false;
    std::vector<png_color> colors;
    std::vector<png_bytep> rows;
    int compressionLevel = -1;
};

bool WritePng(const PngJob& job, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, Flush);
    if (job.compressionLevel >= 0)
        png_set_compression_level(png, job.compressionLevel > 9 ? 9 : job.compressionLevel);
    // Fast levels: runs of one colour are what a drawing area holds, and run-length
    // matching finds them at a fraction of the cost of a full search.
    if (job.compressionLevel >= 1 && job.compressionLevel <= 3) {
        png_set_compression_strategy(png, Z_RLE);
        // A run needs no history: a small window keeps zlib's state small and its pages few.
        png_set_compression_window_bits(png, 9);
        png_set_compression_mem_level(png, 2);
    }
    png_set_IHDR(png, info, job.width, job.height, 8, job.palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job.palette)
        png_set_PLTE(png, info, job.colors.data(), int(job.colors.size()));
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(job.rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string EncodePng(const Surface& surface, int compressionLevel) {
    if (surface.Width() <= 0 || surface.Height() <= 0)
        return {};
    // Kept from call to call: frames of one size need no fresh pages each time.
    static thread_local PngJob job;
    static thread_local std::vector<std::uint8_t> pixels;
    job.width = png_uint_32(surface.Width());
    job.height = png_uint_32(surface.Height());
    job.compressionLevel = compressionLevel;
    job.palette = ToIndexed(surface, job.colors, pixels);
    if (!job.palette) {
        pixels.resize(std::size_t(surface.Width()) * std::size_t(surface.Height()) * 3);
        std::uint8_t* out = pixels.data();
        for (int y = 0; y < surface.Height(); ++y)
            for (const std::uint32_t *p = surface.Row(y), *end = p + surface.Width(); p != end; ++p) {
                *out++ = std::uint8_t(*p >> 16);
                *out++ = std::uint8_t(*p >> 8);
                *out++ = std::uint8_t(*p);
            }
    }
    const std::size_t stride = std::size_t(surface.Width()) * (job.palette ? 1 : 3);
    job.rows.resize(std::size_t(surface.Height()));
    for (std::size_t y = 0; y < job.rows.size(); ++y)
        job.rows[y] = pixels.data() + y * stride;
    std::string bytes;
    return WritePng(job, &bytes) ? bytes : std::string();
}

}  // namespace platform::gdi
