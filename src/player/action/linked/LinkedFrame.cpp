// The frame that the linked actions 301-324 share (the prologue, the
// first step, the arena placement, the tail and the button-mash struggle)
// and the em0100 group on it: the two triple struggles (308, 309), the two
// single ones (310, 311) and the finale (312).

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "player/action/PairedMot.h"
#include "player/pl0021.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "scene/SceneUi.h"

#include <algorithm>

namespace linked_frame {

constexpr char kArenaPack[] = "em0100.dat";
constexpr float kFrameGuard = 60.0f;
constexpr std::uint32_t kFrameObjBits = 0x2 | 0x4;
constexpr int kFrameComboKind = 22;
// The struggle: its frames, the prompt (no count, kind 2, channel 10), the
// gauge's mask, the damage at the start and by level.
constexpr int kStruggleFrames = 180, kStrugglePromptKind = 2, kStruggleChannel = 10;
constexpr std::uint32_t kStruggleMask = 64;
constexpr std::int32_t kStruggleDamage = 500;
constexpr std::int32_t kLevelDamage[] = {1000, 1500, 2000, 2500};
// The work values: the prompt slot, the special-music flag, the timer.
constexpr int kStruggleSlot = 0, kMusicFlag = 1, kStruggleLeft = 0;
// The triple struggles: per phase the base, the layer, the release and the
// secondary motion (0: none).
struct cPhase {
    int base, layer, release, secondary;
};
constexpr cPhase kTriplePhases[] = {{0x555, 0x556, 0x557, 0xc0f}, {0x559, 0x55a, 0x55b, 0xc10}, {0x55d, 0x55e, 0x55f, 0}};
constexpr int kTripleStart = 0x554, kTripleSecondary = 0xc0e;
constexpr cPhase kSinglePhase = kTriplePhases[1];
constexpr std::uint32_t kFinishedFlags = 2;
// The finale.
constexpr int kFinaleStart = 0x670, kFinaleMash = 0x671, kFinaleLast = 0x674, kFinaleSecondary = 0xc12;
constexpr int kFinaleLoops[] = {0x672, 0x673};
constexpr char kFinaleOverlay[] = "em0100.dat\\pl0010_b03.mot";
constexpr char kFinaleLastOverlay[] = "em0100.dat\\pl0010_b04.mot";
constexpr int kFinaleCompanionMotion = 4, kFinaleEffect = 74;
constexpr std::uint32_t kFinaleGimmick = 0x50137;
constexpr int kCompanionSub = 3;
constexpr int kCompanionEffectKey = static_cast<int>(0x80000000u);
constexpr std::uint32_t kCompanionEffectFlags = 0x400;
// The vibration of the tail by flag A bit: both motors, frames.
struct cRumble {
    int bit;
    float strength;
    int frames;
};
constexpr cRumble kFinaleRumble[] = {{30, 1.0f, 20}, {31, 0.2f, 180}, {20, 0.2f, 120}};

MotFile ArenaMot(int number)
{
    const void* seq = nullptr;
    std::uint32_t size = 0;
    return player_paired::FindPackMotion(kArenaPack, number, nullptr, nullptr, &seq, &size);
}

MotFile ArenaMot(const char* path)
{
    return player_paired::FindMot(path, nullptr, nullptr);
}

} // namespace linked_frame

// ---- the shared frame

void pl0000::LinkedFramePrologue(bool secondaryPose)
{
    using namespace linked_frame;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkGuard | kLinkForcedFrame | kLinkLinkedFrame | kLinkUpkeep |
                  kLinkCostume | kLinkHandPose | kLinkAuxMove,
              kFrameGuard);
    flags.fetch_and(~kFrameObjBits);
    frame.slowTimeMute = 1;
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    if (secondaryPose)
        frame.secondaryPoseSkip = 1;
}

void pl0000::LinkedFirstStep(bool struggleFlag)
{
    using namespace linked_frame;
    ResetWeaponMotions();
    ComboManager::AddHit(kFrameComboKind, nullptr);
    frame.linkStartFrame = 1;
    if (struggleFlag)
        actionWork.actInt[kMusicFlag] = 1;
}

// The em0100 motions are authored about the world origin.
void pl0000::PlaceAtArenaOrigin()
{
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    Position() = origin;
    savedPosition = origin;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
}

void pl0000::LinkedHoldTail()
{
    frame.moveFrameWord = 0;
    mVelocity.y = 0.0f;
    autoTarget = linkPartner;
    comboFreezeFrame = 1;
}

