/*
 * Draws with real shader programs on a GL-backed device. The first test groups the pack's members
 * into vertex and pixel pairs, draws once with each pair and watches the backend's count of
 * skipped draws. The second sends a skinned quad through one program with known matrices and
 * compares every pixel with the texture's single texel. Shaders are held by a small owner that
 * releases them, while their bytecode stays in the member map, which must outlive the pairs.
 */
#include "platform/gpu/gl/GlFixtures.h"
#include "render/shader_pack/ShaderPackFixture.h"

#include <map>
#include <string>

using namespace gl_test;

namespace {

// Both pointers are borrowed from the map given to PackPairs. The tests therefore keep the members
// in a named local; a temporary map would leave these dangling.
struct cPair {
    const fixtures::Bytes* vs = nullptr;
    const fixtures::Bytes* ps = nullptr;
};

// The built pack's program pairs by member base name.
std::map<std::string, cPair> PackPairs(const std::map<std::string, fixtures::Bytes>& members)
{
    std::map<std::string, cPair> pairs;
    for (const auto& [name, data] : members) {
        // The last four characters tell the kind and the rest is the key, so
        // "modelshaderweight.vso" and "modelshaderweight.pso" meet under "modelshaderweight". Any
        // ending but ".vso" counts as a pixel program. A name shorter than four characters would
        // make substr throw.
        const std::string ext = name.substr(name.size() - 4);
        cPair& p = pairs[name.substr(0, name.size() - 4)];
        (ext == ".vso" ? p.vs : p.ps) = &data;
    }
    return pairs;
}

struct cPrograms {
    IDirect3DVertexShader9* vertex = nullptr;
    IDirect3DPixelShader9* pixel = nullptr;
    bool Make(IDirect3DDevice9Ex* device, const cPair& p)
    {
        // If the vertex shader fails, the pixel shader is not tried. Whatever was made stays in
        // the members for the destructor to release, so an object of this type must not be copied.
        return device->CreateVertexShader(reinterpret_cast<const DWORD*>(p.vs->data()), p.vs->size(), &vertex) ==
                   D3D_OK &&
               device->CreatePixelShader(reinterpret_cast<const DWORD*>(p.ps->data()), p.ps->size(), &pixel) == D3D_OK;
    }
    ~cPrograms()
    {
        if (vertex != nullptr)
            vertex->Release();
        if (pixel != nullptr)
            pixel->Release();
    }
};

} // namespace

// Every program pair of the built pack, the generated model programs among
// them, compiles and links: a draw with it is not skipped.
TEST(ModelProgramsGl, EveryPairOfThePackCompilesAndLinks)
{
    const std::map<std::string, fixtures::Bytes> members = shader_pack_test::GeneratedMembers();
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    int checked = 0;
    for (const auto& [name, pair] : PackPairs(members)) {
        // Both halves are checked first because Make reads through the pointers without a test.
        ASSERT_NE(pair.vs, nullptr) << name;
        ASSERT_NE(pair.ps, nullptr) << name;
        cPrograms p;
        ASSERT_TRUE(p.Make(gl.device, pair)) << name;
        gl.device->SetVertexShader(p.vertex);
        gl.device->SetPixelShader(p.pixel);
        Hw::cDebugCapture capture;
        // The counter keeps running over all draws, so each pair is judged by the change across
        // its own draw.
        const std::uint64_t skipped = gl.backend->Stats().skippedDraws;
        DrawTriangles(gl.device, Rect(0, 0, 4, 4), 4, 4);
        EXPECT_EQ(gl.backend->Stats().skippedDraws, skipped) << name << ": " << capture.Text();
        // The shaders are unbound before p releases them at the end of this pass.
        gl.device->SetVertexShader(nullptr);
        gl.device->SetPixelShader(nullptr);
        ++checked;
    }
    // Guards against a pack that is empty or too small, with which the loop would pass without
    // proving much.
    EXPECT_GE(checked, 174 + 30);
}

