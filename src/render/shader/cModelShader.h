#pragma once
// One program pair of a model shader variant: the programs, sixteen sampler
// slots and the register tables its binders upload through. The tables are
// the variant's static data; a program keeps only pointers to them.

#include "hw/graphic/HwShader.h"
#include "hw/graphic/cSamplerState.h"
#include "render/shader/desc/ModelShaderDesc.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cDatPack;
class cTextureBank;

class cModelShader : public Hw::cShader {
public:
    static constexpr int kSamplerSlots = 16;
    static constexpr int kPaletteMatrices = 64;
    static constexpr int kPaletteRowsPerBone = 3;
    static constexpr int kNameBuffer = 128;
    static constexpr int kPathBuffer = 1024;
    enum eBlock { kVsBlock0, kPsBlock1, kVsBlock2, kPsBlock3, kBlocks };

    cModelShader();
    ~cModelShader() override;
    cModelShader(const cModelShader&) = delete;
    cModelShader& operator=(const cModelShader&) = delete;
    // Resets the sampler slots in use (register -1, states 1) and releases the programs.
    void Release() override;

    // The pair from the shader pack ("shader.dat"; names lower-cased unless
    // they contain ".fx"), else from the loose files "shader\<name>".
    int Load(const char* vsName, const char* psName);
    // Load, then the tables; 0 and nothing changed when Load fails. `rows`
    // are {min, mag, mip, address U, address V, max anisotropy}, ended by a
    // row starting with -1.
    int Create(const char* vsName, const char* psName, const std::int32_t* vsRegisters, const std::int32_t* psRegisters,
               const std::int32_t* samplerRegisters, const std::int32_t* blockRegisters,
               const std::int32_t* blockCounts, const ModelShaderDesc::cSamplerRow* rows, std::int32_t boneLimit,
               std::int32_t paletteRegister);
    // The two compiled program files of the data folder.
    int CreateFromFiles(const char* vsPath, const char* psPath);

    // 4 x 4 matrices, already transposed, at VS list entries 0 (and 1, 2).
    int SetMatrix1(const float* m0);
    int SetMatrix3(const float* m0, const float* m1, const float* m2);
    // Count x 4 floats at the block's register; 0 without upload for an absent block.
    int SetVsBlock0(const float* values) { return SetBlock(kVsBlock0, values); }
    int SetPsBlock1(const float* values) { return SetBlock(kPsBlock1, values); }
    int SetVsBlock2(const float* values) { return SetBlock(kVsBlock2, values); }
    int SetPsBlock3(const float* values) { return SetBlock(kPsBlock3, values); }
    // VS blocks 0 and 2, or PS blocks 1 and 3, from one array: the first
    // block's vectors, then the second's. One upload when the second block's
    // registers follow the first's, else one per block; the registers end up
    // the same either way.
    int SetVsBlocks02(const float* values) { return SetBlockPair(kVsBlock0, kVsBlock2, values); }
    int SetPsBlocks13(const float* values) { return SetBlockPair(kPsBlock1, kPsBlock3, values); }

    // Three registers a bone (the first three columns) from the palette
    // register, at most the bone limit.
    int UploadBonePalette(const D3DXMATRIX* matrices, int count);
    // Texture slot i from texture id i (negative ids through the shared
    // texture table); 1 when every slot bound, 0 at the first failure.
    int BindTextures(const cTextureBank* bank, const cTextureBank* alternate, const std::int32_t* ids, int count);
    // As BindTextures with `textured` set; the default texture on every slot otherwise.
    int BindTexturesSwitchable(const cTextureBank* bank, const cTextureBank* alternate, const std::int32_t* ids,
                               int count, int textured);
    int BindTexture(int slot, const cTextureBank* bank, std::uint32_t index);
    // BindTexture with a texture id, negative ones resolved first.
    int BindTextureRef(int slot, const cTextureBank* bank, std::int32_t id);
    int SetSamplerRow(int slot, std::int32_t reg, const std::int32_t* row);

    // The loaded pack, one for all programs; and a program file's member.
    static void SetShaderPack(const cDatPack* pack);
    static const void* FindInPack(const char* name, std::size_t* bytes = nullptr);

    const cSamplerState& Sampler(int slot) const { return samplers_[slot]; }
    int SamplerCount() const { return samplerCount_; }
    int VsRegisterCount() const { return vsCount_; }
    const std::int32_t* VsRegisters() const { return vsRegisters_; }
    const std::int32_t* BlockRegisters() const { return blockRegisters_; }
    const std::int32_t* BlockCounts() const { return blockCounts_; }
    std::int32_t BoneLimit() const { return boneLimit_; }
    std::int32_t PaletteRegister() const { return paletteRegister_; }
    bool IsLoaded() const { return vertexShader_ != nullptr; }

private:
    int SetBlock(eBlock block, const float* values);
    int SetBlockPair(eBlock first, eBlock second, const float* values);

    cSamplerState samplers_[kSamplerSlots];
    const std::int32_t* vsRegisters_ = nullptr;
    std::int32_t vsCount_ = 0;
    const std::int32_t* psRegisters_ = nullptr;
    std::int32_t psCount_ = 0;
    const std::int32_t* samplerRegisters_ = nullptr;
    std::int32_t samplerCount_ = 0;
    const std::int32_t* blockRegisters_ = nullptr;
    const std::int32_t* blockCounts_ = nullptr;
    std::int32_t boneLimit_ = 0;
    std::int32_t paletteRegister_ = 0;
};
