// et0068's frame (its motion, two cloths, seven et0069 parts on its bones,
// 14 fade pairs) against its two cCloth::Simulate and eight
// cModel::UpdateMatrices calls (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "hw/memory/HwHeapLayout.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "model/cCloth.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/PropClassMakes.h"
#include "prop/paired/et0068.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr int kChains = 4, kLinks = 4;

struct cFinale {
    model_test::cModelEnvironment env;
    std::vector<fixtures::Bytes> packs;
    et0068* prop = nullptr;
    et0069* parts[et0068::kParts] = {};
    bool ready = false;

    // Returns an object that has passed Init, or null with nothing left for the caller to free.
    // The id, variant and build context are set before Init.
    template <class T>
    T* Make(std::uint32_t id, int variant)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->variant = variant;
        o->buildContext = &ObjManager::BuildContext();
        T* t = dynamic_cast<T*>(o);
        if (t == nullptr || o->Init() == 0) {
            // Destroyed through o, since t is null when the cast is what failed.
            o->Destroy(true);
            return nullptr;
        }
        return t;
    }
    bool Add(fixtures::Bytes pack, const char* name)
    {
        // From here on pack is moved from, so the registration reads the stored element instead.
        packs.push_back(std::move(pack));
        return FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), name) == 1;
    }

    cFinale()
    {
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        if (!env.ready || scene->Create(16 << 20, Hw::GetRootHeap()) != 1 ||
            FileRegistry::Create(FileRegistry::kStartupEntries) != 1)
            return;
        InstallPropClassMakes();
        std::vector<fixtures::DatMember> own =
            fixtures::PartnerMembers("et0068", kFrames, {500, 501, 502});
        // Cloth c gets the pair "et0068_0_c.clp" and "et0068_0_c.clh". The last ChainCloth
        // argument is 1 for cloth 0 and 17 for cloth 1; its step of 16 equals kChains * kLinks but
        // is written out, so it does not follow a change to them.
        for (int c = 0; c < et0068::kCloths; ++c) {
            const std::string n = "et0068_0_" + std::to_string(c);
            own.push_back({n + ".clp", "clp", fixtures::WriteClp(fixtures::ChainCloth(kChains, kLinks, 1 + c * 16))});
            own.push_back({n + ".clh", "clh", fixtures::WriteClh({fixtures::ClhSphere{}})});
        }
        if (!Add(fixtures::PairedPropPack("et0068", 14, 503, false, own), "et0068.dat") ||
            !Add(fixtures::PairedPropPack("et0069", 1, 4, false, fixtures::PartnerMembers("et0069", kFrames)),
                 "et0069.dat"))
            return;
        // The prop has to exist before the parts, which are attached to its bones below.
        prop = Make<et0068>(et0068::kId, 0);
        if (prop == nullptr)
            return;
        prop->timeScale = 1.0f;
        for (int k = 0; k < et0068::kParts; ++k) {
            // The part's index is also its variant, and it picks the bone through PartBone(k).
            parts[k] = Make<et0069>(et0069::kId, k);
            if (parts[k] == nullptr)
                return;
            parts[k]->AttachToBone(prop, et0068::PartBone(k));
            // The link is made from both ends, part to bone and prop to part, and for all parts
            // before Activate is called.
            prop->parts[k].Set(parts[k]);
        }
        prop->Activate();
        // A prop without a first cloth, or with one that has no points, counts as not ready, so
        // the frame is not timed with that cloth empty.
        ready = prop->Cloth(0) != nullptr && prop->Cloth(0)->GetPointCount() > 0;
    }
    ~cFinale()
    {
        // Parts are taken down before the prop they hang on, and both before the registry and the
        // scene heap. Null checks cover a constructor that returned halfway.
        for (et0069* p : parts)
            if (p != nullptr) {
                p->Release();
                p->Destroy(true);
            }
        if (prop != nullptr) {
            prop->Release();
            prop->Destroy(true);
        }
        FileRegistry::Destroy();
        static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene))->Destroy();
    }
};

void BM_Et0068Frame(benchmark::State& state)
{
    cFinale g;
    if (!g.ready) {
        state.SkipWithError("no prop");
        return;
    }
    for (auto _ : state) {
        // Starts the prop over once it reaches step 5, so a long run keeps repeating the steps
        // below that.
        if (g.prop->step >= 5)
            g.prop->step = 0;
        // The prop goes ahead of its parts in both passes, and no PostUpdate runs until every
        // Update is done. Simulate comes last, after the frame's updates.
        g.prop->Update();
        for (et0069* p : g.parts)
            p->Update();
        g.prop->PostUpdate();
        for (et0069* p : g.parts)
            p->PostUpdate();
        g.prop->Simulate();
    }
}
BENCHMARK(BM_Et0068Frame);

void BM_Et0068Baseline(benchmark::State& state)
{
    cFinale g;
    if (!g.ready) {
        state.SkipWithError("no prop");
        return;
    }
    for (auto _ : state) {
        // One call for the prop and one for each part make the eight matrix updates; the two
        // cloths are then simulated directly, without the prop's own Simulate.
        g.prop->UpdateMatrices();
        for (et0069* p : g.parts)
            p->UpdateMatrices();
        g.prop->Cloth(0)->Simulate(1.0f);
        g.prop->Cloth(1)->Simulate(1.0f);
    }
}
BENCHMARK(BM_Et0068Baseline);

} // namespace
