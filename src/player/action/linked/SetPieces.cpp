// The placed set pieces: em0090's (307), whose motions are authored for
// fixed places in rooms 0x310 and 0x520 (player and partner put there
// first), and em00c0's (324), which stands the player at one of two
// points by its parameter.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/cLinkedPartnerOps.h"
#include "player/action/PairedMot.h"
#include "state/GameProgress.h"
#include "scene/RoomMaskLists.h"
#include "scene/cButtonMash.h"
#include "scene/SceneUi.h"

namespace set_pieces {

// 307
constexpr const char* kEm0090Pack = "em0090.dat";
constexpr int kOpen = 0x994, kTurn = 0x990, kRise = 0x991, kHold = 0x992, kClose = 0x993;
constexpr int kOpenOverlay = 0xb1d;
constexpr std::uint32_t kEm0090Bank = 0x20090;
constexpr int kRoom310 = 0x310, kRoom520 = 0x520;
constexpr std::uint32_t kMasksOn = 0x523, kMasksOff = 0x524;
constexpr float kOpenGuard = 10.0f, kFrameGuard = 2.0f;
constexpr float kCameraFrames = 10.0f, kPromptFrames = 320.0f;
constexpr int kPromptKind = 3, kPromptChannel = 50, kPromptWord = 14;
constexpr int kCompanionType = 3, kCompanionEffect = 26, kCompanionHandle = 2;
constexpr int kPromptFlag = 6, kHeldFlag = 7;
// Work words: the prompt slot, the timer.
constexpr int kSlot = 0, kTimer = 0;

struct cPlacement {
    float x, y, z;
    float euler[3];
};
constexpr cPlacement kPlace310 = {628.25f, 833.04f, 1135.06f, {1.4755013f, -0.72134459f, 1.0122910f}};
constexpr cPlacement kPlace520 = {-23.95f, 1009.34f, 49.8f, {-1.1552335f, 0.054454271f, -1.6938421f}};
constexpr cPlacement kPlace520Close = {2.26f, 935.3f, 55.73f, {0.0f, 0.0f, 0.0f}};

// 324
constexpr const char* kEm00c0Pack = "em00c0.dat";
constexpr int kEm00c0Motion = 0x643;
constexpr float kEm00c0Guard = 3.0f;
constexpr float kEm00c0PoseFrames = 60.0f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kEm00c0Near[3] = {36.9f, 447.0f, 7.53f}, kEm00c0Far[3] = {34.5f, 447.0f, -10.56f};

// Returns an empty MotFile when the path can't be built, so the caller tests IsValid() before it
// plays the overlay.
MotFile Em0090Overlay(int number)
{
    char path[48];
    if (pl0000::MotionPath(path, sizeof(path), kEm0090Pack, number, pl0000::kMotionNone) == 0)
        return MotFile{};
    std::uint32_t size = 0;
    return player_paired::FindMot(path, nullptr, &size);
}

} // namespace set_pieces

// ---- 307

// The room's placement (outside rooms 0x310 and 0x520 the player's own),
// the camera's reference copy, and the partner put in the same place.
void pl0000::PlaceSetPiece(bool closing)
{
    using namespace set_pieces;
    const int room = cGameProgress::GetCurrentRoom();
    const cPlacement* at = room == kRoom310 ? &kPlace310 : room == kRoom520 ? &kPlace520 : nullptr;
    // Closing replaces the choice made above: room 0x520 gets its own closing place, and other
    // rooms get null, which leaves the position and angles as they are.
    if (closing)
        at = room == kRoom520 ? &kPlace520Close : nullptr;
    if (at != nullptr) {
        Position() = D3DXVECTOR4(at->x, at->y, at->z, 1.0f);
        savedPosition = Position();
        Angles() = D3DXVECTOR4(at->euler[0], at->euler[1], at->euler[2], Angles().w);
        if (!closing) {
            // The rotation matrix follows the same three angles, and its inverse is rebuilt
            // straight after because the camera reference below copies both. The closing placement
            // writes the position and angles and leaves the matrices alone.
            D3DXMATRIX m;
            MatrixRotationEuler(&m, D3DXVECTOR3(at->euler[0], at->euler[1], at->euler[2]), EULER_ZYX);
            SetRotationMatrix(m);
            RebuildInverseRotation();
        }
    }
    if (closing)
        return;
    cameraRefMatrix = RotationMatrix();
    cameraRefInverse = InverseRotationMatrix();
    cameraRefBlend = 1.0f;
    // This comes after the player is placed, because the partner copies the player's finished
    // matrix, position and angles. Without a partner the player is still placed.
    if (cGameObj* e = LinkedPartner()) {
        e->SetRotationMatrix(RotationMatrix());
        e->RebuildInverseRotation();
        e->Position() = Position();
        e->Angles() = Angles();
    }
}

