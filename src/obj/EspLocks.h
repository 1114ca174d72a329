#pragma once
// The effect system's four locks. The manager lock guards the changes of
// the bank table (the effect calls read it without, esp/EspBankReads.h),
// the kills and ends and the shared services; the pool lock the
// creation of instances; the handle lock the handle chains; the spawn-chain
// lock the chains of particles an emitter draws itself and their unlinking
// at reclaim. The manager lock may be held while the pool or handle lock is
// taken, never the reverse. While a lock is not set up (before the system
// starts, after it ends) the operations that would take it go on without.

#include "hw/thread/HwCriticalSection.h"

namespace EspLocks {

HwCriticalSection& Manager();
HwCriticalSection& Pool();
HwCriticalSection& Handle();
HwCriticalSection& SpawnChain();

// Sets up all four (idempotent) and deletes them.
void Init();
void Delete();

} // namespace EspLocks

// Holds a lock for a scope when it is set up.
class EspLockGuard {
public:
    explicit EspLockGuard(HwCriticalSection& lock) : lock_(lock), held_(lock.IsInitialised())
    {
        if (held_)
            lock_.Enter();
    }
    ~EspLockGuard()
    {
        if (held_)
            lock_.Leave();
    }
    EspLockGuard(const EspLockGuard&) = delete;
    EspLockGuard& operator=(const EspLockGuard&) = delete;

private:
    HwCriticalSection& lock_;
    bool held_;
};
