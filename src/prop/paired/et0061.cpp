/*
 * Runs a paired prop through a partner's move as a step machine, one handler per action. Init
 * turns the spawn variant into an action and a motion set; Update then takes the partner's queued
 * writes and calls the handler of the current action. Each handler steps through start, hold and
 * end, leaves the hold when it is released or asked to, then hides the prop and retires it after a
 * 180-frame countdown. PostUpdate comes after Update in a frame: it poses and fades the meshes and
 * uses up the hide requests, which last one frame.
 */
#include "prop/paired/et0061.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/cModelMesh.h"
#include "obj/EspHandle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <bit>
#include <iterator>

namespace et0061_rows {

constexpr char kEm0200Pack[] = "em0200";
constexpr char kEm0090Pack[] = "em0090";
constexpr std::uint32_t kEm0200Bank = 0x20200;
constexpr int kPropUseBit = 3;
constexpr int kSets = 3;
constexpr int kSmallRoom = 0x520;
constexpr float kEffectEnd = 20.0f;

// Pairs a mesh with the bone that drives its fade. Meshes can share a bone, as 0 and 2 share 109.
constexpr FigureOps::BoneDrivenMesh kControls[] = {{0, 109}, {1, 111}, {2, 109}, {3, 110}, {4, 112},
                                                   {5, 110}, {6, 105}, {7, 106}, {8, 107}, {9, 108}};
// The two groups split meshes 0-9 of kControls without overlap, so hideA and hideB together hide
// all ten. A mesh added to kControls needs a place in one group, or no hide request reaches it.
constexpr int kGroupA[] = {0, 1, 2, 6, 7};
constexpr int kGroupB[] = {3, 4, 5, 8, 9};

struct cMotionFx {
    std::int16_t motion;
    std::int16_t effect;
};
// One grab in playing order: the start, a hold with two layers blended over it, then one of two
// ends. Variant 8 gives action 3 and set 1, so kGrab[2][1]: start 0x234 with effect 50, hold
// 0x264, layers 0x235 and 0x236, and end 0x237 or 0x239.
struct cGrabRow {
    cMotionFx start;
    std::int16_t hold, layer1, layer2;
    cMotionFx endA, endB;
};
// Actions 1-4 by set; set 0's start of actions 1 and 2 has its _0 sequence.
constexpr cGrabRow kGrab[4][kSets] = {
    {{{0x200, 10}, 0x260, 0x201, 0x202, {0x203, 11}, {0x208, 14}},
     {{0x230, 40}, 0x262, 0x231, 0x232, {0x233, 41}, {0x238, 44}},
     {{0x250, 70}, 0x261, 0x251, 0x252, {0x253, 71}, {0x258, 74}}},
    {{{0x200, 12}, 0x260, 0x201, 0x202, {0x203, 13}, {0x208, 15}},
     {{0x230, 42}, 0x262, 0x231, 0x232, {0x203, 43}, {0x238, 45}},
     {{0x250, 72}, 0x261, 0x251, 0x252, {0x203, 73}, {0x258, 75}}},
    {{{0x204, 20}, 0x263, 0x205, 0x206, {0x207, 21}, {0x209, 24}},
     {{0x234, 50}, 0x264, 0x235, 0x236, {0x237, 51}, {0x239, 54}},
     {{0x254, 80}, 0x265, 0x255, 0x256, {0x257, 81}, {0x259, 84}}},
    {{{0x204, 22}, 0x263, 0x205, 0x206, {0x207, 23}, {0x209, 25}},
     {{0x234, 52}, 0x264, 0x235, 0x236, {0x237, 53}, {0x239, 55}},
     {{0x254, 82}, 0x265, 0x255, 0x256, {0x257, 83}, {0x259, 85}}},
};

// The mash move's motions and effects by set (20x, 23x, 25x).
constexpr int kMashBase[kSets] = {0x200, 0x230, 0x250};
// First of three effects in a row per set: start, loop and end. Set 1 uses 60, 61 and 62.
constexpr int kMashEffect[kSets] = {30, 60, 90};

// The unsigned cast turns a negative parameter into a large number, so anything outside 0-2 falls
// back to set 0 and the tables are never read out of range.
unsigned SetOf(std::int32_t parameter)
{
    const auto s = static_cast<unsigned>(parameter);
    return s < static_cast<unsigned>(kSets) ? s : 0u;
}

} // namespace et0061_rows

using namespace PairedProp;

