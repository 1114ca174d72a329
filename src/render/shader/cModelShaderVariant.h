#pragma once
// A model shader variant: the object a batch's shader id selects. It knows
// its vertex layout, its texture slots and register tables, holds up to five
// program pairs of which one is current, and draws a batch of the snapshot
// the draw code hands it.

#include "render/shader/cMeshSnapshot.h"
#include "render/shader/cModelShader.h"
#include "render/shader/desc/ModelShaderDesc.h"

#include <cstdint>

class cModelShaderVariant {
public:
    static constexpr std::uint32_t kPrograms = 5;
    // The camera light's place: this far along the view direction and the
    // side axis from the eye.
    static constexpr float mCameraLightOffset[2] = {-10.0f, -5.0f};

    virtual ~cModelShaderVariant() = default;
    virtual int Create() { return 0; }
    // Releases programs 0..mMaxProgram; the last result.
    virtual int Release();
    virtual int CreateFromFiles() { return 0; }
    // Program `slot` (0..4) with the variant's tables; mMaxProgram raised to
    // the slot once it loaded. A slot above 4 does nothing.
    virtual int LoadProgram(std::uint32_t slot, const char* vsName, const char* psName);
    // mCurProgram = slot, at most mMaxProgram.
    virtual void SelectProgram(std::uint32_t slot);
    virtual int DrawBatch(int batch);
    virtual void Configure();
    virtual void OnDrawBegin() {}
    virtual void BindConstants(const std::uint8_t* material) { (void)material; }
    virtual void BindMatrices() {}
    // Shared-palette meshes (geometry flag 0x200) skip the per-batch palette:
    // the model's whole bone array, uploaded once per mesh draw where this
    // variant's skinning reads it. 1 with nothing to do.
    virtual int UploadModelArray(const D3DXMATRIX* matrices, int count);

    // World x view-projection, world x view and world, transposed, at VS list entries 0..2.
    void BindRigidMatrices();

    // The common form of the per-draw binder, by its registers (-1 = step
    // absent): copy, fog, lights, scroll, PS block 1, per-mesh block
    // (UV pair 1, second colour, colour), PS block 3, override texture.
    struct cCommonForm {
        std::int32_t materialVectors; // N, from PS c40
        std::int32_t fog;             // fog colour register; near and far in the next two .x
        std::int32_t light;           // first of four light registers
        std::int32_t scroll;          // 1: UV pair 4, when not (0, 0), into c40.xy
        std::int32_t overrideTexture; // 1: the snapshot's override texture on slot 0
    };
    static constexpr int kMaxMaterialVectors = 32;
    void BindCommon(const std::uint8_t* material, const cCommonForm& form);
    cModelShader& Program(std::uint32_t slot) { return mPrograms[slot]; }
    cModelShader& CurrentProgram() { return mPrograms[mCurProgram]; }

    const D3DXMATRIX* mPassMatrix = nullptr;
    const cMeshSnapshot* mSnapshot = nullptr;
    std::int32_t mNoInstancing = 0;
    std::uint32_t mVertexInputMask = ModelShaderDesc::kSkinnedInputMask;
    std::int32_t mEffectTextureSlot = -1;
    std::int32_t mTranslucent = 0;
    std::int32_t mTwinSelect = 0;
    std::int32_t mUnusedWord = 0;
    std::int32_t mTextureSwitch = 0;
    std::int32_t mLayoutKind = 0;
    std::int32_t mLastSamplerSlot = 0;   // mSamplerCount - 1
    std::int32_t mSecondLastSamplerSlot = 0; // mSamplerCount - 2
    cModelShader* mOverrideShader = nullptr;
    std::int32_t mUseOverride = 0;
    cModelShader mPrograms[kPrograms];
    std::uint32_t mMaxProgram = 0;
    std::uint32_t mCurProgram = 0;
    std::int32_t mSamplerCount = 1;
    std::int32_t mSkinned = 0; // DrawBatch uploads the bone palette
    std::size_t mMaterialBytes = 0; // extent of the material being bound

    // The material's first texture on `program`'s sampler with a negative id
    // resolved (the default texture when that fails).
    static int BindFirstTexture(Hw::cShader& program, const cSamplerState& sampler, const cMeshSnapshot& snapshot,
                                const std::uint8_t* material, std::size_t materialBytes);

protected:
    // The program made current for the next draw, with the batch's index
    // buffer and draw range.
    static void PrepareBatch(Hw::cShader& program, const cMeshBatch& batch);
};

// A family's BindConstants for the table variant of one shader id: `bind`
// called with the variant, the material record and `row`, the family's
// data for that variant.
struct cModelShaderBinder {
    std::int32_t id;
    void (*bind)(cModelShaderVariant& v, const std::uint8_t* material, const void* row);
    const void* row;
};

// A numbered or shadow variant whose Configure words and Create tables are a
// descriptor row; the binders are its family's.
struct cFamilyRow;

class cModelShaderTableVariant : public cModelShaderVariant {
public:
    explicit cModelShaderTableVariant(const ModelShaderDesc::cModelShaderDesc& desc) : mDesc(desc) {}
    int Create() override;
    int Release() override;
    int CreateFromFiles() override;
    int LoadProgram(std::uint32_t slot, const char* vsName, const char* psName) override;
    void Configure() override;
    // The family's binder (attached by the library, or the family row found
    // by name at Create) and matrices.
    void BindConstants(const std::uint8_t* material) override;
    void BindMatrices() override;

    const cModelShaderBinder* mBinder = nullptr;
    const ModelShaderDesc::cModelShaderDesc& Desc() const { return mDesc; }
    const cFamilyRow* Family() const { return mFamily; }

private:
    const ModelShaderDesc::cModelShaderDesc& mDesc;
    const cFamilyRow* mFamily = nullptr;
    cModelShader mOverrideProgram;
};
