#include "weapon/EnemyWeaponCalls.h"

#include "obj/cGameObj.h"

#include <mutex>

namespace {

struct cRecord {
    std::mutex lock;
    cEnemyWeaponCall last;
    int counts[static_cast<int>(eEnemyWeaponOp::SetHeld) + 1] = {};
};

cRecord& Record()
{
    static cRecord r;
    return r;
}

void Note(eEnemyWeaponOp op, const cGameObj* weapon, int argument, const cObj* holder)
{
    cRecord& r = Record();
    std::lock_guard<std::mutex> hold(r.lock);
    r.last = {op, weapon, weapon != nullptr ? weapon->objId : 0u, argument, holder};
    ++r.counts[static_cast<int>(op)];
}

} // namespace

namespace EnemyWeaponCalls {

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

namespace cHeldWeapon {

cGameObj* AttachTo(cGameObj* weapon, cGameObj* holder, int bone)
{
    if (weapon == nullptr || holder == nullptr || holder->GetBone(bone) == nullptr)
        return nullptr;
    weapon->AttachToBone(holder, bone);
    Note(eEnemyWeaponOp::AttachTo, weapon, bone, holder);
    return weapon;
}

void SetFollow(cGameObj* weapon, int on)
{
    if (weapon != nullptr)
        Note(eEnemyWeaponOp::SetFollow, weapon, on, nullptr);
}

void SetMoving(cGameObj* weapon, int on)
{
    if (weapon != nullptr)
        Note(eEnemyWeaponOp::SetMoving, weapon, on, nullptr);
}

void SetHeld(cGameObj* weapon, int on)
{
    if (weapon != nullptr)
        Note(eEnemyWeaponOp::SetHeld, weapon, on, nullptr);
}

} // namespace cHeldWeapon

namespace wp0100 {

void SetState(cGameObj* armour, int state)
{
    if (armour != nullptr)
        Note(eEnemyWeaponOp::SetState, armour, state, nullptr);
}

void MarkBroken(cGameObj* armour)
{
    if (armour != nullptr)
        Note(eEnemyWeaponOp::MarkBroken, armour, 0, nullptr);
}

} // namespace wp0100

namespace wp0110 {

void LoadCloth(cGameObj* weapon, cGameObj* owner)
{
    if (weapon != nullptr)
        Note(eEnemyWeaponOp::LoadCloth, weapon, 0, owner);
}

void SetShown(cGameObj* piece, int on)
{
    if (piece != nullptr)
        Note(eEnemyWeaponOp::SetShown, piece, on, nullptr);
}

} // namespace wp0110
