// The Bil family: the material feeds VS block 0 before PS block 1, fog near
// and far go to the vertex program, and every variant gets the game clock
// and the player's position; the rigid variants bind one matrix or three.

#include "render/shader/cFamilyRow.h"
#include "render/shader/cModelShaderLib.h"

#include "hw/math/HwMatrix.h"

#include <cstring>

namespace {

// The second clock vector's w.
constexpr float kPlayerW = 2.0f;
// VS block 2: the clock, then the player's position.
constexpr int kClockVectors = 2;
// VS block 0 of the large form (the one with the view-space point and light 0).
constexpr int kLargeForm = 5;

// Material vectors numbered from 0: 0..V-1 to VS c216, the rest to PS c40.
void BindBil(cModelShaderTableVariant& v, const cFamilyRow&, const std::uint8_t* material)
{
    if (v.mSnapshot == nullptr)
        return;
    const cMeshSnapshot& s = *v.mSnapshot;
    const ModelShaderDesc::cModelShaderDesc& d = v.Desc();
    const int vs = d.blockCounts[0];
    cRegisterBlock m(0, vs + d.blockCounts[1]);
    if (vs < 2 || vs + d.blockCounts[1] > cRegisterBlock::kMax)
        return;
    m.CopyFrom(material, v.mMaterialBytes, MaterialConstantsOffset(v.mSamplerCount));
    PatchFog(s, m[vs + 1], m[0], m[1]);
    if (vs == kLargeForm) {
        ToViewSpace(m[3], cModelShaderLib::Current().matrices[cModelShaderLib::kView]);
        CopyLight(s, 0, m[4], m[vs + 3]);
    }
    cModelShader& program = v.CurrentProgram();
    const D3DXVECTOR4& player = cModelShaderLib::playerPosition;
    const float clock[kClockVectors][4] = {{cModelShaderLib::gameClock, 0.0f, 0.0f, 0.0f},
                                           {player.x, player.y, player.z, kPlayerW}};
    cRegisterBlock ps3(d.blockRegisters[3], d.blockCounts[3]);
    FillPerMesh(s, d, ps3);
    const int ps1 = d.blockCounts[1], ps3Count = ps3.Count();
    if (d.blockCounts[2] != kClockVectors || ps1 < 0 || ps3Count != d.blockCounts[3]) {
        program.SetVsBlock0(m[0]);
        program.SetPsBlock1(m[vs]);
        program.SetVsBlock2(&clock[0][0]);
        program.SetPsBlock3(ps3.Data());
        return;
    }
    // Blocks 0 and 2, and 1 and 3, side by side: one upload each where their
    // registers meet.
    float vsPair[cRegisterBlock::kMax + kClockVectors][4];
    std::memcpy(vsPair, m[0], sizeof vsPair[0] * static_cast<std::size_t>(vs));
    std::memcpy(vsPair[vs], clock, sizeof clock);
    program.SetVsBlocks02(vsPair[0]);
    float psPair[2 * cRegisterBlock::kMax][4];
    std::memcpy(psPair, m[vs], sizeof psPair[0] * static_cast<std::size_t>(ps1));
    std::memcpy(psPair[ps1], ps3.Data(), sizeof psPair[0] * static_cast<std::size_t>(ps3Count));
    program.SetPsBlocks13(psPair[0]);
}

// W x matrix 1 (the view) at VS list entry 0.
void OneMatrix(cModelShaderTableVariant& v)
{
    if (v.mSnapshot == nullptr || v.mSnapshot->world == nullptr)
        return;
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, v.mSnapshot->world, &cModelShaderLib::Current().matrices[cModelShaderLib::kView]);
    D3DXMatrixTranspose(&m, &m);
    v.CurrentProgram().SetMatrix1(&m._11);
}

// W x view-projection, W x view and the inverse of W x view at entries 0..2.
void ThreeMatrices(cModelShaderTableVariant& v)
{
    if (v.mSnapshot == nullptr || v.mSnapshot->world == nullptr)
        return;
    const cModelShaderLib::cViewSlot& view = cModelShaderLib::Current();
    D3DXMATRIX m[3];
    D3DXMatrixMultiply(&m[0], v.mSnapshot->world, &view.matrices[cModelShaderLib::kViewProjection]);
    D3DXMatrixMultiply(&m[1], v.mSnapshot->world, &view.matrices[cModelShaderLib::kView]);
    MatrixInverse(&m[2], m[1]);
    for (D3DXMATRIX& t : m)
        D3DXMatrixTranspose(&t, &t);
    v.CurrentProgram().SetMatrix3(&m[0]._11, &m[1]._11, &m[2]._11);
}

void NoMatrices(cModelShaderTableVariant&) {}

constexpr cFamilyRow kBilRows[] = {
    OwnRow("ModelShaderBil05_XXXXX", BindBil, OneMatrix),
    OwnRow("ModelShaderBil04_BXXXX", BindBil, NoMatrices),
    OwnRow("ModelShaderBil04_XXXXX", BindBil, OneMatrix),
    OwnRow("ModelShaderBil03_XXXXX", BindBil, OneMatrix),
    OwnRow("ModelShaderBil02_XXXXX", BindBil, ThreeMatrices),
    OwnRow("ModelShaderBil01_XXXXX", BindBil, ThreeMatrices),
    OwnRow("ModelShaderBil00_XXXXX", BindBil, ThreeMatrices),
    OwnRow("ModelShaderBil04_XXXXA", BindBil, OneMatrix),
};

} // namespace

std::span<const cFamilyRow> BilRows()
{
    return kBilRows;
}
