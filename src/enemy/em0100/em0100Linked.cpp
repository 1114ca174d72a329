// em0100's sequences played with the player (52-56): the two head severs,
// the strikes on the staggered boss and the final blow. The motions are
// authored for the boss at the world origin; the player's link signal
// moves the steps on (the Checks in em0100Decide.cpp), its struggle weight
// blends the struggle layer. The heads take their motions, wounds and
// break through their queues.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm0136.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"

#include <algorithm>

namespace em0100Linked {

// Passed as PlayBody's flag word for the head A actions (52 and 54), so that one set of body
// motion numbers serves both sides. The head B actions pass 0.
constexpr std::uint32_t kMirrored = 0x2;
constexpr int kCueA = 62, kCueB = 97;
constexpr int kSeverDamage = 2500;
constexpr float kStrongArmedTime = 5400.0f;
constexpr std::uint32_t kPropOwner = 0x60066;
constexpr int kPropEffect = 6;

// A head sever's table (52 head A, 53 head B).
struct cSever {
    // The row is the even step number halved, so step 8 reads row 4. Column 0 is head A's motion
    // and column 1 head B's.
    int heads[7][2]; // steps 0, 2, 4, 6, 8, 10, 12
    int struggler;   // 0 head A, 1 head B
    int key, severEffect;
    std::uint32_t newObject;
    // These three belong to the separate falling copy made in step 12, not to the boss's own head.
    int fallingMotion, fallingEffect, fallingSub;
    // First of eight consecutive variants, so 37 covers 37 to 44 and 45 covers 45 to 52. The two
    // ranges must not overlap if each head is to keep its own shards.
    int firstShard;
    int em0104Motion;
    int lastHeads[2];
};

constexpr cSever kSevers[2] = {
    {{{71, 79}, {72, 80}, {73, 81}, {74, 82}, {75, 83}, {76, 84}, {0, 85}}, 0, 2, 31, 0x20102, 77, 31, 2, 37, 24,
     {78, 86}},
    {{{87, 95}, {88, 96}, {89, 97}, {90, 98}, {91, 99}, {92, 100}, {93, 1}}, 1, 3, 32, 0x20103, 101, 32, 3, 45, 25,
     {94, 102}},
};

// Null when there is no player view or the view has no paired hold, so callers test the result on
// each use and do not keep it between frames.
cPlayerPairedHold* Hold()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

} // namespace em0100Linked

namespace lk = em0100Linked;

// The falling head and the final blow's prop are made through this pointer, so it can be
// redirected for those two. SpawnShards calls ObjManager::Create directly and is not affected.
cObj* (*em0100::makeObject)(std::uint32_t, const ObjSpawnInfo*, int) = &ObjManager::Create;

// Actions outside the range from kActHeadGrabA to kActFinalBlow go to the base class, which means
// the linked action numbers must stay contiguous. A nonzero startStep skips step 0 of the action,
// and with it the placement at the origin and the first motions.
void em0100::EnterPairedAction(int n, int startStep)
{
    if (n < kActHeadGrabA || n > kActFinalBlow) {
        cCatalogueObj<cEnemyObj>::EnterPairedAction(n, startStep);
        return;
    }
    firstFrame = 1;
    strongArmed = 1;
    strongCooldown = 0.0f;
    SetAction(kModeNormal, n, startStep, 0);
}

// Runs at the top of each linked action on every frame. With kFlagBackground cleared FollowGround
// returns early, and with pushEnable at 0 UpdatePushMove does nothing, so neither gravity nor
// ground snapping can pull the boss off the spot the paired motion needs.
void em0100::LinkedFrameWords(bool armour)
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    firstFrame = 1;
    grabWord = 1;
    pushEnable = 0;
    fadeOverride = 1;
    if (armour)
        HoldArmour();
    else
        clothReset = 1;
}

// previousPosition moves along with the position, because FollowGround compares the two and would
// otherwise read the jump to the origin as a rise or a fall. The inverse rotation is rebuilt last,
// since it has to match the new matrix. The w of the angles is kept.
void em0100::PlaceAtOrigin()
{
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    previousPosition = origin;
    Position() = origin;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
}

// Without a hold or a player aimValue keeps its last value. The result of Update is ignored on
// purpose of the step design: a struggle step does not end with its motion but waits for step to
// be changed from outside this function.
void em0100::StruggleFrame()
{
    if (const cPlayerPairedHold* hold = lk::Hold(); hold != nullptr && gPlayer != nullptr)
        aimValue = hold->blendLayerWeight;
    if (layerA != nullptr)
        layerA->weight = aimValue;
    motion.Update();
}

