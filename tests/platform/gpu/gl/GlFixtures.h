#pragma once
// A device on the GL backend with a surfaceless context, and the helpers the
// GL tests draw with: programs from GLSL text, a screen-space quad, read-back.

#include "hw/debug/HwDebug.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/gl/GlBackend.h"
#include "shaderblob/ShaderBlobWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace gl_test {

struct cGlDevice {
    std::shared_ptr<cGlBackend> backend;
    std::shared_ptr<cGpuBackend> other; // a reference backend, for comparisons
    IDirect3D9Ex* factory = nullptr;
    IDirect3DDevice9Ex* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
    D3DMULTISAMPLE_TYPE backSamples = D3DMULTISAMPLE_NONE; // set before Open
    D3DFORMAT backFormat = D3DFMT_A8R8G8B8;                 // set before Open
    cGlBackendOptions options;                              // set before Open

    // A device on `use` (the GL backend when null).
    bool Open(UINT width, UINT height, std::shared_ptr<cGpuBackend> use = nullptr)
    {
        if (!use) {
            backend = cGlBackend::Create(GlCreateHeadlessContext(), options);
            if (!backend) {
                return false;
            }
            use = backend;
        } else {
            other = use;
        }
        Direct3DCreate9Ex(D3D_SDK_VERSION, &factory);
        factory->SetBackendMaker([use] { return use; });
        params.BackBufferWidth = width;
        params.BackBufferHeight = height;
        params.BackBufferFormat = backFormat;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.Windowed = TRUE;
        params.EnableAutoDepthStencil = TRUE;
        params.AutoDepthStencilFormat = D3DFMT_D24S8;
        params.MultiSampleType = backSamples;
        return SUCCEEDED(factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr,
                                                 D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
                                                 &params, nullptr, &device));
    }
    ~cGlDevice()
    {
        if (device != nullptr) {
            device->Release();
        }
        if (factory != nullptr) {
            factory->Release();
        }
    }

    // Every pixel of a target as A8R8G8B8 dwords, rows top first; a failed
    // read is a test failure and gives 0xDEADBEEF pixels.
    std::vector<std::uint32_t> Read(IDirect3DSurface9* target)
    {
        std::vector<std::uint32_t> out(std::size_t{target->Width()} * target->Height(), 0xDEADBEEF);
        IDirect3DSurface9* copy = nullptr;
        if (FAILED(device->CreateOffscreenPlainSurface(target->Width(), target->Height(), target->Format(),
                                                       D3DPOOL_SYSTEMMEM, &copy, nullptr))) {
            ADD_FAILURE() << "no system-memory copy for the read";
            return out;
        }
        D3DLOCKED_RECT locked{};
        if (FAILED(device->GetRenderTargetData(target, copy))) {
            ADD_FAILURE() << "GetRenderTargetData failed";
        } else if (FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            ADD_FAILURE() << "the system-memory copy does not lock";
        } else {
            // The lock is where a read-back still on its way lands.
            const auto* bits = static_cast<const std::uint8_t*>(locked.pBits);
            for (UINT y = 0; y < target->Height(); ++y) {
                std::memcpy(&out[std::size_t{y} * target->Width()], bits + y * locked.Pitch, target->Width() * 4);
            }
            copy->UnlockRect();
        }
        copy->Release();
        return out;
    }
    IDirect3DSurface9* BackBuffer()
    {
        IDirect3DSurface9* surface = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
        surface->Release(); // the device keeps its own reference
        return surface;
    }
    IDirect3DSurface9* Target(UINT width, UINT height, D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE)
    {
        IDirect3DSurface9* surface = nullptr;
        device->CreateRenderTarget(width, height, D3DFMT_A8R8G8B8, samples, 0, FALSE, &surface, nullptr);
        return surface;
    }
};

// Opens a GL device or skips the test.
#define GL_OPEN_OR_SKIP(dev, w, h)                                                                                    \
    if (!(dev).Open(w, h)) {                                                                                          \
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";                                            \
    }

inline IDirect3DVertexShader9* VertexProgram(IDirect3DDevice9Ex* device, const std::string& glsl)
{
    const std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Vertex, {}, {}, glsl);
    IDirect3DVertexShader9* shader = nullptr;
    device->CreateVertexShader(blob.data(), blob.size() * 4, &shader);
    return shader;
}

inline IDirect3DPixelShader9* PixelProgram(IDirect3DDevice9Ex* device, const std::string& glsl)
{
    const std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Pixel, {}, {}, glsl);
    IDirect3DPixelShader9* shader = nullptr;
    device->CreatePixelShader(blob.data(), blob.size() * 4, &shader);
    return shader;
}

// Positions arrive in screen pixels (x right, y down); the program turns
// them into clip space with the target size in vc[0].
constexpr const char* kScreenVertex = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 8) in vec2 inTexcoord;
out vec2 vTexcoord;
void main()
{
    gl_Position = vec4(inPosition.x / vc[0].x * 2.0 - 1.0, 1.0 - inPosition.y / vc[0].y * 2.0, inPosition.z, 1.0);
    vTexcoord = inTexcoord;
}
)";

struct cQuadVertex {
    float x, y, z, w, u, v;
};

// Binds a declaration and a buffer of `vertices` (a triangle or point list) and draws.
inline void DrawTriangles(IDirect3DDevice9Ex* device, const std::vector<cQuadVertex>& vertices, UINT width,
                          UINT height, D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST)
{
    static const D3DVERTEXELEMENT9 kElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END,
    };
    IDirect3DVertexDeclaration9* declaration = nullptr;
    device->CreateVertexDeclaration(kElements, &declaration);
    IDirect3DVertexBuffer9* buffer = nullptr;
    const UINT bytes = static_cast<UINT>(vertices.size() * sizeof(cQuadVertex));
    device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer, nullptr);
    void* data = nullptr;
    buffer->Lock(0, bytes, &data, 0);
    std::memcpy(data, vertices.data(), bytes);
    buffer->Unlock();
    const float size[4] = {static_cast<float>(width), static_cast<float>(height), 0, 0};
    device->SetVertexShaderConstantF(0, size, 1);
    device->SetVertexDeclaration(declaration);
    device->SetStreamSource(0, buffer, 0, sizeof(cQuadVertex));
    device->BeginScene();
    const UINT primitives = static_cast<UINT>(type == D3DPT_POINTLIST ? vertices.size() : vertices.size() / 3);
    EXPECT_EQ(device->DrawPrimitive(type, 0, primitives), D3D_OK);
    device->EndScene();
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetVertexDeclaration(nullptr);
    buffer->Release();
    declaration->Release();
}

// A rectangle in Direct3D screen coordinates, clockwise on screen, with
// texture coordinates 0..1.
inline std::vector<cQuadVertex> Rect(float left, float top, float right, float bottom)
{
    return {{left, top, 0, 1, 0, 0},    {right, top, 0, 1, 1, 0},     {left, bottom, 0, 1, 0, 1},
            {right, top, 0, 1, 1, 0},   {right, bottom, 0, 1, 1, 1},  {left, bottom, 0, 1, 0, 1}};
}

} // namespace gl_test
