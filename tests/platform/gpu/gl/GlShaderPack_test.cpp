/*
 * Runs the GLSL files of the shader pack through shader creation and a real draw on a 4 x 4
 * headless GL device. One test takes its programs from programs.txt, pairs vertex and pixel
 * entries by name, wraps both texts in blobs and watches the backend's count of skipped draws. The
 * other draws a single pair with a known texel and colour and checks the pixels read back. Each
 * test opens its own cGlDevice, so no bindings or constants pass between them.
 */
#include "GlFixtures.h"

#include "shaderpack/ShaderPackSource.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace gl_test;

namespace {

// The source tree's shaders/ (not found through __FILE__: ccache builds with
// paths relative to the build folder).
const std::filesystem::path kShaders = ZV_SHADER_SOURCE_DIR;

// A file that does not open gives an empty string, not an error; the first test relies on this to
// report a missing body by name.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Every program of the pack that has GLSL bodies compiles and links against
// the backend's register files (a draw with it is not skipped).
TEST(GlShaderPack, EveryGlslBodyCompilesAndLinks)
{
    std::vector<cPackProgram> programs;
    std::string error;
    // Parsed before the device is opened, so a malformed list fails even on a machine where the
    // rest is skipped.
    ASSERT_TRUE(ParseShaderPackSource(ReadText(kShaders / "programs.txt"), &programs, &error)) << error;
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    // Points into `programs`, which must not grow or shrink while the map is in use. Vertex entry
    // first, pixel entry second; a name listed with one kind only leaves a null that the loop
    // below asserts on.
    std::map<std::string, std::pair<const cPackProgram*, const cPackProgram*>> pairs;
    for (const cPackProgram& p : programs) {
        auto& pair = pairs[p.name];
        (p.kind == eGpuShaderKind::Vertex ? pair.first : pair.second) = &p;
    }
    int checked = 0;
    for (const auto& [name, pair] : pairs) {
        ASSERT_NE(pair.first, nullptr) << name;
        ASSERT_NE(pair.second, nullptr) << name;
        const std::string vs = ReadText(kShaders / "glsl" / (name + ".vso.glsl"));
        const std::string ps = ReadText(kShaders / "glsl" / (name + ".pso.glsl"));
        EXPECT_FALSE(vs.empty()) << name << " has no vertex body";
        EXPECT_FALSE(ps.empty()) << name << " has no pixel body";
        // The failure is already recorded; going on to the next name lets one run report every
        // missing body.
        if (vs.empty() || ps.empty()) {
            continue;
        }
        const std::vector<DWORD> v = WriteShaderBlob(eGpuShaderKind::Vertex, pair.first->constants, {}, vs);
        const std::vector<DWORD> p = WriteShaderBlob(eGpuShaderKind::Pixel, pair.second->constants, {}, ps);
        IDirect3DVertexShader9* vertex = nullptr;
        IDirect3DPixelShader9* pixel = nullptr;
        ASSERT_EQ(gl.device->CreateVertexShader(v.data(), v.size() * 4, &vertex), D3D_OK) << name;
        ASSERT_EQ(gl.device->CreatePixelShader(p.data(), p.size() * 4, &pixel), D3D_OK) << name;
        gl.device->SetVertexShader(vertex);
        gl.device->SetPixelShader(pixel);
        Hw::cDebugCapture capture;
        // Read before the draw because the counter runs on across programs; only a change during
        // this draw counts against this pair.
        const std::uint64_t skipped = gl.backend->Stats().skippedDraws;
        DrawTriangles(gl.device, Rect(0, 0, 4, 4), 4, 4);
        EXPECT_EQ(gl.backend->Stats().skippedDraws, skipped) << name << ": " << capture.Text();
        gl.device->SetVertexShader(nullptr);
        gl.device->SetPixelShader(nullptr);
        vertex->Release();
        pixel->Release();
        ++checked;
    }
    // Keeps the test from passing on an empty or badly shortened list, where the loop would check
    // little or nothing.
    EXPECT_GE(checked, 30);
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
    // Halves green only: 0x40 is 64, times 0.5 is 32 or 0x20, so texel 0xFF8040C0 becomes
    // 0xFF8020C0.
    const float colour[4] = {1.0f, 0.5f, 1.0f, 1.0f};
    gl.device->SetPixelShaderConstantF(184, colour, 1);
    gl.device->SetVertexShader(vertex);
    gl.device->SetPixelShader(pixel);
    gl.device->SetTexture(0, texture);
    // The depth buffer is never cleared here, so its contents must not decide which pixels are
    // drawn.
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    // DrawTriangles puts the target size in c0; the matrix replaces it below.
    static const D3DVERTEXELEMENT9 kElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END,
    };
    IDirect3DVertexDeclaration9* declaration = nullptr;
    gl.device->CreateVertexDeclaration(kElements, &declaration);
    // x, y, z, u, v. Direct3D 9 puts pixel centres on whole coordinates, so -0.5 to 3.5 spans
    // exactly the four pixels 0 to 3.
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
    // The stride is five floats of 4 bytes, with the texture coordinate at byte 12 as declared
    // above.
    gl.device->SetStreamSource(0, buffer, 0, 20);
    gl.device->BeginScene();
    gl.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
    gl.device->EndScene();
    const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    // All 16 pixels must match exactly, which also proves that the quad covers the target; a
    // failed read gives 0xDEADBEEF and fails here too.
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
