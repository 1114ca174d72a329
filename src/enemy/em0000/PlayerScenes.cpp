// The em0000 actions tied to the player: the paired scene whose stage the
// player's record drives (101), the camera-track rider that shoots from
// beside the moving player (102), its fling when killed (103) and its
// slide back (104), and the two paired motions of the player's take-over
// (105 bound, 106 released).

#include "enemy/em0000.h"

#include "camera/CameraTrackSet.h"
#include "enemy/em0000/PlayerOfferNames.h"
#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/cMotion.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldWeapon.h"

#include <cmath>

namespace {

constexpr float kScenePi = 3.14159265f;
constexpr int kSceneEuler = 5;
// Length of one damage tick in 101, counted down by timeScale. At normal speed the enemy loses 10
// hit points every 20 frames, so 60 frames in the hold cost it 30.
constexpr float kSceneDamageFrames = 20.0f;
constexpr int kSceneDamage = 10;
// Loaded into noDamageTimer despite its name. 101 renews it every frame; the take-over sets it
// just once, on entry.
constexpr float kSceneHitStop = 2.0f;
// 101: the player's stage to the first of its two steps.
constexpr int kStageSteps[8] = {0, 2, 4, 6, 8, 10, 14, 12};
// 102-104.
constexpr float kTrackAhead = 10.0f, kTrackRiderWait = 120.0f, kTrackFollow = 0.1f;
constexpr float kTrackSide = 4.0f, kTrackSideReturn = 0.05f, kTrackRaise = 0.5f;
constexpr float kTrackSlideStart = 10.0f, kTrackSlideRate = 0.05f, kTrackSlideEnd = -3.0f;
constexpr int kRiderShotEffect = 54;

// Null without a player, so callers test the result before they read the hold.
cPlayerPairedHold* SceneHold()
{
    return gPlayer != nullptr ? em0000Player::PairedHold() : nullptr;
}

// The frame of the camera track at k ahead of the player: its point and
// its heading.
struct cTrackFrame {
    D3DXVECTOR4 point;
    D3DXMATRIX turn;
};

// Needs a player. The heading runs from the point ahead back to the player's own track point, so
// local +z faces the player: with the player's point at z 0 and the far one at z 10, atan2(0, -10)
// gives a half turn.
cTrackFrame TrackFrameAt(float ahead)
{
    const D3DXMATRIX& root = gPlayer->Root().world;
    const D3DXVECTOR4 p(ObjMath::Through(D3DXVECTOR3(0.0f, 0.0f, ahead), root), 1.0f);
    cTrackFrame f;
    D3DXVECTOR4 q0;
    CameraTrackSet::Evaluate(&f.point, p);
    CameraTrackSet::Evaluate(&q0, gPlayer->Position());
    D3DXMatrixRotationY(&f.turn, std::atan2(q0.x - f.point.x, q0.z - f.point.z));
    return f;
}

// Takes an offset in track axes to a world position; the offset's own w is ignored.
D3DXVECTOR4 OnTrack(const cTrackFrame& f, const D3DXVECTOR4& offset)
{
    const D3DXVECTOR3 v = ObjMath::Turned(D3DXVECTOR3(offset.x, offset.y, offset.z), f.turn);
    return D3DXVECTOR4(f.point.x + v.x, f.point.y + v.y, f.point.z + v.z, 1.0f);
}

// Eases x back towards the band instead of clamping it, so a body that starts outside is not seen
// to jump. From 5 it takes about 20 frames at normal speed to get back to 4.
void KeepSideInRange(float& x, float timeScale)
{
    if (x > kTrackSide)
        x -= kTrackSideReturn * timeScale;
    else if (x < -kTrackSide)
        x += kTrackSideReturn * timeScale;
}

} // namespace

// ---- 105 and 106: the take-over

void em0000::BindToPlayer()
{
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetAction(kModeNormal, eActScene105, 0, 0);
    KeepFullSpeed();
    noDamageTimer = kSceneHitStop;
}

void em0000::ReleaseFromPlayer()
{
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetAction(kModeNormal, eActScene106, 0, 0);
    KeepFullSpeed();
    noDamageTimer = kSceneHitStop;
}

// Copies the player's whole placement. The inverse rotation is derived from the matrix, so it is
// rebuilt after the matrix is set. Without a player the body stays where it was.
void em0000::FollowPlayerRoot()
{
    if (gPlayer == nullptr)
        return;
    Position() = gPlayer->Position();
    Angles() = gPlayer->Angles();
    SetRotationMatrix(gPlayer->RotationMatrix());
    RebuildInverseRotation();
    move.SetVector(gPlayer->move.previousDelta);
}

