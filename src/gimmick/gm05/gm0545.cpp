// gm0545, room r520's catching and throwing set piece.

#include "gimmick/gm05/gm0545.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "scene/GameOver.h"
#include "state/TimeScale.h"

#include <cmath>
#include <numbers>

namespace {

using CatcherActions = ObjActionTable<gm0545, gm0545::kActionCount>;

constexpr float kCatcherPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kCatchFlags = 32;
constexpr float kSlowFrames = 20.0f;
// Ten degrees in radians.
constexpr float kAimLimit = 0.17453292f;
constexpr const char* kCatchMotion = "gm0545.dat\\em0102_008.mot";
constexpr const char* kCatchSeq = "gm0545.dat\\em0102_008_0.seq";
constexpr const char* kThrowMotion = "gm0545.dat\\em0102_009.mot";
constexpr const char* kThrowSeq = "gm0545.dat\\em0102_009_0.seq";

bool Paused()
{
    return GameFlags::Test(6, gm0545::kPaused);
}

} // namespace

// The model and its textures are required; the effect bank is optional. Variant 1 selects the
// throw, other variants the catch.
int gm0545::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("gm0545.dat\\gm0545.wmb", &wmbSize);
    const void* wtb = FindFile("gm0545.dat\\gm0545.wtb", &wtbSize);
    if (wmb == nullptr || wtb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t effSize = 0;
    if (const void* eff = FindFile("gm0545.dat\\gm0545.eff", &effSize))
        EspManager::RegisterBank(kId, "gm0545", eff, effSize);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    const bool thrower = variant == 1;
    SetAction(0, thrower ? kThrow : kCatch, 0, 0);
    // These calls only pose the model, the throw at frame 247. The action's step 0 plays its
    // motion again from frame 0 with the sequence that carries the flags.
    if (thrower)
        PlayNamed(kThrowMotion, nullptr, kThrowStart, 0);
    else
        PlayNamed(kCatchMotion, nullptr, 0.0f, 0);
    motion.Update();
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 0.0f);
    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag8(0);
    SetMeshFlag10(1);
    SetAllBoneFlags(1);
    return 1;
}

// A missing sequence still plays the motion, but then no sequence flags come from it. A missing
// motion is reported and leaves the current one alone.
int gm0545::PlayNamed(const char* path, const char* sequence, float start, std::uint32_t flags)
{
    std::uint32_t size = 0;
    const void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(const_cast<void*>(data), size) : MotFile();
    if (!m) {
        HwDebugPrint("[gm0545] no motion %s\n", path);
        return 0;
    }
    std::uint32_t seqSize = 0;
    const void* seq = sequence != nullptr ? FindFile(sequence, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, 0.0f, start, timeScale, flags, 0);
    else
        motion.Play(m, 0.0f, start, timeScale, flags, 0);
    return 1;
}

void gm0545::Update()
{
    if (Paused())
        return;
    // Taken before the action runs, since the action may move the object.
    previousPosition = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    static constexpr CatcherActions::Handler kCheck[kActionCount] = {&gm0545::CheckNone, &gm0545::CheckNone};
    static constexpr CatcherActions::Handler kExec[kActionCount] = {&gm0545::ExecCatch, &gm0545::ExecThrow};
    CatcherActions::Run(*this, kCheck, kExec);
}

void gm0545::PostUpdate()
{
    // ExecThrow deactivates the object while it waits to retire, and from then on its matrices are
    // left alone.
    if (Paused() || IsActive() == 0)
        return;
    UpdateAttach();
    UpdateMatrices();
}

void gm0545::Release()
{
    cCatalogueObj<cGameObj>::Release();
    EspManager::ReleaseBank(kId, 0);
}

// Adds half a turn to the angle toward the origin and wraps the sum: -1 becomes about 2.14. The
// position must be set first, as the angle is measured from it.
void gm0545::FaceAwayFromOrigin()
{
    targetAngle = WrapAngle(GetAngleToPos(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)) + kCatcherPi);
    TurnToTargetAngle(1.0f, kCatcherPi);
}

