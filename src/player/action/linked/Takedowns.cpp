// The paired takedowns with spawned props: em0040's stick struggle (301),
// em0050's (302) and em0080's (306). The player finds a clear spot beside the enemy, the props are
// made on the player's transform, all play one paired motion and the
// player blends into its first pose; a mash in the middle decides the
// damage, and the camera path is picked by lines of sight.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "effectobj/et0024Family.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/cLinkedPartnerOps.h"
#include "player/action/PairedMot.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace takedowns {

constexpr std::uint32_t kEnemyKind = 0x20000;
constexpr float kTakedownGuard = 3.0f;
constexpr int kPropBone = 1025;
// The opening pairs the enemy with 0.1; the later paired motions of 306 pass 1.0 instead.
constexpr float kOpenBlend = 0.1f, kPlacedBlend = 1.0f;
constexpr float kBlendWeight = 0.1f, kBlendStep = 0.01f;
constexpr int kEffectHandle = 2;
// Work words: the prompt slot, the level, its tracking, the camera path
// and 306's second path.
constexpr int kSlot = 0, kLevel = 1, kTracking = 3, kPath = 4, kSidePath = 5;
constexpr int kMashFrames = 180, kMashChannel = 10;
constexpr std::int32_t kMashDamage = 500;
constexpr std::int32_t kDamageStep = 500;

// 301
constexpr char kEm0040Pack[] = "em004f.dat";
constexpr int kEm0040Open = 0x740, kEm0040FirstBase = 0x741, kEm0040FirstLayer = 0x742, kEm0040Turn = 0x743,
              kEm0040SecondBase = 0x744, kEm0040SecondLayer = 0x745, kEm0040Blow = 0x746;
constexpr std::uint32_t kEm0040Prop = 0x6002c;
constexpr std::uint32_t kEm0040Bank = 0x20040, kPlayerBank = 0x10000;
// kStickSlot is an index into actInt, not a slot number. It shares word 1 with kLevel, which works
// because 301 does not track a level and keeps its progress in two float gauges.
constexpr int kEm0040Camera = 23, kStickPromptKind = 5, kStickSlot = 1;
constexpr int kStickFrames = 270;
// The 270-frame budget is split at 150: the first stick phase uses 270 down to 150, the second 150
// down to 0.
constexpr float kStickSecondPhase = 150.0f, kRiseDelay = 26.0f, kRiseShare = 0.1f, kDropSpeed = -20.0f;
constexpr std::uint32_t kStickMask = 128;
constexpr float kEm0040Place[4] = {-1.0f, 3.0f, 5.0f, 1.0f};
// Indices into actFloat, next to the budget in word 0. Word 2 also holds the rise delay during
// steps 0 and 1, so step 2 has to clear it before it can serve as a gauge.
constexpr int kGaugeA = 2, kGaugeB = 3;
// The damage by the mean gauge: 500, then each strictly passed bound.
struct cStickBound {
    float above;
    std::int32_t damage;
};
// Keep the bounds in ascending order: the loop in step 7 runs through the whole table and the last
// passed bound wins. A mean of 0.5 passes 0.2 and 0.4 and gives 1500; a mean of exactly 0.2 passes
// none and stays at 500.
constexpr cStickBound kStickBounds[] = {{0.2f, 1000}, {0.4f, 1500}, {0.6f, 2000}, {0.8f, 2500}, {0.9f, 3000}};

