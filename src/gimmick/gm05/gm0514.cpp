/*
 * Loads the model, registers the boxes on side kSide, then each frame runs the single idle action
 * and refreshes the matrices so that the boxes can follow their bones.
 */
#include "gimmick/gm05/gm0514.h"

#include "hit/cDmgWk.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/ObjClass.h"

cDmgWk* gm0514::Box(int i) const
{
    if (i < 0 || i >= kBoxes)
        return nullptr;
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, i));
}

int gm0514::Init()
{
    if (InitModel() == 0)
        return 0;
    Deactivate();
    UpdateMatrices();
    for (int i = 0; i < kBoxes; ++i) {
        // A null Box is skipped and Init still returns 1, so success does not prove that each bone
        // has its box.
        if (cDmgWk* v = Box(i))
            v->SetBox(kSide, &hitOwner, i, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(1.0f, 5.0f, 1.0f, 1.0f));
    }
    return 1;
}

void gm0514::ExecIdle()
{
    if (step == 0) {
        timer = 0.0f;
        step = 1;
    }
}

void gm0514::Update()
{
    // One action; any other runs nothing (logged once by the table).
    using Lattice = ObjActionTable<gm0514, 1, eActionGuard::kNoGuard>;
    static constexpr Lattice::Handler kTable[1] = {&gm0514::ExecIdle};
    Lattice::RunEntry(*this, kTable);
    UpdateMatrices();
}
