/*
 * Runs an artefact that rests in a fixed pose, follows the player while held, slows time, bursts,
 * fades, is pulled in or plays a scripted show, together with its twin model and the ornaments on
 * its bones. Signals, queued commands and the static calls choose an action and a step; Update
 * runs that action and PostUpdate then places the object. PlayOwn records the motion in play, and
 * the next Update uses it to decide whether the artefact or the twin is seen. The hold is kept per
 * object and also in static words shared by all instances.
 */
#include "gimmick/gm02/gm022a.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/ShowHold.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "sound/SoundSpecialMix.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Actions 0-6; 7, -1 or any other number runs nothing (and says so once).
using Gm022aActions = ObjActionTable<gm022a, gm022a::kActionCount, eActionGuard::kNoGuard>;

constexpr std::uint32_t kArtefactCoreOwner = 1;
// Despite the name, SetShown sets these bits on the bones to hide the artefact and clears them to
// show it.
constexpr std::uint32_t kShownBoneFlags = 0x2 | 0x4 | 0x8;
constexpr int kIdleEffect = 0, kBurstEffect = 1, kFadeEffect = 2, kHeldEndEffect = 3, kShowEffect8 = 5,
              kShowEffect9 = 6, kShowEffectB = 7, kShowEffectC = 8, kTwinGlow = 10;
constexpr int kBurstKey = 1, kFadeKey = 2;
constexpr float kArtefactPi = std::numbers::pi_v<float>;
constexpr float kCameraAngle = 0.6981317f;
const D3DXVECTOR4 kFixedEye(-70.0f, 58.0f, 29.0f, 1.0f);
const D3DXVECTOR4 kPosePosition(-512.88f, -169.0f, -2017.03f, 1.0f);
const D3DXVECTOR4 kPoseAngles(-0.6981317f, -0.45231953f, 1.0471976f, 1.0f);
const D3DXVECTOR4 kPullPoint(0.18349f, 1.15493f, 0.3569f, 1.0f);
const D3DXVECTOR3 kPullRotation(-0.63420033f, -0.11971213f, 0.7394262f);
// Bits 266-268 of the flag bit set that starts at word 10 (most
// significant bit first): its ninth word's 0x200000, 0x100000, 0x80000.
constexpr int kBitSetWord = 10;
// Bit 266 gives word 10 + 266 / 32 = 18 and, as 266 % 32 is 10, mask 0x80000000 >> 10 = 0x200000.
// Bits 267 and 268 fall in the same word, so one word index serves all three.
constexpr int kShowFlagWord = kBitSetWord + 266 / 32;
constexpr std::uint32_t BitSetMask(int n)
{
    return 0x80000000u >> (n % 32);
}
constexpr std::uint32_t kBit266 = BitSetMask(266), kBit267 = BitSetMask(267), kBit268 = BitSetMask(268);
static_assert(kBit266 == 0x200000 && kBit268 == 0x80000 && kShowFlagWord == 18);
constexpr float kEm0100Reach = 500.0f;
constexpr std::uint32_t kEm0100 = 0x20100;

// The held motions' steps 0, 2, ... 20: motion number and blend.
struct cHeldRow {
    int motion;
    float blend;
};
// Indexed by step / 2, so the row order is fixed by PlayHeldMotion and SetStage: stage 4 is step
// 8, row 4, motion 0x779 with blend 10. ExecHeld accepts even steps up to 20, which is row 10, the
// last one; a change in the number of rows has to change that limit too.
constexpr cHeldRow kHeldRows[] = {{0x770, 20.0f}, {0x771, 10.0f}, {0x772, 5.0f}, {0x773, 0.0f},
                                  {0x779, 10.0f}, {0x774, 0.0f},  {0x775, 1.0f}, {0x776, 1.0f},
                                  {0x777, 1.0f},  {0x778, 1.0f},  {0x77a, 1.0f}};

// The show's pad rumbles by its sequence's first flag word.
constexpr ObjSeqRumble kShowRumble[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};

} // namespace

std::int32_t gm022a::heldWord = 0;
std::int32_t gm022a::carriedWord = 0;

// ---- the artefact

bool gm022a::IsShowMotion(int n)
{
    // For these motions the artefact itself is seen. Other numbers, such as the held 0x770 to
    // 0x77a and the show's 0x000 and 0x001, bring in the twin.
    return n == 0x002 || (n >= 0x004 && n <= 0x00c);
}

