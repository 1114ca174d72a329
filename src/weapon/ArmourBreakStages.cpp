/*
 * Shows or reads a break stage through the mesh controller found on the armour object, so the
 * stage lives in that controller and no copy of it is kept here.
 */
#include "weapon/ArmourBreakStages.h"

#include "model/cMeshCtrl.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

namespace wp0110 {
namespace {

cMeshCtrl* Controller(const cGameObj* armour)
{
    return armour != nullptr ? static_cast<cMeshCtrl*>(ObjClassMember(*armour, ObjMem::MeshCtrl, 0)) : nullptr;
}

void ShowStage(cGameObj* armour, int stage)
{
    if (cMeshCtrl* c = Controller(armour)) {
        c->Select(stage);
        c->Apply();
    }
}

} // namespace

void ShowBreakStage1(cGameObj* armour)
{
    ShowStage(armour, 1);
}

void ShowBreakStage3(cGameObj* armour)
{
    ShowStage(armour, 3);
}

void ShowBreakStage4(cGameObj* armour)
{
    ShowStage(armour, 4);
}

// Gives -1 for a null armour or one without a controller; the show calls do nothing for such an
// armour.
int BreakStage(const cGameObj* armour)
{
    const cMeshCtrl* c = Controller(armour);
    return c != nullptr ? c->GetCurrent() : -1;
}

} // namespace wp0110
