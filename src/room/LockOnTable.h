#pragma once
// The shooting course's lock-on table: 32 entries of {marker, target,
// effect key, use count} and a key counter that counts up from 0 and wraps
// to 0 at 32. Every frame Update drops the targets that went (retired,
// defeated, inactive, behind the player, or the player off the vehicle),
// takes a new target from the player's view cone into the first empty
// entry, and keeps each marker on its target. The missile asks
// PickLeastUsed for its target. Marker and target are cObjRefs: a retired
// one reads as null.

#include "platform/math/D3DXMath.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;

struct LockOnEntry {
    static constexpr std::uint32_t kNoKey = 0x80000000u;
    static constexpr std::int32_t kEmptyCount = 9999;

    cObjRef marker;
    cObjRef target;
    std::uint32_t key;
    std::int32_t count;
    // Ours, set when the entry is taken: the pull towards the eye that the
    // target's kind gives, and the point last given to the marker (the
    // marker is written only when that point moves).
    float pull;
    D3DXVECTOR4 shown;

    bool IsEmpty() const { return target.Get() == nullptr && marker.Get() == nullptr && key == kNoKey; }
};

class LockOnTable {
public:
    static constexpr int kEntries = 32;
    static constexpr float kHalfAngle = 0.2617994f; // 15 degrees
    static constexpr float kRange = 800.0f;
    static constexpr float kEyeRaise = 1.5f;
    static constexpr int kLockCue = 850;
    static constexpr int kBossEffect = 32, kLockEffect = 2;
    static constexpr float kEm0078Pull = 50.0f, kEm00a0Pull = 90.0f;

    // What one frame's update reads.
    struct cView {
        cGameObj* player;
        int riding;
        D3DXVECTOR4 eye; // the camera eye the markers lean towards
    };

    void Clear();
    void Update(const cView& view);
    void Prune(const cView& view);
    // True when the entry keeps its target; else it is released.
    bool PruneEntry(LockOnEntry& e, const cView& view);
    // The candidate of the view cone, or null.
    cGameObj* FindCandidate(const cView& view) const;
    // The entry the candidate took, or null.
    LockOnEntry* TryAdd(cGameObj* candidate, const cView& view);
    void Take(LockOnEntry& e, cGameObj* target, const cView& view);
    void ReleaseEntry(LockOnEntry& e);
    void MoveMarker(LockOnEntry& e, const cView& view);
    // The marker of the least-used entry (lowest index on ties), its count
    // raised; null when that entry is empty.
    cGameObj* PickLeastUsed();
    int Holds(const cObj* target) const;
    int HeldCount() const;

    LockOnEntry entries[kEntries];
    std::uint32_t keyCounter;
    // Ours: the view cone's direction for the yaw it was turned by.
    mutable std::int32_t coneValid;
    mutable float coneYaw;
    mutable D3DXVECTOR4 coneDirection;

private:
    // FindCandidate, telling whether the table holds the candidate.
    cGameObj* Search(const cView& view, bool* held) const;
    // The view cone's candidate, not yet tested against the table.
    cGameObj* Look(const cView& view) const;
    static bool BossRefuses(const cGameObj* candidate);
    static void PullTowards(D3DXVECTOR4* at, const D3DXVECTOR4& eye, float pull);
    // MoveMarker for a target already read; Show writes the marker.
    [[gnu::always_inline]] static inline void Follow(LockOnEntry& e, cGameObj* target, const cView& view);
    static void Show(LockOnEntry& e, const D3DXVECTOR4& at);
    // TryAdd for a candidate the table does not hold.
    LockOnEntry* AddUnheld(cGameObj* candidate, const cView& view);
};
