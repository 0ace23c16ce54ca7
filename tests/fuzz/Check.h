// A failed check of a fuzz target: one clear line on stderr, then a trap, which libFuzzer
// reports as a crash and saves the input that caused it.
#pragma once

#include <cstdarg>
#include <cstdio>

namespace fuzz {

[[noreturn]] inline void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline void Fail(const char* format, ...) {
    std::fprintf(stderr, "fuzz check failed: ");
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace fuzz