// Variant 8 gives v - 1 = 7, so action 1 + 7 / 3 = 3 and set 7 % 3 = 1. Zero, negative values and
// anything above 18 give the bare action 0, which needs no motion set.
et0061::cRole et0061::RoleOf(std::int32_t variant)
{
    const auto v = static_cast<unsigned>(variant);
    if (v < 1u || v > static_cast<unsigned>(kVariants))
        return {0, 0};
    return {1 + static_cast<int>((v - 1u) / 3u), static_cast<int>((v - 1u) % 3u)};
}

int et0061::Init()
{
    if (!ServesId(kId, objId) || (objId == kTwinId ? LoadTwinPack() : LoadPack()) == 0)
        return 0;
    // UpdateGrab adds two layers to its hold, so the prop refuses to start without layer storage.
    if (motion.AllocLayers() == 0)
        return 0;
    InitCommon();
    spareWord = 0;
    const cRole role = RoleOf(variant);
    SetAction(0, role.action, 0, role.set);
    HwDebugPrint("[et0061] action %d set %d\n", role.action, role.set);
    hideA = hideB = endA = endB = 0;
    SetMeshFlag8(0);
    flags.fetch_or(kObjFlagPaired);
    cGameProgress::SetPropUseBit(et0061_rows::kPropUseBit);
    return 1;
}

void et0061::Release()
{
    cGameObj::Release();
    // The motion bank goes last, after the base class has let go of the object.
    ReleasePairedBank();
}

void et0061::Update()
{
    using Table = ObjActionTable<et0061, kActions>;
    static constexpr Table::Handler kTable[kActions] = {&et0061::UpdateBare, &et0061::UpdateGrab, &et0061::UpdateGrab,
                                                        &et0061::UpdateGrab, &et0061::UpdateGrab, &et0061::UpdateMash,
                                                        &et0061::UpdateEm0090};
    // Draining first lets a lean or an end request act in the handler of this same frame.
    ObjCommandQueue::DrainInto(*this);
    ReadTimeScale();
    // Cleared each frame, so it stays set only while UpdateBare's hold keeps finding a high speed;
    // MapSoundIndex reads it.
    fastHold = 0;
    RunPairedAction<et0061, kActions>(*this, kTable);
}

void et0061::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandLean)
        lean = std::bit_cast<float>(value);
    else if (command == kCommandEndA)
        endA = value;
    else if (command == kCommandHideB)
        hideB = value;
}

// Hides the prop at once but keeps the object alive; CountdownStep does the retiring once the
// given frames have passed.
void et0061::FadeOut(float frames)
{
    motionEffects.effectC.EndAll(30.0f, 0);
    Deactivate();
    countdown = frames;
}

// Returns false while the countdown runs. At its end the step moves to a number no case handles,
// so the handler has nothing left to do and Retire is called once.
bool et0061::CountdownStep(int next)
{
    if (!RunCountdown())
        return false;
    step = next;
    Retire();
    return true;
}

// Plays no motion of its own: it only advances what is already playing and moves on when that
// reports its end. Odd steps wait and even steps set up the next part, up to the fade in step 8.
void et0061::UpdateBare()
{
    if (step == 5 && HoldReleased())
        step = 6;
    switch (step) {
    case 0:
        soundPart = 7;
        step = 1;
        [[fallthrough]];
    case 1:
    case 3:
    case 7:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        // Moving to step 3 before the update lets a motion that ends on this very frame skip
        // straight to step 4.
        step = 3;
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        soundPart = 0;
        step = 5;
        break;
    case 5: {
        CoupleHoldSpeed();
        const cPairedPropWords* w = PairedPropWords();
        // A partner speed above 1.5 makes MapSoundIndex swap sound 2 for sound 5.
        if (gPlayer != nullptr && w != nullptr && w->MotionSpeedFactor > kFastHold)
            fastHold = 1;
        motion.Update();
        break;
    }
    case 6:
        step = 7;
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        FadeOut(kFadeOut);
        step = 9;
        break;
    case 9: CountdownStep(10); break;
    default: return;
    }
    if (motion.seq.TestFlagA(2) != 0)
        EspManager::EndByKey(10.0f, 0, this, 0);
    if (motion.seq.TestFlagA(4) != 0)
        EspManager::EndByKey(10.0f, 1, this, 0);
}

