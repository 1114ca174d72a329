// gm0542, a cell of room r520's moving block columns.

#include "gimmick/gm05/gm0542.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/R520Hooks.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

namespace {

using BlockActions = ObjActionTable<gm0542, gm0542::kActionCount, eActionGuard::kNoGuard>;

constexpr const char* kIdleMotion542 = "gm0542.dat\\gm0542_000.mot";
constexpr const char* kSinkMotion542 = "gm0542.dat\\gm0542_001.mot";
constexpr const char* kRiseMotion542 = "gm0542.dat\\gm0542_002.mot";
constexpr std::uint32_t kMotionFlags542 = 0x10000;
constexpr std::uint32_t kCollisionFlags542 = 32 | 64;
constexpr std::uint32_t kAltRiseBit542 = 0x80000000u;
constexpr int kAltRiseEffect542 = 10;
constexpr float kWarnEasy542 = 150.0f, kWarnHard542 = 90.0f, kWarnFade542 = 30.0f;

} // namespace

// Fails only when the model does; the collision mesh is optional. The cell is left inactive here,
// and SyncLink activates it in the first Update that finds no hidden spawner.
int gm0542::Init()
{
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kCollisionFlags542);
    Bone0 = GetBone(0);
    LoadEffectBank(kId, "gm0542");
    Deactivate();
    if (variant == 1)
        SetAction(kModeNormal, kHold, 0, 0);
    // The spawn word picks one of two effect sets: 1 gives rise 1, sink 4, warning 7; other values
    // give 0, 5 and 6.
    if (spawnWordA == 1) {
        EffectRise = 1;
        EffectSink = 4;
        EffectWarn = 7;
    } else {
        EffectRise = 0;
        EffectSink = 5;
        EffectWarn = 6;
    }
    EffectsOn = 1;
    NearEffectOn = 0;
    Suppressed = 0;
    return 1;
}

// The serial travels instead of a pointer, and the cell looks the spawner up when it drains its
// queue. With no spawner nothing is posted and the present link stays.
void gm0542::PostLink(cObj* cell, const cObj* spawner)
{
    if (spawner != nullptr)
        ObjCommandQueue::PushNextFrame(cell, kCmdSetLink, static_cast<std::int32_t>(spawner->serial));
}

void gm0542::PostSink(cObj* cell)
{
    ObjCommandQueue::PushNextFrame(cell, kCmdStartSink, 0);
}

void gm0542::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCmdSetLink)
        SetLink(ObjManager::FindBySerial(static_cast<std::uint32_t>(value)));
    else if (command == kCmdStartSink)
        StartSink();
}

float gm0542::BoneY() const
{
    return Bone0 != nullptr ? Bone0->translation.y : 0.0f;
}

void gm0542::SetBoneY(float y)
{
    if (Bone0 != nullptr)
        Bone0->translation.y = y;
}

// The limit is a squared distance, so kNearSq's 400 means closer than 20 units to bone 0, with
// exactly 20 counting as outside.
int gm0542::IsPlayerNear(float d2)
{
    if (gPlayer == nullptr || Bone0 == nullptr)
        return 0;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float dx = c.x - Bone0->world._41, dy = c.y - Bone0->world._42, dz = c.z - Bone0->world._43;
    return dx * dx + dy * dy + dz * dz < d2 ? 1 : 0;
}

// The key is what later ends or kills the effect, so it may differ from the effect's number, as it
// does for the alternative rise effect.
void gm0542::StartEffect(int effect, int key)
{
    if (EffectsOn != 0 && RoomEffectsAllowed() != 0)
        EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, this, key, this, 0);
}

int gm0542::PlayMotionNamed(const char* path)
{
    return PlayMotionFile(path, 0.0f, 0.0f, timeScale, kMotionFlags542);
}

// The order matters: queued commands come first so that a sink order acts in this update, Moving
// is cleared so that an action must set it again, and SyncLink runs before the action so that
// StartEffect sees the current EffectsOn.
void gm0542::Update()
{
    ObjCommandQueue::DrainInto(*this);
    if (Bone0 == nullptr)
        return;
    timeScale = timeScaleHandle.GetScale();
    Moving = 0;
    SyncLink();
    static constexpr BlockActions::Handler kTable[kActionCount] = {&gm0542::ExecRise, &gm0542::ExecSink,
                                                                   &gm0542::ExecIdle, &gm0542::ExecHold};
    BlockActions::RunEntry(*this, kTable);
    // ExecSink's last step may have retired the cell, so nothing more is done with it.
    if (IsRetired())
        return;
    UpdateNear();
    if (!IsAction(kModeNormal, kHold))
        UpdateMatrices();
    UpdateRumble();
}

// A cell with no link counts as shown. A retired spawner is unlinked and also counts as shown, so
// its cells stay visible; only a live, hidden spawner suppresses them.
void gm0542::SyncLink()
{
    EffectsOn = 1;
    if (cObj* link = Link.Get()) {
        if (link->IsRetired())
            Link.Clear();
        else if (link->IsShown() == 0)
            EffectsOn = 0;
    }
    if (EffectsOn != 0) {
        // This runs on each shown update, so an action that wants the cell inactive must
        // deactivate it again afterwards, as the waits in ExecRise and ExecSink do.
        Activate();
        MeshOn();
        Suppressed = 0;
        return;
    }
    Deactivate();
    MeshOff();
    // Suppressed lets the kills run once per hiding. NearEffectOn is cleared with them so that
    // UpdateNear can start its effect afresh when the spawner shows again.
    if (Suppressed != 0)
        return;
    Suppressed = 1;
    NearEffectOn = 0;
    for (int key : {kNearEffect, static_cast<int>(EffectSink), kWarnKey, static_cast<int>(EffectWarn)})
        EspManager::KillByKey(key, this, 0);
}

