/*
 * Gives binder tests a material and a mesh snapshot filled with recognisable numbers, so that a
 * value read back from a register tells which source wrote it. SetUp fills the snapshot and the
 * library's static state, Material builds the bytes for one variant, and Bind hands both to that
 * variant. ExpectCommonSteps binds repeatedly, changing fog, scroll, the look-override switch and
 * the override texture in between. A register that still holds its M value was left alone by the
 * binder.
 */
#pragma once
// The library started on the reference device, one variant's material and
// snapshot, and register read-back: what the families' binder tests share.

#include "ModelShaderFixture.h"
#include "hw/graphic/HwDraw.h"
#include "render/filter/FogTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cPassPrograms.h"

#include <cstring>
#include <vector>

namespace family_bind_test {

using V4 = std::array<float, 4>;

// The material value of PS c[reg] component j (VS c[216 + k] for block 0: 2160 + 10 k + j).
inline float M(int reg, int j)
{
    // Component 1 of c[40] is 401 and component 0 of c[41] is 410; with j below 4, no two
    // registers share a value.
    return static_cast<float>(reg * 10 + j);
}

inline void SetWord(int word, float f)
{
    // Copies the bits instead of converting the number, so cModelShaderLib::lookOverride.Float can
    // read the same float back.
    std::memcpy(&cModelShaderLib::lookOverride.words[word], &f, sizeof f);
}

struct cFamilyTest : model_shader_test::cModelShaderFixture {
    // Backs the pointer that Material returns. The next Material call rewrites the buffer and may
    // move it, so an earlier pointer must not be kept.
    std::vector<std::uint8_t> material;
    LightPair lights{};
    cMeshSnapshot snapshot;
    Hw::cTextureRecord records[4];
    cTextureBank bank;

    void SetUp() override
    {
        ASSERT_EQ(cModelShaderLib::Init(), 1);
        for (int i = 0; i < 2; ++i) {
            // Element k of light i is 1000 * (i + 1) + k, so 2012 in a register means light 1,
            // element 12.
            for (int k = 0; k < 16; ++k)
                lights.light[i].v[k] = static_cast<float>(1000 * (i + 1) + k);
        }
        snapshot.lights = &lights;
        snapshot.uv1[0] = 0.25f;
        snapshot.uv1[1] = 0.5f;
        snapshot.uv2[0] = 0.125f;
        snapshot.uv2[1] = 0.375f;
        const float c2[4] = {0.1f, 0.2f, 0.3f, 0.4f};
        const float c[4] = {0.5f, 0.6f, 0.7f, 0.8f};
        std::memcpy(snapshot.colour2, c2, sizeof c2);
        std::memcpy(snapshot.colour, c, sizeof c);
        bank.Attach(records, 4);
        snapshot.textures = &bank;
        // The words become 0.5, 1.5, 2.5 and so on, which can never equal a whole-numbered M
        // value.
        cModelShaderLib::lookOverride = {};
        for (int w = 0; w < LookOverride::kWords; ++w)
            SetWord(w, 0.5f + static_cast<float>(w));
        // Set after the fill, so the override starts switched off with its words ready for LookOn.
        cModelShaderLib::lookOverride.on = 0;
        for (int v = 0; v < cModelShaderLib::kViewSlots; ++v) {
            for (D3DXMATRIX& m : cModelShaderLib::ViewSlot(v).matrices)
                D3DXMatrixIdentity(&m);
        }
        cModelShaderLib::SelectView(0);
        cModelShaderLib::gameClock = 0.0f;
    }
    void TearDown() override
    {
        // This state is static and outlives the fixture object, so without the reset it would
        // reach the next test.
        cModelShaderLib::lookOverride = {};
        cModelShaderLib::ReleaseAll();
        PassPrograms::ReleaseAll();
        FogTable.valid = 0;
    }

    // The id indexes the table directly and must name an existing, non-null entry.
    static cModelShaderVariant& Variant(int id) { return *ModelShaderTable[static_cast<std::size_t>(id)]; }

