// em0200's tear-off struggles (51-54): the player holds an open wrist and
// mashes for 180 frames while three struggle props play with the boss; the
// score sets the damage, then the arm comes off and the boss recovers or,
// with both arms gone, collapses.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "prop/paired/et0061.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace em0200Tear {

// Counted down by timeScale, not by one: at a timeScale of 0.5 the struggle takes 360 frames.
constexpr int kStruggleFrames = 180;
constexpr int kMashKind = 2, kMashChannel = 10;
constexpr std::uint32_t kMashMask = 64;
constexpr int kStruggleCue = 99;
constexpr float kDamagePerScore = 1000.0f;
constexpr std::int32_t kLeastDamage = 1000;

struct cTearRow {
    int number;
    int side;
    // The body motions in playing order: the hold, the struggle, the two layers blended over it
    // and the finish. Side B uses the same numbers, mirrored.
    int first, struggle, layerA, layerB, finish;
    int pose[3];
    // hand[2] is a layer over the hand's struggle motion, not a stage of its own; hand[0], hand[1]
    // and hand[3] are played and go with handKind[0] to handKind[2].
    int hand[4];
    int handKind[3];
    std::uint32_t prop[3];
    int effect[3];
    bool sound;
    int killKey;
    std::int32_t floor;
};

constexpr cTearRow kRows[] = {
    {em0200::Act::TearOffA, 0, 0x200, 0x260, 0x201, 0x202, 0x203, {54, 55, 56}, {0x510, 0x511, 0x512, 0x513},
     {1, 2, 4}, {1, 2, 3}, {76, 78, 72}, true, 1, 110000},
    {em0200::Act::TearOffB, 1, 0x200, 0x260, 0x201, 0x202, 0x203, {59, 60, 61}, {0x510, 0x511, 0x512, 0x513},
     {11, 12, 14}, {4, 5, 6}, {77, 79, 73}, true, 2, 110000},
    {em0200::Act::TearOffLastA, 0, 0x204, 0x261, 0x205, 0x206, 0x207, {64, 65, 66}, {0x514, 0x515, 0x516, 0x517},
     {6, 7, 9}, {7, 8, 9}, {80, 82, 74}, false, 1, 60000},
    {em0200::Act::TearOffLastB, 1, 0x204, 0x261, 0x205, 0x206, 0x207, {68, 69, 70}, {0x514, 0x515, 0x516, 0x517},
     {16, 17, 19}, {10, 11, 12}, {81, 83, 75}, false, 2, 60000},
};

} // namespace em0200Tear

namespace tr = em0200Tear;

// A score of 2.5 gives 2500; 0.5 would give 500 and is raised to 1000. The cast cuts off a
// fraction.
std::int32_t em0200::MashDamage(float score)
{
    const float d = score * tr::kDamagePerScore;
    return d < static_cast<float>(tr::kLeastDamage) ? tr::kLeastDamage : static_cast<std::int32_t>(d);
}

// Turns the gauge into a signed balance: 0 gives -1, 0.5 gives 0 and 1 gives 1. A gauge outside 0
// to 1 is held at the nearer end.
float em0200::StruggleBalance(float gauge)
{
    return std::clamp(2.0f * gauge - 1.0f, -1.0f, 1.0f);
}

// The stage is recorded and the finished mark cleared even when the hand or the motion is not
// found, so the boss's own record moves on without the animation.
void em0200::PlayHand(int side, int number, int kind)
{
    cMotion* hand = handMotion(side);
    const MotFile m = Motions().FindMotion(number);
    if (hand != nullptr && m)
        hand->Play(m, 0.0f, 0.0f, 1.0f, side == 1 ? 2u : 0u, 0);
    handStage[side] = kind;
    handFinished[side] = 0;
}