// Shared body of 105 and 106. The lock, the cleared flags and the placement are renewed every
// frame, also on the one that starts the motion; the motion is first advanced on the next. Once it
// is over, the bound enemy goes on to the paired scene 101 and the released one to its death.
void em0000::RunBoundScene(int number, bool bound)
{
    sceneLock = 1;
    KeepFullSpeed();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    cHeldWeapon::RaiseRequestB(Child(childWp0200));
    // Placed with the player every frame: no velocity step of its own.
    move.carryPosition = 0;
    FollowPlayerRoot();
    if (step == 0) {
        PlayMotion(number, 0.0f, 0);
        step = 1;
        return;
    }
    if (motion.Update() == 0)
        return;
    if (bound)
        SetAction(kModeNormal, eActScene101, 0, 0);
    else
        SetAction(kModeNormal, eActDeath, 0, 1);
}

void em0000::ActPlayerBound()
{
    RunBoundScene(0x117, true);
}

void em0000::ActPlayerReleased()
{
    RunBoundScene(0x116, false);
}

// ---- 101: the paired scene

void em0000::CheckPlayerSync()
{
    // The range test keeps linkState inside the eight entries of kStageSteps; outside it the step
    // is left alone.
    const cPlayerPairedHold* h = SceneHold();
    if (h == nullptr || h->linkState < 0 || h->linkState > 7)
        return;
    // Each stage owns a step that starts its motion and the next one that plays it. Stage 3 gives
    // 6: a step of 6 or 7 is left to run, while any other becomes 6. Without the second test the
    // motion would restart on every call.
    const int first = kStageSteps[h->linkState];
    if (step != first && step != first + 1)
        step = first;
}