// An index out of range, an empty reference and a retired object all give null, so callers need a
// single test.
cObj* gm022a::Ornament(int i) const
{
    if (i < 0 || i >= kOrnaments)
        return nullptr;
    cObj* o = ornaments[i].Get();
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

cObj* gm022a::Twin() const
{
    cObj* o = twin.Get();
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

template <class F>
void gm022a::ForOrnaments(F f)
{
    for (int i = 0; i < kOrnaments; ++i)
        if (cObj* o = Ornament(i))
            f(*o);
}

// The number is printed as three hex digits, so 0x77a loads gm022a_77a.mot. The text of seq is not
// used: a non-null pointer just asks for the matching gm022a_77a_0.seq. A motion that fails to
// play leaves the recorded number alone, so the twin swap keeps following the last one that did.
int gm022a::PlayOwn(int n, float blend, const char* seq, std::uint32_t motionFlags)
{
    char path[32];
    char seqPath[40];
    std::snprintf(path, sizeof path, "gm022a.dat\\gm022a_%03x.mot", n);
    if (seq != nullptr)
        std::snprintf(seqPath, sizeof seqPath, "gm022a.dat\\gm022a_%03x_0.seq", n);
    const int played = PlayMotionFile(path, blend, 0.0f, 1.0f, motionFlags, seq != nullptr ? seqPath : nullptr);
    if (played != 0)
        playing = n;
    return played;
}

// The flag is set even when there is no effect bank. The effect runs under key 0, the key that
// SetShown, ExecBurst and ExecFade kill.
void gm022a::StartIdleEffect()
{
    idleEffectOn = 1;
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, kIdleEffect, &timeScaleHandle, this, 0, this, 0);
}

int gm022a::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm022a");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetHp(99999, -1);
    // Sets idleEffectOn before the first action runs, so ExecPose does not start a second copy.
    StartIdleEffect();
    UpdateMatrices();
    held = 0;
    if (spawnWordA == 1) {
        SetAction(kModeNormal, kActionShow, 0, 0);
        hp = 0;
    } else {
        SetAction(kModeNormal, kActionPose, 0, 0);
    }
    turning = 0;
    // Matches the starting state, with the artefact seen and the twin put away by its LinkTo. If
    // the first motion is not a show motion, the next UpdateTwinSwap makes the change.
    shown = 1;
    return 1;
}

void gm022a::CreateChildren()
{
    for (int i = 0; i < kOrnaments; ++i)
        if (cObj* o = ObjManager::Create(kOrnamentId, nullptr, -1)) {
            ornaments[i].Set(o);
            if (auto* g = dynamic_cast<cGameObj*>(o))
                g->AttachToBone(this, kFirstOrnamentBone + i);
        }
    if (cObj* o = ObjManager::Create(kTwinId, nullptr, -1)) {
        twin.Set(o);
        if (auto* t = dynamic_cast<gm0230*>(o)) {
            // LinkTo must come before effectAllowed is cleared: it stops the effect begun by the
            // twin's Init only while effectAllowed is set. After that the twin's own calls leave
            // its effect alone, and ExecShow runs the glow from this object instead.
            t->LinkTo(this);
            if (spawnWordA == 1)
                t->effectAllowed = 0;
        }
    }
}

// Goes through the raw references rather than Ornament and Twin, so children that are already
// retired are cleared as well. The children go before the base class releases this object.
void gm022a::Release()
{
    for (cObjRef& r : ornaments)
        if (cObj* o = r.Get()) {
            o->Deactivate();
            o->Retire();
            r.Clear();
        }
    if (cObj* o = twin.Get()) {
        o->Deactivate();
        o->Retire();
        twin.Clear();
    }
    cRoomObj::Release();
}

// This and the five overrides after it pass the same change on to the ornaments. The twin is left
// out because it is switched the opposite way by UpdateTwinSwap.
void gm022a::Show()
{
    cRoomObj::Show();
    ForOrnaments([](cObj& o) { o.Show(); });
}

void gm022a::Hide()
{
    cRoomObj::Hide();
    ForOrnaments([](cObj& o) { o.Hide(); });
}