// A skinned quad through ModelShaderWeight: one bone (g_WorldArray, the
// identity) and the view-projection at c8 put it over the target, which
// shows its texture.
TEST(ModelProgramsGl, SkinnedQuadThroughTheWeightProgramShowsItsTexture)
{
    const std::map<std::string, fixtures::Bytes> members = shader_pack_test::GeneratedMembers();
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    // Declared after gl and so destroyed before it, which lets the shaders be released while the
    // device still exists.
    cPrograms p;
    ASSERT_TRUE(p.Make(gl.device, {&members.at("modelshaderweight.vso"), &members.at("modelshaderweight.pso")}));
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(gl.device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    // In this format the value is alpha FF, red 30, green A0 and blue 50. The channels all differ,
    // so a swapped pair would show in the result.
    const std::uint32_t texel = 0xFF30A050;
    std::memcpy(locked.pBits, &texel, 4);
    texture->UnlockRect(0);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Columns of the screen matrix of a 4 x 4 target.
    const float viewProj[16] = {0.5f, 0, 0, -1, 0, -0.5f, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
    // The last argument counts registers of four floats, so 4 covers a whole matrix: the bone
    // fills c40 to c43 and the view-projection c8 to c11.
    gl.device->SetVertexShaderConstantF(40, identity, 4);
    gl.device->SetVertexShaderConstantF(8, viewProj, 4);
    gl.device->SetVertexShader(p.vertex);
    gl.device->SetPixelShader(p.pixel);
    gl.device->SetTexture(0, texture);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    static const D3DVERTEXELEMENT9 kElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_UBYTE4N, 0, D3DDECLUSAGE_BLENDWEIGHT, 0},
        {0, 16, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
        {0, 20, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END,
    };
    IDirect3DVertexDeclaration9* declaration = nullptr;
    gl.device->CreateVertexDeclaration(kElements, &declaration);
    // The layout must match kElements: weights at 12, indices at 16, UV at 20, 28 bytes in all,
    // which is also the stride given to SetStreamSource.
    struct cVertex {
        float x, y, z;
        std::uint8_t weights[4], indices[4];
        float u, v;
    };
    // The matrix maps x to 0.5x - 1, so -0.5 and 3.5 become -1.25 and 0.75. By Direct3D 9 rules,
    // with pixel centres on whole numbers, this covers pixels 0 to 3 exactly. A weight byte of 255
    // reads as 1.0, so bone 0 alone moves each vertex.
    const cVertex quad[6] = {{-0.5f, -0.5f, 0, {255, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},
                             {3.5f, -0.5f, 0, {255, 0, 0, 0}, {0, 0, 0, 0}, 1, 0},
                             {-0.5f, 3.5f, 0, {255, 0, 0, 0}, {0, 0, 0, 0}, 0, 1},
                             {3.5f, -0.5f, 0, {255, 0, 0, 0}, {0, 0, 0, 0}, 1, 0},
                             {3.5f, 3.5f, 0, {255, 0, 0, 0}, {0, 0, 0, 0}, 1, 1},
                             {-0.5f, 3.5f, 0, {255, 0, 0, 0}, {0, 0, 0, 0}, 0, 1}};
    IDirect3DVertexBuffer9* buffer = nullptr;
    gl.device->CreateVertexBuffer(sizeof(quad), 0, 0, D3DPOOL_DEFAULT, &buffer, nullptr);
    void* data = nullptr;
    buffer->Lock(0, sizeof(quad), &data, 0);
    std::memcpy(data, quad, sizeof(quad));
    buffer->Unlock();
    gl.device->SetVertexDeclaration(declaration);
    gl.device->SetStreamSource(0, buffer, 0, sizeof(cVertex));
    gl.device->BeginScene();
    gl.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
    gl.device->EndScene();
    // The texture has one texel, so the varying UVs cannot alter the colour and all 16 pixels must
    // match it exactly.
    for (std::uint32_t px : gl.Read(gl.BackBuffer()))
        EXPECT_EQ(px, texel);
    gl.device->SetTexture(0, nullptr);
    gl.device->SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
    declaration->Release();
    texture->Release();
}