void em0200::SpawnStruggleProps(const std::uint32_t words[kStruggleSlots], float scale)
{
    const cPlayerView* view = MainPlayerView();
    // The player's view may map the prop to another id; without a view the plain et0061 is made.
    // The pack name is built from the low 16 bits of the same id, so the two stay in step.
    const std::uint32_t id = view != nullptr ? view->MapPropObjectId(et0061::kId) : et0061::kId;
    // The pack the props load ("et0061.dat" or the costume's).
    std::snprintf(strugglePropPack, sizeof strugglePropPack, "et%04x.dat", static_cast<unsigned>(id & 0xffffu));
    for (int i = 0; i < kStruggleSlots; ++i) {
        ObjSpawnInfo at;
        at.Init();
        at.rotation = RotationMatrix();
        at.position = Position();
        at.angles[1] = Angles().y;
        at.scale[0] = at.scale[1] = at.scale[2] = scale;
        at.spawnWordB = words[i];
        at.variant = static_cast<std::int32_t>(words[i]);
        ++strugglePropsAsked;
        struggleProps[static_cast<std::size_t>(i)].Set(ObjManager::Create(id, &at, -1));
    }
}

// The props are told to end through their queues, not retired here. The slots are cleared at once,
// so a second call finds nothing to send to.
void em0200::EndStruggleProps()
{
    for (std::size_t i = 0; i < kStruggleSlots; ++i) {
        if (cObj* prop = struggleProps[i].Get(); prop != nullptr && !prop->IsRetired())
            ObjCommandQueue::Push(prop, et0061::kCommandEndA, 1);
        struggleProps[i].Clear();
    }
}

// The score is kept in value3 for the damage of step 4, while the gauge becomes the balance that
// sets both layers and the lean of the props. The body moves last, so it plays with this frame's
// weights. Without a player the last bendWeight is used again.
void em0200::StruggleFrame()
{
    // flagWord holds the mash slot here, as stored by step 2 of ActTearOff, not flag bits.
    const int slot = ActionScratch.flagWord;
    // A slot outside 0-1 reads 1.0.
    ActionScratch.value3 = cButtonMash::GetSlotScore(slot);
    if (gPlayer != nullptr) {
        if (const cPlayerView* view = MainPlayerView())
            bendWeight = view->MashGauge();
        // The gauge's next frame, taken by the player on its own worker.
        PlayerCommand(kPlayerMashStep, static_cast<std::int32_t>(tr::kMashMask));
    }
    const float balance = StruggleBalance(bendWeight);
    ActionScratch.timer1 = balance;
    // At most one layer has weight at a time: a gauge of 0.25 gives balance -0.5, so bendLayer 0.5
    // and secondLayer 0; a gauge of 0.75 gives secondLayer 0.5 and bendLayer 0.
    if (bendLayer != nullptr)
        bendLayer->weight = balance < 0.0f ? -balance : 0.0f;
    if (secondLayer != nullptr)
        secondLayer->weight = balance < 0.0f ? 0.0f : balance;
    for (std::size_t i = 0; i < kStruggleSlots; ++i)
        if (cObj* prop = struggleProps[i].Get(); prop != nullptr && !prop->IsRetired())
            ObjCommandQueue::Push(prop, et0061::kCommandLean, std::bit_cast<std::int32_t>(balance));
    motion.Update();
}

