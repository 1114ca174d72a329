/*
 * Picks its ground point once in Init and plays out the whole blast there. Update warns, sets
 * strikeNow when the warning runs out, and fades the effect in the following update before
 * lingering. PostUpdate builds the box from the root matrix, after Update has refreshed the
 * matrices as its last act.
 */
#include "effectobj/et001b.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjMath.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"

namespace {

constexpr std::uint32_t kGroundUnderPlayer = 0x40002a;

} // namespace

int et001b::Init()
{
    if (InitBlast(1) == 0)
        return 0;
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr) {
        CopyGround(gPlayer);
        const D3DXMATRIX& w = gPlayer->Root().world;
        // The offsets are turned by the player's matrix and the translation is added after, giving
        // a segment from 1 above the root to 10 below it along the player's own up axis.
        const D3DXVECTOR3 top = ObjMath::Turned(D3DXVECTOR3(0.0f, 1.0f, 0.0f), w);
        const D3DXVECTOR3 bottom = ObjMath::Turned(D3DXVECTOR3(0.0f, -10.0f, 0.0f), w);
        const D3DXVECTOR4 a(top.x + w._41, top.y + w._42, top.z + w._43, 1.0f);
        const D3DXVECTOR4 b(bottom.x + w._41, bottom.y + w._42, bottom.z + w._43, 1.0f);
        D3DXVECTOR4 ground;
        // When the segment meets nothing, the player's position stands in for the ground.
        if (ColQueryThreadSegmentPos(&ground, a, b, kGroundUnderPlayer, 0, nullptr) == 0)
            ground = gPlayer->Position();
        // Raises the point 0.1 along the player's up: with an upright player on ground at height
        // 2.0, the blast sits at 2.1.
        const D3DXVECTOR3 lift = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.1f, 0.0f), gPlayer->RotationMatrix());
        Position() = D3DXVECTOR4(ground.x + lift.x, ground.y + lift.y, ground.z + lift.z, 1.0f);
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
        UpdateMatrices();
    }
    HwDebugPrint("[et001b] ground strike at (%.2f, %.2f, %.2f)\n", Position().x, Position().y, Position().z);
    return 1;
}

void et001b::Update()
{
    if (!BeginFrame())
        return;
    if (step == 0) {
        ClearHits();
        // Started under key 0 so that EndByKey can find it for the fade.
        EspManager::CallEffectOnObject(kBank, kWarningEffect, &timeScaleHandle, this, 0, this, 0);
        PlaySe(kWarningCue, static_cast<int>(kBank), 0, 0);
        actionTimer = kWarningFrames;
        step = 1;
    }
    if (step == 1) {
        if (RetireAfter::Tick(actionTimer, timeScale)) {
            step = 2;
            strikeNow = 1;
        }
    } else if (step == 2) {
        EspManager::EndByKey(kFadeFrames, 0, this, 0);
        actionTimer = kLingerFrames;
        step = 3;
    }
    if (step == 3 && RetireAfter::Tick(actionTimer, LingerScale())) {
        step = 4;
        Retire();
    }
    UpdateMatrices();
}

void et001b::PostUpdate()
{
    if (Paused() || strikeNow == 0)
        return;
    blastHit->SetTypePower(kAttackType, GetAttackPower(kBank, kPowerEntry), 0.0f);
    blastHit->SetBox(0, &hitOwner, Root().world, D3DXVECTOR4(1.5f, 0.5f, 1.5f, 0.0f));
    HwDebugPrint("[et001b] strike at (%.2f, %.2f, %.2f)\n", Position().x, Position().y, Position().z);
}
