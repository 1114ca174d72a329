// The locked struggles against the player-double of the em1000 family
// (348-350): the struggle with a finish, the struggle with a power-up and
// the passes of the gm0507 scene, with the camera set chosen by which
// point lists around the player are clear.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwMatrix.h"
#include "player/PlayerDamageCommon.h"
#include "player/PlayerOffers.h"
#include "scene/SceneManager.h"
#include "scene/cButtonMash.h"
#include "ui/hud/HudManager.h"

#include <algorithm>

namespace double_struggles {

// Three linked moves share the helpers at the top, and each keeps its place in step and its
// counters in the action work. An entry pairs the player with the partner and picks a camera set,
// then the mash prompt's level is read until the motion ends and DoubleVerdict turns it into
// damage and a win or loss. Outcomes are published through pairedHold.linkState and linkDamage.
// The passes use a timed prompt instead: its answer arrives as linkState 2, and CheckDoublePasses
// turns that into a step change between frames of the move.
constexpr char kPack[] = "em100e.dat";
constexpr std::uint32_t kBank = 0x21000, kSeOwn = 0x10000, kSeSecond = 0x10010, kSeGimmick = 0x50507;
constexpr int kDamageAction = 417;
constexpr float kPlaceFront = -1.0f, kPlaceMiddle = 3.0f, kPlaceBack = 5.0f, kPlaceRadius = 1.0f;
constexpr float kGuard = 3.0f;
// The verdict: damage 2000 + 500 a level above 10, at most 4000.
constexpr std::int32_t kBaseDamage = 2000, kLevelDamage = 500, kTopDamage = 4000;
constexpr int kLevelFree = 10, kLevelHard = 8;
// The work values.
constexpr int kSlot = 0, kPromptDue = 1, kLevel = 2, kReading = 3, kCamera = 4;
constexpr int kPassCount = 0, kPassLimit = 1;
constexpr int kPromptFrames = 0, kPassSpeed = 2, kPower = 7;

// The camera point lists (x, z; y 1.0) in the player's saved frame.
struct cPoint {
    float x, z;
};
constexpr cPoint kListA[] = {{-5.0f, 2.8f}, {-5.0f, 2.4f}, {-6.3f, 1.0f}, {-6.3f, 0.6f}, {-1.0f, -6.0f},
                             {-0.5f, -6.0f}, {-0.1f, -6.0f}, {1.5f, -6.0f},  {2.0f, -6.0f},  {2.5f, -6.0f},
                             {3.0f, -6.0f},  {3.5f, -6.0f},  {4.0f, -6.5f},  {4.5f, -6.5f}};
constexpr cPoint kListB[] = {{4.0f, 2.7f},  {4.0f, 2.0f},  {3.5f, 1.5f},  {2.5f, 3.7f},  {0.0f, -1.0f},
                             {-0.5f, -1.0f}, {-1.0f, -1.0f}, {-1.5f, -1.0f}, {-2.0f, -1.0f}, {-2.5f, -1.0f}};
constexpr cPoint kListC[] = {{-4.0f, -3.0f}, {-4.3f, -2.0f}, {-4.5f, -1.0f}, {-4.7f, -0.2f}, {8.0f, 2.4f}};
constexpr cPoint kListD[] = {{2.0f, 0.0f}, {2.5f, 0.5f}, {2.8f, 1.0f}, {3.0f, 1.5f}, {3.2f, 2.0f}, {3.5f, 2.5f}};
constexpr cPoint kListE[] = {{0.6f, -6.0f}, {1.0f, -5.0f}, {2.0f, -4.0f}, {3.0f, -4.0f}};
constexpr cPoint kListF[] = {{-0.5f, -2.5f}, {-0.7f, -2.0f}, {-1.0f, -1.5f}};
constexpr cPoint kListG[] = {{-2.0f, 1.5f}, {-1.5f, -2.0f}};
constexpr cPoint kListH[] = {{2.0f, 1.5f}, {1.5f, 4.5f}};
struct cList {
    const cPoint* points;
    int count;
};
// The order must match the enum below, and each count must match its array. Clear copies a list
// into a buffer of 14 points, the length of the longest one, so a longer list needs a larger
// buffer.
constexpr cList kLists[] = {{kListA, 14}, {kListB, 10}, {kListC, 5}, {kListD, 6},
                            {kListE, 4},  {kListF, 3},  {kListG, 2}, {kListH, 2}};
enum : int { kA, kB, kC, kD, kE, kF, kG, kH };

// 350's room and fixed transform.
constexpr int kPassRoom = 0x510;
constexpr float kPassEuler[3] = {-2.3643975f, -0.53895766f, 1.1030481f};
constexpr float kPassAt[3] = {810.914f, 355.4f, 1010.852f};

// True when the check finds the lines to all the points of the list free; the points are raised to
// height 1.0 first.
bool Clear(pl0000& p, int list)
{
    D3DXVECTOR4 points[14];
    const cList& l = kLists[list];
    for (int i = 0; i < l.count; ++i)
        points[i] = D3DXVECTOR4(l.points[i].x, 1.0f, l.points[i].z, 1.0f);
    return p.AreLinesClear(points, l.count, 1) != 0;
}

} // namespace double_struggles

