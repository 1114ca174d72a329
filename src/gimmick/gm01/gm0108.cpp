/*
 * Drives two hazards that set an attack volume anew in each Update. The vent runs a repeating
 * timer that starts its effect and sound, and pushes with a box whose direction depends on a flag
 * word shared by all vents. The trap takes its action, length and direction from its variant at
 * Init, then goes through begin, striking and done, and retires. Both clear their "on" word early
 * in Update, so it reads 1 only when a volume was set in that call.
 */
#include "gimmick/gm01/gm0108.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"

#include <cmath>

std::atomic<std::uint32_t> gm0108::roomFlags{0};

namespace {

constexpr int kVentEffect = 0;
const D3DXVECTOR4 kVentBox{3.0f, 4.0f, 2.0f, 0.0f};
constexpr int kTrapPlainFilter = 4, kTrapDirectedFilter = 0;
constexpr int kTrapPlainType = 401;

} // namespace

// ---- the vent

int gm0108::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0108");
    cycleTimer = kFirstTimer;
    UpdateMatrices();
    return 1;
}

void gm0108::Update()
{
    timeScale = timeScaleHandle.GetScale();
    const bool first = SlowMotionManager::secondaryRunning.load() != 0;
    const bool second = SlowMotionManager::primaryRunning.load() != 0;
    cycleTimer += timeScale;
    // Either kind of slow motion is enough to switch the period. The timer restarts from 0, so any
    // overshoot is not carried into the next cycle.
    if (cycleTimer >= (first || second ? kSlowPeriod : kPeriod)) {
        cycleTimer = 0.0f;
        // With no effect bank the burst still sounds.
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kVentEffect, &timeScaleHandle, this, kVentEffect, this, 0);
        ObjSoundPlaySeOnObject("gm0108", 0, this, -1);
    }
    pushOn = 0;
    // Only when both slow motions run is the push limited to the window between kSlowFrom and
    // kSlowTo; otherwise it stays on for the whole cycle.
    if (first && second && !(cycleTimer > kSlowFrom && cycleTimer < kSlowTo))
        return;
    cAtHit* push = Push();
    if (push == nullptr)
        return;
    D3DXMATRIX m = Root().world;
    // The second matrix row is the vent's own up axis, so the lift follows a tilted vent; on an
    // upright, unscaled one only the height changes, by kLift.
    m._41 += m._21 * kLift;
    m._42 += m._22 * kLift;
    m._43 += m._23 * kLift;
    // The sign goes to both x and z, so the push is along (0.5, 0, 0.5) or, with the bit set,
    // (-0.5, 0, -0.5).
    const float s = (roomFlags.load() & kReverseBit) != 0 ? -0.5f : 0.5f;
    push->SetTypePower(kPushType, kPushPower, 0.0f);
    push->SetBoxDir(0, &hitOwner, m, kVentBox, D3DXVECTOR4(s, 0.0f, s, 0.0f));
    pushOn = 1;
}

// ---- the trap trigger

gm013f::cTrapRow gm013f::RowOf(int variant)
{
    // Each row is the action, the striking length in frames and the direction. Variants not
    // listed, such as 58 or 60, fall to the idle row and never strike.
    switch (variant) {
    case 1: return {kTrap, 50.0f, {0.0f, 1.0f, 0.0f}};
    case 2:
    case 3: return {kTrap, 20.0f, {0.0f, 1.0f, 0.0f}};
    case 4: return {kTrap, 60.0f, {0.0f, 1.0f, 0.0f}};
    case 50: return {kTrap, 20.0f, {-0.5f, 0.0f, 0.5f}};
    case 51: return {kTrap, 20.0f, {-0.2f, 0.0f, 0.8f}};
    case 52: return {kTrap, 20.0f, {-0.1f, 0.0f, -0.9f}};
    case 53: return {kTrap, 20.0f, {0.9f, 0.0f, -0.1f}};
    case 54: return {kTrap, 20.0f, {-0.8f, 0.0f, 0.2f}};
    case 55: return {kTrap, 20.0f, {0.2f, 0.0f, -0.8f}};
    case 56:
    case 57: return {kTrap, 30.0f, {0.0f, 1.0f, 0.0f}};
    case 59: return {kTrap, 60.0f, {-0.5f, 0.0f, -0.5f}};
    case 65: return {kTrap, 20.0f, {0.5f, 0.0f, -0.5f}};
    case 66:
    case 67: return {kTrap, 20.0f, {-1.0f, 0.0f, 0.0f}};
    case 68:
    case 70: return {kTrap, 20.0f, {0.0f, 0.0f, -1.0f}};
    case 69: return {kTrap, 20.0f, {-0.5f, 0.0f, -0.5f}};
    default: return {kIdle, 50.0f, {0.0f, 1.0f, 0.0f}};
    }
}

