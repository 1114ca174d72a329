/*
 * Holds the timed cues, shots and rings of gm030b's attack, travel, intro and slam motions as
 * constant tables. Each record pairs a frame with a gm030b member function and its two arguments,
 * and the accessors hand out a pointer to the first record of a list. The caller walks from there
 * to the record of frame -1, so a list without kEnd would be read past its end.
 */
#include "gimmick/gm03/gm030bEvents.h"

#include "gimmick/gm03/gm030b.h"

namespace {

using E = Gm030bEvent;
constexpr auto Se = &gm030b::EvSe;
constexpr auto Shot = &gm030b::EvShot;
constexpr auto Ring = &gm030b::EvRing;
constexpr auto Front = &gm030b::EvRingFront;
constexpr E kEnd{-1.0f, nullptr, 0, 0.0f};

constexpr E kA0[] = {{190, Se, 20, 0}, {190, Shot, 0, 0}, {190, Ring, 30, 11.0f}, kEnd};
// Records are grouped by call, not sorted by frame, so a reader can't stop at the first frame
// beyond its step. A step from 97 to 98 fires the second Se and, further on, the second Shot.
constexpr E kA1[] = {{42, Se, 20, 0},   {98, Se, 20, 0},   {297, Se, 20, 0},
                     {42, Shot, 1, 0},  {98, Shot, 1, 0},  {297, Shot, 1, 0}, kEnd};
constexpr E kA2[] = {{26, Se, 20, 0},   {70, Se, 20, 0},   {118, Se, 20, 0},  {199, Se, 20, 0},  {403, Se, 20, 0},
                     {26, Shot, 2, 0},  {70, Shot, 2, 0},  {118, Shot, 2, 0}, {199, Shot, 2, 0}, {403, Shot, 2, 0},
                     kEnd};
constexpr E kA3[] = {{33, Se, 20, 0},       {84, Se, 20, 0},       {171, Se, 20, 0},      {230, Se, 20, 0},
                     {314, Se, 20, 0},      {537, Se, 20, 0},      {33, Shot, 3, 0},      {84, Shot, 3, 0},
                     {171, Shot, 3, 0},     {230, Shot, 3, 0},     {314, Shot, 3, 0},     {537, Shot, 3, 0},
                     {33, Ring, 30, 8.0f},  {84, Ring, 30, 8.0f},  {171, Ring, 30, 8.0f}, {230, Ring, 30, 8.0f},
                     {314, Ring, 30, 8.0f}, {537, Ring, 30, 8.0f}, kEnd};
constexpr E kB0[] = {{52, Se, 20, 0}, {52, Shot, 1, 0}, {190, Ring, 30, 0.0f}, kEnd};
constexpr E kB1[] = {{65, Se, 20, 0}, {65, Shot, 2, 0}, kEnd};
constexpr E kB2[] = {{57, Se, 20, 0}, {57, Shot, 3, 0}, kEnd};
constexpr E kC[] = {{26, Se, 20, 0}, {26, Shot, 0, 0}, kEnd};
constexpr E kE[] = {{73, Se, 9, 0}, {73, Se, 20, 0}, {73, Front, 30, 0}, kEnd};

// The index is the phase, so the order matters.
constexpr const E* kAttack[Gm030bEvents::kAttackLists] = {kA0, kA1, kA2, kA3};
constexpr const E* kTravel[Gm030bEvents::kTravelLists] = {kB0, kB1, kB2};

} // namespace

namespace Gm030bEvents {

const Gm030bEvent* Attack(int phase)
{
    return phase >= 0 && phase < kAttackLists ? kAttack[phase] : nullptr;
}

const Gm030bEvent* Travel(int phase)
{
    // Phase 3 has an attack list but gives null here.
    return phase >= 0 && phase < kTravelLists ? kTravel[phase] : nullptr;
}

const Gm030bEvent* Intro()
{
    return kC;
}

const Gm030bEvent* Slam()
{
    return kE;
}

} // namespace Gm030bEvents
