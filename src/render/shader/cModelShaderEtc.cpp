// The Etc family: skinned and rigid variants, most without the float-pair
// scaling, some without the light copy; a few with particulars of their own.

#include "render/shader/cFamilyRow.h"
#include "render/shader/cModelShaderLib.h"

#include <cmath>
#include <cstring>

namespace {

// ModelShaderEtc07_BXXXX: UV pair 3 into two material components.
void Etc07Patch(cBindContext& c)
{
    if (float* v = c.ps1[42])
        v[0] = c.snapshot.uv3[0];
    if (float* v = c.ps1[43])
        v[0] = c.snapshot.uv3[1];
}

// ModelShaderEtc03_BXXXX: a texture scroll from the game clock, the colour scaled by uv3.x.
constexpr float kEtc03ScrollRate[2] = {0.005f, -0.02f};

void Etc03PerMesh(cBindContext& c)
{
    if (float* v = c.ps3[46]) {
        v[0] = kEtc03ScrollRate[0] * cModelShaderLib::gameClock;
        v[1] = kEtc03ScrollRate[1] * cModelShaderLib::gameClock;
        v[2] = 0.0f;
        v[3] = 0.0f;
    }
    if (float* v = c.ps3[48]) {
        for (int i = 0; i < 3; ++i)
            v[i] = c.snapshot.colour[i] * c.snapshot.uv3[0];
    }
}

// ModelShaderEtc09_BXXXX: its vector over VS vector 4 of the material.
constexpr float kEtc09Vector[3] = {-100.0f, 100.0f, 100.0f};

void Etc09Patch(cBindContext& c)
{
    if (float* v = c.vs0[220]) {
        for (int i = 0; i < 3; ++i)
            v[i] = kEtc09Vector[i];
    }
}

// The Etc10 pair: VS block 2 = the binder's three values with the game clock,
// then the view's corner rays.
constexpr float kEtc10Values[3] = {3.1416f, 0.01f, 2.0f};
constexpr float kCornerPoints[4][3] = {{-1.0f, -1.0f, 1.0f}, {-1.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};

// The view's unit corner rays (w = 1), made again only when the matrix
// changes, so a frame's batches share them.
struct cCornerRays {
    D3DXMATRIX view;
    float rays[4][4];
    bool made = false;
};

const float (&CornerRays(const D3DXMATRIX& m))[4][4]
{
    thread_local cCornerRays cache;
    if (cache.made && std::memcmp(&cache.view, &m, sizeof m) == 0)
        return cache.rays;
    for (int i = 0; i < 4; ++i) {
        float* ray = cache.rays[i];
        ray[0] = kCornerPoints[i][0];
        ray[1] = kCornerPoints[i][1];
        ray[2] = kCornerPoints[i][2];
        ToViewSpace(ray, m);
        const D3DXVECTOR3 r(ray[0], ray[1], ray[2]);
        D3DXVECTOR3 n;
        D3DXVec3Normalize(&n, &r);
        ray[0] = n.x;
        ray[1] = n.y;
        ray[2] = n.z;
        ray[3] = 1.0f;
    }
    cache.view = m;
    cache.made = true;
    return cache.rays;
}

void Etc10Patch(cBindContext& c)
{
    float block[5][4] = {{kEtc10Values[0], kEtc10Values[1], kEtc10Values[2], cModelShaderLib::gameClock}};
    std::memcpy(block[1], CornerRays(cModelShaderLib::Current().matrices[cModelShaderLib::kFifth]), sizeof(float) * 16);
    c.program.SetVsBlock2(&block[0][0]);
}

constexpr cFamilyRow kEtcRows[] = {
    FormRow("ModelShaderEtc07_BXXXX", 41, -1, -1, Etc07Patch),
    FormRow("ModelShaderEtc06_BXXXX"),
    FormRow("ModelShaderEtc05_BXXXX"),
    FormRow("ModelShaderEtc05_XXXXX"),
    FormRow("ModelShaderEtc04_BXXXX", -1, -1, 43),
    FormRow("ModelShaderEtc04_XXXXX", -1, -1, 43),
    FormRow("ModelShaderEtc03_BXXXX", -1, -1, -1, nullptr, Etc03PerMesh),
    FormRow("ModelShaderEtc02_BXXMX"),
    FormRow("ModelShaderEtc01_BXNXX"),
    FormRow("ModelShaderEtc00_BXXMX"),
    FormRow("ModelShaderEtc00_BXXXX"),
    FormRow("ModelShaderEtc10_BXXXX", -1, -1, 45, Etc10Patch),
    FormRow("ModelShaderEtc10_XXXXX", -1, -1, 45, Etc10Patch),
    FormRow("ModelShaderEtc09_BXXXX", -1, -1, -1, Etc09Patch),
    FormRow("ModelShaderEtc08_BXXMX"),
    FormRow("ModelShaderEtc06_BXXMX"),
};

} // namespace

std::span<const cFamilyRow> EtcRows()
{
    return kEtcRows;
}