// 302
constexpr char kEm0050Pack[] = "em005f.dat";
constexpr int kEm0050Open = 0x590, kEm0050Mash = 0x591, kEm0050Blow = 0x592;
constexpr std::uint32_t kEm0050Prop = 0x60029;
constexpr std::uint32_t kEm0050Bank = 0x20050;
constexpr int kEm0050Camera = 24, kEm0050PromptKind = 1, kEm0050Needed = 10;
// With two extra levels at 500 each, the cap is reached at level 10: (10 + 2) * 500 = 6000.
constexpr std::int32_t kEm0050MaxDamage = 6000;
constexpr float kEm0050Place[4] = {-1.5f, 1.0f, 4.0f, 1.2f};
// Smaller than the 1.2 radius of the first search, so a spot too tight for that one can still be
// accepted.
constexpr float kEm0050Retry = 0.8f;
// The sight lines of its camera paths 0 and 1 (else path 2).
const D3DXVECTOR4 kEm0050Near[] = {
    {-3.4f, 1.0f, 0.2f, 1.0f},  {-3.6f, 1.0f, 1.6f, 1.0f},  {-4.5f, 1.0f, 0.0f, 1.0f},  {-4.5f, 1.0f, 1.0f, 1.0f},
    {-4.5f, 1.0f, 2.0f, 1.0f},  {-4.5f, 1.0f, 3.0f, 1.0f},  {-4.5f, 1.0f, -0.5f, 1.0f}, {-4.5f, 1.0f, -1.0f, 1.0f},
    {-4.5f, 1.0f, -1.5f, 1.0f}, {-4.5f, 1.0f, -2.0f, 1.0f}, {-4.5f, 1.0f, -2.5f, 1.0f}, {-4.5f, 1.0f, -3.2f, 1.0f},
};
const D3DXVECTOR4 kEm0050Far[] = {{3.0f, 1.0f, 5.8f, 1.0f}, {3.1f, 1.0f, 6.5f, 1.0f}, {3.0f, 1.0f, 7.7f, 1.0f}};

// 306
constexpr char kEm0080Pack[] = "em008f.dat";
constexpr int kEm0080Open = 0x619, kEm0080First = 0x61a, kEm0080Second = 0x61b, kEm0080Mash = 0x61c,
              kEm0080Layer = 0x61d, kEm0080Blow = 0x61e;
constexpr std::uint32_t kEm0080PropA = 0x6002a, kEm0080PropB = 0x6002b;
constexpr std::uint32_t kEm0080Id = 0x20080, kEm0080Bank = 0x20080;
constexpr int kEm0080Camera = 25, kEm0080PromptKind = 2, kEm0080Needed = 9;
// With one extra level at 500 each, the cap is reached at level 7: (7 + 1) * 500 = 4000.
constexpr std::int32_t kEm0080MaxDamage = 4000;
constexpr float kEm0080Place[4] = {-1.0f, 3.0f, 5.0f, 1.0f};
constexpr std::uint32_t kEm0080MashMask = 64;
const D3DXVECTOR4 kEm0080Right[] = {
    {0.4f, 1.0f, 4.0f, 1.0f}, {1.6f, 1.0f, 7.5f, 1.0f}, {1.0f, 1.0f, 7.5f, 1.0f}, {2.5f, 1.0f, 3.3f, 1.0f}};
// The same four points as kEm0080Right with x negated; a change to one table needs the mirrored
// change in the other.
const D3DXVECTOR4 kEm0080Left[] = {
    {-0.4f, 1.0f, 4.0f, 1.0f}, {-1.6f, 1.0f, 7.5f, 1.0f}, {-1.0f, 1.0f, 7.5f, 1.0f}, {-2.5f, 1.0f, 3.3f, 1.0f}};
// Step 5's path by the side word: 1-5 give 2, 4, 1, 3, 5; others 0.
constexpr int kSidePaths[] = {0, 2, 4, 1, 3, 5};

// Looks up just the motion file of a pack entry. The sequence pointer and size that the lookup
// also writes are dropped here.
MotFile TakedownMot(const char* pack, int number)
{
    const void* seq = nullptr;
    std::uint32_t size = 0;
    return player_paired::FindPackMotion(pack, number, nullptr, nullptr, &seq, &size);
}

} // namespace takedowns

// ---- the shared parts

void pl0000::EndLinkedExtras()
{
    using namespace takedowns;
    // Cleanup shared by the three takedowns, run on their normal end before the action is changed.
    // The flags and slots are cleared as they are handled, so a second call finds nothing left to
    // undo.
    linkExitAction = -1;
    // The loop variable is a reference to the pointer, so setting it to null empties the slot
    // itself. A prop that has already retired is not retired again, but its slot is still cleared.
    for (cObj*& o : linkPropSlots) {
        if (o != nullptr && !o->IsRetired())
            o->Retire();
        o = nullptr;
    }
    if (linkEnemiesOff != 0) {
        linkEnemiesOff = 0;
        ObjManager::SetKindDisabled(kEnemyKind, 0);
    }
    if (linkMusicOn != 0) {
        linkMusicOn = 0;
        SoundEndSpecialBgm();
    }
}

