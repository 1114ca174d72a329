// A frame of the flying body gm01d0 circling (action 3, twenty attack
// volumes from ten windows; no parts, cloth excluded) beside its model's
// UpdateMatrices (goal: at most 3x and under 50 us).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hw/memory/HwHeap.h"
#include "model/MotFile.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kFrames = 600;

fixtures::Bytes BodyPack()
{
    fixtures::MotSpec mot;
    mot.frameCount = kFrames;
    for (int c = 0; c < 3; ++c)
        mot.curves.push_back(fixtures::MotFloatCurve(1, c, std::vector<float>(kFrames, 0.0f)));
    fixtures::SeqSpec seq;
    for (int i = 0; i < gm01d0::kAttackVolumes; ++i) {
        fixtures::SeqWindowSpec w;
        w.start = 0.0f;
        w.end = static_cast<float>(kFrames);
        w.bone = 1 + i;
        w.size[0] = w.size[1] = w.size[2] = 1.0f;
        seq.windows.push_back(w);
    }
    fixtures::cDdsSpec texture;
    texture.width = texture.height = 4;
    return fixtures::BuildDat({{"gm01d0.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(44)).bytes, false},
                               {"gm01d0.wtb", "wtb", fixtures::WtbWriter({{fixtures::WriteDds(texture), 0}}).bytes, false},
                               {"em0100_021.mot", "mot", fixtures::WriteMot(mot), false},
                               {"em0100_021_9.seq", "seq", fixtures::WriteSeq(seq), false}});
}

struct cBodyBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    bool ownsRegistry = false;
    gm01d0* body = nullptr;

    cBodyBench()
    {
        if (!env.ready)
            return;
        InstallGimmickClassMakes();
        AtHitList::Startup();
        DmgWkList::Startup();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        pack = BodyPack();
        FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm01d0.dat");
        body = dynamic_cast<gm01d0*>(ObjFactoryCreate(ObjManager::Heap(), gm01d0::kId));
        if (body == nullptr)
            return;
        body->objId = gm01d0::kId;
        body->buildContext = &ObjManager::BuildContext();
        if (body->Init() != 1) {
            body->Destroy(true);
            body = nullptr;
            return;
        }
        body->SetAction(cObj::kModeNormal, gm01d0::kActCircle, 1, 0);
        Restart();
    }
    ~cBodyBench()
    {
        if (body != nullptr)
            body->Destroy(true);
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        Hw::ClearDefaultHeap();
        DmgWkList::Shutdown();
        AtHitList::Shutdown();
    }
    // The windows' motion from its start; the circling never chooses.
    void Restart()
    {
        std::uint32_t size = 0;
        const void* seq = FindFile("gm01d0.dat\\em0100_021_9.seq", &size);
        body->motion.PlaySeq(MotionAtPath("gm01d0.dat\\em0100_021.mot"), seq, size, 0.0f, 0.0f, 1.0f, 0, 0);
        body->timer = 1.0e9f;
    }
    void Frame()
    {
        if (body->motion.GetEnded() != 0)
            Restart();
        body->PreUpdate();
        body->Update();
        body->PostUpdate();
    }
};

void BM_Gm01d0Frame(benchmark::State& state)
{
    cBodyBench b;
    if (b.body == nullptr) {
        state.SkipWithError("no body");
        return;
    }
    b.Frame();
    int volumes = 0;
    for (int i = 0; i < gm01d0::kAttackVolumes; ++i)
        volumes += b.body->AttackA(i)->active + b.body->AttackB(i)->active;
    if (volumes != 2 * gm01d0::kAttackVolumes) {
        state.SkipWithError("the windows do not build twenty volumes");
        return;
    }
    for (auto _ : state)
        b.Frame();
}
BENCHMARK(BM_Gm01d0Frame);

void BM_Gm01d0UpdateMatrices(benchmark::State& state)
{
    cBodyBench b;
    if (b.body == nullptr) {
        state.SkipWithError("no body");
        return;
    }
    for (auto _ : state)
        b.body->UpdateMatrices();
}
BENCHMARK(BM_Gm01d0UpdateMatrices);

} // namespace
