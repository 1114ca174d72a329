/*
 * Creates shader programs, finds their constants and samplers by name, and sends values to the
 * device while leaving out those it already holds. Constant values are cached in each record and
 * count only while the shader's programs are the current ones; textures and sampler states are
 * cached per sampler index in global arrays shared by all shaders. A name is looked up once into a
 * record, and the setters and sampler binders then work from that record. Code that writes
 * registers or sampler state by another route has to invalidate the matching cache, or a later set
 * may be skipped.
 */
#include "hw/graphic/HwShader.h"

#include "hw/color/cColor.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/cTextureBank.h"

#include <cstring>
#include <vector>

namespace Hw {

namespace {

// Marks an index whose sampler states are unknown, so that the next bind sends all seven.
constexpr std::int64_t kNoKey = -1;

// Indexed by sampler number. The pointers are stored without adding a reference and serve to
// recognise a texture that is set again.
IDirect3DBaseTexture9* g_textureCache[kSamplerIndices];
std::int64_t g_samplerKeyCache[kSamplerIndices];
bool g_matrixCacheInvalid = false;
cHeap* g_shaderHeap = nullptr;

// The program's tokens copied back from the device, then its constant table.
template <class T>
ID3DXConstantTable* TableOf(T* program)
{
    // The first GetFunction call asks only for the size and the second fills the buffer. Null
    // programs and empty code give a null table, which Lookup accepts.
    UINT bytes = 0;
    if (program == nullptr || FAILED(program->GetFunction(nullptr, &bytes)) || bytes == 0) {
        return nullptr;
    }
    // Rounded up to whole DWORDs, so the buffer is never shorter than the byte count.
    std::vector<DWORD> copy((bytes + sizeof(DWORD) - 1) / sizeof(DWORD));
    ID3DXConstantTable* table = nullptr;
    if (SUCCEEDED(program->GetFunction(copy.data(), &bytes)) &&
        FAILED(D3DXGetShaderConstantTable(copy.data(), bytes, &table))) {
        table = nullptr;
    }
    return table;
}

// A missing table counts as a name that was not found, so shaders without a pixel program need no
// special case in the callers.
D3DXHANDLE Lookup(ID3DXConstantTable* table, const char* name)
{
    return table != nullptr && name != nullptr ? table->GetConstantByName(nullptr, name) : nullptr;
}

int SamplerState(int index, D3DSAMPLERSTATETYPE state, DWORD v)
{
    IDirect3DDevice9* device = GetDevice();
    return device != nullptr && SUCCEEDED(device->SetSamplerState(static_cast<DWORD>(index), state, v)) ? 1 : 0;
}

template <class T>
void ReleaseInto(T*& object)
{
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

} // namespace

void ClearSamplerCaches()
{
    for (int i = 0; i < kSamplerIndices; ++i) {
        g_textureCache[i] = nullptr;
        g_samplerKeyCache[i] = kNoKey;
    }
}

void cShader::UseValuePool(cShaderValuePool* pool)
{
    if (valuePool_ != nullptr) {
        valuePool_->ReleaseRef();
    }
    // Passing null leaves the shader without a pool.
    valuePool_ = pool;
    if (pool != nullptr) {
        pool->AddRef();
    }
}

// The program pointers are overwritten without being released, so call this on a new shader or
// after Release. If the pixel program fails, the vertex program already created stays in the
// object until Release.
int cShader::CreateFromCode(const DWORD* vsCode, std::size_t vsBytes, const DWORD* psCode, std::size_t psBytes)
{
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || vsCode == nullptr || FAILED(device->CreateVertexShader(vsCode, vsBytes, &vertexShader_))) {
        return 0;
    }
    vertexConstants = TableOf(vertexShader_);
    if (psCode != nullptr) {
        if (FAILED(device->CreatePixelShader(psCode, psBytes, &pixelShader_))) {
            return 0;
        }
        pixelConstants = TableOf(pixelShader_);
    }
    return 1;
}

int cShader::CreateFromData(const void* vs, std::size_t vsBytes, const void* ps, std::size_t psBytes)
{
    const auto aligned = [](const void* data, std::size_t bytes, std::vector<DWORD>* copy) -> const DWORD* {
        // Null is passed through unchanged, so an absent pixel program stays absent for
        // CreateFromCode.
        if (data == nullptr || reinterpret_cast<std::uintptr_t>(data) % alignof(DWORD) == 0) {
            return static_cast<const DWORD*>(data);
        }
        // Rounds up to whole DWORDs: 10 bytes need (10 + 3) / 4 = 3 of them.
        copy->resize((bytes + sizeof(DWORD) - 1) / sizeof(DWORD));
        std::memcpy(copy->data(), data, bytes);
        return copy->data();
    };
    // The copies are declared out here because the lambda returns pointers into them, and they
    // must live until CreateFromCode has finished.
    std::vector<DWORD> vsCopy, psCopy;
    return CreateFromCode(aligned(vs, vsBytes, &vsCopy), vsBytes, aligned(ps, psBytes, &psCopy), psBytes);
}

int cShader::CompileFromSource(const char* text, std::size_t length)
{
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || text == nullptr) {
        return 0;
    }
    ID3DXBuffer* code = nullptr;
    // The same text is compiled twice, once for each entry point. Unlike CreateFromCode, this
    // needs both programs: a text without "PS" fails after the vertex program has been created.
    if (FAILED(D3DXCompileShader(text, static_cast<UINT>(length), nullptr, nullptr, "VS", "vs_3_0", 0, &code, nullptr,
                                 nullptr))) {
        return 0;
    }
    const HRESULT vs = device->CreateVertexShader(static_cast<const DWORD*>(code->GetBufferPointer()),
                                                  code->GetBufferSize(), &vertexShader_);
    // The device keeps its own copy of the program, so the compiled code is released before the
    // result is checked, which covers success and failure alike.
    code->Release();
    if (FAILED(vs)) {
        return 0;
    }
    vertexConstants = TableOf(vertexShader_);
    code = nullptr;
    if (FAILED(D3DXCompileShader(text, static_cast<UINT>(length), nullptr, nullptr, "PS", "ps_3_0", 0, &code, nullptr,
                                 nullptr))) {
        return 0;
    }
    const HRESULT ps = device->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()),
                                                 code->GetBufferSize(), &pixelShader_);
    code->Release();
    if (FAILED(ps)) {
        return 0;
    }
    pixelConstants = TableOf(pixelShader_);
    return 1;
}

