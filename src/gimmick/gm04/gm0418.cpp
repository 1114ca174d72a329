/*
 * Loads a cloth and its optional wind from the object's pack, then simulates it by a fixed step of
 * 1.0 in each UpdateCloth call.
 */
#include "gimmick/gm04/gm0418.h"

#include "model/cCloth.h"
#include "obj/catalogue/ObjClass.h"

cCloth* gm0418::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

int gm0418::Init()
{
    if (InitModel() == 0)
        return 0;
    UpdateMatrices();
    return 1;
}

int gm0418::LoadCloth()
{
    // Brings the bones up to date first, since ResetToBones below places the cloth by them.
    UpdateMatrices();
    cCloth* cloth = Cloth();
    const int clp = ownPack.IndexByExt("clp", 0);
    if (cloth == nullptr || clp < 0)
        return 0;
    if (cloth->LoadClp(ownPack.GetData(clp), ownPack.GetSize(clp), this, this, kClothWeight) == 0)
        return 0;
    cloth->ResetToBones();
    // A missing wind file is no failure: the cloth still counts as loaded.
    if (spawnWordA <= 1) {
        const int clw = ownPack.IndexByExt("clw", static_cast<int>(spawnWordA));
        if (clw >= 0)
            cloth->LoadClw(ownPack.GetData(clw), ownPack.GetSize(clw), this);
    }
    return 1;
}

void gm0418::UpdateCloth()
{
    if (cCloth* cloth = Cloth())
        cloth->Simulate(1.0f);
}
