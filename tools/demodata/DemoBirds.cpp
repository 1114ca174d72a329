/*
 * Builds a small room with perched birds, a ground creature and a returning bird, the packs these
 * objects need, and a settings file that runs the player one way and then back. The room places
 * objects by id, and each id's last digits match the name of its pack. Model and motions of the
 * plain bird are in separate packs, while the returning bird and the creature carry everything in
 * one. The two birds share one model builder and one motion builder, so a change to either shows
 * in both.
 */
#include "demodata/DemoBirds.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoPadScript.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <string>

namespace demodata {

namespace {

// One count serves the birds and the creature; every bone a mesh names must be below it.
constexpr int kBirdModelBones = 4;
// 0x60100 goes with et0100, 0x60110 with et0110 and 0x60106 with et0106. No object is placed for
// et0105, which holds only motions.
constexpr std::uint32_t kBirdId = 0x60100, kCreatureId = 0x60110, kReturningBirdId = 0x60106;

// The body on bone 0, the folded wings (mesh 1) low on it, the spread
// wings (mesh 2) wide above it.
fixtures::Bytes BirdModel()
{
    // Each mesh sits on the bone of its own index, so the body and both wing states stay separate
    // pieces. The boxes share one size and are told apart by height: 0.2, 0.35 and 0.5.
    const std::vector<cWeaponMesh> meshes = {{0, {0.0f, 0.2f, 0.0f}}, {1, {0.0f, 0.35f, 0.0f}}, {2, {0.0f, 0.5f, 0.0f}}};
    return WeaponPiecesModel(kBirdModelBones, meshes, 0.2f);
}

// Perch, perch again, take-off and flight (the last two with their
// sequences), and with `landing` the landing with its sequence.
std::vector<fixtures::DatMember> BirdMotions(bool landing)
{
    // One default sequence is built once and copied under each motion that needs it; the perches
    // have none.
    const fixtures::Bytes seq = fixtures::WriteSeq(fixtures::SeqSpec{});
    std::vector<fixtures::DatMember> m = {{"et0100_000.mot", "mot", BareMotion(kBirdPerchFrames, true)},
                                          {"et0100_001.mot", "mot", BareMotion(kBirdPerchFrames, false)},
                                          {"et0100_100.mot", "mot", BareMotion(kBirdTakeOffFrames, false)},
                                          {"et0100_100_0.seq", "seq", seq},
                                          {"et0100_101.mot", "mot", BareMotion(kBirdFlightFrames, true)},
                                          {"et0100_101_0.seq", "seq", seq}};
    // The landing takes the same length as the take-off. Its name keeps the et0100 prefix, like
    // the other motions, even though it ends up in the et0106 pack.
    if (landing) {
        m.push_back({"et0100_104.mot", "mot", BareMotion(kBirdTakeOffFrames, false)});
        m.push_back({"et0100_104_0.seq", "seq", seq});
    }
    return m;
}
constexpr float kBirdRoomFloor = -10.0f, kBirdRoomCeiling = 10.0f;

// Records are numbered on from one another: birds from 1 to kBirdCount, then the creature, then
// the returning bird. Keep this order when adding one, so that no two objects share a number.
fixtures::Bytes BirdRoomPack()
{
    std::vector<fixtures::ObiRecordSpec> records;
    for (int i = 0; i < kBirdCount; ++i) {
        fixtures::ObiRecordSpec r;
        r.id = kBirdId;
        r.number = i + 1;
        // The perches are x and z pairs, so the second value goes to index 2; the height at index
        // 1 keeps the record's default.
        r.position[0] = kBirdPerches[i][0];
        r.position[2] = kBirdPerches[i][1];
        records.push_back(r);
    }
    fixtures::ObiRecordSpec creature;
    creature.id = kCreatureId;
    creature.number = kBirdCount + 1;
    creature.position[0] = kBirdCreatureAt[0];
    creature.position[2] = kBirdCreatureAt[1];
    records.push_back(creature);
    fixtures::ObiRecordSpec returning;
    returning.id = kReturningBirdId;
    returning.number = kBirdCount + 2;
    returning.position[0] = kReturningBirdAt[0];
    returning.position[2] = kReturningBirdAt[1];
    records.push_back(returning);
    // The floor is the battle room's, mound included, so the area map takes its half size from
    // there too. No enemy sets or verse limits are given, which leaves the room to the animals.
    const float h = kBattleHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    fixtures::RoomPackSpec spec;
    spec.room = kBirdRoom;
    spec.obi = fixtures::BuildObi(records);
    spec.others = {
        fixtures::RoomMember(kBirdRoom, "rma",
                             fixtures::BuildRma({fixtures::RmaRegion{kBirdRoom, 0, fixtures::TriggerPrism(c, kBirdRoomFloor, kBirdRoomCeiling)}})),
        fixtures::RoomMember(kBirdRoom, "ctx", fixtures::BuildCtx({TextureImage()})),
        fixtures::RoomMember(kBirdRoom, "col", BattleFloorCollision())};
    return fixtures::BuildRoomPack(spec);
}

} // namespace

// Carries the model and its texture only, with no motions. The colour is a parameter, so the same
// bird can be built in another one.
fixtures::Bytes BirdPack(std::uint32_t argb)
{
    return fixtures::BuildDat({{"et0100.wmb", "wmb", BirdModel()}, {"et0100.wtb", "wtb", SolidTexture(argb)}});
}

// Without the landing: these motions let a bird perch, take off and fly, but not come down again.
fixtures::Bytes BirdMotionPack()
{
    return fixtures::BuildDat(BirdMotions(false));
}

// The model, its textures, its motions and a bank of its two effects.
fixtures::Bytes ReturningBirdPack()
{
    // The motions keep their et0100 names beside the et0106 model, texture and bank, so a lookup
    // by name has to expect both prefixes here.
    std::vector<fixtures::DatMember> m = BirdMotions(true);
    m.push_back({"et0106.wmb", "wmb", BirdModel()});
    m.push_back({"et0106.wtb", "wtb", SolidTexture(kReturningBirdArgb)});
    m.push_back({"et0106.eff", "eff", WeaponBank({0, 1})});
    return fixtures::BuildDat(m);
}

// A low box that idles, walks a little, flees and idles again.
fixtures::Bytes BirdCreaturePack()
{
    // The box's centre is as high as its half size, 0.25, so its underside is level with the
    // bone's origin. Motion 002 moves by 0.1 against 001's 0.04, two and a half times as much,
    // which sets the flight apart from the walk.
    const std::vector<cWeaponMesh> meshes = {{0, {0.0f, 0.25f, 0.0f}}};
    return fixtures::BuildDat({{"et0110.wmb", "wmb", WeaponPiecesModel(kBirdModelBones, meshes, 0.25f)},
                               {"et0110.wtb", "wtb", SolidTexture(0xFFA06030u)},
                               {"et0110_000.mot", "mot", BareMotion(kBirdPerchFrames, true)},
                               {"et0110_001.mot", "mot", MovingMotion(kBirdPerchFrames, 0.04f)},
                               {"et0110_002.mot", "mot", MovingMotion(kBirdPerchFrames, 0.1f)},
                               {"et0110_003.mot", "mot", BareMotion(kBirdPerchFrames, false)}});
}

std::vector<cGameFile> DemoBirdFiles()
{
    // Both pad steps hold no buttons and push the stick fully, first forward (1) and then back
    // (-1), so the player runs out among the animals and returns.
    const std::string text =
        PickupSettingsTextOf(kBirdRoom) + PadScriptText({{kBirdRunFrom, kBirdRunFrames, 0, 0.0f, 1.0f},
                                                         {kBirdBackFrom, kBirdBackFrames, 0, 0.0f, -1.0f}});
    return {{kBirdRoomPath, BirdRoomPack()},
            {"data/et/et0100.dat", BirdPack()},
            {"data/et/et0105.dat", BirdMotionPack()},
            {"data/et/et0110.dat", BirdCreaturePack()},
            {"data/et/et0106.dat", ReturningBirdPack()},
            {kBirdSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
