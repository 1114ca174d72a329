/*
 * Loads a vertex and pixel program pair, keeps the register tables that describe its constants and
 * samplers, and sends matrices, constant blocks, bone palettes and textures to the registers those
 * tables name. Create has to succeed before the setters have tables to work from; without them the
 * matrix and block setters return 0. Constant sizes are passed to the hardware layer as float
 * counts, four to a register. Texture binds go through the sampler states that Create fills from
 * the descriptor's rows.
 */
#include "render/shader/cModelShader.h"

#include "file/FileSystem.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "render/shader/ShaderPack.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cModelShaderLib.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxVsList = 255;
constexpr int kMaxList = 256;
constexpr std::size_t kProgramAlignment = 16;
constexpr int kMatrixFloats = 16;

int CountList(const std::int32_t* list, int limit)
{
    int n = 0;
    // The limit is tested before the element is read, so a list without its -1 end mark is read no
    // further than `limit` entries; a null list counts as empty.
    while (list != nullptr && n < limit && list[n] != -1)
        ++n;
    return n;
}

// The palette rows of the draw being bound: three registers a bone.
float gPalette[cModelShader::kPaletteMatrices * cModelShader::kPaletteRowsPerBone * 4];

// One program file of the data folder; null when missing. Freed by the caller.
void* LoadProgramFile(const char* path, std::uint32_t* size)
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
    void* data = nullptr;
    // The size is written only by a successful load, so callers start it at 0.
    if (heap == nullptr || !Hw::FileExists(path) ||
        Hw::LoadFileAllocSync(&data, size, path, heap, kProgramAlignment, 0) == 0)
        return nullptr;
    return data;
}

} // namespace

cModelShader::cModelShader() = default;

cModelShader::~cModelShader() = default;

void cModelShader::Release()
{
    // The sampler states are reset before the base class releases the programs; the count is
    // capped because a register list may be longer than the slot array.
    for (int i = 0; i < samplerCount_ && i < kSamplerSlots; ++i)
        samplers_[i].Reset();
    Hw::cShader::Release();
}

void cModelShader::SetShaderPack(const cDatPack* pack)
{
    ShaderPack::Set(pack);
}

const void* cModelShader::FindInPack(const char* name, std::size_t* bytes)
{
    return FindShaderFile(name, bytes);
}

int cModelShader::Load(const char* vsName, const char* psName)
{
    std::size_t psBytes = 0;
    std::size_t vsBytes = 0;
    const void* ps = FindInPack(psName, &psBytes);
    const void* vs = FindInPack(vsName, &vsBytes);
    // One program found in the pack is enough to try creation, with null and size 0 passed for the
    // other; the data folder is used only when this attempt fails.
    if ((vs != nullptr || ps != nullptr) && CreateFromData(vs, vsBytes, ps, psBytes) != 0)
        return 1;
    // Drops whatever the failed attempt left behind before the files are tried.
    Release();
    char vsPath[kPathBuffer];
    char psPath[kPathBuffer];
    std::snprintf(vsPath, sizeof vsPath, "shader\\%s", vsName != nullptr ? vsName : "");
    std::snprintf(psPath, sizeof psPath, "shader\\%s", psName != nullptr ? psName : "");
    return CreateFromFiles(vsPath, psPath);
}

int cModelShader::CreateFromFiles(const char* vsPath, const char* psPath)
{
    std::uint32_t vsSize = 0;
    std::uint32_t psSize = 0;
    void* vs = LoadProgramFile(vsPath, &vsSize);
    // The pixel program is not read when the vertex program is missing, since creation is then
    // skipped.
    void* ps = vs != nullptr ? LoadProgramFile(psPath, &psSize) : nullptr;
    const int result = vs != nullptr && CreateFromData(vs, vsSize, ps, psSize) != 0 ? 1 : 0;
    if (result == 0)
        Release();
    // The file buffers belong to this call and are freed whether or not creation succeeded.
    if (vs != nullptr)
        Hw::Free(vs);
    if (ps != nullptr)
        Hw::Free(ps);
    return result;
}

