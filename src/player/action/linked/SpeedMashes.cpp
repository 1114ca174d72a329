// The speed-mash moves against the em0070 family: em007e's throw (304)
// and em0070's prop mash (305). Presses of the action-4 buttons speed the
// player's motion up and idling slows it; the other enemies stay switched
// off from the entry to whatever exit, and the special music runs.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/cLinkedPartnerOps.h"
#include "player/action/PairedMot.h"
#include "player/pl0021.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "scene/cButtonMash.h"
#include "sound/SoundApi.h"
#include "scene/SceneUi.h"

#include <algorithm>
#include <cmath>

namespace speed_mashes {

constexpr float kMashGuard = 60.0f;
constexpr int kFrameComboKind = 22;
// The first two index actInt and the last three actFloat, so the repeated 0 and 1 don't clash:
// actInt[1] is the music flag, actFloat[1] the speed.
constexpr int kPromptSlot = 0, kMusicFlag = 1, kTimeBudget = 0, kSpeed = 1, kPressBudget = 2;
// A press adds 0.1 up to 2.0; a frame without one takes off 0.005 down to 0.7. From 1.0 that is
// about ten presses to the top or sixty idle frames to the floor. The decay is per frame and isn't
// scaled by timeScale.
constexpr float kSpeedStep = 0.1f, kSpeedDecay = 0.005f, kSpeedTop = 2.0f, kSpeedFloor = 0.7f;
constexpr float kPressWorth = 15.0f;
constexpr int kMashButton = 4;
constexpr int kArenaFlagWord = 18;
constexpr std::uint32_t kArenaFlagBit = 0x20000000;

// 304
constexpr char kThrowPack[] = "em007e.dat";
constexpr int kThrowOpen = 0x570, kThrowFirst = 0x571, kThrowMash = 0x572, kThrowLast = 0x573;
constexpr char kThrowOverlay[] = "em007e.dat\\pl0010_b01.mot";
constexpr int kThrowCompanionStart = 1, kThrowCompanionEnd = 2, kThrowEffect = 20, kThrowLastEffect = 22;
constexpr int kCameraPathRoom = 0x120;
constexpr int kThrowPromptFrames = 240, kThrowChannel = 50;
constexpr float kThrowTime = 180.0f, kThrowPresses = 60.0f;
// 305
constexpr std::uint32_t kPropBank = 0x60061;
constexpr int kPropStartEffect = 3, kPropEndEffect = 4;
constexpr int kPropPromptFrames = 240, kPropChannel = 10;
constexpr float kPropTime = 240.0f;
constexpr int kPropPhaseFlags[] = {3, 4, 5, 6};

struct cPlacement {
    float x, y, z, yaw;
};
constexpr cPlacement kThrowArena = {-5.4084f, -3.743f, 16.4907f, -1.9242254f};
constexpr cPlacement kThrowVariant1 = {-243.62f, -50.0f, -287.45f, -1.4137167f};
constexpr cPlacement kThrowVariant2 = {-199.77f, -40.0f, -156.18f, -0.7941248f};
constexpr cPlacement kThrowRoomB00 = {5.0f, 0.0f, -1.5f, -1.5707964f};
constexpr int kRoomB00 = 0xb00;
constexpr cPlacement kPropArena = {-8.602f, -3.746f, 15.607f, -1.7907078f};
const D3DXVECTOR4 kArenaCentre(-20.89f, -4.19f, 8.81f, 1.0f);
constexpr float kArenaRadius = 6.0f;

bool InArena()
{
    return GameFlags::Test(kArenaFlagWord, kArenaFlagBit);
}

// Rotates v as a direction: D3DXVec3TransformNormal ignores the matrix's translation, and w is
// dropped. Points can be passed too, as long as the caller uses the difference of two turned
// points.
D3DXVECTOR3 Turned(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    const D3DXVECTOR3 in(v.x, v.y, v.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &in, &m);
    return out;
}

} // namespace speed_mashes

// ---- shared