// Each takedown calls this first on every update, whatever its step, so the blocks, the frame
// requests and the camera mode are renewed for as long as the action runs.
void pl0000::TakedownPrologue(int cameraMode)
{
    using namespace takedowns;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep |
                  kLinkCostume | kLinkHandPose | kLinkAuxMove,
              kTakedownGuard);
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    frame.auxMoveFlag = 0;
    CameraManager::MainCamera().RequestMode(cameraMode);
    SetLinkedExit();
}

// The camera path k drives the camera through its pair of bones 2k.
void pl0000::SetCameraPath(int path)
{
    // Path 2 gives track base 4, for example, and path 5 gives 10. The value is narrowed to a
    // byte, so a path must stay within 0 to 127.
    motion.SetCameraTrackBase(static_cast<std::uint8_t>(2 * path));
}

// The motion on the player, paired with the enemy (through bone 1024) and
// with each live prop of the action (through 1025).
void pl0000::PlayTakedownMotion(const char* pack, int number, bool seq, float enemyBlend)
{
    using namespace takedowns;
    // The player's motion starts before the props are placed, and both use the same pack and
    // number, which keeps the group on one motion.
    PlayLinkedMotionIn(pack, number, seq, 2, enemyBlend, LinkedPartner());
    const MotFile m = TakedownMot(pack, number);
    for (int i = 0; i < kLinkPropCount; ++i)
        PlacePartnerByPose(LinkProp(i), m, false, kPropBone);
}

// Returns null for an empty slot, for an object that is not a cGameObj and for a retired one, so
// callers need a single null test before they use the prop.
cGameObj* pl0000::LinkProp(int slot)
{
    auto* o = dynamic_cast<cGameObj*>(linkPropSlots[slot]);
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

// The prompt's whole level (at least 1) while it is tracked; tracking
// stops once the prompt has run out.
void pl0000::TrackTakedownLevel()
{
    using namespace takedowns;
    auto& w = actionWork;
    // With tracking off the level keeps its last value, which is what the blow's damage is later
    // computed from.
    if (w.actInt[kTracking] == 0)
        return;
    // The cast drops the fraction, so 3.9 counts as level 3. The level is read before the timeout
    // test, so the update on which the prompt runs out still counts.
    w.actInt[kLevel] = std::max(1, static_cast<int>(cButtonMash::GetSlotLevel(w.actInt[kSlot])));
    if (cButtonMash::IsSlotTimedOut(w.actInt[kSlot]) != 0)
        w.actInt[kTracking] = 0;
}

// Each level is worth 500, with the extra levels added first and the cap applied last. Level 4
// with 2 extra gives 3000. A tracked level is at least 1, so 302 pays at least 1500 and 306 at
// least 1000.
std::int32_t pl0000::TakedownDamage(int extra, std::int32_t most) const
{
    using namespace takedowns;
    return std::min(most, (actionWork.actInt[kLevel] + extra) * kDamageStep);
}

// The opening: the clear spot (a second search with the retry radius when
// given), the paired motion on the enemy, the props made at the spot and
// paired, the blend from where the player stood.
void pl0000::TakedownOpening(const char* pack, int number, const float place[4], float retry,
                             std::initializer_list<cTakedownProp> props, float* stepHeight)
{
    using namespace takedowns;
    LinkedFirstStep(false);
    // These are copies, taken before the search for a clear spot, because the player's transform
    // is changed for the setup and has to be put back at the end.
    const D3DXVECTOR4 savedPos = Position(), savedAngles = Angles();
    cGameObj* e = LinkedPartner();
    // Without an enemy neither search runs. A retry of 0 means a single search, and the opening
    // goes on whatever the second one returns.
    if (e != nullptr && FindClearPlacement(e, place[0], place[1], place[2], place[3], 1) == 0 && retry > 0.0f)
        FindClearPlacement(e, place[0], place[1], place[2], retry, 1);
    // Measured before the old position is restored, so the height belongs to the place where the
    // motion will be played. Of the three takedowns, 301 is the one that asks for it.
    if (stepHeight != nullptr)
        *stepHeight = GetStepHeightAhead();
    for (const cTakedownProp& p : props)
        if (cGameObj* prop = CreateLinkProp(p.id, 0, p.slot); prop != nullptr && p.keepsPartner) {
            // A prop that keeps its partner gets the enemy as its own partner, and a breakable one
            // also records it as its source. This has to follow creation and is skipped when no
            // prop was made.
            prop->partner = e;
            if (cBreakableProp* tied = AsBreakableProp(prop))
                tied->sourceEnemy.Set(e);
        }
    PlayTakedownMotion(pack, number, true, kOpenBlend);
    // The blend is given the transform used for the pairing, so it must begin before the saved
    // position and angles are written back. In the reverse order it would be handed the place
    // where the player already stands. UpdateTransformBlend then carries the move out in step 1.
    BeginTransformBlend(RotationMatrix(), Position(), Angles(), kBlendWeight, kBlendStep);
    Position() = savedPos;
    Angles() = savedAngles;
}

// ---- 301

void pl0000::CheckEm0040StickStruggle()
{
    // Step 0 still has to set up the action, so early exits open from step 1. Flags 4, 5 and 2 of
    // the motion's sequence each open one kind of exit, and the first that succeeds returns, which
    // skips the partner check for an action already left.
    if (step >= 1) {
        if ((motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0)) ||
            (motion.seq.TestFlagA(5) != 0 && LeaveLinkedByJumpEvade()))
            return;
        if (motion.seq.TestFlagA(2) != 0) {
            // In the air the player goes into action 11 without any input, while on the ground the
            // stick must be pushed to leave.
            if (!IsGrounded()) {
                SetAction(kModeNormal, 11, 0, 2);
                return;
            }
            if (stick.IsPushed()) {
                EndAction(1);
                return;
            }
        }
    }
    LinkedPartnerCheck();
}