// pl0000::em0090SetPiece. In: linkPartner (em0090), the room, flag A6 of
// the sequence. State: step, actInt[0] (the prompt slot), actFloat[0] (the
// timers). Out: the player (and the partner) at the room's place, the
// companions in the middle, two prompts at most, linkState 1 at the close,
// the room's mask lists set and cleared.
void pl0000::em0090SetPiece()
{
    using namespace set_pieces;
    // Even steps from 0 to 8 start something and move on in the same frame; odd steps update the
    // motion until it ends, or until the timer runs out in step 7. One step runs per frame, so a
    // motion started in one frame gets its first Update here in the next.
    auto& w = actionWork;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep, kOpenGuard);
    flags.fetch_and(~std::uint32_t(0x4));
    frame.handPoseA = frame.handPoseB = 2;
    linkModeWordB = 2;
    // These frame values are written before the switch so that a step can override them, as the
    // closing step does with moveFrameWord and collisionResponseOff.
    frame.slowTimeMute = frame.collisionResponseOff = frame.secondaryPoseSkip = 1;
    frame.boneCtrlOffFrame = frame.costumePartRequest = 1;
    frame.auxMoveFlag = 0;
    frame.moveFrameWord = 0;
    SetLinkedExit();
    const int room = cGameProgress::GetCurrentRoom();
    switch (step) {
    case 0:
        // The partner's side of the finisher (its action 12).
        if (cLinkedPartnerOps* ops = LinkedPartnerOps(LinkedPartner()))
            ops->BeginSetPiece();
        PlayPackMotion(kEm0090Pack, kOpen, true, 0.0f, 1.0f, 0x20);
        if (const MotFile o = Em0090Overlay(kOpenOverlay); o.IsValid())
            PlayOverlayMotion(o, 0.0f);
        SceneUi::HudSetTarget(LinkedPartner());
        if (room == kRoom520) {
            RoomMaskLists::SetAllOn(kMasksOn);
            RoomMaskLists::SetAllOff(kMasksOff);
        }
        // Called here with the opening motion and again in step 2 with the turn, so in rooms 0x310
        // and 0x520 both begin from the same authored place even if root motion has moved the
        // player in between.
        PlaceSetPiece(false);
        EspManager::CallEffectOnHandle(&espHandle[0], kEm0090Bank, 30, &timeScaleHandle, this, -1, nullptr, 0);
        w.actFloat[kTimer] = kCameraFrames;
        step = 1;
        break;
    case 1:
        // The timer loses timeScale, not 1, per frame: its 10 gives ten calls at timeScale 1 and
        // twenty at 0.5.
        if (w.actFloat[kTimer] > 0.0f) {
            w.actFloat[kTimer] -= timeScale;
            RaiseCameraAdjustOff();
        }
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPackMotion(kEm0090Pack, kTurn, true, 0.0f, 1.0f, 0x20);
        PlaceSetPiece(false);
        BringOutCompanions(kCompanionType, kCompanionEffect, kCompanionHandle);
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayPackMotion(kEm0090Pack, kRise, true, 0.0f, 1.0f, 0x20);
        ReleaseCompanionModels();
        // The timer is reused with 320 but isn't counted down until step 7, so the length of the
        // rise motion doesn't shorten the hold.
        w.actFloat[kTimer] = kPromptFrames;
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0) {
            step = 6;
            break;
        }
        // Both prompt slots taken: no third prompt.
        if (motion.seq.TestFlagA(kPromptFlag) != 0) {
            w.actInt[kSlot] = cButtonMash::Start(static_cast<int>(kPromptFrames), 0, kPromptKind, kPromptChannel);
            // A negative slot means that no prompt was started, so there is no slot whose word
            // could be set.
            if (w.actInt[kSlot] >= 0)
                cButtonMash::SetSlotWord(w.actInt[kSlot], kPromptWord);
        }
        break;
    case 6:
        PlayPackMotion(kEm0090Pack, kHold, false, 0.0f, 1.0f, 0x20);
        step = 7;
        break;
    case 7:
        // The result is ignored: the timer alone ends the hold, after 320 frames at timeScale 1 or
        // 640 at 0.5.
        motion.Update();
        w.actFloat[kTimer] -= timeScale;
        if (w.actFloat[kTimer] <= 0.0f)
            step = 8;
        break;
    case 8:
        PlayPackMotion(kEm0090Pack, kClose, false, 0.0f, 1.0f, 0x20);
        pairedHold.linkState = 1;
        PlaceSetPiece(true);
        step = 9;
        break;
    default:
        frame.moveFrameWord = 1;
        frame.collisionResponseOff = 0;
        SceneUi::HudSetTarget(nullptr);
        if (motion.Update() != 0) {
            if (room == kRoom520)
                RoomMaskLists::ClearAll();
            // The extras are ended before the action itself. The return then skips the code after
            // the switch, so the guard isn't renewed once the action has ended.
            EndLinkedExtras();
            EndAction(0);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The guard is renewed on every frame that reaches this point, so two frames are enough to
    // bridge to the next one.
    hitStopFrames = damageImmuneFrames = kFrameGuard;
    upkeepSuspended = 1;
    frame.auxMoveFlag = 0;
    // The switch may just have changed step, so the flag is already raised on the frame in which
    // step 3 hands over to step 4.
    if (step >= 4)
        motion.seq.SetFlagA(kHeldFlag);
    RumbleByFlags();
}

