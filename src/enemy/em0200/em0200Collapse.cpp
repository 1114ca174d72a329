// em0200 with both arms gone: the collapse (35), the rocks while the player
// breaks the five chest points (36, 37), the core opened (38) and fought
// (39), and the finale (55), whose last motion raises the completion word
// the boss room waits for.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Overlays.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cColliderSet.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "prop/paired/et0061.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "ui/hud/HudFacade.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>

namespace em0200Collapse {

constexpr int kTagCollapse = 32, kTagCore = 33;
constexpr int kChestSet = 3, kCoreSet = 4;
constexpr int kBgmGroup = 0, kBgmFight = 42, kBgmCollapse = 105;
constexpr float kBgmFade = 120.0f;
constexpr float kFirstRock = 60.0f, kRockEvery = 120.0f;
constexpr int kBreakEffect = 62;
constexpr int kCoreVolume = 8;
constexpr std::int32_t kFinishHp = 10000;
constexpr int kFinishPrompt = 15;
constexpr int kCoreOpen = 2, kCoreCollapse = 8, kFinaleA = 9, kFinaleB = 10, kFinaleC = 11;
constexpr std::uint32_t kFinaleProps[em0200::kStruggleSlots] = {13, 14, 15};
constexpr float kFinalePropScale = 3.0f;
constexpr int kFinaleEffects[3] = {88, 89, 90};
constexpr int kCoreSubVariant = 4;
// Counted down by the time scale. At full speed stage 1 comes at frame 90, stage 2 at 162 and
// stage 3 at 234, before the phase ends at 300.
constexpr float kFinaleFrames = 300.0f, kFirstStage = 90.0f, kStageEvery = 72.0f;
constexpr int kLastStage = 4, kHideStage = 3;
constexpr int kMashFrames = 210, kMashKind = 2, kMashChannel = 10, kMashSlotWord = 12;
constexpr float kPlayerUpTurn = 0.2f;

constexpr em0200::cBreakRow kBreakRows[7] = {
    {133, 2, 0, 0}, {136, 8, 3, 3}, {137, 10, 4, 3}, {134, 6, 2, 2},
    {135, 4, 1, 1}, {136, 12, 3, 0}, {137, 14, 4, 0},
};

} // namespace em0200Collapse

namespace cl = em0200Collapse;

const em0200::cBreakRow& em0200::BreakRowOf(int variant)
{
    // The unsigned compare sends negative numbers to row 0 as well, so callers get a usable row
    // for any parameter.
    return cl::kBreakRows[static_cast<unsigned>(variant) < std::size(cl::kBreakRows) ? variant : 0];
}

// A missing point counts as broken, so the fight cannot wait for a point that no longer exists.
// ActWeakPointBreak asks this to choose between more rocks and the core.
bool em0200::AllChestPointsBroken() const
{
    for (int slot = kFirstChestSlot; slot < kWeakSlots - 1; ++slot)
        if (const em020c* w = WeakPoint(slot); w != nullptr && w->hp >= 1)
            return false;
    const em020c* last = WeakPoint(kWeakSlots - 1);
    return last == nullptr || last->hp <= 0;
}

// ---- the colliders

