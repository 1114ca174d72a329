#pragma once
// The player-side characters enemies watch: the companion pl0045 and the
// player double pl0046 (variant 2), each a reference set by its Init and
// cleared by its Release and the scene reset (null while absent), and the
// companion's fighting word. Enemies write into the companion only through
// the commands below, which she applies as her Update starts.

#include "obj/cObjRef.h"

#include <cstdint>

extern cObjRef gCompanion;
extern cObjRef gPlayerDouble;

// The companion's commands (ObjCommandQueue).
constexpr std::int32_t kCompanionBitten = 1;
constexpr std::int32_t kCompanionCaptiveStage = 2;
constexpr std::int32_t kCompanionTaken = 3;

// An enemy's jaws hold her this frame.
void CompanionBite(cObj* companion);
// The stage of the captive sequence an enemy holding her runs.
void CompanionSetCaptiveStage(cObj* companion, std::int32_t stage);
// An enemy takes her into its jaws (the second pose when `flag`).
void CompanionTaken(cObj* companion, int flag);

// 1 while pl0045 fights: alive, active and in none of its busy states.
int Pl0045IsFighting();
// Sets the word (pl0045's update).
void SetPl0045Fighting(int fighting);

// The scene reset: both references cleared.
void ResetPlayerSideCharacters();