void gm022a::Disable()
{
    cRoomObj::Disable();
    ForOrnaments([](cObj& o) { o.Disable(); });
}

void gm022a::Enable()
{
    cRoomObj::Enable();
    ForOrnaments([](cObj& o) { o.Enable(); });
}

void gm022a::Activate()
{
    cRoomObj::Activate();
    ForOrnaments([](cObj& o) { o.Activate(); });
}

void gm022a::Deactivate()
{
    cRoomObj::Deactivate();
    ForOrnaments([](cObj& o) { o.Deactivate(); });
}

// 0 the slow motion, 1 its end with the effect, 2 the pose, 3 and 4 the
// pull, 5 and 6 the burst, 10 and 11 the hold's end and start, 12 and 13
// the meshes hidden and shown, 15 the turn, 255 the slow motion's end
// without the effect; the others nothing.
void gm022a::OnSignal(int code)
{
    // Cleared before the code is looked at, so a signal other than 15, even one with no case
    // below, stops the turn.
    turning = 0;
    switch (code) {
    case 0: StartSlowMotion(); break;
    case 1: StopSlowMotion(1); break;
    case 2: SetAction(kModeNormal, kActionPose, 0, 0); break;
    case 3:
    case 4: SetAction(kModeNormal, kActionPull, 0, 0); break;
    case 5:
    case 6: SetAction(kModeNormal, kActionBurst, 0, 0); break;
    case 10: EndHold(); break;
    case 11: BeginHold(); break;
    case 12: HideAllMeshes(); break;
    case 13: ShowAllMeshes(); break;
    case 15: turning = 1; break;
    case 255:
        SlowMotionManager::gimmickSlowState = 0;
        TimeScaleManager::SetChannelScale(kSlowChannel, 1.0f);
        TimeScaleManager::SetChannelScale(kPlayerChannel, 1.0f);
        // Keys 1 and 2 are those of the burst and fade effects, so this code removes them too,
        // where StopSlowMotion kills just the slow motion's own effect.
        for (int key : {kSlowEffect, 1, 2})
            EspManager::KillByKey(key, this, 0);
        break;
    default: break;
    }
}

// The final 1 reaches ExecHeld as the parameter and makes the first held motion start without a
// blend.
void gm022a::BeginHold()
{
    held = 1;
    heldWord = 1;
    carriedWord = 1;
    SetAction(kModeNormal, kActionHeld, 0, 1);
}

// Going back to the pose action also undoes the placement copied from the player, since ExecPose
// writes the fixed position, angles and an identity rotation.
void gm022a::EndHold()
{
    held = 0;
    heldWord = 0;
    carriedWord = 0;
    SetAction(kModeNormal, kActionPose, 0, 0);
}

// A stage n from 1 to kLastStage starts at the even step 2 * n; a number outside that range falls
// back to step 0, the first held motion.
void gm022a::PlayHeldMotion(int n)
{
    SetAction(kModeNormal, kActionHeld, n >= 1 && n <= kLastStage ? 2 * n : 0, 0);
}

// The slow channel takes kSlowScale while the player's channel is set back to 1, so the player
// keeps normal speed. kSlowEffect serves as both effect number and key, which lets StopSlowMotion
// find the effect again.
void gm022a::StartSlowMotion()
{
    SlowMotionManager::gimmickSlowState = 1;
    TimeScaleManager::SetChannelScale(kSlowChannel, kSlowScale);
    TimeScaleManager::SetChannelScale(kPlayerChannel, 1.0f);
    EspManager::CallEffectOnObject(kArtefactCoreOwner, kSlowEffect, &GlobalTimeScaleHandles[0], this, kSlowEffect,
                                   this, 0);
    HwDebugPrint("[gm022a] slow motion\n");
}

void gm022a::StopSlowMotion(int withEffect)
{
    SlowMotionManager::gimmickSlowState = 0;
    TimeScaleManager::SetChannelScale(kSlowChannel, 1.0f);
    TimeScaleManager::SetChannelScale(kPlayerChannel, 1.0f);
    EspManager::KillByKey(kSlowEffect, this, 0);
    if (withEffect != 0)
        EspManager::CallEffectOnObject(kArtefactCoreOwner, kEndEffect, &GlobalTimeScaleHandles[0], this, 0, nullptr,
                                       0);
    HwDebugPrint("[gm022a] slow motion over\n");
}

