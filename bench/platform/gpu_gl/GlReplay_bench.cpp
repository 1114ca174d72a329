// Replay cost of a synthetic frame of 2,000 small draws on the GL backend
// (device calls, command execution, GL calls; llvmpipe's rasterising of the
// tiny triangles is part of it), and the constant bytes each frame uploads
// with and without dirty ranges.

#include "GlBenchDevice.h"
#include "shaderblob/ShaderBlobWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kDraws = 2000;

// Register 4 scales the triangle and register 5 moves it; Run sets both with one call for each
// draw.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 inPosition;
void main() { gl_Position = vec4(inPosition.xy * vc[4].xy + vc[5].xy, 0.0, 1.0); }
)";
constexpr const char* kPixel = "void main() { oC0 = pc[0] * pc[1]; }";

// Holds the device and everything the frame draws with. The gl member outlives the destructor
// body, so shaders, declaration and buffer are released while the device still exists.
struct cFrame {
    cGlBenchDevice gl;
    IDirect3DDevice9Ex* device = nullptr;
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* buffer = nullptr;

    explicit cFrame(bool dirtyRanges)
    {
        cGlBackendOptions options;
        options.dirtyRanges = dirtyRanges;
        if (!gl.Open(64, 64, options)) {
            // The device pointer stays null, which is how Frame learns that opening failed.
            return;
        }
        device = gl.device;
        const std::vector<DWORD> v = WriteShaderBlob(eGpuShaderKind::Vertex, {}, {}, kVertex);
        const std::vector<DWORD> p = WriteShaderBlob(eGpuShaderKind::Pixel, {}, {}, kPixel);
        // The blob's size is in DWORDs; times 4 gives bytes.
        device->CreateVertexShader(v.data(), v.size() * 4, &vs);
        device->CreatePixelShader(p.data(), p.size() * 4, &ps);
        const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END};
        device->CreateVertexDeclaration(elements, &declaration);
        // Three vertices of two floats, 8 bytes each, which is the stride Run passes to
        // SetStreamSource.
        const float triangle[6] = {0, 0, 1, 0, 0, 1};
        device->CreateVertexBuffer(sizeof(triangle), D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer, nullptr);
        void* data = nullptr;
        buffer->Lock(0, sizeof(triangle), &data, 0);
        std::memcpy(data, triangle, sizeof(triangle));
        buffer->Unlock();
    }
    ~cFrame()
    {
        for (IUnknownShaped* o : {static_cast<IUnknownShaped*>(vs), static_cast<IUnknownShaped*>(ps),
                                  static_cast<IUnknownShaped*>(declaration), static_cast<IUnknownShaped*>(buffer)}) {
            if (o != nullptr) {
                o->Release();
            }
        }
    }

    // Every draw moves its triangle (two vertex registers), changes the
    // colour (one pixel register) and flips blending.
    void Run()
    {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->SetVertexShader(vs);
        device->SetPixelShader(ps);
        device->SetVertexDeclaration(declaration);
        device->SetStreamSource(0, buffer, 0, 8);
        device->SetRenderState(D3DRS_ZENABLE, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        const float tint[4] = {1, 1, 1, 1};
        device->SetPixelShaderConstantF(1, tint, 1);
        for (int i = 0; i < kDraws; ++i) {
            // Lays the draws out in 50 columns and 40 rows. Draw 123 is column 23, row 2, so it
            // lands at x = -0.08, y = -0.9. Steps of 0.04 and 0.05 exceed the triangle's 0.02, so
            // none overlap, and the last ones still end inside clip space.
            const float place[8] = {0.02f, 0.02f, 0, 0, -1.0f + (i % 50) * 0.04f, -1.0f + (i / 50) * 0.05f, 0, 0};
            device->SetVertexShaderConstantF(4, place, 2);
            // The red step changes from one draw to the next, so the pixel constant is never set
            // to the value it already holds.
            const float colour[4] = {(i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, 1.0f};
            device->SetPixelShaderConstantF(0, colour, 1);
            // The last draw of a frame is odd and the first even, so the state flips across frames
            // too.
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, (i & 1) != 0 ? TRUE : FALSE);
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
};

void Frame(benchmark::State& state, bool dirtyRanges)
{
    cFrame frame(dirtyRanges);
    if (frame.device == nullptr) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    frame.Run(); // programs built, buffers sent
    // Clearing the counts after the warm-up frame keeps its one-off work out of the averages
    // below, which divide by timed frames only.
    frame.gl.backend->ResetStats();
    for (auto _ : state) {
        frame.Run();
    }
    const cGlStats stats = frame.gl.backend->Stats();
    const double frames = static_cast<double>(state.iterations());
    // A rate over the measured time, while the two counters below are averages per frame.
    state.counters["commands/s"] =
        benchmark::Counter(static_cast<double>(stats.commands), benchmark::Counter::kIsRate);
    state.counters["draws/frame"] = static_cast<double>(stats.draws) / frames;
    // Each draw sets three registers of 16 bytes, so the calls themselves write about 96,000 bytes
    // a frame; that is the yardstick for both variants.
    state.counters["constant_bytes/frame"] = static_cast<double>(stats.constantBytes) / frames;
}

void BM_Frame2000DrawsDirtyRanges(benchmark::State& state)
{
    Frame(state, true);
}
void BM_Frame2000DrawsWholeFiles(benchmark::State& state)
{
    Frame(state, false);
}

} // namespace

// Wall-clock time includes work done on other threads, such as llvmpipe's rasterising, which the
// main thread's CPU time would leave out.
BENCHMARK(BM_Frame2000DrawsDirtyRanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame2000DrawsWholeFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
