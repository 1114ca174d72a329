/*
 * Runs the door as a four-state machine driven by one question, whether the player is in reach.
 * Update reads the time scale, then calls the handler of the current action; handlers change
 * action through Enter. The two moving actions go from step 0 (cue and start speed) to step 1
 * (travel) to step 3 (settle). They ask about reach first, so the door can turn back midway, and
 * since slide outlives the change the leaves carry on from where they stand.
 */
#include "gimmick/gm05/gm0582.h"

#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using DoorActions = ObjActionTable<gm0582, gm0582::kActionCount, eActionGuard::kNoGuard>;

constexpr const char* kActionNames[gm0582::kActionCount] = {"closed", "open", "opening", "closing"};

} // namespace

int gm0582::Init()
{
    if (InitModel() == 0)
        return 0;
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1))
        SetHitMesh(hit);
    LoadEffectBank(kId, "gm0582");
    UpdateCenter();
    LeafA = GetBone(1);
    LeafB = GetBone(2);
    // Slides are offsets from these poses, so the bones must stand shut when Init reads them.
    leafABase = LeafA != nullptr ? LeafA->translation.x : 0.0f;
    leafBBase = LeafB != nullptr ? LeafB->translation.x : 0.0f;
    SlideSpeed = kIdleSpeed;
    DoorCue = 0;
    return 1;
}

void gm0582::Update()
{
    static constexpr DoorActions::Handler kTable[kActionCount] = {&gm0582::ExecClosed, &gm0582::ExecOpen,
                                                                  &gm0582::ExecOpening, &gm0582::ExecClosing};
    timeScale = timeScaleHandle.GetScale();
    DoorActions::RunEntry(*this, kTable);
}

int gm0582::IsPlayerInReach()
{
    // Without a player the answer is out of reach, so an open door closes.
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4& at = gPlayer->centre;
    if (SceneManager::GetRoomId() == kTowerRoom && !(at.y > kTowerLow && at.y < kTowerHigh))
        return 0;
    const float dx = at.x - centre.x, dy = at.y - centre.y, dz = at.z - centre.z;
    return dx * dx + dy * dy + dz * dz < kReach * kReach ? 1 : 0;
}

// next must be an eAction value, since it also indexes kActionNames.
void gm0582::Enter(std::int32_t next)
{
    SetAction(kModeNormal, next, 0, 0);
    HwDebugPrint("[gm0582] %s\n", kActionNames[next]);
}

void gm0582::StartCue(int cue)
{
    // DoorCue holds a single handle, so the earlier cue is stopped before its handle is
    // overwritten.
    StopCue(2.0f);
    DoorCue = static_cast<std::uint32_t>(PlaySe(cue, -1, 0.0f));
}

void gm0582::StopCue(float frames)
{
    if (DoorCue != 0)
        ObjSoundStop(DoorCue, frames);
    DoorCue = 0;
}

void gm0582::PlaceLeaves(float a)
{
    // The clamp lets step 1 land exactly on 0 or kOpenX. slide is stored even without bones, so
    // the actions still finish.
    slide = std::clamp(a, 0.0f, kOpenX);
    if (LeafA != nullptr)
        LeafA->translation.x = leafABase + slide;
    if (LeafB != nullptr)
        LeafB->translation.x = leafBBase - slide;
}

void gm0582::ExecClosed()
{
    if (IsPlayerInReach() != 0)
        Enter(kOpening);
}

void gm0582::ExecOpen()
{
    if (IsPlayerInReach() == 0)
        Enter(kClosing);
}

void gm0582::ExecOpening()
{
    if (IsPlayerInReach() == 0) {
        Enter(kClosing);
        return;
    }
    switch (step) {
    case 0:
        StartCue(0);
        SlideSpeed = kStartSpeed;
        step = 1;
        break;
    case 1: {
        // At time scale 1 a full opening reaches 2.24 after about 64 updates, at speed 0.0665.
        // Braking alone would cover only about 0.7 of the 0.96 left, so kMinSpeed carries the
        // leaves to the end.
        if (LeafAX() < kOpenEaseAt)
            SlideSpeed += kSpeedUp;
        else
            SlideSpeed = std::max(SlideSpeed - kSlowDown, kMinSpeed);
        PlaceLeaves(LeafAX() + timeScale * SlideSpeed);
        if (LeafAX() >= kOpenX) {
            SettleTime = 0.0f;
            step = 3;
        }
        break;
    }
    case 3: {
        // 40 frames at 4.5 degrees make half a sine wave: at frame 20 w is 0.08 and the leaves
        // stand at 3.12.
        const float w = kSettleDepth * std::sin(SettleTime * kSettleStepDegrees * std::numbers::pi_v<float> / 180.0f);
        PlaceLeaves(kOpenX - w);
        SettleTime += timeScale;
        if (SettleTime >= kSettleFrames) {
            StopCue(30.0f);
            Enter(kOpen);
        }
        break;
    }
    default:
        break;
    }
}

void gm0582::ExecClosing()
{
    if (IsPlayerInReach() != 0) {
        Enter(kOpening);
        return;
    }
    switch (step) {
    case 0:
        StartCue(2);
        SlideSpeed = kStartSpeed;
        step = 1;
        break;
    case 1: {
        if (LeafAX() > kCloseEaseAt)
            SlideSpeed = std::min(SlideSpeed + kSpeedUp, kIdleSpeed);
        else
            SlideSpeed = std::max(SlideSpeed - kSlowDown, kMinSpeed);
        PlaceLeaves(LeafAX() - timeScale * SlideSpeed);
        if (LeafAX() <= 0.0f) {
            SettleTime = 0.0f;
            step = 3;
        }
        break;
    }
    case 3: {
        const float w = kSettleDepth * std::sin(SettleTime * kSettleStepDegrees * std::numbers::pi_v<float> / 180.0f);
        PlaceLeaves(w);
        SettleTime += timeScale;
        if (SettleTime >= kSettleFrames) {
            StopCue(30.0f);
            Enter(kClosed);
        }
        break;
    }
    default:
        break;
    }
}
