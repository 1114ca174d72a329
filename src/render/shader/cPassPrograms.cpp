/*
 * Resolves the named constants and samplers of the pass programs and draws mesh batches with them.
 * Each program class has a spec of required and optional names; Create looks these up once, and
 * the setters later write through the stored handles, returning 0 for a constant that was not
 * found. The programs are static objects shared by all callers, so a value set on one stays for
 * later draws until it is overwritten. A pass variant maps its draw kind to one of these programs,
 * which must have been created before DrawBatch fills it from the snapshot and issues the draw.
 */
#include "render/shader/cPassPrograms.h"

#include "hw/graphic/HwDraw.h"
#include "render/filter/FogTable.h"
#include "render/shader/ShaderPack.h"
#include "render/shader/cModelShaderLib.h"

#include <string>

namespace {

// Indexed by eConstant, so the order must follow the enum. The strings are lookup keys and have to
// match the names in the shader byte code letter for letter, "g_MatrialColor" included.
constexpr const char* kConstantNames[cPassProgram::kConstants] = {
    "g_WorldArray", "g_WorldViewProj", "g_ShadowViewProjection", "g_ShadowViewProj", "g_OldViewProjection",
    "g_MatrialColor", "g_VtxTextureW", "g_VtxTextureH", "g_VtxStartH", "margin", "fog", "fognear", "fogfar",
};

constexpr std::uint32_t Bit(cPassProgram::eConstant c)
{
    // The mask bit is the enum position: kMargin is 9, so its bit is 0x200. A 32-bit mask leaves
    // room for at most 32 constants.
    return 1u << c;
}

constexpr std::int32_t kPoint = 1;
constexpr std::int32_t kLinear = 2;
// The null name makes Create skip the slot and BindTexture refuse it.
constexpr cPassProgram::cSamplerSpec kNone = {nullptr, false, false, 0, 0, 0};
constexpr cPassProgram::cSamplerSpec kLinearS0 = {"g_Sampler0", false, true, kLinear, kLinear, kLinear};
// Looked up by a texture name rather than a sampler name, and its filters are left alone.
constexpr cPassProgram::cSamplerSpec kDeviceTexture0 = {"g_Texture0", false, false, 0, 0, 0};

} // namespace

// Programs hold their spec by reference, so a spec must outlive each program built on it; static
// storage ensures that.
const cPassProgram::cSpec cWeightProgram::kSpec = {Bit(kWorldArray), 0, {kLinearS0, kNone, kNone}};
const cPassProgram::cSpec cFixedProgram::kSpec = {Bit(kWorldViewProj), 0, {kLinearS0, kNone, kNone}};
const cPassProgram::cSpec cWeightDepthProgram::kSpec = {Bit(kWorldArray), 0, {kNone, kNone, kNone}};
const cPassProgram::cSpec cFixedDepthProgram::kSpec = {Bit(kWorldViewProj), 0, {kNone, kNone, kNone}};
const cPassProgram::cSpec cWeightShadowDepthTexProgram::kSpec = {Bit(kWorldArray), 0, {kDeviceTexture0, kNone, kNone}};
const cPassProgram::cSpec cFixedShadowDepthTexProgram::kSpec = {Bit(kShadowViewProjection), 0,
                                                                 {kDeviceTexture0, kNone, kNone}};
// All six constants are required, so byte code that lacks one of them makes Create fail.
const cPassProgram::cSpec cBlurSrcWeightProgram::kSpec = {
    Bit(kWorldArray) | Bit(kOldViewProjection) | Bit(kMaterialColour) | Bit(kVtxTextureW) | Bit(kVtxTextureH) |
        Bit(kVtxStartH),
    0,
    {kLinearS0, {"g_Sampler1", false, true, kPoint, kPoint, kPoint}, kNone}};
const cPassProgram::cSpec cShadowSrcFixedProgram::kSpec = {Bit(kMaterialColour), 0, {kLinearS0, kNone, kNone}};
const cPassProgram::cSpec cShadowSrcWeightProgram::kSpec = {Bit(kWorldArray) | Bit(kMaterialColour) | Bit(kMargin), 0,
                                                            {kLinearS0, kNone, kNone}};
