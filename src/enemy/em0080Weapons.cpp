/*
 * Equips a holder with its pieces and copies, launches flying weapons from the holder's position
 * and retires the lot. Launch claims a slot in two locked passes, a test and a store, with the
 * creation between them outside the lock. ForgetWeapon and FlyingCount share that lock, while the
 * pieces and copies are handled without it.
 */
#include "enemy/em0080Weapons.h"

#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "weapon/cPlayerWeapon.h"

namespace {

// Indexed by piece number, so piece 3 is attached to bone 25.
constexpr int kEm0080PieceBones[em0080Weapons::kPieces] = {12, 18, 21, 25};
constexpr int kEm0080CopyBone = 12;

cObj* MakeOn(cGameObj& holder, std::uint32_t id, int piece, int bone)
{
    cObj* o = cPlayerWeapon::CreateChild(id, piece);
    // The cast of a null object is null, so a refused creation passes through as null.
    if (auto* w = dynamic_cast<cGameObj*>(o)) {
        w->AttachToBone(&holder, bone);
        w->Activate();
    }
    return o;
}

} // namespace

int em0080Weapons::CreateWeapons(cGameObj& holder)
{
    int made = 0;
    for (int i = 0; i < kPieces; ++i) {
        pieces[i].Set(MakeOn(holder, kWp0181, i, kEm0080PieceBones[i]));
        // A refused piece leaves its place empty and the loop goes on: one refusal gives 5 of 6.
        made += pieces[i].Get() != nullptr ? 1 : 0;
    }
    copyA.Set(MakeOn(holder, kWp0180, 0, kEm0080CopyBone));
    copyB.Set(MakeOn(holder, kWp0182, 0, kEm0080CopyBone));
    return made + (copyA.Get() != nullptr ? 1 : 0) + (copyB.Get() != nullptr ? 1 : 0);
}

wp0183* em0080Weapons::Launch(cGameObj& holder, int piece, int state)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        bool room = false;
        for (const cObjRef& r : flying_)
            room = room || r.Get() == nullptr;
        if (!room)
            return nullptr;
    }
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = piece;
    // The cast keeps the bits of a negative state: -2 becomes 0xfffffffe.
    spawn.spawnWordA = static_cast<std::uint32_t>(state);
    spawn.position = holder.Position();
    wp0183* w = AsWp0183(ObjManager::Create(wp0183::kId, &spawn, ObjManager::kCategoryAsTable));
    if (w == nullptr)
        return nullptr;
    // The owner is set first, so the weapon is not activated without one.
    w->SetOwner(&holder);
    w->Activate();
    std::lock_guard<std::mutex> hold(lock_);
    for (cObjRef& r : flying_)
        if (r.Get() == nullptr) {
            r.Set(w);
            return w;
        }
    return w;
}

void em0080Weapons::ForgetWeapon(const cObj* weapon)
{
    std::lock_guard<std::mutex> hold(lock_);
    for (cObjRef& r : flying_)
        if (r.Get() == weapon)
            r.Clear();
}

int em0080Weapons::FlyingCount() const
{
    std::lock_guard<std::mutex> hold(lock_);
    int n = 0;
    for (const cObjRef& r : flying_)
        n += r.Get() != nullptr ? 1 : 0;
    return n;
}

void em0080Weapons::ReleaseWeapons()
{
    for (cObjRef& r : pieces)
        cPlayerWeapon::DropChild(r);
    cPlayerWeapon::DropChild(copyA);
    cPlayerWeapon::DropChild(copyB);
    // The list is emptied under the lock and dropped after it, because a weapon's release calls
    // ForgetWeapon, which locks again.
    cObjRef flying[kFlyingWeapons];
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (int i = 0; i < kFlyingWeapons; ++i) {
            flying[i].Set(flying_[i].Get());
            flying_[i].Clear();
        }
    }
    for (cObjRef& r : flying)
        cPlayerWeapon::DropChild(r);
}
