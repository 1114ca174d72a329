// The Pls family: the player character's skinned variants. Most scale two
// material values by the snapshot's float pair and take a light that follows
// the camera; Pls06 carries a long per-mesh block of fixed values.

#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cBindWork.h"

namespace {

constexpr float kUv3Scale = 500.0f;
constexpr float kPls09ScaleX = 5.0f;
constexpr float kPls09ScaleY = -5.0f;
constexpr float kPls09W = 10000.0f;
// The Pls06 block's values K0..K6.
constexpr float kPls06K[7] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f};

void Pls09Extras(cBindWork& w, const cBindRow&)
{
    const cMeshSnapshot& s = w.Snapshot();
    float* c42 = w.Reg(42);
    float* c43 = w.Reg(43);
    float* c46 = w.Reg(46);
    if (c42 == nullptr || c43 == nullptr || c46 == nullptr)
        return;
    if (s.uv2[0] > 0.0f) {
        c46[0] *= s.uv2[0];
        for (int k = 0; k < 3; ++k)
            c42[k] *= s.uv2[1];
        c43[0] += s.uv3[0] * kUv3Scale;
        c43[1] += s.uv3[1] * kUv3Scale;
    }
    c43[0] *= kPls09ScaleX;
    c43[1] *= kPls09ScaleY;
    c43[3] = kPls09W;
}

// The common vectors, then (K0, K1, K2), (K3), (K4), (K5, K6).
void Pls06Mesh(cBindWork& w, const cBindRow&)
{
    w.CommonMesh(0);
    Set4(w.Mesh(3), kPls06K[0], kPls06K[1], kPls06K[2], 0.0f);
    w.MeshX(4, kPls06K[3]);
    w.MeshX(5, kPls06K[4]);
    Set4(w.Mesh(6), kPls06K[5], kPls06K[6], 0.0f, 0.0f);
}

// Pls03 to Pls06: c43.x / c44.x scaled, fog c45, both lights from c48.
constexpr cBindRow Lit(std::int32_t id, bool longBlock)
{
    cBindRow r = {.id = id, .fog = 45, .light = 48, .scaleA = 43, .scaleB = 44};
    if (longBlock)
        r.mesh = &Pls06Mesh;
    return r;
}

// Pls01 and Pls07: fog c46, camera light c49, light 0 at c51; scaled c40.x / c44.x.
constexpr cBindRow CameraLit(std::int32_t id, bool scaled)
{
    cBindRow r = {.id = id, .fog = 46, .light = 51, .lightCount = 1, .cameraLight = 49};
    if (scaled) {
        r.scaleA = 40;
        r.scaleB = 44;
    }
    return r;
}

constexpr cBindRow Pls05(std::int32_t id)
{
    return {.id = id, .fog = 50, .light = 53, .cameraLight = 45, .scaleA = 43, .scaleB = 48};
}

constexpr cBindRow Unlit(std::int32_t id)
{
    return {.id = id, .fog = 44, .scroll = cBindRow::kScroll, .overrideSlot = 0};
}

constexpr cBindRow kPlsRows[] = {
    {.id = 151, .fog = 49, .light = 52, .scaleA = 40, .scaleB = 47, .extras = &Pls09Extras},
    Unlit(149),
    CameraLit(148, true),
    Lit(135, true),
    Pls05(179),
    Pls05(127),
    Lit(114, false),
    Lit(178, false),
    Lit(110, false),
    Unlit(88),
    CameraLit(113, false),
    CameraLit(132, true),
    CameraLit(68, true),
    {.id = 67, .fog = 51, .light = 56, .lightCount = 1, .cameraLight = 54, .scaleA = 43, .scaleB = 47},
    CameraLit(188, true),
    Pls05(187),
    CameraLit(186, false),
    CameraLit(185, false),
    Lit(184, true),
    CameraLit(182, false),
    Lit(181, true),
};

constexpr auto kPlsBinders = MakeBinders(kPlsRows);

} // namespace

std::span<const cModelShaderBinder> PlsBinders()
{
    return kPlsBinders;
}
