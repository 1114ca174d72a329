/*
 * Gives model-only props the few settings that differ between them, chosen by object id instead of
 * by subclass. Init loads the model, applies those settings and builds the first matrices;
 * PostUpdate repeats matrices and expression. Event begin and end are passed on to the class's
 * hook row.
 */
#include "prop/scene/cScenePropObj.h"

#include "model/cModelMesh.h"
#include "prop/scene/SceneEventHooks.h"

#include <algorithm>
#include <array>

namespace {

// Ids are this base plus the number in the name, so es1003 is 0xb1003.
constexpr std::uint32_t kEs = 0xb0000;

// The search is linear, so order is free. The size must match the entries: a larger one would
// leave zeros that match id 0.
constexpr std::array<std::uint32_t, 19> kLayer7 = {
    kEs + 0x0004, kEs + 0x0007, kEs + 0x0009, kEs + 0x0017, kEs + 0x0054, kEs + 0x0055, kEs + 0x0059,
    kEs + 0x007e, kEs + 0x0091, kEs + 0x0101, kEs + 0x0102, kEs + 0x0103, kEs + 0x0104, kEs + 0x0129,
    kEs + 0x0142, kEs + 0x0143, kEs + 0x0144, kEs + 0x0148, kEs + 0x1003};
constexpr std::array<std::uint32_t, 8> kLayer14 = {kEs + 0x0013, kEs + 0x0014, kEs + 0x0015, kEs + 0x0018,
                                                   kEs + 0x001d, kEs + 0x0119, kEs + 0x011a, kEs + 0x011b};

template <std::size_t N>
bool In(const std::array<std::uint32_t, N>& ids, std::uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

int cScenePropObj::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    SetupById(*this);
    UpdateMatrices();
    return 1;
}

void cScenePropObj::SetupById(cGameObj& o)
{
    const std::uint32_t id = o.objId;
    if (id == kEs + 0x004f)
        o.SetMeshFlag10(1);
    if (id == kEs + 0x005f)
        o.SetBatchValue(1);
    // The tests are independent, so one id may take several settings: 0xb1003 gets draw layer 7
    // here and time channel 1 further down.
    if (In(kLayer7, id))
        o.SetDrawLayer(7);
    if (In(kLayer14, id)) {
        o.SetDrawLayer(14);
        o.SetLayer14Word(1);
    }
    if (id == kEs + 0x0716)
        if (cModelMesh* mesh = o.GetMesh(8)) {
            // Applies to mesh 8 alone, and a model without it is left unchanged.
            mesh->SetFlags(0x40, 0);
            mesh->SetBlendMode(1);
        }
    if (id == kEs + 0x0087 || id == kEs + 0x1003)
        o.timeScale = o.timeScaleHandle.SetChannel(1);
    if (id == kEs + 0x009e)
        o.timeScale = o.timeScaleHandle.SetChannel(3);
    if (id == kEs + 0x0160)
        o.SetBatchValue(1);
    if (id == kEs + 0x0726)
        for (int m : {1, 2, 3})
            if (cModelMesh* mesh = o.GetMesh(m))
                mesh->SetBatchValue(1);
}

void cScenePropObj::PostUpdate()
{
    UpdateMatrices();
    expression.Update();
}

void cScenePropObj::OnEventBegin(int mode)
{
    SceneEventHooks::OnBegin(*this, mode);
}

void cScenePropObj::OnEventEnd(int mode)
{
    SceneEventHooks::OnEnd(*this, mode);
}
