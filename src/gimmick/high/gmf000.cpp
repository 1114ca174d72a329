/*
 * Runs a prop whose motion also decides, frame by frame, whether it is active.
 */
#include "gimmick/high/gmf000.h"

#include "esp/EspCallEffect.h"
#include "hit/cHitScr.h"

int gmf000::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(3);
    colMesh = CreateCollisionFromPack(0, -1, 1);
    if (colMesh != nullptr)
        colMesh->SetFlagsChain(64);
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, Scale().w);
    SetMeshFlag8(0);
    ownBank.Load(*this, kId, "gmf000");
    ownBank.Start(*this, 0);
    return 1;
}

void gmf000::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    motion.Update();
    UpdateMatrices();
    // The flag is read after the motion has advanced, and both branches act, so the prop comes
    // back once the flag clears.
    if (motion.seq.TestFlagA(kHideFlag) != 0)
        Deactivate();
    else
        Activate();
}

void gmf000::Release()
{
    // The effects are killed before their bank is released.
    EspManager::KillByKey(0, this, 0);
    ownBank.Release();
    cGameObj::Release();
}
