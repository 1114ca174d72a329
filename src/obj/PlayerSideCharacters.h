#pragma once
// The player-side characters enemies watch: the companion pl0045 and the
// player double pl0046 (variant 2), each a reference set by its Init and
// cleared by its Release and the scene reset (null while absent), and the
// companion's fighting word. Enemies write into the companion only through
// the commands below, which she applies as her Update starts.

#include "obj/cObjRef.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

extern cObjRef gCompanion;
// The partner character's name on the player's side.
inline cObjRef& gPartnerCharacter = gCompanion;
extern cObjRef gPlayerDouble;

// The companion's commands (ObjCommandQueue).
constexpr std::int32_t kCompanionBitten = 1;
constexpr std::int32_t kCompanionCaptiveStage = 2;
constexpr std::int32_t kCompanionTaken = 3;
// An escorting enemy: holds her this frame, strikes her, and its scripted
// finish (the value: the finish's parameter).
constexpr std::int32_t kCompanionHeldByEnemy = 4;
constexpr std::int32_t kCompanionEnemyStrike = 5;
constexpr std::int32_t kCompanionPartnerFinish = 6;

// An enemy's jaws hold her this frame.
void CompanionBite(cObj* companion);
// The stage of the captive sequence an enemy holding her runs.
void CompanionSetCaptiveStage(cObj* companion, std::int32_t stage);
// An enemy takes her into its jaws (the second pose when `flag`).
void CompanionTaken(cObj* companion, int flag);

// An escorting enemy's commands to her.
void CompanionHeldByEnemy(cObj* companion);
void CompanionEnemyStrike(cObj* companion);
void CompanionPartnerFinish(cObj* companion, int parameter);

// An enemy seizes her onto its bone 6: the enemy kept in one slot, taken
// (and the slot emptied) at her next Update; none once it is gone, and of
// two the later.
constexpr std::int32_t kCompanionSeized = 7;
void CompanionSeizedBy(cObj* companion, cObj* enemy);
cObj* TakeCompanionSeizer();
// The captor's command: the companion (the value: her serial) is the one it
// holds. Its class takes it at its own Update when gCompanion still has that
// serial; a class without a held companion drops it.
constexpr std::int32_t kCaptorHoldsCompanion = 0x7e45;
void CaptorHoldsCompanion(cObj* captor, const cObj* companion);
// The companion a kCaptorHoldsCompanion value names, or null.
cObj* HeldCompanionOf(std::int32_t value);

// An escorting enemy places her in its beaten-partner pose: her place, her
// pending angles and her rotation matrix (with its inverse), taken at her
// next Update from the one slot the command names.
constexpr std::int32_t kCompanionPlaced = 0x7eb3;
struct cCompanionPlacement {
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 angles{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXMATRIX rotation{};
};
void CompanionPlace(cObj* companion, const cCompanionPlacement& placement);
cCompanionPlacement CompanionPlacement();

// What pl0045's update publishes for the enemies on the workers: her hit
// points, whether an enemy may hold her, and her place.
struct cCompanionRecord {
    std::int32_t hp = 0;
    std::int32_t holdAllowed = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
cCompanionRecord Pl0045Record();
void SetPl0045Record(const cCompanionRecord& record);

// 1 while pl0045 fights: alive, active and in none of its busy states.
int Pl0045IsFighting();
// Sets the word (pl0045's update).
void SetPl0045Fighting(int fighting);

// The scene reset: both references cleared.
void ResetPlayerSideCharacters();