void pl0000::PlaceFixed(float x, float y, float z, float yaw)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The rotation goes back to identity and its inverse is rebuilt to match, so a tilt from the
    // old place isn't carried along in the matrix. Of the angles, only the yaw is written.
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    Position() = D3DXVECTOR4(x, y, z, 1.0f);
    savedPosition = Position();
    // The body sweep starts afresh at the new place, not swept from the old.
    mBodySweep.RestartSweep();
    Angles().y = yaw;
}

// pl0000::PlaceOnArenaCircle. In: the partner, the arena flag. Out: the
// player on the arena's circle beside the partner, its yaw along the
// circle toward the partner's side.
void pl0000::PlaceOnArenaCircle(cGameObj* partner)
{
    using namespace speed_mashes;
    if (partner == nullptr || !InArena())
        return;
    // Centre, player and partner are brought into the player's unrotated frame, so the angles
    // below are plain yaws whatever the rotation matrix is.
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR3 c = Turned(inverse, kArenaCentre), p = Turned(inverse, Position()),
                      q = Turned(inverse, partner->Position());
    // a1 points from the centre to the player, a2 from the player to the partner. With x passed
    // first, 0 lies along +z and a quarter turn along +x.
    const float a1 = std::atan2(p.x - c.x, p.z - c.z), a2 = std::atan2(q.x - p.x, q.z - p.z);
    // The sign of the wrapped difference tells on which side the partner lies, and the yaw is a
    // right angle from a1 toward that side. The wrap matters: a raw difference of 350 degrees is
    // really -10 and must choose the other side.
    const float yaw = WrapAngle(a2 - a1) > 0.0f ? WrapAngle(a1 + Hw::kHalfPi) : WrapAngle(a1 - Hw::kHalfPi);
    D3DXMATRIX turn, m1, m2;
    D3DXMatrixRotationY(&turn, a1);
    D3DXMatrixMultiply(&m1, &turn, &RotationMatrix());
    D3DXMatrixRotationY(&turn, yaw);
    D3DXMatrixMultiply(&m2, &turn, &RotationMatrix());
    // Six units out from the centre along a1, then six back against the new yaw. With an unrotated
    // player, a1 = 0 and the partner toward +x, out is (0, 0, 6) and back is (-6, 0, 0), so the
    // player ends at the centre plus (-6, 0, 6), facing +x.
    const D3DXVECTOR3 out = Turned(m1, D3DXVECTOR4(0.0f, 0.0f, kArenaRadius, 1.0f)),
                      back = Turned(m2, D3DXVECTOR4(0.0f, 0.0f, -kArenaRadius, 1.0f));
    Position() = D3DXVECTOR4(kArenaCentre.x + out.x + back.x, kArenaCentre.y + out.y + back.y,
                             kArenaCentre.z + out.z + back.z, Position().w);
    savedPosition = Position();
    mBodySweep.RestartSweep();
    Angles().y = yaw;
}

// Face to face with the partner.
void pl0000::FacePartnerMutually(cGameObj* e)
{
    if (e == nullptr)
        return;
    const D3DXVECTOR4 own = Position();
    Angles().y = GetAngleToPos(e->Position());
    e->Angles().y = e->GetAngleToPos(own);
}

void pl0000::SpeedMashFirstStep()
{
    using namespace speed_mashes;
    frame.linkStartFrame = 1;
    SoundBeginSpecialBgm(0);
    linkMusicOn = 1;
    actionWork.actInt[kMusicFlag] = 1;
    ResetWeaponMotions();
    ComboManager::AddHit(kFrameComboKind, nullptr);
}

void pl0000::EndSpecialMusic()
{
    using namespace speed_mashes;
    // The flag makes this call repeatable: the sequence can end the music before the action is
    // over, and the later clean-up then doesn't end it a second time.
    if (actionWork.actInt[kMusicFlag] == 0)
        return;
    actionWork.actInt[kMusicFlag] = 0;
    linkMusicOn = 0;
    SoundEndSpecialBgm();
}

