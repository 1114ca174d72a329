#pragma once
// The held artefact's show holds the em0100 nearest the player: a queued
// command whose value the enemy's hold word takes, its own time factor
// blended to kShowHoldFactor over kShowHoldFrames as it does. The id is the
// one the player takes as its slow start (each object's queue is its own).

#include "obj/Player.h"

#include <cstdint>

constexpr std::int32_t kEnemyShowHold = kPlayerStartSlowState;
constexpr float kShowHoldFactor = 0.01f, kShowHoldFrames = 1000.0f;
