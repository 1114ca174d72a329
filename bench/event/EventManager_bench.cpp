// The event manager's frame with eight ready slots (soft events read from a
// room pack in memory) and room 0x120's list of 17 entries preloading,
// beside a loop over the same 25 words: each slot's state and each entry's
// condition.

#include "event/EventManager.h"
#include "event/EventSlot.h"
#include "event/RoomEventList.h"
#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EventWriter.h"
#include "fixtures/SevWriter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

constexpr int kRoom = 0x120;

Bytes SoftEvent()
{
    EventSpec spec;
    spec.hasActors = false;
    EventCameraEntry e;
    e.type = 2;
    e.length = 60;
    e.points = {0, 1, 2, 0, 1, 3, 0, 0.8f};
    spec.cutSet.cells = {{{e}}};
    return WriteEvent(spec).bytes;
}

const Bytes& PackBytes()
{
    static const Bytes bytes = BuildDat({{"r120.sev", "sev", BuildSev(std::vector<Bytes>(8, SoftEvent()))}});
    return bytes;
}

const cDatPack& Pack()
{
    static const cDatPack pack(PackBytes().data(), static_cast<std::uint32_t>(PackBytes().size()));
    return pack;
}

struct cStage {
    cStage()
    {
        EventSlot::cHooks hooks = EventSlot::Hooks();
        hooks.areaRoom = [] { return kRoom; };
        hooks.currentRoom = [] { return kRoom; };
        hooks.roomPack = [](int) { return &Pack(); };
        EventSlot::SetHooks(hooks);
        EventManager::Startup();
        for (int n = 0; n < EventManager::kSlots; ++n)
            EventManager::RequestEvent(1, n);
        EventManager::EnablePreload();
        EventManager::Update();
    }
    ~cStage()
    {
        EventManager::Shutdown();
        EventSlot::ResetHooks();
    }
};

void BM_EventManagerUpdate(benchmark::State& state)
{
    cStage s;
    if (EventManager::IsLoaded(1, EventManager::kSlots - 1) == 0)
        state.SkipWithError("the slots are not ready");
    for (auto _ : state)
        EventManager::Update();
}
BENCHMARK(BM_EventManagerUpdate);

// The 8 slots' states and the 17 entries' condition words, each tested.
void BM_TwentyFiveWords(benchmark::State& state)
{
    cStage s;
    std::vector<const int*> slots;
    for (int i = 0; i < EventManager::kSlots; ++i)
        slots.push_back(&EventManager::GetSlot(i).users);
    const RoomEventEntry* list = FindRoomEventList(kRoom);
    for (auto _ : state) {
        int busy = 0;
        for (const int* w : slots)
            busy += *w >= 0 ? 1 : 0;
        for (const RoomEventEntry* e = list; e->event != -1; ++e)
            busy += e->flagSet != -1 ? 1 : 0;
        benchmark::DoNotOptimize(busy);
    }
}
BENCHMARK(BM_TwentyFiveWords);

} // namespace
