/*
 * Supplies what a family test is built from: a textual row format with a checker, a material
 * record of predictable numbers, and a device fixture that binds such a record through a variant.
 * CheckRow finds the descriptor by name and compares it field by field. Bind fills registers with
 * a marker before it runs the variant's BindConstants, and the test then compares what it reads
 * back with Mat. The library, the fog table and the look override are shared between tests, so
 * SetUp fills them and TearDown resets them.
 */
#pragma once
// Checks of the family variants: their descriptor rows against the families'
// tables, and their binders on the reference device with the library created.

#include "ModelShaderFixture.h"

#include "hw/graphic/HwDraw.h"
#include "render/filter/FogTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cPassPrograms.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace family_test {

using ModelShaderDesc::cModelShaderDesc;

// One row of a family's table. textures: "s0 A, s2 C"; vs: "24, 20, 16".
struct cRowSpec {
    // A negative id marks a row with no place in the numbered table, such as a shadow variant;
    // CheckRow then skips the id and address checks.
    int id;
    const char* name;
    int skinned;
    int noInstancing;
    std::uint32_t inputMask;
    int translucent;
    int layout;
    const char* textures;
    int materialVectors; // PS block 1 from c40
    int perMesh;         // PS block 3 register and count
    int perMeshCount;
    const char* vs;
    int textureCount = -1; // mSamplerCount when it is not the number of sampler slots
};

inline const ModelShaderDesc::cSamplerRow* RowOf(char letter)
{
    switch (letter) {
    case 'A': return &ModelShaderDesc::kA;
    case 'C': return &ModelShaderDesc::kC;
    case 'D': return &ModelShaderDesc::kD;
    case 'W': return &ModelShaderDesc::kW;
    case 'Z': return &ModelShaderDesc::kZ;
    case 'P': return &ModelShaderDesc::kP;
    default: return nullptr;
    }
}

// Searches the numbered table first, then the shadow table, and returns the address of the table
// element itself. CheckRow and Named compare that address, so a copy would not do.
inline const cModelShaderDesc* DescNamed(const char* name)
{
    for (const cModelShaderDesc& d : ModelShaderDesc::kNumberedDescs) {
        if (std::strcmp(d.name, name) == 0)
            return &d;
    }
    for (const cModelShaderDesc& d : ModelShaderDesc::kShadowDescs) {
        if (std::strcmp(d.name, name) == 0)
            return &d;
    }
    return nullptr;
}

inline void CheckRow(const cRowSpec& r)
{
    SCOPED_TRACE(r.name);
    const cModelShaderDesc* d = DescNamed(r.name);
    ASSERT_NE(d, nullptr);
    if (r.id >= 0) {
        EXPECT_EQ(d->id, r.id);
        EXPECT_EQ(d, &ModelShaderDesc::kNumberedDescs[r.id - ModelShaderDesc::kFirstNumberedId]);
    }
    EXPECT_EQ(d->skinned, r.skinned);
    EXPECT_EQ(d->noInstancing, r.noInstancing);
    EXPECT_EQ(d->vertexInputMask, r.inputMask);
    EXPECT_EQ(d->translucent, r.translucent);
    EXPECT_EQ(d->layoutKind, r.layout);
    EXPECT_EQ(d->boneLimit, r.skinned ? 48 : 0);
    EXPECT_EQ(d->bonePaletteRegister, r.skinned ? 40 : 0);
    // Textures.
    std::istringstream tex(r.textures);
    std::string item;
    int slot = 0;
    // For "s0 A, s2 C" the first pass expects register 0 and row A in slot 0, the second register
    // 2 and row C in slot 1, and slot ends at 2. The blank that opens the scan format skips the
    // space after a comma.
    while (std::getline(tex, item, ',')) {
        int reg = -1;
        char letter = 0;
        ASSERT_EQ(std::sscanf(item.c_str(), " s%d %c", &reg, &letter), 2) << item;
        EXPECT_EQ(d->samplerRegisters[slot], reg) << "slot " << slot;
        const ModelShaderDesc::cSamplerRow* row = RowOf(letter);
        ASSERT_NE(row, nullptr) << letter;
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(d->samplerRows[slot].v[k], row->v[k]) << "slot " << slot;
        ++slot;
    }
    EXPECT_EQ(d->samplerCount, r.textureCount >= 0 ? r.textureCount : slot);
    // The slot after the last must hold the end mark -1, so a surplus sampler in the descriptor is
    // caught although the loop never reaches it.
    EXPECT_EQ(d->samplerRegisters[slot], -1);
    EXPECT_EQ(d->samplerRows[slot].v[0], -1);
    EXPECT_EQ(d->blockRegisters[1], 40);
    EXPECT_EQ(d->blockCounts[1], r.materialVectors);
    EXPECT_EQ(d->blockRegisters[3], r.perMesh);
    EXPECT_EQ(d->blockCounts[3], r.perMeshCount);
    std::istringstream vs(r.vs);
    int i = 0;
    // The message is built after the comparison has advanced i, hence i - 1.
    while (std::getline(vs, item, ','))
        EXPECT_EQ(d->vsRegisters[i++], std::stoi(item)) << "VS entry " << i - 1;
    EXPECT_EQ(d->vsRegisters[i], -1);
}

