// The shadow caster and receiver variants' binders. The casters' binder is
// loaded but never drawn with (the caster pass uses the depth pass objects);
// the receivers read a fixed 80 bytes of whatever material the batch has.

#include "render/shader/cModelShaderShadow.h"

#include "hw/app/GameFlags.h"
#include "hw/graphic/HwShader.h"
#include "hw/math/HwMatrix.h"
#include "render/shader/cFamilyRow.h"
#include "render/shader/cModelShaderLib.h"

#include <cstring>

namespace {

constexpr float kCasterColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Read by the Rec00 binders; nothing writes it.
constexpr float kShadowParameters[4] = {1.0f, 0.0f, 1.0f, 0.0015f};
// Application flag word bit: the Rec00 receivers take the depth bias.
constexpr std::uint32_t kAppShadowBias = 0x40000000;
// The receivers' record: c40..c43 at bytes 16..79.
constexpr std::size_t kReceiverConstants = 16;
constexpr int kReceiverVectors = 4;
constexpr int kShadowMapSlot = 1;    // s14
constexpr int kSquareTargetSlot = 2; // s15
constexpr int kMatrixFloats = 16;

void BindCaster(cModelShaderTableVariant& v, const cFamilyRow&, const std::uint8_t*)
{
    v.CurrentProgram().SetPsBlock3(kCasterColour);
}

void Rec00Bias(cBindContext& c)
{
    if (float* v = c.ps1[43]) {
        v[0] = kShadowParameters[0];
        v[1] = (AppFlags().load(std::memory_order_acquire) & kAppShadowBias) != 0 ? kShadowParameters[3]
                                                                                    : kShadowParameters[1];
        v[2] = kShadowParameters[2];
    }
}

void ReceiverValue(cBindContext& c)
{
    if (float* v = c.ps1[43]) {
        v[0] = 0.0f;
        v[1] = cModelShaderLib::shadowReceiverValue;
        v[2] = 0.0f;
    }
}

// Inputs: bytes 16..79 of the batch's material (only those it has; the rest
// reads as 0), the fog table, the row's c43 rule, the shadow strength and the
// two shadow textures of the library. Output: c40..c44, s14 and s15.
void BindReceiver(cModelShaderTableVariant& v, const cFamilyRow& row, const std::uint8_t* material)
{
    if (v.mSnapshot == nullptr)
        return;
    cRegisterBlock ps1(40, kReceiverVectors);
    ps1.CopyFrom(material, v.mMaterialBytes, kReceiverConstants);
    PatchFog(*v.mSnapshot, ps1, 40);
    cRegisterBlock ps3(44, 1);
    cModelShader& program = v.CurrentProgram();
    cBindContext context{v, *v.mSnapshot, program, ps1, ps1, ps3};
    row.patch(context);
    program.SetPsBlock1(ps1.Data());
    ps3[44][3] = cModelShaderLib::shadowStrength;
    program.SetPsBlock3(ps3.Data());
    program.BindTexture(kShadowMapSlot, &cModelShaderLib::shadowMap, 0);
    program.BindTexture(kSquareTargetSlot, &cModelShaderLib::shadowSquareTarget, 0);
}

constexpr cFamilyRow kShadowRows[] = {
    OwnRow("ModelShaderShadowCas00_XXXXX", BindCaster),
    OwnRow("ModelShaderShadowCas00_BXXXX", BindCaster),
    OwnRow("ModelShaderShadowRec00_XXXXX", BindReceiver, nullptr, Rec00Bias),
    OwnRow("ModelShaderShadowRec00_BXXXX", BindReceiver, nullptr, Rec00Bias),
    OwnRow("ModelShaderShadowRec01_XXXXX", BindReceiver, nullptr, ReceiverValue),
    OwnRow("ModelShaderShadowRec01_BXXXX", BindReceiver, nullptr, ReceiverValue),
    OwnRow("ModelShaderShadowRec02_XXXXX", BindReceiver, nullptr, ReceiverValue),
    OwnRow("ModelShaderShadowRec02_BXXXX", BindReceiver, nullptr, ReceiverValue),
    OwnRow("ModelShaderShadowRec01_XXXXP", BindReceiver, nullptr, ReceiverValue),
    OwnRow("ModelShaderShadowRec01_BXXXP", BindReceiver, nullptr, ReceiverValue),
    OwnRow("ModelShaderShadowRec02_XXXXP", BindReceiver, nullptr, ReceiverValue),
    OwnRow("ModelShaderShadowRec02_BXXXP", BindReceiver, nullptr, ReceiverValue),
};

void Upload(int reg, D3DXMATRIX m)
{
    D3DXMatrixTranspose(&m, &m);
    Hw::SetVertexConstantsF(reg, &m._11, kMatrixFloats);
}

} // namespace

std::span<const cFamilyRow> ShadowRows()
{
    return kShadowRows;
}

void UploadShadowPassMatrices(const cModelShaderVariant& v, const D3DXMATRIX& world)
{
    UploadPassMatrices(v.mVertexInputMask, world);
}

void UploadPassMatrices(std::uint32_t mask, const D3DXMATRIX& world)
{
    if (mask == ModelShaderDesc::kSkinnedInputMask)
        return;
    const cModelShaderLib::cViewSlot& view = cModelShaderLib::Current();
    D3DXMATRIX worldView;
    D3DXMatrixMultiply(&worldView, &world, &view.matrices[cModelShaderLib::kView]);
    if ((mask & ShadowMatrixBit::kWorld) != 0)
        Upload(16, world);
    if ((mask & ShadowMatrixBit::kWorldView) != 0)
        Upload(20, worldView);
    if ((mask & ShadowMatrixBit::kWorldViewProjection) != 0) {
        D3DXMATRIX m;
        D3DXMatrixMultiply(&m, &world, &view.matrices[cModelShaderLib::kViewProjection]);
        Upload(24, m);
    }
    if ((mask & ShadowMatrixBit::kInverseWorldView) != 0) {
        D3DXMATRIX m;
        MatrixInverse(&m, worldView);
        Upload(28, m);
    }
}
