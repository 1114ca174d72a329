#pragma once
// The debug arenas' enemy pool: 16 slots that a budget refills with new
// enemies around the player as theirs retire, and the spawn chord of pad 0
// (held 0x1000 with pressed 0x2000) that adds to the budget and fills the
// first free slot at once. Each arena class has its own choice and
// placement rule.

#include "platform/math/D3DXMath.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cObj;
struct ObjSpawnInfo;

// What the debug rooms ask of the world; tests install their own.
struct cArenaHooks {
    // ObjManager::CreateWithFiles with the table's category: null when refused.
    cObj* (*create)(std::uint32_t id, const ObjSpawnInfo* spawn);
    // ColQueryThreadSegmentPos with the exclusion mask: 1 and the first hit,
    // else 0 and the end point.
    int (*segment)(D3DXVECTOR4* out, const D3DXVECTOR4& from, const D3DXVECTOR4& to, std::uint32_t mask);
    // The liftable word of a field object (0 for any other).
    int (*liftable)(cObj* object);
};
// Null restores the object manager and the thread's segment query.
void SetArenaHooks(const cArenaHooks* hooks);
const cArenaHooks& ArenaHooks();

// The enemy choice and placement of each arena class.
enum class eArenaRule : std::uint8_t {
    kTurned,    // rooms 0x003, 0x013-0x015, 0x039, 0x095
    kWorld,     // room 0x00a: always em0000
    kWorldPair, // rooms 0x012, 0x017
    kNoBudget,  // room 0x028: the budget grows but is never spent
};

class cArenaPool {
public:
    static constexpr int kSlots = 16;
    static constexpr std::int32_t kBudgetStep = 5;
    static constexpr std::uint32_t kChordHeld = 0x1000;
    static constexpr std::uint32_t kChordPressed = 0x2000;
    static constexpr std::uint32_t kForceEm0000 = 0x400;
    static constexpr std::uint32_t kEm0000 = 0x20000;
    static constexpr std::uint32_t kEm0010 = 0x20010;
    static constexpr float kSpread = 5.0f;

    // Every slot free and the budget 0.
    void Clear();
    // One frame with pad 0's held and pressed words; extraHeld is what the
    // room's chord needs held besides kChordHeld.
    void Update(eArenaRule rule, std::uint32_t held, std::uint32_t pressed, std::uint32_t extraHeld = 0);
    // Slots holding a live enemy.
    int CountLive() const;

    cObjRef spawnSlots[kSlots];
    std::int32_t spawnBudget = 0;
    // A slot that held an enemy: its enemy's end (retired, or purged before
    // the pool saw it retire) frees it and may respawn it.
    bool slotUsed[kSlots] = {};

private:
    // A new enemy into the slot (left empty when no player or refused).
    void Spawn(int slot, eArenaRule rule, std::uint32_t held, bool request);
};

namespace ArenaPlacement {
// The em0000 variant of a respawn from RangeInt(0, 16): 3-5 give 9, 6 gives
// 2, 7 and 8 give 3, any other 1.
std::int32_t RespawnVariant(std::int32_t draw);
} // namespace ArenaPlacement