// Runs the current step, then the timed damage, then places the body from the player's hold. Most
// playing steps never move on by themselves: they wait for CheckPlayerSync to choose the next
// stage.
void em0000::ActPlayerSync()
{
    KeepFullSpeed();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground | kFlagTargetable));
    noDamageTimer = kSceneHitStop;
    cHeldWeapon::RaiseRequestB(Child(childWp0200));
    move.carryPosition = 0;
    const cPlayerPairedHold* h = SceneHold();
    cGameObj* armour = Child(childWp0100);
    switch (step) {
    case 0:
        PlayMotion(0x110, 10.0f, 0);
        motion.ResetLayers();
        // Both layers start at weight 0, so the base motion shows alone until step 1 sets them.
        pairedLayerB = motion.AddLayer(FindMotion(0x111), 0.0f, 0);
        pairedLayer = motion.AddLayer(FindMotion(0x112), 0.0f, 0);
        // parameter is still 0 on the first pass alone, so a return to this stage does not restart
        // the damage countdown.
        if (parameter == 0)
            workFloat0 = kSceneDamageFrames;
        parameter = 1;
        wp0100::SetState(armour, 9);
        step = 1;
        break;
    case 1: {
        // One signed weight drives two layers, and at most one of them shows: 0.6 gives
        // pairedLayer 0.6 and pairedLayerB 0, while -0.3 gives pairedLayerB 0.3 and pairedLayer 0.
        const float b = h != nullptr ? h->blendLayerWeight : 0.0f;
        if (pairedLayerB != nullptr)
            pairedLayerB->weight = b > 0.0f ? 0.0f : -b;
        if (pairedLayer != nullptr)
            pairedLayer->weight = b > 0.0f ? b : 0.0f;
        motion.Update();
        break;
    }
    case 2:
    case 12: {
        const int number = step == 2 ? 0x113 : 0x119;
        std::uint32_t size = 0;
        const void* seq = FindSequence(number, 0, &size);
        motion.PlaySeq(FindMotion(number), seq, size, 5.0f, 10.0f, timeScale, 0, 0);
        pairedLayer = pairedLayerB = nullptr;
        wp0100::SetState(armour, 10);
        ++step;
        break;
    }
    case 4:
    case 6:
    case 8:
    case 10:
    case 14: {
        // Steps 6 and 8 reuse the base motion of step 0, but without its two blend layers.
        const int number = step == 4 ? 0x114 : step == 10 ? 0x115 : step == 14 ? 0x118 : 0x110;
        const float blend = step == 4 ? 5.0f : step == 10 || step == 14 ? 3.0f : 10.0f;
        PlayMotion(number, blend, 0);
        pairedLayer = pairedLayerB = nullptr;
        wp0100::SetState(armour, 9);
        ++step;
        break;
    }
    case 15:
        // This stage does end by itself: when its motion is over, the next step deactivates the
        // enemy.
        if (motion.Update() != 0)
            step = 16;
        break;
    case 16:
        Deactivate();
        break;
    default:
        motion.Update();
        break;
    }
    // The closing stage, steps 14 to 16, deals no damage. The countdown is reloaded in full, so
    // any overshoot below zero is dropped.
    if (step < 14) {
        workFloat0 -= timeScale;
        if (workFloat0 <= 0.0f) {
            workFloat0 = kSceneDamageFrames;
            ApplyDamage(kSceneDamage, 0, 0);
            UpdateArmorBreak(1);
        }
    }
    if (gPlayer == nullptr || h == nullptr)
        return;
    if (h->linkedFrame == 0) {
        // The hold ended: the held enemy goes at once.
        Deactivate();
        Retire();
        ReleaseChildren(1);
        return;
    }
    D3DXMATRIX offsetTurn, rotation;
    MatrixRotationEuler(&offsetTurn, D3DXVECTOR3(h->pairedAngles.x, h->pairedAngles.y, h->pairedAngles.z),
                        kSceneEuler);
    // The paired turn is applied first and the player's rotation after it. The offset is then
    // turned by the combined matrix, so it is read in the held enemy's own axes: with the player
    // unturned and a paired yaw of a quarter turn, an offset of (0, 0, 1) moves the enemy along x.
    D3DXMatrixMultiply(&rotation, &offsetTurn, &gPlayer->RotationMatrix());
    SetRotationMatrix(rotation);
    RebuildInverseRotation();
    const D3DXVECTOR3 shift = ObjMath::Turned(D3DXVECTOR3(h->pairedOffset.x, h->pairedOffset.y, h->pairedOffset.z),
                                              rotation);
    const D3DXVECTOR4& at = gPlayer->Position();
    Position() = D3DXVECTOR4(at.x + shift.x, at.y + shift.y, at.z + shift.z, 1.0f);
    const D3DXVECTOR4& a = gPlayer->Angles();
    // The angles are summed axis by axis and wrapped; w keeps the enemy's own value.
    Angles() = D3DXVECTOR4(WrapAngle(a.x + h->pairedAngles.x), WrapAngle(a.y + h->pairedAngles.y),
                           WrapAngle(a.z + h->pairedAngles.z), Angles().w);
    move.SetVector(gPlayer->move.previousDelta);
}

// ---- 102-104: the camera-track rider

// The track places the body every frame and carries it with the player:
// no velocity step of its own.
void em0000::TrackFrameWords()
{
    finishPending = 1;
    KeepFullSpeed();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    cHeldWeapon::SetMoving(Child(childWp0200), 1);
    move.carryPosition = 0;
    tilted = 0;
    if (gPlayer != nullptr)
        move.SetVector(gPlayer->move.previousDelta);
}

