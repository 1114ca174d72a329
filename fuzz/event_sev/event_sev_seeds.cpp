// Seeds: the demo's soft event file, and files of fixture blocks: one entry,
// three entries with tracks and two lanes, and one whose table is out of
// order.

#include "SeedWriter.h"
#include "demodata/DemoEvents.h"
#include "fixtures/EventWriter.h"
#include "fixtures/SevWriter.h"

using namespace fixtures;

namespace {

// Every lane gets the same cuts, one take each, with lengths[n] as the length of cut n. `lengths`
// must not be empty, because the record loop takes a remainder by its size.
Bytes Cuts(const std::vector<std::uint16_t>& lengths, int lanes)
{
    EventSpec spec;
    spec.hasActors = false;
    spec.cutSet.cells.resize(lanes);
    for (auto& lane : spec.cutSet.cells)
        for (std::uint16_t l : lengths) {
            EventCameraEntry e;
            e.type = 2;
            e.length = l;
            e.blendType = 1;
            e.points = {0, 1, 2, 0, 1, 3, 0, 0.8f};
            lane.push_back({e});
        }
    EventTrackSpec fade;
    fade.slot = 5;
    for (int i = 0; i < 3; ++i) {
        EventRecordSpec r;
        // Wraps so that a record names a cut that exists: two lengths give cuts 0, 1, 0, and one
        // length gives 0, 0, 0.
        r.cut = i % static_cast<int>(lengths.size());
        r.frame = i;
        fade.records.push_back(r);
    }
    spec.tracks = {fade};
    return WriteEvent(spec).bytes;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::DemoSoftEvents());
    seeds.Write("one", BuildSev({Cuts({30}, 1)}));
    seeds.Write("three", BuildSev({Cuts({10, 20}, 2), Cuts({5}, 1), Cuts({40, 4, 4}, 1)}));
    Bytes swapped = BuildSev({Cuts({10}, 1), Cuts({12}, 1)});
    // The first table word is saved before it is overwritten, then the two words trade places. The
    // blocks themselves do not move, so only the table's order is wrong.
    const std::uint32_t first = GetLE32(swapped, kSevHeaderBytes);
    SetLE32(swapped, kSevHeaderBytes, GetLE32(swapped, kSevHeaderBytes + 4));
    SetLE32(swapped, kSevHeaderBytes + 4, first);
    seeds.Write("swapped", swapped);
    return seeds.Result();
}
