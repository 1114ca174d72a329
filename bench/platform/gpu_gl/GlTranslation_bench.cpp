// Making a program pair ready on the GL backend: byte code translated with
// MojoShader then compiled and linked, beside the same pair as GLSL bodies
// compiled and linked; and the whole shader pack as byte code, cold (every
// blob new to the translation cache) and warm (a second start: no
// translation).

#include "GlBenchDevice.h"
#include "platform/gpu/gl/GlShaderTranslation.h"
#include "shaderasm/ShaderAsmPrograms.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using cBlobs = std::pair<std::vector<DWORD>, std::vector<DWORD>>;

// A blob no earlier one equals: a comment with `serial` after the version.
std::vector<DWORD> Fresh(std::vector<DWORD> blob, DWORD serial)
{
    blob.insert(blob.begin() + 1, {kGpuCommentToken | (1u << 16), serial});
    return blob;
}

struct cBench {
    cGlBenchDevice gl;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* buffer = nullptr;

    bool Open(benchmark::State& state)
    {
        if (!gl.Open(16, 16)) {
            state.SkipWithError("no headless OpenGL context");
            return false;
        }
        const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END};
        gl.device->CreateVertexDeclaration(elements, &declaration);
        const float triangle[3][4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
        gl.device->CreateVertexBuffer(sizeof(triangle), D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer, nullptr);
        void* data = nullptr;
        buffer->Lock(0, sizeof(triangle), &data, 0);
        std::memcpy(data, triangle, sizeof(triangle));
        buffer->Unlock();
        gl.device->SetVertexDeclaration(declaration);
        gl.device->SetStreamSource(0, buffer, 0, sizeof(triangle[0]));
        return true;
    }
    ~cBench()
    {
        if (gl.device != nullptr) {
            gl.device->SetStreamSource(0, nullptr, 0, 0);
            gl.device->SetVertexDeclaration(nullptr);
        }
        for (IUnknownShaped* o : {static_cast<IUnknownShaped*>(declaration), static_cast<IUnknownShaped*>(buffer)}) {
            if (o != nullptr) {
                o->Release();
            }
        }
    }
    // Creates the pair and draws a triangle with it (the backend builds its
    // GL program at the first draw); false when a step fails.
    bool MakeReady(const cBlobs& blobs)
    {
        IDirect3DVertexShader9* vs = nullptr;
        IDirect3DPixelShader9* ps = nullptr;
        IDirect3DDevice9Ex* d = gl.device;
        const bool made = SUCCEEDED(d->CreateVertexShader(blobs.first.data(), blobs.first.size() * 4, &vs)) &&
                          SUCCEEDED(d->CreatePixelShader(blobs.second.data(), blobs.second.size() * 4, &ps));
        const std::uint64_t skipped = gl.backend->Stats().skippedDraws;
        if (made) {
            d->SetVertexShader(vs);
            d->SetPixelShader(ps);
            d->BeginScene();
            d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
            d->EndScene();
            d->SetVertexShader(nullptr);
            d->SetPixelShader(nullptr);
        }
        for (IUnknownShaped* o : {static_cast<IUnknownShaped*>(vs), static_cast<IUnknownShaped*>(ps)}) {
            if (o != nullptr) {
                o->Release();
            }
        }
        return made && gl.backend->Stats().skippedDraws == skipped;
    }
    // Makes every pair ready per iteration, fresh blobs each time when `cold`.
    void Run(benchmark::State& state, const std::vector<cBlobs>& pairs, bool cold)
    {
        static DWORD serial = 0; // runs of a benchmark share it: every cold blob is new
        const std::uint64_t translations = GlTranslationsMade();
        for (auto _ : state) {
            for (const cBlobs& pair : pairs) {
                ++serial;
                const cBlobs use = cold ? cBlobs{Fresh(pair.first, serial), Fresh(pair.second, serial)} : pair;
                if (!MakeReady(use)) {
                    state.SkipWithError("a program was refused or not built");
                    return;
                }
            }
            gl.device->Present(nullptr, nullptr, nullptr, nullptr); // drops the released programs
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["pairs"] = static_cast<double>(pairs.size());
        state.counters["translations/iteration"] =
            static_cast<double>(GlTranslationsMade() - translations) / iterations;
    }
};

cBlobs AsmPair(bool glsl)
{
    std::string error;
    const cShaderAsmProgram& vs = AsmProgram(eAsmProgram::TransformVertex);
    const cShaderAsmProgram& ps = AsmProgram(eAsmProgram::ModulatePixel);
    if (glsl) {
        return {WriteShaderBlob(eGpuShaderKind::Vertex, vs.constants, {}, vs.glsl),
                WriteShaderBlob(eGpuShaderKind::Pixel, ps.constants, {}, ps.glsl)};
    }
    return {AsmProgramBlob(eAsmProgram::TransformVertex, &error), AsmProgramBlob(eAsmProgram::ModulatePixel, &error)};
}

// Every pair of the program's pack source, as byte code.
std::vector<cBlobs> PackPairs()
{
    std::ifstream in(ZV_SHADER_SOURCE "/programs.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<cPackProgram> programs;
    std::string error;
    std::vector<cBlobs> pairs;
    if (!ParseShaderPackSource(text.str(), &programs, &error)) {
        return pairs;
    }
    std::map<std::string, cBlobs> byName;
    for (const cPackProgram& p : programs) {
        cBlobs& pair = byName[p.name];
        (p.kind == eGpuShaderKind::Vertex ? pair.first : pair.second) = ByteCodeProgramBlob(p, &error);
    }
    for (auto& [name, pair] : byName) {
        if (!pair.first.empty() && !pair.second.empty()) {
            pairs.push_back(std::move(pair));
        }
    }
    return pairs;
}

void BM_PairFromGlslBodies(benchmark::State& state)
{
    cBench bench;
    if (bench.Open(state)) {
        bench.Run(state, {AsmPair(true)}, true);
    }
}

void BM_PairFromByteCode(benchmark::State& state)
{
    cBench bench;
    if (bench.Open(state)) {
        bench.Run(state, {AsmPair(false)}, true);
    }
}

void BM_PackFromByteCodeCold(benchmark::State& state)
{
    cBench bench;
    if (bench.Open(state)) {
        bench.Run(state, PackPairs(), true);
    }
}

void BM_PackFromByteCodeWarm(benchmark::State& state)
{
    cBench bench;
    if (!bench.Open(state)) {
        return;
    }
    const std::vector<cBlobs> pairs = PackPairs();
    for (const cBlobs& pair : pairs) {
        bench.MakeReady(pair); // the first start fills the cache
    }
    bench.Run(state, pairs, false);
}

} // namespace

BENCHMARK(BM_PairFromGlslBodies)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PairFromByteCode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackFromByteCodeCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PackFromByteCodeWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