// g_ShadowViewProj is the one optional constant here: without it Create still succeeds and
// SetShadowViewProj returns 0.
const cPassProgram::cSpec cShadowWeightProgram::kSpec = {
    Bit(kWorldArray) | Bit(kMaterialColour) | Bit(kFog) | Bit(kFogNear) | Bit(kFogFar) | Bit(kMargin),
    Bit(kShadowViewProj),
    {kLinearS0,
     {"g_Sampler1", false, true, kPoint, kPoint, kLinear},
     {"g_Sampler2", false, true, kLinear, kLinear, kLinear}}};
// Unlike the weight form, this one can do without g_Sampler2.
const cPassProgram::cSpec cShadowFixedProgram::kSpec = {
    Bit(kMaterialColour) | Bit(kFog) | Bit(kFogNear) | Bit(kFogFar) | Bit(kMargin),
    0,
    {kLinearS0,
     {"g_Sampler1", false, true, kPoint, kPoint, kLinear},
     {"g_Sampler2", true, true, kLinear, kLinear, kLinear}}};

// Stops at the first required name that is missing. Handles found before that point stay set until
// Release or another Create.
int cPassProgram::Create(const void* vs, std::size_t vsBytes, const void* ps, std::size_t psBytes)
{
    if (CreateFromData(vs, vsBytes, ps, psBytes) == 0)
        return 0;
    for (int c = 0; c < kConstants; ++c) {
        const std::uint32_t bit = 1u << c;
        // A constant in neither mask is not looked up at all, so adding a setter call for a
        // program also means adding the bit to its spec.
        if ((spec_.required & bit) == 0 && (spec_.optional & bit) == 0)
            continue;
        if (FindParameter(constants_[c], kConstantNames[c]) == 0) {
            // Drops whatever a failed lookup or an earlier Create left behind, so Has does not
            // report a stale handle.
            constants_[c].Reset();
            if ((spec_.required & bit) != 0)
                return 0;
        }
    }
    for (int i = 0; i < kSamplers; ++i) {
        const cSamplerSpec& s = spec_.samplers[i];
        if (s.name == nullptr)
            continue;
        if (FindSampler(samplers_[i], s.name) == 0 && !s.optional)
            return 0;
        if (s.setFilters) {
            samplers_[i].SetMinFilter(s.minFilter);
            samplers_[i].SetMagFilter(s.magFilter);
            samplers_[i].SetMipFilter(s.mipFilter);
        }
    }
    return 1;
}

int cPassProgram::CreateFromPack(const char* name)
{
    // A std::string must not be built from a null pointer, so a null name becomes an empty base
    // and the lookups ask for ".vso" and ".pso".
    const std::string base = name != nullptr ? name : "";
    std::size_t vsBytes = 0;
    std::size_t psBytes = 0;
    const void* vs = FindShaderFile((base + ".vso").c_str(), &vsBytes);
    const void* ps = FindShaderFile((base + ".pso").c_str(), &psBytes);
    return Create(vs, vsBytes, ps, psBytes);
}

void cPassProgram::Release()
{
    // The handles belong to the program, so they are cleared before the base class releases it.
    for (cShaderConstant& c : constants_)
        c.Reset();
    for (cSamplerState& s : samplers_)
        s.Reset();
    Hw::cShader::Release();
}

int cPassProgram::SetNamedMatrix(eConstant c, const D3DXMATRIX& m)
{
    // _11 is the first of the matrix's 16 consecutive floats, so its address stands for the whole
    // matrix.
    return Has(c) ? SetMatrix(constants_[c], &m._11) : 0;
}

int cPassProgram::SetNamedFloat(eConstant c, float v)
{
    return Has(c) ? SetFloats(constants_[c], &v, 1) : 0;
}

int cPassProgram::SetWorldArray(const D3DXMATRIX* matrices, int count)
{
    // The count is passed on unchecked; the caller must supply that many matrices.
    return Has(kWorldArray) && matrices != nullptr ? SetMatrixArray(constants_[kWorldArray], &matrices->_11, count)
                                                   : 0;
}

int cPassProgram::SetMaterialColour(std::uint32_t argb)
{
    return Has(kMaterialColour) ? SetColor(constants_[kMaterialColour], argb) : 0;
}