// ---- what the three share

void pl0000::DoubleHoldBlock(int handPose, bool guard)
{
    using namespace double_struggles;
    // The guard parts are left out here because 349 passes false and adds them itself, just in the
    // steps that need them.
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame);
    frame.handPoseA = frame.handPoseB = handPose;
    frame.auxMoveFlag = 0;
    frame.costumePartRequest = 1;
    frame.boneCtrlOffFrame = 1;
    if (guard)
        LinkBlock(kLinkGuard | kLinkUpkeep, kGuard);
    comboFreezeFrame = 1;
}

// Placed with room, paired from the kept place: the transform blend
// carries the player from where it stood.
void pl0000::DoublePairedEntry(int number, int placement)
{
    using namespace double_struggles;
    // These are copies, not references, because the placement and the motion start below may move
    // the player.
    const D3DXVECTOR4 keptPosition = Position(), keptAngles = Angles();
    cGameObj* e = LinkedPartner();
    if (e != nullptr)
        FindClearPlacement(e, kPlaceFront, kPlaceMiddle, kPlaceBack, kPlaceRadius, 1);
    PlayLinkedMotionIn(kPack, number, true, placement, 1.0f, e);
    // The blend takes the new transform as its goal, so it must begin before the old position and
    // angles are put back. Swapping the two would make the goal the old place.
    BeginTransformBlend(RotationMatrix(), Position(), Angles(), 1.0f, 1.0f);
    Position() = keptPosition;
    Angles() = keptAngles;
}

void pl0000::DoubleCameraChoice(int first, int second)
{
    using namespace double_struggles;
    // Stores 0 when the first list is clear, 1 when just the second is, and 2 when neither is. The
    // choice is made once per motion, so the camera does not change sets if the surroundings do.
    actionWork.actInt[kCamera] = Clear(*this, first) ? 0 : Clear(*this, second) ? 1 : 2;
}

void pl0000::DoubleCameraTrack()
{
    using namespace double_struggles;
    motion.SetCameraSet(std::clamp(actionWork.actInt[kCamera], 0, 2));
}

