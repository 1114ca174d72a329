/*
 * Fills runs of shader constant vectors for one draw and patches fog and light values over them. A
 * block starts zeroed, takes the material record's bytes, and is then overwritten register by
 * register through operator[]. That operator answers null for a register outside the block, and
 * the helpers given raw pointers skip null, so a caller can pass registers that the block may not
 * hold.
 */
#include "render/shader/cRegisterBlock.h"

#include "render/filter/FogTable.h"
#include "render/shader/cModelShaderLib.h"

#include <cstring>

namespace {

constexpr std::size_t kMaterialHeader = 4;

} // namespace

cRegisterBlock::cRegisterBlock(int first, int count) : first_(first), count_(count < 0 ? 0 : count > kMax ? kMax : count)
{
    std::memset(v_, 0, sizeof(v_[0]) * static_cast<std::size_t>(count_));
}

void cRegisterBlock::CopyFrom(const std::uint8_t* record, std::size_t bytes, std::size_t offset)
{
    // This test also keeps `bytes - offset` below from wrapping around, as both are unsigned.
    if (record == nullptr || bytes <= offset)
        return;
    const std::size_t wanted = sizeof(v_[0]) * static_cast<std::size_t>(count_);
    // The smaller size wins: 3 vectors want 48 bytes, but a 40-byte record read from offset 8
    // gives 32, so the third vector keeps its zeros.
    std::memcpy(v_, record + offset, wanted < bytes - offset ? wanted : bytes - offset);
}

float* cRegisterBlock::operator[](int reg)
{
    const int k = reg - first_;
    return k >= 0 && k < count_ ? v_[k] : nullptr;
}

std::size_t MaterialConstantsOffset(int textures)
{
    // Three texture ids give 4 + 3 * 4 = 16; a negative count is taken as 0.
    return kMaterialHeader + sizeof(std::int32_t) * static_cast<std::size_t>(textures < 0 ? 0 : textures);
}

void PatchFog(const cMeshSnapshot& s, float* colour, float* nearReg, float* farReg)
{
    const FogSet* fog = ModelFogSet(s.fogIndex);
    if (fog == nullptr)
        return;
    if (colour != nullptr)
        std::memcpy(colour, fog->fogColor, sizeof fog->fogColor);
    if (nearReg != nullptr)
        nearReg[0] = fog->fogStart;
    if (farReg != nullptr)
        farReg[0] = fog->fogEnd;
}

void PatchFog(const cMeshSnapshot& s, cRegisterBlock& block, int fogReg)
{
    if (fogReg >= 0)
        PatchFog(s, block[fogReg], block[fogReg + 1], block[fogReg + 2]);
}

void CopyLight(const cMeshSnapshot& s, int light, float* a, float* b)
{
    if (s.lights == nullptr || light < 0 || light > 1)
        return;
    const cLightEntry& l = s.lights->light[light];
    if (a != nullptr) {
        std::memcpy(a, &l.v[4], sizeof(float) * 3);
        a[3] = l.v[12];
    }
    if (b != nullptr)
        std::memcpy(b, &l.v[8], sizeof(float) * 3);
}

void CopyLights(const cMeshSnapshot& s, cRegisterBlock& block, int first, int count)
{
    if (first < 0)
        return;
    // Light 0 goes to `first` and `first + 1`, light 1 to the next two; a larger count stops at
    // two lights.
    for (int i = 0; i < count && i < 2; ++i)
        CopyLight(s, i, block[first + 2 * i], block[first + 2 * i + 1]);
}

void ToViewSpace(float* xyz, const D3DXMATRIX& m)
{
    if (xyz == nullptr)
        return;
    const D3DXVECTOR3 p(xyz[0], xyz[1], xyz[2]);
    D3DXVECTOR4 r;
    // The point counts as having w = 1, and the resulting w is dropped without a divide.
    D3DXVec3Transform(&r, &p, &m);
    xyz[0] = r.x;
    xyz[1] = r.y;
    xyz[2] = r.z;
}