int cPassProgram::SetMaterialColourHalved(std::uint32_t argb)
{
    // One shift halves three channels together, and the mask removes the bit each channel receives
    // from its neighbour. 0xFF804020 becomes 0xFF402010; odd values round down, so 0xFF gives
    // 0x7F.
    return SetMaterialColour((argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu));
}

int cPassProgram::SetMargin(float x, float y, float z)
{
    const float v[3] = {x, y, z};
    return Has(kMargin) ? SetVector3(constants_[kMargin], v) : 0;
}

int cPassProgram::SetFog(std::int32_t layer)
{
    // With the table off this counts as success and the fog constants keep their earlier values.
    if (FogTable.valid == 0)
        return 1;
    const FogSet* fog = ModelFogSet(layer);
    if (fog == nullptr || !Has(kFog) || !Has(kFogNear) || !Has(kFogFar))
        return 0;
    // All three uploads run before the results are combined, so one failure does not hold back the
    // others.
    const int colour = SetVector3(constants_[kFog], fog->fogColor);
    const int nearOk = SetFloats(constants_[kFogNear], &fog->fogStart, 1);
    const int farOk = SetFloats(constants_[kFogFar], &fog->fogEnd, 1);
    return colour != 0 && nearOk != 0 && farOk != 0 ? 1 : 0;
}

int cPassProgram::BindTexture(int sampler, const cTextureBank* texture, std::uint32_t index)
{
    // Rejects an index outside the three slots and also a slot that the spec leaves unused.
    if (sampler < 0 || sampler >= kSamplers || spec_.samplers[sampler].name == nullptr)
        return 0;
    return BindSampler(samplers_[sampler], texture, index, 0);
}

// The programs ---------------------------------------------------------------

namespace {

cWeightProgram gWeight;
cFixedProgram gFixed;
cWeightDepthProgram gWeightDepth;
cFixedDepthProgram gFixedDepth;
// The DepthTex pair reuses the plain weight and fixed classes because the names to look up are the
// same; only the byte code loaded into each object differs.
cWeightProgram gWeightDepthTex;
cFixedProgram gFixedDepthTex;
cWeightShadowDepthTexProgram gWeightShadowDepthTex;
cFixedShadowDepthTexProgram gFixedShadowDepthTex;
cShadowFixedProgram gShadowFixed;
cShadowWeightProgram gShadowWeight;
cShadowSrcWeightProgram gShadowSrcWeight;
cShadowSrcFixedProgram gShadowSrcFixed;
cBlurSrcWeightProgram gBlurSrcWeight;

// Entry i is loaded from the pack under kNames[i], so both tables must be reordered together. A
// missing entry would be a null pointer, not a build error.
cPassProgram* const kPrograms[PassPrograms::kCount] = {
    &gWeight,       &gFixed,       &gWeightDepth,     &gFixedDepth,     &gWeightDepthTex,
    &gFixedDepthTex, &gWeightShadowDepthTex, &gFixedShadowDepthTex, &gShadowFixed, &gShadowWeight,
    &gShadowSrcWeight, &gShadowSrcFixed, &gBlurSrcWeight,
};

} // namespace

namespace PassPrograms {

const char* const kNames[kCount] = {
    "ModelShaderWeight",          "ModelShaderFixed",
    "ModelShaderWeightDepth",     "ModelShaderFixedDepth",
    "ModelShaderWeightDepthTex",  "ModelShaderFixedDepthTex",
    "ModelShaderWeightShadowDepthTex", "ModelShaderFixedShadowDepthTex",
    "ModelShaderShadowFixed",     "ModelShaderShadowWeight",
    "ModelShaderShadowSrcWeight", "ModelShaderShadowSrcFixed",
    "ModelShaderBlurSrcWeight",
};

cPassProgram& ByIndex(int i)
{
    // No range check here, unlike Create: i must lie in 0 to kCount - 1.
    return *kPrograms[i];
}

cWeightProgram& Weight() { return gWeight; }
cFixedProgram& Fixed() { return gFixed; }
cWeightDepthProgram& WeightDepth() { return gWeightDepth; }
cFixedDepthProgram& FixedDepth() { return gFixedDepth; }
cWeightProgram& WeightDepthTex() { return gWeightDepthTex; }
cFixedProgram& FixedDepthTex() { return gFixedDepthTex; }
cWeightShadowDepthTexProgram& WeightShadowDepthTex() { return gWeightShadowDepthTex; }
cFixedShadowDepthTexProgram& FixedShadowDepthTex() { return gFixedShadowDepthTex; }
cShadowFixedProgram& ShadowFixed() { return gShadowFixed; }
cShadowWeightProgram& ShadowWeight() { return gShadowWeight; }
cShadowSrcWeightProgram& ShadowSrcWeight() { return gShadowSrcWeight; }
cShadowSrcFixedProgram& ShadowSrcFixed() { return gShadowSrcFixed; }
cBlurSrcWeightProgram& BlurSrcWeight() { return gBlurSrcWeight; }

int Create(int i)
{
    // An index out of range gives 0, the same answer as a failed load.
    return i >= 0 && i < kCount ? kPrograms[i]->CreateFromPack(kNames[i]) : 0;
}

void ReleaseAll()
{
    // Runs over every program, whether or not its Create succeeded.
    for (cPassProgram* p : kPrograms)
        p->Release();
}

} // namespace PassPrograms

