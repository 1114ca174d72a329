/*
 * Draws one point for every layout kind in both packed settings through a headless OpenGL backend,
 * then compares the backend's own counters with the number of draws issued. The backend is
 * installed as the default maker before the device is created, so the device draws through the
 * instance the test still holds. One shader pair and three zeroed streams serve all the
 * declarations. The results are read only after a copy of the back buffer, and the objects are
 * then unbound, released and shut down in that order.
 */
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwDeviceResource.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "platform/gpu/gl/GlBackend.h"
#include "render/shader/cVertexDecl.h"
#include "shaderblob/ShaderBlobWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Reads every attribute a model declaration can carry.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inWeight;
layout(location = 2) in vec4 inIndices;
layout(location = 3) in vec3 inNormal;
layout(location = 4) in vec4 inColour;
layout(location = 6) in vec4 inTangent;
layout(location = 8) in vec2 inUv0;
layout(location = 9) in vec3 inUv1;
out vec4 vSum;
void main()
{
    gl_Position = vec4(inPosition.xyz, 1.0);
    vSum = inWeight + inIndices + vec4(inNormal, 0.0) + inColour + inTangent + vec4(inUv0, inUv1.xy);
}
)";
// The minimum of an absolute value and zero is zero, so the output stays at 1.0 while the shader
// still reads vSum and, through it, the vertex inputs.
constexpr const char* kPixel = R"(
in vec4 vSum;
void main() { oC0 = vec4(1.0) + min(abs(vSum), vec4(0.0)); }
)";

constexpr UINT kSize = 4;
// With the stride of 48 used below this holds five whole vertices (240 bytes); each draw reads
// just the first.
constexpr UINT kStreamBytes = 256;

} // namespace

TEST(VertexDeclGl, EveryDeclarationDrawsOnTheGlBackend)
{
    std::shared_ptr<cGlBackend> backend = cGlBackend::Create(GlCreateHeadlessContext());
    if (!backend)
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
    // The lambda holds its own shared pointer, so the maker keeps the backend alive until it is
    // reset at the end.
    GpuSetDefaultBackendMaker([backend] { return backend; });
    Hw::SetDisplaySize(kSize, kSize);
    ASSERT_EQ(Hw::CreateGraphicDevice(), 1);
    IDirect3DDevice9Ex* device = Hw::GetDevice();
    Hw::cDebugCapture capture;
    ASSERT_EQ(cVertexDeclSet::Create(), 1);

    const std::vector<DWORD> vsBlob = WriteShaderBlob(eGpuShaderKind::Vertex, {}, {}, kVertex);
    const std::vector<DWORD> psBlob = WriteShaderBlob(eGpuShaderKind::Pixel, {}, {}, kPixel);
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    ASSERT_EQ(device->CreateVertexShader(vsBlob.data(), vsBlob.size() * 4, &vs), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(psBlob.data(), psBlob.size() * 4, &ps), D3D_OK);
    IDirect3DVertexBuffer9* streams[3] = {};
    for (IDirect3DVertexBuffer9*& s : streams) {
        ASSERT_EQ(device->CreateVertexBuffer(kStreamBytes, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &s, nullptr), D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(s->Lock(0, 0, &data, 0), D3D_OK);
        std::fill_n(static_cast<std::uint8_t*>(data), kStreamBytes, 0);
        s->Unlock();
    }
    device->SetVertexShader(vs);
    device->SetPixelShader(ps);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    for (UINT s = 0; s < 3; ++s)
        device->SetStreamSource(s, streams[s], 0, 48);
    device->BeginScene();
    int draws = 0;
    for (int kind = 0; kind < cVertexDeclSet::kLayoutKinds; ++kind) {
        for (int packed = 0; packed < 2; ++packed) {
            // Tags a failure with the combination: kind 3 with packed 1 shows as 7.
            SCOPED_TRACE(kind * 2 + packed);
            ASSERT_EQ(Hw::SetVertexDeclaration(cVertexDeclSet::Get(kind, packed)), 1);
            EXPECT_EQ(device->DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3D_OK);
            ++draws;
        }
    }
    device->EndScene();
    // Reading the target waits for the backend to take every draw.
    IDirect3DSurface9* target = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &target), D3D_OK);
    IDirect3DSurface9* copy = nullptr;
    // GetRenderTargetData needs a system memory surface of the same size and format as the target,
    // hence kSize and the target's own format.
    ASSERT_EQ(device->CreateOffscreenPlainSurface(kSize, kSize, target->Format(), D3DPOOL_SYSTEMMEM, &copy, nullptr),
              D3D_OK);
    ASSERT_EQ(device->GetRenderTargetData(target, copy), D3D_OK);
    // A declaration the backend could not draw would show up here as a lower count or a skipped
    // draw, even if DrawPrimitive had returned D3D_OK.
    EXPECT_EQ(backend->Stats().draws, static_cast<std::uint64_t>(draws));
    EXPECT_EQ(backend->Stats().skippedDraws, 0u);
    EXPECT_FALSE(capture.Contains("[gl]")) << capture.Text();

    copy->Release();
    target->Release();
    // The device's bindings are cleared before the buffers, shaders and declarations behind them
    // are released.
    Hw::SetVertexDeclaration(nullptr);
    for (UINT s = 0; s < 3; ++s)
        device->SetStreamSource(s, nullptr, 0, 0);
    for (IDirect3DVertexBuffer9* s : streams)
        s->Release();
    vs->Release();
    ps->Release();
    cVertexDeclSet::Release();
    Hw::ShutdownDeviceResources();
    Hw::ReleaseGraphicDevice();
    GpuSetDefaultBackendMaker(nullptr);
}