// Serves actions 1 to 4, which differ only in their kGrab row, their start flags and the sequence
// used at the start.
void et0061::UpdateGrab()
{
    using namespace et0061_rows;
    const auto a = static_cast<unsigned>(action - 1);
    const cGrabRow& row = kGrab[a < 4u ? a : 0u][SetOf(parameter)];
    const std::uint32_t startFlags = action == 2 || action == 4 ? 2u : 0u;
    // The partner's requests before the player's word: A, then B.
    if (step == 3) {
        // Checked before the switch, so an end motion starts in the frame of its request. A wins
        // over B, and both win over the player's word. endA and endB are not cleared here, so a
        // request that comes during the start waits and ends the hold as soon as step 3 is
        // reached.
        const cPairedPropWords* w = PairedPropWords();
        if (endA != 0)
            step = 4;
        else if (endB != 0)
            step = 6;
        else if (gPlayer != nullptr && w != nullptr && w->PairedActionActive == 0)
            step = 4;
    }
    switch (step) {
    case 0: {
        const int seq = SetOf(parameter) == 0 && (action == 1 || action == 2) ? 0 : -1;
        PlayPartnerMotion(kEm0200Pack, row.start.motion, seq, 0.0f, startFlags);
        StartEffect(&motionEffects.effectC, row.start.effect);
        motion.SetEffectFadeFrames(kEffectEnd);
        step = 1;
        break;
    }
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPartnerMotion(kEm0200Pack, row.hold, -1, 0.0f, 0x40u | startFlags);
        layer1 = motion.AddLayer(PartnerMotion(kEm0200Pack, row.layer1), 0.0f, 0);
        layer2 = motion.AddLayer(PartnerMotion(kEm0200Pack, row.layer2), 0.0f, 0);
        // Starts with the first layer at full weight until the partner sends a lean.
        lean = -1.0f;
        step = 3;
        break;
    // The sign of lean picks the layer and its size is the weight: -0.25 gives layer1 0.25 and
    // layer2 0, while 0.5 gives layer1 0 and layer2 0.5.
    case 3:
        if (layer1 != nullptr)
            layer1->weight = lean < 0.0f ? -lean : 0.0f;
        if (layer2 != nullptr)
            layer2->weight = lean < 0.0f ? 0.0f : lean;
        motion.Update();
        break;
    case 4:
    case 6: {
        const cMotionFx& end = step == 4 ? row.endA : row.endB;
        // These pointers belong to the hold that ends here; clearing them keeps later code from
        // setting weights through them.
        layer1 = layer2 = nullptr;
        PlayPartnerMotion(kEm0200Pack, end.motion, -1, 0.0f, startFlags);
        StartEffect(nullptr, end.effect);
        // Step 4 goes to 5 and step 6 to 7, which share one wait; an end motion that finishes at
        // once goes straight to the fade.
        ++step;
        if (motion.Update() != 0)
            step = 8;
        break;
    }
    case 5:
    case 7:
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        FadeOut(kFadeOut);
        step = 9;
        [[fallthrough]];
    case 9: CountdownStep(10); break;
    default: break;
    }
}

// Motions are the set's base plus 0xa, 0xb and 0xc: set 1 plays 0x23a, loops 0x23b and ends with
// 0x23c. Only end request A or the player's word leaves the loop; endB is not read.
void et0061::UpdateMash()
{
    using namespace et0061_rows;
    const unsigned set = SetOf(parameter);
    const int base = kMashBase[set];
    const int effect = kMashEffect[set];
    if (step == 3) {
        const cPairedPropWords* w = PairedPropWords();
        if (endA != 0 || (gPlayer != nullptr && w != nullptr && w->PairedActionActive == 0))
            step = 4;
    }
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm0200Pack, base + 0xa, -1);
        StartEffect(&motionEffects.effectC, effect);
        motion.SetEffectFadeFrames(kEffectEnd);
        vibration = 0;
        step = 1;
        [[fallthrough]];
    case 1:
    case 5:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        PlayPartnerMotion(kEm0200Pack, base + 0xb, 0, 0.0f, 0x40);
        step = 3;
        // Preset so that the first loop frame starts the loop effect. After that the effect starts
        // again in the frame following each wrap of the motion.
        loopRestart = 1;
        break;
    case 3:
        if (loopRestart != 0)
            StartEffect(&motionEffects.effectB, effect + 1);
        loopRestart = motion.Update() != 0 ? 1 : 0;
        break;
    case 4:
        PlayPartnerMotion(kEm0200Pack, base + 0xc, 0);
        StartEffect(&motionEffects.effectA, effect + 2);
        step = 5;
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        FadeOut(kFadeOut);
        step = 7;
        break;
    case 7: CountdownStep(8); break;
    default: return;
    }
    if (motion.seq.TestFlagA(2) != 0) {
        StartOwnerEffect(nullptr, kEm0200Bank, 91);
        vibration = 7;
    }
    if (motion.seq.TestFlagA(4) != 0) {
        StartOwnerEffect(nullptr, kEm0200Bank, 89);
        vibration = 7;
    }
    // Either sequence flag asks for seven frames of vibration, this one included. A new flag sets
    // the count back to seven and does not add to it.
    if (vibration > 0) {
        --vibration;
        SetPadVibration(0, 1.0f, 1.0f, 2, 0);
    }
}

