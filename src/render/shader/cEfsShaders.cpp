// The Efs family: effect-look variants, several animated by the game clock,
// the later ones with a per-mesh block that switches with the look override.

#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cBindWork.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cTextureBindShader.h"

#include <cmath>
#include <cstring>

namespace {

using eScroll = cBindRow::eScroll;

constexpr float kGateLowest = 9.9f;        // Efs04: the float is written below this
constexpr float kEfs07On = 0.1f;           // Efs07's three constants
constexpr float kEfs07A = 0.2f;
constexpr float kEfs07B = 0.3f;
constexpr float kLoopLength = 120.0f;      // Efs16 and Efs18: the clock's loop
constexpr float kLoopFade = 0.008333334f;  // its reciprocal, as the programs expect
constexpr float kOffGlow = 0.1f;           // Efs13 and Efs14: c54.x with the switch off

bool EnvironmentInShadeRange(std::int32_t environment)
{
    const auto u = static_cast<std::uint32_t>(environment);
    return u >= 0xFFFFFFF7u && u <= 0xFFFFFFFEu;
}

void Efs04Float(cBindWork& w, const cBindRow&)
{
    const float f = w.Snapshot().float40;
    if (f < kGateLowest) {
        if (float* c41 = w.Reg(41))
            c41[0] = f;
    }
}

void Efs12Pair3(cBindWork& w, const cBindRow&)
{
    if (float* c41 = w.Reg(41))
        c41[0] = w.Snapshot().uv3[0];
    if (float* c42 = w.Reg(42))
        c42[0] = w.Snapshot().uv3[1];
}

void Efs03Mesh(cBindWork& w, const cBindRow&)
{
    const float vs[4][4] = {{cModelShaderLib::gameClock, 0, 0, 0}, {0.1f, 0, 0, 0}, {0.05f, 0, 0, 0}, {1.0f, 0, 0, 0}};
    w.UploadVsBlock2(&vs[0][0]);
    if (w.Look() != nullptr)
        w.WordPair(0, 20);
    else
        w.Pair(0, w.Snapshot().uv1);
    w.Pair(1, w.Snapshot().uv2);
    w.SecondColour(2);
    w.Colour(3);
}

// Efs04 and Efs05: members period, value.
void PhaseMesh(cBindWork& w, const cBindRow& row)
{
    const float q = cModelShaderLib::gameClock / row.members[0];
    const float phase = q - std::floor(q);
    w.Pair(0, w.Snapshot().uv1);
    if (w.Look() != nullptr) {
        w.WordPair(1, 20);
        w.MeshX(2, w.Word(16));
        w.WordPair(3, 12);
    } else {
        Set4(w.Mesh(1), phase, row.members[1], 0, 0);
    }
    w.SecondColour(4);
    w.Colour(5);
}

void Efs06Mesh(cBindWork& w, const cBindRow&)
{
    w.Pair(0, w.Snapshot().uv1);
    if (w.Look() != nullptr) {
        w.WordPair(0, 0);
        w.WordPair(1, 4);
        w.WordPair(2, 8);
    }
    w.SecondColour(3);
    w.Colour(4);
}

// Efs07 pair: member 0 is r3+3.x with the switch off outside the shade range.
void Efs07Mesh(cBindWork& w, const cBindRow& row)
{
    const cMeshSnapshot& s = w.Snapshot();
    if (w.Look() != nullptr) {
        w.LookVectors(0);
    } else {
        Set4(w.Mesh(1), 1.0f, 1.0f, 1.0f, 1.0f);
        Set4(w.Mesh(2), 0.0f, s.layerColourGate, 0.0f, 0.0f);
        w.MeshX(3, EnvironmentInShadeRange(s.environmentIndex) ? kEfs07On : row.members[0]);
    }
    w.SecondColour(4);
    w.Colour(5);
}

void Efs09Mesh(cBindWork& w, const cBindRow&)
{
    const float vs[4] = {cModelShaderLib::gameClock, 0, 0, 0};
    w.UploadVsBlock2(vs);
    w.CommonMesh(0);
}

void Efs11Mesh(cBindWork& w, const cBindRow&)
{
    w.Pair(0, w.Snapshot().uv1);
    w.Pair(1, w.Snapshot().uv2);
    if (w.Look() != nullptr)
        w.WordPair(2, 20);
    w.SecondColour(3);
    w.Colour(4, true);
}

void Efs15Mesh(cBindWork& w, const cBindRow&)
{
    w.Pair(0, w.Snapshot().uv1);
    if (w.Look() != nullptr)
        Set4(w.Mesh(1), w.Word(20), w.Word(21), w.Word(12), w.Word(13));
    w.SecondColour(2);
    w.Colour(3, true);
}

// The switched block of Efs13, Efs14, Efs16 and Efs18 from c51: the switch-off
// values, the second colour and the colour; the switch-on values are the caller's.
void SwitchedMeshOff(cBindWork& w)
{
    if (w.Look() == nullptr) {
        Set4(w.Mesh(1), 0.0f, 0.0f, 1.0f, 1.0f);
        Set4(w.Mesh(2), 0.0f, 1.0f, 1.0f, 0.0f);
        w.MeshX(3, kOffGlow);
    }
    w.SecondColour(4);
    w.Colour(5);
}

// Efs13: members 0.1, 0.05, 3.14 with the clock at VS c216.
void Efs13Mesh(cBindWork& w, const cBindRow& row)
{
    const float vs[4] = {row.members[0], row.members[1], row.members[2], cModelShaderLib::gameClock};
    w.UploadVsBlock2(vs);
    if (w.Look() != nullptr) {
        w.WordPair(0, 20);
        Set4(w.Mesh(1), 0.0f, 0.0f, w.Word(12), w.Word(13));
        Set4(w.Mesh(2), w.Word(18), w.Word(19), w.Word(15), 0.0f);
        w.MeshX(3, w.Word(16));
    }
    SwitchedMeshOff(w);
}

void Efs13Post(cBindWork&, const cBindRow&)
{
    BindScreenTargetAt13();
}

// Efs14 to Efs18, switch on: c51 = UV pair 1, c52 = words 20, 21, 12, 13,
// c53 = (word 15, k1, k2), c54.x = word 16.
void SwitchedMeshOn(cBindWork& w, float k1, float k2)
{
    w.Pair(0, w.Snapshot().uv1);
    Set4(w.Mesh(1), w.Word(20), w.Word(21), w.Word(12), w.Word(13));
    Set4(w.Mesh(2), w.Word(15), k1, k2, 0.0f);
    w.MeshX(3, w.Word(16));
}

void Efs14Mesh(cBindWork& w, const cBindRow&)
{
    const D3DXVECTOR4* e = cModelShaderLib::EffectVectors();
    const float vs[3][4] = {{e[1].x, e[1].y, e[1].z, e[1].w}, {e[0].x, e[0].y, e[0].z, e[0].w}, {}};
    w.UploadVsBlock2(&vs[0][0]);
    if (w.Look() != nullptr) {
        // x * x + k1 * x + k2 is 0 at a and 1 at e; equal words leave k1 and k2 at 0.
        const float a = w.Word(8);
        const float e9 = w.Word(9);
        float k1 = 0.0f;
        float k2 = 0.0f;
        if (e9 != a) {
            k1 = (1.0f - (e9 * e9 - a * a)) / (e9 - a);
            k2 = -(a * a) - k1 * a;
        }
        SwitchedMeshOn(w, k1, k2);
    }
    SwitchedMeshOff(w);
}

// Efs16 and Efs18: members 0 and 1 at VS c216.xy.
void LoopMesh(cBindWork& w, const cBindRow& row)
{
    const float t = std::fmod(cModelShaderLib::gameClock, kLoopLength);
    float fade = (kLoopLength - t) * kLoopFade;
    fade = fade < 0.0f ? 0.0f : fade > 1.0f ? 1.0f : fade;
    const float vs[3][4] = {{row.members[0], row.members[1], w.Word(18), fade}, {0, 0, 0, t}, {}};
    w.UploadVsBlock2(&vs[0][0]);
    if (w.Look() != nullptr)
        SwitchedMeshOn(w, 0.0f, 0.0f);
    SwitchedMeshOff(w);
}

constexpr eScroll kS = cBindRow::kScroll;
constexpr eScroll kSw = cBindRow::kSwitchScroll;

constexpr cBindRow kEfsRows[] = {
    {.id = 61, .fog = 44, .scroll = kS, .overrideSlot = 0},
    {.id = 90, .fog = 44, .scroll = kS, .overrideSlot = 0},
    {.id = 62, .fog = 49, .light = 52, .scroll = kS, .overrideSlot = 0},
    {.id = 63, .fog = 42, .scroll = kS, .overrideSlot = 0},
    {.id = 112, .fog = 42, .scroll = kS, .overrideSlot = 0},
    {.id = 102, .fog = 49, .light = 52, .mesh = &Efs03Mesh},
    {.id = 106, .fog = 45, .light = 48, .extras = &Efs04Float, .mesh = &PhaseMesh, .members = {15.0f, 1.0f}},
    {.id = 108, .fog = 43, .light = 46, .mesh = &PhaseMesh, .members = {15.0f, 1.0f}},
    {.id = 115, .fog = 46, .light = 49, .mesh = &Efs06Mesh},
    {.id = 119, .fog = 43, .light = 46, .mesh = &Efs07Mesh, .members = {kEfs07A * kEfs07B}},
    {.id = 120, .fog = 44, .light = 47, .mesh = &Efs07Mesh, .members = {kEfs07B}},
    {.id = 139, .fog = 43, .light = 46, .scaleA = 41, .scaleB = 42, .scroll = kS, .overrideSlot = 0},
    {.id = 140, .fog = 49, .light = 52, .scroll = kS, .overrideSlot = 0, .mesh = &Efs09Mesh},
    {.id = 152, .fog = 50, .light = 53, .scroll = kS, .overrideSlot = 0, .patches = {{42, 0, 15}, {43, 0, 16}}},
    {.id = 153, .fog = 48, .light = 51, .point = 47, .patches = {{42, 0, 15}, {43, 0, 12}, {43, 1, 13}}, .mesh = &Efs11Mesh},
    {.id = 154, .fog = 43, .scroll = kS, .overrideSlot = 0, .extras = &Efs12Pair3},
    {.id = 162, .fog = 44, .light = 47, .scroll = kSw, .overrideSlot = 0, .mesh = &Efs13Mesh, .post = &Efs13Post,
     .members = {0.1f, 0.05f, 3.14f}},
    {.id = 165, .fog = 44, .light = 47, .scroll = kSw, .overrideSlot = 1, .mesh = &Efs14Mesh},
    {.id = 166, .fog = 47, .light = 50, .point = 46, .patches = {{41, 0, 16}, {43, 0, 15}, {44, 0, 28, 1}}, .mesh = &Efs15Mesh},
    {.id = 167, .fog = 44, .light = 47, .scroll = kSw, .overrideSlot = 1, .mesh = &LoopMesh, .members = {0.0f, 20.0f}},
    {.id = 169, .fog = 50, .light = 53, .scroll = kS, .overrideSlot = 0, .patches = {{42, 0, 15}, {43, 0, 16}}},
    {.id = 173, .fog = 44, .light = 47, .scroll = kSw, .overrideSlot = 1, .mesh = &LoopMesh, .members = {10.0f, 20.0f}},
};

constexpr auto kEfsBinders = MakeBinders(kEfsRows);

} // namespace

std::span<const cModelShaderBinder> EfsBinders()
{
    return kEfsBinders;
}
