// An accessory's PostUpdate with eight bone links (it0361) against bare
// ApplyBoneLinks and UpdateMatrices on the same model (goal: at most 1.2x).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "prop/PropClassMakes.h"
#include "prop/item/it0360.h"

#include <benchmark/benchmark.h>

namespace {

// Puts an accessory on a wearer and times its PostUpdate against the two calls that make up the
// floor. ModelWith builds both models from the same base, adding a bone with parent 0 for each id
// given. The cWorn constructor packs and registers the accessory's model, creates both objects,
// then loads, attaches and checks them in that order. The benchmarks run only if it reached its
// last line with the expected link count.
fixtures::WmbImage ModelWith(std::initializer_list<int> extra)
{
    fixtures::WmbModel m = fixtures::MotionTestModel(4);
    for (int id : extra) {
        fixtures::WmbBone b;
        b.id = id;
        b.parent = 0;
        m.bones.push_back(b);
    }
    return fixtures::WriteWmb(m);
}

struct cWorn {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    // The ids in these two lists feed the link count tested at the end of the constructor, so
    // changing one can make both benchmarks skip.
    fixtures::WmbImage body = ModelWith({10, 11, 12, 16, 17, 18, 30, 32});
    fixtures::WmbImage worn = ModelWith({4, 5, 6, 30, 31});
    fixtures::Bytes pack;
    cGameObj* wearer = nullptr;
    it0360* accessory = nullptr;
    // Stays false through every early return; only the constructor's last line can set it.
    bool ready = false;

    cWorn()
    {
        if (!env.ready || FileRegistry::Create(FileRegistry::kStartupEntries) != 1)
            return;
        InstallPropClassMakes();
        pack = fixtures::BuildDat({{"it0361.wmb", "wmb", worn.bytes, false}, {"it0361.wtb", "wtb", bank.bytes, false}});
        FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "it0361.dat");
        GameFlags::ClearWords(0, 8);
        wearer = ObjNew<cGameObj>(&env.heap);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), 0x90361);
        accessory = dynamic_cast<it0360*>(o);
        if (wearer == nullptr || accessory == nullptr)
            return;
        wearer->buildContext = accessory->buildContext = &ObjManager::BuildContext();
        accessory->objId = 0x90361;
        // The || stops at the first failure, so Init runs only after the wearer's model has
        // loaded.
        if (wearer->LoadModel(body.bytes.data(), body.bytes.size(), bank.bytes.data(), bank.bytes.size()) != 1 ||
            accessory->Init() != 1)
            return;
        // The wearer's matrices are computed once, before the attachment uses its bone. The timed
        // loops do not update the wearer again.
        wearer->UpdateMatrices();
        accessory->AttachToBone(wearer, 0);
        // Both loops compose with the wearer's bone.
        accessory->UpdateAttach();
        // Exactly 8 is required, so a run with fewer links is skipped instead of reporting a time
        // for less work.
        ready = accessory->boneLinkCount == 8;
    }
    ~cWorn()
    {
        // The accessory goes before the wearer it is attached to. Either may be null after an
        // early return, hence the separate tests.
        if (accessory != nullptr)
            accessory->Destroy(true);
        if (wearer != nullptr)
            wearer->Destroy(true);
        FileRegistry::Destroy();
    }
};

void BM_AccessoryPostUpdate(benchmark::State& state)
{
    cWorn w;
    if (!w.ready) {
        state.SkipWithError("no accessory");
        return;
    }
    for (auto _ : state)
        w.accessory->PostUpdate();
}
BENCHMARK(BM_AccessoryPostUpdate);

void BM_BareLinksAndMatrices(benchmark::State& state)
{
    cWorn w;
    if (!w.ready) {
        state.SkipWithError("no accessory");
        return;
    }
    for (auto _ : state) {
        w.accessory->UpdateMatrices();
        w.accessory->ApplyBoneLinks(0);
    }
}
BENCHMARK(BM_BareLinksAndMatrices);

} // namespace
