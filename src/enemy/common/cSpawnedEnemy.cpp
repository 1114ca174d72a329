/*
 * Runs two countdowns, one from the loss of the owner and one from death, that both end in
 * RetireAfter::Finish.
 */
#include "enemy/common/cSpawnedEnemy.h"

#include "model/cMotion.h"

void cSpawnedEnemy::SetOwner(cGameObj* owner, float goneFrames)
{
    owner_.Set(owner);
    // Kept apart from the reference, because an empty owner_ cannot tell a lost owner from one
    // never given.
    hadOwner_ = owner != nullptr;
    ownerGoneLeft = goneFrames;
}

cGameObj* cSpawnedEnemy::Owner() const
{
    cObj* o = owner_.Get();
    return o != nullptr && !o->IsRetired() ? static_cast<cGameObj*>(o) : nullptr;
}

int cSpawnedEnemy::UpdateOwnerLink(float scale)
{
    if (!hadOwner_ || Owner() != nullptr)
        return 1;
    owner_.Clear();
    if (!IsRetired() && RetireAfter::Tick(ownerGoneLeft, scale))
        RetireAfter::Finish(*this);
    return 0;
}

int cSpawnedEnemy::StepDeathTail(float worldScale)
{
    if (IsRetired())
        return 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    // The first call finds deathLeft at -1, drops the items and arms the countdown; later calls
    // only tick it.
    if (deathLeft < 0.0f) {
        if (dropped == 0) {
            dropped = 1;
            DropItems();
        }
        deathLeft = RetireAfter::kFrames;
        return 0;
    }
    if (!RetireAfter::Tick(deathLeft, worldScale))
        return 0;
    RetireAfter::Finish(*this);
    return 1;
}
