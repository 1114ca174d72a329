// HudScreenManager::Update of one screen whose timeline has 20 control
// tracks, 200 keys and 400 continuous decide-conditioned events (the last
// key jumps back to the first, so it plays for ever), beside a loop that
// reads three fields of each of the same track, key and event records.

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/HtlWriter.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/HtlFile.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTracks = 20, kKeysPerTrack = 10, kEventsPerTrack = 20, kFrames = 100;

fixtures::HtlSpec BenchTimeline()
{
    fixtures::HtlSpec s;
    s.endFrame = kFrames;
    for (int t = 0; t < kTracks; ++t) {
        fixtures::HtlTrackSpec track;
        track.id = t + 1;
        track.control = 1;
        for (int k = 0; k < kKeysPerTrack; ++k) {
            fixtures::HtlKeySpec key{k + 1, 1, k * 10, k * 10 + 10};
            if (t == 0 && k == kKeysPerTrack - 1) {
                key.endAction = 2;
                key.jumpKey = 1;
            }
            track.keys.push_back(key);
        }
        for (int e = 0; e < kEventsPerTrack; ++e) {
            fixtures::HtlEventSpec event;
            event.id = e;
            event.keyId = e % kKeysPerTrack + 1;
            event.target = 1;
            event.thenAction = 1;
            event.condition = 7;
            event.flags = 1;
            event.thenParams[0] = 1;
            track.events.push_back(event);
        }
        s.tracks.push_back(track);
    }
    return s;
}

struct cBenchScreens {
    fixtures::Bytes pack;
    fixtures::Bytes timeline;
    cBenchScreens()
    {
        Hw::InitHeaps();
        FileRegistry::Create(FileRegistry::kStartupEntries);
        timeline = fixtures::BuildHtl(BenchTimeline());
        pack = fixtures::BuildDat({{"save100.htl", "htl", timeline}});
        FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "hudtl.dat");
        HudScreenManager::Startup();
    }
    ~cBenchScreens()
    {
        HudScreenManager::Shutdown();
        FileRegistry::Destroy();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
};

void BM_ScreenManagerUpdate(benchmark::State& state)
{
    cBenchScreens screens;
    if (HudScreenManager::OpenScreen(0xB0100000u) == nullptr) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state)
        HudScreenManager::Update();
}
BENCHMARK(BM_ScreenManagerUpdate);

void BM_ReadRecordFields(benchmark::State& state)
{
    const fixtures::Bytes bytes = fixtures::BuildHtl(BenchTimeline());
    cHtlFile file;
    file.Bind(bytes.data(), bytes.size());
    const int keys = kTracks * kKeysPerTrack, events = kTracks * kEventsPerTrack;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int t = 0; t < file.TrackCount(); ++t) {
            const std::uint8_t* r = file.Track(t);
            sum += Htl::I32(r, HtlTrack::kEnabled) + Htl::I32(r, HtlTrack::kControl) + Htl::I32(r, HtlTrack::kKeyCount);
        }
        for (int k = 0; k < keys; ++k) {
            const std::uint8_t* r = file.KeyTable() + static_cast<std::size_t>(k) * HtlKey::kSize;
            sum += Htl::I32(r, HtlKey::kEnabled) + Htl::I32(r, HtlKey::kStart) + Htl::I32(r, HtlKey::kEnd);
        }
        for (int e = 0; e < events; ++e) {
            const std::uint8_t* r = file.EventTable() + static_cast<std::size_t>(e) * HtlEvent::kSize;
            sum += Htl::I32(r, HtlEvent::kEnabled) + Htl::I32(r, HtlEvent::kKeyId) + Htl::I32(r, HtlEvent::kFlags);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadRecordFields);

} // namespace

