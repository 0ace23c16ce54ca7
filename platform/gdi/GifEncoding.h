// An animated GIF of a surface, a frame at a time, encoded with giflib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

namespace platform::gdi {

class Surface;

// Every frame is lossless: only the box of pixels that changed since the frame before is
// stored, drawn over it (pixels in the box that did not change are transparent), with a
// palette of its own in the order the colours first appear. A GIF palette holds 256
// colours, so a frame whose changed box holds more is refused rather than made lossy.
// The animation loops for ever. The same frames always give the same bytes.
class GifAnimation {
public:
    GifAnimation() = default;
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;
    ~GifAnimation();

    // The surface as the next frame, shown for `delayCs` hundredths of a second. All frames
    // have the size of the first. False, with Error() set, when it cannot be encoded.
    bool AddFrame(const Surface& surface, int delayCs);
    // Ends the animation. False, with Error() set, when giflib fails.
    bool Finish();
    // The bytes made since the last call: the header with the first frame, then a frame at
    // a time, the trailer after Finish.
    std::string TakeBytes();

    std::uint64_t Frames() const { return frames_; }
    const std::string& Error() const { return error_; }

private:
    bool Start(int width, int height);
    bool Fail(std::string error);
    bool GifFailed(const char* what);

    GifFileType* gif_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> shown_;  // what the frames so far show, width_ x height_
    std::vector<std::uint8_t> line_;
    std::string bytes_;
    std::uint64_t frames_ = 0;
    std::string error_;
};

}  // namespace platform::gdi