// Returns 1 when the strike is over, and that test comes first, so the closing frame deals no
// damage. Before that, the hold's linkDamage is applied on each frame where flag 6 reads nonzero,
// with no latch here. Without a hold the strike plays on harmlessly.
int em0100::StrikeWindow(bool endOnFlag2)
{
    if (motion.Update() != 0 || (endOnFlag2 && SeqFlag(2) != 0))
        return 1;
    if (SeqFlag(6) != 0 && gPlayer != nullptr)
        if (const cPlayerPairedHold* hold = lk::Hold())
            ApplyDamage(hold->linkDamage, 1, 1);
    return 0;
}

// 52 (head A, mirrored) and 53 (head B).
void em0100::ActLinkedSever()
{
    // Only kActHeadGrabA picks row 0; any other action running this code gets head B's row and the
    // unmirrored motions.
    const lk::cSever& t = lk::kSevers[action == kActHeadGrabA ? 0 : 1];
    const std::uint32_t mirror = action == kActHeadGrabA ? lk::kMirrored : 0u;
    LinkedFrameWords(true);
    auto heads = [&](int row) { HeadMotions(t.heads[row][0], t.heads[row][1], false); };
    // Starts a struggle with its layer at weight 0. The caller falls through to StruggleFrame in
    // the same frame, which replaces that 0 with the hold's weight if there is a hold.
    auto struggleStart = [&](int number, int layer, int row) {
        PlayBody(number, 0, 0.0f, mirror);
        if (const MotFile l = Motions().FindMotion(layer))
            layerA = motion.AddLayer(l, 0.0f, 0);
        aimValue = 0.0f;
        PlaySe(lk::kCueA, static_cast<int>(kOwner), 1, 0);
        PlaySe(lk::kCueB, static_cast<int>(kOwner), 1, 0);
        heads(row);
    };
    // Even steps set up a motion and fall through to the odd step that runs it, so a new motion is
    // updated in the frame it starts. Steps 1, 5, 9 and 13 move on when their motion ends; steps
    // 3, 7 and 11 stay until the link signal.
    switch (step) {
    case 0:
        PlaceAtOrigin();
        PlayBody(0x300, 0, 0.0f, mirror);
        heads(0);
        PartMotion(kPartEm0104, 0);
        BodyEffect(nullptr, 35, this, 0);
        workCounter[1] = 1;
        ClearDebrisSequence();
        roomMessage = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            break;
        }
        // workCounter[1] was set to 1 in step 0 and is cleared here, so the first wound command is
        // queued once even if the flag stays up for several frames.
        if (SeqFlag(6) != 0 && workCounter[1] != 0) {
            workCounter[1] = 0;
            if (em0102* h = Head(t.struggler))
                ObjCommandQueue::Push(h, em0102::kCommandWound, 1);
        }
        if (SeqFlag(2) != 0) {
            if (gPlayer != nullptr)
                ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
            if (SlowMotionManager::IsRunning() != 0)
                SlowMotionManager::Stop(1, 0x7fffffff, 0);
        }
        // The opening cut deals a fixed 2500, while the later strikes take their damage from the
        // hold through StrikeWindow.
        if (SeqFlag(4) != 0)
            ApplyDamage(lk::kSeverDamage, 1, 1);
        break;
    case 2: struggleStart(0x301, 0x302, 1); step = 3; [[fallthrough]];
    case 3: StruggleFrame(); break;
    case 4:
        PlayBody(0x303, 0, 0.0f, mirror);
        heads(2);
        BodyEffect(nullptr, 36, this, 0);
        step = 5;
        [[fallthrough]];
    case 5:
        if (StrikeWindow(false) != 0)
            step = 6;
        break;
    case 6: struggleStart(0x305, 0x306, 3); step = 7; [[fallthrough]];
    case 7: StruggleFrame(); break;
    case 8:
        PlayBody(0x307, 0, 0.0f, mirror);
        heads(4);
        BodyEffect(nullptr, 37, this, 0);
        step = 9;
        [[fallthrough]];
    case 9:
        if (StrikeWindow(false) != 0)
            step = 10;
        break;
    case 10: struggleStart(0x309, 0x30a, 5); step = 11; [[fallthrough]];
    case 11: StruggleFrame(); break;
    // The braces give severed and spawn their own scope; without them the later case labels would
    // jump past their initialisation, which C++ does not allow.
    case 12: {
        PlayBody(0x30b, 0, 0.0f, mirror);
        heads(6);
        em0102* severed = Head(t.struggler);
        if (severed != nullptr)
            ObjCommandQueue::Push(severed, em0102::kCommandWound, 2);
        EspManager::KillByKey(t.key, this, 0);
        BodyEffect(&motionEffects.effectA, t.severEffect, this, 0);
        if (severed != nullptr)
            ObjCommandQueue::Push(severed, em0102::kCommandBreak, 1);
        // The falling copy of the head, made whether or not it was broken
        // before.
        ObjSpawnInfo spawn;
        spawn.spawnWordA = 1;
        // The kFlagGameObj test must come before the cast, as makeObject returns a plain cObj. If
        // nothing usable is made, the sever still goes on with the shards and the strike.
        if (cObj* o = makeObject(t.newObject, &spawn, -1);
            o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
            auto* copy = static_cast<cGameObj*>(o);
            copy->AttachToBone(this, 1);
            ObjCommandQueue::Push(copy, em0102::kCommandWound, 2);
            ObjCommandQueue::Push(copy, em0102::kCommandMotion, t.fallingMotion);
            BodyEffect(&motionEffects.effectA, t.fallingEffect, copy, t.fallingSub);
            fallingHead.Set(copy);
        }
        SpawnShards(t.firstShard);
        step = 13;
        [[fallthrough]];
    }
    case 13:
        if (StrikeWindow(false) != 0)
            step = 14;
        break;
    case 14:
        PlayBody(0x102, 0, 0.0f, mirror);
        PartMotion(kPartEm0104, t.em0104Motion);
        for (int i = 0; i < 2; ++i)
            if (const em0102* h = Head(i))
                HeadMotion(i, h->broken != 0 ? 0 : t.lastHeads[i], false);
        strongArmedTime = lk::kStrongArmedTime;
        EspManager::CallEffectOnObject(kOwner, 47, &timeScaleHandle, this, -1, nullptr, 0);
        step = 15;
        [[fallthrough]];
    case 15: {
        const bool ended = motion.Update() != 0;
        if (!ended) {
            // The first use of root motion in this action. Until here the boss stays at the origin
            // the motions were authored for.
            motion.ApplyRootMotion(1.0f, 1.0f);
            break;
        }
        const em0102* a = Head(0);
        const em0102* b = Head(1);
        // Both heads must exist and be broken for the raise. A missing head counts as not broken,
        // and the boss then goes to the strong attack with its stagger damage cleared.
        if (a != nullptr && b != nullptr && a->broken != 0 && b->broken != 0) {
            StartAction(kActRaise);
        } else {
            staggerDamage = 0;
            StartAction(kActStrongAttack, 1);
        }
        break;
    }
    default: break;
    }
    // These two calls follow the switch on every frame, including the one that starts the next
    // action, so the cases leave with break; a return would skip them.
    ShareAimValue(false);
    ObjRumbleOnSeqFlags(*this, kLinkedRumble, true);
}

