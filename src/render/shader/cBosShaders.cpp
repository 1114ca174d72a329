// The Bos family: Bos03 samples the screen filters' target and gets the
// corner rays of the view; the Bos02 pair switch five per-mesh vectors
// between the look override and fixed values.

#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cBindWork.h"
#include "render/shader/cModelShaderLib.h"

namespace {

constexpr int kFilterTextureSlot = 2;
constexpr float kCorners[4][3] = {{-1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, 1}};

// The common vectors, then the four corner rays through view matrix 5, normalized, w 1.
void Bos03Mesh(cBindWork& w, const cBindRow&)
{
    w.CommonMesh(0);
    const D3DXMATRIX& m = cModelShaderLib::Current().matrices[cModelShaderLib::kFifth];
    for (int i = 0; i < 4; ++i) {
        float p[3];
        TransformPoint(m, kCorners[i], p);
        D3DXVECTOR3 ray(p[0], p[1], p[2]);
        D3DXVec3Normalize(&ray, &ray);
        Set4(w.Mesh(3 + i), ray.x, ray.y, ray.z, 1.0f);
    }
}

// Texture 0 of the filter target on texture slot 2, which samples at s0.
void Bos03Post(cBindWork& w, const cBindRow&)
{
    const cTextureBank target = cModelShaderLib::FilterTargetBank;
    w.Program().BindTextureRef(kFilterTextureSlot, &target, 0);
}

void Bos02Mesh(cBindWork& w, const cBindRow&)
{
    w.Pair(0, w.Snapshot().uv1);
    if (w.Look() != nullptr) {
        w.LookVectors(1);
        if (float* c54 = w.Mesh(2))
            c54[3] = 0.0f; // no word of its own here
    } else {
        w.Pair(1, w.Snapshot().uv2);
        Set4(w.Mesh(2), 0.0f, 0.0f, 1.0f, 1.0f);
    }
    w.SecondColour(5);
    w.Colour(6);
}

// c52 UV pair 1, c53 nothing, c54 the second colour, c55 the colour.
void Bos00Mesh(cBindWork& w, const cBindRow&)
{
    w.Pair(0, w.Snapshot().uv1);
    w.SecondColour(2);
    w.Colour(3, true);
}

constexpr cBindRow kBosRows[] = {
    {.id = 171, .fog = 44, .scroll = cBindRow::kScroll, .overrideSlot = 0, .mesh = &Bos03Mesh, .post = &Bos03Post},
    {.id = 121, .fog = 45, .light = 48, .scaleA = 43, .scaleB = 44, .mesh = &Bos02Mesh},
    {.id = 118, .fog = 45, .light = 48, .scaleA = 43, .scaleB = 44, .mesh = &Bos02Mesh},
    {.id = 55, .fog = 45, .light = 48, .mesh = &Bos00Mesh},
};

constexpr auto kBosBinders = MakeBinders(kBosRows);

} // namespace

std::span<const cModelShaderBinder> BosBinders()
{
    return kBosBinders;
}
