// The record of drawing calls. One UI thread draws, so plain globals suffice.
#include <utility>

#include "platform/gdi/Recorder.h"

namespace platform::gdi {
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

void NoteCall(const char* op, const void* dc, const void* object, std::initializer_list<long long> args) {
    if (TheRecorder().on)
        TheRecorder().calls.push_back(Call{op, reinterpret_cast<std::uintptr_t>(dc),
                                           reinterpret_cast<std::uintptr_t>(object), std::vector<long long>(args)});
}

}  // namespace platform::gdi
