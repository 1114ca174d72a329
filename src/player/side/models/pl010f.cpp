// pl010f: its pack's model, expressions and cloth, the cloth's reset when a
// cut-scene hides it and the palettes of the cut-scenes 19 and 48.

#include "player/side/models/pl010f.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "player/side/SidePackFiles.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kCutScene = 0x40000000u;
constexpr float kClothWeight = 0.5f;
constexpr int kTimeChannel = 3;
constexpr int kDrawLayer = 7;

} // namespace

cCloth* pl010f::Cloth() const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
}

// pl010f::Init. Out: the model, the pack's first expression file, the
// cloth and its spheres, time channel 3, draw layer 7; 0 without the model.
int pl010f::Init()
{
    if (!SidePackFiles::LoadModelWithExpressions(*this, "pl010f"))
        return 0;
    if (const cSidePackFile clp = SidePackFiles::FindCloth("pl010f", "pl010f", 0, 0, "clp"); clp.Found())
        Cloth()->LoadClp(clp.data, clp.size, this, this, kClothWeight);
    if (const cSidePackFile clh = SidePackFiles::FindCloth("pl010f", "pl010f", 0, 0, "clh"); clh.Found())
        Cloth()->LoadClh(clh.data, clh.size, this);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateDirtyBones();
    cGameObj::SetMeshFlag10(1);
    SetDrawLayer(kDrawLayer);
    return 1;
}

void pl010f::PostUpdate()
{
    timeScale = timeScaleHandle.GetScale();
    UpdateDirtyBones();
    expression.Update();
}

void pl010f::UpdateCloth()
{
    Cloth()->Simulate(timeScale);
}

void pl010f::EventHide()
{
    Cloth()->resetRequest = 1;
}

void pl010f::BeginEvent(bool playing, int event)
{
    if (!playing || std::find(std::begin(kPaletteEvents), std::end(kPaletteEvents), event) == std::end(kPaletteEvents))
        return;
    SidePackFiles::BuildEventPalettes(*this, 0, kPaletteMeshes);
}

void pl010f::OnEventBegin(int kind)
{
    static_cast<void>(kind);
    const bool playing = GameFlags::Test(kAppWord, kCutScene);
    BeginEvent(playing, playing ? GetCurrentEventNumber() : 0);
}

void pl010f::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    SidePackFiles::ReleaseEventPalettes(*this, 0, kPaletteMeshes);
}
