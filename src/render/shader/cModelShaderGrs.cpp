// The Grs family: all four blocks filled, the vertex programs fed the game
// clock, a constant vector and the player's position. The depth-texture
// override programs are loaded by the descriptor rows' Create.

#include "render/shader/cFamilyRow.h"
#include "render/shader/cModelShaderLib.h"

#include <cstring>

namespace {

constexpr int kConstants = 5;
constexpr float kGrsVector[4] = {1.0f, 0.1f, 1.0f, 0.0f};
// ModelShaderGrs00_XXXXA: const 0.x at or above this clears const 0.xyz.
constexpr float kResetLimit = 50.0f;

void ResetConst0(cBindContext& c)
{
    if (float* v = c.vs0[0]; v != nullptr && v[0] >= kResetLimit)
        v[0] = v[1] = v[2] = 0.0f;
}

// The work copy is const 0..4 of the material: const 0..2 to VS block 0,
// const 3 and 4 to PS block 1, then const 2.x, 3 and 4 overwritten for VS block 2.
void BindGrs(cModelShaderTableVariant& v, const cFamilyRow& row, const std::uint8_t* material)
{
    if (v.mSnapshot == nullptr)
        return;
    const cMeshSnapshot& s = *v.mSnapshot;
    cRegisterBlock k(0, kConstants);
    k.CopyFrom(material, v.mMaterialBytes, MaterialConstantsOffset(v.mSamplerCount));
    cRegisterBlock ps3(v.Desc().blockRegisters[3], v.Desc().blockCounts[3]);
    cModelShader& program = v.CurrentProgram();
    cBindContext context{v, s, program, k, k, ps3};
    if (row.patch != nullptr)
        row.patch(context);
    PatchFog(s, k[4], k[1], k[2]);
    // Blocks 0 and 2, and 1 and 3, side by side (one upload each where their
    // registers meet) when each block lies within the work copy.
    const std::int32_t* counts = v.Desc().blockCounts;
    const bool pairs = counts[0] >= 0 && counts[0] <= kConstants && counts[1] >= 0 && counts[1] <= kConstants - 3 &&
                       counts[2] >= 0 && counts[2] <= kConstants - 2 && ps3.Count() == counts[3];
    float vsPair[2 * kConstants][4], psPair[kConstants + cRegisterBlock::kMax][4];
    if (pairs) {
        std::memcpy(vsPair, k[0], sizeof vsPair[0] * static_cast<std::size_t>(counts[0]));
        std::memcpy(psPair, k[3], sizeof psPair[0] * static_cast<std::size_t>(counts[1]));
    } else {
        program.SetVsBlock0(k[0]);
        program.SetPsBlock1(k[3]);
    }
    k[2][0] = cModelShaderLib::gameClock;
    std::memcpy(k[3], kGrsVector, sizeof kGrsVector);
    const D3DXVECTOR4& player = cModelShaderLib::playerPosition;
    const float position[4] = {player.x, player.y, player.z, 0.0f};
    std::memcpy(k[4], position, sizeof position);
    FillPerMesh(s, v.Desc(), ps3);
    if (!pairs) {
        program.SetVsBlock2(k[2]);
        program.SetPsBlock3(ps3.Data());
        return;
    }
    std::memcpy(vsPair[counts[0]], k[2], sizeof vsPair[0] * static_cast<std::size_t>(counts[2]));
    std::memcpy(psPair[counts[1]], ps3.Data(), sizeof psPair[0] * static_cast<std::size_t>(counts[3]));
    program.SetVsBlocks02(vsPair[0]);
    program.SetPsBlocks13(psPair[0]);
}

constexpr cFamilyRow kGrsRows[] = {
    OwnRow("ModelShaderGrs00_BXXXA", BindGrs),
    OwnRow("ModelShaderGrs00_BXXXX", BindGrs),
    OwnRow("ModelShaderGrs00_XXXXA", BindGrs, nullptr, ResetConst0),
    OwnRow("ModelShaderGrs00_XXXXX", BindGrs),
};

} // namespace

std::span<const cFamilyRow> GrsRows()
{
    return kGrsRows;
}
