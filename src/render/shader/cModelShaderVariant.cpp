/*
 * Draws one batch of a mesh snapshot with the variant's current program, or with an override
 * program when that is switched on. Create fills the configuration words first and loads the
 * program afterwards. DrawBatch then sets the shader and index range, uploads the bone palette,
 * binds textures, and hands constants and matrices to virtual hooks. The base class supplies the
 * drawing sequence and the rigid matrix upload, while the table variant takes its settings from a
 * descriptor row and its hooks from a binder or family row. Both draw through mSnapshot, which has
 * to be set before a batch is drawn.
 */
#include "render/shader/cModelShaderVariant.h"

#include "hw/graphic/HwDraw.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cBindWork.h"
#include "render/shader/cPassPrograms.h"
#include "render/shader/cFamilyRow.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cRegisterBlock.h"

#include <cstdio>
#include <cstring>

namespace {

// Bytes ahead of the first texture id in a material record.
constexpr std::size_t kMaterialHeader = 4;

// A material's texture ids, when the record holds `count` of them.
const std::int32_t* TextureIds(const cMeshBatch& b, int count)
{
    // The negative test comes first because the cast to size_t would turn -1 into a huge count.
    // Three ids need 4 + 3 * 4 = 16 bytes; a shorter record yields null and DrawBatch binds no
    // textures.
    if (b.material == nullptr || count < 0 ||
        b.materialBytes < kMaterialHeader + sizeof(std::int32_t) * static_cast<std::size_t>(count))
        return nullptr;
    return reinterpret_cast<const std::int32_t*>(b.material + kMaterialHeader);
}

} // namespace

int cModelShaderVariant::Release()
{
    // The bound is inclusive, so program 0 is released even when mMaxProgram is 0.
    for (std::uint32_t i = 0; i <= mMaxProgram && i < kPrograms; ++i)
        mPrograms[i].Release();
    return 1;
}

int cModelShaderVariant::LoadProgram(std::uint32_t, const char*, const char*)
{
    return 0;
}

void cModelShaderVariant::SelectProgram(std::uint32_t slot)
{
    // With mMaxProgram at 2, a request for slot 4 selects 2.
    mCurProgram = slot > mMaxProgram ? mMaxProgram : slot;
}

// Resets the words to their defaults. It puts mMaxProgram back to 0, so it has to run before
// LoadProgram, which raises it.
void cModelShaderVariant::Configure()
{
    mMaxProgram = 0;
    mSamplerCount = 1;
    mNoInstancing = 0;
    mTranslucent = 0;
    mTwinSelect = 0;
    mUnusedWord = 0;
    mVertexInputMask = ModelShaderDesc::kSkinnedInputMask;
    mEffectTextureSlot = -1;
    mTextureSwitch = 0;
}

void cModelShaderVariant::PrepareBatch(Hw::cShader& program, const cMeshBatch& batch)
{
    Hw::SetCurrentShader(&program);
    Hw::SetIndices(batch.indices);
    program.SetVertexRange(static_cast<UINT>(batch.rangeEnd), static_cast<UINT>(batch.rangeStart));
    program.SetBaseVertex(batch.baseVertex);
}

int cModelShaderVariant::BindFirstTexture(Hw::cShader& program, const cSamplerState& sampler,
                                          const cMeshSnapshot& snapshot, const std::uint8_t* material,
                                          std::size_t materialBytes)
{
    if (material == nullptr || materialBytes < kMaterialHeader + sizeof(std::int32_t))
        return 0;
    std::int32_t id = 0;
    // Copied out byte by byte, so the record needs no particular alignment.
    std::memcpy(&id, material + kMaterialHeader, sizeof id);
    // A non-negative id indexes the snapshot's own textures; a negative one goes through the
    // shared table.
    if (id >= 0)
        return program.BindSampler(sampler, snapshot.textures, static_cast<std::uint32_t>(id), 0);
    const cTextureBank* reference = nullptr;
    std::uint32_t index = 0;
    if (SharedTextureTable::Resolve(static_cast<std::uint32_t>(id), &reference, &index) == 0)
        return program.BindSampler(sampler, &cModelShaderLib::defaultTexture, cModelShaderLib::defaultTextureIndex, 0);
    // The table may resolve an id without naming a bank; the index then applies to the snapshot's
    // textures.
    return program.BindSampler(sampler, reference != nullptr ? reference : snapshot.textures, index, 0);
}

