// The Tmp family: one variant with five textures and a long per-mesh block
// that carries the look override.

#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cBindWork.h"

namespace {

// c52 UV pair 1; c53 UV pair 2 or the look override's vectors to c56; c57
// the second colour; c58 the colour.
void TmpMesh(cBindWork& w, const cBindRow&)
{
    w.Pair(0, w.Snapshot().uv1);
    if (w.Look() != nullptr)
        w.LookVectors(1);
    else
        w.Pair(1, w.Snapshot().uv2);
    w.SecondColour(5);
    w.Colour(6);
}

constexpr cBindRow kTmpRows[] = {
    {.id = 80, .fog = 45, .light = 48, .mesh = &TmpMesh},
};

constexpr auto kTmpBinders = MakeBinders(kTmpRows);

} // namespace

std::span<const cModelShaderBinder> TmpBinders()
{
    return kTmpBinders;
}
