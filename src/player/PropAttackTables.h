#pragma once
// The tables of the special prop attacks: the kinds translated by the
// equipped weapons, where a prop is placed, which pool and prop action a
// kind starts, and what a spawned kind creates.

#include <cstdint>

namespace prop_attack {

enum ePool : std::int8_t { kPoolA, kPoolB, kPoolC };
enum eProbe : std::int8_t { kProbeNone, kProbeDown, kProbeThrough };

// Kinds 1-12 by the hand (0-2) or foot (0-3) prop class; others unchanged.
int TranslateKind(int kind, int handClass, int footClass);
// The practice weapons refuse these kinds (hand: 1, foot: 2, else 0).
int TryPracticeSide(int kind);
int SpawnPracticeSide(int kind);

// Placement of a resolved kind: the offset with a target (its z lowered by
// rScale x the target's radius), the offset without, the ground probe.
struct cPlacement {
    float withTarget[3];
    float rScale;
    float alone[3];
    eProbe probe;
};
const cPlacement& PlacementOf(int resolvedKind);

// Pool and prop action of a resolved kind (actionOnGround when the ground
// probe hit).
struct cPoolAction {
    ePool pool;
    std::int8_t action;
    std::int8_t actionOnGround;
};
cPoolAction PoolActionOf(int resolvedKind);
// No range limit for these kinds.
bool IsUnlimitedRange(int resolvedKind);
// These kinds are not counted by the bonus counter.
bool IsUncounted(int resolvedKind);

// What a spawned kind does.
enum eSpawn : std::int8_t { kSpawnNone, kSpawnNew62, kSpawnNew63, kSpawnPool, kSpawnPlaced62, kSpawnPlaced63 };
struct cSpawnRow {
    float offset[3];
    float yawOffset;
    eSpawn what;
    ePool pool;
    // The prop action, or the mode word of a placed prop.
    std::int8_t n;
};
cSpawnRow SpawnRowOf(int kind, int handClass, int footClass);

} // namespace prop_attack