// Inputs: the batch of mSnapshot, its variant's current program (or the
// override program), the library's per-view values. The draw code has made
// the declaration current and bound the streams. Output: the batch drawn
// with its palette, textures, constants and matrices; the draw's result.
int cModelShaderVariant::DrawBatch(int batch)
{
    if (mSnapshot == nullptr || mSnapshot->batches == nullptr || batch < 0 || batch >= mSnapshot->batchCount)
        return 0;
    const cMeshBatch b = mSnapshot->batches[batch];
    OnDrawBegin();
    cModelShader& program = mPrograms[mCurProgram];
    const bool override = mUseOverride != 0 && mOverrideShader != nullptr;
    // The override replaces only the shader that is drawn. Constants and matrices still go through
    // the variant's own hooks.
    cModelShader& drawn = override ? *mOverrideShader : program;
    PrepareBatch(drawn, b);
    if (mSkinned != 0 && (mSnapshot->geometryFlags & kGeometrySharedPalette) == 0)
        program.UploadBonePalette(b.bones, b.boneCount);
    // The override pass binds just the material's first texture, while the normal path binds
    // mSamplerCount of them.
    if (override) {
        BindFirstTexture(drawn, PassTextureSampler(), *mSnapshot, b.material, b.materialBytes);
    } else if (const std::int32_t* ids = TextureIds(b, mSamplerCount)) {
        if (mTextureSwitch != 0)
            program.BindTexturesSwitchable(mSnapshot->textures, mSnapshot->alternateTextures, ids, mSamplerCount,
                                           b.textured);
        else
            program.BindTextures(mSnapshot->textures, mSnapshot->alternateTextures, ids, mSamplerCount);
    }
    // Set before BindConstants because binders limit their copy from the material by it, as the
    // shadow receivers do. A null material counts as 0 bytes.
    mMaterialBytes = b.material != nullptr ? b.materialBytes : 0;
    BindConstants(b.material);
    BindMatrices();
    return Hw::DrawIndexedPrimitives(b.primitiveType);
}

int cModelShaderVariant::UploadModelArray(const D3DXMATRIX* matrices, int count)
{
    return mSkinned != 0 ? CurrentProgram().UploadBonePalette(matrices, count) : 1;
}

void cModelShaderVariant::BindRigidMatrices()
{
    if (mSnapshot == nullptr || mSnapshot->world == nullptr)
        return;
    const cModelShaderLib::cViewSlot& view = cModelShaderLib::Current();
    const D3DXMATRIX& w = *mSnapshot->world;
    D3DXMATRIX m[3];
    D3DXMatrixMultiply(&m[0], &w, &view.matrices[cModelShaderLib::kViewProjection]);
    D3DXMatrixMultiply(&m[1], &w, &view.matrices[cModelShaderLib::kView]);
    // A copy, since the loop below transposes in place and the snapshot's world matrix must stay
    // as it is.
    m[2] = w;
    for (D3DXMATRIX& t : m)
        D3DXMatrixTranspose(&t, &t);
    mPrograms[mCurProgram].SetMatrix3(&m[0]._11, &m[1]._11, &m[2]._11);
}

// Fog, lights and scroll are applied before UploadMaterial, so that the block goes up with them
// included. A register of -1 skips its step; register 0 does not.
void cModelShaderVariant::BindCommon(const std::uint8_t* material, const cCommonForm& form)
{
    cBindWork w(*this, material);
    if (!w.Ok())
        return;
    if (form.fog >= 0)
        w.Fog(form.fog);
    if (form.light >= 0)
        w.Lights(form.light, 2);
    if (form.scroll != 0)
        w.Scroll();
    w.UploadMaterial();
    w.CommonMesh(0);
    w.UploadMesh();
    if (form.overrideTexture != 0)
        w.OverrideTexture(0);
}

// Table variants -----------------------------------------------------------

namespace {

// "<base><ext>" into a name buffer.
struct cProgramName {
    char text[cModelShader::kNameBuffer];
    cProgramName(const char* base, const char* ext) { std::snprintf(text, sizeof text, "%s%s", base, ext); }
};

} // namespace