// 54 (head A side, mirrored) and 55 (head B side).
void em0100::ActLinkedStrike()
{
    const bool a = action == kActStaggerGrabA;
    const std::uint32_t mirror = a ? lk::kMirrored : 0u;
    LinkedFrameWords(true);
    // Steps 0 to 3 reuse the third struggle and strike of the head sever: the same body motions
    // 305 to 307 and the head numbers of rows 3 and 4 in kSevers. A change to those numbers there
    // has to be repeated here.
    switch (step) {
    case 0:
        PlaceAtOrigin();
        PlayBody(0x305, 0, 0.0f, mirror);
        if (const MotFile l = Motions().FindMotion(0x306))
            layerA = motion.AddLayer(l, 0.0f, 0);
        aimValue = 0.0f;
        HeadMotions(a ? 74 : 90, a ? 82 : 98, false);
        PartMotion(kPartEm0101, 0);
        PlaySe(lk::kCueA, static_cast<int>(kOwner), 1, 0);
        PlaySe(lk::kCueB, static_cast<int>(kOwner), 1, 0);
        step = 1;
        [[fallthrough]];
    case 1: StruggleFrame(); break;
    case 2:
        PlayBody(0x307, 0, 0.0f, mirror);
        HeadMotions(a ? 75 : 91, a ? 83 : 99, false);
        BodyEffect(nullptr, 37, this, 255);
        step = 3;
        [[fallthrough]];
    case 3:
        // Unlike in the sever, flag 2 may end this strike before its motion is over.
        if (StrikeWindow(true) != 0)
            step = 4;
        break;
    case 4:
        PlayBody(0x103, 0, 0.0f, mirror);
        PartMotion(kPartEm0104, a ? 26 : 27);
        for (int i = 0; i < 2; ++i)
            if (const em0102* h = Head(i))
                HeadMotion(i, h->broken != 0 ? 0 : (a ? 103 : 105) + i, false);
        EspManager::CallEffectOnObject(kOwner, 48, &timeScaleHandle, this, -1, nullptr, 0);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            groundTime = 0.0f;
            StartAction(kActGroundIdle);
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    default: break;
    }
    ShareAimValue(false);
    ObjRumbleOnSeqFlags(*this, kLinkedRumble, true);
}

