// Seeds: trigger data from the writer: both record starts, every volume
// kind, the player, clear, slow-motion and flag records, and records of
// other rooms and of switches that do not exist.

#include "SeedWriter.h"
#include "fixtures/SsdWriter.h"

using namespace fixtures;

namespace {

SsdRecord Record(int s, std::uint32_t flags, const TriggerVolumeSpec& volume, int room = 0x12, int slow = 0)
{
    SsdRecord r;
    r.room = static_cast<std::uint16_t>(room);
    r.switchNo = static_cast<std::uint16_t>(s);
    r.flags = flags;
    r.slowSwitchNo = static_cast<std::uint16_t>(slow);
    r.volume = volume;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const D3DXVECTOR2 square[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    D3DXMATRIX frame;
    D3DXMatrixRotationY(&frame, 0.5f);
    SsdSpec one;
    one.records = {Record(3, 0, TriggerSphere({0, 0, 0}, 2))};
    seeds.Write("one", BuildSsd(one));
    SsdSpec zero = one;
    zero.version = 0.0f;
    seeds.Write("version-zero", BuildSsd(zero));
    SsdSpec all;
    all.records = {
        Record(3, 0, TriggerSphere({0, 0, 0}, 2)),
        Record(3, 0x40000000u, TriggerCylinder({1, 0, 0}, 1, -1, 1)),
        Record(40, 0x80000000u, TriggerPrism(square, -1, 1)),
        Record(7, 0x20000000u, TriggerTube({{0, 0, 0}, {4, 0, 0}}, 1), 0x12, 41),
        Record(9, 0x10000000u, TriggerFrameCylinder(frame, 1, 2)),
        Record(10, 0x08000000u, TriggerFramePrism(frame, square, 2)),
        Record(63, 0, TriggerSphere({1, 1, 1}, 5), 0x13),
        Record(64, 0, TriggerSphere({0, 0, 0}, 5)),
    };
    seeds.Write("every-kind", BuildSsd(all));
    return seeds.Result();
}