void em0200::CreateColliders()
{
    // The body collider stands for the whole set: when it exists, nothing is built again.
    // RemoveColliders clears the pointers and so allows a new build.
    if (colliders[kColliderBody] != nullptr)
        return;
    colliders[kColliderBody] = cColliderSet::CreateBoneCapsuleOffsets(
        &hitOwner, 1, 1, 30.0f, D3DXVECTOR3(0.0f, -30.0f, 0.0f), D3DXVECTOR3(0.0f, 17.0f, 0.0f), 0, 0);
    static constexpr int kArmBones[2][7] = {{10, 10, 11, 12, 13, 14, 15}, {35, 35, 36, 37, 38, 39, 40}};
    // Given for the first arm; the other takes x with its sign turned, so -5 becomes 5. The first
    // two points sit on the same bone 12 units apart. Seven points make six links, hence six link
    // values.
    static constexpr float kLinkOffsets[7][3] = {{-5.0f, 12.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f},
                                                 {0.0f, 0.0f, 0.0f},   {-2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f},
                                                 {-6.0f, -22.0f, 0.0f}};
    static constexpr float kLinkValues[6] = {100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    for (int side = 0; side < 2; ++side) {
        D3DXVECTOR3 offsets[7];
        for (int i = 0; i < 7; ++i)
            offsets[i] = D3DXVECTOR3(side == 0 ? kLinkOffsets[i][0] : -kLinkOffsets[i][0], kLinkOffsets[i][1],
                                     kLinkOffsets[i][2]);
        colliders[kColliderArmA + side] =
            cColliderSet::CreateBoneChain(&hitOwner, 7, kArmBones[side], offsets, kLinkValues, 0, 0);
    }
    colliders[kColliderFar] =
        cColliderSet::CreateBoneSphereOffset(&hitOwner, 1, 200.0f, D3DXVECTOR3(0.0f, 20.0f, -100.0f), 0, 0);
    // All start switched off. Each action enables the one it needs, in every frame it runs.
    DisableColliders();
}

// A number out of range or a collider not built is passed over, so the actions can call this
// without a test of their own.
void em0200::EnableCollider(int which)
{
    if (static_cast<unsigned>(which) < static_cast<unsigned>(kColliders) && colliders[which] != nullptr)
        colliders[which]->EnableChain();
}

void em0200::DisableColliders()
{
    for (cCollider* c : colliders)
        if (c != nullptr)
            c->DisableChain();
}

void em0200::RemoveColliders()
{
    for (cCollider*& c : colliders) {
        // One entry can head a chain, as the arm colliders do, so each link is taken out and not
        // only the head.
        for (cCollider* link = c; link != nullptr; link = link->next)
            cColliderSet::RemoveCollider(link);
        c = nullptr;
    }
}

// ---- 35-39

void em0200::HoldPlayerUpTurn()
{
    // Sent again by each of the actions 35 to 39 in every frame. The float is packed into the
    // integer value of the player command.
    PlayerCommand(kPlayerUpTurnRate, PlayerCommandFloat(cl::kPlayerUpTurn));
}

void em0200::ActCollapseStart()
{
    HoldPlayerUpTurn();
    stateTag = cl::kTagCollapse;
    EnableCollider(kColliderBody);
    SetCollisionSet(cl::kChestSet);
    // The start work runs once, while the collider and the collision set above are asserted each
    // frame.
    if (step == 0) {
        PlayBody(0x009, -1, 0.0f);
        // Only with parameter 1 are the core's hum and the loose pieces set going; other values
        // play the same collapse without them.
        if (parameter == 1) {
            if (em0204* core = Core())
                ObjCommandQueue::Push(core, em0204::kCommandStartHum, 1);
            if (cGameObj* pieces = em0200Shared::LiveGameObj(em0208Part))
                ObjCommandQueue::Push(pieces, em0208::kCommandIgnite, 1);
        }
        bodyHitOn = 1;
        ReportStage(1);
        SoundBgmStopTrack(cl::kBgmGroup, cl::kBgmFight, cl::kBgmFade);
        RemovePlatforms();
        for (int slot = kFirstChestSlot; slot < kWeakSlots; ++slot)
            if (em020c* w = WeakPoint(slot))
                w->flags.fetch_or(kFlagTargetable);
        step = 1;
    }
    // The music changes at the end of the motion, not at its start; the old track was faded out
    // over 120 in the first step.
    if (motion.Update() != 0) {
        SoundBgmPlay(cl::kBgmGroup, cl::kBgmCollapse, 0);
        StartAction(Act::Collapsed);
    }
}

void em0200::ActCollapsed()
{
    HoldPlayerUpTurn();
    stateTag = cl::kTagCollapse;
    EnableCollider(kColliderBody);
    SetCollisionSet(cl::kChestSet);
    if (step == 0) {
        PlayBody(0x00a, -1, 0.0f);
        if (cGameObj* pieces = em0200Shared::LiveGameObj(em0208Part))
            ObjCommandQueue::Push(pieces, em0208::kCommandPlayPose, 0);
        // The first rocks come after 60 and later ones every 120. The count runs by timeScale, so
        // at half speed 120 lasts 240 frames.
        ActionScratch.timer0 = cl::kFirstRock;
        step = 1;
    }
    motion.Update();
    // No rocks while the player stands by a living chest point.
    if (nearestChestWeakPoint.Get() != nullptr)
        return;
    ActionScratch.timer0 -= timeScale;
    if (ActionScratch.timer0 <= 0.0f) {
        ActionScratch.timer0 = cl::kRockEvery;
        DropRocks();
    }
}

void em0200::ActWeakPointBreak()
{
    HoldPlayerUpTurn();
    stateTag = cl::kTagCollapse;
    scriptedFrame = 1;
    EnableCollider(kColliderBody);
    SetCollisionSet(cl::kChestSet);
    const cBreakRow& row = BreakRowOf(parameter);
    if (step == 0) {
        PlayBody(0x114, 0, 0.0f);
        cGameObj* pieces = em0200Shared::LiveGameObj(em0208Part);
        if (pieces != nullptr)
            ObjCommandQueue::Push(pieces, em0208::kCommandPlayPose, 1);
        EspManager::CallEffectOnObject(kOwner, cl::kBreakEffect, &timeScaleHandle, this, -1, nullptr, 0);
        // For a parameter outside the table row holds row 0, whose camera track and view are used,
        // but its effect is left out.
        if (static_cast<unsigned>(parameter) < std::size(cl::kBreakRows))
            StartEffect(row.effect, this);
        motion.SetCameraTrackBase(static_cast<std::uint8_t>(row.cameraTrack));
        if (pieces != nullptr)
            ObjCommandQueue::Push(pieces, em0208::kCommandShowBreak, row.breakView);
        // Taken back in this action only on the way to Collapsed. When the core is next the bit
        // stays set through the whole exposure, and ActCoreExpose clears it at its end.
        GameFlags::SetBits(em0200Shared::kSceneWord, kGrabsRefused);
        // Arms the reaction once: the first frame with the sequence flag uses it up, so a flag
        // held for several frames does not repeat the player command.
        ActionScratch.flagWord = 1;
        step = 1;
    }
    if (motion.Update() != 0) {
        // The points are judged only now, at the end of the motion, so one broken while it played
        // still counts.
        if (AllChestPointsBroken()) {
            partsBroken |= kAllBrokenBits;
            StartAction(Act::CoreExpose);
        } else {
            GameFlags::ClearBits(em0200Shared::kSceneWord, kGrabsRefused);
            StartAction(Act::Collapsed);
        }
        return;
    }
    if (SeqFlagA(6) != 0 && ActionScratch.flagWord != 0) {
        ActionScratch.flagWord = 0;
        // The last point broken on the way: straight on, no reaction.
        if (AllChestPointsBroken()) {
            partsBroken |= kAllBrokenBits;
            StartAction(Act::CoreExpose);
            return;
        }
        PlayerCommand(kPlayerReactCoreHit, row.reaction);
    }
    SequenceVibration();
}

void em0200::ActCoreExpose()
{
    HoldPlayerUpTurn();
    stateTag = cl::kTagCore;
    scriptedFrame = 1;
    EnableCollider(kColliderFar);
    SetCollisionSet(cl::kCoreSet);
    if (step == 0) {
        PlayBody(0x00b, 0, 0.0f);
        if (em0204* core = Core())
            ObjCommandQueue::Push(core, em0204::kCommandNumber, cl::kCoreOpen);
        // From here the fight is about the core: the body stops taking hits, its volume 8 is
        // switched off and the combo and loss counts start fresh.
        partsBroken |= kChestBits;
        coreOpen = 1;
        bodyHitOn = 0;
        ReportStage(4);
        ComboManager::CloseCombo();
        bodyVolume(cl::kCoreVolume).Deactivate();
        lossTotal = 0;
        ActionScratch.flagWord = 1;
        step = 1;
    }
    if (motion.Update() != 0) {
        // Ends the refusal of grabs that ActWeakPointBreak began. Leaving this action by another
        // way would need the same clearing.
        GameFlags::ClearBits(em0200Shared::kSceneWord, kGrabsRefused);
        StartAction(Act::CoreExposed);
        return;
    }
    if (SeqFlagA(6) != 0 && ActionScratch.flagWord != 0) {
        ActionScratch.flagWord = 0;
        PlayerCommand(kPlayerReactCoreHit, 4);
    }
    SequenceVibration();
}

void em0200::ActCoreExposed()
{
    HoldPlayerUpTurn();
    stateTag = cl::kTagCore;
    EnableCollider(kColliderFar);
    SetCollisionSet(cl::kCoreSet);
    if (step == 0) {
        PlayBody(0x00a, -1, 0.0f);
        coreCollapseSent = 0;
        step = 1;
    }
    motion.Update();
    em0204* core = Core();
    // Lifted again (the finish not taken): the next fall to 1 asks anew.
    if (hp > 1)
        coreCollapseSent = 0;
    // The rest waits for hit points of 1 or less. The core then gets its collapse number, and once
    // its finished word is seen the prompt is shown.
    if (core == nullptr || hp > 1)
        return;
    // The core's words reach the boss through its queue a frame late: the
    // collapse is asked for once, until the core's lock shows.
    if ((coreWords[0] & kCoreLocked) == 0 && coreCollapseSent == 0) {
        ObjCommandQueue::Push(core, em0204::kCommandNumber, cl::kCoreCollapse);
        coreCollapseSent = 1;
    }
    if ((coreWords[0] & kCoreFinished) != 0) {
        // Lifting the hit points to 10000 also ends this branch: in the next frame hp is above 1,
        // so the request is rearmed and the prompt is not shown again until the next fall.
        hp = cl::kFinishHp;
        ++finishPrompts;
        HudShowActionPrompt(0, cl::kFinishPrompt);
    }
}

// ---- 55

void em0200::ActFinale()
{
    stateTag = cl::kTagCore;
    scriptedFrame = 1;
    holdReaction = 1;
    em0204* core = Core();
    // Lets the steps send the core its number without a test each; with no core the finale still
    // plays to its end.
    const auto coreCommand = [core](int n) {
        if (core != nullptr)
            ObjCommandQueue::Push(core, em0204::kCommandNumber, n);
    };
    // The steps are separate tests and not a switch, so control can run on in one call: step 0
    // goes straight into step 1, and step 1 passes through 2 into 3 once its motion ends. No frame
    // is lost between the motions.
    if (step == 0) {
        SoundBeginSpecialBgm(1);
        PlayBody(0x20a, 0, 0.0f);
        coreCommand(cl::kFinaleA);
        if (gPlayer != nullptr)
            SpawnStruggleProps(cl::kFinaleProps, cl::kFinalePropScale);
        SetCollisionSet(0);
        StartEffect(cl::kFinaleEffects[0], this);
        if (cGameObj* w = em0200Shared::LiveGameObj(heldProp))
            ObjCommandQueue::Push(w, cHeldWeapon::kCommandStart, 1);
        UpdateSpawnedA();
        UpdateSpawnedB();
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() == 0) {
            SequenceVibration();
            return;
        }
        step = 2;
    }
    if (step == 2) {
        PlayBody(0x20b, -1, 0.0f);
        coreCommand(cl::kFinaleB);
        EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwner, cl::kFinaleEffects[1], &timeScaleHandle, this,
                                       -1, nullptr, 0);
        ActionScratch.timer0 = cl::kFinaleFrames;
        const int slot = cButtonMash::Start(cl::kMashFrames, 0, cl::kMashKind, cl::kMashChannel);
        ActionScratch.flagWord = slot;
        // A failed start gives a slot outside the range, and then neither call may use it as an
        // index.
        if (static_cast<unsigned>(slot) < static_cast<unsigned>(cButtonMash::kSlots)) {
            cButtonMash::End(slot);
            cButtonMash::SetSlotWord(slot, cl::kMashSlotWord);
        }
        ActionScratch.stage = 0;
        ActionScratch.timer2 = cl::kFirstStage;
        motion.SetCameraTrackBase(0);
        step = 3;
    }
    if (step == 3) {
        motion.Update();
        ActionScratch.timer0 -= timeScale;
        // Step 4 waits for the next call, since this branch returns. The stage timer is not
        // advanced in the last frame.
        if (ActionScratch.timer0 <= 0.0f) {
            step = 4;
            SequenceVibration();
            return;
        }
        ActionScratch.timer2 -= timeScale;
        if (ActionScratch.timer2 <= 0.0f) {
            ActionScratch.stage = std::min(ActionScratch.stage + 1, cl::kLastStage);
            ActionScratch.timer2 = cl::kStageEvery;
        }
        // Each stage moves the camera two tracks on: 0, 2, 4, then 6 at stage 3.
        motion.SetCameraTrackBase(static_cast<std::uint8_t>(2 * ActionScratch.stage));
        // Repeated in each frame of the stage, so the boss, the core and the third prop are kept
        // out of sight until the phase is over.
        if (ActionScratch.stage == cl::kHideStage) {
            meshOverride = 1;
            if (core != nullptr)
                ObjCommandQueue::Push(core, em0204::kCommandHide, 1);
            if (cObj* third = struggleProps[2].Get(); third != nullptr && !third->IsRetired())
                ObjCommandQueue::Push(third, et0061::kCommandHideB, 1);
        }
        SetPadVibration(0, 0.2f, 0.2f, 2, 0);
        SequenceVibration();
        return;
    }
    if (step == 4) {
        PlayBody(0x20c, 0, 0.0f);
        coreCommand(cl::kFinaleC);
        EspManager::CallEffectOnObjectSub(kOwner, cl::kFinaleEffects[2], 0, &timeScaleHandle, this, -1, nullptr, 0);
        if (core != nullptr)
            EspManager::CallEffectOnObjectSub(kOwner, cl::kFinaleEffects[2], cl::kCoreSubVariant, &timeScaleHandle,
                                              core, -1, nullptr, 0);
        // Before step 5, so the props of the struggle are gone during the last motion.
        EndStruggleProps();
        step = 5;
    }
    // Step 5 holds the last frame once the motion ended.
    if (motion.Update() != 0 && completionWord.load(std::memory_order_relaxed) == 0) {
        // The test of the word makes this happen once, although step 5 comes here in each later
        // frame. The release order makes the writes before it visible to a thread that reads the
        // word with acquire.
        completionWord.store(1, std::memory_order_release);
        SoundEndSpecialBgm();
        HwDebugPrint("[em0200] completion\n");
    }
    SequenceVibration();
}