// The stick prompt shows the mean of both gauges.
void pl0000::StickPromptGauge()
{
    using namespace takedowns;
    const auto& w = actionWork;
    const int slot = w.actInt[kStickSlot];
    // A negative slot means that no prompt is running, so there is nothing to draw on.
    if (slot < 0)
        return;
    // The second gauge is zero during the first phase, so the prompt fills at most halfway there:
    // 0.8 and 0 show as 0.4.
    cButtonMash::SetSlotGauge(slot, (w.actFloat[kGaugeA] + w.actFloat[kGaugeB]) / 2.0f);
    cButtonMash::SetGaugeStyle(slot);
    cButtonMash::SetSlotScoring(slot, 1);
}

// Reads the mash gauge once and uses that value for the given gauge word, the blend weight and the
// prompt, so the pose and the display agree.
float pl0000::StickGaugeFrame(int gauge)
{
    using namespace takedowns;
    const float g = UpdateMashGauge(kStickMask);
    actionWork.actFloat[gauge] = blendLayerWeight = g;
    // The layer belongs to the motion that was playing when it was added. If the play count has
    // moved on since, the pointer may no longer match the current motion, so it is not written.
    if (blendLayerA != nullptr && blendLayerPlay == motion.PlayCount())
        blendLayerA->weight = g;
    StickPromptGauge();
    return g;
}

void pl0000::StartStickPhase(int base, int layer)
{
    using namespace takedowns;
    PlayPackMotion(kEm0040Pack, base, false, 3.0f, timeScale, 0x48);
    blendLayerA = AddActionLayer(kEm0040Pack, layer);
    // Taken after the base motion has started and the layer is on it. StickGaugeFrame compares
    // against this count, so noting it before the play call would make the weight update fail its
    // test.
    blendLayerPlay = motion.PlayCount();
    blendLayerWeight = 0.0f;
    pairedHold.linkDamage = kMashDamage;
    SetMashMode(1);
}

