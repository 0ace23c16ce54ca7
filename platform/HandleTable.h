// Slots addressed by handles that carry a generation, so that a handle kept after its
// object was freed is rejected instead of reaching whatever took the slot next.
// Value layout: bits 0-19 slot index + 1 (never 0, so 0 stays the null handle),
// bits 20-31 generation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

template <typename T>
class HandleTable {
public:
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

    // Stores the object and returns its handle value (never 0).
    std::uint32_t Add(std::unique_ptr<T> object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        ++live_;
        return ((slot.generation & 0xFFFu) << kIndexBits) | (index + 1);
    }

    // The object of a live handle, or null for 0, a stale or a foreign value.
    T* Find(std::uint32_t value) const {
        const Slot* slot = SlotOf(value);
        return slot ? slot->object.get() : nullptr;
    }

    // Frees the object; the handle and every copy of it become stale.
    std::unique_ptr<T> Remove(std::uint32_t value) {
        Slot* slot = const_cast<Slot*>(SlotOf(value));
        if (!slot)
            return nullptr;
        std::unique_ptr<T> object = std::move(slot->object);
        slot->generation = (slot->generation + 1) & 0xFFFu;
        free_.push_back((value & kIndexMask) - 1);
        --live_;
        return object;
    }

    std::size_t Live() const { return live_; }

    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object)
                f(((slots_[i].generation & 0xFFFu) << kIndexBits) | std::uint32_t(i + 1), *slots_[i].object);
    }

private:
    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };

    const Slot* SlotOf(std::uint32_t value) const {
        std::uint32_t index = value & kIndexMask;
        if (index == 0 || index > slots_.size())
            return nullptr;
        const Slot& slot = slots_[index - 1];
        if (!slot.object || (value >> kIndexBits) != (slot.generation & 0xFFFu))
            return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

template <typename H>
H ToHandle(std::uint32_t value) {
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(value));
}

template <typename H>
std::uint32_t FromHandle(H handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace platform
