#include "GlFixtures.h"

#include "shaderasm/ShaderAsmPrograms.h"
#include "shaderpack/ShaderPackSource.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

using namespace gl_test;

namespace {

// The source folder of the pack (not from __FILE__: ccache may make it relative).
const std::filesystem::path kShaders = ZV_SHADER_SOURCE_DIR;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using cPairBlobs = std::pair<std::vector<DWORD>, std::vector<DWORD>>;

// The pack's programs by name, vertex and pixel.
std::map<std::string, std::pair<const cPackProgram*, const cPackProgram*>> Pairs(const std::vector<cPackProgram>& programs)
{
    std::map<std::string, std::pair<const cPackProgram*, const cPackProgram*>> pairs;
    for (const cPackProgram& p : programs) {
        auto& pair = pairs[p.name];
        (p.kind == eGpuShaderKind::Vertex ? pair.first : pair.second) = &p;
    }
    return pairs;
}

// Creates each pair on a GL device and draws with it: no creation is
// refused and no draw skipped. Returns the pairs drawn.
int DrawEveryPair(const std::map<std::string, cPairBlobs>& blobs)
{
    cGlDevice gl;
    if (!gl.Open(4, 4)) {
        return -1;
    }
    int checked = 0;
    for (const auto& [name, pair] : blobs) {
        const std::vector<DWORD>& v = pair.first;
        const std::vector<DWORD>& p = pair.second;
        Hw::cDebugCapture capture;
        IDirect3DVertexShader9* vertex = nullptr;
        IDirect3DPixelShader9* pixel = nullptr;
        EXPECT_EQ(gl.device->CreateVertexShader(v.data(), v.size() * 4, &vertex), D3D_OK) << name << capture.Text();
        EXPECT_EQ(gl.device->CreatePixelShader(p.data(), p.size() * 4, &pixel), D3D_OK) << name << capture.Text();
        if (vertex == nullptr || pixel == nullptr) {
            continue;
        }
        gl.device->SetVertexShader(vertex);
        gl.device->SetPixelShader(pixel);
        const std::uint64_t skipped = gl.backend->Stats().skippedDraws;
        DrawTriangles(gl.device, Rect(0, 0, 4, 4), 4, 4);
        EXPECT_EQ(gl.backend->Stats().skippedDraws, skipped) << name << ": " << capture.Text();
        gl.device->SetVertexShader(nullptr);
        gl.device->SetPixelShader(nullptr);
        vertex->Release();
        pixel->Release();
        ++checked;
    }
    return checked;
}

// Makes the blobs of each pair of the pack source (empty blobs when it
// cannot) and draws with every pair made: at least 30 of them.
void CheckEveryPair(const std::function<cPairBlobs(const std::string&, const cPackProgram&, const cPackProgram&)>& make)
{
    std::vector<cPackProgram> programs;
    std::string error;
    ASSERT_TRUE(ParseShaderPackSource(ReadText(kShaders / "programs.txt"), &programs, &error)) << error;
    std::map<std::string, cPairBlobs> blobs;
    for (const auto& [name, pair] : Pairs(programs)) {
        ASSERT_NE(pair.first, nullptr) << name;
        ASSERT_NE(pair.second, nullptr) << name;
        cPairBlobs made = make(name, *pair.first, *pair.second);
        EXPECT_FALSE(made.first.empty() || made.second.empty()) << name << " is not made";
        if (!made.first.empty() && !made.second.empty()) {
            blobs[name] = std::move(made);
        }
    }
    const int checked = DrawEveryPair(blobs);
    if (checked < 0) {
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
    }
    EXPECT_GE(checked, 30);
}

} // namespace

// Every program of the pack that has GLSL bodies compiles and links against
// the backend's register files (a draw with it is not skipped).
TEST(GlShaderPack, EveryGlslBodyCompilesAndLinks)
{
    CheckEveryPair([](const std::string& name, const cPackProgram& vertex, const cPackProgram& pixel) {
        const std::string vs = ReadText(kShaders / "glsl" / (name + ".vso.glsl"));
        const std::string ps = ReadText(kShaders / "glsl" / (name + ".pso.glsl"));
        if (vs.empty() || ps.empty()) {
            return cPairBlobs{};
        }
        return cPairBlobs{WriteShaderBlob(eGpuShaderKind::Vertex, vertex.constants, {}, vs),
                          WriteShaderBlob(eGpuShaderKind::Pixel, pixel.constants, {}, ps)};
    });
}

