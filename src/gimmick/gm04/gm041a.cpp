/*
 * Sets up collision from the pack, starts inactive, and clears the mesh's extra word in Init and
 * again in each Update, so a value written in between does not last.
 */
#include "gimmick/gm04/gm041a.h"

#include "hit/cHitScr.h"

int gm041a::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    Deactivate();
    if (cHitScr* m = GetHitMesh())
        m->ClearExtraWordChain();
    UpdateMatrices();
    return 1;
}

void gm041a::Update()
{
    if (cHitScr* m = GetHitMesh())
        m->ClearExtraWordChain();
}

void gm041a::SetAttr51(int on)
{
    if (cHitScr* m = GetHitMesh()) {
        if (on != 0)
            m->SetAttrBitChain(51);
        else
            m->ClearAttrBitChain(51);
    }
}
