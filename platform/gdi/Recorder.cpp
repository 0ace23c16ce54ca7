// The record of drawing calls. One UI thread draws, so plain globals suffice.
#include <utility>

#include "platform/gdi/Gdi.h"

namespace gdi {
namespace {

struct Recorder {
    bool on = false;
    std::vector<Call> calls;
};

Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

}  // namespace

void StartRecording() {
    TheRecorder().calls.clear();
    TheRecorder().on = true;
}

std::vector<Call> StopRecording() {
    TheRecorder().on = false;
    return std::exchange(TheRecorder().calls, {});
}

bool IsRecording() { return TheRecorder().on; }

void Record(Call call) {
    if (TheRecorder().on)
        TheRecorder().calls.push_back(std::move(call));
}

}  // namespace gdi
