/*
 * Gives the family tests a compact row type and ExpectRow, which compares a row with the library's
 * descriptor of the same id. The sampler text is parsed into pairs of register and letter, the VS
 * registers are gathered up to their end mark, and the four constant blocks are matched by
 * register and count.
 */
#pragma once
// The families' variant tables as the tests expect them, checked against
// the descriptor rows the library builds its variants from.

#include "render/shader/desc/ModelShaderDesc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace family_bind_test {

constexpr std::uint32_t kB = 0x80000000u; // skinned input mask
constexpr std::uint32_t kX = 7u;          // rigid input mask

// These lists are compared in order, without the descriptor's closing -1. The tests' own tables
// copy them during start-up, which works because this header is included above those tables.
inline const std::vector<int> kSkin = {200, 204, 208, 12, 0, 8, 40};
inline const std::vector<int> kSkin4 = {200, 204, 208, 12, 0, 4, 8, 40};
inline const std::vector<int> kSkinRigid = {24, 20, 16, 12, 0, 8, 40};
inline const std::vector<int> kRigid = {24, 20, 16, 12};

struct cRow {
    int id;
    const char* name;
    int skinned;
    int noInstancing;
    std::uint32_t mask;
    int effectSlot;
    int translucent;
    int layout;
    std::vector<int> vs;
    // Sampler registers and rows of the Create table ("0A 4D"); the first
    // `textures` are the material's.
    const char* samplers;
    // Can be less than the number of samplers listed. Row 168 has "0A 6C 13C" with 2 here: s13 has
    // a slot but is not one of the material's.
    int textures;
    int n;  // material vectors from c40
    // In the rows of the tests this is 40 + n, the register right after the material's vectors.
    int r3; // per-mesh register
    int m;  // per-mesh vectors
    int vs0 = 0;     // VS block 0 vectors from the material (at c216)
    // Block 0 stays at c216, so a row that fills it moves block 2 along: row 140 has one vector at
    // c216 and block 2 at c217.
    int vs2Reg = 216;
    int vs2 = 0;     // VS block 2 vectors
};

inline ModelShaderDesc::cSamplerRow RowOf(char letter)
{
    using namespace ModelShaderDesc;
    switch (letter) {
    case 'A': return kA;
    case 'W': return kW;
    case 'C': return kC;
    case 'D': return kD;
    case 'E': return kE;
    default: return kEnd;
    }
}

inline const ModelShaderDesc::cModelShaderDesc& DescOf(int id)
{
    return ModelShaderDesc::kNumberedDescs[id - ModelShaderDesc::kFirstNumberedId];
}

inline void ExpectRow(const cRow& r)
{
    const ModelShaderDesc::cModelShaderDesc& d = DescOf(r.id);
    SCOPED_TRACE(r.name);
    EXPECT_STREQ(d.name, (std::string("ModelShader") + r.name).c_str());
    EXPECT_EQ(d.id, r.id);
    EXPECT_EQ(d.skinned, r.skinned);
    EXPECT_EQ(d.noInstancing, r.noInstancing);
    EXPECT_EQ(d.vertexInputMask, r.mask);
    EXPECT_EQ(d.effectTextureSlot, r.effectSlot);
    EXPECT_EQ(d.translucent, r.translucent);
    EXPECT_EQ(d.textureSwitch, 0);
    EXPECT_EQ(d.layoutKind, r.layout);
    EXPECT_EQ(d.samplerCount, r.textures);
    std::vector<int> vs;
    for (int i = 0; i < ModelShaderDesc::kMaxVsRegisters && d.vsRegisters[i] != -1; ++i)
        vs.push_back(d.vsRegisters[i]);
    EXPECT_EQ(vs, r.vs);
    std::vector<std::pair<int, char>> want;
    // strtol stops at the letter, so "10C" gives register 10 with end on the C; p then steps over
    // the letter and the blanks.
    for (const char* p = r.samplers; *p != '\0';) {
        char* end = nullptr;
        const int reg = static_cast<int>(std::strtol(p, &end, 10));
        want.emplace_back(reg, *end);
        p = end + 1;
        while (*p == ' ')
            ++p;
    }
    int i = 0;
    for (; d.samplerRows[i].v[0] != -1; ++i) {
        // Ends the check before want is read past its end when the descriptor has more samplers
        // than the row; the size comparison after the loop catches the opposite case.
        ASSERT_LT(static_cast<std::size_t>(i), want.size());
        EXPECT_EQ(d.samplerRegisters[i], want[static_cast<std::size_t>(i)].first) << "slot " << i;
        const ModelShaderDesc::cSamplerRow row = RowOf(want[static_cast<std::size_t>(i)].second);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(d.samplerRows[i].v[k], row.v[k]) << "slot " << i << " state " << k;
    }
    EXPECT_EQ(static_cast<std::size_t>(i), want.size());
    EXPECT_EQ(d.samplerRegisters[i], -1);
    const std::int32_t regs[4] = {216, 40, r.vs2Reg, r.r3};
    const std::int32_t counts[4] = {r.vs0, r.n, r.vs2, r.m};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(d.blockRegisters[b], regs[b]) << "block " << b;
        EXPECT_EQ(d.blockCounts[b], counts[b]) << "block " << b;
    }
    EXPECT_EQ(d.boneLimit, r.skinned ? 48 : 0);
    EXPECT_EQ(d.bonePaletteRegister, r.skinned ? 40 : 0);
    EXPECT_EQ(d.overrideProgram, nullptr);
}

} // namespace family_bind_test