void gm022a::SetShown(int show)
{
    if (show != 0) {
        Activate();
        ClearAllBoneFlags(kShownBoneFlags);
        return;
    }
    Deactivate();
    if (idleEffectOn != 0) {
        idleEffectOn = 0;
        EspManager::KillByKey(0, this, 0);
    }
    SetAllBoneFlags(kShownBoneFlags);
    if (cModelNode* b = GetBone(0))
        b->flags &= ~kShownBoneFlags;
}

// Acts when the wanted state differs from shown, so the two SetShown calls run once per change and
// not every frame. It reads the motion chosen by an earlier action: when ExecHeld starts 0x770,
// the artefact is hidden and the twin appears at the next Update.
void gm022a::UpdateTwinSwap()
{
    const bool showing = IsShowMotion(playing);
    auto* t = dynamic_cast<gm0230*>(Twin());
    if (showing && shown == 0) {
        SetShown(1);
        if (t != nullptr)
            t->SetShown(0);
        shown = 1;
    } else if (!showing && shown == 1) {
        SetShown(0);
        if (t != nullptr)
            t->SetShown(1);
        shown = 0;
    }
}

// The value becomes the show's step: 2 starts motion 0x001 and 4 starts 0x008. ExecShow never
// leaves steps 1 and 3 by itself, so these commands move it on.
void gm022a::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandShowStep)
        SetAction(kModeNormal, kActionShow, value, 0);
}

void gm022a::Update()
{
    static constexpr Gm022aActions::Handler kTable[kActionCount] = {
        &gm022a::ExecPose, &gm022a::ExecCountdown, &gm022a::ExecShow, &gm022a::ExecHeld,
        &gm022a::ExecBurst, &gm022a::ExecFade,     &gm022a::ExecPull};
    // Queued commands come first so that an action they set runs in this same frame.
    ObjCommandQueue::DrainInto(*this);
    UpdateTwinSwap();
    // Done before the action, so that the burst, the fade and some show steps can switch the
    // ornaments off again afterwards. An action that wants them gone has to repeat that every
    // frame.
    if (IsActive() != 0)
        ForOrnaments([](cObj& o) { o.Activate(); });
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Both are cleared each frame and must be raised again by the running action; ExecPull does so
    // for pullActive, which PostUpdate then reads. Leaving the pull action therefore ends the pull
    // without further cleanup.
    scriptMotion = 0;
    pullActive = 0;
    Gm022aActions::RunEntry(*this, kTable);
    ObjFireSeqEvents(*this);
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const D3DXVECTOR4& a = player->centre;
    const D3DXVECTOR4& b = centre;
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Comparing squared distances saves a square root. This is decided anew on each Update with a
    // player, so a Show or Hide called from elsewhere lasts no longer than that.
    if (dx * dx + dy * dy + dz * dz > kHideDistanceSq)
        Hide();
    else
        Show();
}

// While held, the player's placement replaces whatever the action wrote. The turn step is added
// per frame, without the time scale.
void gm022a::PostUpdate()
{
    cGameObj* player = gPlayer;
    if (held != 0 && player != nullptr) {
        Position() = player->Position();
        Angles() = player->Angles();
        SetRotationMatrix(player->RotationMatrix());
        RebuildInverseRotation();
    }
    if (turning != 0)
        Angles().y += kTurnStep;
    UpdateMatrices();
    // Must follow UpdateMatrices, because it overwrites the world matrix of bone 0 that
    // UpdateMatrices has just built.
    UpdatePull();
}

