#include "gimmick/high/gm7f00.h"

#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjClass.h"

cDmgWk* gm7f00::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm7f00::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    if (cDmgWk* v = Volume()) {
        v->SetBox(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f), D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f));
        // Same centre and size as above, now with the turn: 1.0471976 radians is 60 degrees.
        v->MoveBoxRotated(D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f), D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f),
                          D3DXVECTOR4(kTurn, 0.0f, 0.0f, 0.0f));
    }
    return 1;
}

void gm7f00::Update()
{
    if (cDmgWk* v = Volume(); v != nullptr && (v->hit != 0 || v->IsHit() != 0)) {
        // Left set, one hit would print again on every update.
        v->hit = 0;
        HwDebugPrint("HITHITHITHIT\n");
    }
    UpdateMatrices();
}
