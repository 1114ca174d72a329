#pragma once
// Staged attack adds. While a job runs under a cStageScope, the attack
// volumes its thread adds (AtHitList::Add) go to its thread slot's own stage
// (no lock, no line another slot writes) and join the attack list only at
// MergeStaged, the serial point after the jobs: readers on every worker see
// the list as it stood when the jobs began. The merge lists them by the item
// position each was added under, then in add order: the order one thread
// stepping the items by position lists them in, whatever thread stepped
// which. A full list refuses the rest, as Add would.

#include <cstdint>

namespace AtHitList {

// For the life of the scope the calling thread's adds are staged in its
// thread slot's stage; a thread in the shared slot (Hw::kThreadSlotOther),
// or one already in a scope, adds as it would without. A slot's stage has
// one scope at a time.
class cStageScope {
public:
    cStageScope();
    ~cStageScope();
    cStageScope(const cStageScope&) = delete;
    cStageScope& operator=(const cStageScope&) = delete;
    // The adds that follow belong to the item at this position.
    void Item(std::uint32_t position);
    // The bit of the stage's slot for MergeStaged, 0 without a stage.
    std::uint32_t SlotBit() const;

private:
    void* stage_;
};

// Serial point (no scope open on those slots): lists what the stages of the
// slots in the mask hold, in position then add order, and empties them.
void MergeStaged(std::uint32_t slotBits);

} // namespace AtHitList
