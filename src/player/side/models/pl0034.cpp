// pl0034: its pack's model, expressions and cloths, the mesh words of
// cut-scene 29 and the palettes of the cut-scenes 29 and 226.

#include "player/side/models/pl0034.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "player/side/SidePackFiles.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kCutScene = 0x40000000u;
constexpr float kClothWeight = 0.5f;
constexpr std::uint32_t kFlag40 = 0x40u, kEventTag = 0x800000u;

bool CutScenePlaying() { return GameFlags::Test(kAppWord, kCutScene); }

} // namespace

cCloth* pl0034::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

// pl0034::Init. Out: the model, the pack's first expression file, the
// cloth files found (cloth 0 with its clh and clw); 0 without the model.
int pl0034::Init()
{
    if (!SidePackFiles::LoadModelWithExpressions(*this, "pl0034"))
        return 0;
    for (int k = 0; k < kCloths; ++k) {
        if (const cSidePackFile clp = SidePackFiles::FindCloth("pl0034", "pl0034", 0, k, "clp"); clp.Found())
            Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
        if (k != 0)
            continue;
        if (const cSidePackFile clh = SidePackFiles::FindCloth("pl0034", "pl0034", 0, 0, "clh"); clh.Found())
            Cloth(0)->LoadClh(clh.data, clh.size, this);
        if (const cSidePackFile clw = SidePackFiles::FindCloth("pl0034", "pl0034", 0, 0, "clw"); clw.Found())
            Cloth(0)->LoadClw(clw.data, clw.size, this);
    }
    return 1;
}

void pl0034::ApplyEventWords(bool playing, int event, int cut)
{
    if (!playing || event != kWordEvent)
        return;
    const bool on = cut == 32 || cut == 34;
    SetMeshFlag2000(on ? 1 : 0);
    SetMeshWord84(on ? kEventWord : 0);
}

// pl0034::PostUpdate: the mesh words, the matrices, then the expressions
// (the controller's record walk: a bone's records run together, animated
// bones are skipped, written bones rebuilt with their children).
void pl0034::PostUpdate()
{
    const bool playing = CutScenePlaying();
    ApplyEventWords(playing, playing ? GetCurrentEventNumber() : 0, playing ? GetCurrentEventRoot() : 0);
    UpdateMatrices();
    expression.Update();
}

void pl0034::UpdateCloth()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(timeScale);
}

void pl0034::BeginEvent(int kind, bool playing, int event)
{
    if (kind == 1)
        return;
    for (int n = kBatchFirst; n <= kBatchLast; ++n)
        if (cModelMesh* m = GetMesh(n))
            m->SetBatchValue(1);
    if (!playing || std::find(std::begin(kPaletteEvents), std::end(kPaletteEvents), event) == std::end(kPaletteEvents))
        return;
    SidePackFiles::BuildEventPalettes(*this, 0, kPaletteMeshes);
    if (cModelMesh* m = GetMesh(kAccentMesh)) {
        m->SetFlags(kFlag40, 0);
        m->SetFlags(kEventTag, 1);
    }
}

void pl0034::OnEventBegin(int kind)
{
    const bool playing = CutScenePlaying();
    BeginEvent(kind, playing, playing ? GetCurrentEventNumber() : 0);
}

void pl0034::OnEventEnd(int kind)
{
    SidePackFiles::ReleaseEventPalettes(*this, 0, kPaletteMeshes);
    if (kind == 1)
        return;
    if (cModelMesh* m = GetMesh(kAccentMesh)) {
        m->SetFlags(kFlag40, 1);
        m->SetFlags(kEventTag, 0);
    }
}
