// An event's start: a Module on a stub source whose data is loaded runs
// states 1 to 3 (and its first frame) in one update, and the 2,000 records
// of its tracks are bound to its 64 actors as the units bind them at Start;
// beside the 2,000 x 64 comparisons of each record's actor id with every
// actor's.

#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/Module.h"
#include "fixtures/EventWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

constexpr int kActors = 64;
constexpr int kTracks = 8;
constexpr int kRecordsPerTrack = 250;
constexpr int kCuts = 4;

class cLoadedSource : public EventSource {
public:
    EventData* data = nullptr;
    int ProbeFile(int, int) override { return kFileData; }
    int RequestEvent(int, int) override { return 1; }
    int IsLoaded(int, int) override { return 1; }
    EventData* GetData(int, int) override { return data; }
    void Release(int, int) override {}
    int IsSlotBusy(int, int) override { return 0; }
};

// 64 actors with a motion in every cut; 2,000 records spread over them.
Bytes StartBlock()
{
    EventSpec spec;
    spec.cutSet.cells.resize(1);
    for (int c = 0; c < kCuts; ++c) {
        EventCameraEntry e;
        e.type = 2;
        e.length = 120;
        e.points = {0, 1, 2, 0, 1, 3, 0, 0.8f};
        spec.cutSet.cells[0].push_back({e});
    }
    MotSpec m;
    m.frameCount = 120;
    const Bytes motion = WriteMot(m);
    for (int a = 0; a < kActors; ++a) {
        EventActorSpec actor;
        actor.id = 0x20000 + a;
        for (int c = 0; c < kCuts; ++c)
            actor.cuts.push_back({{0, 0, motion, {}}});
        spec.actors.push_back(actor);
    }
    for (int t = 0; t < kTracks; ++t) {
        EventTrackSpec track;
        track.slot = t;
        for (int i = 0; i < kRecordsPerTrack; ++i) {
            EventRecordSpec r;
            r.actorId = 0x20000 + (i * 37 + t) % kActors;
            r.cut = i % kCuts;
            r.frame = i % 100;
            track.records.push_back(r);
        }
        spec.tracks.push_back(track);
    }
    return WriteEvent(spec).bytes;
}

struct cStage {
    cLoadedSource source;
    EventPlayer player;
    Module module;
    Bytes block = StartBlock();
    EventData data;
    cStage()
    {
        Module::SetHooks({[](int) { return 0u; }, [] { return 0u; }, [](std::uint32_t) {},
                          [](std::uint32_t) { return 1; }, [](std::uint32_t) {}, [] { return 0; }, [] { return 0; }});
        EnvUnit::SetHooks({[] { return 0; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        data.SetIdentity(0, 1);
        data.Read(block.data(), block.size());
        source.data = &data;
        SetEventSource(&source);
        module.Attach(&player);
    }
    ~cStage()
    {
        SetEventSource(nullptr);
        Module::ResetHooks();
        EnvUnit::ResetHooks();
    }
};

void BM_EventStart(benchmark::State& state)
{
    cStage s;
    for (auto _ : state) {
        s.module.PlayForeground(0, 1);
        s.module.Update();
        for (int t = 0; t < kTracks; ++t)
            s.module.Camera().BindTrack(s.data.GetTrack(t));
        benchmark::DoNotOptimize(s.module.GetState());
        state.PauseTiming();
        s.module.Stop();
        s.player.ClearChannels();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventStart)->Unit(benchmark::kMicrosecond);

// Each record's actor id against every actor's id, on the same block.
void BM_ActorIdComparisons(benchmark::State& state)
{
    cStage s;
    const ActorTable& actors = *s.data.GetActorTable();
    std::vector<const std::uint8_t*> ids;
    for (int a = 0; a < actors.Count(); ++a)
        ids.push_back(actors.GetRecord(a));
    for (auto _ : state) {
        int matches = 0;
        for (int t = 0; t < kTracks; ++t) {
            const EventTrack* track = s.data.GetTrack(t);
            for (int i = 0; i < track->Count(); ++i) {
                const std::int32_t id = track->GetKey(i).ActorId();
                for (const std::uint8_t* a : ids)
                    matches += EventLayout::LoadS32(a) == id ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_ActorIdComparisons)->Unit(benchmark::kMicrosecond);

} // namespace
