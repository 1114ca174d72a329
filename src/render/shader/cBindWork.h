#pragma once
// One binder call's work: the copy of the material's vectors, the per-mesh
// block and the steps every family's binder is made of. The block sizes and
// registers come from the current program's tables, so a binder only names
// the registers it patches. Nothing is allocated; nothing outlives the call.

#include "render/shader/cMeshSnapshot.h"
#include "render/shader/cModelShader.h"
#include "render/shader/cModelShaderVariant.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct LookOverride;

class cBindWork {
public:
    static constexpr int kMaxVectors = 32;
    static constexpr int kMaterialRegister = 40;

    // Copies the record: header, the variant's texture ids, VS block 0 and
    // PS block 1 as the program's tables count them, never past the
    // variant's material extent (what lies beyond reads as 0). Ok() is
    // false without a snapshot or with blocks larger than the work holds.
    cBindWork(cModelShaderVariant& v, const std::uint8_t* material);

    bool Ok() const { return ok_; }
    const cMeshSnapshot& Snapshot() const { return *snapshot_; }
    cModelShader& Program() { return *program_; }
    // The look override while its switch is on, else null.
    const LookOverride* Look() const { return look_; }
    float Word(int word) const;
    // A word read as an unsigned count, converted to float.
    float Count(int word) const;

    // PS c[r] of the material copy; null outside the block.
    float* Reg(int r);
    // Per-mesh vector i (from the block's register); null outside the block.
    float* Mesh(int i);
    float* VsBlock0() { return vs0_[0]; }

    // Fog colour to c[f].xyz, near to c[f+1].x, far to c[f+2].x, when the fog table is on.
    void Fog(int f);
    // Light i's A and scalar to c[l+2i], its B to c[l+2i+1].xyz, for `count` lights.
    void Lights(int l, int count);
    // The point (c[p].x, c[l].y, c[l].z) into view space at c[p].xyz, then
    // light 0 at c[l] and c[l+1].
    void ViewPointAndLight(int p, int l);
    // UV pair 4 into c40.xy when either component is nonzero; ScrollAlways whatever it holds.
    void Scroll();
    void ScrollAlways();
    // A light behind the camera, in view space, at c[r].xyz, w 10000.
    void CameraLight(int r);
    // c[a].x *= s0 and c[b].x *= s1 unless the pair is (1, 1).
    void ScaleByFloatPair(int a, int b);

    int UploadMaterial() { return program_->SetPsBlock1(&c_[0][0]); }
    int UploadVsBlock0() { return program_->SetVsBlock0(&vs0_[0][0]); }
    int UploadVsBlock2(const float* values) { return program_->SetVsBlock2(values); }
    int UploadMesh() { return program_->SetPsBlock3(&mesh_[0][0]); }

    // Mesh vectors i..i+2: (UV pair 1, 0, 0), second colour, colour.
    void CommonMesh(int i);
    // Mesh vector i = the colour, times override words 24..27 while the
    // switch is on unless `plain`.
    void Colour(int i, bool plain = false);
    void SecondColour(int i);
    // Mesh vector i = (u, v, 0, 0).
    void Pair(int i, const float* uv);
    // Mesh vector i.x = x.
    void MeshX(int i, float x)
    {
        if (float* v = Mesh(i))
            v[0] = x;
    }
    // Mesh vector i.xy = override words w, w + 1.
    void WordPair(int i, int w);
    // The look override's vectors from mesh vector i: (words 20, 21),
    // (1, 1, words 12, 13), (words 18, 19), (word 16).
    void LookVectors(int i);
    // The snapshot's override texture on texture slot `slot`, when it has one.
    void OverrideTexture(int slot);

private:
    cModelShader* program_ = nullptr;
    const cMeshSnapshot* snapshot_ = nullptr;
    const LookOverride* look_ = nullptr;
    int n_ = 0;
    int m_ = 0;
    bool ok_ = false;
    float vs0_[kMaxVectors][4] = {};
    float c_[kMaxVectors][4] = {};
    float mesh_[kMaxVectors][4] = {};
};

// Sets v = (x, y, z, w); nothing for a null v.
inline void Set4(float* v, float x, float y, float z, float w)
{
    if (v == nullptr)
        return;
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}

// The point (x, y, z) by a matrix's 3 x 3 part plus its translation row.
void TransformPoint(const D3DXMATRIX& m, const float* p, float* out);

// A material register component set from a look-override word while the
// switch is on (`count`: the word read as an unsigned count).
struct cWordPatch {
    std::int8_t reg = 0; // 0 ends a list
    std::int8_t component = 0;
    std::int8_t word = 0;
    std::int8_t count = 0;
};

// One variant's binder as data: the registers of the shared steps (-1 =
// step absent) and the family's own steps. BindRow runs them in this order:
// copy (VS block 0 uploaded right after it), float-pair scaling, fog, light
// copy or view-space point, camera light, scroll, `extras`, word patches,
// PS block 1, `mesh` (or the three common vectors), PS block 3, override
// texture, `post`.
struct cBindRow {
    enum eScroll : std::int8_t { kNoScroll, kScroll, kSwitchScroll };
    static constexpr int kPatches = 9;
    using cStep = void (*)(cBindWork& w, const cBindRow& row);

    std::int32_t id = -1;
    std::int16_t fog = -1;
    std::int16_t light = -1;
    std::int8_t lightCount = 2;
    std::int16_t point = -1;       // c[point]: view-space point, with light 0 only at c[light]
    std::int16_t cameraLight = -1; // register of the camera light
    std::int16_t scaleA = -1;      // c[scaleA].x *= s0, c[scaleB].x *= s1
    std::int16_t scaleB = -1;
    eScroll scroll = kNoScroll;
    std::int8_t overrideSlot = -1; // texture slot of the override texture
    cWordPatch patches[kPatches] = {};
    cStep extras = nullptr; // material patches before the upload
    cStep mesh = nullptr;   // VS block 2 and the per-mesh block; null: the common vectors
    cStep post = nullptr;   // after the override texture
    float members[3] = {};  // the variant's own constants
};

void BindRow(cModelShaderVariant& v, const std::uint8_t* material, const void* row);

template <std::size_t N>
constexpr std::array<cModelShaderBinder, N> MakeBinders(const cBindRow (&rows)[N])
{
    std::array<cModelShaderBinder, N> b{};
    for (std::size_t i = 0; i < N; ++i)
        b[i] = {rows[i].id, &BindRow, &rows[i]};
    return b;
}