void gm022a::UpdatePull()
{
    cModelNode* bone = GetBone(0);
    if (pullActive == 0 || bone == nullptr)
        return;
    pullTimer = std::max(0.0f, pullTimer - 1.0f);
    // Runs from just above 0 to 1 and then stays at 1, as the timer stops at 0; the object is held
    // at the target for as long as the pull action lasts.
    const float t = 1.0f - pullTimer / kPullFrames;
    ClearBoneDirty();
    // A quarter sine makes the move fast at first and slow at the end: at t = 0.5 about 0.71 of
    // the way is done. The turn and the shrinking use plain t.
    const float s = std::sin(t * kArtefactPi * 0.5f);
    D3DXVECTOR4 at(pullStart.x + (pullTarget.x - pullStart.x) * s, pullStart.y + (pullTarget.y - pullStart.y) * s,
                   pullStart.z + (pullTarget.z - pullStart.z) * s, 1.0f);
    // Shrinks to a fifth: 0.6 at t = 0.5 and 0.2 at t = 1.
    const float k = 1.0f - 0.8f * t;
    bone->scale = D3DXVECTOR4(k, k, k, bone->scale.w);
    D3DXVECTOR3 turn;
    Hw::EulerSlerp(&turn, D3DXVECTOR3(pullStartRotation.x, pullStartRotation.y, pullStartRotation.z), kPullRotation,
                   t, cModelNode::kDefaultOrder);
    bone->rotation = D3DXVECTOR4(turn.x, turn.y, turn.z, bone->rotation.w);
    bone->UpdateLocal();
    bone->UpdateWorld();
    // The path is in world space, so the translation row is written after UpdateWorld, which would
    // otherwise replace it. The flag set below marks the bone as changed for UpdateDirtyBones.
    bone->world._41 = at.x;
    bone->world._42 = at.y;
    bone->world._43 = at.z;
    bone->flags |= cModelNode::kRecomputed;
    UpdateDirtyBones();
}

// ---- the actions

void gm022a::ExecPose()
{
    if (step != 0) {
        motion.Update();
        return;
    }
    // The rotation matrix is reset as well as the angles, because PostUpdate may have copied the
    // player's matrix during a hold.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    Position() = kPosePosition;
    Angles() = kPoseAngles;
    if (idleEffectOn == 0)
        StartIdleEffect();
    PlayOwn(0x002, 0.0f);
    step = 1;
}

// Step 0 counts down and then starts the slow motion, while entering at step 2 starts it at once.
// Both end in step 3, where nothing more runs.
void gm022a::ExecCountdown()
{
    switch (step) {
    case 0:
        countdown = kCountdownFrames;
        step = 1;
        break;
    case 1:
        // Whole frames whatever the time scale.
        countdown -= 1.0f;
        if (countdown <= 0.0f) {
            StartSlowMotion();
            step = 3;
        }
        break;
    case 2:
        StartSlowMotion();
        step = 3;
        break;
    default: break;
    }
}

void gm022a::ExecHeld()
{
    // Even steps start a motion and move to the odd step after it, where the motion just advances.
    // No held motion leads to the next one; a new stage has to be set from outside.
    if (step >= 0 && step <= 20 && step % 2 == 0) {
        const cHeldRow& row = kHeldRows[step / 2];
        const float blend = step == 0 && parameter != 0 ? 0.0f : row.blend;
        if (row.motion == 0x77a) {
            PlayOwn(row.motion, blend, "seq");
            if (effectBank != 0)
                EspManager::CallEffectOnObject(effectBank, kHeldEndEffect, &timeScaleHandle, this, 0, this, 0);
        } else {
            PlayOwn(row.motion, blend);
        }
        ++step;
    } else {
        motion.Update();
    }
    if (cPlayerView* view = MainPlayerView())
        view->OfferHeldPrompt(this);
}

// The ornaments are switched off on every frame, step 6 included, because Update has just switched
// them back on.
void gm022a::ExecBurst()
{
    ForOrnaments([](cObj& o) { o.Deactivate(); });
    switch (step) {
    case 0:
        PlayOwn(0x004, 0.0f);
        Scale() = D3DXVECTOR4(kBurstScale, kBurstScale, kBurstScale, Scale().w);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kBurstEffect, &timeScaleHandle, this, kBurstKey, this, 0);
        idleEffectOn = 0;
        EspManager::KillByKey(0, this, 0);
        step = 1;
        break;
    case 1:
        if (motion.Update() == 0)
            break;
        // Falls through so that the second motion and the fade effect start in the very frame the
        // first motion ends, with no frame left between them.
        step = 4;
        [[fallthrough]];
    case 4:
        EspManager::EndByKey(40.0f, kBurstKey, this, 0);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kFadeEffect, &timeScaleHandle, this, kFadeKey, this, 0);
        PlayOwn(0x006, 0.0f, nullptr, 0x20000);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    default: break;
    }
}

