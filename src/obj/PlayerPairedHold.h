#pragma once
// The player's side of a paired action with a held or finished enemy: set
// by the player's forced actions while the action runs, read by the
// partner's bodies every frame. The partner's own counts (the kill tally)
// come back through the target list's queue, never by a direct write.
// The stage is the one word a partner writes too (em0020 passes the hold's
// phase on) while the other enemies of its category read it: a shared word.

#include "hw/thread/HwSharedWord.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct cPlayerPairedHold {
    // The finishing damage until the paired action sets its own.
    static constexpr std::int32_t kDefaultDamage = 2000;
    // A paired action runs; its stage (0-7), speed and damage.
    std::int32_t linkedFrame = 0;
    Hw::cSharedWord<std::int32_t> linkState = 0;
    float motionSpeedFactor = 1.0f;
    std::int32_t linkDamage = kDefaultDamage;
    cObj* linkPartner = nullptr;
    // The struggle balance's layer weight (-1 to 1).
    float blendLayerWeight = 0.0f;
    // Where a held scene partner sits in the player's frame, and the Euler
    // angles added to the player's.
    D3DXVECTOR4 pairedOffset{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 pairedAngles{0.0f, 0.0f, 0.0f, 0.0f};
    // Where a carried body hangs and where the hand holds a swung one.
    D3DXVECTOR4 carryPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 handPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // Enemies finished in paired actions.
    std::int32_t pairedKillTally = 0;
    // The player's action that runs the pairing (-1: none); another action
    // ends it.
    std::int32_t pairedAction = -1;

    // The words under the names the partners read them by.
    bool pairedActive() const { return linkedFrame != 0; }
    std::int32_t pairedStage() const { return linkState.Load(); }
    float pairedSpeed() const { return motionSpeedFactor; }
    std::int32_t pairedDamage() const { return linkDamage; }
    const cObj* pairedTarget() const { return linkPartner; }
    float pairedLayerWeight() const { return blendLayerWeight; }

    void Begin(cObj* target, std::int32_t playerAction = -1)
    {
        pairedAction = playerAction;
        linkedFrame = 1;
        linkState = 0;
        motionSpeedFactor = 1.0f;
        linkPartner = target;
    }
    void End()
    {
        pairedAction = -1;
        linkedFrame = 0;
        linkState = 0;
        linkPartner = nullptr;
        blendLayerWeight = 0.0f;
    }
};