    // A material for the variant: texture ids 0, 1, ..., then every vector
    // component at its M value.
    const std::uint8_t* Material(cModelShaderVariant& v)
    {
        const std::int32_t* counts = v.Program(0).BlockCounts();
        const int textures = v.mSamplerCount;
        // The layout is four leading bytes left at zero, four bytes per texture id, then sixteen
        // per vector. Two textures with block counts 1 and 3 give 4 + 8 + 64 = 76 bytes, and the
        // vectors start at byte 12.
        material.assign(4 + 4 * static_cast<std::size_t>(textures) +
                            16 * static_cast<std::size_t>(counts[0] + counts[1]),
                        0);
        for (std::int32_t t = 0; t < textures; ++t)
            std::memcpy(&material[4 + 4 * static_cast<std::size_t>(t)], &t, 4);
        std::size_t at = 4 + 4 * static_cast<std::size_t>(textures);
        for (int k = 0; k < counts[0]; ++k) {
            for (int j = 0; j < 4; ++j, at += 4) {
                const float f = static_cast<float>(2160 + 10 * k + j);
                std::memcpy(&material[at], &f, 4);
            }
        }
        for (int k = 0; k < counts[1]; ++k) {
            for (int j = 0; j < 4; ++j, at += 4) {
                // The pixel shader block begins at c[40], so vector k carries the M values of
                // register 40 + k.
                const float f = M(40 + k, j);
                std::memcpy(&material[at], &f, 4);
            }
        }
        return material.data();
    }

    // Binds the variant's constants for its own material and the snapshot.
    void Bind(cModelShaderVariant& v)
    {
        // Must run first, because the size stored below is that of the buffer it has just built.
        const std::uint8_t* m = Material(v);
        v.mSnapshot = &snapshot;
        v.mMaterialBytes = material.size();
        Hw::SetCurrentShader(nullptr);
        v.BindConstants(m);
    }
    void Bind(int id) { Bind(Variant(id)); }

