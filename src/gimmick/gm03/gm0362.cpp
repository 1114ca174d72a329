/*
 * Drops a blade when the player comes near and keeps its mesh set in step with the room. Update
 * runs the idle or drop handler first, then picks the meshes and refreshes the matrices. Idle
 * holds the blade at the top and tests the player's local z; the drop lowers the bone and keeps an
 * attack box on it. ResetOnRoad returns to idle, whose first step lifts the blade again.
 */
#include "gimmick/gm03/gm0362.h"

#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/RoomSetNumber.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <cmath>
#include <cstdio>

namespace {

using BladeActions = ObjActionTable<gm0362, gm0362::kActionCount>;

const D3DXVECTOR4 kBladeHalf{70.0f, 30.5f, 8.0f, 0.0f};
constexpr float kBladeLift = 30.0f;
constexpr int kBladeCueDrop = 0, kBladeCueStop = 2;

} // namespace

int gm0362::Init()
{
    dropSound = 0;
    if (gm0340::Init() == 0)
        return 0;
    // The scenery's Init may have made the mesh already: one instance.
    if (mesh == nullptr)
        mesh = CreateCollisionFromPack(0, -1, 1);
    SetAllCollisionAttrs();
    CollisionFlagOff();
    // No set has the number -1, so the call below can't return early.
    currentSet = -1;
    SelectMeshSet(0);
    return 1;
}

void gm0362::SelectMeshSet(int n)
{
    if (n == currentSet)
        return;
    currentSet = n;
    char text[24];
    // Order matters: with n 4 and placement 1, "_N04_" is shown, then the "_T" meshes are hidden,
    // and last "_N04_T01" comes back.
    HideMeshesByName("_N");
    std::snprintf(text, sizeof(text), "_N%02d_", n);
    ShowMeshesByName(text);
    HideMeshesByName("_T");
    std::snprintf(text, sizeof(text), "_N%02d_T%02d", n, static_cast<int>(spawnWordA));
    ShowMeshesByName(text);
}

void gm0362::Update()
{
    static constexpr BladeActions::Handler kTable[kActionCount] = {&gm0362::ExecIdle, &gm0362::ExecDrop};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    BladeActions::RunEntry(*this, kTable);
    const int n = RoomSetNumber();
    // Odd numbers share the set below them, so 5 picks set 4. Outside 0 to 7 the last set stays.
    if (n >= 0 && n <= 7)
        SelectMeshSet(n & ~1);
    UpdateCameraDistance();
    DrawByDistance();
    // This follows the handler so that the new blade height enters the matrices in the same frame.
    UpdateMatrices();
}

void gm0362::ExecIdle()
{
    cModelNode* blade = GetBone(kBlade);
    if (blade == nullptr)
        return;
    if (step == 0) {
        blade->translation.y = kTop;
        step = 1;
        return;
    }
    UpdatePlayerLocal();
    // The test is one-sided: a player already past the blade sets it off too.
    if (gPlayer != nullptr && playerLocal.z < kNear)
        SetAction(kModeNormal, kActDrop, 0, 0);
}

void gm0362::ExecDrop()
{
    cModelNode* blade = GetBone(kBlade);
    if (blade == nullptr)
        return;
    if (step == 0) {
        blade->translation.y = kTop;
        dropSound = static_cast<std::uint32_t>(PlaySe(kBladeCueDrop, kBlade, 0.0f));
        lastCue = kBladeCueDrop;
        step = 1;
    }
    if (step == 1) {
        // At factor 1 and time scale 1 the fall from 32 takes 247 frames; at 1.2 it takes 206.
        blade->translation.y -= PlayerSpeedFactor() * timeScale * kDropStep;
        if (blade->translation.y <= 0.0f) {
            blade->translation.y = 0.0f;
            SoundStop(dropSound, 20.0f);
            PlaySe(kBladeCueStop, kBlade, 0.0f);
            lastCue = kBladeCueStop;
            HwDebugPrint("[gm0362] down\n");
            step = 2;
        }
    }
    // The box is set on each call, also after the blade has landed. Lifted by 30 with a half
    // height of 30.5, it spans -0.5 to 60.5 around the bone.
    if (cAtHit* a = static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0))) {
        D3DXMATRIX lift;
        D3DXMatrixTranslation(&lift, 0.0f, kBladeLift, 0.0f);
        a->SetTypePower(410, 100, 0.0f);
        a->SetBoxOnBone(4, &hitOwner, kBlade, lift, kBladeHalf);
    }
}

float gm0362::PlayerSpeedFactor()
{
    const int difficulty = gGameProgress.difficulty;
    if (difficulty == 3 || difficulty == 4)
        return 1.2f;
    const float k = difficulty == 2 ? 0.3f : 0.75f;
    const cPlayerView* view = MainPlayerView();
    const float a = view != nullptr ? view->speedValue : 0.0f;
    const float b = view != nullptr ? view->GetVelocityLength() : 0.0f;
    // Without a view both values are 0, which gives factor 1. With k 0.75, a difference of -0.4
    // gives 0.7, -0.6 gives 0.75 and 1.0 gives 1.5.
    const float d = a - b;
    if (std::fabs(d) < 0.2f)
        return 1.0f;
    if (d < -0.5f)
        return k;
    if (d < 0.0f)
        return d * k + 1.0f;
    return d * 0.5f + 1.0f;
}

void gm0362::ResetOnRoad()
{
    if (dropSound != 0)
        SoundStop(dropSound, 20.0f);
    // Zero marks no sound, so a second reset doesn't stop it again.
    dropSound = 0;
    SetAction(kModeNormal, kActIdle, 0, 0);
}
