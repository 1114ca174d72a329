// Seeds: the demo game's room packs (area map, scene flag area, capture
// file, a camera path), a pack with stall and priority regions, disabled and
// one-shot flag areas, two paths and two capture banks, and packs whose
// members claim more records than they hold.

#include "SeedWriter.h"
#include "demodata/DemoData.h"
#include "demodata/DemoRooms.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    for (int room : demodata::DemoRooms()) {
        char name[16];
        std::snprintf(name, sizeof name, "demo%03x", room);
        seeds.Write(name, demodata::DemoRoomPack(room));
    }
    const D3DXVECTOR2 box[4] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    const std::vector<RmaRegion> regions = {
        {0x101, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 20, -10, 10)},
        {0x102, kRmaPriorityUp, TriggerPrism(box, -1, 1)},
        {0x103, kRmaStall | kRmaPriorityDown, TriggerCylinder(D3DXVECTOR3(-30, 0, 5), 4, -10, 10)},
    };
    const std::vector<ScaArea> areas = {
        {0x20, 1, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 4, -10, 10)},
        {0x21, 2, 0x80000000u, TriggerPrism(box, -2, 2)},
        {0x22, 1, 0x8000, TriggerCylinder(D3DXVECTOR3(10, 0, 0), 3, -10, 10)},
    };
    MotSpec m;
    m.frameCount = 3;
    m.curves = {MotFloatCurve(1, 0, {0, 5, 10}), MotConstCurve(1, 1, 2), MotConstCurve(1, 2, 0)};
    const Bytes path = WriteMot(m);
    RoomPackSpec spec;
    spec.room = 0x100;
    spec.others = {RoomMember(0x100, "rma", BuildRma(regions)), RoomMember(0x100, "sca", BuildSca(areas)),
                   RoomMember(0x100, "ctx", BuildCtx({demodata::TextureImage(), {}, demodata::TextureImage()})),
                   RoomMember(0x100, "mot", path), RoomMember(0x100, "mot", path)};
    seeds.Write("full", BuildRoomPack(spec));
    RoomPackSpec claims = spec;
    claims.others = {RoomMember(0x100, "rma", BuildRma(regions, 70)), RoomMember(0x100, "sca", BuildSca(areas, 9)),
                     RoomMember(0x100, "ctx", BuildCtx({demodata::TextureImage()}, 40))};
    seeds.Write("claims", BuildRoomPack(claims));
    return seeds.Result();
}