int cShader::FindParameter(cShaderConstant& record, const char* name) const
{
    const D3DXHANDLE inVertex = Lookup(vertexConstants, name);
    const D3DXHANDLE inPixel = Lookup(pixelConstants, name);
    // For a name found in both tables the record is filled with the vertex entry although the
    // answer is 0, so callers must go by the return value and not by the record.
    if (inVertex != nullptr) {
        record.handle = inVertex;
        record.table = vertexConstants;
        return inPixel == nullptr ? 1 : 0;
    }
    record.handle = inPixel;
    record.table = pixelConstants;
    return inPixel != nullptr ? 1 : 0;
}

int cShader::FindVertexParameter(cShaderConstant& record, const char* name) const
{
    // The record is written even when the name is missing: the handle becomes null and any earlier
    // look-up result is lost.
    record.handle = Lookup(vertexConstants, name);
    record.table = vertexConstants;
    return record.handle != nullptr ? 1 : 0;
}

int cShader::FindPixelParameter(cShaderConstant& record, const char* name) const
{
    record.handle = Lookup(pixelConstants, name);
    record.table = pixelConstants;
    return record.handle != nullptr ? 1 : 0;
}

int cShader::FindSampler(cSamplerState& record, const char* name) const
{
    constexpr UINT kNone = static_cast<UINT>(-1);
    const D3DXHANDLE inPixel = Lookup(pixelConstants, name);
    // GetSamplerIndex also answers -1 for a constant that is not a sampler, so such a name falls
    // through to the vertex table.
    const UINT pixelIndex = inPixel != nullptr ? pixelConstants->GetSamplerIndex(inPixel) : kNone;
    if (pixelIndex != kNone) {
        record.index = static_cast<std::int32_t>(pixelIndex);
        return 1;
    }
    const D3DXHANDLE inVertex = Lookup(vertexConstants, name);
    const UINT vertexIndex = inVertex != nullptr ? vertexConstants->GetSamplerIndex(inVertex) : kNone;
    // Vertex samplers are numbered from 257 on the device: index 2 in the vertex table is stored
    // as 259, while a pixel sampler keeps its own number.
    record.index = vertexIndex != kNone ? static_cast<std::int32_t>(vertexIndex) + kFirstVertexSampler : -1;
    return record.index != -1 ? 1 : 0;
}

