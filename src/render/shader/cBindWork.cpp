/*
 * Fills the constant blocks of a variant's current program, driven by a table row. The constructor
 * copies the material's vectors into local arrays, the steps patch those copies through Reg and
 * Mesh, and BindRow has them uploaded, so the material record itself stays unchanged. A register
 * or index outside the program's block gives null instead of an address past the arrays. BindRow
 * goes on just when Ok() holds.
 */
#include "render/shader/cBindWork.h"

#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cRegisterBlock.h"

#include <cstring>

namespace {

constexpr std::size_t kVectorBytes = sizeof(float) * 4;
constexpr float kCameraLightW = 10000.0f;

// Up to `bytes` from `from` past `at`, clipped at the record's extent.
std::size_t CopyClipped(void* to, const std::uint8_t* from, std::size_t extent, std::size_t at, std::size_t bytes)
{
    // Tested before the subtraction below, which would wrap around for an offset past the extent.
    // With extent 100, offset 96 and 16 bytes wanted, 4 are copied.
    if (from == nullptr || extent <= at)
        return 0;
    const std::size_t n = bytes < extent - at ? bytes : extent - at;
    std::memcpy(to, from + at, n);
    return n;
}

} // namespace

void TransformPoint(const D3DXMATRIX& m, const float* p, float* out)
{
    // Read before anything is written, so p and out may be the same array. The point counts as a
    // row vector with w = 1.
    const float x = p[0], y = p[1], z = p[2];
    out[0] = x * m._11 + y * m._21 + z * m._31 + m._41;
    out[1] = x * m._12 + y * m._22 + z * m._32 + m._42;
    out[2] = x * m._13 + y * m._23 + z * m._33 + m._43;
}

cBindWork::cBindWork(cModelShaderVariant& v, const std::uint8_t* material)
{
    snapshot_ = v.mSnapshot;
    program_ = &v.CurrentProgram();
    const std::int32_t* counts = program_->BlockCounts();
    if (snapshot_ == nullptr || counts == nullptr || v.mSamplerCount < 0)
        return;
    const int vs0 = counts[cModelShader::kVsBlock0];
    n_ = counts[cModelShader::kPsBlock1];
    m_ = counts[cModelShader::kPsBlock3];
    // The counts size the copies and bound Reg and Mesh, so values that do not fit the fixed
    // arrays end here, before ok_ is set.
    if (vs0 < 0 || vs0 > kMaxVectors || n_ < 0 || n_ > kMaxVectors || m_ < 0 || m_ > kMaxVectors ||
        counts[cModelShader::kVsBlock2] > kMaxVectors)
        return;
    // VS block 0 comes first, then PS block 1: with vs0 = 2 the second copy starts 32 bytes later.
    // A clipped first copy ends at the extent, so the second then copies nothing.
    std::size_t at = MaterialConstantsOffset(v.mSamplerCount);
    at += CopyClipped(vs0_, material, v.mMaterialBytes, at, kVectorBytes * static_cast<std::size_t>(vs0));
    CopyClipped(c_, material, v.mMaterialBytes, at, kVectorBytes * static_cast<std::size_t>(n_));
    if (cModelShaderLib::lookOverride.on != 0)
        look_ = &cModelShaderLib::lookOverride;
    ok_ = true;
}

float cBindWork::Word(int word) const
{
    return cModelShaderLib::lookOverride.Float(word);
}

float cBindWork::Count(int word) const
{
    if (word < 0 || word >= LookOverride::kWords)
        return 0.0f;
    return static_cast<float>(cModelShaderLib::lookOverride.words[word]);
}

float* cBindWork::Reg(int r)
{
    // Registers count from kMaterialRegister; with n_ = 4 the offsets 0 to 3 are valid.
    const int k = r - kMaterialRegister;
    return k >= 0 && k < n_ ? c_[k] : nullptr;
}

float* cBindWork::Mesh(int i)
{
    return i >= 0 && i < m_ ? mesh_[i] : nullptr;
}

void cBindWork::Fog(int f)
{
    PatchFog(*snapshot_, Reg(f), Reg(f + 1), Reg(f + 2));
}

void cBindWork::Lights(int l, int count)
{
    // Two registers per light: with l = 50, light 0 uses 50 and 51, light 1 uses 52 and 53. A
    // count above 2 is cut to 2.
    for (int i = 0; i < count && i < 2; ++i)
        CopyLight(*snapshot_, i, Reg(l + 2 * i), Reg(l + 2 * i + 1));
}

void cBindWork::ViewPointAndLight(int p, int l)
{
    float* point = Reg(p);
    const float* yz = Reg(l);
    if (point != nullptr && yz != nullptr) {
        // The point's x lies in its own register, its y and z in the first light register. They
        // have to be read before Lights passes that register on to CopyLight.
        const float in[3] = {point[0], yz[1], yz[2]};
        TransformPoint(cModelShaderLib::Current().matrices[cModelShaderLib::kView], in, point);
    }
    Lights(l, 1);
}

void cBindWork::Scroll()
{
    // A zero pair keeps the material's own values; ScrollAlways writes the zeros.
    const float* uv4 = snapshot_->uv4;
    if (uv4[0] == 0.0f && uv4[1] == 0.0f)
        return;
    if (float* c40 = Reg(kMaterialRegister)) {
        c40[0] = uv4[0];
        c40[1] = uv4[1];
    }
}

void cBindWork::ScrollAlways()
{
    if (float* c40 = Reg(kMaterialRegister)) {
        c40[0] = snapshot_->uv4[0];
        c40[1] = snapshot_->uv4[1];
    }
}