// pl0000::em0040StickStruggle. In: linkPartner (em0040), the stick. State:
// step, actFloat (the 270-frame budget, the two gauges, the rise delay),
// actVec (the rise left), actInt[1] (the stick prompt). Out: linkState 1
// between the phases and 2 at the blow, linkDamage by the mean gauge, the
// drop into the fall at the end.
void pl0000::em0040StickStruggle()
{
    using namespace takedowns;
    TakedownPrologue(kEm0040Camera);
    frame.moveFrameWord = 0;
    frame.collisionResponseOff = 1;
    frame.boneCtrlOffFrame = 1;
    // Zeroed on every call so no vertical speed builds up during the struggle. The drop speed set
    // at the end survives because it is written later in that same call.
    mVelocity.y = 0.0f;
    auto& w = actionWork;
    switch (step) {
    case 0: {
        float h = 0.0f;
        TakedownOpening(kEm0040Pack, kEm0040Open, kEm0040Place, 0.0f, {{kEm0040Prop, 2, false}}, &h);
        w.actVec[0] = w.actVec[2] = 0.0f;
        w.actVec[1] = h;
        w.actVec[3] = 1.0f;
        EspManager::CallEffectOnHandleSub(&espHandle[kEffectHandle], kEm0040Bank, 48, 0, &timeScaleHandle, this, 0,
                                          nullptr, 0);
        EspManager::CallEffect(nullptr, kPlayerBank, 231, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
        // Borrows the first gauge's word as a countdown of 26 before the rise starts.
        w.actFloat[kGaugeA] = kRiseDelay;
        step = 1;
        break;
    }
    case 1:
        // The end of the blend ends the rise too, whatever height is left.
        if (UpdateTransformBlend() != 0) {
            step = 2;
            break;
        }
        w.actFloat[kGaugeA] -= timeScale;
        if (w.actFloat[kGaugeA] <= 0.0f) {
            // The player rises onto the step found at the opening.
            D3DXVECTOR3 d(w.actVec[0] * kRiseShare, w.actVec[1] * kRiseShare, w.actVec[2] * kRiseShare);
            // The offset is taken from the remainder before the remainder shrinks, so each call
            // covers a tenth of what is left. A step of 1.0 moves by 0.1, then 0.09, then 0.081,
            // which slows the rise as it nears the top.
            for (int i = 0; i < 4; ++i)
                w.actVec[i] -= w.actVec[i] * kRiseShare;
            D3DXVECTOR3 moved;
            // The remainder is in the player's own axes. Transforming it as a normal applies the
            // rotation without any translation.
            D3DXVec3TransformNormal(&moved, &d, &RotationMatrix());
            // The anchor gets the same offset as the position, so the distance between the two
            // does not change.
            for (D3DXVECTOR4* at : {&Position(), &anchorPosition}) {
                at->x += moved.x;
                at->y += moved.y;
                at->z += moved.z;
            }
        }
        break;
    case 2:
        StartStickPhase(kEm0040FirstBase, kEm0040FirstLayer);
        w.actFloat[0] = static_cast<float>(kStickFrames);
        w.actInt[kStickSlot] = cButtonMash::Start(kStickFrames, 0, kStickPromptKind, kMashChannel);
        // Start can return -1 for no slot, and such a value must not reach FreezeSlot.
        if (w.actInt[kStickSlot] != -1)
            cButtonMash::FreezeSlot(w.actInt[kStickSlot]);
        w.actFloat[kGaugeA] = w.actFloat[kGaugeB] = 0.0f;
        step = 3;
        break;
    case 3:
        if (motion.seq.TestFlagA(6) != 0)
            EspManager::CallEffect(nullptr, kPlayerBank, 162, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
        StickGaugeFrame(kGaugeA);
        motion.Update();
        if (w.actFloat[0] > 0.0f)
            w.actFloat[0] -= timeScale;
        // At a time scale of 1 this comes after 120 updates, at half speed after 240. The
        // remaining 150 are kept for the second phase, since the turn in step 5 does not draw on
        // the budget.
        if (w.actFloat[0] <= kStickSecondPhase) {
            step = 4;
        } else {
            Vibrate(0.2f, 0.2f, 2);
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    case 4:
        pairedHold.linkState = 1;
        // The layer goes with the old base motion, so the pointer is dropped before the next
        // motion replaces it.
        blendLayerA = nullptr;
        PlayPackMotion(kEm0040Pack, kEm0040Turn, false, 6.0f, timeScale, 0x40);
        step = 5;
        break;
    case 5:
        // No gauge is read during the turn, but the prompt is still refreshed and keeps showing
        // the first phase's result.
        StickPromptGauge();
        if (motion.Update() != 0) {
            step = 6;
        } else {
            Vibrate(0.7f, 0.7f, 2);
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    case 6:
        StartStickPhase(kEm0040SecondBase, kEm0040SecondLayer);
        step = 7;
        break;
    case 7:
        StickGaugeFrame(kGaugeB);
        motion.Update();
        w.actFloat[0] -= timeScale;
        if (w.actFloat[0] <= 0.0f) {
            // Both phases weigh the same: gauges of 1.0 and 0.5 give 0.75, which passes 0.6 but
            // not 0.8, so the damage is 2000.
            const float m = (w.actFloat[kGaugeA] + w.actFloat[kGaugeB]) / 2.0f;
            pairedHold.linkDamage = kMashDamage;
            for (const cStickBound& b : kStickBounds)
                if (m > b.above)
                    pairedHold.linkDamage = b.damage;
            step = 8;
        } else {
            Vibrate(0.2f, 0.2f, 2);
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    case 8:
        pairedHold.linkState = 2;
        blendLayerA = nullptr;
        PlayPackMotion(kEm0040Pack, kEm0040Blow, true, 6.0f, timeScale, 0);
        EspManager::CallEffect(nullptr, kEm0040Bank, 49, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
        step = 9;
        break;
    default:
        // Closes the prompt on the first update of the blow. The -1 keeps later updates from
        // finishing the same slot again.
        if (w.actInt[kStickSlot] >= 0) {
            cButtonMash::Finish(w.actInt[kStickSlot]);
            w.actInt[kStickSlot] = -1;
        }
        if (motion.Update() != 0) {
            mVelocity.y = fallFactor * kDropSpeed;
            EndLinkedExtras();
            SetAction(kModeNormal, 11, 0, 2);
            // Returns without TakedownTail, which would set the auto target and the combo freeze
            // for an action that has just been left.
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    }
    TakedownTail();
}

// ---- 302

// The standard cancel check from step 5; before it only the partner's
// end.
void pl0000::CheckEm0050Takedown()
{
    if (step >= 5)
        LinkedCancelCheck();
    else
        LinkedPartnerCheck();
}

// pl0000::em0050Takedown. In: linkPartner (em0050), the prompt's level.
// State: step, actInt (slot, level, tracking, camera path). Out: the
// props' and the enemy's paired motions, linkState 1 at the mash and 2 at
// the blow, linkDamage by level.
void pl0000::em0050Takedown()
{
    using namespace takedowns;
    TakedownPrologue(kEm0050Camera);
    auto& w = actionWork;
    switch (step) {
    case 0:
        TakedownOpening(kEm0050Pack, kEm0050Open, kEm0050Place, kEm0050Retry, {{kEm0050Prop, 3, true}});
        EspManager::CallEffect(nullptr, kEm0050Bank, 136, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
        // The far lines are tested when the near ones fail. The counts 12 and 3 are written by
        // hand and must match the table sizes.
        w.actInt[kPath] = AreLinesClear(kEm0050Near, 12, 1) != 0 ? 0 : AreLinesClear(kEm0050Far, 3, 1) != 0 ? 1 : 2;
        step = 1;
        break;
    case 1:
        SetCameraPath(w.actInt[kPath]);
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2:
        PlayPackMotion(kEm0050Pack, kEm0050Mash, true, 3.0f, timeScale, 0x20);
        pairedHold.linkState = 1;
        w.actInt[kSlot] = cButtonMash::Start(kMashFrames, 0, kEm0050PromptKind, kMashChannel);
        cButtonMash::SetSlotWord(w.actInt[kSlot], kEm0050Needed);
        pairedHold.linkDamage = kMashDamage;
        w.actInt[kTracking] = 1;
        // Zero lasts until the first tracked update in step 3, which raises the level to at least
        // 1.
        w.actInt[kLevel] = 0;
        EspManager::CallEffect(nullptr, kEm0050Bank, 137, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
        step = 3;
        break;
    case 3:
    // The mash and the blow share this body, since both play a motion to its end on the chosen
    // camera path. They differ in what follows: step 3 leads to the blow, step 5 ends the action.
    case 5:
        SetCameraPath(w.actInt[kPath]);
        // The prompt's 180 frames can outlast the mash motion, so the damage may still rise during
        // the blow. Tracking is tested before the call because the call may switch it off, and the
        // level read on that last update must still reach the damage.
        if (step == 5 && w.actInt[kTracking] != 0) {
            TrackTakedownLevel();
            pairedHold.linkDamage = TakedownDamage(2, kEm0050MaxDamage);
        } else {
            TrackTakedownLevel();
        }
        if (step == 3)
            Vibrate(0.5f, 0.5f, 2);
        if (motion.Update() != 0) {
            if (step == 5) {
                EndLinkedExtras();
                EndLinked();
                return;
            }
            step = 4;
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    case 4:
        PlayPackMotion(kEm0050Pack, kEm0050Blow, true, 3.0f, timeScale, 0x20);
        // Damage is set before linkState becomes 2, so whoever reacts to the state finds the new
        // amount in place.
        pairedHold.linkDamage = TakedownDamage(2, kEm0050MaxDamage);
        pairedHold.linkState = 2;
        HwDebugPrint("[Player] takedown 302: the blow at level %d, damage %d\n", w.actInt[kLevel],
                     pairedHold.linkDamage);
        EspManager::CallEffect(nullptr, kEm0050Bank, 138, &timeScaleHandle, this, nullptr, nullptr, 0, nullptr, 0);
        step = 5;
        break;
    default: break;
    }
    TakedownTail();
}

// Ends each update that stays in the action. The paths that leave the action return before it.
void pl0000::TakedownTail()
{
    DropRetiredLinkProps();
    autoTarget = linkPartner;
    comboFreezeFrame = 1;
    RumbleByFlags();
}

// ---- 306

void pl0000::CheckEm0080Takedown()
{
    LinkedCancelCheck();
}

// The camera path by the two sight-line tables; both clear: 0 or 1 by
// the game's random generator.
int pl0000::Em0080CameraPath()
{
    using namespace takedowns;
    // Both tables are tested up front because the result depends on the pair: right alone gives
    // path 0, left alone 1, neither 2.
    const bool right = AreLinesClear(kEm0080Right, 4, 0) != 0, left = AreLinesClear(kEm0080Left, 4, 0) != 0;
    if (right && left)
        return gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 1 : 0;
    return right ? 0 : left ? 1 : 2;
}

void pl0000::Em0080Effect(int effect)
{
    using namespace takedowns;
    EspManager::CallEffectOnObjectSub(kEm0080Bank, effect, 0, &timeScaleHandle, this, 0, nullptr, 0);
    // Covers slots 0 and 1, the two that 306 fills. The player uses part 0 of the effect and the
    // props parts 2 and 3; a missing prop is skipped.
    for (int i = 0; i < 2; ++i)
        if (cGameObj* prop = LinkProp(i))
            EspManager::CallEffectOnObjectSub(kEm0080Bank, effect, 2 + i, &timeScaleHandle, prop, 0, nullptr, 0);
}

// pl0000::em0080Takedown. In: linkPartner (em0080 and its side word), the
// prompt's level. State: step, actInt (slot, level, tracking, camera
// paths). Out: the paired motions of the enemy and both props, linkState
// 1 at the blow, linkDamage by level.
void pl0000::em0080Takedown()
{
    using namespace takedowns;
    TakedownPrologue(kEm0080Camera);
    frame.boneCtrlOffFrame = 1;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0:
        TakedownOpening(kEm0080Pack, kEm0080Open, kEm0080Place, 0.0f, {{kEm0080PropA, 0, false}, {kEm0080PropB, 1, false}});
        Em0080Effect(52);
        step = 1;
        break;
    case 1:
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2:
        PlayTakedownMotion(kEm0080Pack, kEm0080First, true, kPlacedBlend);
        // Chosen once and stored, because the random pick could change from one update to the next
        // if it were made again in step 3. Steps 4, 7 and 9 reuse the stored path.
        w.actInt[kPath] = Em0080CameraPath();
        Em0080Effect(53);
        step = 3;
        break;
    case 3:
    case 9:
        SetCameraPath(w.actInt[kPath]);
        if (motion.Update() != 0) {
            if (step == 9) {
                EndLinkedExtras();
                EndLinked();
                return;
            }
            step = 4;
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    case 4:
        PlayTakedownMotion(kEm0080Pack, kEm0080Second, true, kPlacedBlend);
        Em0080Effect(54);
        // The kind is checked before the cast, and a missing enemy, another kind or a failed cast
        // all fall back to the plain path. A side flag of 1 adds 3: path 1 becomes side word 4,
        // which kSidePaths turns into camera path 3.
        if (const auto* ops = e != nullptr && e->objId == kEm0080Id ? dynamic_cast<const cLinkedPartnerOps*>(e) : nullptr)
            w.actInt[kSidePath] = w.actInt[kPath] + (ops->GetSideFlag() == 1 ? 3 : 0);
        else
            w.actInt[kSidePath] = w.actInt[kPath];
        // Marks the prompt as not started, which step 5 tests so that a flag held over several
        // updates starts a single prompt.
        w.actInt[kSlot] = -1;
        step = 5;
        break;
    case 5: {
        const int side = w.actInt[kSidePath];
        SetCameraPath(side >= 0 && side <= 5 ? kSidePaths[side] : 0);
        if (motion.seq.TestFlagA(6) != 0 && w.actInt[kSlot] < 0) {
            w.actFloat[0] = static_cast<float>(kMashFrames);
            w.actInt[kSlot] = cButtonMash::Start(kMashFrames, 0, kEm0080PromptKind, kMashChannel);
            cButtonMash::SetSlotWord(w.actInt[kSlot], kEm0080Needed);
            cButtonMash::FlagSlot(w.actInt[kSlot]);
            pairedHold.linkDamage = kMashDamage;
            w.actInt[kLevel] = 0;
            w.actInt[kTracking] = 1;
        }
        if (motion.Update() != 0)
            step = 6;
        else
            motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    }
    case 6:
        blendLayerWeight = 0.0f;
        PlayTakedownMotion(kEm0080Pack, kEm0080Mash, false, kPlacedBlend);
        PlayPackMotion(kEm0080Pack, kEm0080Mash, false, 0.0f, timeScale, 8);
        blendLayerA = AddActionLayer(kEm0080Pack, kEm0080Layer);
        // Noted after both play calls and the layer, so it matches the player's final motion.
        // Taken between the two plays, it could fail the comparison in step 7 and leave the
        // layer's weight unchanged.
        blendLayerPlay = motion.PlayCount();
        SetMashMode(0);
        step = 7;
        break;
    case 7:
        SetCameraPath(w.actInt[kPath]);
        blendLayerWeight = UpdateMashGauge(kEm0080MashMask);
        if (blendLayerA != nullptr && blendLayerPlay == motion.PlayCount())
            blendLayerA->weight = blendLayerWeight;
        // The result is ignored: the mash ends when the prompt runs out and tracking stops, not
        // when the motion does.
        motion.Update();
        TrackTakedownLevel();
        if (w.actInt[kTracking] != 0) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            Vibrate(0.5f, 0.5f, 2);
        } else {
            step = 8;
        }
        break;
    case 8:
        // The blow plays without the mash layer, so the pointer is cleared before the motion
        // changes. State and damage are also set before the paired blow starts.
        blendLayerA = nullptr;
        pairedHold.linkState = 1;
        pairedHold.linkDamage = TakedownDamage(1, kEm0080MaxDamage);
        HwDebugPrint("[Player] takedown 306: the blow at level %d, damage %d\n", w.actInt[kLevel],
                     pairedHold.linkDamage);
        PlayTakedownMotion(kEm0080Pack, kEm0080Blow, true, kPlacedBlend);
        Em0080Effect(56);
        step = 9;
        break;
    default: break;
    }
    TakedownTail();
}