const cSamplerState& PassTextureSampler()
{
    // The reference stays valid for the whole run, but the sampler behind it is resolved only
    // between the creation of FixedDepthTex and its release.
    return gFixedDepthTex.Sampler(0);
}

// The pass variants ----------------------------------------------------------

namespace PassVariants {
// The second argument is the layout kind; the variants given -1 keep the mLayoutKind they already
// have.
cModelShaderPassVariant FixedDepth(cModelShaderPassVariant::kFixedDepth, 0);
cModelShaderPassVariant FixedDepthTex(cModelShaderPassVariant::kFixedDepthTex, -1);
cModelShaderPassVariant FixedShadowDepthTex(cModelShaderPassVariant::kFixedShadowDepthTex, -1);
cModelShaderPassVariant WeightDepth(cModelShaderPassVariant::kWeightDepth, 9);
cModelShaderPassVariant WeightDepthTex(cModelShaderPassVariant::kWeightDepthTex, -1);
cModelShaderPassVariant WeightShadowDepthTex(cModelShaderPassVariant::kWeightShadowDepthTex, -1);
cModelShaderPassVariant Fixed(cModelShaderPassVariant::kFixed, 5);
cModelShaderPassVariant Weight(cModelShaderPassVariant::kWeight, 8);
cModelShaderPassVariant BlurSrcWeight(cModelShaderPassVariant::kBlurSrcWeight, 8);
} // namespace PassVariants

int cModelShaderPassVariant::Create()
{
    // Layout kind 0 is a real value, so the test is for negative, not for zero.
    if (createLayout_ >= 0)
        mLayoutKind = createLayout_;
    return 1;
}

namespace {

// Several variants can be drawn in turn without clashing, since each draw kind has its own program
// object.
cPassProgram& ProgramOf(cModelShaderPassVariant::eDraw draw)
{
    switch (draw) {
    case cModelShaderPassVariant::kFixedDepth: return gFixedDepth;
    case cModelShaderPassVariant::kFixedDepthTex: return gFixedDepthTex;
    case cModelShaderPassVariant::kFixedShadowDepthTex: return gFixedShadowDepthTex;
    case cModelShaderPassVariant::kWeightDepth: return gWeightDepth;
    case cModelShaderPassVariant::kWeightDepthTex: return gWeightDepthTex;
    case cModelShaderPassVariant::kWeightShadowDepthTex: return gWeightShadowDepthTex;
    case cModelShaderPassVariant::kFixed: return gFixed;
    case cModelShaderPassVariant::kWeight: return gWeight;
    case cModelShaderPassVariant::kBlurSrcWeight: break;
    }
    return gBlurSrcWeight;
}

void SetBones(cPassProgram& program, const cMeshSnapshot& s, const cMeshBatch& b)
{
    // With a shared palette the batch's own bones are skipped and the program keeps the array
    // uploaded last, for instance through UploadModelArray before the batches are drawn.
    if ((s.geometryFlags & kGeometrySharedPalette) == 0)
        program.SetWorldArray(b.bones, b.boneCount);
}

} // namespace