// Fresh companions (any left from an earlier hold released first); A plays
// the motion type and shows its bank's effect on the player (sub-variant
// 0) and on itself (3) through the action effect handle.
void pl0000::BringOutCompanions(int motionType, int effect, int handle)
{
    using namespace linked_frame;
    ReleaseCompanionModels();
    CreateCompanionModels(0, 0);
    auto* a = dynamic_cast<cGameObj*>(companionModelA.Get());
    if (a == nullptr)
        return;
    pl0021::PlayScene(a, motionType);
    EspManager::CallEffectOnHandleSub(&espHandle[handle], a->objId, effect, 0, &timeScaleHandle, this,
                                      kCompanionEffectKey, nullptr, kCompanionEffectFlags);
    EspManager::CallEffectOnHandleSub(&espHandle[handle], a->objId, effect, kCompanionSub, &timeScaleHandle, a,
                                      kCompanionEffectKey, nullptr, kCompanionEffectFlags);
}

void pl0000::LinkedFrameTail(bool finale)
{
    using namespace linked_frame;
    motion.ApplyRootMotion(1.0f, 1.0f);
    autoTarget = linkPartner;
    comboFreezeFrame = 1;
    if (!finale) {
        RumbleByFlags();
        return;
    }
    for (const cRumble& r : kFinaleRumble)
        if (motion.seq.TestFlagA(r.bit) != 0)
            Vibrate(r.strength, r.strength, r.frames);
}

// The base motion with the layer that follows the gauge, the prompt (its
// second display), the gauge's mode and the struggle's damage.
void pl0000::StartLinkedStruggle(const char* pack, int base, int layer, std::uint32_t playFlags)
{
    using namespace linked_frame;
    PlayPackMotion(pack, base, false, 0.0f, 1.0f, playFlags);
    blendLayerA = AddActionLayer(pack, layer);
    blendLayerB = nullptr;
    blendLayerPlay = motion.PlayCount();
    blendLayerWeight = 0.0f;
    auto& w = actionWork;
    w.actFloat[kStruggleLeft] = static_cast<float>(kStruggleFrames);
    w.actInt[kStruggleSlot] = cButtonMash::Start(kStruggleFrames, 0, kStrugglePromptKind, kStruggleChannel);
    cButtonMash::End(w.actInt[kStruggleSlot]);
    cButtonMash::FlagSlot(w.actInt[kStruggleSlot]);
    SetMashMode(0);
    pairedHold.linkDamage = kStruggleDamage;
}

// pl0000::LinkedStruggleFrame. In: the pad (through the mash gauge), the
// prompt's level. State: actFloat[0] (the frames left), blendLayerA.
// Out: blendLayerWeight and the layer's weight, linkDamage by level; 1
// when the gauge is full or the time-scaled frames have run out.
int pl0000::LinkedStruggleFrame()
{
    using namespace linked_frame;
    auto& w = actionWork;
    blendLayerWeight = UpdateMashGauge(kStruggleMask);
    if (blendLayerA != nullptr && blendLayerPlay == motion.PlayCount())
        blendLayerA->weight = blendLayerWeight;
    const float level = cButtonMash::GetSlotLevel(w.actInt[kStruggleSlot]);
    if (level > 1.0f) {
        const int whole = static_cast<int>(level);
        pairedHold.linkDamage = kLevelDamage[std::min(whole, 5) - 2];
    }
    motion.Update();
    if (blendLayerWeight >= 1.0f)
        return 1;
    w.actFloat[kStruggleLeft] -= timeScale;
    return w.actFloat[kStruggleLeft] <= 0.0f ? 1 : 0;
}

// ---- the em0100 group

// The three struggles, each followed by its release (linkState 1, 2, 3),
// with the prompt finished at each release when finish is set.
void pl0000::Em0100Triple(bool finish, std::uint32_t playFlags)
{
    using namespace linked_frame;
    LinkedFramePrologue(false);
    auto& w = actionWork;
    if (step == 0) {
        LinkedFirstStep(true);
        PlaceAtArenaOrigin();
        PlayPackMotion(kArenaPack, kTripleStart, true, 0.0f, 1.0f, playFlags);
        PlaySubMotion(ArenaMot(kTripleSecondary), 0, 0.0f, 1);
        ClearGround();
        step = 1;
    } else if (step == 13) {
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
    } else if (step % 4 == 1) {
        // 1, 5, 9: the motion before a struggle.
        if (motion.Update() != 0)
            ++step;
    } else if (step % 4 == 2) {
        const cPhase& ph = kTriplePhases[step / 4];
        StartLinkedStruggle(kArenaPack, ph.base, ph.layer, playFlags);
        if (step == 2 && finish)
            w.actInt[kMusicFlag] = 0;
        if (ph.secondary != 0)
            PlaySubMotion(ArenaMot(ph.secondary), 0, 0.0f, 1);
        ++step;
    } else if (step % 4 == 3) {
        if (LinkedStruggleFrame() != 0)
            ++step;
    } else {
        // 4, 8, 12: the release.
        const cPhase& ph = kTriplePhases[step / 4 - 1];
        blendLayerA = nullptr;
        PlayPackMotion(kArenaPack, ph.release, true, 0.0f, 1.0f, playFlags);
        pairedHold.linkState = step / 4;
        if (finish)
            cButtonMash::Finish(w.actInt[kStruggleSlot]);
        ++step;
    }
    LinkedFrameTail(false);
}

