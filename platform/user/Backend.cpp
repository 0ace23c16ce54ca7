/*
 * Keeps the one installed backend in a function-local static; SetBackend swaps ownership with the
 * caller, CurrentBackend only lends a pointer.
 */
#include "platform/user/Backend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& Current() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

}  // namespace

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
    std::swap(Current(), backend);
    return backend;
}

Backend* CurrentBackend() { return Current().get(); }

}  // namespace platform
