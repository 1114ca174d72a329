#pragma once
// The frame events of gm030b's motions: lists of (frame, call, first
// argument, second argument), each ending at a record of frame -1. Lists A
// (attack, phases 0-3) and B (travel, phases 0-2) are reached by phase.

#include <cstdint>

class gm030b;

// The second argument: a distance for the rings, unused by the others.
using Gm030bEventArg = float;

struct Gm030bEvent {
    float frame;
    void (gm030b::*call)(std::int32_t, Gm030bEventArg);
    std::int32_t first;
    Gm030bEventArg second;
};

namespace Gm030bEvents {

constexpr int kAttackLists = 4;
constexpr int kTravelLists = 3;

// Null for a phase outside the lists.
const Gm030bEvent* Attack(int phase);
const Gm030bEvent* Travel(int phase);
const Gm030bEvent* Intro();
const Gm030bEvent* Slam();

} // namespace Gm030bEvents
