// Slots addressed by handles that carry a generation, so that a handle kept after its
// object was freed is rejected instead of reaching whatever took the slot next.
//
// Handles are pointer-sized. Value layout: bits 0-23 slot index + 1 (never 0, so 0 stays
// the null handle), bits 24-31 the table's kind, bits 32-63 the slot's generation. The
// kind keeps the tables apart: a DC handle is never a pen's, a window's never a DC's. A
// slot whose generation would come round again is retired for good: no handle value is
// ever handed out twice, however long the process runs. At 400 create/delete cycles a
// second on one slot a 32-bit generation lasts four months before that slot is retired.
//
// A table holds at most `capacity` live objects; beyond it Add fails with 0 and the live
// objects keep their handles, as a per-process handle quota does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

using HandleValue = std::uint64_t;

template <typename T, unsigned GenerationBits = 32>
class HandleTable {
    static_assert(GenerationBits >= 1 && GenerationBits <= 32);

public:
    static constexpr unsigned kIndexBits = 24;
    static constexpr unsigned kKindShift = 24;
    static constexpr unsigned kGenerationShift = 32;
    static constexpr HandleValue kIndexMask = (HandleValue{1} << kIndexBits) - 1;
    static constexpr std::uint64_t kLastGeneration = (std::uint64_t{1} << GenerationBits) - 1;

    // `kind` tells this table's handles from every other table's (1 to 255).
    // constexpr: a table may be constinit, so that finding a handle needs no guard of a
    // function's static, and objects made during static initialisation find it ready.
    constexpr explicit HandleTable(std::uint8_t kind, std::size_t capacity = kIndexMask)
        : kind_(kind), capacity_(capacity) {}

    // Stores the object and returns its handle value, or 0 when the table is full.
    HandleValue Add(std::unique_ptr<T> object) {
        if (live_ >= capacity_)
            return 0;
        std::size_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kIndexMask)
                return 0;
            index = slots_.size();
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        ++live_;
        return ValueOf(index, slot.generation);
    }

    // The object of a live handle, or null for 0, a stale or a foreign value.
    T* Find(HandleValue value) const {
        const Slot* slot = SlotOf(value);
        return slot ? slot->object.get() : nullptr;
    }

    // Frees the object; the handle and every copy of it become stale for good.
    std::unique_ptr<T> Remove(HandleValue value) {
        Slot* slot = const_cast<Slot*>(SlotOf(value));
        if (!slot)
            return nullptr;
        std::unique_ptr<T> object = std::move(slot->object);
        --live_;
        if (slot->generation < kLastGeneration) {
            ++slot->generation;
            free_.push_back(std::size_t(value & kIndexMask) - 1);
        }
        return object;
    }

    std::size_t Live() const { return live_; }
    std::size_t Capacity() const { return capacity_; }

    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object)
                f(ValueOf(i, slots_[i].generation), *slots_[i].object);
    }

private:
    struct Slot {
        std::unique_ptr<T> object;
        std::uint64_t generation = 1;  // never 0: no handle is a small integer such as HWND_BOTTOM
    };

    HandleValue ValueOf(std::size_t index, std::uint64_t generation) const {
        return (generation << kGenerationShift) | (HandleValue{kind_} << kKindShift) | HandleValue(index + 1);
    }

    const Slot* SlotOf(HandleValue value) const {
        const HandleValue index = value & kIndexMask;
        if (index == 0 || index > slots_.size() || ((value >> kKindShift) & 0xFF) != kind_)
            return nullptr;
        const Slot& slot = slots_[std::size_t(index - 1)];
        if (!slot.object || (value >> kGenerationShift) != slot.generation)
            return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
    std::size_t live_ = 0;
    std::uint8_t kind_;
    std::size_t capacity_;
};

template <typename H>
H ToHandle(HandleValue value) {
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(value));
}

template <typename H>
HandleValue FromHandle(H handle) {
    return static_cast<HandleValue>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace platform
