// Seeds: the nodes of the fixture writer's sample layout as node records,
// one with position and scale tracks at their key limits, and one whose
// keys, points and jitter are not numbers or huge.

#include "SeedWriter.h"
#include "fixtures/IddWriter.h"
#include "ui/layout/IdNodeRecord.h"

#include <limits>

using namespace fixtures;

namespace {

// Turns each node into an input for the node harness: four control bytes, then the raw node
// record. The node goes through a one-node layout and Fill, so the record has the form the
// run-time code gives it. The harness runs frames % 64 + 1 frames, so 40 gives 41; bit 0 of modes
// starts in reverse, and the bits above it pick the mode set halfway.
Bytes Seed(const IddNode& node, std::uint8_t frames, std::uint8_t modes)
{
    IddSpec spec;
    spec.scenes = {{1, {node}, {}}};
    const IddImage image = WriteIdd(spec);
    IdNodeRecord record;
    record.Clear();
    record.Fill(image.bytes.data() + image.nodes[0][0], 1);
    // 16 is read as sixteenths, a speed of 1.0; 3 is the cell track's length, which the cell
    // result may not exceed.
    Bytes out = {frames, modes, 16, 3};
    out.insert(out.end(), record.node, record.node + IdNodeRecord::kNodeSize);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const IddSpec sample = SampleIdd();
    int n = 0;
    for (const IddNode& node : sample.scenes[0].nodes)
        seeds.Write("sample" + std::to_string(n++), Seed(node, 40, 0x04));

    IddNode full;
    IddPositionBlockSpec c;
    c.flags = Idd::kTrackKeysOn | Idd::kTrackLoop | Idd::kTrackJitter | IdPositionBlock::kAlongPath | 0x30;
    for (std::uint32_t k = 0; k < 32; ++k) {
        c.keys.push_back({static_cast<float>(k % 7), 5 * k});
        c.points.push_back({static_cast<float>(k), static_cast<float>(k * k), 0, 1});
    }
    c.jitterAmplitude = {4, 6};
    c.jitterFrequency = {30, 12};
    c.jitterDuration = {20, 0};
    c.decayBase = {0.8f, -0.5f, 1};
    c.decayDuration = {30, 0};
    full.blocks[Idd::kBlockC] = c.Image();
    IddScaleBlockSpec d;
    d.flags = Idd::kTrackKeysOn | Idd::kTrackSmooth;
    for (std::uint32_t k = 0; k < 32; ++k)
        d.keys.push_back({static_cast<float>(k & 1), 3 * k});
    full.blocks[Idd::kBlockD] = d.Image();
    IddTilingBlockSpec g;
    // The harness accepts scroll offsets from 0 to 9999 only; these two push past either end.
    g.scroll = {0x7fffffff, -3};
    full.blocks[Idd::kBlockG] = g.Image();
    seeds.Write("limits", Seed(full, 63, 0x09));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    IddNode odd;
    IddPositionBlockSpec p;
    p.flags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    // The harness aborts on a value that is not finite, so the evaluators have to absorb these
    // keys.
    p.keys = {{nan, 0}, {3.0e38f, 10}, {-1.0e30f, 0xffffffffu}};
    p.points = {{nan, 1, 2, 3}, {3.0e38f, 0, 0, 0}};
    odd.blocks[Idd::kBlockC] = p.Image();
    IddColorBlockSpec f;
    f.alphaFlags = Idd::kTrackKeysOn | Idd::kTrackSmooth | Idd::kTrackJitter | 0x20;
    f.alphaKeys = {{nan, 0}, {1.0e38f, 2}};
    f.jitterAmplitude = std::numeric_limits<float>::infinity();
    f.jitterFrequency = 60;
    f.decayBase = -2;
    odd.blocks[Idd::kBlockF] = f.Image();
    seeds.Write("odd", Seed(odd, 50, 0x07));
    return seeds.Result();
}