// Opens the prompt at the motion's flag when asked to, then copies the mash level to the work each
// frame until the prompt is over. Callers that start their own prompt pass false and must fill the
// slot and reading words themselves.
void pl0000::DoubleMashReading(bool startAtB7)
{
    using namespace double_struggles;
    auto& w = actionWork;
    // The due word is cleared on the first hit, so a flag that stays up for several frames opens
    // one prompt.
    if (startAtB7 && w.actInt[kPromptDue] == 1 && motion.seq.TestFlagB(7) != 0) {
        w.actInt[kPromptDue] = 0;
        const int slot = cButtonMash::Start(static_cast<int>(w.actFloat[kPromptFrames]), 0, 3, 50);
        w.actInt[kSlot] = slot;
        cButtonMash::SetSlotWord(slot, 10);
        cButtonMash::FlagSlot(slot);
        w.actInt[kReading] = 1;
    }
    // No prompt yet: nothing to read.
    if (w.actInt[kReading] != 1 || w.actInt[kSlot] < 0)
        return;
    // The level is read before the end is tested, so the prompt's last value is kept for the
    // verdict.
    w.actInt[kLevel] = static_cast<int>(cButtonMash::GetSlotLevel(w.actInt[kSlot]));
    if (cButtonMash::IsOver(w.actInt[kSlot]) != 0)
        w.actInt[kReading] = 0;
}

// pl0000::DoubleVerdict. In: actInt[2] (the mash level L), the progress
// record's difficulty. Out: linkDamage 2000 + 500 x (L - 10) within 2000 and
// 4000; 1 when won (always at difficulty 0 or 1; L >= 8 at 2; else L >= 10).
int pl0000::DoubleVerdict()
{
    using namespace double_struggles;
    // Level 12 gives 2000 + 500 x 2 = 3000, and 14 or more gives 4000. Level 9 wins at difficulty
    // 2 but loses at 3, with damage 2000 in both cases. The damage is stored even on a loss.
    const int level = actionWork.actInt[kLevel];
    pairedHold.linkDamage = std::min(kTopDamage, kBaseDamage + kLevelDamage * std::max(0, level - kLevelFree));
    const int difficulty = player_damage::Difficulty();
    if (difficulty == 0 || difficulty == 1)
        return 1;
    return level >= (difficulty == 2 ? kLevelHard : kLevelFree) ? 1 : 0;
}

void pl0000::CheckDoubleStruggle()
{
    // A successful jump evade has already left the link, so the partner check is skipped for that
    // frame. Step 0 is excluded because its motion has not started yet.
    if (step >= 1 && motion.seq.TestFlagA(5) != 0 && LeaveLinkedByJumpEvade())
        return;
    LinkedPartnerCheck();
}

void pl0000::CheckDoublePasses()
{
    // The answer is accepted in step 5 alone, the step that offers the prompt.
    if (step == 5 && pairedHold.linkState == 2) {
        step = 6;
        return;
    }
    LinkedPartnerCheck();
}

// ---- 348