// Reaches the same closing motion as the burst without playing 0x004 first, and ends a burst
// effect that is still running with 20 instead of 40.
void gm022a::ExecFade()
{
    ForOrnaments([](cObj& o) { o.Deactivate(); });
    if (step != 0) {
        motion.Update();
        return;
    }
    EspManager::EndByKey(20.0f, kBurstKey, this, 0);
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, kFadeEffect, &timeScaleHandle, this, kFadeKey, this, 0);
    PlayOwn(0x006, 0.0f);
    idleEffectOn = 0;
    EspManager::KillByKey(0, this, 0);
    step = 1;
}

void gm022a::ExecPull()
{
    pullActive = 1;
    if (step != 0)
        return;
    cGameObj* player = gPlayer;
    const cModelNode* bone = GetBone(0);
    // Without a player or bone 0 the pull never starts.
    if (player == nullptr || bone == nullptr)
        return;
    pullStart = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    pullStartRotation = bone->rotation;
    const D3DXMATRIX& root = player->Root().world;
    // The target is worked out once from the player's root and stays fixed in the world, so a
    // player who moves during the pull is not followed.
    D3DXVECTOR4 target;
    D3DXVec4Transform(&target, &kPullPoint, &root);
    pullTarget = target;
    pullTimer = kPullFrames;
    step = 1;
}

void gm022a::ShowCamera()
{
    cCamera& camera = CameraManager::MainCamera();
    if (step == 4 || step == 5) {
        const D3DXVECTOR4& e = CameraManager::GetEye(0);
        const D3DXVECTOR4& t = CameraManager::GetTarget(0);
        D3DXVECTOR4 d(e.x - t.x, e.y - t.y, e.z - t.z, e.w - t.w);
        const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
        // Skips the division when eye and target coincide; the direction then stays zero.
        if (l > 0.0f)
            d = D3DXVECTOR4(d.x / l, d.y / l, d.z / l, d.w / l);
        // Moves the eye a tenth of the way each frame toward a point 10 units from the target.
        // From 110 units away it goes to 0.9 * 110 + 0.1 * 10 = 100, then to 91.
        const D3DXVECTOR4 eye(0.9f * e.x + 0.1f * (t.x + 10.0f * d.x), 0.9f * e.y + 0.1f * (t.y + 10.0f * d.y),
                              0.9f * e.z + 0.1f * (t.z + 10.0f * d.z), 0.9f * e.w + 0.1f * (t.w + 10.0f * d.w));
        camera.SetLookAtObjectFrom(this, eye, kCameraAngle, 0);
    } else if (step == 6 || step == 7 || step == 8 || (step == 9 && cameraHold != 0)) {
        camera.SetLookAtObjectFrom(this, kFixedEye, kCameraAngle, 0);
    }
}

