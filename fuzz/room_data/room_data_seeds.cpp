// Seeds: the sample track member, a rail track member, camera key lists, a
// camera motion, and exits, a camera set, routes, triggers and message
// areas, each behind its kind byte.

#include "SeedWriter.h"
#include "fixtures/CamWriter.h"
#include "fixtures/CutWriter.h"
#include "fixtures/RoomAreaWriter.h"
#include "fixtures/motion/MotWriter.h"

using namespace fixtures;

namespace {

// The fuzz target takes the first byte modulo 7 and keeps the rest as the member, so kinds 0 to 6
// select their case unchanged and the member starts right after the byte.
Bytes Kind(std::uint8_t kind, const Bytes& member)
{
    Bytes out{kind};
    out.insert(out.end(), member.begin(), member.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("cut_sample", Kind(0, BuildCut(SampleCutRecords())));
    seeds.Write("cut_old", Kind(0, BuildCut(SampleCutRecords(), 2.0f)));
    CutRecordSpec rail;
    // Both ids can stay 0 because the target's lookups ignore them: the key list is the member's
    // own bytes and the rail is one global.
    rail.kind = 0;
    rail.keyListId = 0;
    rail.railId = 0;
    rail.flags = 0x00400000 | 0x08000000;
    seeds.Write("cut_rail", Kind(0, BuildCut({rail})));
    seeds.Write("cam_keys", Kind(1, BuildCam(SampleCamKeys(5))));
    MotSpec spec;
    spec.frameCount = 8;
    // Eight values in each curve match the frameCount of 8, so change the two together.
    for (int c = 0; c < 5; ++c)
        spec.curves.push_back(MotFloatCurve(3936, c, {1, 2, 3, 4, 5, 6, 7, 8}));
    for (int c = 0; c < 3; ++c)
        spec.curves.push_back(MotConstCurve(3937, c, float(c)));
    Bytes mot = WriteMot(spec);
    SetTag(mot, "mot");
    seeds.Write("mot_camera", Kind(1, mot));
    DeaExitSpec exit;
    exit.target = 1;
    // Copied once target is set, so both exits lead to 1 and differ only in sense and key.
    DeaExitSpec outside = exit;
    outside.sense = 1;
    outside.key = 2;
    DeaMarkerSpec marker;
    marker.id = 1;
    DeaMarkerSpec attached;
    attached.id = 2;
    attached.attachId = 0x50010;
    seeds.Write("dea_exits", Kind(2, BuildDea({exit, outside}, {marker, attached})));
    // Index 16 is the last table here, while the target asks for 0 to 19, so 17 to 19 look past
    // the set and 2 to 15 find empty tables.
    std::vector<CmsTable> tables(17);
    tables[0] = {CmsKeyList({{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}})};
    tables[1] = {BuildCam(SampleCamKeys(3))};
    tables[16] = {BuildCam(SampleCamKeys(2)), Bytes{}};
    seeds.Write("cms_set", Kind(3, BuildCms(tables)));
    // The target asks for the point at count minus one, which is -1 for the route without points.
    seeds.Write("rtp_routes", Kind(4, BuildRtp({{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, {{5, 0, 5}}, {}})));
    EvaTriggerSpec trigger;
    trigger.id = 1;
    trigger.number = 1;
    trigger.commands = {EvaCommandSpec{0, 3, 0x80000000, 0}, EvaCommandSpec{2, 4, 0, 0}};
    // Copied after the commands are filled in, so both triggers share number 1 and a lookup by
    // number meets a duplicate.
    EvaTriggerSpec object = trigger;
    object.kind = 1;
    object.objectId = 0xc0022;
    seeds.Write("eva_triggers", Kind(5, BuildEva({trigger, object})));
    MsaAreaSpec area;
    area.keyA = 1;
    area.flags = 0x14000000;
    MsaAreaSpec second = area;
    second.keyA = 2;
    second.script = 5;
    seeds.Write("msa_areas", Kind(6, BuildMsa({area, second})));
    return seeds.Result();
}