    // Entry 2 and the snapshot's index have to agree. Registers change only at the next Bind.
    void FogOn()
    {
        FogTable.valid = 1;
        FogTable.entries[2] = {5.0f, 50.0f, {0.25f, 0.5f, 0.75f}, 1.0f, {}};
        snapshot.fogIndex = 2;
    }
    static void LookOn() { cModelShaderLib::lookOverride.on = 1; }
    static float W(int w) { return cModelShaderLib::lookOverride.Float(w); }
};

// The steps of the common form one binder takes, by register (-1 = absent).
struct cCommonSteps {
    int id;
    // First of three consecutive registers: colour, then the entry's 5, then its 50.
    int fog;
    // First register of light 0; light 1 starts two registers later.
    int light;
    int lights;       // 1 or 2
    int scroll;       // 0 none, 1 the common override, 2 with the look-override switch
    int overrideSlot; // texture slot of the override texture, -1 none
};

// Fog, lights and scroll as the row says, and the override texture on its slot.
inline void ExpectCommonSteps(cFamilyTest& t, const cCommonSteps& c)
{
    SCOPED_TRACE(testing::Message() << "id " << c.id);
    cModelShaderVariant& v = cFamilyTest::Variant(c.id);
    // Fog off, scroll (0, 0): the material's own values stay.
    FogTable.valid = 0;
    t.snapshot.uv4[0] = t.snapshot.uv4[1] = 0.0f;
    t.Bind(v);
    if (c.fog >= 0) {
        EXPECT_EQ(t.Ps(c.fog)[0], M(c.fog, 0));
        EXPECT_EQ(t.Ps(c.fog + 1)[0], M(c.fog + 1, 0));
    }
    EXPECT_EQ(t.Ps(40)[0], M(40, 0));
    EXPECT_EQ(t.Ps(40)[1], M(40, 1));
    // Fog on, scroll (0, 0.5).
    t.FogOn();
    t.snapshot.uv4[1] = 0.5f;
    t.Bind(v);
    if (c.fog >= 0) {
        // The fourth component must still be the material's, so a binder that overwrites the whole
        // vector fails here.
        EXPECT_EQ(t.Ps(c.fog), (V4{0.25f, 0.5f, 0.75f, M(c.fog, 3)}));
        EXPECT_EQ(t.Ps(c.fog + 1), (V4{5.0f, M(c.fog + 1, 1), M(c.fog + 1, 2), M(c.fog + 1, 3)}));
        EXPECT_EQ(t.Ps(c.fog + 2)[0], 50.0f);
    }
    if (c.scroll == 1) {
        EXPECT_EQ(t.Ps(40)[0], 0.0f);
        EXPECT_EQ(t.Ps(40)[1], 0.5f);
    } else {
        // Also covers scroll kind 2, whose switch is still off at this point.
        EXPECT_EQ(t.Ps(40)[0], M(40, 0)) << "no common scroll";
    }
    for (int i = 0; c.light >= 0 && i < 2; ++i) {
        const int a = c.light + 2 * i;
        if (i < c.lights) {
            const float base = static_cast<float>(1000 * (i + 1));
            // Light 0 should read 1004, 1005, 1006 and 1012: elements 4 to 6, with element 12 in
            // the last component.
            EXPECT_EQ(t.Ps(a), (V4{base + 4, base + 5, base + 6, base + 12})) << "light " << i;
            EXPECT_EQ(t.Ps(a + 1), (V4{base + 8, base + 9, base + 10, M(a + 1, 3)})) << "light " << i;
        } else if (a < 40 + v.Program(0).BlockCounts()[1]) {
            // Checked only inside the material's block, since registers past its end have no known
            // value.
            EXPECT_EQ(t.Ps(a)[0], M(a, 0)) << "light 1 unused";
        }
    }
    if (c.scroll == 2) {
        t.snapshot.uv4[1] = 0.0f;
        cFamilyTest::LookOn();
        t.Bind(v);
        EXPECT_EQ(t.Ps(40)[0], 0.0f) << "switch on: UV pair 4 even when (0, 0)";
        EXPECT_EQ(t.Ps(40)[1], 0.0f);
        cModelShaderLib::lookOverride.on = 0;
    }
    // The override texture on its slot's sampler.
    Hw::cTextureRecord record; // owns the texture
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(t.f.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    record.texture = texture;
    record.kind = 1;
    cTextureBank over;
    over.Attach(&record, 1);
    t.snapshot.overrideTexture = &over;
    t.snapshot.overrideIndex = 0;
    // Clears what earlier binds left, so a texture found below was set by this Bind.
    Hw::ClearSamplerCaches();
    Hw::UnbindAllTextures();
    t.Bind(v);
    IDirect3DBaseTexture9* bound = nullptr;
    if (c.overrideSlot >= 0) {
        // Index 16 stands for the vertex texture sampler, which Direct3D 9 numbers apart from the
        // sixteen pixel samplers.
        int reg = v.Program(0).Sampler(c.overrideSlot).index;
        t.f.device->GetTexture(static_cast<DWORD>(reg == 16 ? D3DVERTEXTEXTURESAMPLER0 : reg), &bound);
        EXPECT_EQ(bound, texture) << "override texture on slot " << c.overrideSlot;
    } else {
        for (DWORD s = 0; s < 16; ++s) {
            t.f.device->GetTexture(s, &bound);
            EXPECT_NE(bound, texture) << "no override texture, s" << s;
            // GetTexture adds a reference to what it returns, so each one has to be given back.
            if (bound != nullptr)
                bound->Release();
            bound = nullptr;
        }
    }
    if (bound != nullptr)
        bound->Release();
    // The bank is a local variable, so the snapshot must stop pointing at it before this function
    // returns.
    t.snapshot.overrideTexture = nullptr;
    Hw::UnbindAllTextures(); // the record releases the texture
}

} // namespace family_bind_test