// Steps 0 to 3 wait: motion 0x000 and then 0x001 run until a command sets a later step. From step
// 4 the show runs by itself, each motion's end leading on, until step 11 returns to step 0. The
// camera and the rumble come after the switch, so they see the step and sequence flags of this
// frame.
void gm022a::ExecShow()
{
    switch (step) {
    case 0:
        idleEffectOn = 1;
        PlayOwn(0x000, 0.0f);
        step = 1;
        break;
    case 1: motion.Update(); break;
    case 2:
        PlayOwn(0x001, 0.0f);
        step = 3;
        idleEffectOn = 0;
        break;
    case 3:
        motion.Update();
        // Here idleEffectOn tells whether the twin's glow is on, so the glow starts or ends once
        // per change of bit 267. Step 2 cleared it, so with the bit clear the glow starts on the
        // first frame of step 3.
        if (GameFlags::Test(kShowFlagWord, kBit267)) {
            if (idleEffectOn != 0) {
                EspManager::EndByKey(30.0f, kTwinGlow, this, 0);
                idleEffectOn = 0;
            }
        } else if (idleEffectOn == 0) {
            idleEffectOn = 1;
            EspManager::CallEffectOnObject(kTwinId, kTwinGlow, &timeScaleHandle, this, kTwinGlow, this, 0);
        }
        break;
    case 4:
        idleEffectOn = 0;
        PlayOwn(0x008, 0.0f, "seq");
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kShowEffect8, &timeScaleHandle, this, 0, nullptr, 0);
        EspManager::KillByKey(0, this, 0);
        EspManager::KillByKey(kTwinGlow, this, 0);
        // Bit 268 stays set from here until step 11 finishes its motion.
        GameFlags::SetBits(kShowFlagWord, kBit268);
        step = 5;
        if (motion.Update() != 0)
            step = 6;
        break;
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        SoundSpecialMixOn();
        PlayOwn(0x009, 0.0f, "seq");
        if (effectBank != 0)
            EspManager::CallEffectOnHandle(&motionEffects.effectA, effectBank, kShowEffect9, &timeScaleHandle, this,
                                           0, nullptr, 0);
        // The em0100 nearest the player, with health, is held (through its
        // queue: the enemy takes it at its next update).
        if (auto* enemy = dynamic_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(kEm0100, kEm0100Reach));
            enemy != nullptr && enemy->hp > 0)
            ObjCommandQueue::Push(enemy, kEnemyShowHold, 1);
        step = 7;
        break;
    case 7:
        ForOrnaments([](cObj& o) { o.Deactivate(); });
        if (motion.Update() != 0)
            step = 8;
        else if (motion.seq.TestFlagA(6) != 0)
            GameFlags::SetBits(kShowFlagWord, kBit266);
        break;
    case 8:
        PlayOwn(0x00b, 0.0f, "seq");
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kShowEffectB, &timeScaleHandle, this, 0, nullptr, 0);
        cameraHold = 1;
        step = 9;
        break;
    case 9:
        ForOrnaments([](cObj& o) { o.Deactivate(); });
        // Phase 1 of the player's interaction gives back both the fixed camera and the sound mix
        // switched on at step 6, while the motion plays on.
        if (cPlayerView* view = MainPlayerView(); view != nullptr && view->InteractionPhase() == 1) {
            cameraHold = 0;
            SoundSpecialMixOff();
        }
        if (motion.Update() != 0)
            step = 10;
        break;
    case 10:
        PlayOwn(0x00c, 0.0f);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kShowEffectC, &timeScaleHandle, this, 0, nullptr, 0);
        ForOrnaments([](cObj& o) { o.Activate(); });
        step = 11;
        break;
    case 11:
        if (motion.Update() != 0) {
            step = 0;
            idleEffectOn = 1;
            GameFlags::ClearBits(kShowFlagWord, kBit268);
        }
        break;
    default: break;
    }
    ShowCamera();
    for (const ObjSeqRumble& r : kShowRumble)
        if (motion.seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.strength, r.strength, r.frames, 0);
}

// ---- the record and the earlier calls

gm022a* gm022a::As(cObj* object)
{
    // Null and objects with another id give null. The static calls below rely on this to tell an
    // artefact, which gets its full method, from another object, for which they do a reduced
    // version.
    return object != nullptr && object->objId == kId ? dynamic_cast<gm022a*>(object) : nullptr;
}

// For an object that is not a gm022a just the state and the two channels change, with no effect; a
// null clock changes nothing.
void gm022a::StartTimeSlow(cGameObj* clock)
{
    if (gm022a* a = As(clock)) {
        a->StartSlowMotion();
        return;
    }
    if (clock == nullptr)
        return;
    SlowMotionManager::gimmickSlowState = 1;
    TimeScaleManager::SetChannelScale(kSlowChannel, kSlowScale);
    TimeScaleManager::SetChannelScale(kPlayerChannel, 1.0f);
}

void gm022a::EndTimeSlow(cGameObj* clock, int withEndEffect)
{
    if (gm022a* a = As(clock)) {
        a->StopSlowMotion(withEndEffect);
        return;
    }
    if (clock == nullptr)
        return;
    SlowMotionManager::gimmickSlowState = 0;
    TimeScaleManager::SetChannelScale(kSlowChannel, 1.0f);
    TimeScaleManager::SetChannelScale(kPlayerChannel, 1.0f);
}

// An artefact answers from its own held field; another object answers from the shared word,
// whichever object set it.
int gm022a::IsHeld(cGameObj* clock)
{
    if (const gm022a* a = As(clock))
        return a->held != 0 ? 1 : 0;
    return clock != nullptr && heldWord != 0 ? 1 : 0;
}

// Changes the hold state without changing the action. The shared word is written for other objects
// too, since IsHeld reads it for them.
void gm022a::SetHeld(cGameObj* clock, int on)
{
    if (clock == nullptr)
        return;
    heldWord = on != 0 ? 1 : 0;
    if (gm022a* a = As(clock))
        a->held = heldWord;
}

