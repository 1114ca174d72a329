// A whole event frame (the units' update, the post-objects and late steps)
// with every track of the data format holding its share of 880 or 2,000
// records, spread over one long cut, and 8 actors with cut motions, over
// stubbed services; beside a loop that applies the clock's due test to the
// same records on the same playhead.

#include "StubServices.h"

#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/Module.h"
#include "fixtures/EventWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/app/GameFlags.h"
#include "model/ModelFixture.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

// The count used for the factory rows, the actor specs and the final readiness check, so these
// stay in step. Ids run from kFrameFirstId upwards, one for each actor: 0x80030 to 0x80037.
constexpr int kFrameActors = 8;
constexpr int kFrameCut = 2000;
// The playhead goes back to 0 here, before the cut's end.
constexpr int kFrameWrap = 1900;
constexpr std::uint32_t kFrameFirstId = 0x80030;

// Overrides only Init, reporting 1 and setting nothing up itself, so the actors add little work of
// their own to the measured frame.
class cFrameActor : public cGameObj {
public:
    int Init() override { return 1; }
};

cObj* MakeFrameActor(cObjHeap& heap) { return ObjNew<cFrameActor>(heap.GetHeap()); }

// Answers each request at once with the one block the scene has read, so the event can start
// without waiting for a load. The data pointer is borrowed and has to be set before the source is
// used.
class cFrameSource : public EventSource {
public:
    EventData* data = nullptr;
    int ProbeFile(int, int) override { return kFileData; }
    int RequestEvent(int, int) override { return 1; }
    int IsLoaded(int, int) override { return 1; }
    EventData* GetData(int, int) override { return data; }
    void Release(int, int) override {}
    int IsSlotBusy(int, int) override { return 0; }
};

// Members are destroyed in reverse order, so the module and player go before the source, the data
// and the block they were given.
struct cFrameScene {
    model_test::cModelEnvironment env;
    benchstub::cStubUnits units;
    benchstub::cStubGame game;
    std::vector<ObjFactoryRow> rows;
    Bytes block;
    EventData data;
    cFrameSource source;
    EventPlayer player;
    Module module;
    std::vector<EventRecord> records;
    bool ready = false;