// ---- 324

void pl0000::PlaceEm00c0SetPiece()
{
    using namespace set_pieces;
    // A nonzero parameter picks the point at z 7.53, zero the one at z -10.56. PlaceFixed also
    // resets the rotation matrix to identity, so the quarter-turn yaw is applied to an unrotated
    // frame.
    const float* at = parameter != 0 ? kEm00c0Near : kEm00c0Far;
    PlaceFixed(at[0], at[1], at[2], kHalfPi);
}

// pl0000::em00c0SetPiece. In: the parameter (0 or 1, the place). State:
// step, actFloat[0] (the first pose's 60 frames). Out: the player at its
// place, the motion and its sequence, the standard end.
void pl0000::em00c0SetPiece()
{
    using namespace set_pieces;
    auto& w = actionWork;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame);
    frame.costumePartRequest = 1;
    frame.auxMoveFlag = 0;
    frame.handPoseA = frame.handPoseB = 2;
    switch (step) {
    case 0:
        ResetWeaponMotions();
        PlayPackMotion(kEm00c0Pack, kEm00c0Motion, false, 0.0f, timeScale, 0x20);
        w.actFloat[kTimer] = kEm00c0PoseFrames;
        PlaceEm00c0SetPiece();
        HwDebugPrint("[Player] set piece 324 at z %.2f\n", static_cast<double>(Position().z));
        step = 1;
        break;
    case 1:
        motion.seq.SetFlagA(7);
        // The motion isn't updated in this step, so the pose from step 0 is held until the timer
        // ends: 60 frames at timeScale 1, 120 at 0.5.
        w.actFloat[kTimer] -= timeScale;
        if (w.actFloat[kTimer] <= 0.0f)
            step = 2;
        break;
    case 2:
        ResetWeaponMotions();
        // The same motion number is started again, this time to be played through: the default
        // step updates it to its end.
        PlayPackMotion(kEm00c0Pack, kEm00c0Motion, true, 6.0f, timeScale, 0x20);
        step = 3;
        break;
    default:
        hitStopFrames = damageImmuneFrames = kEm00c0Guard;
        upkeepSuspended = 1;
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::FillStealAndSetPieceRows(HandlerTable& check, HandlerTable& exec)
{
    // The index is the action number, so the check and the exec of one action must sit at the same
    // index in both tables.
    check[303] = &pl0000::CheckEm0060WeaponSteal;
    exec[303] = &pl0000::em0060WeaponSteal;
    check[307] = &pl0000::CheckLinkedNone;
    exec[307] = &pl0000::em0090SetPiece;
    check[324] = &pl0000::CheckLinkedNone;
    exec[324] = &pl0000::em00c0SetPiece;
}
