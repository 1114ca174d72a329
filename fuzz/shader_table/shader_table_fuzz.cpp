// Shader program blob: create the shader from it as the device does, read its
// GLSL body and its "CTAB" constant table, then look every constant and
// element up and set it through the table, as drawing code does.

#include "platform/gpu/GpuFixtures.h"
#include "platform/gpu/GpuShaderBlob.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Drives one input through shader creation, the GLSL reader and the constant table, each
// independent of whether the one before succeeded. When a table is found, its constants are set on
// a device shared by all inputs. These two limits bound the elements tried per constant and the
// floats a setter may read.
constexpr UINT kMaxElements = 8;
constexpr UINT kValueCount = 1024;

void SetEverything(ID3DXConstantTable* table, IDirect3DDevice9* device)
{
    static const float kValues[kValueCount] = {1.0f, 2.0f, 3.0f, 4.0f};
    D3DXCONSTANTTABLE_DESC desc{};
    if (table->GetDesc(&desc) != D3D_OK)
        return;
    table->SetDefaults(device);
    // Runs one past the last constant, so the table must also cope with an index equal to its
    // count.
    for (UINT i = 0; i <= desc.Constants; ++i) {
        D3DXHANDLE h = table->GetConstant(nullptr, i);
        D3DXCONSTANT_DESC c{};
        UINT count = 1;
        if (h == nullptr || table->GetConstantDesc(h, &c, &count) != D3D_OK)
            continue;
        // A constant found by index must also be found by its own name.
        if (c.Name == nullptr || table->GetConstantByName(nullptr, c.Name) == nullptr)
            std::abort();
        table->GetConstantByName(nullptr, (std::string(c.Name) + "[1]").c_str());
        table->GetSamplerIndex(h);
        for (UINT e = 0; e <= c.Elements && e < kMaxElements; ++e)
            if (D3DXHANDLE element = table->GetConstantElement(h, e))
                table->SetVector(device, element, kValues);
        // Comparing before multiplying avoids overflow: 3 registers give 12 floats, while 256 or
        // more give the full 1024.
        const UINT floats = c.RegisterCount < kValueCount / 4 ? c.RegisterCount * 4 : kValueCount;
        table->SetFloatArray(device, h, kValues, floats);
        table->SetValue(device, h, kValues, c.Bytes < sizeof(kValues) ? c.Bytes : sizeof(kValues));
        table->SetFloat(device, h, 0.5f);
        table->SetBool(device, h, TRUE);
        table->SetMatrix(device, h, kValues);
        table->SetMatrixTranspose(device, h, kValues);
        // A matrix takes 16 floats, so at most 64 are read from the values.
        table->SetMatrixArray(device, h, kValues, c.Elements < kValueCount / 16 ? c.Elements : kValueCount / 16);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static gpu_test::cDeviceFixture device;
    if (device.device == nullptr)
        std::abort();
    // Programs are token arrays; the copy gives the tokens their alignment.
    std::vector<DWORD> tokens((size + 3) / 4);
    // Five bytes fill two tokens with the last three bytes zero, yet later calls still get the
    // size 5.
    if (size > 0)
        std::memcpy(tokens.data(), data, size);
    eGpuShaderKind kind;
    // The kind is only read once this call has set it.
    if (GpuShaderBlobKind(tokens.data(), size, &kind)) {
        if (kind == eGpuShaderKind::Vertex) {
            IDirect3DVertexShader9* shader = nullptr;
            if (device.device->CreateVertexShader(tokens.data(), size, &shader) == D3D_OK)
                shader->Release();
        } else {
            IDirect3DPixelShader9* shader = nullptr;
            if (device.device->CreatePixelShader(tokens.data(), size, &shader) == D3D_OK)
                shader->Release();
        }
    }
    std::string glsl;
    // Text that was read must not contain a NUL.
    if (GpuReadShaderGlsl(tokens.data(), size, &glsl) && glsl.find('\0') != std::string::npos)
        std::abort();
    ID3DXConstantTable* table = nullptr;
    if (D3DXGetShaderConstantTable(tokens.data(), size, &table) != D3D_OK || table == nullptr)
        return 0;
    SetEverything(table, device.device);
    table->Release();
    return 0;
}
