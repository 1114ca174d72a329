/*
 * Sets up the cloth props from their table row, then updates their expression in PostUpdate and
 * their cloths in UpdateCloth. Init finds the row that PostUpdate relies on later. es0006 has its
 * own Init and leaves the row null, which the shared steps accept; es0090 has no cloths and only
 * switches mesh settings by event.
 */
#include "prop/scene/SceneClothExpressionProps.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdio>

const cClothExpressionRow* FindClothExpressionRow(std::uint32_t id)
{
    for (const cClothExpressionRow& r : kClothExpressionRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

int cClothExpressionProp::Init()
{
    // An id without a row is no failure: the model still loads, but gets no cloths, channel or
    // layer.
    row = FindClothExpressionRow(objId);
    if (cGameObj::Init() == 0)
        return 0;
    if (row != nullptr) {
        for (int n = 0; n < row->cloths; ++n) {
            char clp[48], clh[48], clw[48];
            std::snprintf(clp, sizeof clp, "%s.dat\\%s_0_%d.clp", row->stem, row->stem, n);
            std::snprintf(clh, sizeof clh, "%s.dat\\%s_0_%d.clh", row->stem, row->stem, n);
            std::snprintf(clw, sizeof clw, "%s.dat\\%s_0_%d.clw", row->stem, row->stem, n);
            // The shift binds before the mask. For es0001, clhMask 0x0b is bits 0, 1 and 3, so
            // cloth 2 gets a null ".clh"; clwMask 0x1f leaves cloth 5 without a ".clw".
            LoadCloth(n, clp, (row->clhMask >> n & 1u) != 0 ? clh : nullptr,
                      (row->clwMask >> n & 1u) != 0 ? clw : nullptr, this);
        }
        if (row->channel >= 0)
            timeScale = timeScaleHandle.SetChannel(row->channel);
    }
    UpdateMatrices();
    SetMeshFlag10(1);
    if (row != nullptr && row->flag20)
        SetMeshFlag20(1);
    if (row != nullptr && row->layer7)
        SetDrawLayer(7);
    return 1;
}

void cClothExpressionProp::PostUpdate()
{
    // A null row still refreshes, which es0006 needs because it sets channel 3 itself. Only a row
    // with channel -1, es007f's, skips this.
    if (row == nullptr || row->channel >= 0)
        ScenePropSteps::Refresh(*this);
    UpdateMatrices();
    expression.Update();
}

void cClothExpressionProp::UpdateCloth()
{
    const float scale = ClothScale();
    // Ends at the first index that has no cloth; all the cloths stepped share the one scale read
    // above.
    for (int i = 0; cCloth* c = Cloth(i); ++i)
        c->Simulate(scale);
}

void cClothExpressionProp::EventHide()
{
    // es007a keeps its cloths through a hide.
    if (objId != 0xb007a)
        ResetCloths();
}

// ---- es0001

void es0001::PostUpdate()
{
    // The copy works both ways: a mesh whose 0x20 is clear has 0x800000 switched off again.
    for (int m : {1, 7, 8})
        if (cModelMesh* mesh = GetMesh(m))
            mesh->SetFlags(0x800000, (mesh->GetFlags() & 0x20) != 0 ? 1 : 0);
    cClothExpressionProp::PostUpdate();
}

// ---- es0006

int es0006::Init()
{
    // Calls the cGameObj step directly, passing over the table-driven Init, so row stays null.
    if (cGameObj::Init() == 0)
        return 0;
    for (int n = 0; n < 4; ++n) {
        std::uint32_t size = 0;
        const void* clp = ownPack.FindByExt("clp", n);
        cCloth* cloth = Cloth(n);
        if (clp == nullptr || cloth == nullptr)
            continue;
        size = ownPack.SizeByExt("clp", n);
        // A cloth whose ".clp" is absent or does not load is skipped without failing Init, and so
        // never receives a ".clh".
        if (cloth->LoadClp(clp, size, this, this, kClothWeight) == 0)
            continue;
        if (n == 1 || n == 2)
            if (const void* clh = ownPack.FindByExt("clh", n))
                cloth->LoadClh(clh, ownPack.SizeByExt("clh", n), this);
    }
    timeScale = timeScaleHandle.SetChannel(3);
    SetMeshFlag2000(0);
    SetMeshWord84(19);
    SetMeshFlag10(1);
    SetDrawLayer(7);
    SetSortKey(2);
    if (cModelMesh* m = GetMesh(8))
        m->SetFlags(0x2000000, 1);
    for (int m : {1, 2, 14, 19, 20, 6, 7})
        HideMesh(m);
    for (int m : {3, 4, 5, 13})
        ShowMesh(m);
    UpdateMatrices();
    return 1;
}

// ---- es0090

void es0090::UpdateEventMeshes(bool kind0, int event)
{
    // Outside a kind-0 event the last settings stay. Inside one both are written on every call, so
    // going from event 48 to another kind-0 event takes them from 1 and 20 back to 0 and 0.
    if (!kind0)
        return;
    const bool lit = event == kLitEvent;
    SetMeshFlag2000(lit ? 1 : 0);
    SetMeshWord84(lit ? 20 : 0);
}

void es0090::PostUpdate()
{
    const bool kind0 = GameFlags::Test(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit);
    UpdateEventMeshes(kind0, kind0 ? GetCurrentEventNumber() : 0);
    UpdateMatrices();
    expression.Update();
}
