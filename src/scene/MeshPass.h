#pragma once
// The mesh draw passes. A mesh item draws through a table of pass objects,
// one per render pass kind: each binds the mesh's vertex streams, sets its
// pass's render states and shader constants and has a shader of the model
// shader library draw each visible batch (sub-mesh). The render pass list's
// words say which pass runs; MeshPassTable::DrawCurrent picks the object.
//
// Draw worker only: the pass words, the cached render states, the look
// override and the cached bone-palette pair belong to it.

#include "model/cModelDrawItem.h"

#include <cstdint>

struct cModelBatch;
class cModelShaderVariant;

namespace MeshPassBits {
// Mesh draw flags (cMeshSnapshot::flags).
constexpr std::uint32_t kAlphaWrite = 0x2;
constexpr std::uint32_t kDepthWrite = 0x40;
constexpr std::uint32_t kSkinned = 0x100;
constexpr std::uint32_t kBonePalette = 0x200;
constexpr std::uint32_t kGroupFilter = 0x400;
constexpr std::uint32_t kShadowBySubMeshFlag = 0x800;
constexpr std::uint32_t kSubstituteShader = 0x40000;
constexpr std::uint32_t kSecondStreamLayout = 0x20000000;
constexpr std::uint32_t kDeclarationVariant = 0x40000000;
constexpr std::uint32_t kBit31 = 0x80000000;
// Second flag word.
constexpr std::uint32_t kDepthTest = 0x1;
// Sub-mesh flag byte (cModelBatch::lodFlags) and flags word.
constexpr std::int32_t kLowerGroups = 0x10;
constexpr std::int32_t kShownByShadowRule = 0x20;
constexpr std::uint32_t kDoubleSided = 0x4000;
constexpr int kNeverDrawn = 15;
// GameFlags word 14: the shadow-only draw and, with it, no transparent batches.
constexpr int kWord = 14;
constexpr std::uint32_t kShadowOnly = 0x8000;
constexpr std::uint32_t kSkipTransparent = 0x4000;
// SetMatrices: no matrices.
constexpr std::uint32_t kNoMatrices = 0x80000000;
// Effect material ids.
constexpr std::uint32_t kEffectIdBits = 0x80000000 | 0x10000000;
constexpr std::uint32_t kEffectMaterialKey = 0x90000000;
constexpr std::uint8_t kNoMaterialByte = 255;
} // namespace MeshPassBits

// One pass object of a mesh: the item it draws (mesh, owner's matrices and
// the first batch number).
class MeshPass {
public:
    explicit MeshPass(const cModelDrawItem& item) : item_(item) {}
    virtual ~MeshPass() = default;
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Slot order: Release, Prepare, Draw, DrawSpecial.
    virtual void Release() {}
    // 0, or Draw's result once the streams are bound.
    virtual int Prepare();
    virtual int Draw() = 0;
    // The special-pass draw: during the special pass the meshes that write
    // depth, with the special shaders; outside it the batches the depth
    // passes take, as the depth pre-pass draws them (write states kept).
    virtual int DrawSpecial();
    // Streams, then DrawSpecial.
    int PrepareSpecial();

    const cModelDrawItem& Item() const { return item_; }

    // 0 when the mesh cannot draw (no main stream, or skinned without a
    // shared palette and without matrices); else binds its streams: 1.
    static int BindStreams(const cModelDrawItem& item);
    // The matrices `flags` names (bits as the variants' vertex input mask:
    // 4 world c16, 2 world x view c20, 1 world x view-projection c24, 8 the
    // inverse of world x view c28), transposed; none for kNoMatrices.
    static void SetMatrices(std::uint32_t flags, const D3DXMATRIX& world);
    // The batch's material entry `index` as an effect material: the look
    // override filled from the effect material slot and switched on (1), or
    // switched off (0).
    static int BindEffectMaterial(const cMeshBatch& batch, int index, std::uint8_t materialByte);
    static bool IsSubMeshDrawn(const cModelBatch& b, std::uint32_t meshFlags, int group);
    static bool IsSubMeshShadowed(const cModelBatch& b, std::uint32_t meshFlags, int shadowGroup);
    static void SetCullForFlags(std::uint32_t subMeshFlags);
    static void SetBlendType(int type);
    // The bone-palette pair the draw worker bound last, forgotten.
    static void ResetBonePalettePair();

