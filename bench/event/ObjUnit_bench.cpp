// The actor unit's three frame steps (Update, TeleportCheck through
// PostObjects, LateStep through LateUpdate) for 8 actors, each with a cut
// motion (root placement and a three-bone sway) and colour curves on its
// four meshes, beside the motion and model calls those steps make issued
// in a loop on the same objects.

#include "model/ModelFixture.h"

#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/Module.h"
#include "fixtures/EventWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/app/GameFlags.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

// kBenchFrames sets the length of the cut, of the motions and of each wave, so the three stay in
// step. kBenchMeshes sizes both the model and the colour curves. Actor ids run on from
// kBenchFirstId, and BenchRows and cScene must number them the same way.
constexpr int kBenchActors = 8;
constexpr int kBenchFrames = 600;
constexpr int kBenchMeshes = 4;
constexpr std::uint32_t kBenchFirstId = 0x80010;

// Init succeeds without a model, so the event can create its actors first. cScene loads the model
// into each one afterwards.
class cBenchActor : public cGameObj {
public:
    int Init() override { return 1; }
};

cObj* MakeActor(cObjHeap& heap) { return ObjNew<cBenchActor>(heap.GetHeap()); }

// The table is registered by pointer, so the returned vector has to be kept for as long as it is
// installed; cScene holds it as a member.
std::vector<ObjFactoryRow> BenchRows()
{
    std::vector<ObjFactoryRow> rows;
    for (int i = 0; i < kBenchActors; ++i)
        rows.push_back({kBenchFirstId + static_cast<std::uint32_t>(i), MakeActor, 1});
    return rows;
}

// A sawtooth that restarts every 60 frames. With amplitude 0.3, frame 30 gives 0.15, frame 59
// gives 0.295 and frame 60 drops back to 0. The amplitude itself is never reached, so a wave of
// 1.0 scaled by 255 stops at 250 and fits a byte.
std::vector<float> BenchWave(float amplitude)
{
    std::vector<float> v;
    for (int f = 0; f < kBenchFrames; ++f)
        v.push_back(amplitude * static_cast<float>(f % 60) / 60.0f);
    return v;
}

Bytes CutMotion(int actor)
{
    MotSpec m;
    m.frameCount = kBenchFrames;
    // Bone -1 is the root. Its channel 0 holds the actor's index, so the eight roots get different
    // values from 0 to 7, and channel 4 is the only root channel that changes over time.
    m.curves = {MotConstCurve(-1, 0, static_cast<float>(actor)), MotConstCurve(-1, 1, 0.0f),
                MotConstCurve(-1, 2, 2.0f),  MotConstCurve(-1, 3, 0.0f),
                MotFloatCurve(-1, 4, BenchWave(1.0f)), MotConstCurve(-1, 5, 0.0f)};
    // Three bones with three channels each add nine curves to the root's six, fifteen in all. The
    // bone numbers match the three-bone chain built in cScene.
    for (int bone = 0; bone < 3; ++bone)
        for (int ch = 3; ch < 6; ++ch)
            m.curves.push_back(MotFloatCurve(bone, ch, BenchWave(0.3f)));
    return WriteMot(m);
}

// The whole-object alpha has to be the first curve, because BM_ObjUnitFrameCallsOnly evaluates
// curve 0 as alpha and starts its mesh loop at curve 1. Meshes 0 to 3 get channels 0, 1, 2 and 0,
// one colour channel each.
Bytes Colours()
{
    MotSpec m;
    m.frameCount = kBenchFrames;
    m.curves = {MotFloatCurve(-1, 7, BenchWave(1.0f))};
    for (int mesh = 0; mesh < kBenchMeshes; ++mesh)
        m.curves.push_back(MotFloatCurve(mesh, mesh % 3, BenchWave(1.0f)));
    return WriteMot(m);
}

// Gives the same event for whatever numbers are asked for and reports it as loaded at once. It
// does not own data, so Release has nothing to free.
class cOneSource : public EventSource {
public:
    EventData* data = nullptr;
    int ProbeFile(int, int) override { return kFileData; }
    int RequestEvent(int, int) override { return 1; }
    int IsLoaded(int, int) override { return 1; }
    EventData* GetData(int, int) override { return data; }
    void Release(int, int) override {}
    int IsSlotBusy(int, int) override { return 0; }
};

// Member order matters: block is declared before data, which is read from it, and both outlive
// module, which is destroyed first. An early return in the constructor leaves ready false, so
// benchmarks must test it before using the scene; the destructor still runs and withdraws the
// global pointers.
struct cScene {
    model_test::cModelEnvironment env;
    std::vector<ObjFactoryRow> rows = BenchRows();
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;
    Bytes block;
    EventData data;
    cOneSource source;
    EventPlayer player;
    Module module;
    std::vector<cGameObj*> objects;
    bool ready = false;

