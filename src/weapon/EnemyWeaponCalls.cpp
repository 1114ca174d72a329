/*
 * Keeps one process-wide record of the last call and a count per operation, with its lock held
 * through each read and write.
 */
#include "weapon/EnemyWeaponCalls.h"

#include "obj/cGameObj.h"

#include <mutex>

namespace {


struct cRecord {
    std::mutex lock;
    cEnemyWeaponCall last;
    // One count per operation, the last included.
    int counts[static_cast<int>(eEnemyWeaponOp::Appear) + 1] = {};
};

// A function static is built on first use, so calls made during static start-up find it ready.
cRecord& Record()
{
    static cRecord r;
    return r;
}

} // namespace

namespace EnemyWeaponCalls {

void Note(eEnemyWeaponOp op, const cGameObj* weapon, int argument, const cObj* holder)
{
    cRecord& r = Record();
    std::lock_guard<std::mutex> hold(r.lock);
    // The id is copied beside the pointer, so it can still be read once the weapon is gone.
    r.last = {op, weapon, weapon != nullptr ? weapon->objId : 0u, argument, holder};
    ++r.counts[static_cast<int>(op)];
}

cEnemyWeaponCall Last()
{
    cRecord& r = Record();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.last;
}

int Count(eEnemyWeaponOp op)
{
    cRecord& r = Record();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.counts[static_cast<int>(op)];
}

void Reset()
{
    cRecord& r = Record();
    std::lock_guard<std::mutex> hold(r.lock);
    r.last = {};
    for (int& c : r.counts)
        c = 0;
}

} // namespace EnemyWeaponCalls
