// gm052f, room r520's rising hazard.

#include "gimmick/gm05/gm052f.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm05/R520Hooks.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHazardAttackFilter = 3;
constexpr float kHazardLoopFade = 30.0f;

// Tested afresh at each call: ExecRise and RiseSpeed both ask it, one to skip the dealings with
// the player, the other to hold the speed.
bool ScriptControl()
{
    return GameFlags::Test(2, gm052f::kScriptControl);
}

} // namespace

RisingHazardParams& gm052f::Params()
{
    // One tuning set shared by all instances. The reference is writable and read anew in each
    // ExecRise and RiseSpeed call, so a change acts at the next step.
    static RisingHazardParams params;
    return params;
}

cAtHit* gm052f::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

int gm052f::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm052f");
    return 1;
}

void gm052f::Update()
{
    // Refreshed before ExecRise, since RiseSpeed scales its change of speed by it.
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    if (action == kRise)
        ExecRise();
}

void gm052f::Stop()
{
    SetAction(0, kIdle, 0, 0);
    EndRise();
}

void gm052f::EndRise()
{
    // A zero loopSound means no loop is held; clearing it below keeps a second call from stopping
    // the same handle again.
    EspManager::KillByKey(0, this, 0);
    if (loopSound != 0)
        ObjSoundStop(loopSound, kHazardLoopFade);
    loopSound = 0;
}

void gm052f::SetSwitch(int value)
{
    if (value == 0) {
        Stop();
    } else if (value == 1) {
        SetAction(0, kRise, 0, 0);
        // A restart forgets the last kill, so the next fall under the line counts as a new death.
        killed = 0;
    }
}

void gm052f::ExecRise()
{
    const RisingHazardParams& p = Params();
    if (step == 0) {
        // A start while rising ends the running effect and loop first.
        EndRise();
        EspManager::CallEffectOnObject(kId, 0, &GlobalTimeScaleHandles[kTimeChannel], this, 0, this, 0);
        cameraMode = kModeLow;
        loopSound = static_cast<std::uint32_t>(PlaySe(1, -1, 0.0f));
        riseSpeed = p.startSpeed;
        step = 1;
    }
    Position().y += RiseSpeed();
    // Tested before the player's part: on the step that passes 1300 there is no camera request,
    // rumble, kill or attack box.
    if (Position().y > kTop) {
        Stop();
        return;
    }
    cGameObj* player = gPlayer;
    // Latched: once the player has reached the height, the high mode stays even if they drop back,
    // until a new start sets the low one.
    if (player != nullptr && player->Position().y >= p.cameraHeight)
        cameraMode = kModeHigh;
    CameraObjectRequests::AskMode(cameraMode);
    if (player == nullptr)
        return;
    // Under script control the surface still rises and asks for its camera mode, but does not
    // rumble, kill or attack.
    if (ScriptControl())
        return;
    // Positive while the player is above the surface. The rumble grows with closeness to the kill
    // line, 7 under it: a player 23 above gives c = 30, near = 0.5 and strengths 0.45 and 0.25. At
    // 60 or more only the base 0.15 and 0.1 remain.
    const float below = player->Position().y - Position().y;
    const float c = std::fabs(below + kKillDepth);
    if (c < kRumbleRange) {
        const float near = 1.0f - c / kRumbleRange;
        SetPadVibration(0, near * 0.6f + 0.15f, near * 0.3f + 0.1f, 30, 0);
    } else {
        SetPadVibration(0, 0.15f, 0.1f, 30, 0);
    }
    if (below < -kKillDepth) {
        // The latch sends one death order and one count per fall, though this branch is taken on
        // every frame the player stays below the line.
        if (killed == 0) {
            killed = 1;
            ObjCommandQueue::PushNextFrame(player, kPlayerForceDeath, 0);
            R520Hooks::CountDeath();
        }
        return;
    }
    killed = 0;
    if (cAtHit* a = Attack()) {
        D3DXMATRIX offset;
        // The offset stands left of the world matrix, so it is applied in the object's own space
        // and turns with it.
        D3DXMatrixTranslation(&offset, 0.0f, 11.2f, 5.2f);
        const D3DXMATRIX m = offset * Root().world;
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetBoxOnBone(kHazardAttackFilter, &hitOwner, -1, m, D3DXVECTOR4(11.5f, 13.0f, 6.0f, 0.0f));
    }
}

// Picks a target speed from the gap between the surface and the player's centre, then moves
// riseSpeed towards it. With the default tuning the targets are 0.55 above a gap of 20, 0.405 from
// 0.5 to 20, and 0.26 below that.
float gm052f::RiseSpeed()
{
    const RisingHazardParams& p = Params();
    if (ScriptControl() || gPlayer == nullptr)
        return riseSpeed;
    const float g = gPlayer->centre.y + p.heightOffset - Position().y;
    float rate = 0.0f;
    float target = 0.0f;
    if (g > 20.0f) {
        rate = 2.0f * p.accel;
        target = p.fastSpeed;
    } else if (g >= 0.5f) {
        rate = 1.3f * p.accel;
        target = (p.fastSpeed - p.slowSpeed) / 2.0f + p.slowSpeed;
        const float left = g - (riseSpeed + rate);
        if (left < 0.0f)
            rate = left;
    } else {
        // Close under the player the speed drops to the slow one at once, not by steps.
        riseSpeed = p.slowSpeed;
        rate = p.accel;
        target = p.slowSpeed;
    }
    // Speeding up uses twice the band's rate, slowing down the plain accel whatever the band: from
    // 0.55 to 0.405 at time scale 1 takes 25 steps of 0.006.
    if (target > riseSpeed)
        riseSpeed = std::min(riseSpeed + rate * 2.0f * timeScale, target);
    else
        riseSpeed = std::max(riseSpeed - timeScale * p.accel, target);
    return riseSpeed;
}
