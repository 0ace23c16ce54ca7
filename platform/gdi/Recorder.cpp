// The record of drawing calls. One UI thread draws, so plain globals suffice.
#include <utility>

#include "platform/gdi/Recorder.h"

namespace platform::gdi {
namespace {

// Every drawing call tests it: a plain flag, with no guard of a function's static to pass.
constinit bool recording = false;

std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

}  // namespace

void StartRecording() {
    Calls().clear();
    recording = true;
}

std::vector<Call> StopRecording() {
    recording = false;
    return std::exchange(Calls(), {});
}

bool IsRecording() { return recording; }

void NoteCall(const char* op, const void* dc, const void* object, std::initializer_list<long long> args) {
    if (recording)
        Calls().push_back(Call{op, reinterpret_cast<std::uintptr_t>(dc), reinterpret_cast<std::uintptr_t>(object),
                               std::vector<long long>(args)});
}

}  // namespace platform::gdi
