// One frame of the title room's loop (mode 3, the idle count with the menu
// waiting for the start press and a button restarting the count) against a
// bare read of the four pads' pressed words and the menu trigger word.

#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "room/cR000.h"
#include "ui/TitleMenu.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TitleLoopUpdate(benchmark::State& state)
{
    TitleMenuOpen();
    TitleMenuStart();
    cR000 room{};
    room.mode = cR000::kModeLoop;
    room.item = 1;
    gInputMapper.recordB.pressed = 0x4;
    for (auto _ : state) {
        room.Update();
        benchmark::DoNotOptimize(room.counter);
    }
    if (room.mode != cR000::kModeLoop || room.item != 1)
        state.SkipWithError("the loop left its idle count");
    gInputMapper.recordB.pressed = 0;
    TitleMenuClose();
}
BENCHMARK(BM_TitleLoopUpdate);

void BM_PadAndTriggerWords(benchmark::State& state)
{
    for (auto _ : state) {
        std::uint32_t bits = gInputMapper.recordB.pressed;
        for (const Hw::cPadState& pad : gPadState)
            bits |= pad.pressed;
        benchmark::DoNotOptimize(bits);
    }
}
BENCHMARK(BM_PadAndTriggerWords);

} // namespace