// Steps 0, 2 and 4 set up the hold, the struggle and the finish; 1, 3 and 5 run them. They are
// separate ifs, not a switch, so a set-up step runs on into the next one in the same frame. Step 3
// returns even when its time is up, so the finish starts a frame later.
void em0200::ActTearOff()
{
    const tr::cTearRow* row = em0200Shared::RowOfAction(tr::kRows, action);
    if (row == nullptr) {
        StartAction(Act::Idle);
        return;
    }
    scriptedFrame = 1;
    holdReaction = 1;
    const std::uint32_t mirror = row->side == 1 ? 2u : 0u;
    const int side = row->side;
    if (step == 0) {
        PlayBody(row->first, 0, 0.0f, mirror);
        ArmPose(row->pose[0], row->pose[0]);
        PlayHand(side, row->hand[0], row->handKind[0]);
        if (gPlayer != nullptr)
            SpawnStruggleProps(row->prop);
        SetCollisionSet(0);
        StartEffect(row->effect[0], this);
        UpdateSpawnedA();
        UpdateSpawnedB();
        RemovePlatforms();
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
        const MotFile struggle = Motions().FindMotion(row->struggle);
        if (struggle)
            motion.Play(struggle, 0.0f, 0.0f, timeScale, mirror, 0);
        // A motion that is not found leaves its layer null, which StruggleFrame skips.
        const MotFile a = Motions().FindMotion(row->layerA), b = Motions().FindMotion(row->layerB);
        bendLayer = a ? motion.AddLayer(a, 0.0f, 0) : nullptr;
        secondLayer = b ? motion.AddLayer(b, 0.0f, 0) : nullptr;
        // Without a player it stays 0, which counts as a balance of -1 and puts bendLayer at full
        // weight.
        bendWeight = 0.0f;
        ArmPose(row->pose[1], row->pose[1]);
        PlayHand(side, row->hand[1], row->handKind[1]);
        const MotFile handLayer = Motions().FindMotion(row->hand[2]);
        cMotion* hand = handMotion(side);
        handLayers[side] = hand != nullptr && handLayer ? hand->AddLayer(handLayer, 0.0f, 0) : nullptr;
        // On the motion's second handle: the finishing motion ends it.
        EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwner, row->effect[1], &timeScaleHandle, this, -1,
                                       nullptr, 0);
        if (row->sound) {
            PlaySe(tr::kStruggleCue, static_cast<int>(kOwner), 0, 0);
            struggleSound = PlaySe(tr::kStruggleCue, static_cast<int>(kOwner), 0, 0);
        }
        ActionScratch.timer0 = static_cast<float>(tr::kStruggleFrames);
        const int slot = cButtonMash::Start(tr::kStruggleFrames, 0, tr::kMashKind, tr::kMashChannel);
        ActionScratch.flagWord = slot;
        // A start that found no free slot leaves -1: no slot calls on it.
        if (static_cast<unsigned>(slot) < static_cast<unsigned>(cButtonMash::kSlots)) {
            cButtonMash::End(slot);
            cButtonMash::FlagSlot(slot);
        }
        PlayerCommand(kPlayerMashMode, 0);
        ActionScratch.value3 = 0.0f;
        step = 3;
    }
    if (step == 3) {
        StruggleFrame();
        ActionScratch.timer0 -= timeScale;
        if (ActionScratch.timer0 <= 0.0f)
            step = 4;
        else
            SetPadVibration(0, 0.2f, 0.2f, 2, 0);
        SequenceVibration();
        return;
    }
    if (step == 4) {
        PlayBody(row->finish, 0, 0.0f, mirror);
        // The layers were added for the struggle motion, which the finish has just taken over
        // from, so their pointers are dropped here.
        bendLayer = secondLayer = nullptr;
        ArmPose(row->pose[2], row->pose[2]);
        PlayHand(side, row->hand[3], row->handKind[2]);
        handLayers[side] = nullptr;
        EndStruggleProps();
        EspManager::KillByKey(row->killKey, this, 0);
        StartEffect(row->effect[2], this);
        if (row->sound && struggleSound != 0) {
            SoundStop(static_cast<std::uint32_t>(struggleSound), 3.0f);
            struggleSound = 0;
        }
        const std::int32_t damage = MashDamage(ActionScratch.value3);
        ApplyDamage(damage, 1, 1);
        RestoreFloors(1);
        // Comes after the damage and RestoreFloors so that it has the last word: if hp then stands
        // at 90000, TearOffA lifts it to 110000, while TearOffLastA, with its floor of 60000,
        // leaves it.
        hp = std::max(hp, row->floor);
        HwDebugPrint("[em0200] tear-off %c score %.1f damage %d\n", side == 0 ? 'A' : 'B',
                     static_cast<double>(ActionScratch.value3), static_cast<int>(damage));
        step = 5;
    }
    if (motion.Update() == 0) {
        SequenceVibration();
        return;
    }
    // Has to come before ArmsGone: the count must include this arm, or the second tear-off would
    // end in Recover instead of the collapse.
    TearOffArm(side);
    const bool collapse = ArmsGone() == 2;
    if (gPlayer != nullptr) {
        PlayerCommand(collapse ? kPlayerFlingByEnemy : kPlayerThrowByEnemy, collapse ? 0 : 1);
    } else if (noPlayerEndLogged == 0) {
        // Without a player the action would wait in step 5 for ever: it goes
        // on as the player's end would have.
        noPlayerEndLogged = 1;
        HwDebugPrint("[em0200] #%d tear-off ended without a player\n", static_cast<int>(serial));
    }
    if (collapse)
        StartAction(Act::CollapseStart, 1);
    else
        StartAction(Act::Recover, 5);
    SequenceVibration();
}
