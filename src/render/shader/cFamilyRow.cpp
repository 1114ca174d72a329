/*
 * Looks up a variant's family row by name and binds a mesh by copying its material constants into
 * register blocks, patching them for the draw and uploading them. Register numbers come from the
 * variant's descriptor; the family row adds scaling, a view-space point and two hooks. The blocks
 * live for one bind, so a hook must not keep the context it is given.
 */
#include "render/shader/cFamilyRow.h"

#include "render/shader/cModelShaderLib.h"

#include <cstring>

namespace {

using FamilyRowsFn = std::span<const cFamilyRow> (*)();

// The families whose variants have rows of their own.
constexpr FamilyRowsFn kFamilies[] = {EtcRows, ObsRows, BilRows, GrsRows, VtxRows, BgsRows, ShadowRows};

} // namespace

// The scan follows the order of the family list, so the first row wins if a name occurs twice.
const cFamilyRow* FindFamilyRow(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const FamilyRowsFn rows : kFamilies) {
        for (const cFamilyRow& row : rows()) {
            if (std::strcmp(row.name, name) == 0)
                return &row;
        }
    }
    return nullptr;
}

void FillPerMesh(const cMeshSnapshot& s, const ModelShaderDesc::cModelShaderDesc& d, cRegisterBlock& block)
{
    const ModelShaderDesc::cProgramInputs& in = d.program;
    if (float* v = block[in.uv]; v != nullptr && in.uv >= 0) {
        v[0] = s.uv1[0];
        v[1] = s.uv1[1];
        // With uv 52 and secondColour 55, c53 and c54 take UV pair 2; with secondColour 53 or -1
        // the loop does not run.
        for (int r = in.uv + 1; r < in.secondColour; ++r) {
            if (float* u = block[r]) {
                u[0] = s.uv2[0];
                u[1] = s.uv2[1];
            }
        }
    }
    if (float* v = block[in.secondColour]; v != nullptr && in.secondColour >= 0)
        std::memcpy(v, s.colour2, sizeof s.colour2);
    if (float* v = block[in.colour]; v != nullptr && in.colour >= 0)
        std::memcpy(v, s.colour, sizeof s.colour);
}

// Inputs: the variant's descriptor row and current program, mSnapshot, the
// material record (mMaterialBytes of it), the current view. Output: VS block
// 0, PS blocks 1 and 3 uploaded; nothing kept.
void BindForm(cModelShaderTableVariant& v, const cFamilyRow& row, const std::uint8_t* material)
{
    if (v.mSnapshot == nullptr)
        return;
    const ModelShaderDesc::cModelShaderDesc& d = v.Desc();
    const cMeshSnapshot& s = *v.mSnapshot;
    const std::int32_t* counts = d.blockCounts;
    // Checked before any block is built, so one bad count ends the bind with nothing uploaded.
    for (int b = 0; b < ModelShaderDesc::kBlocks; ++b) {
        if (counts[b] < 0 || counts[b] > cRegisterBlock::kMax)
            return;
    }
    cRegisterBlock vs0(d.blockRegisters[0], counts[0]);
    cRegisterBlock ps1(d.blockRegisters[1], counts[1]);
    cRegisterBlock ps3(d.blockRegisters[3], counts[3]);
    const std::size_t at = MaterialConstantsOffset(v.mSamplerCount);
    vs0.CopyFrom(material, v.mMaterialBytes, at);
    // PS block 1 follows VS block 0 in the record at 16 bytes a register: a counts[0] of 2 puts it
    // 32 bytes past `at`.
    ps1.CopyFrom(material, v.mMaterialBytes, at + sizeof(float) * 4 * static_cast<std::size_t>(counts[0]));

    if (s.floatPair[0] != 1.0f || s.floatPair[1] != 1.0f) {
        for (int i = 0; i < 2; ++i) {
            if (float* c = ps1[row.scaled[i]]; c != nullptr && row.scaled[i] >= 0)
                c[0] *= s.floatPair[i];
        }
    }
    PatchFog(s, ps1, d.program.fog);
    if (row.point >= 0)
        ToViewSpace(ps1[row.point], cModelShaderLib::Current().matrices[cModelShaderLib::kView]);
    CopyLights(s, ps1, d.program.light, d.program.lightCount);
    cModelShader& program = v.CurrentProgram();
    cBindContext context{v, s, program, vs0, ps1, ps3};
    if (row.patch != nullptr)
        row.patch(context);
    if (counts[0] > 0)
        program.SetVsBlock0(vs0.Data());
    program.SetPsBlock1(ps1.Data());
    // Filled after the patch hook, which would lose what it wrote to these vectors; perMesh is the
    // hook that can change them, but by then the other two blocks are already uploaded.
    FillPerMesh(s, d, ps3);
    if (row.perMesh != nullptr)
        row.perMesh(context);
    program.SetPsBlock3(ps3.Data());
}