// A material record: header, `textures` ids of 0, then `vectors` vectors
// whose component j of vector k holds 1000 + 4k + j.
struct cMaterial {
    std::vector<std::uint8_t> bytes;
    int textures;
    // Two textures and three vectors take 4 + 8 + 48 = 60 bytes.
    cMaterial(int t, int vectors) : bytes(4 + 4 * t + 16 * vectors, 0), textures(t)
    {
        for (int k = 0; k < vectors; ++k) {
            for (int j = 0; j < 4; ++j)
                Set(k, j, Value(k, j));
        }
    }
    static float Value(int k, int j) { return static_cast<float>(1000 + 4 * k + j); }
    // With two textures, component 2 of vector 1 lies at 4 + 8 + 16 + 8 = 36 and starts out as
    // 1006. The indices are not checked, so k and j have to lie inside the record.
    void Set(int k, int j, float v) { std::memcpy(bytes.data() + 4 + 4 * textures + 16 * k + 4 * j, &v, 4); }
    // Vector k as a register of PS block 1 (c40 + k - vsVectors).
    float At(int k, int j) const { return Value(k, j); }
};

struct cFamilyTest : model_shader_test::cModelShaderFixture {
    LightPair lights{};
    cMeshSnapshot snapshot;
    cMeshBatch batch;
    D3DXMATRIX world;

    void SetUp() override
    {
        ASSERT_EQ(cModelShaderLib::Init(), 1);
        for (int i = 0; i < 2; ++i) {
            for (int k = 0; k < 16; ++k)
                lights.light[i].v[k] = static_cast<float>(i * 100 + k);
        }
        snapshot.lights = &lights;
        snapshot.colour[0] = 0.5f;
        snapshot.colour[1] = 0.25f;
        snapshot.colour[2] = 0.125f;
        snapshot.colour[3] = 0.75f;
        snapshot.colour2[0] = 2.0f;
        snapshot.colour2[3] = 3.0f;
        snapshot.uv1[0] = 0.5f;
        snapshot.uv1[1] = -0.5f;
        snapshot.uv2[0] = 7.0f;
        snapshot.uv2[1] = 8.0f;
        D3DXMatrixTranslation(&world, 1.0f, 2.0f, 3.0f);
        snapshot.world = &world;
        FogTable.entries[2] = {5.0f, 50.0f, {0.25f, 0.5f, 0.75f}, 1.0f, {}};
        snapshot.fogIndex = 2;
        cModelShaderLib::lookOverride = {};
    }
    void TearDown() override
    {
        // Runs while the device in f is still alive, as the base members go only after TearDown.
        cModelShaderLib::ReleaseAll();
        PassPrograms::ReleaseAll();
        FogTable.valid = 0;
        cModelShaderLib::lookOverride = {};
    }
    // Numbered descriptors index the library's table directly; those with a negative id are looked
    // up among the shadow variants by descriptor address. The name must exist in one of the
    // tables, since the descriptor is read at once.
    cModelShaderTableVariant& Named(const char* name)
    {
        const cModelShaderDesc* d = DescNamed(name);
        if (d->id >= 0)
            return static_cast<cModelShaderTableVariant&>(*ModelShaderTable[d->id]);
        for (cModelShaderVariant* v : ShadowVariants()) {
            auto* t = static_cast<cModelShaderTableVariant*>(v);
            if (&t->Desc() == d)
                return *t;
        }
        return static_cast<cModelShaderTableVariant&>(*ModelShaderTable[48]);
    }
    static std::vector<cModelShaderVariant*> ShadowVariants()
    {
        using L = cModelShaderLib;
        return {&L::ModelShaderShadowCas00_XXXXX(), &L::ModelShaderShadowCas00_BXXXX(),
                &L::ModelShaderShadowRec00_XXXXX(), &L::ModelShaderShadowRec00_BXXXX(),
                &L::ModelShaderShadowRec01_XXXXX(), &L::ModelShaderShadowRec01_BXXXX(),
                &L::ModelShaderShadowRec02_XXXXX(), &L::ModelShaderShadowRec02_BXXXX(),
                &L::ModelShaderShadowRec01_XXXXP(), &L::ModelShaderShadowRec01_BXXXP(),
                &L::ModelShaderShadowRec02_XXXXP(), &L::ModelShaderShadowRec02_BXXXP()};
    }
    // Scribbles the registers, then binds the material through the variant.
    void Bind(cModelShaderTableVariant& v, const cMaterial& m)
    {
        // Neither the record nor the snapshot values set above contain -7, so a register the
        // binder leaves alone shows up as -7.
        const float junk[4] = {-7, -7, -7, -7};
        for (UINT r = 40; r < 70; ++r)
            f.device->SetPixelShaderConstantF(r, junk, 1);
        for (UINT r = 216; r < 224; ++r)
            f.device->SetVertexShaderConstantF(r, junk, 1);
        Hw::SetCurrentShader(nullptr);
        // BindConstants gets just the record's address, so the snapshot and the record size must
        // be on the variant before the call.
        v.mSnapshot = &snapshot;
        v.mMaterialBytes = m.bytes.size();
        v.BindConstants(m.bytes.data());
    }
    using V4 = std::array<float, 4>;
    // The material's PS register, with `vs` VS vectors before the PS block.
    static V4 Mat(int reg, int vs = 0)
    {
        const int k = reg - 40 + vs;
        return {cMaterial::Value(k, 0), cMaterial::Value(k, 1), cMaterial::Value(k, 2), cMaterial::Value(k, 3)};
    }
};

} // namespace family_test