    cScene()
    {
        if (!env.ready)
            return;
        ObjFactorySetExtraRows(rows.data(), rows.size());
        fixtures::WmbModel m = model_test::BoneChainModel({0, 1, 2}, 1);
        while (m.meshes.size() < kBenchMeshes)
            m.meshes.push_back(m.meshes[0]);
        wmb = fixtures::WriteWmb(m);
        EventSpec spec;
        EventCameraEntry fixed;
        fixed.type = 2;
        fixed.length = kBenchFrames;
        fixed.points = {0, 2, -5, 0, 1, 0, 0, 0.8f};
        spec.cutSet.cells = {{{fixed}}};
        for (int a = 0; a < kBenchActors; ++a) {
            EventActorSpec actor;
            actor.id = static_cast<std::int32_t>(kBenchFirstId) + a;
            // One entry per actor, found again by the second benchmark as GetCutMotion(a, 0, 0)
            // and GetCutColors(a, 0, 0).
            actor.cuts = {{{0, 0, CutMotion(a), Colours()}}};
            spec.actors.push_back(actor);
        }
        block = WriteEvent(spec).bytes;
        data.SetIdentity(0, 1);
        if (data.Read(block.data(), block.size()) == 0)
            return;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        source.data = &data;
        // The source has to be in place before PlayForeground, which needs it to find the event.
        SetEventSource(&source);
        module.Attach(&player);
        if (module.PlayForeground(0, 1) == 0)
            return;
        module.Update();
        // Moves the event on from its start. The timed loops never call module.Update, so the
        // playhead stays where these updates leave it and each iteration works on the same frame.
        for (int i = 0; i < 30; ++i)
            module.Update();
        for (int a = 0; a < kBenchActors; ++a) {
            cGameObj* o = module.Obj().GetActorObject(a);
            if (o == nullptr)
                return;
            o->buildContext = &ObjManager::BuildContext();
            if (o->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()) == 0)
                return;
            objects.push_back(o);
        }
        // One unit update with the models loaded, so work done only on first sight of them falls
        // outside the timing.
        module.Obj().Update();
        ready = module.GetState() == Module::kPlay && module.Env().IsStill() == 0;
    }
    ~cScene()
    {
        // The module is stopped while its source and the factory rows are still installed. Both
        // globals are then cleared because they point at members about to be destroyed.
        module.Stop();
        SetEventSource(nullptr);
        ObjFactorySetExtraRows(nullptr, 0);
    }
};

void BM_ObjUnitFrame(benchmark::State& state)
{
    cScene scene;
    if (!scene.ready) {
        state.SkipWithError("the scene did not start");
        return;
    }
    ObjUnit& obj = scene.module.Obj();
    for (auto _ : state) {
        obj.Update();
        obj.PostObjects();
        obj.LateUpdate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ObjUnitFrame);

// The same calls on the same objects without the unit: the show, the take's
// frame, the root placement, the root's world translation and the colours.
void BM_ObjUnitFrameCallsOnly(benchmark::State& state)
{
    cScene scene;
    if (!scene.ready) {
        state.SkipWithError("the scene did not start");
        return;
    }
    // The blocks are looked up and wrapped once, ahead of the loop, so the timing covers playing
    // the curves and not finding them.
    const ActorTable& table = *scene.data.GetActorTable();
    std::vector<MotFile> motions, colours;
    for (int a = 0; a < kBenchActors; ++a) {
        const EventBlock m = table.GetCutMotion(a, 0, 0);
        const EventBlock c = table.GetCutColors(a, 0, 0);
        motions.push_back(MotFile::Make(m.data, m.size));
        colours.push_back(MotFile::Make(c.data, c.size));
    }
    const float frame = scene.module.Env().GetFrame();
    D3DXVECTOR3 root[kBenchActors];
    for (auto _ : state) {
        for (int a = 0; a < kBenchActors; ++a) {
            cGameObj* o = scene.objects[a];
            const MotFile& m = motions[a];
            o->Enable();
            o->motion.SetFrame(frame);
            D3DXVECTOR3 v;
            MotGetBonePosition(&v, m, frame, -1);
            o->Position() = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
            MotGetBoneRotation(&v, m, frame, -1);
            o->Angles() = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
            MotGetBoneScale(&v, m, frame, -1);
            o->Scale() = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
            D3DXMATRIX identity;
            D3DXMatrixIdentity(&identity);
            // The inverse is rebuilt after the new matrix is set, since it is derived from that
            // matrix.
            o->SetRotationMatrix(identity);
            o->RebuildInverseRotation();
        }
        // D3DX matrices keep the translation in the fourth row, hence _41 to _43. This is a
        // separate pass, so the roots are read after all eight actors have been placed.
        for (int a = 0; a < kBenchActors; ++a) {
            const D3DXMATRIX& w = scene.objects[a]->GetBone(0)->world;
            root[a] = D3DXVECTOR3(w._41, w._42, w._43);
        }
        for (int a = 0; a < kBenchActors; ++a) {
            cGameObj* o = scene.objects[a];
            const MotFile& c = colours[a];
            o->SetColorPacked(0xffffffffu);
            std::uint32_t all = 0xffffffffu;
            const float alpha = MotEvalCurve(c, 0, frame);
            // Only the top byte is replaced. An alpha of 0.5 scales to 127.5, is cut to 127 and
            // turns white into 0x7fffffff.
            all = (all & 0x00ffffffu) | (static_cast<std::uint32_t>(alpha * 255.0f) << 24);
            o->SetColorPacked(all);
            const int curves = MotCurveCount(c);
            for (int i = 1; i < curves; ++i) {
                const int mesh = MotCurveBone(c.Record(i));
                // Curves for the root or for a mesh the model does not have are passed over, so
                // GetMesh gets only valid indices.
                if (mesh < 0 || mesh >= o->GetMeshCount())
                    continue;
                cModelMesh* target = o->GetMesh(mesh);
                // Channels 0, 1 and 2 land at bits 16, 8 and 0. The mask clears that one byte and
                // keeps the rest: channel 1 at 0.5 turns 0xffffffff into 0xffff7fff.
                const int shift = 16 - 8 * MotCurveChannel(c.Record(i));
                const std::uint32_t byte = static_cast<std::uint32_t>(MotEvalCurve(c, i, frame) * 255.0f);
                target->SetColorPacked((target->GetColorPacked() & ~(0xffu << shift)) | (byte << shift));
            }
        }
        benchmark::DoNotOptimize(root);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ObjUnitFrameCallsOnly);

} // namespace