bool cShader::CacheHolds(const float* cache, const float* values, int n) const
{
    // Constant registers are shared by all programs, so a cached value proves nothing once another
    // shader has been submitted. The comparison is by bytes, so 0.0 and -0.0 count as different
    // and cause an upload.
    return !IsNotCurrent() && std::memcmp(cache, values, sizeof(float) * static_cast<std::size_t>(n)) == 0;
}

int cShader::SetFloats(cShaderConstant& record, const float* values, int n)
{
    IDirect3DDevice9* device = GetDevice();
    if (record.table == nullptr || values == nullptr || n < 0 || device == nullptr) {
        return 0;
    }
    // Arrays of kCachedFloats or more skip the record's cache and are uploaded on each call.
    if (n < cShaderConstant::kCachedFloats) {
        if (CacheHolds(record.cache, values, n)) {
            return 1;
        }
        std::memcpy(record.cache, values, sizeof(float) * static_cast<std::size_t>(n));
    }
    // SetValue takes a size in bytes, 4 for each float: three floats are passed as 12.
    return SUCCEEDED(record.table->SetValue(device, record.handle, values, static_cast<UINT>(n) * 4)) ? 1 : 0;
}

int cShader::SetVector3(cShaderConstant& record, const float* xyz)
{
    return SetFloats(record, xyz, 3);
}

int cShader::SetVector4(cShaderConstant& record, const float* xyzw)
{
    return SetFloats(record, xyzw, 4);
}

int cShader::SetMatrix(cShaderConstant& record, const float* matrix)
{
    IDirect3DDevice9* device = GetDevice();
    if (record.table == nullptr || matrix == nullptr || device == nullptr) {
        return 0;
    }
    // The flag is used up by the first SetMatrix after an uncached one, which then uploads without
    // looking at the cache and refills it.
    if (g_matrixCacheInvalid) {
        g_matrixCacheInvalid = false;
    } else if (CacheHolds(record.cache, matrix, cShaderConstant::kCachedFloats)) {
        return 1;
    }
    std::memcpy(record.cache, matrix, sizeof(record.cache));
    return SUCCEEDED(record.table->SetMatrix(device, record.handle, matrix)) ? 1 : 0;
}

int cShader::SetMatrixUncached(cShaderConstant& record, const float* matrix)
{
    IDirect3DDevice9* device = GetDevice();
    // This upload leaves record.cache as it was, so the cached matrix may no longer be the one on
    // the device. The flag makes the next SetMatrix upload.
    g_matrixCacheInvalid = true;
    return record.table != nullptr && device != nullptr &&
                   SUCCEEDED(record.table->SetMatrix(device, record.handle, matrix))
               ? 1
               : 0;
}

int cShader::SetMatrixArray(cShaderConstant& record, const float* matrices, int count)
{
    IDirect3DDevice9* device = GetDevice();
    // The count is checked for a negative value before the cast to unsigned, and no cache takes
    // part, so each call reaches the device.
    return record.table != nullptr && device != nullptr && count >= 0 &&
                   SUCCEEDED(record.table->SetMatrixArray(device, record.handle, matrices, static_cast<UINT>(count)))
               ? 1
               : 0;
}

