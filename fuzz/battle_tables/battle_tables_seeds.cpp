// Seeds: room packs with the sample sets and limits, a table of an older
// version, sets waiting on each other with spawn points, limits alone, a
// set armed by its flags that spawns before it is in use, and a set whose
// member enters as a corpse (its fall outlasts the input's frames).

#include "SeedWriter.h"
#include "fixtures/BrtWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/RoomPackWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const auto pack = [](const Bytes& etb, const Bytes& brt) {
        RoomPackSpec room;
        room.etb = etb;
        room.brt = brt;
        return BuildRoomPack(room);
    };
    seeds.Write("sample", pack(BuildEtb(SampleEtbSets()), BuildBrt(SampleBrtRecords())));
    seeds.Write("old", pack(BuildEtb(SampleEtbSets(), 3.1f), {}));
    std::vector<EtbSetSpec> two = SampleEtbSets();
    two.push_back(two[0]);
    two[1].number = 2;
    two[1].flags = 0x1000000;
    two[1].anchor = D3DXVECTOR3(60, 0, 0);
    two[1].volumeA = TriggerCylinder(D3DXVECTOR3(60, 0, 0), 40.0f, -5.0f, 5.0f);
    two[1].volumeB = TriggerCylinder(D3DXVECTOR3(60, 0, 0), 20.0f, -5.0f, 5.0f);
    EtbSameEntries(two[1], {EtbWaitMarker(10, 1), EtbEntrySpec{}});
    seeds.Write("waits", pack(BuildEtb(two), BuildBrt(SampleBrtRecords(), 1.0f)));
    seeds.Write("limits", pack({}, BuildBrt(SampleBrtRecords())));
    // A set armed by its flags (0x200) around where the player waits: it
    // spawns without being in use, and the walk leaves its preload volume.
    std::vector<EtbSetSpec> armed = SampleEtbSets();
    armed[0].flags = 0x200;
    armed[0].volumeA = TriggerSphere(D3DXVECTOR3(1000, 0, 0), 40.0f);
    armed[0].volumeB = TriggerSphere(D3DXVECTOR3(2000, 0, 0), 20.0f);
    armed[0].points = {{D3DXVECTOR3(1005, 0, 5), 0}};
    seeds.Write("armed", pack(BuildEtb(armed), {}));
    std::vector<EtbSetSpec> corpse = armed;
    EtbEntrySpec body;
    body.param2c = 0x80000000u;
    EtbSameEntries(corpse[0], {body});
    seeds.Write("corpse", pack(BuildEtb(corpse), {}));
    return seeds.Result();
}