void gm0545::ExecCatch()
{
    // Ahead of the player in the frame: category 0.
    if (effectiveCategory != 0) {
        effectiveCategory = 0;
        flags.fetch_or(ObjFlags::kFlagCategoryChange);
    }
    // Overrides the speed Update has just set from timeScale, so the catch plays at full speed
    // even while the world is slowed.
    motion.SetSpeed(1.0f);
    // The same bit value as the pause but in word 2. Paused tests word 6, so this does not stop
    // the object itself.
    GameFlags::SetBits(2, kPaused);
    cGameObj* player = gPlayer;
    if (step == 0) {
        PlayNamed(kCatchMotion, kCatchSeq, 0.0f, kCatchFlags);
        EspManager::CallEffectOnObject(kId, 3, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
        Timer = kFollowFrames;
        if (player != nullptr) {
            Position() = player->Position();
            FaceAwayFromOrigin();
        }
        step = 1;
    }
    // Runs in the same update as step 0. Moving on to step 2 keeps the game over from being
    // started twice.
    if (step == 1 && motion.Update() != 0) {
        StartGameOver(0);
        step = 2;
    }
    // Without a player the motion and the game over still run; only the following and the requests
    // below are skipped.
    if (player == nullptr)
        return;
    // Keeps the object on the player for 15 units of timeScale: 15 updates at a scale of 1, 30 at
    // 0.5. The caught flag below ends it early by clearing Timer.
    if (Timer > 0.0f) {
        Timer -= timeScale;
        Position() = player->Position();
    }
    if (motion.seq.TestFlagA(kSlowFlag) != 0)
        ObjCommandQueue::PushNextFrame(player, kPlayerCatchSlowWorld, static_cast<std::int32_t>(kSlowFrames));
    if (motion.seq.TestFlagA(kCaughtFlag) != 0) {
        // The flag can stay set for several updates, so caught lets the death be requested only
        // once. The request carries this object's serial, not a pointer.
        if (caught == 0) {
            caught = 1;
            caughtValue = kCaughtValue;
            ObjCommandQueue::PushNextFrame(player, kPlayerEnterCaughtDeath, static_cast<std::int32_t>(serial));
        }
        Timer = 0.0f;
    }
}

void gm0545::ExecThrow()
{
    cGameObj* player = gPlayer;
    // An else chain, so one step runs per update and the motion first advances in the update after
    // it is started.
    if (step == 0) {
        PlayNamed(kThrowMotion, kThrowSeq, 0.0f, 0);
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
        if (player != nullptr) {
            D3DXVECTOR3 d(player->Position().x, 0.0f, player->Position().z);
            const float length = std::sqrt(d.x * d.x + d.z * d.z);
            // The test avoids dividing by zero when the player stands on the vertical axis.
            // Otherwise the direction gets length 1: a player at x 3, z 4 gives 0.6 and 0.8, which
            // puts the thrower at x 32.4, z 43.2.
            if (length > 0.0f)
                d *= 1.0f / length;
            Position().x = d.x * kRadius;
            Position().z = d.z * kRadius;
            // The thrower takes the player's height but never goes below 797.3.
            Position().y = std::fmax(player->Position().y, kLowest);
        }
        FaceAwayFromOrigin();
        step = 1;
    } else if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
    } else if (step == 2) {
        Timer3 = RetireAfter::kFrames;
        step = 3;
    } else if (step == 3) {
        Deactivate();
        // The wait counts on global time scale 0, not on this object's own clock.
        if (RetireAfter::Tick(Timer3, GlobalTimeScaleHandles[0].GetScale()))
            RetireAfter::Finish(*this);
    }
    // Tested after the steps, so a flag raised by this update's motion throws at once. Each update
    // that finds it set makes another attempt.
    if (motion.seq.TestFlagA(kThrowFlag) != 0)
        Throw();
}

int gm0545::Throw()
{
    cGameObj* player = gPlayer;
    const cModelNode* hand = GetBone(kHandBone);
    const cModelNode* aim = player != nullptr ? player->GetBone(kTargetBone) : nullptr;
    if (hand == nullptr || aim == nullptr)
        return 0;
    // The shot starts from a point offset in the hand bone's own frame, so it follows the hand's
    // pose.
    const D3DXVECTOR3 from = Vec3TransformCoordInline(D3DXVECTOR3(0.0f, -1.0f, 3.0f), hand->world);
    const D3DXVECTOR3 to(aim->world._41, aim->world._42, aim->world._43);
    const D3DXVECTOR3 back(0.0f, 0.0f, -1.0f);
    D3DXVECTOR3 forward;
    // The root's local -Z is its forward direction. The transform ignores translation, and
    // normalizing takes out the matrix's scale.
    D3DXVec3TransformNormal(&forward, &back, &Root().world);
    D3DXVec3Normalize(&forward, &forward);
    D3DXVECTOR3 toward = to - from;
    D3DXVec3Normalize(&toward, &toward);
    D3DXMATRIX turn;
    // The aim starts from the root's facing and turns toward the player's bone with kAimLimit as
    // the limit, so the shot need not point straight at the player.
    MatrixTurnToward(&turn, forward, toward, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, kAimLimit);
    D3DXVECTOR3 velocity;
    D3DXVec3TransformNormal(&velocity, &forward, &turn);
    // The turned direction has length 1, so the shot's speed is 0.5.
    velocity *= 0.5f;
    auto* shot = ObjLiveAs<et0002>(ObjManager::Create(et0002::kId, nullptr, -1));
    // When no shot object could be made, nothing is counted and 0 is returned.
    if (shot == nullptr)
        return 0;
    shot->Start(D3DXVECTOR4(from, 1.0f), D3DXVECTOR4(velocity, 0.0f), kShotType);
    ++shots;
    return 1;
}