// Acts only on a change: the effect starts once when the conditions first hold and ends once when
// one of them fails, be it distance, the player, EffectsOn or the room's permission.
void gm0542::UpdateNear()
{
    if (EffectsOn != 0 && gPlayer != nullptr && RoomEffectsAllowed() != 0 && IsPlayerNear(kNearSq) != 0) {
        if (NearEffectOn == 0) {
            NearEffectOn = 1;
            StartEffect(kNearEffect, kNearEffect);
        }
    } else if (NearEffectOn != 0) {
        NearEffectOn = 0;
        EspManager::EndByKey(2.0f, kNearEffect, this, 0);
    }
}

void gm0542::UpdateRumble()
{
    // Only ExecSink sets Moving, in its warning and lowering steps, and the player must be
    // standing on this very cell.
    if (Moving == 0 || gPlayer == nullptr || gPlayer->groundObject != this || gPlayer->groundMesh == nullptr)
        return;
    const cPlayerView* view = MainPlayerView();
    if (view == nullptr || view->IsGrounded() == 0)
        return;
    ++rumbles;
    SetPadVibration(0, 0.01f, 0.3f, 30, 0);
}

void gm0542::ExecRise()
{
    // These are separate tests, not an else chain, so a wait that runs out starts the motion and
    // makes the first climb step in the same update.
    if (step == 0) {
        SetBoneY(kDown);
        // The sum lies between 0 and 60, counted down by timeScale, so neighbouring cells do not
        // rise together.
        WaitTimer = random.RangeFloat(-30.0f, 30.0f) + 30.0f;
        step = 1;
    }
    if (step == 1) {
        Deactivate();
        WaitTimer -= timeScale;
        if (WaitTimer > 0.0f)
            return;
        step = 2;
    }
    if (step == 2) {
        Activate();
        PlayMotionNamed(kRiseMotion542);
        moveSteps = 0;
        const bool alt = GameFlags::Test(2, kAltRiseBit542);
        StartEffect(alt ? kAltRiseEffect542 : static_cast<int>(EffectRise), static_cast<int>(EffectRise));
        PlaySe(2, 0, kCueRange);
        step = 3;
    }
    motion.Update();
    ++moveSteps;
    // The height comes from the number of updates, not from timeScale: the first gives -14.9, the
    // 75th -7.5 and the 150th 0, where the cell is pinned and goes idle.
    SetBoneY(kDown + static_cast<float>(moveSteps) * kStepY);
    if (BoneY() >= 0.0f) {
        PlaySe(3, 0, kCueRange);
        SetBoneY(0.0f);
        SetAction(kModeNormal, kIdle, 0, 0);
    }
}

void gm0542::ExecSink()
{
    switch (step) {
    case 0:
        // The sink starts from the raised height 0, whatever height the cell had.
        SetBoneY(0.0f);
        WaitTimer = random.RangeFloat(-30.0f, 30.0f) + 30.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        WaitTimer -= timeScale;
        if (WaitTimer > 0.0f)
            return;
        step = 2;
        [[fallthrough]];
    case 2:
        StartEffect(kWarnKey, kWarnKey);
        StartEffect(static_cast<int>(EffectWarn), static_cast<int>(EffectWarn));
        PlaySe(4, 0, kCueRange);
        // Difficulty 0 or 1 gives 150 units of warning, higher ones 90.
        WaitTimer = gGameProgress.difficulty <= 1 ? kWarnEasy542 : kWarnHard542;
        step = 3;
        return;
    case 3:
        // The warning already counts as moving, so the pad rumbles before the cell drops.
        Moving = 1;
        WaitTimer -= timeScale;
        if (WaitTimer > 0.0f)
            return;
        step = 4;
        [[fallthrough]];
    case 4:
        PlaySe(5, 0, kCueRange);
        moveSteps = 0;
        step = 5;
        return;
    case 5:
        Moving = 1;
        ++moveSteps;
        // The mirror of the rise: update 75 gives -7.5 and update 150 reaches kDown. The sink
        // motion plays only once the cell is down there.
        SetBoneY(-static_cast<float>(moveSteps) * kStepY);
        if (BoneY() > kDown)
            return;
        step = 6;
        [[fallthrough]];
    case 6:
        SetBoneY(kDown);
        PlayMotionNamed(kSinkMotion542);
        StartEffect(static_cast<int>(EffectSink), static_cast<int>(EffectSink));
        EspManager::EndByKey(kWarnFade542, kWarnKey, this, 0);
        EspManager::EndByKey(kWarnFade542, static_cast<int>(EffectWarn), this, 0);
        step = 7;
        return;
    case 7:
        if (motion.Update() == 0)
            return;
        PlaySe(6, 0, kCueRange);
        WaitTimer = kRemoveFrames;
        step = 8;
        return;
    case 8:
        // Repeated on each update because SyncLink has just activated the cell. It retires after
        // 180 units of timeScale.
        Deactivate();
        WaitTimer -= timeScale;
        if (WaitTimer <= 0.0f)
            Retire();
        return;
    default: return;
    }
}

void gm0542::ExecIdle()
{
    if (step == 0) {
        PlayMotionNamed(kIdleMotion542);
        step = 1;
    }
    motion.Update();
}

// Plays no motion, and Update skips the matrices in this action.
void gm0542::ExecHold()
{
    if (step == 0) {
        Activate();
        step = 1;
    }
}
