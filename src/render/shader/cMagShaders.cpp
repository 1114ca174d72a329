// The Mag family: material registers taken from the look override; the
// rigid variants also get a point in view space and the first light, and
// Mag03 samples the screen-sized target at s13.

#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cBindWork.h"
#include "render/shader/cTextureBindShader.h"

namespace {

// c58 UV pair 1, c59 the second colour, c60 the colour; switch on: c61.xy = words 20, 21.
void MagMesh(cBindWork& w, const cBindRow&)
{
    w.Pair(0, w.Snapshot().uv1);
    w.SecondColour(1);
    w.Colour(2);
    if (w.Look() != nullptr)
        w.WordPair(3, 20);
}

// Mag03 adds c62 = its members, x the override's word 10 while the switch is on.
void Mag03Mesh(cBindWork& w, const cBindRow& row)
{
    MagMesh(w, row);
    Set4(w.Mesh(4), w.Look() != nullptr ? w.Word(10) : row.members[0], row.members[1], row.members[2], 0.0f);
}

void Mag03Post(cBindWork&, const cBindRow&)
{
    BindScreenTargetAt13();
}

constexpr cBindRow kMag = {.fog = 52,
                           .scroll = cBindRow::kScroll,
                           .patches = {{42, 0, 15},
                                       {43, 0, 12},
                                       {43, 1, 13},
                                       {45, 0, 16},
                                       {46, 0, 23, 1},
                                       {47, 0, 28, 1},
                                       {48, 0, 29},
                                       {48, 1, 29},
                                       {48, 2, 29}},
                           .mesh = &MagMesh};

constexpr cBindRow Row(std::int32_t id, bool rigid)
{
    cBindRow r = kMag;
    r.id = id;
    if (rigid) {
        r.light = 56;
        r.point = 50;
    }
    return r;
}

constexpr cBindRow Mag03()
{
    cBindRow r = Row(168, false);
    r.mesh = &Mag03Mesh;
    r.post = &Mag03Post;
    r.members[0] = r.members[1] = r.members[2] = 1.0f;
    return r;
}

constexpr cBindRow kMagRows[] = {Row(69, true), Row(70, false), Row(81, true), Row(82, false), Mag03()};

constexpr auto kMagBinders = MakeBinders(kMagRows);

} // namespace

std::span<const cModelShaderBinder> MagBinders()
{
    return kMagBinders;
}
