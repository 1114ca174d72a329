#pragma once
// The weapons of enemy em0080, until the enemy itself exists: the four
// twin pieces (wp0181) on bones 12, 18, 21 and 25, the copies wp0180 and
// wp0182 on bone 12, and a list of up to 16 flying weapons (wp0183) whose
// owner word it fills and which it forgets when they go.
//
// Threads: the flying weapons forget themselves from their release, on any
// worker: the list has a lock of its own.

#include "obj/cObjRef.h"
#include "weapon/wp0183.h"

#include <mutex>

class cGameObj;

class em0080Weapons : public cFlyingWeaponOwner {
public:
    static constexpr int kFlyingWeapons = 16;
    static constexpr int kPieces = 4;
    static constexpr std::uint32_t kWp0180 = 0x30180, kWp0181 = 0x30181, kWp0182 = 0x30182;

    // Makes the pieces and the copies on the holder's bones; the number made.
    int CreateWeapons(cGameObj& holder);
    // A flying weapon (spawn words: piece, state) owned by the holder and
    // listed; null when the list is full or it cannot be made.
    wp0183* Launch(cGameObj& holder, int piece, int state);
    // Clears the entry of that object.
    void ForgetWeapon(const cObj* weapon) override;
    // The listed flying weapons.
    int FlyingCount() const;
    // Retires every weapon made.
    void ReleaseWeapons();

    cObjRef pieces[kPieces];
    cObjRef copyA, copyB;

private:
    mutable std::mutex lock_;
    cObjRef flying_[kFlyingWeapons];
};
