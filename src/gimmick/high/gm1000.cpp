/*
 * Loads up to six cloth sets from the object's pack and simulates a chosen part of them. Commands
 * and MapWords callers write two words kept in the live object, and MovingSets and UpdateCloth
 * read them to choose the model and its sets. Init notes in clothLoaded which sets loaded, and
 * only those are simulated. The skip command bypasses the words and calls the function installed
 * with SetSkipHook.
 */
#include "gimmick/high/gm1000.h"

#include "gimmick/high/HighCostume.h"
#include "model/cCloth.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdio>

namespace {

// Lets MapWords return a reference even with no live object. Values written here are not carried
// over to an object created later, whose Init resets its own words.
gm1000::cMapWords gSpareWords;
gm1000::CommandHook gSkipHook = nullptr;

using ClothActions = ObjActionTable<gm1000, 1, eActionGuard::kReset>;

gm1000* LiveMarker()
{
    return dynamic_cast<gm1000*>(ObjManager::FindByIdIndex(gm1000::kId, 0));
}

// A file of the own pack; null and size 0 when absent.
const void* PackFile(cObj& o, const char* name, std::uint32_t* size)
{
    *size = 0;
    return o.ownPack.FindByName(name, size);
}

} // namespace

gm1000::cMapWords& gm1000::MapWords()
{
    gm1000* m = LiveMarker();
    return m != nullptr ? m->words : gSpareWords;
}

void gm1000::SetSkipHook(CommandHook hook)
{
    gSkipHook = hook;
}

void gm1000::RoomEndCurrentScene()
{
    if (gSkipHook != nullptr)
        gSkipHook();
}

// Being static, it acts on the first live object, not on the one whose SetSwitch was called.
// Numbers other than 0, 1 and kSkipCommand are ignored.
void gm1000::Command(int command)
{
    if (command == 0 || command == 1)
        MapWords().first = command;
    else if (command == kSkipCommand)
        RoomEndCurrentScene();
}

int gm1000::MeshOfCostume(int costume)
{
    return CostumeModeOf(costume) == 0 ? 0 : CostumeModeOf(costume) == 2 ? 2 : 1;
}

cCloth* gm1000::Cloth(int model, int set) const
{
    if (model < 0 || model >= kModels || set < 0 || set >= kSets)
        return nullptr;
    // The cloths lie in one row, model by model: model 1, set 2 is 1 * 3 + 2 = 5. clothLoaded uses
    // the same index, so the two must change together.
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, model * kSets + set));
}

int gm1000::Init()
{
    if (InitModel() == 0)
        return 0;
    // Its collision file is loaded switched off.
    colMesh = CreateCollisionFromPack(0, -1, 1);
    SetHitMesh(colMesh);
    DisableCollision();
    MeshOff();
    SetMeshFlag10(1);
    // All three are hidden first, so that only the costume's mesh is left showing.
    for (int i = 0; i < kSets; ++i)
        HideMesh(i);
    ShowMesh(MeshOfCostume(gGameProgress.variant));
    char name[32];
    for (int m = 0; m < kModels; ++m) {
        std::snprintf(name, sizeof name, "gm1000_%d_0.clh", m);
        std::uint32_t clhSize = 0;
        // One clh file serves all three sets of a model, so it is read once, outside the inner
        // loop.
        const void* clh = PackFile(*this, name, &clhSize);
        for (int k = 0; k < kSets; ++k) {
            cCloth* c = Cloth(m, k);
            if (c == nullptr)
                continue;
            std::snprintf(name, sizeof name, "gm1000_%d_%d.clp", m, k);
            std::uint32_t size = 0;
            const void* clp = PackFile(*this, name, &size);
            // Only the clp file is required. Without it the set is skipped and its clothLoaded
            // entry stays 0; a missing clh or clw does not stop the set from moving.
            if (clp == nullptr || c->LoadClp(clp, size, this, this, kClothWeight) == 0)
                continue;
            clothLoaded[m * kSets + k] = 1;
            if (clh != nullptr)
                c->LoadClh(clh, clhSize, this);
            // Model 1's sets share one wind file.
            std::snprintf(name, sizeof name, "gm1000_%d_%d.clw", m, m == 0 ? k : 0);
            if (const void* clw = PackFile(*this, name, &size))
                c->LoadClw(clw, size, this);
        }
    }
    words = cMapWords{};
    return 1;
}

std::uint32_t gm1000::MovingSets() const
{
    if (words.first == 1)
        return 0x7u;
    if (words.second != 0)
        return 0x7u;
    // The mode is used as a bit number: mode 2 gives 1 << 2 = 4, which is set 2 alone.
    return 1u << PlayerCostumeMode();
}

void gm1000::UpdateCloth()
{
    const int model = words.first == 1 ? 1 : 0;
    const std::uint32_t sets = MovingSets();
    // clothLoaded is set only after Cloth returned a pointer, so this test is also the null check
    // for the call below.
    for (int k = 0; k < kSets; ++k)
        if ((sets & (1u << k)) != 0 && clothLoaded[model * kSets + k] != 0)
            Cloth(model, k)->Simulate(timeScale);
}

void gm1000::ExecIdle()
{
    if (step == 0) {
        startWord = 0;
        step = 1;
    }
}

void gm1000::Update()
{
    static constexpr ClothActions::Handler kTable[1] = {&gm1000::ExecIdle};
    timeScale = timeScaleHandle.GetScale();
    ClothActions::RunEntry(*this, kTable);
}

void gm1000::PostUpdate()
{
    UpdateMatrices();
    expression.Update();
}
