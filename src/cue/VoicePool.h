#pragma once
// Voice pools: fixed sets of Atom players that the sound-voice layer
// borrows from. Linked pools are kept in ascending order of (streaming,
// max channels, max sampling rate); a request takes a free slot of the
// first matching pool, else steals the lowest-priority, oldest voice.

#include "cue/AtomPlayer.h"

#include <cstddef>
#include <cstdint>

class VoicePool;

struct VoicePoolConfig {
    std::uint32_t identifier = 0;
    std::int32_t numVoices = 8;
    std::uint32_t spec = PackPlayerSpec(2, 48000, false, 2);
    int decodeLatency = 0;
    // 0x1 for an ADX pool, 0x4 for an HCA pool.
    std::uint32_t formatMask = Platform::kMaskAdx;
};

struct VoiceSlot;
using VoiceReleaseCallback = void (*)(void* owner, VoiceSlot* slot);

struct VoiceSlot {
    VoicePool* pool = nullptr;
    AtomPlayer* player = nullptr;
    void* owner = nullptr;
    VoiceReleaseCallback release = nullptr;
    std::int32_t groupKey = -1;
    std::uintptr_t groupTable = 0;
    std::int32_t priority = 0;
    std::uint32_t timeStamp = 0;
    std::uint16_t serial = 0;
};

struct VoiceRequest {
    std::uint32_t identifier = 0;
    bool groupFull = false;
    std::int32_t groupKey = -1;
    std::uintptr_t groupTable = 0;
    std::int32_t priority = 0;
    std::uint32_t timeStamp = 0;
    // 0: equal priority may take a voice; 1: strictly higher needed.
    int controlMethod = 0;
    std::uint32_t format = Platform::kMaskAdx;
    std::uint32_t spec = 0;
    VoiceReleaseCallback release = nullptr;
    void* owner = nullptr;
};

class VoicePool {
public:
    static std::int64_t CalcWorkSize(const VoicePoolConfig* config);
    // The players get one decoder each of the pool's format.
    static VoicePool* Create(const VoicePoolConfig* config, void* work, std::size_t size);
    static void Destroy(VoicePool* pool);
    // Destroy, then the work the allocating API took for the pool is freed.
    static void DestroyAndFree(VoicePool* pool);
    static void Link(VoicePool* pool);
    static void Unlink(VoicePool* pool);
    // The Atom layer's finalise: every pool left in the list is unlinked and
    // destroyed with its work.
    static void FinalizeAll();
    static VoiceSlot* Acquire(const VoiceRequest& request);
    static void Release(VoiceSlot* slot);
    // Release with one API log entry ("PlayerPool_ReleasePlayer", the slot's
    // handle): a sound voice giving its player back.
    static void ReleaseAndLog(VoiceSlot* slot);
    // (slot index << 16) | serial; -1 for none.
    std::int32_t Handle(const VoiceSlot* slot) const;
    static const char* GetFormatName(std::uint32_t mask);

    std::uint32_t Identifier() const { return identifier_; }
    std::uint32_t Spec() const { return spec_; }
    std::uint32_t FormatMask() const { return mask_; }
    int Capacity() const { return capacity_; }
    int InUse() const { return used_; }
    VoiceSlot* Slot(int i) { return i >= 0 && i < filled_ ? &slots_[i] : nullptr; }
    bool Linked() const { return linked_; }
    VoicePool* Next() const { return next_; }
    static VoicePool* First();

    // Kept for the allocating API: the work it allocated.
    void* ownedWork = nullptr;

private:
    VoicePool() = default;
    // The reason the pool cannot take the request (0-5), or -1 when it can.
    int Mismatch(const VoiceRequest& r) const;

    VoicePool* next_ = nullptr;
    bool linked_ = false;
    std::int16_t capacity_ = 0, filled_ = 0, used_ = 0;
    std::uint32_t identifier_ = 0, mask_ = 0, spec_ = 0;
    VoiceSlot* slots_ = nullptr;
};
