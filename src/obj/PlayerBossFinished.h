#pragma once
// A boss tells the player its fight is over: queued for the player
// (ObjCommandQueue), which raises its boss-finished word.

#include <cstdint>

constexpr std::int32_t kPlayerBossFinished = 0x7e76;