// 56: ten steps, hp 0 at 314's start, the defeated word at its end.
void em0100::ActFinalBlow()
{
    LinkedFrameWords(false);
    // Only raises step; the following even step sets up its motion on the next call, not in this
    // one.
    auto next = [this] {
        if (motion.Update() != 0)
            ++step;
    };
    switch (step) {
    case 0:
        PlaceAtOrigin();
        PlayBody(0x310, 0, 0.0f);
        HeadMotions(87, 95, false);
        PartMotion(kPartEm0104, 33);
        EspManager::CallEffectOnObject(kOwner, 75, &timeScaleHandle, this, -1, nullptr, 0);
        if (gPlayer != nullptr) {
            cPlayerView* view = MainPlayerView();
            ObjSpawnInfo spawn;
            spawn.position = Position();
            spawn.rotation = RotationMatrix();
            // Spawn word 1 is the prop's spawn variant: its em0100 action.
            spawn.spawnWordA = 1;
            spawn.variant = 1;
            // The view may map the prop to another object id; without a view the plain id is used.
            // The failure message below is printed only the first time, counted by propLogged.
            const std::uint32_t id = view != nullptr ? view->MapPropObjectId(lk::kPropOwner) : lk::kPropOwner;
            if (makeObject(id, &spawn, -1) != nullptr)
                HwDebugPrint("[em0100] final blow prop %x made\n", id);
            else if (propLogged++ == 0)
                HwDebugPrint("[em0100] final blow prop %x not made\n", id);
        }
        if (cObj* an = anchor.Get(); an != nullptr && !an->IsRetired())
            ObjCommandQueue::Push(an, gm0136::kCommandStep, 2);
        step = 1;
        [[fallthrough]];
    case 1: next(); break;
    case 2:
        PlayBody(0x311, -1, 0.0f);
        PartMotion(kPartEm0104, 34);
        // The handle is cleared after the weapon is retired, so that later reads of this part do
        // not find the retired object.
        if (cObj* held = parts[kPartWeapon].Get()) {
            held->Deactivate();
            held->Retire();
            parts[kPartWeapon].Clear();
        }
        step = 3;
        [[fallthrough]];
    case 3: next(); break;
    case 4:
        PlayBody(0x312, -1, 0.0f);
        PartMotion(kPartEm0104, 35);
        step = 5;
        [[fallthrough]];
    case 5: next(); break;
    case 6:
        PlayBody(0x313, -1, 0.0f);
        PartMotion(kPartEm0104, 36);
        step = 7;
        [[fallthrough]];
    case 7: next(); break;
    case 8:
        PlayBody(0x314, 0, 0.0f);
        PartMotion(kPartEm0104, 37);
        if (cObj* e0101 = parts[kPartEm0101].Get(); e0101 != nullptr && !e0101->IsRetired())
            EspManager::CallEffectOnObjectSub(lk::kPropOwner, lk::kPropEffect, 1, &timeScaleHandle, e0101,
                                              static_cast<int>(0x80000000u), nullptr, 0);
        // hp is already 0 through the whole of motion 314, while defeated is set only when it
        // ends. Code that asks whether the fight is over should not treat the two as the same
        // moment.
        hp = 0;
        ReportHpThresholds();
        step = 9;
        [[fallthrough]];
    case 9:
        // Step 9 has no successor and goes on updating, so the test of defeated keeps the word and
        // the message to a single time.
        if (motion.Update() != 0 && defeated == 0) {
            defeated = 1;
            HwDebugPrint("[em0100] defeated by the final blow\n");
        }
        break;
    default: break;
    }
}

// All eight shards start at the boss's own position and rotation and differ only in their variant.
void em0100::SpawnShards(int firstVariant)
{
    for (int v = firstVariant; v < firstVariant + 8; ++v) {
        ObjSpawnInfo spawn;
        spawn.position = Position();
        spawn.angles[1] = Angles().y;
        spawn.rotation = RotationMatrix();
        spawn.variant = v;
        ObjManager::Create(0x60020, &spawn, -1);
    }
}