void gm022a::OnCarried(cGameObj* clock)
{
    if (gm022a* a = As(clock)) {
        a->BeginHold();
        return;
    }
    if (clock == nullptr)
        return;
    carriedWord = 1;
    clock->SetAction(kModeNormal, kCarriedAction, 0, 1);
}

void gm022a::OnReleased(cGameObj* clock)
{
    if (gm022a* a = As(clock)) {
        a->EndHold();
        return;
    }
    if (clock == nullptr)
        return;
    carriedWord = 0;
    clock->SetAction(kModeNormal, 0, 0, 0);
}

// The other object's parameter is passed on unchanged, whereas PlayHeldMotion sets an artefact's
// to 0.
void gm022a::SetStage(cGameObj* clock, int n)
{
    if (gm022a* a = As(clock)) {
        a->PlayHeldMotion(n);
        return;
    }
    if (clock == nullptr)
        return;
    clock->SetAction(kModeNormal, kCarriedAction, n >= 1 && n <= kLastStage ? 2 * n : 0, clock->parameter);
}

// ---- the twin

int gm0230::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0230");
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
    parent.Clear();
    effectOn = 1;
    effectAllowed = 1;
    return 1;
}

// Takes the parent's draw layer, then puts the twin away and stops the effect its Init began. It
// stays so until UpdateTwinSwap calls SetShown(1).
void gm0230::LinkTo(cObj* p)
{
    parent.Set(p);
    if (auto* m = dynamic_cast<cModel*>(p))
        SetDrawLayer(m->GetDrawLayer());
    following = 0;
    Deactivate();
    if (effectAllowed != 0 && effectOn != 0) {
        effectOn = 0;
        EspManager::KillByKey(0, this, 0);
    }
}

// effectOn keeps repeated calls from starting the effect twice. With effectAllowed at 0 the effect
// is left alone in both directions, but the model is still switched.
void gm0230::SetShown(int show)
{
    following = show;
    if (show != 0) {
        Activate();
        if (effectAllowed != 0 && effectOn == 0) {
            effectOn = 1;
            if (effectBank != 0)
                EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
        }
        return;
    }
    Deactivate();
    if (effectAllowed != 0 && effectOn != 0) {
        effectOn = 0;
        EspManager::KillByKey(0, this, 0);
    }
}

// Copies the object's placement and also bone 0's local values, because the parent's motion can
// move that bone away from the object's origin. With no parent, or a retired one, the last pose
// stays.
void gm0230::CopyParentPose()
{
    auto* p = dynamic_cast<cGameObj*>(parent.Get());
    if (p == nullptr || p->IsRetired())
        return;
    Position() = p->Position();
    Angles() = p->Angles();
    Scale() = p->Scale();
    SetRotationMatrix(p->RotationMatrix());
    RebuildInverseRotation();
    const cModelNode* from = p->GetBone(0);
    cModelNode* to = GetBone(0);
    if (from != nullptr && to != nullptr) {
        to->translation = from->translation;
        to->rotation = from->rotation;
        to->scale = from->scale;
    }
}

void gm0230::PostUpdate()
{
    // Runs before UpdateMatrices so that the copied pose goes into this frame's matrices.
    if (following != 0)
        CopyParentPose();
    UpdateMatrices();
}

// ---- the ornaments

int gm0236::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0236");
    // Uses the artefact's time channel, so the ornaments keep the same speed as the artefact.
    timeScale = timeScaleHandle.SetChannel(gm022a::kTimeChannel);
    return 1;
}

// Step 0 starts the first motion in the object's own pack and step 1 advances it from the next
// frame on. A missing or unreadable motion leads to step 2, where nothing more is tried.
void gm0236::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (step == 0) {
        const int i = ownPack.IndexByExt("mot", 0);
        if (i < 0) {
            step = 2;
            return;
        }
        const MotFile mot = MotFile::Make(ownPack.GetData(i), ownPack.GetSize(i));
        if (!mot) {
            step = 2;
            return;
        }
        PlayMotionPhased(&mot, kPhaseFrames, kPhases);
        step = 1;
        return;
    }
    if (step == 1)
        motion.Update();
}