void cBindWork::CameraLight(int r)
{
    float* out = Reg(r);
    if (out == nullptr)
        return;
    const cModelShaderLib::cViewSlot& view = cModelShaderLib::Current();
    const D3DXVECTOR4& eye = view.vectors[cModelShaderLib::kEye];
    const D3DXVECTOR4& target = view.vectors[cModelShaderLib::kTarget];
    const D3DXVECTOR4& up = view.vectors[cModelShaderLib::kUp];
    // The light's place is the eye moved along the view direction and sideways: an offset pair of
    // (2, 0) puts it 2 units from the eye toward the target.
    D3DXVECTOR3 d(target.x - eye.x, target.y - eye.y, target.z - eye.z);
    D3DXVec3Normalize(&d, &d);
    const D3DXVECTOR3 u(up.x, up.y, up.z);
    D3DXVECTOR3 side;
    D3DXVec3Cross(&side, &u, &d);
    D3DXVec3Normalize(&side, &side);
    const float along = cModelShaderVariant::mCameraLightOffset[0];
    const float across = cModelShaderVariant::mCameraLightOffset[1];
    const float p[3] = {eye.x + along * d.x + across * side.x, eye.y + along * d.y + across * side.y,
                        eye.z + along * d.z + across * side.z};
    TransformPoint(view.matrices[cModelShaderLib::kView], p, out);
    out[3] = kCameraLightW;
}

void cBindWork::ScaleByFloatPair(int a, int b)
{
    const float* s = snapshot_->floatPair;
    if (s[0] == 1.0f && s[1] == 1.0f)
        return;
    if (float* v = Reg(a))
        v[0] *= s[0];
    if (float* v = Reg(b))
        v[0] *= s[1];
}

void cBindWork::Pair(int i, const float* uv)
{
    if (float* v = Mesh(i))
        Set4(v, uv[0], uv[1], 0.0f, 0.0f);
}

void cBindWork::WordPair(int i, int w)
{
    if (float* v = Mesh(i)) {
        v[0] = Word(w);
        v[1] = Word(w + 1);
    }
}

void cBindWork::SecondColour(int i)
{
    if (float* v = Mesh(i))
        std::memcpy(v, snapshot_->colour2, sizeof snapshot_->colour2);
}

void cBindWork::Colour(int i, bool plain)
{
    float* v = Mesh(i);
    if (v == nullptr)
        return;
    std::memcpy(v, snapshot_->colour, sizeof snapshot_->colour);
    // Look words 24 to 27 tint the colour unless the caller asks for it plain, as CommonMesh does.
    if (look_ != nullptr && !plain) {
        for (int k = 0; k < 4; ++k)
            v[k] *= Word(24 + k);
    }
}

void cBindWork::CommonMesh(int i)
{
    Pair(i, snapshot_->uv1);
    SecondColour(i + 1);
    Colour(i + 2, true);
}

void cBindWork::LookVectors(int i)
{
    WordPair(i, 20);
    Set4(Mesh(i + 1), 1.0f, 1.0f, Word(12), Word(13));
    WordPair(i + 2, 18);
    MeshX(i + 3, Word(16));
}

void cBindWork::OverrideTexture(int slot)
{
    if (snapshot_->overrideTexture != nullptr)
        program_->BindTexture(slot, snapshot_->overrideTexture, snapshot_->overrideIndex);
}

// Inputs: the variant's current program and material extent, its snapshot,
// the library's fog table, view, clocks and look override. Output: PS blocks
// 1 and 3 (and the VS blocks the row's steps build) uploaded, textures the
// row names bound.
void BindRow(cModelShaderVariant& v, const std::uint8_t* material, const void* data)
{
    const cBindRow& row = *static_cast<const cBindRow*>(data);
    cBindWork w(v, material);
    if (!w.Ok())
        return;
    if (w.Program().BlockCounts()[cModelShader::kVsBlock0] > 0)
        w.UploadVsBlock0();
    // In the row, a negative register or slot marks a step that is left out. Changes to the
    // material vectors have to be made before UploadMaterial.
    if (row.scaleA >= 0)
        w.ScaleByFloatPair(row.scaleA, row.scaleB);
    if (row.fog >= 0)
        w.Fog(row.fog);
    // A view point brings its one light along, so lightCount is read just without a point.
    if (row.point >= 0)
        w.ViewPointAndLight(row.point, row.light);
    else if (row.light >= 0)
        w.Lights(row.light, row.lightCount);
    if (row.cameraLight >= 0)
        w.CameraLight(row.cameraLight);
    if (row.scroll == cBindRow::kScroll)
        w.Scroll();
    else if (row.scroll == cBindRow::kSwitchScroll && w.Look() != nullptr)
        w.ScrollAlways();
    if (row.extras != nullptr)
        row.extras(w, row);
    // The patches come after the steps above and so win on a shared register; register 0 ends the
    // list early.
    if (w.Look() != nullptr) {
        for (const cWordPatch& p : row.patches) {
            if (p.reg == 0)
                break;
            if (float* r = w.Reg(p.reg))
                r[p.component] = p.count != 0 ? w.Count(p.word) : w.Word(p.word);
        }
    }
    w.UploadMaterial();
    // A row's own mesh step replaces the common three vectors; either has to run before
    // UploadMesh.
    if (row.mesh != nullptr)
        row.mesh(w, row);
    else
        w.CommonMesh(0);
    w.UploadMesh();
    if (row.overrideSlot >= 0)
        w.OverrideTexture(row.overrideSlot);
    if (row.post != nullptr)
        row.post(w, row);
}