gm013f::cStrike gm013f::StrikeOf(int variant)
{
    if (variant == 3)
        return {330, 0, false, true};
    if (variant == 4)
        return {412, 50, true, false};
    // These ranges follow RowOf: the gaps at 58 and 60 to 64 are its idle variants. A variant
    // added there needs a strike here too, or it gets the plain type with power 0.
    if ((variant >= 50 && variant <= 55) || variant == 59 || (variant >= 65 && variant <= 70))
        return {413, 50, true, true};
    if (variant == 56 || variant == 57)
        return {412, 50, false, false};
    return {kTrapPlainType, 0, false, false};
}

int gm013f::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    const cTrapRow row = RowOf(variant);
    activeLength = row.length;
    direction = D3DXVECTOR4(row.direction[0], row.direction[1], row.direction[2], 1.0f);
    SetAction(kModeNormal, row.action, kBegin, 0);
    UpdateMatrices();
    return 1;
}

void gm013f::Update()
{
    timeScale = timeScaleHandle.GetScale();
    volumeOn = 0;
    if (action == kIdle) {
        // The latch zeroes the counter only on the first idle call.
        if (idleDone == 0) {
            counter = 0.0f;
            idleDone = 1;
        }
        return;
    }
    if (action != kTrap)
        return;
    const cStrike strike = StrikeOf(variant);
    switch (step) {
    case kBegin:
        // Beginning takes a call of its own, so the first volume is set in the Update after it.
        counter = 0.0f;
        step = kStriking;
        break;
    case kStriking: {
        // The count goes by calls, not by the time scale. With length 20 the volume is set at
        // counts 1 to 20; the step then goes on without one until kRetireCount or a hit reaction.
        counter += 1.0f;
        if (counter <= activeLength) {
            if (cAtHit* a = Volume()) {
                D3DXVECTOR4 at = Position();
                float radius = kRadius;
                if (variant == 2) {
                    // Variant 2 uses a fixed world height in place of its own, along with the
                    // other radius.
                    at.y = kWideHeight;
                    radius = kWideRadius;
                }
                a->SetTypePower(strike.type, strike.power, 0.0f);
                if (strike.directional) {
                    a->SetSphereDir(kTrapDirectedFilter, &hitOwner, at, radius,
                                    D3DXVECTOR4(direction.x, direction.y, direction.z, 0.0f));
                    // The yaw is measured from +z towards +x: direction (-1, 0, 0) gives -pi/2,
                    // and a purely vertical one gives 0.
                    a->yaw = std::atan2(direction.x, direction.z);
                } else {
                    a->SetSphere(kTrapPlainFilter, &hitOwner, at, radius);
                }
                volumeOn = 1;
            }
        }
        if (counter >= kRetireCount)
            step = kDone;
        const cPlayerView* view = MainPlayerView();
        // The reaction is not checked for its source, so a player already reacting to some other
        // hit ends the strike as well.
        if (view != nullptr && view->InHitReaction() != 0) {
            cGameObj* player = gPlayer;
            if (strike.slopeStart && player != nullptr && player->hp > 0)
                ObjCommandQueue::Push(player, kPlayerSlopeStart, 1);
            // Leaving the striking step also keeps the command from being pushed again while the
            // reaction lasts; the object itself retires in the next Update.
            step = kDone;
        }
        break;
    }
    case kDone:
        Retire();
        break;
    default:
        break;
    }
}
