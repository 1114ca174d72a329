// em0300's 42 actions on one table: the checks that decide (the face
// choice, the attack choice and the watches on the parts), the movement
// bodies (idle 0, turn 1, spin 25, lying idle 31) and the one default body
// the rows still to come share (it says once that the action is not built
// and goes back to the idle).

#include "enemy/em0300.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

using E = em0300;

// Five rows a line.
constinit const em0300::Handler em0300::ActionCheckTable[kActionCount] = {
    &E::CheckIdle,       &E::CheckTurnEnd,    &E::CheckFaceWatch,  &E::CheckFaceWatch,  &E::CheckFaceEnd,
    &E::CheckFaceWatch,  &E::CheckFaceWatch,  &E::CheckSideAWatch, &E::CheckSideAWatch, &E::CheckSideAWatch,
    &E::CheckSideAWatch, &E::CheckSideAFollow, &E::CheckSideAWatch, &E::CheckSideAWatch, &E::CheckNone,
    &E::CheckSideBWatch, &E::CheckSideBWatch, &E::CheckSideBWatch, &E::CheckSideBWatch, &E::CheckSideBFollow,
    &E::CheckSideBWatch, &E::CheckSideBWatch, &E::CheckSideBEnd,   &E::CheckSideBWatch, &E::CheckSideBWatch,
    &E::CheckNone,       &E::CheckNone,       &E::CheckNone,       &E::CheckFaceOpen,   &E::CheckNone,
    &E::CheckNone,       &E::CheckLying,      &E::CheckFaceDown,   &E::CheckFirstDownScene, &E::CheckNone,
    &E::CheckNone,       &E::CheckNone,       &E::CheckLinkA,      &E::CheckLinkB,      &E::CheckCatch,
    &E::CheckNone,       &E::CheckNone,
};

// The action number indexes this table and the check table alike, so a row moved here has to move
// there too. Example: 25 pairs ActSpinToFace with CheckNone, so the spin must leave through its
// own body, while 1 leaves through CheckTurnEnd.
constinit const em0300::Handler em0300::ActionExecTable[kActionCount] = {
    &E::ActIdle, &E::ActTurnFace, &E::ActFaceSwing, &E::ActFaceThrust, &E::ActFaceRingSlam,
    &E::ActFaceSweep, &E::ActFaceShot, &E::ActSideAAimed, &E::ActSideA8, &E::ActSideA10,
    &E::ActSideA12, &E::ActSideAGrab, &E::ActSideA14, &E::ActSideAShots, &E::ActFaceCrush,
    &E::ActSideBAimed, &E::ActSideB9, &E::ActSideB11, &E::ActSideB13, &E::ActSideBGrab,
    &E::ActSideB15, &E::ActSideBShots, &E::ActRingWave, &E::ActSideBurst, &E::ActSideDouble,
    &E::ActSpinToFace, &E::ActCrush, &E::ActCrushEnd, &E::ActFaceOpen, &E::ActFaceRide,
    &E::ActCoreExposed, &E::ActLyingIdle, &E::ActFaceDown, &E::ActFirstDownScene, &E::ActFaceFlip,
    &E::ActFaceDestroyed, &E::ActResetPose, &E::ActLinkA, &E::ActLinkB, &E::ActCatch,
    &E::ActFinale, &E::ActDeath,
};

namespace em0300Actions {

constexpr float kIdleBlend = 20.0f, kPartBlend = 40.0f;
constexpr float kLyingTurnRate = 0.01f, kLyingTurnStep = 0.0008726646f;

std::uint32_t gDefaultReported[2] = {};

} // namespace em0300Actions

namespace ac = em0300Actions;

bool em0300::IsDefaultRow(int n)
{
    return n >= 0 && n < kActionCount && ActionExecTable[n] == &E::ActDefault;
}