    // Flag-bit accessors of the mesh draw flags.
    // The frame's alpha is the glare mask. A mesh drawn translucent (its
    // colour's alpha below 1) leaves the mask as it is: its blended alpha
    // would mark the floor seen through it, which the glare would then add
    // round it.
    static bool WritesAlpha(const cMeshSnapshot& s)
    {
        return (s.flags & MeshPassBits::kAlphaWrite) != 0 && s.colour[3] >= 1.0f;
    }
    static bool WritesDepth(const cMeshSnapshot& s) { return (s.flags & MeshPassBits::kDepthWrite) != 0; }
    static bool HasBit31(const cMeshSnapshot& s) { return (s.flags & MeshPassBits::kBit31) != 0; }
    static bool LacksBonePalette(const cMeshSnapshot& s) { return (s.flags & MeshPassBits::kBonePalette) == 0; }
    static bool HasAny(const cMeshSnapshot& s, std::uint32_t mask) { return (s.flags & mask) != 0; }
    static bool TestsDepth(const cMeshSnapshot& s) { return (s.secondFlags & MeshPassBits::kDepthTest) != 0; }

protected:
    // Batch i of the item drawn by `v`: the declaration of `layout` (null:
    // of `v`), the owner's bone array where `v` reads it, the pass matrix.
    int DrawBatchWith(cModelShaderVariant& v, int i, const D3DXMATRIX* passMatrix, const cMeshSnapshot* snapshot,
                      const cModelShaderVariant* layout = nullptr);
    // Batch i when the normal rule shows it, else null.
    const cModelBatch* Visible(int i) const;
    // The depth pre-pass's batch loop (colour and write states untouched).
    int DrawDepthBatches(bool passFlagOnly);

private:
    const cModelDrawItem& item_;
};

// Passes 0 and 5-7.
class cMeshDefaultPass final : public MeshPass {
public:
    using MeshPass::MeshPass;
    // The material pass.
    int Draw() override;
};

class cMeshAlphaPass : public MeshPass {
public:
    using MeshPass::MeshPass;
    int Draw() override;

protected:
    int DrawAlpha(bool depthTest);
};

// The second alpha pass of the other model kind.
class cMeshSecondAlphaPass final : public cMeshAlphaPass {
public:
    using cMeshAlphaPass::cMeshAlphaPass;
    int Draw() override;
};

class cMeshNormalPass final : public MeshPass {
public:
    using MeshPass::MeshPass;
    int Draw() override;
};

class cMeshShadowPass final : public MeshPass {
public:
    using MeshPass::MeshPass;
    int Draw() override;
    // The special shadow pass.
    int DrawSpecial() override;

private:
    int DrawShadow(bool special);
};

class cMeshDepthPrePass final : public MeshPass {
public:
    using MeshPass::MeshPass;
    int Draw() override;
};

// A mesh item's eight pass objects.
class MeshPassTable {
public:
    enum ePass { kDefault, kAlpha, kNormal, kShadow, kDepthPre, kDefault5, kDefault6, kDefault7, kPasses };

    explicit MeshPassTable(const cModelDrawItem& item);
    MeshPass& Pass(int pass);
    // The pass of the render pass list's current pass: the caster pass ->
    // shadow, the receiver pass -> normal, the depth prepass -> depth
    // pre-pass, else the default pass.
    static int CurrentPass();
    // The current pass's object draws the item; the depth passes (scene
    // depth, screen-source depth) take its special-pass draw.
    int DrawCurrent();

private:
    cMeshDefaultPass default0_, default5_, default6_, default7_;
    cMeshAlphaPass alpha_;
    cMeshNormalPass normal_;
    cMeshShadowPass shadow_;
    cMeshDepthPrePass depthPre_;
};