int cModelShader::Create(const char* vsName, const char* psName, const std::int32_t* vsRegisters,
                         const std::int32_t* psRegisters, const std::int32_t* samplerRegisters,
                         const std::int32_t* blockRegisters, const std::int32_t* blockCounts,
                         const ModelShaderDesc::cSamplerRow* rows, std::int32_t boneLimit,
                         std::int32_t paletteRegister)
{
    if (Load(vsName, psName) == 0)
        return 0;
    // The tables are kept by pointer, not copied, so the caller's arrays must outlive this
    // object's use of them. An empty list is stored as null with count 0.
    vsCount_ = CountList(vsRegisters, kMaxVsList);
    vsRegisters_ = vsCount_ != 0 ? vsRegisters : nullptr;
    psCount_ = CountList(psRegisters, kMaxList - 1);
    psRegisters_ = psCount_ != 0 ? psRegisters : nullptr;
    samplerCount_ = CountList(samplerRegisters, kMaxList - 1);
    samplerRegisters_ = samplerCount_ != 0 ? samplerRegisters : nullptr;
    blockRegisters_ = blockRegisters;
    blockCounts_ = blockCounts;
    // Rows end at a first value of -1 or at the last slot. A row beyond the register list still
    // sets its filters but gets register -1: with 2 registers and 3 rows, slot 2 has none.
    for (int i = 0; rows != nullptr && i < kSamplerSlots && rows[i].v[0] != -1; ++i)
        SetSamplerRow(i, i < samplerCount_ ? samplerRegisters[i] : -1, rows[i].v);
    paletteRegister_ = paletteRegister;
    boneLimit_ = boneLimit;
    return 1;
}

int cModelShader::SetSamplerRow(int slot, std::int32_t reg, const std::int32_t* row)
{
    if (slot < 0 || slot >= kSamplerSlots || row == nullptr)
        return 0;
    cSamplerState& s = samplers_[slot];
    s.index = reg;
    s.SetMinFilter(row[0]);
    s.SetMagFilter(row[1]);
    s.SetMipFilter(row[2]);
    s.SetAddressU(row[3]);
    s.SetAddressV(row[4]);
    s.SetMaxAnisotropy(row[5]);
    return 1;
}

int cModelShader::SetMatrix1(const float* m0)
{
    if (vsCount_ < 1)
        return 0;
    return Hw::SetVertexConstantsF(vsRegisters_[0], m0, kMatrixFloats);
}

int cModelShader::SetMatrix3(const float* m0, const float* m1, const float* m2)
{
    if (vsCount_ < 3)
        return 0;
    // All three uploads are tried before the results are combined, so a failure of the first does
    // not hold back the others.
    const int a = Hw::SetVertexConstantsF(vsRegisters_[0], m0, kMatrixFloats);
    const int b = Hw::SetVertexConstantsF(vsRegisters_[1], m1, kMatrixFloats);
    const int c = Hw::SetVertexConstantsF(vsRegisters_[2], m2, kMatrixFloats);
    return a != 0 && b != 0 && c != 0 ? 1 : 0;
}

int cModelShader::SetBlock(eBlock block, const float* values)
{
    // A block the program does not have (count 0) also returns 0, so 0 does not always mean a
    // failed upload.
    if (blockCounts_ == nullptr || blockRegisters_ == nullptr || blockCounts_[block] == 0 || values == nullptr)
        return 0;
    const bool vertex = block == kVsBlock0 || block == kVsBlock2;
    return vertex ? Hw::SetVertexConstantsF(blockRegisters_[block], values, blockCounts_[block] * 4)
                  : Hw::SetPixelConstantsF(blockRegisters_[block], values, blockCounts_[block] * 4);
}

// `values` holds both blocks back to back, the first block's registers followed by the second's.
int cModelShader::SetBlockPair(eBlock first, eBlock second, const float* values)
{
    if (blockCounts_ == nullptr || blockRegisters_ == nullptr || values == nullptr)
        return 0;
    const int n1 = blockCounts_[first], n2 = blockCounts_[second];
    // When the second block starts where the first ends, one upload covers both: 12 registers from
    // 40 and 4 from 52 go out as 64 floats from 40.
    if (n1 > 0 && n2 > 0 && blockRegisters_[second] == blockRegisters_[first] + n1) {
        const bool vertex = first == kVsBlock0 || first == kVsBlock2;
        return vertex ? Hw::SetVertexConstantsF(blockRegisters_[first], values, (n1 + n2) * 4)
                      : Hw::SetPixelConstantsF(blockRegisters_[first], values, (n1 + n2) * 4);
    }
    const int a = SetBlock(first, values);
    // The second block's values start 4 * n1 floats in; a first block of 3 registers puts them at
    // values + 12.
    const int b = SetBlock(second, values + 4 * (n1 > 0 ? n1 : 0));
    return a != 0 && b != 0 ? 1 : 0;
}