    // Each early return leaves ready false. The object still counts as constructed, so the
    // destructor runs even after a partial setup.
    explicit cFrameScene(int total)
    {
        if (!env.ready)
            return;
        for (int a = 0; a < kFrameActors; ++a)
            rows.push_back({kFrameFirstId + static_cast<std::uint32_t>(a), MakeFrameActor, 1});
        // The table is handed over as a bare pointer into rows, so rows must not grow after this
        // call.
        ObjFactorySetExtraRows(rows.data(), rows.size());
        SetEventUnitServices(&units);
        SetEventGameServices(&game);
        EventSpec spec;
        EventCameraEntry fixed;
        fixed.type = 2;
        fixed.length = kFrameCut;
        fixed.points = {0, 2, -5, 0, 1, 0, 0, 0.8f};
        spec.cutSet.cells = {{{fixed}}};
        for (int a = 0; a < kFrameActors; ++a) {
            MotSpec m;
            m.frameCount = kFrameCut;
            // The first curve holds the actor's index, 0 to 7, so the motions differ from actor to
            // actor.
            m.curves = {MotConstCurve(-1, 0, static_cast<float>(a)), MotConstCurve(-1, 2, 2.0f)};
            EventActorSpec actor;
            actor.id = static_cast<std::int32_t>(kFrameFirstId) + a;
            actor.cuts = {{{0, 0, WriteMot(m), {}}}};
            spec.actors.push_back(actor);
        }
        // Every track but the move track (its records would teleport the
        // actors) and the second message track (never bound).
        std::vector<int> slots;
        for (int slot = 1; slot < kEventTrackSlots; ++slot)
            if (slot != 15)
                slots.push_back(slot);
        // The first tracks take one record more until the remainder is used up, which makes the
        // shares add up to exactly total.
        const int per = total / static_cast<int>(slots.size());
        int extra = total - per * static_cast<int>(slots.size());
        for (int slot : slots) {
            EventTrackSpec t;
            t.slot = slot;
            const int n = per + (extra-- > 0 ? 1 : 0);
            for (int i = 0; i < n; ++i) {
                EventRecordSpec r;
                // Whole-number spacing keeps each record before the wrap: with n = 40 the step is
                // 1900 / 40 = 47 and the last record lies at 39 * 47 = 1833. With n = 0 the loop
                // body, and so the division, is not reached.
                r.frame = i * (kFrameWrap / n);
                // The table's record size includes a 32-byte head; the body is the rest, filled
                // with zeros.
                r.body.assign(kEventTrackSlotTable[slot].recordBytes - 32, 0);
                t.records.push_back(r);
            }
            spec.tracks.push_back(t);
        }
        block = WriteEvent(spec).bytes;
        data.SetIdentity(0, 1);
        if (data.Read(block.data(), block.size()) == 0)
            return;
        // The flag words are shared by the whole process, and the scene is built anew for each
        // benchmark run, so they are cleared before the event starts.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        source.data = &data;
        SetEventSource(&source);
        module.Attach(&player);
        if (module.PlayForeground(0, 1) == 0)
            return;
        // This single update has to bring the event to kPlay, as the check below demands.
        module.Update();
        for (int t = 0; t < kEventTrackCount; ++t)
            if (const EventTrack* track = module.GetTrack(t))
                for (int i = 0; i < track->Count(); ++i)
                    records.push_back(track->GetKey(i));
        // A missing record or actor would make the frame cheaper than its label says, so a scene
        // with other counts is rejected.
        ready = module.GetState() == Module::kPlay && static_cast<int>(records.size()) == total &&
                module.Obj().GetActorCount() == kFrameActors;
    }
    ~cFrameScene()
    {
        // Stop comes first, while the source and services are still installed. The global pointers
        // are then cleared because they refer to members about to be destroyed.
        module.Stop();
        SetEventSource(nullptr);
        SetEventUnitServices(nullptr);
        SetEventGameServices(nullptr);
        ObjFactorySetExtraRows(nullptr, 0);
    }
    // Back to the cut's start before its end.
    void Wrap()
    {
        // Both ends of the step are reset together, so no step runs backwards from 1900 to 0. The
        // event has one cut, so the cut number can stay.
        EnvUnit& e = module.Env();
        if (e.GetFrame() >= static_cast<float>(kFrameWrap)) {
            e.frame = 0.0f;
            e.prevFrame = 0.0f;
        }
    }
};

void BM_EventFrame(benchmark::State& state)
{
    cFrameScene scene(static_cast<int>(state.range(0)));
    if (!scene.ready) {
        state.SkipWithError("the event did not start");
        return;
    }
    Module& m = scene.module;
    for (auto _ : state) {
        // The wrap must precede the update, or the playhead would run on towards the cut's end at
        // 2000 and the event could finish during the measurement. Its cost, mostly one comparison,
        // is timed too.
        scene.Wrap();
        m.UpdateUnits();
        m.PostObjectUnits();
        m.LateUpdateUnits();
        benchmark::ClobberMemory();
    }
    // Counts records, not frames, so the 880 and 2,000 runs can be compared by cost per record.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventFrame)->Arg(880)->Arg(2000);

// The clock's due test over the same records, the playhead stepped as the
// frame steps it.
void BM_EventFrameDueTestOnly(benchmark::State& state)
{
    // The full scene is built only to obtain the same records and clock; the module is not updated
    // inside the loop.
    cFrameScene scene(static_cast<int>(state.range(0)));
    if (!scene.ready) {
        state.SkipWithError("the event did not start");
        return;
    }
    EnvUnit& env = scene.module.Env();
    int due = 0;
    for (auto _ : state) {
        // The old frame is saved before the playhead moves, so the two fields bound the step just
        // taken. Frame 1898 goes to 1899, and 1899 goes to 0, giving a lap of 1900 iterations.
        env.prevFrame = env.frame;
        env.frame = env.frame + 1.0f >= static_cast<float>(kFrameWrap) ? 0.0f : env.frame + 1.0f;
        for (const EventRecord& r : scene.records)
            due += env.IsRecordDue(r, 0);
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventFrameDueTestOnly)->Arg(880)->Arg(2000);

} // namespace
