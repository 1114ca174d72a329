/*
 * Builds the companion's pack and the demo around her: room, pack and settings file.
 * DemoEscortFiles puts these together, taking the room from EscortRoomPack, the orange body from
 * EscortPack and the pad line on top of the pickup settings text. EscortPack runs off one table of
 * motion numbers, so adding or dropping a motion means editing a row there.
 */
#include "demodata/DemoEscort.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <algorithm>
#include <cstdio>

#include <string>
#include <vector>

namespace demodata {

// An argb of 0 selects the ordinary TextureImage, so zero can't be asked for as a solid colour.
// The boxes land on bones 0, 4, 8, 12 and 16, at y 0, 0.4, 0.8, 1.2 and 1.6.
fixtures::Bytes EscortPack(std::uint32_t argb)
{
    std::vector<cWeaponMesh> meshes;
    for (int b = 0; b < kEscortBones; b += 4)
        meshes.push_back({b, {0.0f, 0.1f * static_cast<float>(b), 0.0f}});
    std::vector<fixtures::DatMember> members = {
        {"pl0045.wmb", "wmb", WeaponPiecesModel(kEscortBones, meshes, 0.3f)},
        {"pl0045.wtb", "wtb", argb != 0 ? SolidTexture(argb) : TextureImage()},
    };
    // The number is kept as text because it goes into the member name as it stands, with leading
    // zeros and letters such as "003" and "13a".
    struct cRow {
        const char* number;
        bool loop, seq;
    };
    static constexpr cRow kRows[] = {
        {"000", true, false}, {"003", false, true}, {"010", true, true},  {"011", true, true},  {"013", true, false},
        {"110", true, false}, {"111", true, false}, {"112", false, false}, {"113", false, false}, {"120", true, false},
        {"128", false, false}, {"130", false, false}, {"133", false, false}, {"139", false, false}, {"13a", true, false},
        {"13b", false, false}, {"13c", false, false}, {"13d", true, false}, {"13e", false, false}, {"13f", false, true},
        {"140", true, false}, {"141", true, false}, {"142", true, false}, {"143", true, false}, {"144", true, false},
        {"145", true, false}, {"146", true, false}, {"147", true, false}, {"148", true, false}, {"149", false, false},
        {"300", true, false}, {"301", false, false}, {"302", false, false}, {"303", false, false}, {"304", false, false},
        {"305", false, false}, {"306", false, false}, {"307", false, false}, {"308", false, false}, {"309", false, false},
        {"750", true, false}, {"751", false, false}, {"752", false, false}, {"753", true, false}, {"802", false, false},
    };
    for (const cRow& r : kRows) {
        const std::string stem = std::string("pl0045_") + r.number;
        const std::string n = r.number;
        // Zero doubles as the mark for a motion in place. Rows "010" and "011" go to MovingMotion,
        // which isn't given the row's loop flag, so changing that flag there has no effect.
        const float forward = n == "010" ? kEscortWalkStep : n == "011" ? kEscortRunStep : 0.0f;
        members.push_back({stem + ".mot", "mot",
                           forward != 0.0f ? MovingMotion(kEscortMotionFrames, forward)
                                           : BareMotion(kEscortMotionFrames, r.loop)});
        // Row "010" gives "pl0045_010.mot" and then "pl0045_010_0.seq", whose content is a default
        // SeqSpec.
        if (r.seq)
            members.push_back({stem + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(members);
}

namespace {

constexpr std::uint32_t kCompanionId = 0x10045;
constexpr float kFloor = -10.0f, kCeiling = 10.0f;

fixtures::Bytes EscortRoomPack()
{
    fixtures::ObiRecordSpec companion;
    companion.id = kCompanionId;
    companion.number = 1;
    companion.position[2] = kEscortAhead;
    const float h = kBattleHalfSize;
    // The corners go round the square in order, and the prism reaches both below and above height
    // 0.
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    fixtures::RoomPackSpec spec;
    spec.room = kEscortRoom;
    spec.obi = fixtures::BuildObi({companion});
    spec.others = {
        fixtures::RoomMember(kEscortRoom, "rma",
                             fixtures::BuildRma({fixtures::RmaRegion{kEscortRoom, 0,
                                                                     fixtures::TriggerPrism(c, kFloor, kCeiling)}})),
        fixtures::RoomMember(kEscortRoom, "ctx", fixtures::BuildCtx({TextureImage()})),
        fixtures::RoomMember(kEscortRoom, "col", BattleFloorCollision())};
    return fixtures::BuildRoomPack(spec);
}

} // namespace

std::vector<cGameFile> DemoEscortFiles()
{
    // The pad line comes out as "[DEV_PAD] 30 90 0 0 -1".
    std::string text = PickupSettingsTextOf(kEscortRoom);
    char line[64];
    std::snprintf(line, sizeof line, "[DEV_PAD] %d %d 0 0 -1\n", kEscortWalkFrom, kEscortWalkFrames);
    text += line;
    return {{kEscortRoomPath, EscortRoomPack()},
            {kEscortPackPath, EscortPack(kEscortArgb)},
            {kEscortSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
