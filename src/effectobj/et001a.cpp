/*
 * Runs a blast as a chain of numbered steps: warning, strike effect, a 4-frame wait, the strike
 * itself and the linger. Update moves the object and sets strikeNow; PostUpdate turns that into
 * the hit sphere. The object stops following once the warning ends, yet the sphere is placed from
 * the player's bone as it stands at the strike, so it is still centred on the player.
 */
#include "effectobj/et001a.h"

#include "esp/EspCallEffect.h"
#include "hw/input/ActionPromptManager.h"
#include "model/node/cModelNode.h"
#include "obj/ObjMath.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "state/GameProgress.h"

int et001a::Init()
{
    if (InitBlast(1) == 0)
        return 0;
    OnMoveObjList::Add(this, 1, 1);
    return 1;
}

void et001a::Update()
{
    if (!BeginFrame())
        return;
    if (step == 0) {
        ClearHits();
        EspManager::CallEffectOnObject(kBank, 0, &timeScaleHandle, this, static_cast<int>(kUnkeyed), nullptr, 0);
        PlaySe(3, static_cast<int>(kBank), 0, 0);
        PlaySe(5, static_cast<int>(kBank), 0, 0);
        actionTimer = kWarningFrames;
        step = 1;
    }
    // A plain if lets the warning start in the update that set it up, while the else branches
    // leave the strike effect and the wait to later updates.
    if (step == 1) {
        if (gPlayer != nullptr) {
            const D3DXMATRIX& w = gPlayer->Root().world;
            Position() = D3DXVECTOR4(w._41, w._42, w._43, 1.0f);
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
        }
        gActionPromptManager.Show(kPrompt, kPromptPriority);
        if (WarningOver(actionTimer, timeScale))
            step = 2;
    } else if (step == 2) {
        EspManager::CallEffectOnObject(kBank, 1, &timeScaleHandle, this, static_cast<int>(kUnkeyed), nullptr, 0);
        PlaySe(6, static_cast<int>(kBank), 0, 0);
        PlaySe(7, static_cast<int>(kBank), 0, 0);
        actionTimer = 4.0f;
        step = 3;
    } else if (step == 3) {
        if (RetireAfter::Tick(actionTimer, timeScale))
            step = 4;
    }
    // Separate from the chain above, so the update that ends the wait also raises the strike and
    // counts the first linger tick.
    if (step == 4) {
        actionTimer = kLingerFrames;
        strikeNow = 1;
        step = 5;
    }
    if (step == 5 && RetireAfter::Tick(actionTimer, LingerScale())) {
        step = 6;
        Retire();
    }
    UpdateMatrices();
}

void et001a::PostUpdate()
{
    if (Paused() || strikeNow == 0 || gPlayer == nullptr)
        return;
    const cModelNode* bone = gPlayer->GetBoneCount() > 0 ? gPlayer->GetBone(0) : nullptr;
    if (bone == nullptr)
        return;
    const int difficulty = gGameProgress.difficulty;
    // Difficulties 2 to 4 pass 600 as the extra value; any other passes 900.
    blastHit->SetTypePower(kAttackType, kPower, difficulty >= 2 && difficulty <= 4 ? kExtraHard : kExtra);
    const D3DXVECTOR3 down = ObjMath::Turned(D3DXVECTOR3(0.0f, -1.0f, 0.0f), gPlayer->RotationMatrix());
    blastHit->SetSphereDir(0, &hitOwner, D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f),
                           kRadius, D3DXVECTOR4(down.x, down.y, down.z, 0.0f));
}
