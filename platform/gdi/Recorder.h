// Shorthand for the operations of this layer to put themselves on the record.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/gdi/Gdi.h"

namespace gdi::detail {

inline void Note(const char* op, const void* dc, const void* object, std::initializer_list<long long> args) {
    if (!IsRecording())
        return;
    Record(Call{op, reinterpret_cast<std::uintptr_t>(dc), reinterpret_cast<std::uintptr_t>(object),
                std::vector<long long>(args)});
}

}  // namespace gdi::detail
