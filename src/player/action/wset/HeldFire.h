#pragma once
// The held-fire pattern of the set of codes 6 and 14 as one step machine:
// the opening with hold detection, the decision at A4/A6 or the motion's
// end, the firing start, the firing loop while the button stays down (a
// charged shot when it is held throughout), an optional wait in the loop
// motion, the finisher. A row gives an action's motions, codes, effects,
// sounds, timer and shot; the action adds its own words around it.

#include "player/action/wset/Code6Set.h"

#include <cstdint>

namespace wset {

class HeldFire {
public:
    enum eStep : int {
        kOpen = 0,
        kHold = 1,
        kFireStart = 2,
        kFireStartWait = 3,
        kLoopStart = 4,
        kLoop = 5,
        kRefire = 6,
        kRefireWait = 7,
        kFinisher = 8,
        kFinishWait = 9,
        kHeldKick = 10,
        kHeldKickLoop = 11,
        kTailOnly = 12,
    };
    // Where a strike goes when it is not held at the decision.
    enum class eUnheld : std::uint8_t { kEnd, kFinisher, kRefire };
    enum class eDamp : std::uint8_t { kNone, kPlain, kByTarget };
    // Phases in which the weapons' autoReturn is cleared.
    enum ePhase : std::uint8_t {
        kPhaseHold = 1u << 0,
        kPhaseLoop = 1u << 1,
        kPhaseRefire = 1u << 2,
        kPhaseFinish = 1u << 3,
        kPhaseFireStart = 1u << 4,
    };

    struct cMotion {
        const char* pack = nullptr;  // null: none
        int number = 0;
        int seq = -1;                // -1: no sequence
        float blend = 3.0f;
    };
    struct cEffect {
        std::uint32_t bank = 0;
        int effect = -1;  // -1: none
        int handle = 0;
        int slot = -1;    // -1: on the player alone
    };
    struct cRow {
        c6::eSide side = c6::eSide::kHand;
        cMotion open;
        cMotion fireStart;  // pack null: the loop starts at once
        cMotion loop;
        cMotion refire;     // the wait after the loop (pack null: none)
        cMotion finisher;   // pack null: the strike ends with its opening
        cMotion heldKick;   // 136's third kick (pack null: none)
        int openCode = -1, fireStartCode = -1, loopCode = -1, refireCode = -1, finisherCode = -1;
        cEffect openEffect, loopEffect, heldKickEffect;
        int loopSound = -1;
        // holdFlag at the start: the starting press counts as held.
        bool startHeld = false;
        // Room and enemy hold blocks clear holdFlag.
        bool holdBlockable = false;
        eUnheld unheld = eUnheld::kEnd;
        // Unheld, the strike goes on at the decision without waiting for
        // the opening's end.
        bool unheldAtDecision = false;
        float fireFrames = c6::kFireFrames;
        float refireFrames = 0.0f;
        // A buffered press cuts the wait after the loop.
        bool pressCutsRefire = false;
        int shotType = 0, shotLevel = 0;
        int heldKickLoops = 3;
        eDamp holdDamp = eDamp::kPlain, fireStartDamp = eDamp::kPlain, loopDamp = eDamp::kPlain;
        eDamp refireDamp = eDamp::kPlain, finishDamp = eDamp::kPlain;
        std::uint8_t holdPhases = kPhaseLoop | kPhaseRefire;
        // The weaponSetAttack word drops during the loop (back at the wait).
        bool loopDropsAttack = false;
        // The finisher ends in the fall (11, 2) even on the ground.
        bool finishFalls = false;
        // Called once the opening has started (step 0) and every frame of
        // the hold step before the motion update.
        void (*onOpen)(pl0000& p) = nullptr;
        void (*onHold)(pl0000& p) = nullptr;
        // Called at the end of a hold-step frame that stays in the opening
        // with holdFlag set.
        void (*whileHeld)(pl0000& p) = nullptr;
        // Called at the firing start and at the finisher's start.
        void (*onFire)(pl0000& p) = nullptr;
        void (*onFinish)(pl0000& p) = nullptr;
        // Called every frame of the finisher's wait, its last one too.
        void (*whileFinishing)(pl0000& p) = nullptr;
    };

    // One frame of the steps; kLeft when the action ended.
    static own_moves::eFrame Run(pl0000& p, const cRow& row);
    // The hold detection of the opening: holdFlag set once the button has
    // been down 10 frames of the time scale (a started hold stays while it
    // is down), both cleared when it is up.
    static void DetectHold(pl0000& p, const cRow& row);
    // The firing loop's frame: true when it goes on (a charged shot fired
    // after the timer, or the button let go).
    static bool LoopFrame(pl0000& p, const cRow& row);

private:
    static void Start(pl0000& p, const cMotion& m);
    static void Damp(pl0000& p, eDamp d);
};

} // namespace wset
