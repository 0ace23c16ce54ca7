// A global that is ready before any code runs and is never destroyed: for the tables that
// other globals' constructors and destructors use, in whatever order those run. Being
// constant-initialised, it needs no guard on each use, as a function's static does; the
// process's end frees its memory.
#pragma once

#include <utility>

namespace platform {

template <typename T>
union Immortal {
    template <typename... Args>
    constexpr explicit Immortal(Args&&... args) : value(std::forward<Args>(args)...) {}
    ~Immortal() {}
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T value;
};

}  // namespace platform
