#include "demodata/DemoBirds.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>

namespace demodata {

namespace {

constexpr int kBirdModelBones = 4;
constexpr std::uint32_t kBirdId = 0x60100, kCreatureId = 0x60110;
constexpr float kBirdRoomFloor = -10.0f, kBirdRoomCeiling = 10.0f;

fixtures::Bytes BirdRoomPack()
{
    std::vector<fixtures::ObiRecordSpec> records;
    for (int i = 0; i < kBirdCount; ++i) {
        fixtures::ObiRecordSpec r;
        r.id = kBirdId;
        r.number = i + 1;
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

// The body on bone 0, the folded wings (mesh 1) low on it, the spread
// wings (mesh 2) wide above it.
fixtures::Bytes BirdPack(std::uint32_t argb)
{
    const std::vector<cWeaponMesh> meshes = {{0, {0.0f, 0.2f, 0.0f}}, {1, {0.0f, 0.35f, 0.0f}}, {2, {0.0f, 0.5f, 0.0f}}};
    return fixtures::BuildDat({{"et0100.wmb", "wmb", WeaponPiecesModel(kBirdModelBones, meshes, 0.2f)},
                               {"et0100.wtb", "wtb", SolidTexture(argb)}});
}

fixtures::Bytes BirdMotionPack()
{
    const fixtures::Bytes seq = fixtures::WriteSeq(fixtures::SeqSpec{});
    return fixtures::BuildDat({{"et0100_000.mot", "mot", BareMotion(kBirdPerchFrames, true)},
                               {"et0100_001.mot", "mot", BareMotion(kBirdPerchFrames, false)},
                               {"et0100_100.mot", "mot", BareMotion(kBirdTakeOffFrames, false)},
                               {"et0100_100_0.seq", "seq", seq},
                               {"et0100_101.mot", "mot", BareMotion(kBirdFlightFrames, true)},
                               {"et0100_101_0.seq", "seq", seq}});
}

// A low box that idles, walks a little, flees and idles again.
fixtures::Bytes BirdCreaturePack()
{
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
    char pad[64];
    std::snprintf(pad, sizeof pad, "[DEV_PAD] %d %d 0 0 1\n", kBirdRunFrom, kBirdRunFrames);
    const std::string text = PickupSettingsTextOf(kBirdRoom) + pad;
    return {{kBirdRoomPath, BirdRoomPack()},
            {"data/et/et0100.dat", BirdPack()},
            {"data/et/et0105.dat", BirdMotionPack()},
            {"data/et/et0110.dat", BirdCreaturePack()},
            {kBirdSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
