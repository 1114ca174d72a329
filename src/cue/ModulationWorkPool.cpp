/*
 * Hands out fixed-size slots from one block supplied by the caller, so auto modulations and fades
 * need no heap allocation. Initialize lays out the slots first and their in-use flags behind them;
 * Allocate scans the flags, and Free finds the slot from an address. The pool runs no constructors
 * or destructors of the objects placed in it.
 */
#include "cue/ModulationWorkPool.h"

#include "cue/Modulator.h"
#include "platform/kit/Kit.h"

#include <cstring>
#include <memory>

static_assert(sizeof(AutoModulation) + alignof(AutoModulation) <= ModulationWorkPool::kSlotSize);
static_assert(sizeof(FadeEnvelope) + alignof(FadeEnvelope) <= ModulationWorkPool::kSlotSize);

std::size_t ModulationWorkPool::WorkSize(std::int32_t count)
{
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    // The spare alignment covers a misaligned start: with one-byte flags, 10 slots need 10 * 65 +
    // 16 = 666 bytes.
    return n * (sizeof(cSlot) + sizeof(bool)) + alignof(cSlot);
}

bool ModulationWorkPool::Initialize(std::int32_t count, void* work, std::size_t size)
{
    *this = ModulationWorkPool{};
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    void* at = work;
    std::size_t space = size;
    if (n == 0)
        return true;
    // std::align has already taken the padding off space, so the last test checks that slots and
    // flags still fit together.
    if (!work || !std::align(alignof(cSlot), n * sizeof(cSlot), at, space) || space < n * (sizeof(cSlot) + 1))
        return false;
    slots_ = static_cast<cSlot*>(at);
    used_ = reinterpret_cast<bool*>(slots_ + n);
    std::memset(used_, 0, n);
    count_ = static_cast<std::int32_t>(n);
    return true;
}

void ModulationWorkPool::Finalize() { *this = ModulationWorkPool{}; }

void* ModulationWorkPool::Allocate()
{
    for (std::int32_t i = 0; i < count_; ++i)
        if (!used_[i]) {
            used_[i] = true;
            ++inUse_;
            return slots_[i].bytes;
        }
    Kit::Report("W2010110300:Can not allocate modulation work. (Increase max_aisac_auto_modulations of "
                "CriAtomExConfig.)");
    return nullptr;
}

std::int32_t ModulationWorkPool::Index(const void* at) const
{
    // An address inside a slot counts too: base + 70 gives slot 1.
    const auto p = reinterpret_cast<std::uintptr_t>(at), base = reinterpret_cast<std::uintptr_t>(slots_);
    if (!slots_ || p < base || p >= base + std::uintptr_t(count_) * sizeof(cSlot))
        return -1;
    return static_cast<std::int32_t>((p - base) / sizeof(cSlot));
}

bool ModulationWorkPool::Owns(const void* at) const { return Index(at) >= 0; }

void ModulationWorkPool::Free(const void* at)
{
    const std::int32_t i = Index(at);
    // The flag test keeps a second free from lowering inUse_ again.
    if (i >= 0 && used_[i]) {
        used_[i] = false;
        --inUse_;
    }
}

ModulationWorkPool& CueModulationPool()
{
    static ModulationWorkPool pool;
    return pool;
}