// The pack as the game's own folder brings it, byte code without GLSL under
// the same names and tables: every pair is translated, linked and drawn.
TEST(GlShaderPack, EveryProgramAsByteCodeIsTranslated)
{
    CheckEveryPair([](const std::string&, const cPackProgram& vertex, const cPackProgram& pixel) {
        std::string error;
        return cPairBlobs{ByteCodeProgramBlob(vertex, &error), ByteCodeProgramBlob(pixel, &error)};
    });
}

// The copy program with the colour at c184: the texel times the colour.
TEST(GlShaderPack, CopyProgramModulatesByItsColour)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    const std::string vs = ReadText(kShaders / "glsl" / "FilterShaderCopyTex.vso.glsl");
    const std::string ps = ReadText(kShaders / "glsl" / "FilterShaderCopyTex.pso.glsl");
    const std::vector<DWORD> v = WriteShaderBlob(eGpuShaderKind::Vertex, {}, {}, vs);
    const std::vector<DWORD> p = WriteShaderBlob(eGpuShaderKind::Pixel, {}, {}, ps);
    IDirect3DVertexShader9* vertex = nullptr;
    IDirect3DPixelShader9* pixel = nullptr;
    ASSERT_EQ(gl.device->CreateVertexShader(v.data(), v.size() * 4, &vertex), D3D_OK);
    ASSERT_EQ(gl.device->CreatePixelShader(p.data(), p.size() * 4, &pixel), D3D_OK);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(gl.device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    const std::uint32_t texel = 0xFF8040C0;
    std::memcpy(locked.pBits, &texel, 4);
    texture->UnlockRect(0);
    // An orthographic screen matrix for a 4 x 4 target, columns in c0..c3.
    const float wvp[16] = {0.5f, 0, 0, -1, 0, -0.5f, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
    const float colour[4] = {1.0f, 0.5f, 1.0f, 1.0f};
    gl.device->SetPixelShaderConstantF(184, colour, 1);
    gl.device->SetVertexShader(vertex);
    gl.device->SetPixelShader(pixel);
    gl.device->SetTexture(0, texture);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    // DrawTriangles puts the target size in c0; the matrix replaces it below.
    static const D3DVERTEXELEMENT9 kElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END,
    };
    IDirect3DVertexDeclaration9* declaration = nullptr;
    gl.device->CreateVertexDeclaration(kElements, &declaration);
    const float quad[6][5] = {{-0.5f, -0.5f, 0, 0, 0}, {3.5f, -0.5f, 0, 1, 0}, {-0.5f, 3.5f, 0, 0, 1},
                              {3.5f, -0.5f, 0, 1, 0},  {3.5f, 3.5f, 0, 1, 1},   {-0.5f, 3.5f, 0, 0, 1}};
    IDirect3DVertexBuffer9* buffer = nullptr;
    gl.device->CreateVertexBuffer(sizeof(quad), 0, 0, D3DPOOL_DEFAULT, &buffer, nullptr);
    void* data = nullptr;
    buffer->Lock(0, sizeof(quad), &data, 0);
    std::memcpy(data, quad, sizeof(quad));
    buffer->Unlock();
    gl.device->SetVertexShaderConstantF(0, wvp, 4);
    gl.device->SetVertexDeclaration(declaration);
    gl.device->SetStreamSource(0, buffer, 0, 20);
    gl.device->BeginScene();
    gl.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
    gl.device->EndScene();
    const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    for (std::uint32_t px : pixels) {
        EXPECT_EQ(px, 0xFF8020C0u);
    }
    gl.device->SetTexture(0, nullptr);
    gl.device->SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
    declaration->Release();
    texture->Release();
    vertex->Release();
    pixel->Release();
}