// One struggle and its release; the end comes at the motion's end or at
// flag A2.
void pl0000::Em0100Single(bool finish, std::uint32_t playFlags)
{
    using namespace linked_frame;
    LinkedFramePrologue(false);
    auto& w = actionWork;
    switch (step) {
    case 0:
        LinkedFirstStep(true);
        PlaceAtArenaOrigin();
        ClearGround();
        StartLinkedStruggle(kArenaPack, kSinglePhase.base, kSinglePhase.layer, playFlags);
        PlaySubMotion(ArenaMot(kSinglePhase.secondary), 0, 0.0f, 1);
        step = 1;
        break;
    case 1:
        if (LinkedStruggleFrame() != 0)
            step = 2;
        break;
    case 2:
        blendLayerA = nullptr;
        PlayPackMotion(kArenaPack, kSinglePhase.release, true, 0.0f, 1.0f, playFlags);
        pairedHold.linkState = 1;
        if (finish)
            cButtonMash::Finish(w.actInt[kStruggleSlot]);
        CameraManager::MainCamera().direct.resetReference = 1;  // refResetRequest
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0 || motion.seq.TestFlagA(2) != 0) {
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    LinkedFrameTail(false);
}

void pl0000::em0100TripleStruggle()
{
    Em0100Triple(true, linked_frame::kFinishedFlags);
}

void pl0000::em0100TripleStruggleB()
{
    Em0100Triple(false, 0);
}

void pl0000::em0100Struggle()
{
    Em0100Single(true, linked_frame::kFinishedFlags);
}

void pl0000::em0100StruggleB()
{
    Em0100Single(false, 0);
}

// pl0000::em0100Finale. In: linkPartner. State: step, actInt (the prompt
// slot, the special-music flag), the companions. Out: the motions 670-674
// with their overlays, the companions and their effect for the first
// motion, the gm0137 at the last, the HUD target.
void pl0000::em0100Finale()
{
    using namespace linked_frame;
    LinkedFramePrologue(true);
    auto& w = actionWork;
    switch (step) {
    case 0: {
        LinkedFirstStep(true);
        PlaceAtArenaOrigin();
        PlayPackMotion(kArenaPack, kFinaleStart, true, 0.0f, 1.0f, 0);
        PlayOverlayMotion(ArenaMot(kFinaleOverlay), 0.0f);
        BringOutCompanions(kFinaleCompanionMotion, kFinaleEffect, 2);
        PlaySubMotion(ArenaMot(kFinaleSecondary), 0, 0.0f, 1);
        ClearGround();
        SceneUi::HudSetTarget(LinkedPartner());
        step = 1;
        break;
    }
    case 1:
        // The special music on flag A6, while the flag of the first step
        // stands.
        if (motion.seq.TestFlagA(6) != 0 && w.actInt[kMusicFlag] != 0) {
            SoundBeginSpecialBgm(1);
            w.actInt[kMusicFlag] = 0;
        }
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPackMotion(kArenaPack, kFinaleMash, false, 0.0f, 1.0f, 0);
        w.actFloat[kStruggleLeft] = static_cast<float>(kStruggleFrames);
        w.actInt[kStruggleSlot] = cButtonMash::Start(kStruggleFrames, 0, kStrugglePromptKind, kStruggleChannel);
        cButtonMash::End(w.actInt[kStruggleSlot]);
        SetMashMode(0);
        ReleaseCompanionModels();
        step = 3;
        break;
    case 3:
    case 5:
    case 7:
        if (motion.Update() != 0)
            ++step;
        else
            motion.seq.SetFlagA(7);
        break;
    case 4:
    case 6:
        PlayPackMotion(kArenaPack, kFinaleLoops[(step - 4) / 2], false, 0.0f, 1.0f, 0);
        ++step;
        break;
    case 8:
        PlayPackMotion(kArenaPack, kFinaleLast, false, 0.0f, 1.0f, 0);
        PlayOverlayMotion(ArenaMot(kFinaleLastOverlay), 0.0f);
        ObjManager::Create(kFinaleGimmick, nullptr, ObjManager::kCategoryAsTable);
        step = 9;
        break;
    case 9:
        if (motion.Update() != 0) {
            EndLinked();
            SceneUi::HudSetTarget(nullptr);
            return;
        }
        break;
    default: break;
    }
    LinkedFrameTail(true);
}
