// pl0044's six actions: idle, the route walk, shooting, the finisher on a
// gimmick, the apparition near the player and the scripted pose.

#include "player/side/pl0044/pl0044.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwGeometry.h"
#include "model/cMotionSoundList.h"
#include "obj/Player.h"

#include <algorithm>

namespace {

constexpr const char* kIdleMotion = "pl0044.dat\\pl0010_000.mot";
constexpr float kQuarterTurn = 1.5707964f, kTurnStep = 0.5235988f;
// Squared distances: the apparition starts to vanish when the player is closer than 3 units and
// returns once he is farther than 5. Between the two it keeps its current state, so a player
// standing near one limit does not make it flicker.
constexpr float kNearPlayerSq = 9.0f, kFarPlayerSq = 25.0f;

// Without a player the huge result counts as far away, so the apparition stays shown or comes
// back.
float PlayerDistanceSq(cGameObj& self)
{
    const cGameObj* p = gPlayer;
    return p != nullptr ? Hw::DistanceSq(self.Position(), p->centre) : 1.0e9f;
}

} // namespace

// Indexed by action number, so the order must match the enum from kIdle to kPose.
const pl0044::Actions::Handler pl0044::kExec[kActions] = {
    &pl0044::ExecIdle, &pl0044::ExecWalk, &pl0044::ExecShoot, &pl0044::ExecFinisher, &pl0044::ExecApparition,
    &pl0044::ExecPose,
};

void pl0044::ExecIdle()
{
    if (step == 0) {
        Play(kIdleMotion, nullptr, 20.0f, 0.0f);
        timerA = 0.0f;
        step = 1;
    }
    if (Target() != nullptr)
        TurnTowardPoint(TargetPoint(), timeScale * 0.05f, kQuarterTurn);
    motionEnded = motion.Update();
}

void pl0044::ExecWalk()
{
    walking = 1;
    if (step == 0) {
        Play("pl0044.dat\\pl0010_003.mot", "pl0044.dat\\pl0010_003_9.seq", 10.0f, variant == 2 ? 15.0f : 0.0f);
        step = 1;
    }
    D3DXVECTOR4 aim;
    // The route is done: the switch returns before the turn and the motion update, so the walk
    // motion does not advance on this call.
    if (NextRoutePoint(&aim) != 0) {
        SetAction(kModeNormal, kShoot, 0, 0);
        return;
    }
    TurnTowardPoint(aim, timeScale * 0.3f, kTurnStep);
    motionEnded = motion.Update();
}

void pl0044::ExecShoot()
{
    flags.fetch_and(~kFlagBackground);
    shooting = 1;
    switch (step) {
    case 0:
        Play("pl0044.dat\\pl0010_304.mot", "pl0044.dat\\pl0010_304_9.seq", 10.0f, 0.0f);
        step = 1;
        break;
    // motionEnded still holds the result of the previous call here, because the motion is advanced
    // at the bottom.
    case 1:
        if (motionEnded != 0)
            step = 2;
        break;
    case 3:
        // Only guns 0 and 1 are aimed, with the point refreshed on each call so that they follow a
        // moving target.
        for (int k : {0, 1}) {
            guns[k].aimPoint = TargetPoint();
            guns[k].hasAim = 1;
        }
        UpdateGuns(0, 0, 1.0f);
        break;
    default:
        break;
    }
    // Tested after the switch so that the next motion starts in the same call that saw the first
    // one end. Step 3 has no exit here; shooting goes on until another action is set.
    if (step == 2) {
        Play(variant == 2 ? "pl0044.dat\\pl0010_311.mot" : "pl0044.dat\\pl0010_310.mot", nullptr, 10.0f, 0.0f);
        ArmHandGuns(true);
        step = 3;
    }
    TurnTowardPoint(TargetPoint(), timeScale * 0.3f, kTurnStep);
    motionEnded = motion.Update();
}

void pl0044::ExecFinisher()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    moveSwitch = 0;
    finisher = 1;
    switch (step) {
    case 0: {
        Play("pl0044.dat\\pl0044_810.mot", nullptr, 0.0f, 0.0f, parameter != 0 ? 2u : 0u);
        const int se = PlaySe(variant == 2 ? 5 : 4, static_cast<int>(kId), 1, 0);
        motion.sounds.Add(se, 0.0f);
        EspManager::CallEffectOnObject(kId, 4, &timeScaleHandle, this, 0, this, 0);
        ArmHandGuns(false);
        step = 1;
        break;
    }
    case 1:
        UpdateGuns(4, 0, 1.0f);
        if (motionEnded != 0) {
            StopAura();
            Deactivate();
            step = 2;
        }
        break;
    default:
        Deactivate();
        break;
    }
    motionEnded = motion.Update();
}

void pl0044::ExecApparition()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    moveSwitch = 0;
    noSnap = 1;
    switch (step) {
    // Both steps restart the idle motion and move on by one: 0 leads to the fade in (1), 2 to the
    // fade out (3).
    case 0:
    case 2:
        Play(kIdleMotion, nullptr, 20.0f, 0.0f);
        ++step;
        break;
    case 1:
        // The step is per call and ignores timeScale: from 0 a full fade takes about ten calls. A
        // fade cut short is reversed from its current value.
        visibility = std::min(1.0f, visibility + 0.1f);
        if (PlayerDistanceSq(*this) < kNearPlayerSq)
            step = 2;
        break;
    default:
        visibility = std::max(0.0f, visibility - 0.1f);
        if (PlayerDistanceSq(*this) > kFarPlayerSq)
            step = 0;
        break;
    }
    motionEnded = motion.Update();
}

void pl0044::ExecPose()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    moveSwitch = 0;
    noSnap = 1;
    if (step == 0) {
        Detach(0);
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        if (variant == 2) {
            Position() = D3DXVECTOR4(-173.0f, -10.51f, 33.1f, 1.0f);
            Play("pl0044.dat\\pl0010_311.mot", nullptr, 0.0f, 0.0f);
        } else {
            Position() = D3DXVECTOR4(-180.0f, -10.5f, 28.2f, 1.0f);
            Play("pl0044.dat\\pl0010_310.mot", nullptr, 0.0f, 0.0f);
        }
        // The target is looked up after the new position is set, so the yaw is measured from the
        // pose's spot. With no target the yaw stays 0.
        FindTarget();
        if (Target() != nullptr)
            Angles().y = GetAngleToPos(TargetPoint());
        step = 1;
    }
    motionEnded = motion.Update();
}