// One frame of the speed phase: 1 when the action-4 buttons were pressed.
int pl0000::SpeedMashFrame(bool pressBudget)
{
    using namespace speed_mashes;
    auto& w = actionWork;
    const bool pressed = (mPadInput.pressed & cGameProgress::GetActionButtons(kMashButton)) != 0;
    if (pressed) {
        w.actFloat[kSpeed] = std::min(kSpeedTop, w.actFloat[kSpeed] + kSpeedStep);
        // The throw keeps a press budget; the prop mash passes false, so there a press changes the
        // speed alone.
        if (pressBudget)
            w.actFloat[kPressBudget] += kPressWorth;
    } else {
        w.actFloat[kSpeed] = std::max(kSpeedFloor, w.actFloat[kSpeed] - kSpeedDecay);
    }
    // The paired factor holds the mash speed without timeScale, while the motion gets the product:
    // 1.4 at timeScale 0.5 plays at 0.7.
    pairedHold.motionSpeedFactor = w.actFloat[kSpeed];
    motion.SetSpeed(w.actFloat[kSpeed] * timeScale);
    return pressed ? 1 : 0;
}

// The checks of both: a transition or an evade at their flags, or the end
// on a pushed stick at A2, each with the clean-up.
void pl0000::CheckSpeedMash()
{
    if (step < 1)
        return;
    // The evade is tried if the transition wasn't taken. A leave call that succeeds has done the
    // leaving itself, so just the clean-up follows, while the stick exit below needs EndLinked as
    // well.
    const bool moved = (motion.seq.TestFlagA(4) != 0 && LeaveLinkedByTransition(0)) ||
                       (motion.seq.TestFlagA(5) != 0 && LeaveLinkedByJumpEvade());
    if (moved) {
        EndSpeedMash();
        return;
    }
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed()) {
        EndSpeedMash();
        EndLinked();
    }
}

void pl0000::EndSpeedMash()
{
    EndSpecialMusic();
    // Of the two mashes, the throw is the one that brings out companions. linkExitAction is tested
    // too because CheckSpeedMash also gets here after a successful leave call, when action alone
    // may no longer say 304.
    if (action == 304 || linkExitAction == 304)
        ReleaseCompanionModels();
    EndLinkedExtras();
}

// The last step's end: the clean-up, the standard end, no HUD target.
void pl0000::FinishSpeedMash()
{
    EndSpeedMash();
    EndLinked();
    SceneUi::HudSetTarget(nullptr);
}

// ---- 304

void pl0000::PlayThrowMotion(int number)
{
    using namespace speed_mashes;
    const void* seq = nullptr;
    std::uint32_t size = 0;
    const MotFile m = player_paired::FindPackMotion(kThrowPack, number, "_0.seq", nullptr, &seq, &size);
    const int cameraSet = cGameProgress::GetCurrentRoom() == kCameraPathRoom ? 1 : 0;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, 0.0f, 0.0f, timeScale, 0, cameraSet);
    else
        motion.Play(m, 0.0f, 0.0f, timeScale, 0, cameraSet);
}

void pl0000::SetLinkFinishWord(int value)
{
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(LinkedPartner()))
        ops->linkFinishWord = value;
}