// The material texture of the programs with a first sampler: the
// replacement texture while its switch is on, else the material's first id.
static void BindMaterialTexture(cPassProgram& program, const cMeshSnapshot& s, const cMeshBatch& b,
                                bool replacement)
{
    // The replacement needs the caller's consent, the global switch and a bound bank; if one is
    // absent, the material's texture is used.
    if (replacement && cModelShaderLib::textureReplacement != 0 && cModelShaderLib::replacementTexture.IsBound()) {
        program.BindTexture(0, &cModelShaderLib::replacementTexture, 0);
        return;
    }
    cModelShaderVariant::BindFirstTexture(program, program.Sampler(0), s, b.material, b.materialBytes);
}

int cModelShaderPassVariant::UploadModelArray(const D3DXMATRIX* matrices, int count)
{
    // Rigid kinds have no world array, so they report success without an upload and callers need
    // not tell the kinds apart.
    switch (draw_) {
    case kWeightDepth:
    case kWeightDepthTex:
    case kWeightShadowDepthTex:
    case kWeight:
    case kBlurSrcWeight: return ProgramOf(draw_).SetWorldArray(matrices, count);
    default: return 1;
    }
}

// Inputs: the batch of mSnapshot, mPassMatrix, the pass program of this
// variant. Output: the batch drawn with the program's named constants.
int cModelShaderPassVariant::DrawBatch(int batch)
{
    // Checked in this order so that the batch array is read only with a valid snapshot and index.
    if (mSnapshot == nullptr || mSnapshot->batches == nullptr || batch < 0 || batch >= mSnapshot->batchCount)
        return 0;
    const cMeshSnapshot& s = *mSnapshot;
    const cMeshBatch b = s.batches[batch];
    cPassProgram& program = ProgramOf(draw_);
    PrepareBatch(program, b);
    switch (draw_) {
    case kFixedDepth:
        // Without a pass matrix the draw goes on with the matrix the program already holds.
        if (mPassMatrix != nullptr)
            program.SetWorldViewProj(*mPassMatrix);
        break;
    case kFixedShadowDepthTex:
        // Takes entry 0 of the snapshot's texture bank directly, without consulting the material's
        // ids.
        program.BindTexture(0, s.textures, 0);
        if (mPassMatrix != nullptr)
            program.SetShadowViewProjection(*mPassMatrix);
        break;
    case kWeightDepth:
        SetBones(program, s, b);
        break;
    case kWeightShadowDepthTex:
        program.BindTexture(0, s.textures, 0);
        SetBones(program, s, b);
        break;
    case kFixed:
    case kFixedDepthTex:
        if (mPassMatrix != nullptr)
            program.SetWorldViewProj(*mPassMatrix);
        BindMaterialTexture(program, s, b, true);
        break;
    case kWeight:
    case kWeightDepthTex:
        SetBones(program, s, b);
        BindMaterialTexture(program, s, b, true);
        break;
    case kBlurSrcWeight:
        // The replacement texture is not allowed in this case, and g_OldViewProjection is not set
        // here.
        program.SetMaterialColourHalved(s.packedColour);
        SetBones(program, s, b);
        BindMaterialTexture(program, s, b, false);
        // Without a bound palette, sampler 1 and the three palette constants keep their earlier
        // values.
        if (s.palette != nullptr && s.palette->IsBound()) {
            program.BindTexture(1, s.palette, 0);
            const float w = static_cast<float>(s.palette->GetWidth(0));
            const float h = static_cast<float>(s.palette->GetHeight(0));
            // The shader receives the size of one texel, so a width of 256 gives 1 / 256 =
            // 0.00390625. An empty size gives 0 instead of a division by zero.
            program.SetVtxTextureW(w > 0.0f ? 1.0f / w : 0.0f);
            program.SetVtxTextureH(h > 0.0f ? 1.0f / h : 0.0f);
            const bool shared = (s.geometryFlags & kGeometrySharedPalette) != 0;
            // Batches start three rows apart in the palette texture, expressed as a fraction of
            // its height: batch 4 at height 64 starts at 12 / 64 = 0.1875. A shared palette starts
            // at 0 for every batch.
            program.SetVtxStartH(shared || h <= 0.0f ? 0.0f : static_cast<float>(batch * 3) / h);
        }
        break;
    }
    // The setters' results are ignored above, so the return value reports only the draw itself.
    return Hw::DrawIndexedPrimitives(b.primitiveType);
}