int cShader::SetVector(cShaderConstant& record, const float* vec4)
{
    IDirect3DDevice9* device = GetDevice();
    return record.table != nullptr && device != nullptr &&
                   SUCCEEDED(record.table->SetVector(device, record.handle, vec4))
               ? 1
               : 0;
}

int cShader::SetColor(cShaderConstant& record, std::uint32_t argb)
{
    const cColor c(argb);
    // Shaders expect the order red, green, blue, alpha, which differs from the packed order of the
    // argument.
    const float rgba[4] = {c.r, c.g, c.b, c.a};
    return SetVector(record, rgba);
}

int cShader::SetColorBytes(cShaderConstant& record, const std::uint8_t* bgra)
{
    cColor c;
    c.FromBgra(bgra);
    const float rgba[4] = {c.r, c.g, c.b, c.a};
    return SetVector(record, rgba);
}

int cShader::SetVertexConstants(float* cache, int reg, const float* values, int n)
{
    if (values == nullptr || n < 0) {
        return 0;
    }
    // Values that are already on the device answer 1, the same as a successful upload.
    return SetRegisters(cache, values, n) ? UploadFloatRegisters(true, reg, values, n) : 1;
}

int cShader::SetPixelConstants(float* cache, int reg, const float* values, int n)
{
    if (values == nullptr || n < 0) {
        return 0;
    }
    return SetRegisters(cache, values, n) ? UploadFloatRegisters(false, reg, values, n) : 1;
}

bool cShader::SetRegisters(float* cache, const float* values, int n) const
{
    // With no cache, or with too many floats for one, the answer is true and the values are
    // uploaded each time.
    if (cache != nullptr && n < cShaderConstant::kCachedFloats) {
        if (CacheHolds(cache, values, n)) {
            return false;
        }
        std::memcpy(cache, values, sizeof(float) * static_cast<std::size_t>(n));
    }
    return true;
}

// Inputs: a sampler index, its texture and seven states (min, mip, mag,
// U, V, W, anisotropy). State: the texture and sampler-key caches. Output:
// the texture and states set where they changed; 1 when all succeeded.
static int ApplySampler(int index, IDirect3DBaseTexture9* texture, const std::int32_t states[7])
{
    bool ok = true;
    // Setting the same texture again costs no device call. The texture and the sampler states are
    // tracked separately, so a new texture with unchanged states sends only the texture.
    if (texture != g_textureCache[index]) {
        IDirect3DDevice9* device = GetDevice();
        ok = device != nullptr && SUCCEEDED(device->SetTexture(static_cast<DWORD>(index), texture)) &&
             texture != nullptr;
        g_textureCache[index] = texture;
    }
    // The key of the states applied, so that a quality override is not
    // mistaken later for the record's own states.
    const std::int64_t key = cSamplerState::KeyOf(states[0], states[1], states[2], states[3], states[4], states[5],
                                                  states[6]);
    if (g_samplerKeyCache[index] == key) {
        return ok ? 1 : 0;
    }
    // This order has to match that of the states array filled by the callers: mip comes before
    // mag, and anisotropy is last.
    static constexpr D3DSAMPLERSTATETYPE kOrder[7] = {D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER, D3DSAMP_MAGFILTER,
                                                      D3DSAMP_ADDRESSU,  D3DSAMP_ADDRESSV,  D3DSAMP_ADDRESSW,
                                                      D3DSAMP_MAXANISOTROPY};
    for (int s = 0; s < 7; ++s) {
        // The device call stands to the left of the &&, so the remaining states are still sent
        // after one has failed.
        ok = SamplerState(index, kOrder[s], static_cast<DWORD>(states[s])) != 0 && ok;
    }
    if (!ok) {
        return 0;
    }
    // Stored only when everything succeeded, so after a failure the next bind sends the states
    // again.
    g_samplerKeyCache[index] = key;
    return 1;
}

