// Seeds: a room pack with music areas of every shape kind, slots and
// priorities, a room music entry, ambient, duck and environment areas and
// an "rma" member; the same with lists that claim more records than they
// hold and a shape whose points overrun its record.

#include "SeedWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/RoomSoundWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    constexpr int kRoom = 0x520;
    const D3DXVECTOR3 o(0, 0, 0);
    std::vector<MusicAreaSpec> music(4);
    // The shapes are placed at or around the origin, the first point the target updates at.
    const SoundShapeSpec shapes[4] = {SoundPath({{0, 0, 0}, {10, 0, 0}}, 8, 1),
                                      SoundStrip({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 8, 0),
                                      SoundPrismPair(0, 0, 2, -1, 1, 6, -5, 5), SoundCylinder(o, 10, 2, 10, 2, 2)};
    // Slots 0 and 3 each get two areas of unequal priority, so areas compete within a slot as well
    // as across slots. For i = 2 the area has number 3, priority 0, slot 3 and track 12.
    for (int i = 0; i < 4; ++i) {
        MusicAreaSpec& m = music[i];
        m.number = i + 1;
        m.priority = i % 2;
        m.slot = static_cast<std::int8_t>(i < 2 ? 0 : 3);
        m.a.action = 1;
        m.a.refKind = i;
        m.a.track = 10 + i;
        m.a.entry.kind = 1;
        m.a.blendOn = m.a.filterOn = 1;
        m.a.situation = 3;
        m.b.action = 3;
        m.b.silentAction = 1;
        m.shape = shapes[i];
    }
    AmbientAreaSpec ambient;
    ambient.flags = 3;
    ambient.cue = 600;
    ambient.number = 1;
    ambient.repeat = 30;
    ambient.duckGroup = 1;
    // A path of a single point, so it has no segment to measure along.
    ambient.shape = SoundPath({o}, 0, 0);
    DuckAreaSpec duck;
    duck.group = 1;
    duck.pairs = 4;
    duck.inside = 0.5f;
    duck.shape = SoundCylinder(o, 10, 5, 10, 0, 0);
    EnvAreaSpec env;
    env.number = 1;
    env.preset = 3;
    env.shape = shapes[2];
    const Bytes rbm = BuildRbm(music, RoomMusicEntry(5, 6, 7));
    const Bytes rse = BuildRse({ambient}, {duck}, {env});
    const D3DXVECTOR2 box[4] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    // The origin lies in both regions, one of this room and one of room 0x521, so the queries
    // about other rooms have a region to weigh against the room's own.
    const Bytes rma = BuildRma({{kRoom, kRmaPriorityUp, TriggerCylinder(o, 20, -10, 10)},
                                {kRoom + 1, kRmaStall, TriggerPrism(box, -1, 1)}});
    RoomPackSpec spec;
    spec.room = kRoom;
    spec.others = {RoomMember(kRoom, "rbm", rbm), RoomMember(kRoom, "rse", rse), RoomMember(kRoom, "rma", rma)};
    seeds.Write("full", BuildRoomPack(spec));

    // Patched in a copy, since rbm must keep its true counts. The word at byte 24 becomes 40 while
    // the member keeps its length, so no data backs the larger number.
    Bytes claims = rbm;
    SetLE32(claims, 16 + 8, 40);
    Bytes overrun = rse;
    SetLE32(overrun, 32 + 8, 9);
    // Taken from the finished first area, whose path has two points; the override claims 400.
    MusicAreaSpec points = music[0];
    points.shape.countOverride = 400;
    // Replaces the whole member list, so the intact pack has to be written before this. The last
    // argument claims 80 regions where one is given.
    spec.others = {RoomMember(kRoom, "rbm", claims), RoomMember(kRoom, "rse", overrun),
                   RoomMember(kRoom, "rma", BuildRma({{kRoom, 0, TriggerCylinder(o, 5, -1, 1)}}, 80))};
    seeds.Write("claims", BuildRoomPack(spec));
    // The intact area comes first, so a reader going in order has already taken one record when it
    // meets the overrun.
    spec.others = {RoomMember(kRoom, "rbm", BuildRbm({music[1], points}))};
    seeds.Write("points", BuildRoomPack(spec));
    return seeds.Result();
}
