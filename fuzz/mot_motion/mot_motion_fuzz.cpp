// ".mot" motion: make the view as the pack lookup does, evaluate its first
// records at the edge frames with and without cursors, ask every query of
// the first bones named, and play it a few updates on an 8-bone model, with
// key cursors or without as the input's last byte picks (inputs together
// take both ways; one input played twice cost half its time).
// Nothing may read outside the input.

#include "ModelStage.h"
#include "fixtures/motion/MotionSweep.h"
#include "model/cMotion.h"

#include <cstdint>
#include <vector>

namespace {

// The bones queried: the stage's eight, the root and the cameras' with room
// to spare (each query walks the records from the first); the records
// evaluated one by one: the first 64, four for each bone queried (a later
// record takes the paths of an earlier one of its kind).
constexpr int kQueriedBones = 16;
constexpr int kSweptRecords = 64;
// Updates under each play flag set: the first takes the new motion, the
// second steps it on.
constexpr int kUpdates = 2;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzstage::MakeStage(8, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 99}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly `size` bytes, so ASan sees any read past the end.
    std::vector<std::uint8_t> file(data, data + size);
    const MotFile motion = MotFile::Make(file.data(), file.size());
    fixtures::SweepMotion(motion, kQueriedBones, kSweptRecords);
    fuzzstage::cModelStage* stage = fuzzstage::gStage;
    if (!motion || !stage->ready)
        return 0;
    const bool cursors = (data[size - 1] & 1) != 0;
    stage->model.ResetPose();
    cMotion player;
    player.Bind(&stage->model, cursors ? &stage->env.heap : nullptr);
    fixtures::PlayMotion(player, motion, kUpdates);
    player.Release();
    return 0;
}