int cShader::BindSampler(const cSamplerState& record, const cTextureBank* holder, std::uint32_t textureIndex,
                         int useQuality)
{
    std::int32_t states[7] = {record.minFilter, record.mipFilter, record.magFilter, record.addressU,
                              record.addressV,  record.addressW,  record.maxAnisotropy};
    // The quality setting works on the local copy and never on the record. Levels 0 and 1 replace
    // filters, while levels 2 to 5 replace only the anisotropy with 2, 4, 8 or 16: at level 4 the
    // record's filters stay and states[6] becomes 8.
    if (useQuality == 1) {
        switch (GetTextureFilterQuality()) {
        case 0: states[0] = states[2] = D3DTEXF_LINEAR; break;
        case 1: states[0] = D3DTEXF_LINEAR; break;
        case 2: states[6] = 2; break;
        case 3: states[6] = 4; break;
        case 4: states[6] = 8; break;
        case 5: states[6] = 16; break;
        default: break;
        }
    }
    int index = record.index;
    // 16 is the first number after the pixel samplers 0 to 15 and is redirected to the first
    // vertex sampler, 257.
    if (index == 16) {
        index = kFirstVertexSampler;
    }
    // Also turns away the -1 that FindSampler stores for a name it did not find, before it can
    // index the caches.
    if (index < 0 || index >= kSamplerIndices) {
        return 0;
    }
    // A null holder leads to a null texture, which clears whatever was bound at the index.
    return ApplySampler(index, holder != nullptr ? holder->GetTextureObject(textureIndex) : nullptr, states);
}

int cShader::BindCubeFaceSampler(const cSamplerState& record, cTextureBank* bank, std::uint32_t row, int face,
                                 int anisotropy4)
{
    if (bank == nullptr || record.index == -1) {
        return 0;
    }
    const std::int32_t kind = bank->GetKind(row);
    // GetCubeFace is reached only for rows of the two cube kinds; any other kind answers 0 and
    // leaves the device untouched.
    if (kind != cTextureRecord::kBankCube && kind != cTextureRecord::kEmptyCube) {
        return 0;
    }
    int index = record.index == 16 ? kFirstVertexSampler : record.index;
    if (index < 0 || index >= kSamplerIndices) {
        return 0;
    }
    // The anisotropy override is part of the states applied, and of the key cached.
    const std::int32_t states[7] = {record.minFilter, record.mipFilter, record.magFilter, record.addressU,
                                    record.addressV,  record.addressW,  anisotropy4 == 1 ? 4 : record.maxAnisotropy};
    return ApplySampler(index, bank->GetCubeFace(row, face), states);
}

int cShaderValuePool::Create()
{
    // An existing pool is kept and reported as success. Creating it adds nothing to refs_; the
    // count starts with the first AddRef, for example from UseValuePool.
    if (pool_ == nullptr && FAILED(D3DXCreateEffectPool(&pool_))) {
        pool_ = nullptr;
        HwDebugPrint("[Hw::cShaderValuePool] 共有化オブジェクトの取得に失敗しました。");
        return 0;
    }
    return 1;
}

void cShaderValuePool::ReleaseRef()
{
    if (refs_ != 0 && pool_ != nullptr) {
        // The old count is compared, so the pool goes away on the step from 1 to 0. With two
        // shaders sharing it, the first release takes 2 to 1 and the second destroys it.
        if (refs_-- == 1) {
            Destroy();
        }
    }
}

void cShaderValuePool::Destroy()
{
    ReleaseInto(pool_);
}

int SetShaderHeap(cHeap* heap)
{
    // A refused heap leaves the one set earlier in place. The heap is only pointed to, so it must
    // outlive its use here.
    if (heap == nullptr || heap->IsCreated() == 0) {
        return 0;
    }
    g_shaderHeap = heap;
    return 1;
}

cHeap* GetShaderHeap()
{
    return g_shaderHeap;
}

void UnbindAllTextures()
{
    IDirect3DDevice9* device = GetDevice();
    for (int i = 0; i < kSamplerIndices; ++i) {
        // Only indices with a recorded texture need a device call. The caches are cleared
        // afterwards because this test reads them; that also drops the sampler keys, so the next
        // bind sends its states again.
        if (g_textureCache[i] != nullptr && device != nullptr) {
            device->SetTexture(static_cast<DWORD>(i), nullptr);
        }
    }
    ClearSamplerCaches();
}