// The base defaults go in first and the descriptor's words then replace them; the reverse order
// would lose the descriptor's values.
void cModelShaderTableVariant::Configure()
{
    cModelShaderVariant::Configure();
    mNoInstancing = mDesc.noInstancing;
    mVertexInputMask = mDesc.vertexInputMask;
    mEffectTextureSlot = mDesc.effectTextureSlot;
    mTranslucent = mDesc.translucent;
    mTextureSwitch = mDesc.textureSwitch;
    mLayoutKind = mDesc.layoutKind;
    mSamplerCount = mDesc.samplerCount;
    mSkinned = mDesc.skinned;
    // A register of -1 leaves sampler slot 2 of program 0 alone.
    if (mDesc.configureSlot2Register != -1)
        mPrograms[0].SetSamplerRow(2, mDesc.configureSlot2Register, mDesc.configureSlot2Row.v);
}

int cModelShaderTableVariant::LoadProgram(std::uint32_t slot, const char* vsName, const char* psName)
{
    if (slot >= kPrograms)
        return 0;
    const int loaded = mPrograms[slot].Create(vsName, psName, mDesc.vsRegisters, nullptr, mDesc.samplerRegisters,
                                              mDesc.blockRegisters, mDesc.blockCounts, mDesc.samplerRows,
                                              mDesc.boneLimit, mDesc.bonePaletteRegister);
    // Raised only on success and never lowered: loading slot 3 and then slot 1 leaves it at 3.
    if (loaded != 0 && slot > mMaxProgram)
        mMaxProgram = slot;
    return loaded;
}

int cModelShaderTableVariant::Create()
{
    // May find no row; BindConstants then does nothing unless mBinder is attached.
    mFamily = FindFamilyRow(mDesc.name);
    if (mDesc.overrideProgram != nullptr) {
        const cProgramName vs(mDesc.overrideProgram, ".vso");
        const cProgramName ps(mDesc.overrideProgram, ".pso");
        // A failed override load ends creation before the variant's own program is tried.
        if (mOverrideProgram.Load(vs.text, ps.text) == 0)
            return 0;
        mOverrideShader = &mOverrideProgram;
    }
    mVertexInputMask = ModelShaderDesc::kSkinnedInputMask;
    mEffectTextureSlot = -1;
    Configure();
    const cProgramName vs(mDesc.name, ".vso");
    const cProgramName ps(mDesc.name, ".pso");
    if (LoadProgram(0, vs.text, ps.text) == 0)
        return 0;
    // These depend on the count Configure has just set. One sampler gives 0 and -1, so the second
    // may name no slot.
    mLastSamplerSlot = mSamplerCount - 1;
    mSecondLastSamplerSlot = mSamplerCount - 2;
    SelectProgram(0);
    return 1;
}

int cModelShaderTableVariant::Release()
{
    // mOverrideShader is a public pointer that can refer to another program; only the variant's
    // own one is released here.
    if (mOverrideShader == &mOverrideProgram)
        mOverrideProgram.Release();
    return cModelShaderVariant::Release();
}

// Rebuilds program 0 from loose files under the shader directory; other slots and the override
// program are untouched.
int cModelShaderTableVariant::CreateFromFiles()
{
    char vsPath[cModelShader::kPathBuffer];
    char psPath[cModelShader::kPathBuffer];
    std::snprintf(vsPath, sizeof vsPath, "shader\\%s.vso", mDesc.name);
    std::snprintf(psPath, sizeof psPath, "shader\\%s.pso", mDesc.name);
    return mPrograms[0].CreateFromFiles(vsPath, psPath);
}

void cModelShaderTableVariant::BindConstants(const std::uint8_t* material)
{
    // An attached binder wins over the family row. A row without its own bind function falls back
    // to BindForm.
    if (mBinder != nullptr)
        mBinder->bind(*this, material, mBinder->row);
    else if (mFamily != nullptr)
        (mFamily->bind != nullptr ? mFamily->bind : BindForm)(*this, *mFamily, material);
}

void cModelShaderTableVariant::BindMatrices()
{
    // A family's matrix function replaces the rigid upload entirely; without one, the descriptor
    // decides whether that upload happens.
    if (mFamily != nullptr && mFamily->matrices != nullptr)
        mFamily->matrices(*this);
    else if (ModelShaderDesc::BindsRigidMatrices(mDesc))
        BindRigidMatrices();
}