void et0061::UpdateEm0090()
{
    using namespace et0061_rows;
    const int set = static_cast<int>(SetOf(parameter));
    const bool small = ObjSetManager::AreaRoom() == kSmallRoom;
    const cPairedPropWords* w = PairedPropWords();
    if (gPlayer != nullptr && w != nullptr) {
        // PairedActionActive is looked at only in step 5, so a loop about to replay in step 4 is
        // started first. PairedActionEnd cuts in at both steps.
        if (step == 5 && w->PairedActionActive == 0)
            step = 6;
        if ((step == 4 || step == 5) && w->PairedActionEnd == 1)
            step = 6;
    }
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm0090Pack, 0x300 + set, -1);
        motion.SetEffectFadeFrames(kEffectEnd);
        step = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 1:
    case 3:
    case 7:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        PlayPartnerMotion(kEm0090Pack, 0x303 + set, 0);
        if (small) {
            // Multiplies the current scale, so it must run once only; a second pass would leave
            // 0.16 of the size. Step 2 is never entered again, unlike the loop of steps 4 and 5.
            Scale() = D3DXVECTOR4(Scale().x * 0.4f, Scale().y * 0.4f, Scale().z * 0.4f, Scale().w * 0.4f);
            StartEffect(&motionEffects.effectC, 110, 5 + set);
        } else {
            StartEffect(&motionEffects.effectC, 100, 5 + set);
        }
        step = 3;
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayPartnerMotion(kEm0090Pack, 0x306 + set, -1, 0.0f, 0x40);
        StartEffect(&motionEffects.effectB, small ? 111 : 101, 5 + set);
        step = 5;
        break;
    case 5:
        // The end of the loop motion goes back to step 4, which replays it and starts its effect
        // anew.
        if (motion.Update() != 0)
            step = 4;
        break;
    case 6:
        PlayPartnerMotion(kEm0090Pack, 0x309 + set, -1);
        StartEffect(nullptr, small ? 112 : 102, 5 + set);
        step = 7;
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        FadeOut(kFadeOut);
        step = 9;
        break;
    case 9: CountdownStep(10); break;
    default: break;
    }
}

void et0061::PostUpdate()
{
    if (IsActive() != 0) {
        UpdateMatrices();
        expression.Update();
        UpdateBoneFade(et0061_rows::kControls, static_cast<int>(std::size(et0061_rows::kControls)));
        auto hide = [this](const int* meshes, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                if (cModelMesh* mesh = GetMesh(meshes[i]))
                    mesh->SetFlags(1, 0);
        };
        if (hideA != 0)
            hide(et0061_rows::kGroupA, std::size(et0061_rows::kGroupA));
        if (hideB != 0)
            hide(et0061_rows::kGroupB, std::size(et0061_rows::kGroupB));
    }
    // Cleared even when the prop is inactive, so an old request cannot hide meshes later. The
    // partner must ask again for each frame.
    hideA = hideB = 0;
}

// Picks the part a sound plays from and may change its index. Every call resets soundPart first,
// which also replaces the value UpdateBare chose.
int et0061::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    soundPart = 0;
    const std::uint32_t owner = table != nullptr ? table->ownerId : 0;
    if (owner == et0061_rows::kEm0200Bank) {
        if (index == 103)
            soundPart = 27;
        else if (index == 104)
            soundPart = 1;
    } else if (owner == kId) {
        if (index == 0) {
            const D3DXVECTOR4 z = ForwardOf(*this);
            // Played here at a point 5 units ahead of the prop: from the origin, facing +z, that
            // is (0, 0, 5). The -1 stands in for an index because the sound has already been
            // started.
            const D3DXVECTOR4 at(Position().x + 5.0f * z.x, Position().y + 5.0f * z.y, Position().z + 5.0f * z.z, 1.0f);
            PlaySeAtPos(at, 0, static_cast<int>(kId), 0, 0);
            return -1;
        }
        if (index == 2 && fastHold != 0)
            return 5;
    }
    return index;
}

// The id test turns away other objects before the cast, and dynamic_cast still gives null if an
// object with a matching id is of another class.
et0061* AsEt0061(cObj* object)
{
    if (object == nullptr || (object->objId != et0061::kId && object->objId != et0061::kTwinId))
        return nullptr;
    return dynamic_cast<et0061*>(object);
}