void pl0000::DoubleStruggleFinish()
{
    using namespace double_struggles;
    DoubleHoldBlock(4, true);
    autoTarget = linkPartner;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    // Arms a new mash round. Slot -1 keeps the reading idle until the prompt opens, even though
    // the reading word is already 1.
    const auto again = [&w](int level) {
        w.actInt[kPromptDue] = 1;
        w.actInt[kReading] = 1;
        w.actInt[kLevel] = level;
        w.actInt[kSlot] = -1;
    };
    switch (step) {
    case 0:
        frame.linkStartFrame = 1;
        ResetWeaponMotions();
        DoublePairedEntry(0x471, 0);
        DoubleCameraChoice(kA, kB);
        EspManager::CallEffectOnHandle(&espHandle[0], kBank, 39, &timeScaleHandle, this, -1, nullptr, 0);
        again(0);
        w.actFloat[kPromptFrames] = 180.0f;
        pairedHold.linkDamage = kBaseDamage;
        step = 1;
        [[fallthrough]];
    case 1:
    case 3:
        DoubleCameraTrack();
        DoubleMashReading(true);
        // The first round still blends the player into the pair, while the second plays an
        // ordinary pack motion, so each needs its own update call.
        if ((step == 1 ? UpdateTransformBlend() : motion.Update()) == 0)
            break;
        if (DoubleVerdict() == 0)
            step = 6;
        else if (step == 1 && e != nullptr && e->hp * 4 < e->maxHp)
            step = 2;
        else
            step = 4;
        break;
    case 2:
        HudManager::CloseSubElement();
        PlayPackMotion(kPack, 0x476, true, 3.0f, timeScale, 16);
        pairedHold.linkState = 3;
        EspManager::CallEffectOnHandle(&espHandle[0], kBank, 44, &timeScaleHandle, this, -1, nullptr, 0);
        w.actFloat[kPromptFrames] = 150.0f;
        pairedHold.linkDamage = kBaseDamage;
        // The second round starts from level 0 with a shorter prompt of 150 frames; the level of
        // the first does not carry over.
        again(0);
        DoubleCameraChoice(kC, kD);
        step = 3;
        break;
    case 4:
    case 6:
        PlayPackMotion(kPack, step == 4 ? 0x472 : 0x474, true, 3.0f, timeScale, 0);
        if (step == 4)
            EspManager::CallEffectOnObject(kBank, 40, &timeScaleHandle, this, -1, nullptr, 0);
        else
            EspManager::CallEffectOnHandle(&espHandle[0], kBank, 41, &timeScaleHandle, this, -1, nullptr, 0);
        // The partner's side can read 1 for a win and 2 for a loss. This is set before the step
        // number moves on, since the choice depends on it.
        pairedHold.linkState = step == 4 ? 1 : 2;
        DoubleCameraChoice(kE, kF);
        ++step;
        break;
    case 5:
    case 7:
        DoubleCameraTrack();
        if (motion.Update() == 0) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            break;
        }
        if (step == 5) {
            EndLinked();
        } else {
            // A lost struggle costs 400 and goes to the damage action instead of ending the link
            // normally. The return skips the rumble, as the motion that drove it is gone.
            ApplyDamage(400, 0);
            SetAction(kModeNormal, kDamageAction, 0, 0);
            Vibrate(1.0f, 1.0f, 10);
        }
        return;
    default: break;
    }
    RumbleByFlags();
}

// ---- 349

