#pragma once
// em0080's weapon half: the four twin pieces (wp0181) on bones 12, 18, 21
// and 25, the copies wp0180 and wp0182 on bone 12, and the 16 linked slots
// of the ground waves (wp0183) it launches, whose owner word it fills and
// which unlink themselves when they go.
//
// Threads: the waves unlink themselves from their release, on any worker:
// the linked slots have a lock of their own.

#include "obj/cObjRef.h"
#include "weapon/wp0183.h"

#include <mutex>

class cGameObj;
struct ObjSpawnInfo;

class em0080Weapons : public cFlyingWeaponOwner {
public:
    static constexpr int kLinkedSlots = 16;
    static constexpr int kFlyingWeapons = kLinkedSlots;
    static constexpr int kPieces = 4;
    static constexpr std::uint32_t kWp0180 = 0x30180, kWp0181 = 0x30181, kWp0182 = 0x30182;

    // Makes the pieces and the copies on the holder's bones; the number made.
    int CreateWeapons(cGameObj& holder);
    // A wave (spawn words 1 and 2: piece or direction, state) owned by the
    // holder and linked; null when every slot is taken or it is refused.
    wp0183* Launch(cGameObj& holder, int piece, int state);
    wp0183* Launch(cGameObj& holder, const ObjSpawnInfo& spawn);
    // Clears the slot holding that object, if any.
    void UnlinkObject(const cObj* object);
    void ForgetWeapon(const cObj* weapon) override { UnlinkObject(weapon); }
    // The linked objects.
    int FlyingCount() const;
    // Retires the pieces and the copies.
    void ReleasePieces();
    // Retires the linked objects (copied out under the lock first).
    void ReleaseLinked();
    // Both.
    void ReleaseWeapons();

    cObjRef pieces[kPieces];
    cObjRef wp0180Obj, wp0182Obj;

private:
    mutable std::mutex lock_;
    cObjRef linked_[kLinkedSlots];
};