// Loops through a wait of 120 frames facing the player, an aim motion with its effect on the
// weapon, and back to the start. The offset from the track lives in workVec, which 103 and 104
// read without setting it first.
void em0000::ActTrackRider()
{
    TrackFrameWords();
    UpdateAimLayers(gPlayer);
    switch (step) {
    case 0:
        PlayMotion(0x007, 10.0f, 0);
        // Done on the first pass only; later rounds keep the offset the rider has built up.
        if (parameter == 0) {
            workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            wp0100::SetState(Child(childWp0100), 6);
        }
        parameter = 1;
        workFloat1 = kTrackRiderWait;
        step = 1;
        break;
    case 1:
        motion.Update();
        SnapUpToPlayer();
        TurnToPlayer(1.0f, kScenePi);
        workFloat1 -= timeScale;
        if (workFloat1 <= 0.0f)
            step = 2;
        break;
    case 2:
        StartAimMotion(10.0f, 0);
        if (cGameObj* weapon = Child(childWp0106))
            EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kRiderShotEffect, &timeScaleHandle, weapon, -1,
                                           this, 0);
        step = 3;
        break;
    case 3:
        SnapUpToPlayer();
        TurnToPlayer(1.0f, kScenePi);
        if (motion.Update() != 0)
            step = 0;
        else if (workInt0 != 0)
            attackTurnFlag = 1;
        break;
    default:
        break;
    }
    if (gPlayer != nullptr) {
        const cTrackFrame f = TrackFrameAt(kTrackAhead);
        // Uses the offset as the previous frame left it; the blend below takes effect on the next.
        Position() = OnTrack(f, workVec);
        // The player's chest in the track frame: the rider keeps its side
        // and height, never its distance along the track.
        const D3DXVECTOR3 chest = ObjMath::Through(D3DXVECTOR3(0.0f, 3.0f, 0.0f), gPlayer->Root().world);
        D3DXMATRIX inverse;
        // The track turn is a pure rotation, so its transpose is its inverse.
        D3DXMatrixTranspose(&inverse, &f.turn);
        const D3DXVECTOR3 t = ObjMath::Turned(
            D3DXVECTOR3(chest.x - f.point.x, chest.y - f.point.y, chest.z - f.point.z), inverse);
        // Closes a tenth of the gap per frame at normal speed: with the chest 2 to the side, x
        // goes from 0 to 0.2, then to 0.38.
        const float k = kTrackFollow * timeScale;
        workVec.x = workVec.x * (1.0f - k) + t.x * k;
        workVec.y = workVec.y * (1.0f - k) + t.y * k;
        workVec.z = 0.0f;
    }
    // Clearing workInt0 makes this one shot per aim, even if the sequence flag stays up for
    // several frames. It comes after the placement, so the shot is fired with the body at this
    // frame's position.
    if (motion.seq.TestFlagA(6) != 0 && workInt0 != 0) {
        workInt0 = 0;
        ShootSpread();
    }
}

void em0000::ActTrackFlung()
{
    TrackFrameWords();
    if (step == 0) {
        PlayMotion(0x03f, 10.0f, 0);
        wp0100::SetState(Child(childWp0100), 9);
        // The vertical speed starts as if ten frames of gravity had already acted. The step below
        // adds one more before the first move, so at normal speed y changes by -11 times gravity,
        // then by -12.
        workFloat1 = gravity * -10.0f;
        workFloat2 = kPairedAirLimit;
        step = 1;
    } else {
        motion.Update();
    }
    workFloat1 -= gravity * timeScale;
    if (gPlayer != nullptr) {
        workVec.y += timeScale * workFloat1;
        KeepSideInRange(workVec.x, timeScale);
        const cTrackFrame f = TrackFrameAt(kTrackAhead);
        const D3DXVECTOR4 to = OnTrack(f, workVec);
        D3DXVECTOR4 hit = to;
        // Tests the line from the track point out to the wanted place. On a hit the body is set
        // slightly above the contact and slumps there, skipping the air limit.
        if (ColQueryThreadSegmentPos(&hit, f.point, to, 0, 0, nullptr) != 0) {
            Position() = D3DXVECTOR4(hit.x, hit.y + kTrackRaise, hit.z, 1.0f);
            SetAction(kModeNormal, eActSlumpDeath, 0, 0);
            return;
        }
        Position() = to;
    }
    // A fling that meets nothing ends at the family's air limit.
    StepAirLimit(workFloat2, 1);
}

void em0000::ActTrackSlide()
{
    TrackFrameWords();
    if (step == 0) {
        PlayMotion(0x046, 3.0f, 0);
        // Here workFloat2 is the distance ahead of the player, while 103 keeps its air limit in
        // the same field.
        workFloat2 = kTrackSlideStart;
        step = 1;
    } else {
        motion.Update();
        if (gPlayer != nullptr)
            OfferEnemyPrompt(this);
    }
    if (gPlayer == nullptr)
        return;
    KeepSideInRange(workVec.x, timeScale);
    const cTrackFrame f = TrackFrameAt(workFloat2);
    const D3DXVECTOR4 to = OnTrack(f, workVec);
    D3DXVECTOR4 at = to;
    // The result is not tested: unlike in 103, a hit does not end the action, and the raise is
    // added either way.
    ColQueryThreadSegmentPos(&at, f.point, to, 0, 0, nullptr);
    Position() = D3DXVECTOR4(at.x, at.y + kTrackRaise, at.z, 1.0f);
    // From 10 ahead to 3 behind at 0.05 a frame, the slide lasts about 260 frames at normal speed.
    // The enemy then dies unless another action has replaced this one.
    workFloat2 -= kTrackSlideRate * timeScale;
    if (workFloat2 <= kTrackSlideEnd)
        SetAction(kModeNormal, eActDeath, 0, 1);
}
