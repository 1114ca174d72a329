// Eight of em1000's attack props in flight (motion, five volumes from
// sequence windows, the bone fade pairs) against the same eight
// cModel::UpdateMatrices calls plus their cAtHit::SetSphere calls (goal: at
// most 1.5x).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "hit/cAtHit.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "prop/PropClassMakes.h"
#include "prop/paired/et0078.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace double_attack_bench {

constexpr int kProps = 8;
constexpr int kFrames = 600;

struct cVolley {
    model_test::cModelEnvironment env;
    // Owns the bytes whose address goes to FileRegistry::Add. As a member it is freed only after
    // the destructor's body, and so after FileRegistry::Destroy.
    std::vector<fixtures::Bytes> packs;
    et0079* props[kProps] = {};
    bool ready = false;

    cVolley()
    {
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        if (!env.ready || scene->Create(16 << 20, Hw::GetRootHeap()) != 1 ||
            FileRegistry::Create(FileRegistry::kStartupEntries) != 1)
            return;
        InstallPropClassMakes();
        std::vector<fixtures::cPairedWindow> windows;
        // Every window runs from 0 to kFrames, the motion's whole length, and they differ only in
        // their last value, which counts up from 1.
        for (int w = 0; w < et0079::kMaxVolumes / 2; ++w)
            windows.push_back({0.0f, static_cast<float>(kFrames), 0, w + 1});
        const std::vector<fixtures::DatMember> own = {
            {"et0079_000.mot", "mot", fixtures::PairedPropMotion(kFrames, {109, 110, 111, 112}, 1.0f)},
            {"et0079_000_0.seq", "seq", fixtures::PairedPropSequence(windows)},
        };
        packs.push_back(fixtures::PairedPropPack("et0079", 10, fixtures::kPairedPropBones, false, own));
        if (FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), "et0079.dat") != 1)
            return;
        // A reference to the array slot, so the cast below fills props itself. After an early
        // return the slots not reached are still null, which the destructor relies on.
        for (et0079*& p : props) {
            cObj* o = ObjFactoryCreate(ObjManager::Heap(), et0079::kId);
            if (o == nullptr)
                return;
            // The id and build context are set before Init runs on the object.
            o->objId = et0079::kId;
            o->buildContext = &ObjManager::BuildContext();
            // Stored before Init is tried, so a prop whose Init fails is still released and
            // destroyed by the destructor.
            p = dynamic_cast<et0079*>(o);
            if (p == nullptr || o->Init() == 0)
                return;
            p->timeScale = 1.0f;
        }
        ready = true;
    }
    ~cVolley()
    {
        // The props go first, while the registry and the scene heap set up in the constructor
        // still exist.
        for (et0079* p : props)
            if (p != nullptr) {
                p->Release();
                p->Destroy(true);
            }
        FileRegistry::Destroy();
        static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene))->Destroy();
    }
    // Neither the lookup nor the cast is checked: i must name an existing cAtHit member of p.
    cAtHit& Volume(et0079& p, int i) { return *static_cast<cAtHit*>(p.Member(ObjMem::AtHit, i)); }
};

void BM_DoubleAttackProps(benchmark::State& state)
{
    cVolley g;
    if (!g.ready) {
        state.SkipWithError("no props");
        return;
    }
    for (auto _ : state)
        for (et0079* p : g.props) {
            // Puts a prop that has reached step 2 back to 0, so each Update starts below step 2
            // however many iterations the library runs.
            if (p->step >= 2)
                p->step = 0;
            p->Update();
            p->PostUpdate();
        }
}
BENCHMARK(BM_DoubleAttackProps);

void BM_DoubleAttackPropsBaseline(benchmark::State& state)
{
    cVolley g;
    if (!g.ready) {
        state.SkipWithError("no props");
        return;
    }
    const D3DXVECTOR4 at(0.0f, 1.0f, 0.0f, 1.0f);
    for (auto _ : state)
        for (et0079* p : g.props) {
            p->UpdateMatrices();
            // With eight props this makes 8 UpdateMatrices and 40 SetSphere calls an iteration.
            // Neither benchmark sets an item count, so compare their times per iteration, each
            // covering all eight props.
            for (int i = 0; i < 5; ++i)
                g.Volume(*p, i).SetSphere(0, &p->hitOwner, at, 1.0f);
        }
}
BENCHMARK(BM_DoubleAttackPropsBaseline);

} // namespace double_attack_bench
