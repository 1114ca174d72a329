#pragma once
// The steps the model shader binders share: a block of constant registers
// filled from a material record (never read past the record), the fog of the
// mesh's draw layer, the light copy and the view-space point.

#include "render/shader/cMeshSnapshot.h"

#include <cstddef>
#include <cstdint>

class cRegisterBlock {
public:
    static constexpr int kMax = 32;

    // `count` (at most kMax) vectors numbered from register `first`, all 0.
    // Only those are set: every upload reads within them.
    cRegisterBlock(int first, int count);
    // Vectors from byte `offset` of a record of `bytes` bytes; what lies past
    // its end stays 0.
    void CopyFrom(const std::uint8_t* record, std::size_t bytes, std::size_t offset);
    // The register's four floats; null outside the block.
    float* operator[](int reg);
    const float* Data() const { return &v_[0][0]; }
    int First() const { return first_; }
    int Count() const { return count_; }

private:
    float v_[kMax][4];
    int first_;
    int count_;
};

// Byte offset of the constants in a material record with `textures` texture ids.
std::size_t MaterialConstantsOffset(int textures);

// The draw layer's fog colour into colour.xyz, fog near into nearReg.x and
// fog far into farReg.x; nothing while the fog table is off. The registers
// may lie in different blocks.
void PatchFog(const cMeshSnapshot& s, float* colour, float* nearReg, float* farReg);
// PatchFog into F.xyz, (F+1).x, (F+2).x of one block.
void PatchFog(const cMeshSnapshot& s, cRegisterBlock& block, int fogReg);
// Light i's vector A and scalar into a, its vector B into b.xyz; b.w keeps its value.
void CopyLight(const cMeshSnapshot& s, int light, float* a, float* b);
// Lights 0..count-1 into consecutive register pairs from `first`.
void CopyLights(const cMeshSnapshot& s, cRegisterBlock& block, int first, int count);
// xyz transformed as a point by m (its 3x3 part, then its translation row); w untouched.
void ToViewSpace(float* xyz, const D3DXMATRIX& m);
