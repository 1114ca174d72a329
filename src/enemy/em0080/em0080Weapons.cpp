/*
 * Builds the weapon objects on the holder's bones, launches waves and retires both groups. Launch
 * tests for a free slot under lock_, lets go of the lock to create, own and activate the wave,
 * then locks again to link it. A wave that goes comes back through UnlinkObject, which takes the
 * same lock, so objects are created and dropped with the lock free.
 */
#include "enemy/em0080/em0080Weapons.h"

#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "weapon/cPlayerWeapon.h"

namespace {

// The index is also the piece number given to wp0181: piece 2 goes on bone 21.
constexpr int kEm0080PieceBones[em0080Weapons::kPieces] = {12, 18, 21, 25};
constexpr int kEm0080CopyBone = 12;

cObj* MakeOn(cGameObj& holder, std::uint32_t id, int piece, int bone)
{
    cObj* o = cPlayerWeapon::CreateChild(id, piece);
    // A failed creation gives null here too, so attaching is skipped and null is returned.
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
        // With nothing refused the total is 4 + 2 = 6.
        made += pieces[i].Get() != nullptr ? 1 : 0;
    }
    wp0180Obj.Set(MakeOn(holder, kWp0180, 0, kEm0080CopyBone));
    wp0182Obj.Set(MakeOn(holder, kWp0182, 0, kEm0080CopyBone));
    return made + (wp0180Obj.Get() != nullptr ? 1 : 0) + (wp0182Obj.Get() != nullptr ? 1 : 0);
}

wp0183* em0080Weapons::Launch(cGameObj& holder, int piece, int state)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = piece;
    // A negative state wraps: -1 is stored as 0xffffffff.
    spawn.spawnWordA = static_cast<std::uint32_t>(state);
    spawn.position = holder.Position();
    return Launch(holder, spawn);
}

// Only the waves free slots from other workers, so a slot free at the test
// is still free when the new wave takes it.
wp0183* em0080Weapons::Launch(cGameObj& holder, const ObjSpawnInfo& spawn)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        bool room = false;
        for (const cObjRef& r : linked_)
            room = room || r.Get() == nullptr;
        if (!room)
            return nullptr;
    }
    // Create gets a pointer to a writable copy, since the caller's record is const.
    ObjSpawnInfo record = spawn;
    wp0183* w = AsWp0183(ObjManager::Create(wp0183::kId, &record, ObjManager::kCategoryAsTable));
    if (w == nullptr)
        return nullptr;
    w->SetOwner(&holder);
    w->Activate();
    std::lock_guard<std::mutex> hold(lock_);
    for (cObjRef& r : linked_)
        if (r.Get() == nullptr) {
            r.Set(w);
            return w;
        }
    return w;
}

void em0080Weapons::UnlinkObject(const cObj* object)
{
    // Empty slots also read as null, so a null object would match them.
    if (object == nullptr)
        return;
    std::lock_guard<std::mutex> hold(lock_);
    for (cObjRef& r : linked_)
        if (r.Get() == object)
            r.Clear();
}

int em0080Weapons::FlyingCount() const
{
    std::lock_guard<std::mutex> hold(lock_);
    int n = 0;
    for (const cObjRef& r : linked_)
        n += r.Get() != nullptr ? 1 : 0;
    return n;
}

void em0080Weapons::ReleasePieces()
{
    for (cObjRef& r : pieces)
        cPlayerWeapon::DropChild(r);
    cPlayerWeapon::DropChild(wp0180Obj);
    cPlayerWeapon::DropChild(wp0182Obj);
}

void em0080Weapons::ReleaseLinked()
{
    // std::mutex is not recursive: a wave released inside the locked loop would block on its own
    // unlinking.
    cObjRef linked[kLinkedSlots];
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (int i = 0; i < kLinkedSlots; ++i) {
            linked[i].Set(linked_[i].Get());
            linked_[i].Clear();
        }
    }
    for (cObjRef& r : linked)
        cPlayerWeapon::DropChild(r);
}

void em0080Weapons::ReleaseWeapons()
{
    ReleasePieces();
    ReleaseLinked();
}
