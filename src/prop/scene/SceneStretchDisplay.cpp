/*
 * Sets up and steps an expression prop and a display whose textures follow how far its parts are
 * stretched. The display picks its model by object id, binds three further texture banks and
 * clears its per-part state in Init. PostUpdate then hands banks and state to SceneStretch, and
 * Release unbinds the banks before the base clean-up.
 */
#include "prop/scene/SceneStretchDisplay.h"

#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/cBankHolderObj.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdio>

int es0111::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    SetBlendMode(1);
    // The expression is optional: a pack without an exp file still gives a working prop.
    if (const void* exp = ownPack.FindByExt("exp", 0))
        expression.Bind(this, ExpFile::Make(exp, ownPack.SizeByExt("exp", 0)));
    timeScale = timeScaleHandle.SetChannel(3);
    UpdateMatrices();
    return 1;
}

void es0111::PostUpdate()
{
    ScenePropSteps::Refresh(*this);
    ScenePropSteps::MatricesAndExpression(*this);
}

cTextureBank* es0112::Bank(int i) const
{
    return i >= 0 && i < kBanks ? static_cast<cTextureBank*>(Member(ObjMem::TextureBank, i)) : nullptr;
}

int es0112::Init()
{
    // 0xb0112 loads pl0011 and 0xb0800 loads pl0053; another id makes Init fail before a file is
    // touched.
    const char* model = objId == kId ? "pl0011" : objId == kSecondId ? "pl0053" : nullptr;
    if (model == nullptr)
        return 0;
    char wmb[48], wtb[48];
    std::snprintf(wmb, sizeof wmb, "%s.dat\\%s.wmb", model, model);
    std::snprintf(wtb, sizeof wtb, "%s.dat\\%s.wtb", model, model);
    if (LoadModelFiles(*this, wmb, wtb) == 0)
        return 0;
    for (int i = 0; i < kBanks; ++i) {
        char path[48];
        // For pl0011 and i = 1 this gives pl0011.dat\pl0011texB.wtb. A missing file leaves its
        // bank unbound and Init carries on.
        std::snprintf(path, sizeof path, "%s.dat\\%stex%c.wtb", model, model, 'A' + i);
        std::uint32_t size = 0;
        const void* file = FindFile(path, &size);
        if (file != nullptr && Bank(i) != nullptr)
            Bank(i)->Bind(file, size);
    }
    SetMeshWord84(19);
    for (int m = 0; m <= 6; ++m)
        if (cModelMesh* mesh = GetMesh(m)) {
            mesh->SetFlags(0x40, 0);
            mesh->SetFlags(0x2000, 1);
            mesh->SetSortBias(19);
        }
    if (cModelMesh* mesh = GetMesh(17)) {
        mesh->SetFlags(0x40 | 0x4, 0);
        mesh->SetFlags(0x2000, 1);
        mesh->SetSortBias(18);
        mesh->SetBlendMode(1);
    }
    HideMesh(15);
    HideMesh(16);
    SetMeshFlag10(1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(1);
    for (SceneStretchState& s : stretch)
        s = SceneStretchState{};
    SetDrawLayer(7);
    SetSortKey(2);
    scrollFactor = 1.0f;
    return 1;
}

void es0112::UpdateStretch()
{
    // Reversed on purpose: entry 0 is bank C and entry 2 bank A, to suit stretch levels that run
    // from C up to A.
    const cTextureBank* banks[kBanks] = {Bank(2), Bank(1), Bank(0)};
    SceneStretch::Update(*this, SceneStretch::StretchPairTable, stretch, banks, scrollFactor);
}

void es0112::PostUpdate()
{
    if (GameFlags::Test(6, kPauseBit))
        return;
    UpdateAttach();
    UpdateMatrices();
    // Comes after the matrices because the stretch is measured between bones, which must be in
    // this frame's place.
    UpdateStretch();
}

void es0112::Release()
{
    // Banks whose file was not found were not bound, hence the test before Unbind.
    for (int i = 0; i < kBanks; ++i)
        if (cTextureBank* b = Bank(i); b != nullptr && b->IsBound())
            b->Unbind();
    cGameObj::Release();
}
