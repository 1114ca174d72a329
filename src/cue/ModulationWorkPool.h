#pragma once
// The memory of AISAC auto modulations and fades: a fixed array of 64-byte
// slots built at initialisation, each with an in-use flag. Used inside the
// server pass or under the cue layer's lock.

#include <cstddef>
#include <cstdint>

class ModulationWorkPool {
public:
    static constexpr std::size_t kSlotSize = 64;

    static std::size_t WorkSize(std::int32_t count);
    // False when the work area is short.
    bool Initialize(std::int32_t count, void* work, std::size_t size);
    void Finalize();
    // The first free slot in array order, or null with a warning.
    void* Allocate();
    // Clears the flag of the slot holding the address.
    void Free(const void* at);
    bool Owns(const void* at) const;
    std::int32_t InUse() const { return inUse_; }
    std::int32_t Count() const { return count_; }

private:
    struct alignas(16) cSlot {
        std::uint8_t bytes[kSlotSize];
    };
    std::int32_t Index(const void* at) const;

    cSlot* slots_ = nullptr;
    bool* used_ = nullptr;
    std::int32_t count_ = 0, inUse_ = 0;
};

// The cue layer's pool (started with the parameter module).
ModulationWorkPool& CueModulationPool();