// pl0000::em007eSpeedThrow. In: linkPartner, the pad. State: step, actInt
// (prompt slot, music flag), actFloat (time budget, speed, press budget).
// Out: the motions 570-573 at the speed, the partner's finish word,
// linkState 1 at the throw; the enemies on and the music off at the end.
void pl0000::em007eSpeedThrow()
{
    using namespace speed_mashes;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep |
                  kLinkCostume | kLinkHandPose | kLinkAuxMove,
              kMashGuard);
    frame.handPoseA = frame.handPoseB = frame.linkModeFrame = 2;
    frame.secondaryPoseSkip = frame.costumePartRequest = 1;
    frame.auxMoveFlag = frame.moveFrameWord = 0;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0:
        SpeedMashFirstStep();
        // Facing comes first because the fixed placements below overwrite the player's position
        // and yaw; they don't touch the partner. When several match, the last one stands: the room
        // beats the variant, and the variant beats the arena.
        FacePartnerMutually(e);
        if (InArena())
            PlaceFixed(kThrowArena.x, kThrowArena.y, kThrowArena.z, kThrowArena.yaw);
        if (e != nullptr && e->variant == 1)
            PlaceFixed(kThrowVariant1.x, kThrowVariant1.y, kThrowVariant1.z, kThrowVariant1.yaw);
        if (e != nullptr && e->variant == 2)
            PlaceFixed(kThrowVariant2.x, kThrowVariant2.y, kThrowVariant2.z, kThrowVariant2.yaw);
        if (cGameProgress::GetCurrentRoom() == kRoomB00)
            PlaceFixed(kThrowRoomB00.x, kThrowRoomB00.y, kThrowRoomB00.z, kThrowRoomB00.yaw);
        BringOutCompanions(kThrowCompanionStart, kThrowEffect, 2);
        PlayLinkedMotionIn(kThrowPack, kThrowOpen, true, 2, 1.0f, e);
        PlayOverlayMotion(player_paired::FindMot(kThrowOverlay, nullptr, nullptr), 0.0f);
        SceneUi::HudSetTarget(e);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayThrowMotion(kThrowFirst);
        w.actFloat[kSpeed] = 1.0f;
        step = 3;
        break;
    case 3:
        SetLinkFinishWord(0);
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayThrowMotion(kThrowMash);
        w.actInt[kPromptSlot] = cButtonMash::Start(kThrowPromptFrames, 0, 2, kThrowChannel);
        w.actFloat[kTimeBudget] = kThrowTime;
        w.actFloat[kPressBudget] = kThrowPresses;
        step = 5;
        break;
    case 5:
        SetLinkFinishWord(0);
        SpeedMashFrame(true);
        // The press budget starts at 60 and a press adds 15, so at timeScale 1 a press every 15
        // frames keeps it level, and without presses it is gone in 60 frames. The time budget is
        // never topped up and runs out after 180. A late press can still refill an empty press
        // budget while the motion hasn't ended.
        for (int b : {kTimeBudget, kPressBudget})
            if (w.actFloat[b] > 0.0f)
                w.actFloat[b] -= timeScale;
        // Update must stay on the left of the &&: it advances the motion, which would stand still
        // while both budgets last if they were tested first. Leaving also needs a motion end, so
        // the mash isn't cut off in mid-motion.
        if (motion.Update() != 0 && (w.actFloat[kTimeBudget] <= 0.0f || w.actFloat[kPressBudget] <= 0.0f)) {
            // The prompt was started for 240 frames, longer than the time budget, so it is closed
            // here through its slot.
            cButtonMash::Finish(w.actInt[kPromptSlot]);
            step = 6;
        }
        break;
    case 6:
        PlayThrowMotion(kThrowLast);
        SetLinkFinishWord(1);
        if (auto* a = dynamic_cast<cGameObj*>(companionModelA.Get())) {
            pl0021::PlayMotionType(a, kThrowCompanionEnd);
            EspManager::CallEffectOnHandleSub(&espHandle[2], a->objId, kThrowLastEffect, 0, &timeScaleHandle, this,
                                              static_cast<int>(0x80000000u), nullptr, 0x400);
            EspManager::CallEffectOnHandleSub(&espHandle[2], a->objId, kThrowLastEffect, 3, &timeScaleHandle, a,
                                              static_cast<int>(0x80000000u), nullptr, 0x400);
        }
        pairedHold.linkState = 1;
        step = 7;
        break;
    default:
        if (motion.Update() != 0) {
            FinishSpeedMash();
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagB(16) != 0)
        EndSpecialMusic();
    if (motion.seq.TestFlagB(7) != 0 && (mPadInput.pressed & cGameProgress::GetActionButtons(kMashButton)) != 0)
        AddComboCount(1);
    autoTarget = linkPartner;
    comboFreezeFrame = 1;
    if (motion.seq.TestFlagA(20) != 0)
        Vibrate(0.2f, 0.2f, 60);
    if (motion.seq.TestFlagA(21) != 0)
        Vibrate(0.5f, 0.5f, 20);
}

