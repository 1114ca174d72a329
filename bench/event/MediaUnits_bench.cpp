// The frame of the effect, fade, filter, sound-effect, music and vibration
// units, each bound to 40 records (every fifth due in a frame), over stubbed
// services, beside a loop that applies the clock's due test to the same
// records. The playhead is stepped by hand over one long cut.

#include "event/EventData.h"
#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "event/Module.h"
#include "StubServices.h"
#include "fixtures/EventWriter.h"
#include "hw/app/GameFlags.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace fixtures;
using benchstub::cStubUnits;

constexpr int kMediaRecords = 40;
constexpr int kMediaFrames = 4000;
constexpr int kMediaSpacing = 5;
// Effect, filter, fade, sound effect, music, vibration.
constexpr int kMediaSlots[] = {1, 4, 5, 10, 12, 16};

class cMediaSource : public EventSource {
public:
    EventData* data = nullptr;
    int ProbeFile(int, int) override { return kFileData; }
    int RequestEvent(int, int) override { return 1; }
    int IsLoaded(int, int) override { return 1; }
    EventData* GetData(int, int) override { return data; }
    void Release(int, int) override {}
    int IsSlotBusy(int, int) override { return 0; }
};

// The record body of a slot: each unit's records do their work (play a
// core cue, key a fade, ...).
Bytes MediaBody(int slot, std::size_t bytes)
{
    Bytes b(bytes - 32, 0);
    const auto put = [&](std::size_t at, std::int32_t v) { std::memcpy(b.data() + at - 32, &v, 4); };
    switch (slot) {
    case 1: put(0x20, 1); break;                  // play core effect 0
    case 4: b[0x20 - 32] = 1, b[0x34 - 32] = 1; break; // a preset key and a range key
    case 5: b[0x27 - 32] = 0x80; break;
    case 10: put(0x34, 3); break;                  // core cue 3
    case 12: put(0x90, 1), put(0x98, 4); break;    // a music request
    case 16: put(0x34, 3), put(0x5c, 1); break;    // a 3-frame rumble
    default: break;
    }
    return b;
}

struct cMediaScene {
    cStubUnits units;
    Bytes block;
    EventData data;
    cMediaSource source;
    EventPlayer player;
    Module module;
    bool ready = false;

    cMediaScene()
    {
        SetEventUnitServices(&units);
        EventSpec spec;
        EventCameraEntry fixed;
        fixed.type = 2;
        fixed.length = kMediaFrames;
        fixed.points = {0, 2, -5, 0, 1, 0, 0, 0.8f};
        spec.cutSet.cells = {{{fixed}}};
        spec.hasActors = false;
        for (int slot : kMediaSlots) {
            EventTrackSpec t;
            t.slot = slot;
            for (int i = 0; i < kMediaRecords; ++i) {
                EventRecordSpec r;
                r.frame = i * kMediaSpacing;
                r.body = MediaBody(slot, kEventTrackSlotTable[slot].recordBytes);
                t.records.push_back(r);
            }
            spec.tracks.push_back(t);
        }
        block = WriteEvent(spec).bytes;
        data.SetIdentity(0, 1);
        if (data.Read(block.data(), block.size()) == 0)
            return;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        source.data = &data;
        SetEventSource(&source);
        module.Attach(&player);
        if (module.PlayForeground(0, 1) == 0)
            return;
        module.Update();
        ready = module.GetState() == Module::kPlay;
    }
    ~cMediaScene()
    {
        module.Stop();
        SetEventSource(nullptr);
        SetEventUnitServices(nullptr);
    }
    // The playhead one frame on, within the records' span.
    void Step(int& f)
    {
        EnvUnit& env = module.Env();
        env.prevCut = 0;
        env.prevFrame = static_cast<float>(f);
        f = (f + 1) % (kMediaRecords * kMediaSpacing);
        env.cut = 0;
        env.frame = static_cast<float>(f);
        env.flags = 0;
    }
};

void BM_MediaUnitsFrame(benchmark::State& state)
{
    cMediaScene scene;
    if (!scene.ready) {
        state.SkipWithError("the event did not start");
        return;
    }
    Module& m = scene.module;
    int f = 0;
    for (auto _ : state) {
        scene.Step(f);
        m.Effect().Update();
        m.Filter().Update();
        m.Fade().Update();
        m.Se().Update();
        m.Bgm().Update();
        m.Vib().Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 6 * kMediaRecords);
}
BENCHMARK(BM_MediaUnitsFrame);

// The clock's due test over the same 240 records on the same playhead.
void BM_MediaUnitsDueTestOnly(benchmark::State& state)
{
    cMediaScene scene;
    if (!scene.ready) {
        state.SkipWithError("the event did not start");
        return;
    }
    std::vector<EventRecord> records;
    for (int slot = 0; slot < kEventTrackCount; ++slot)
        if (const EventTrack* t = scene.module.GetTrack(slot))
            for (int i = 0; i < t->Count(); ++i)
                records.push_back(t->GetKey(i));
    const EnvUnit& env = scene.module.Env();
    int f = 0;
    for (auto _ : state) {
        scene.Step(f);
        int due = 0;
        for (const EventRecord& r : records)
            due += env.IsRecordDue(r, 0);
        benchmark::DoNotOptimize(due);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_MediaUnitsDueTestOnly);

} // namespace
