/*
 * Adds an effect bank and a pair of wall probes to the tumbling base; the bank is loaded only once
 * the base's Init succeeds and is released before the base.
 */
#include "gimmick/gm01/bm0700.h"

#include "hw/math/HwGeometry.h"

int bm0700::Init()
{
    if (cTumbleBox::Init() == 0)
        return 0;
    bank.Load(*this, kBankOwner, "gm012e");
    return 1;
}

void bm0700::Release()
{
    bank.Release();
    cTumbleBox::Release();
}

void bm0700::ProbeWalls()
{
    const cModelNode* bone = GetRootBone();
    if (bone == nullptr)
        return;
    const D3DXVECTOR3 at = Hw::Xyz(Position()) + Hw::Xyz(bone->translation) + Hw::Xyz(move);
    const D3DXVECTOR4 centre(at.x, at.y, at.z, 1.0f);
    const D3DXMATRIX offset = PredictOffset();
    // Both probe points and the centre are fixed before either contact is resolved, so a
    // correction made by the first call does not shift the second's input.
    const D3DXVECTOR4 below = PredictPoint(D3DXVECTOR4(0.0f, -kProbeOffset, 0.0f, 1.0f), offset);
    const D3DXVECTOR4 above = PredictPoint(D3DXVECTOR4(0.0f, kProbeOffset, 0.0f, 1.0f), offset);
    ResolveSphereContact(centre, below, kProbeRadius);
    ResolveSphereContact(centre, above, kProbeRadius);
}
