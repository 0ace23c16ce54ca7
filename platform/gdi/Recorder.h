// A record of drawing calls, for tests that pin call orders. Every layer puts its own
// operations on it (GetDC, ReleaseDC, UpdateWindow, DrawIcon) through Note.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform::gdi {

struct Call {
    std::string op;          // "SelectObject", "Ellipse", "GetDC", ...
    std::uintptr_t dc = 0;   // handle values as integers
    std::uintptr_t object = 0;
    std::vector<long long> args;
};

void StartRecording();
std::vector<Call> StopRecording();
bool IsRecording();

// Puts a call on the record while one is being made; costs a test of a flag otherwise.
void NoteCall(const char* op, const void* dc, const void* object, std::initializer_list<long long> args);
inline void Note(const char* op, const void* dc, const void* object, std::initializer_list<long long> args) {
    if (IsRecording())
        NoteCall(op, dc, object, args);
}

}  // namespace platform::gdi