int cModelShader::UploadBonePalette(const D3DXMATRIX* matrices, int count)
{
    if (matrices == nullptr || count <= 0)
        return 1;
    // Both caps are needed: the program's own bone limit, then the size of the shared palette
    // buffer. Bones past the cap are dropped without an error.
    if (count > boneLimit_)
        count = boneLimit_;
    if (count > kPaletteMatrices)
        count = kPaletteMatrices;
    float* out = gPalette;
    for (int i = 0; i < count; ++i) {
        const D3DXMATRIX& m = matrices[i];
        // Each register takes one column of the matrix, which transposes it; the fourth column is
        // left out, so a bone takes 12 floats with the translation in the w components.
        for (int column = 0; column < kPaletteRowsPerBone; ++column) {
            *out++ = m.m[0][column];
            *out++ = m.m[1][column];
            *out++ = m.m[2][column];
            *out++ = m.m[3][column];
        }
    }
    // The count is tested again because a bone limit of 0 brings it down to 0 here.
    if (count > 0)
        Hw::SetVertexConstantsF(paletteRegister_, gPalette, count * kPaletteRowsPerBone * 4);
    return 1;
}

int cModelShader::BindTexture(int slot, const cTextureBank* bank, std::uint32_t index)
{
    if (slot < 0 || slot >= kSamplerSlots)
        return 0;
    return BindSampler(samplers_[slot], bank, index, cModelShaderLib::textureFilterOption);
}

int cModelShader::BindTextureRef(int slot, const cTextureBank* bank, std::int32_t id)
{
    // Ids with the top bit set are looked up in the shared texture table; the rest index the given
    // bank directly.
    if (id >= 0)
        return BindTexture(slot, bank, static_cast<std::uint32_t>(id));
    const cTextureBank* reference = nullptr;
    std::uint32_t index = 0;
    if (SharedTextureTable::Resolve(static_cast<std::uint32_t>(id), &reference, &index) == 0)
        return 0;
    // An entry that resolves without a bank of its own supplies an index into the caller's bank.
    return BindTexture(slot, reference != nullptr ? reference : bank, index);
}

int cModelShader::BindTextures(const cTextureBank* bank, const cTextureBank* alternate, const std::int32_t* ids,
                               int count)
{
    int result = 0;
    for (int i = 0; i < count && i < kSamplerSlots; ++i) {
        std::int32_t id = 0;
        // Copied bytewise so that the read does not depend on the id's alignment.
        std::memcpy(&id, ids + i, sizeof id);
        if (id < 0) {
            const cTextureBank* reference = nullptr;
            std::uint32_t index = 0;
            // A shared id that does not resolve skips its slot and keeps the earlier result, so a
            // list with no resolvable id returns 0.
            if (SharedTextureTable::Resolve(static_cast<std::uint32_t>(id), &reference, &index) == 0)
                continue;
            result = BindTexture(i, reference != nullptr ? reference : bank, index);
        } else {
            const auto texture = static_cast<std::uint32_t>(id);
            // The alternate bank is chosen texture by texture, and the main bank fills in where
            // the alternate lacks one.
            const cTextureBank* from = alternate == nullptr || alternate->IsUnavailable(texture) != 0 ? bank : alternate;
            result = BindTexture(i, from, texture);
        }
        if (result == 0)
            return 0;
    }
    return result;
}

int cModelShader::BindTexturesSwitchable(const cTextureBank* bank, const cTextureBank* alternate,
                                         const std::int32_t* ids, int count, int textured)
{
    if (textured != 0)
        return BindTextures(bank, alternate, ids, count);
    int result = 1;
    for (int i = 0; i < count && i < kSamplerSlots; ++i) {
        // An untextured mesh still gets the default texture in each slot it counts; a failed slot
        // makes the result 0 but the remaining slots are still bound, unlike in BindTextures.
        if (BindTexture(i, &cModelShaderLib::defaultTexture, cModelShaderLib::defaultTextureIndex) == 0)
            result = 0;
    }
    return result;
}