void em0300::RunAction()
{
    ObjActionTable<em0300, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0300& e) {
        ObjLogFirstEntry("em0300", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// Step 0 is what makes a body run its set-up block, so restarting the action already running
// replays its motions. The parameter goes back to 0 as well; a body that still needs it must copy
// it first, as ActSpinToFace does.
void em0300::StartAction(int n)
{
    SetAction(kModeNormal, n, 0, 0);
}

void em0300::ActDefault()
{
    // Once per action for the class: these rows come with the face down,
    // the core and the linked moves.
    if (ObjMarkFirstEntry(ac::gDefaultReported, action))
        HwDebugPrint("[em0300] action %d is not built: back to the idle\n", static_cast<int>(action));
    StartAction(lyingVariant != 0 ? kActLyingIdle : kActIdle);
}

int em0300::PlayIdleBody(float blend)
{
    const MotFile m = Motions().NeedMotion(0x000);
    if (!m)
        return 0;
    motion.Play(m, blend, 0.0f, timeScale, 0, 0);
    return 1;
}

void em0300::AdvanceBody()
{
    if (step == 0 || step == 1)
        motion.Update();
}

// ---- the watches

int em0300::WatchPart(cGameObj* part)
{
    auto* p = dynamic_cast<MotionTablePart*>(part);
    if (p == nullptr)
        return 0;
    // The end is tested before the flag: a part that has ended sends the body to the idle even if
    // flag 2 is still on. The 1 tells FollowUp that the action was changed.
    if (p->endWord != 0) {
        StartAction(kActIdle);
        return 1;
    }
    const int d = gGameProgress.difficulty;
    // Flag 2 of the part's sequence lets the next attack cut in before the motion ends, but on
    // difficulties 2 to 4; on 1 or 5 the body waits for endWord.
    if (p->motion.seq.TestFlagA(2) != 0 && d >= 2 && d <= 4)
        return ChooseAttack();
    return 0;
}

// Step 0 is left out since the body has not settled on its motion yet, and endWord could still be
// the last motion's. ActFaceSwing can stay on step 0 for several frames, and is not watched during
// them.
void em0300::CheckFaceWatch()
{
    if (step >= 1)
        WatchPart(FrontFace());
}

void em0300::CheckSideAWatch()
{
    if (step >= 1)
        WatchPart(SideA());
}

void em0300::CheckSideBWatch()
{
    if (step >= 1)
        WatchPart(SideB());
}

namespace {

void FollowUp(em0300& e, em0303* part)
{
    if (e.step < 1)
        return;
    const int before = e.action;
    // WatchPart may hand back the result of ChooseAttack, so both the result and the action number
    // are compared. Without this the step of a newly started action could be pushed to 2.
    if (e.WatchPart(part) != 0 || e.action != before)
        return;
    // Flag 6 with linkHeld on moves the grab to step 2; ActPartAttack answers with motion 25 or 27
    // and sets step 3. The test for step 1 keeps that from happening twice.
    if (part != nullptr && e.step == 1 && part->motion.seq.TestFlagA(6) != 0 && part->linkHeld != 0)
        e.step = 2;
}

} // namespace

void em0300::CheckSideAFollow()
{
    FollowUp(*this, SideA());
}

void em0300::CheckSideBFollow()
{
    FollowUp(*this, SideB());
}

// Unlike WatchPart, this does not look at flag 2: the ring slam (4) runs to its end on every
// difficulty.
void em0300::CheckFaceEnd()
{
    if (step >= 1)
        if (const em0302* f = FrontFace(); f != nullptr && f->endWord != 0)
            StartAction(kActIdle);
}

void em0300::CheckTurnEnd()
{
    if (step >= 1)
        if (const em0303* a = SideA(); a != nullptr && a->endWord != 0)
            StartAction(kActIdle);
}

void em0300::CheckSideBEnd()
{
    if (step >= 1)
        if (const em0303* b = SideB(); b != nullptr && b->endWord != 0)
            StartAction(kActIdle);
}

// ---- the movement

void em0300::CheckIdle()
{
    // Ahead of the early returns, so the ring binding goes on after the player or the boss has run
    // out of hit points.
    BindRingUnderPlayer();
    if (gPlayer == nullptr || gPlayer->hp < 1 || hp < 1)
        return;
    chosenFace = ChooseFace(0);
    if (chosenFace != faceIndex) {
        StartAction(kActTurnFace);
        return;
    }
    if (lyingVariant != 0) {
        // The same x that LyingDrift steers for, so the attack waits until the drift has arrived.
        // Example: home x 10 and player x -5 give 10 + 0; at 10.8 the body may attack, at 11.5 it
        // returns.
        const float px = std::max(gPlayer->centre.x, 0.0f);
        if (std::fabs(gPlayer->centre.y - Position().y) > 1.0f || std::fabs(homePosition.x + px - Position().x) > 1.0f)
            return;
    }
    ChooseAttack();
}

void em0300::CheckLying()
{
    if (gPlayer != nullptr && gPlayer->hp > 0 && hp > 0)
        ChooseAttack();
}

namespace {

// Step 0 of the idles: the body's idle, the faces' (front 0, others 1) and
// the striking parts' motions.
void StartIdleParts(em0300& e, int a, int b, int c)
{
    e.PlayIdleBody(ac::kIdleBlend);
    em0300::FaceMotion(e.Face(e.faceIndex), 0);
    em0300::FaceMotion(e.Face(e.otherFace1), 1);
    em0300::FaceMotion(e.Face(e.otherFace2), 1);
    em0300::SideMotion(e.SideA(), a, ac::kPartBlend);
    em0300::SideMotion(e.SideB(), b, ac::kPartBlend);
    em0300::SideMotion(e.Side(e.sideC), c, ac::kPartBlend);
    e.step = 1;
    e.actionTimer = 60.0f;
}

void LyingDrift(em0300& e, bool drift)
{
    if (gPlayer == nullptr)
        return;
    e.SetTargetAngleToPos(gPlayer->centre);
    e.TurnToTargetAngle(ac::kLyingTurnRate, ac::kLyingTurnStep);
    D3DXVECTOR4& p = e.Position();
    // A twentieth of the gap a frame, capped at 1: a gap of 10 gives 0.5, a gap of 40 gives 1 and
    // not 2. In x the cap is 0.05, reached at a gap of 1.
    p.y += e.timeScale * std::clamp((gPlayer->centre.y - p.y) * 0.05f, -1.0f, 1.0f);
    if (drift)
        p.x += e.timeScale *
               std::clamp((e.homePosition.x + std::max(gPlayer->centre.x, 0.0f) - p.x) * 0.05f, -0.05f, 0.05f);
}

} // namespace

void em0300::ActIdle()
{
    idleFlag = 1;
    if (step == 0)
        StartIdleParts(*this, 0, 1, 2);
    AdvanceBody();
    if (lyingVariant == 0) {
        TurnFace(0.1f, 0.017453292f);
        motion.ApplyRootMotion(1.0f, 1.0f);
        AlignUpToTarget(tiltRate, tiltStep);
    } else {
        LyingDrift(*this, true);
    }
}

void em0300::ActTurnFace()
{
    if (step == 0) {
        // faceIndex and the layout come before StartIdleParts, which reads the front face, the
        // other faces and the sides.
        faceIndex = chosenFace;
        SetFaceLayout(chosenFace);
        StartIdleParts(*this, 3, 4, 5);
    }
    AdvanceBody();
    TurnFace(0.1f, 0.034906585f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    AlignUpToTarget(tiltRate, tiltStep);
}

void em0300::ActSpinToFace()
{
    if (step == 0) {
        const int f = ChooseFace(1);
        chosenFace = faceIndex = f;
        SetFaceLayout(f);
        // Measured after the new front face is set, so the angle is that face's. Above 0 picks
        // 0x112 and parameter 0; 0 or below picks 0x113 and parameter 1.
        const float a = GetFaceAngleToPlayer();
        const bool left = a > 0.0f;
        if (const MotFile m = Motions().NeedMotion(left ? 0x112 : 0x113))
            motion.Play(m, ac::kIdleBlend, 0.0f, timeScale, 0, 0);
        FaceMotion(FrontFace(), left ? 35 : 36);
        SideMotion(SideA(), left ? 20 : 22, ac::kPartBlend);
        SideMotion(SideB(), left ? 21 : 23, ac::kPartBlend);
        SideMotion(Side(sideC), 5, ac::kPartBlend);
        parameter = left ? 0 : 1;
        step = 1;
    }
    // The frame the spin ends still moves, cues the camera and holds the
    // combo.
    const std::int32_t direction = parameter;
    // StartAction resets the parameter, which is why the direction was copied above: the rest of
    // this last frame still needs it for the cue.
    if ((step == 0 || step == 1) && motion.Update() != 0)
        StartAction(kActIdle);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (direction == 0)
        cameraCueSpinA = 1;
    else
        cameraCueSpinB = 1;
    ComboManager::Freeze();
}

void em0300::ActLyingIdle()
{
    if (step == 0) {
        PlayIdleBody(ac::kIdleBlend);
        // Faces by number and not by role: lying, face 0 takes the front motion whatever faceIndex
        // says. The sides likewise take the motion of their own index.
        FaceMotion(Face(0), 0);
        FaceMotion(Face(1), 1);
        FaceMotion(Face(2), 1);
        for (int i = 0; i < kSides; ++i)
            SideMotion(Side(i), i, ac::kPartBlend);
        step = 1;
        actionTimer = 60.0f;
    }
    AdvanceBody();
    LyingDrift(*this, false);
    motion.ApplyRootMotion(1.0f, 1.0f);
}