int SetTexture(int index, IDirect3DBaseTexture9* texture)
{
    if (index < 0 || index >= kSamplerIndices) {
        return 0;
    }
    // Sampler states belong to the index and not to the texture, so the key cache is left alone in
    // this function.
    if (texture == g_textureCache[index]) {
        return texture != nullptr ? 1 : 0;
    }
    IDirect3DDevice9* device = GetDevice();
    const bool ok = device != nullptr && SUCCEEDED(device->SetTexture(static_cast<DWORD>(index), texture));
    g_textureCache[index] = texture;
    return ok && texture != nullptr ? 1 : 0;
}

IDirect3DBaseTexture9* GetCachedTexture(int index)
{
    // An index out of range answers null, just like an index with no texture.
    return index >= 0 && index < kSamplerIndices ? g_textureCache[index] : nullptr;
}

int SetSamplerMinFilter(int index, DWORD v) { return SamplerState(index, D3DSAMP_MINFILTER, v); }
int SetSamplerMipFilter(int index, DWORD v) { return SamplerState(index, D3DSAMP_MIPFILTER, v); }
int SetSamplerMagFilter(int index, DWORD v) { return SamplerState(index, D3DSAMP_MAGFILTER, v); }
int SetSamplerAddressU(int index, DWORD v) { return SamplerState(index, D3DSAMP_ADDRESSU, v); }
int SetSamplerAddressV(int index, DWORD v) { return SamplerState(index, D3DSAMP_ADDRESSV, v); }
int SetSamplerAddressW(int index, DWORD v) { return SamplerState(index, D3DSAMP_ADDRESSW, v); }
int SetSamplerMaxAnisotropy(int index, DWORD v) { return SamplerState(index, D3DSAMP_MAXANISOTROPY, v); }

namespace {

// One register upload through `set`; `units` is what the device counts.
template <class T>
int UploadRegisters(HRESULT (cGpuDevice::*set)(UINT, const T*, UINT), int reg, const T* values, int units)
{
    IDirect3DDevice9* device = GetDevice();
    // Negative numbers are refused before the casts, which would turn them into huge register
    // numbers or counts.
    return device != nullptr && reg >= 0 && units >= 0 &&
                   SUCCEEDED((device->*set)(static_cast<UINT>(reg), values, static_cast<UINT>(units)))
               ? 1
               : 0;
}

} // namespace

int UploadFloatRegisters(bool vertex, int reg, const float* values, int count)
{
    // Float registers hold four floats and the device counts registers: 16 floats are sent as 4. A
    // remainder is not sent, so 6 floats upload only the first 4; pass a multiple of 4.
    return UploadRegisters(vertex ? &cGpuDevice::SetVertexShaderConstantF : &cGpuDevice::SetPixelShaderConstantF, reg,
                           values, count / 4);
}

// Registers written past the shaders' cached records: no cached value can be
// trusted to be on the device any more.
int SetVertexConstantsF(int reg, const float* values, int count)
{
    // Marking the programs unknown makes CacheHolds fail for every shader until the next Submit,
    // so their cached setters upload again.
    InvalidateShaderCache();
    return UploadFloatRegisters(true, reg, values, count);
}

int SetPixelConstantsF(int reg, const float* values, int count)
{
    InvalidateShaderCache();
    return UploadFloatRegisters(false, reg, values, count);
}

int SetVertexConstantsB(int reg, const BOOL* values, int count)
{
    // Boolean registers hold one value each, so the count is passed on without the division by
    // four used for floats.
    return UploadRegisters(&cGpuDevice::SetVertexShaderConstantB, reg, values, count);
}

int SetPixelConstantsB(int reg, const BOOL* values, int count)
{
    return UploadRegisters(&cGpuDevice::SetPixelShaderConstantB, reg, values, count);
}

} // namespace Hw
