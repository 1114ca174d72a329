// A paired prop's frame in a hold step (the release test, the time scale,
// the hold speed from the player's words, the motion, the matrices and 8
// bone-driven meshes) against cModel::UpdateMatrices of the same model
// (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "model/MotFile.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/PropClassMakes.h"
#include "prop/paired/et0064.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times one prop driven by a stand-alone frame and, separately, the matrix update of an
// identically built prop. The cHold fixture registers a generated pack, swaps cHoldProp into the
// class table, and lets the object factory build it, so the timed calls reach the overrides below.
// Each benchmark makes its own fixture outside the timed loop and skips with an error when ready
// is false.
constexpr int kPairs = 8;
// Row i pairs i with 40 + i, so row 3 is {3, 43}. The second numbers are the ids cHold::mot is
// generated for; change both together.
constexpr FigureOps::BoneDrivenMesh kTable[kPairs] = {{0, 40}, {1, 41}, {2, 42}, {3, 43},
                                                      {4, 44}, {5, 45}, {6, 46}, {7, 47}};

// A prop whose frame is the mechanism's hold step.
class cHoldProp : public et0064 {
public:
    using et0064::et0064;
    void Update() override
    {
        ReadTimeScale();
        // There is no return here, so the frame that writes step 4 still does the remaining work.
        if (HoldReleased())
            step = 4;
        CoupleHoldSpeed();
        motion.Update();
    }
    void PostUpdate() override
    {
        UpdateMatrices();
        UpdateBoneFade(kTable, kPairs);
    }
};

struct cHold {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack = fixtures::PairedPropPack("et0064", kPairs);
    fixtures::Bytes mot = fixtures::PairedPropMotion(600, {40, 41, 42, 43, 44, 45, 46, 47}, 1.0f);
    cPairedPropWords words;
    cHoldProp* prop = nullptr;
    // Members initialise in declaration order, so env and pack already exist here. The && chain
    // registers the pack only once Create has returned 1.
    bool ready = env.ready && FileRegistry::Create(FileRegistry::kStartupEntries) == 1 &&
                 FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "et0064.dat") == 1;

    cHold()
    {
        InstallPropClassMakes();
        ObjClassSetMake(ObjClasses::et0064, ObjClassMakeAs<cHoldProp>);
        cObj* o = ready ? ObjFactoryCreate(ObjManager::Heap(), et0064::kId) : nullptr;
        if (o != nullptr) {
            o->objId = et0064::kId;
            o->buildContext = &ObjManager::BuildContext();
        }
        // dynamic_cast of null gives null, so a failed creation also ends with ready false.
        prop = dynamic_cast<cHoldProp*>(o);
        ready = prop != nullptr && prop->LoadPack() == 1;
        if (!ready)
            return;
        prop->motion.Play(MotFile::Make(mot.data(), mot.size()), 0.0f, 0.0f, 1.0f, 0x40, 0);
        prop->motion.SetLoop();
        words.PairedActionActive = 1;
        SetPairedPropWords(&words);
    }
    ~cHold()
    {
        // The words are a member whose address was handed out, so the pointer is cleared before
        // they go.
        SetPairedPropWords(nullptr);
        if (prop != nullptr) {
            prop->Release();
            prop->Destroy(true);
        }
        // Installs the makes again because the constructor replaced one with cHoldProp's.
        InstallPropClassMakes();
        FileRegistry::Destroy();
    }
};

void BM_PairedPropHoldFrame(benchmark::State& state)
{
    cHold g;
    if (!g.ready) {
        state.SkipWithError("no prop");
        return;
    }
    for (auto _ : state) {
        g.prop->Update();
        g.prop->PostUpdate();
    }
}
BENCHMARK(BM_PairedPropHoldFrame);

void BM_BareUpdateMatrices(benchmark::State& state)
{
    cHold g;
    if (!g.ready) {
        state.SkipWithError("no prop");
        return;
    }
    for (auto _ : state)
        g.prop->UpdateMatrices();
}
BENCHMARK(BM_BareUpdateMatrices);

} // namespace
