/*
 * Slides two leaves through three actions: closed, opening and open. Init records the bones' rest
 * translations, and PlaceLeaves works from those each time, so offsets never add up from frame to
 * frame. The closed and open actions place the leaves once and then idle on step.
 */
#include "gimmick/gm00/gm0032.h"

#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"

#include <cmath>
#include <numbers>

namespace {

using GateActions = ObjActionTable<gm0032, gm0032::kActionCount>;
constexpr int kGateChannel = 3;

} // namespace

int gm0032::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kGateChannel);
    for (int b = 0; b < 2; ++b)
        if (const cModelNode* bone = GetBone(b))
            rest[b] = bone->translation;
    UpdateMatrices();
    return 1;
}

void gm0032::Update()
{
    static constexpr GateActions::Handler kTable[kActionCount] = {&gm0032::ActClosed, &gm0032::ActOpening,
                                                                  &gm0032::ActOpen};
    timeScale = timeScaleHandle.GetScale();
    GateActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm0032::PostUpdate()
{
    if (!GameFlags::Test(6, kMatricesPaused))
        UpdateMatrices();
}

void gm0032::PlaceLeaves(float dx)
{
    // The leaves keep their rest height and depth.
    const float sign[2] = {1.0f, -1.0f};
    for (int b = 0; b < 2; ++b) {
        if (cModelNode* bone = GetBone(b)) {
            bone->translation = rest[b];
            bone->translation.x = rest[b].x + sign[b] * dx;
        }
    }
}

void gm0032::ActClosed()
{
    if (step != 0)
        return;
    PlaceLeaves(0.0f);
    step = 1;
}

void gm0032::ActOpening()
{
    if (step == 0) {
        PlaceLeaves(0.0f);
        stopwatch = 0.0f;
        step = 1;
    }
    // Half a cosine wave eases both ends. kEase is 1/40, so stopwatch 0 gives 0, 20 gives half the
    // slide, 1.3, and 40 would give the full 2.6.
    const float e = (1.0f - (std::cos(stopwatch * kEase * std::numbers::pi_v<float>) + 1.0f) * 0.5f) * kSlide;
    PlaceLeaves(e);
    stopwatch += timeScale;
    // The leaves were placed before the stopwatch advanced, at about 2.596 for a stopwatch of 39,
    // so ActOpen sets the exact end position.
    if (stopwatch >= kOpenFrames)
        SetAction(kModeNormal, kActionOpen, 0, 0);
}

void gm0032::ActOpen()
{
    if (step != 0)
        return;
    PlaceLeaves(kSlide);
    step = 1;
}
