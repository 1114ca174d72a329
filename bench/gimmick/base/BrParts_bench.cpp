// The breakable-part base's PostUpdate and UpdateFade with 40 parts (the
// strike push and the sway over every part, the per-mesh occlusion fade)
// against 40 segment-box tests and 40 bone writes: goal at most 2x.

#include "model/ModelFixture.h"

#include "GimmickTestPlayer.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/base/GimmickBaseMakes.h"
#include "gimmick/base/cBrPartsObj.h"
#include "hit/geom/GeomSegments.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr std::uint32_t kLargeId = 0x501b4;

// Builds a one-model pack, creates the parts object from it through the factory and installs a
// test player as gPlayer for as long as the fixture lives. Benchmarks must check ready before
// touching parts.
struct cBrPartsBench {
    // Declared first because ready is initialised from env.ready, and so that it outlives the
    // other members.
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    // A member and not a local, so the bytes whose address goes to ownPack last as long as the
    // object does.
    fixtures::Bytes pack;
    cGimmickTestPlayer player;
    cBrPartsObj* parts = nullptr;
    bool ready = env.ready;

    cBrPartsBench()
    {
        InstallGimmickBaseMakes();
        fixtures::WmbModel m = fixtures::MotionTestModel(cBrPartsObj::kLargeParts);
        // A copy, not a reference: the clear() that follows destroys the mesh it was taken from.
        const fixtures::WmbMesh body = m.meshes[0];
        m.meshes.clear();
        char name[16];
        for (int i = 0; i < cBrPartsObj::kLargeParts; ++i) {
            // Every part is the same mesh under its own name, from BR01_000 up to BR01_039.
            std::snprintf(name, sizeof name, "BR01_%03d", i);
            m.meshes.push_back(body);
            m.meshes.back().name = name;
        }
        pack = fixtures::BuildDat({{"m.wmb", "wmb", fixtures::WriteWmb(m).bytes, false}, {"m.wtb", "wtb", bank.bytes, false}});
        cObj* o = ready ? ObjFactoryCreate(ObjManager::Heap(), kLargeId) : nullptr;
        if (o != nullptr) {
            // The id, build context and pack are set before Init is called on the object.
            o->objId = kLargeId;
            o->buildContext = &ObjManager::BuildContext();
            o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        }
        // Gives null both when the factory returned nothing and when it made some other class; the
        // line below folds either case into ready.
        parts = dynamic_cast<cBrPartsObj*>(o);
        ready = parts != nullptr && parts->Init() == 1;
        if (ready) {
            parts->EnableCollision();
            parts->timeScale = 1.0f;
        }
        // The position is written before UpdateCenter, so the centre is worked out from the new
        // place.
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
        player.UpdateCenter();
        gPlayer = &player;
    }
    ~cBrPartsBench()
    {
        // Cleared first, because gPlayer points at a member that is about to go away.
        gPlayer = nullptr;
        if (parts != nullptr)
            parts->Destroy(true);
    }
};

void BM_BrPartsPostUpdateAndFade(benchmark::State& state)
{
    cBrPartsBench b;
    if (!b.ready) {
        state.SkipWithError("no parts object");
        return;
    }
    for (auto _ : state) {
        b.parts->PostUpdate();
        b.parts->UpdateFade();
    }
}
BENCHMARK(BM_BrPartsPostUpdateAndFade);

// The two halves alone.
void BM_BrPartsPostUpdate(benchmark::State& state)
{
    cBrPartsBench b;
    if (!b.ready) {
        state.SkipWithError("no parts object");
        return;
    }
    for (auto _ : state)
        b.parts->PostUpdate();
}
BENCHMARK(BM_BrPartsPostUpdate);

void BM_BrPartsFade(benchmark::State& state)
{
    cBrPartsBench b;
    if (!b.ready) {
        state.SkipWithError("no parts object");
        return;
    }
    for (auto _ : state)
        b.parts->UpdateFade();
}
BENCHMARK(BM_BrPartsFade);

// The floor: a segment-box test and a bone write for each of the 40 parts,
// after the same matrix update.
void BM_FortySegmentBoxTestsAndBoneWrites(benchmark::State& state)
{
    cBrPartsBench b;
    if (!b.ready) {
        state.SkipWithError("no parts object");
        return;
    }
    // A fixed segment that ends one unit above the player's position of (0, 0, 3).
    const D3DXVECTOR3 eye(0.0f, 2.0f, 10.0f), at(0.0f, 1.0f, 3.0f);
    for (auto _ : state) {
        b.parts->UpdateMatrices();
        int hits = 0;
        for (int i = 0; i < cBrPartsObj::kLargeParts; ++i) {
            cModelNode* node = b.parts->GetBoneAt(i);
            // The fourth row of the world matrix holds the translation. The box reaches half a
            // unit from it each way: a bone at (0, 1, 3) gives (-0.5, 0.5, 2.5) to (0.5, 1.5,
            // 3.5).
            const D3DXVECTOR3 c(node->world._41, node->world._42, node->world._43);
            hits += Geom::SegmentAabbTest(eye, at, c + D3DXVECTOR3(0.5f, 0.5f, 0.5f), c - D3DXVECTOR3(0.5f, 0.5f, 0.5f));
            // Adding zero times hits leaves the height as it was, yet makes the stored value
            // depend on the test result, so each write follows its test.
            node->world._42 = c.y + 0.0f * static_cast<float>(hits);
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_FortySegmentBoxTestsAndBoneWrites);

} // namespace
