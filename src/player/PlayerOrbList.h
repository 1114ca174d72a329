#pragma once
// The orbs the player carries: ten object slots filled from the front, the
// count in use and how many the list takes. Add creates one orb beside the
// player, plays its appearance effect and binds the orb to its owner.

#include <cstdint>

class cObj;
class cGameObj;

class cPlayerOrbList {
public:
    static constexpr int kSlots = 10;
    static constexpr int kDefaultCapacity = 5;
    static constexpr int kAppearEffect = 189;
    static constexpr std::uint32_t kEffectKey = 0x80000000;

    // Kind 0: et0015, kind 1: et0016. Refused without a player or an owner,
    // for a retired owner, at capacity + extra or at ten orbs; a failed
    // creation leaves the count.
    void Add(cGameObj* owner, int kind, int extra);
    // One et0015 orb per started 100 points of damage, in list order, each
    // retired and removed; the list is compacted. 1 when any was spent.
    int AbsorbDamage(int damage);

    // Empties the list; the capacity stays.
    void Clear();
    void SetCapacity(int n) { capacity = n; }
    bool IsFull() const { return count >= capacity; }
    // Packs the carried orbs to the front in order and recounts.
    void Compact();
    // Retires every orb and empties the list.
    void RetireAll();
    // Drops every orb, or only the et0015 / et0016 ones, and removes them.
    void DropAll();
    void DropShields();
    void DropShots();
    // Sends every et0016 orb not yet in flight at the target's aim point,
    // 5 frames apart; one sound when any went.
    void Discharge(cGameObj* target);

    static constexpr int kDischargeSound = 70;
    static constexpr int kDischargeSpacing = 5;

    cObj* slots[kSlots] = {};
    std::int32_t count = 0;
    std::int32_t capacity = kDefaultCapacity;
};