// ---- 305

// pl0000::em0070PropMash. In: linkPartner (em0070, whose action 35 made
// the et0061 prop), the pad. State: step, actInt[0] (the phase gate),
// actFloat (time budget, speed). Out: the partner's phases 1-4 by flags
// B3-B6, linkState 1 and 2; the enemies on and the music off at the end.
void pl0000::em0070PropMash()
{
    using namespace speed_mashes;
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep |
                  kLinkCostume | kLinkHandPose | kLinkAuxMove,
              kMashGuard);
    frame.slowTimeMute = frame.costumePartRequest = 1;
    frame.auxMoveFlag = 0;
    frame.handPoseA = frame.handPoseB = 2;
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0:
        SpeedMashFirstStep();
        // In the arena the circle position serves for the facing: the partner turns toward it, and
        // the player is then moved to the fixed place with that place's yaw. Outside the arena the
        // circle call returns at once and the facing stands.
        PlaceOnArenaCircle(e);
        FacePartnerMutually(e);
        if (InArena())
            PlaceFixed(kPropArena.x, kPropArena.y, kPropArena.z, kPropArena.yaw);
        EspManager::CallEffectOnHandle(&espHandle[2], kPropBank, kPropStartEffect, &timeScaleHandle, this, 0, nullptr, 0);
        SceneUi::HudSetTarget(e);
        step = 1;
        break;
    case 1:
    case 3:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        // This step passes straight on but still updates the motion, so no frame is lost. The
        // result is dropped; step 3 watches for the end.
        step = 3;
        motion.Update();
        break;
    case 4:
        w.actFloat[kTimeBudget] = kPropTime;
        // The speed starts at the floor, not at the throw's 1.0, so reaching the top takes about
        // thirteen presses instead of ten.
        w.actFloat[kSpeed] = kSpeedFloor;
        w.actInt[kPromptSlot] = 0;
        cButtonMash::Start(kPropPromptFrames, 0, 2, kPropChannel);
        step = 5;
        break;
    case 5:
        SpeedMashFrame(false);
        w.actFloat[kTimeBudget] -= timeScale;
        // Flags B3 to B6 become phases 1 to 4. They are read before this step's Update, so they
        // date from an earlier one. If several are up, the highest phase is written last.
        if (e != nullptr && w.actInt[kPromptSlot] == 0)
            for (int i = 0; i < 4; ++i)
                if (motion.seq.TestFlagB(kPropPhaseFlags[i]) != 0)
                    EnemyPartnerCalls::SetActionParam(e, i + 1);
        motion.Update();
        // Running out of time isn't enough: the step also waits for flag B2, read after the
        // Update, so the change falls at a point the sequence marks. The budget may sink below
        // zero meanwhile.
        if (motion.seq.TestFlagB(2) != 0 && w.actFloat[kTimeBudget] <= 0.0f)
            step = 6;
        break;
    case 6:
        EspManager::CallEffectOnHandle(&espHandle[2], kPropBank, kPropEndEffect, &timeScaleHandle, this, 0, nullptr, 0);
        pairedHold.linkState = 1;
        step = 7;
        break;
    default:
        if (motion.Update() != 0) {
            FinishSpeedMash();
            return;
        }
        // The finish begins in link state 1 from step 6 and moves to 2 when the sequence raises
        // A6; this step doesn't set it back.
        if (motion.seq.TestFlagA(6) != 0)
            pairedHold.linkState = 2;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagB(16) != 0)
        EndSpecialMusic();
    comboFreezeFrame = 1;
    autoTarget = linkPartner;
}
