#pragma once
// An enemy's action sweep split over inputs: its actions started in turn, a
// few frames each, in runs of consecutive actions. An input steps the run
// its bytes pick, so it costs one run's frames, and the seeds (each pack
// once for every run) still start every action.

#include "SeedWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzzruns {

struct cRun {
    int first = 0;  // the run's first action
    int frames = 0; // the frames it is stepped
    int framesAnAction = 1;
    // The action started at frame f of the run; -1 between starts.
    constexpr int ActionAt(int f) const { return f % framesAnAction == 0 ? first + f / framesAnAction : -1; }
};

// Run `pick` (modulo `runs`) of the sweep of `actions` actions.
constexpr cRun RunOf(int actions, int framesAnAction, int runs, unsigned pick)
{
    const int per = (actions + runs - 1) / runs;
    const int first = static_cast<int>(pick % static_cast<unsigned>(runs)) * per;
    const int count = actions - first < per ? actions - first : per;
    return {first, (count > 0 ? count : 0) * framesAnAction, framesAnAction};
}

// A first byte that picks (modulo `packs`) which of a family's packs the
// rest of the input is and (divided by `packs`) the run.
struct cPackAndRun {
    unsigned packs = 1;
    constexpr std::uint8_t First(unsigned which, unsigned run) const
    {
        return static_cast<std::uint8_t>(which % packs + packs * run);
    }
    constexpr unsigned Which(std::uint8_t first) const { return first % packs; }
    constexpr unsigned RunOf(std::uint8_t first) const { return first / packs; }
};

// A first byte whose other uses repeat every `stride` values, but for its
// top bit: divided by `stride` it picks the run. `high` is the first
// multiple of `runs` whose strides all keep the top bit set.
struct cStrideRun {
    unsigned stride = 1;
    unsigned runs = 1;
    unsigned high = 0;
    // `first` with the run `run` in place of its own.
    constexpr std::uint8_t WithRun(std::uint8_t first, unsigned run) const
    {
        return static_cast<std::uint8_t>(first % stride + stride * ((first >= 128 ? high : 0) + run % runs));
    }
    constexpr unsigned RunOf(std::uint8_t first) const { return first / stride; }
};

// Seeds: the pack once under the first byte of each run (`first(run)`),
// as NAME_runN.
template <typename First>
void WriteRuns(fuzzseeds::cSeedWriter& seeds, const std::string& name, int runs, First first,
               const std::vector<std::uint8_t>& pack)
{
    for (int run = 0; run < runs; ++run) {
        std::vector<std::uint8_t> input;
        input.reserve(pack.size() + 1);
        input.push_back(first(static_cast<unsigned>(run)));
        input.insert(input.end(), pack.begin(), pack.end());
        seeds.Write(name + "_run" + std::to_string(run), input);
    }
}

} // namespace fuzzruns