void pl0000::DoubleStrugglePower()
{
    using namespace double_struggles;
    DoubleHoldBlock(2, false);
    autoTarget = linkPartner;
    auto& w = actionWork;
    // Runs three repeating sounds. Each timer uses the work float with its own slot number,
    // starting at 1 because float 0 holds the prompt's length. At time scale 1 the first one, set
    // to 3, sounds on the third call and then every 6.
    const auto timers = [this, &w] {
        struct cTimer {
            int slot;
            float restart;
            int se;
            std::uint32_t owner;
        };
        static constexpr cTimer kTimers[] = {{1, 6.0f, 115, kBank}, {2, 6.0f, 169, kSeSecond}, {3, 20.0f, 127, kSeOwn}};
        for (const cTimer& t : kTimers) {
            float& left = w.actFloat[t.slot];
            left -= timeScale;
            if (left > 0.0f)
                continue;
            left = t.restart;
            PlaySe(t.se, static_cast<int>(t.owner), 1, 0);
            if (t.slot == 3)
                if (cGameObj* e = LinkedPartner())
                    e->PlaySe(119, static_cast<int>(kBank), 1, 0);
        }
    };
    switch (step) {
    case 0:
        ResetWeaponMotions();
        DoublePairedEntry(0x47c, 2);
        DoubleCameraChoice(kG, kH);
        EspManager::CallEffectOnHandle(&espHandle[0], kBank, 37, &timeScaleHandle, this, -1, nullptr, 0);
        // Set before the switch ends, because the power is copied to attackPowerScale on this same
        // frame.
        w.actFloat[kPower] = 1.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        DoubleCameraTrack();
        LinkBlock(kLinkGuard | kLinkUpkeep, kGuard);
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    // The second entry places and pairs the player again, then starts the prompt at once instead
    // of waiting for a motion flag. It falls into step 3, so the blend and the timers already run
    // on this frame.
    case 2: {
        ResetWeaponMotions();
        DoublePairedEntry(0x479, 2);
        w.actFloat[kPromptFrames] = 180.0f;
        pairedHold.linkDamage = kBaseDamage;
        const int slot = cButtonMash::Start(180, 0, 1, 50);
        w.actInt[kSlot] = slot;
        cButtonMash::SetSlotWord(slot, 10);
        cButtonMash::FlagSlot(slot);
        w.actInt[kReading] = 1;
        w.actInt[kLevel] = 0;
        EspManager::CallEffectOnHandle(&espHandle[0], kBank, 34, &timeScaleHandle, this, -1, nullptr, 0);
        w.actFloat[1] = 3.0f;
        w.actFloat[2] = 3.0f;
        w.actFloat[3] = 5.0f;
        step = 3;
        [[fallthrough]];
    }
    case 3: {
        DoubleCameraTrack();
        timers();
        LinkBlock(kLinkGuard | kLinkUpkeep, kGuard);
        DoubleMashReading(false);
        if (UpdateTransformBlend() == 0)
            break;
        const int level = w.actInt[kLevel];
        // Level 12 gives 1.5, and 14 or more gives the cap of 2.0. A loss means a level below 10,
        // so it leaves the power at 1.0.
        w.actFloat[kPower] = std::min(2.0f, 1.0f + 0.25f * static_cast<float>(std::max(0, level - kLevelFree)));
        step = DoubleVerdict() != 0 ? 4 : 6;
        break;
    }
    case 4:
    case 6:
        PlayPackMotion(kPack, step == 4 ? 0x47a : 0x47b, true, 3.0f, timeScale, 0);
        EspManager::CallEffectOnHandle(&espHandle[0], kBank, step == 4 ? 35 : 36, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        pairedHold.linkState = step == 4 ? 1 : 2;
        ++step;
        break;
    case 5:
    case 7:
        DoubleCameraTrack();
        if (motion.Update() != 0) {
            // Both endings leave the link here; unlike 348, losing costs no health in this move.
            EndLinked();
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default: break;
    }
    attackPowerScale = w.actFloat[kPower];
    RumbleByFlags();
}

// ---- 350

// pl0000::DoublePasses. In: linkState 2 from the answered prompt 51 (the
// Check moves step 5 to 6), the difficulty. State: actInt[0] (passes),
// actInt[1] (the limit: 3, 0 below difficulty 2), actFloat[2] (the speed).
// Out: motionSpeedFactor; linkState 1, 3 or 4; 500 damage when unanswered.
void pl0000::DoublePasses()
{
    using namespace double_struggles;
    DoubleHoldBlock(2, true);
    auto& w = actionWork;
    // The partner is gm0507, its em1000-family enemy beside it.
    cGameObj* e = LinkedPartner();
    // Motions and transforms go to the enemy beside the partner when there is one and it has not
    // retired; otherwise the partner itself is used.
    if (e != nullptr && e->partner != nullptr && !e->partner->IsRetired())
        e = e->partner;
    // Puts the other side exactly on the player's transform after a motion starts. The inverse is
    // rebuilt last because it depends on the rotation just set.
    const auto follow = [this, e] {
        if (e == nullptr)
            return;
        e->Position() = Position();
        e->Angles() = Angles();
        e->SetRotationMatrix(RotationMatrix());
        e->RebuildInverseRotation();
    };
    const auto speed = [this, &w] {
        motion.SetSpeed(timeScale * w.actFloat[kPassSpeed]);
        pairedHold.motionSpeedFactor = w.actFloat[kPassSpeed];
    };
    const auto finish = [this] {
        pairedHold.linkState = 3;
        EndLinked();
    };
    switch (step) {
    case 0:
        ResetWeaponMotions();
        // In this room the pair is put at a fixed place. The saved position is moved along with
        // the current one, and the body sweep restarts from there so that the jump is not taken as
        // a movement.
        if (SceneManager::GetRoomId() == kPassRoom) {
            D3DXMATRIX rotation;
            MatrixRotationEuler(&rotation, D3DXVECTOR3(kPassEuler[0], kPassEuler[1], kPassEuler[2]), EULER_ZYX);
            SetRotationMatrix(rotation);
            RebuildInverseRotation();
            Position() = savedPosition = D3DXVECTOR4(kPassAt[0], kPassAt[1], kPassAt[2], 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            mBodySweep.RestartSweep();
        }
        PlayLinkedMotionIn(kPack, 0x7a3, true, 2, 1.0f, e);
        follow();
        EspManager::CallEffectOnHandle(&espHandle[0], kBank, 45, &timeScaleHandle, this, -1, nullptr, 0);
        pairedHold.linkDamage = kBaseDamage;
        w.actInt[kPassCount] = 0;
        // With a limit of 0 the count already meets it when the first motion ends, so the move
        // finishes without a prompt. Otherwise three passes must be answered.
        w.actInt[kPassLimit] = player_damage::Difficulty() < 2 ? 0 : 3;
        w.actFloat[kPassSpeed] = 1.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        if (UpdateTransformBlendOnParent() == 0)
            break;
        if (w.actInt[kPassCount] >= w.actInt[kPassLimit]) {
            finish();
            return;
        }
        ++w.actInt[kPassCount];
        step = 4;
        [[fallthrough]];
    case 4:
        PlayLinkedMotionIn(kPack, 0x7a5, true, 2, 1.0f, e);
        follow();
        // Clears the 2 left by the previous answer. Without this, the check would take the old
        // answer for the new pass and skip its prompt.
        pairedHold.linkState = 1;
        step = 5;
        [[fallthrough]];
    case 5:
        speed();
        if (motion.seq.TestFlagA(6) != 0)
            OfferPrompt51();
        // Reaching the motion's end in step 5 means no answer came, since an answer would have
        // moved the step to 6.
        if (UpdateTransformBlendOnParent() != 0) {
            pairedHold.linkState = 4;
            ApplyDamage(500, 0);
            SetAction(kModeNormal, kDamageAction, 0, 0);
            Vibrate(1.0f, 1.0f, 15);
            return;
        }
        break;
    case 6:
        PlayLinkedMotionIn(kPack, 0x7a6, true, 2, 1.0f, e);
        follow();
        step = 7;
        [[fallthrough]];
    case 7:
        speed();
        if (motion.seq.TestFlagA(6) != 0)
            EspManager::CallEffectOnHandle(&espHandle[0], kBank, 47, &timeScaleHandle, this, -1, nullptr, 0);
        if (UpdateTransformBlendOnParent() == 0)
            break;
        // With a limit of 3 the passes run at speeds 1.0, 1.5 and 2.0. After the third the count
        // equals the limit and the move finishes.
        if (w.actInt[kPassCount] < w.actInt[kPassLimit]) {
            ++w.actInt[kPassCount];
            w.actFloat[kPassSpeed] = std::min(w.actFloat[kPassSpeed] + 0.5f, 3.0f);
            step = 4;
        } else {
            finish();
            return;
        }
        break;
    default: break;
    }
    CameraManager::MainCamera().direct.resetReference = 1;  // refResetRequest
    if (motion.seq.TestFlagA(18) != 0) {
        const float f = pairedHold.motionSpeedFactor;
        // Faster passes get another sound: speeds 1.0 and 1.5 use 7, and 2.0 uses 8.
        PlaySe(f > 2.8f ? 9 : f > 1.8f ? 8 : 7, static_cast<int>(kSeGimmick), 1, 0);
        Vibrate(1.0f, 1.0f, 10);
    }
    RumbleByFlags();
}
