#pragma once
// The twenty actions of em00c0, by number: the rail phase (0-6), the
// hidden wait (7), the arena phases the room starts (8-11), the hover
// and its finisher (12-15), the giant's intro and flight (16, 17), the
// heavy reaction (18) and the death (19).

#include <cstdint>

namespace em00c0Actions {

enum eAction : std::int32_t {
    kActIdle,           // ActIdle: choose
    kActSweepA,         // ActSweepA: sweep with arm A
    kActSweepB,         // ActSweepB: sweep with arm B
    kActStrike,         // ActStrike: strike
    kActSweepAim,       // ActSweepAim: aimed sweep
    kActTiltAim,        // ActTiltAim: aimed tilt
    kActFingerGuns,     // ActFingerGuns: finger guns
    kActHiddenWait,     // ActHiddenWait: hidden wait
    kActEntrance,       // ActEntrance: entrance
    kActCircle,         // ActCircle: circle
    kActRise,           // ActRise: rise
    kActOpening,        // ActOpening: opening
    kActHover,          // CheckHover / ActHover: hover
    kActStagger,        // ActStagger: stagger
    kActFinisher,       // ActFinisher: finisher
    kActFinisherEnd,    // ActFinisherEnd: finisher end
    kActGiantIntro,     // ActGiantIntro: giant intro
    kActFlight,         // ActFlight: flight
    kActHeavyReaction,  // ActHeavyReaction: heavy reaction
    kActDeath,          // ActDeath: death
    kActionCount,
};

} // namespace em00c0Actions
