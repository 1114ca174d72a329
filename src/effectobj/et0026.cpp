/*
 * Plays et0026 through one motion, or a second one on request, then a tail that ends in the break.
 * One mesh is shown at a time, chosen by the outcome in the player's words, and variant remembers
 * that choice for the break effect. Requests from outside only leave a value in parameter, which
 * Appearance picks up on its next run.
 */
#include "effectobj/et0024Family.h"

#include "model/cModelMesh.h"
#include "obj/ObjectSoundTable.h"

namespace et0026_rows {


et0026* AsEt0026(cGameObj* prop)
{
    return prop != nullptr && prop->objId == et0026::kId ? dynamic_cast<et0026*>(prop) : nullptr;
}

} // namespace et0026_rows

void et0026::Break(cGameObj* prop)
{
    using namespace et0026_rows;
    if (et0026* p = AsEt0026(prop))
        p->cBreakableProp::Break();
}

void et0026::RequestSecondMotion(cGameObj* prop)
{
    if (prop != nullptr)
        prop->parameter = 1;
}

int et0026::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    soundPart = table != nullptr && table->ownerId == kId && (index == 0 || index == 2) ? -1 : 0;
    return index;
}

void et0026::ShowMeshAlone(int n)
{
    HideAllMeshes();
    if (cModelMesh* mesh = GetMesh(n))
        mesh->SetFlags(1, 1);
}

void et0026::Appearance()
{
    flags.fetch_and(~kFlagBodyPush);
    if (CheckReset())
        return;
    switch (step) {
    case 0:
        PlayOwnMotion(0, true);
        step = 1;
        timer2 = kRestoreFrames;
        [[fallthrough]];
    case 1: {
        if (parameter == 1) {
            // Cleared as it is taken, so one request starts the second motion once instead of
            // restarting it on each update.
            parameter = 0;
            PlayOwnMotion(1, true);
        }
        const cPairedPropWords* w = PlayerWords();
        if (w != nullptr && (w->PairedActionEnd == 1 || w->PairedActionEnd == 2)) {
            // The end word doubles as the mesh number, which is why only 1 and 2 are let through.
            ShowMeshAlone(w->PairedActionEnd);
            variant = w->PairedActionEnd;
        }
        if (timer2 > 0.0f) {
            timer2 -= timeScale;
            // Tested once, on the update in which the 120-frame wait runs out; damage reaching
            // 10000 later does not bring mesh 0 back.
            if (timer2 <= 0.0f && w != nullptr && w->pairedMoveDamage >= kRestoreDamage)
                ShowMeshAlone(0);
        }
        damageFree[1] = 1;
        if (motion.Update() != 0) {
            step = 2;
            damageFree[1] = 0;
        }
        break;
    }
    case 2:
        actionTimer = kTailFrames;
        occlusionFadeOn = 1;
        step = 3;
        [[fallthrough]];
    case 3:
        if (RunTail())
            return;
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
