/*
 * Runs em0080 as a posed figure that keeps its body upkeep and its contact with the player. Init
 * turns the gauge off once em0080 is set up, CreateChildren starts the pose, and PostUpdate acts
 * after em0080's own, so its activations and its shown mesh come last.
 */
#include "enemy/figure/id0517.h"

#include "enemy/em0080/em0080Shared.h"

#include "event/figure/FigureOps.h"
#include "model/MotFile.h"
#include "obj/Player.h"

int id0517::Init()
{
    if (em0080::Init() == 0)
        return 0;
    gaugeEnabled = 0;
    return 1;
}

void id0517::CreateChildren()
{
    em0080::CreateChildren();
    motion.Play(FigureMotion("ra80.dat\\pl0010_010.mot"), 0.0f, 0.0f, 1.0f, 0, 0);
}

// The body's steps without its action, its ground wave and its queued
// commands; the fall request turns into the knock-back by the player's turn.
void id0517::Update()
{
    previousPosition = Position();
    UpdateTimeScale();
    if (fallRequest != 0) {
        D3DXVECTOR4 v(0.0f, -0.3f, 0.0f, 1.0f);
        if (gPlayer != nullptr)
            v = em0080Shared::Through(v, gPlayer->RotationMatrix());
        // The downward 0.3 is turned by the player's rotation and w is put back to 1 whatever the
        // product gave. With no player the velocity is plainly (0, -0.3, 0).
        velocity = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        SetAction(kModeNormal, kFallAction, 0, 0);
    }
    UpdatePlayerSpacing();
    ResetFrameState();
    StepPartMotion();
    gravity = 0.01f;
    UpdateLookAt();
    TrackRoomIntro();
    UpdateParts();
    TickDamageTimer();
    CheckPlayerContact();
    ShakeRootBone();
    RaiseBrightness();
    parried = 0;
    AlignToSurface();
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

void id0517::PostUpdate()
{
    em0080::PostUpdate();
    for (cObjRef* copy : {&wp0180Obj, &wp0182Obj})
        if (cObj* o = copy->Get())
            o->Activate();
    ShowMesh(kShownMesh);
}
