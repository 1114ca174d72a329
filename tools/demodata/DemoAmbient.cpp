/*
 * Builds the ambient demo's files in memory: the creature's model pack, the holder's motion pack,
 * the room with its two paths, and the settings text. The two public pack builders can also be
 * used alone, while DemoAmbientFiles joins everything under the paths the demo loads. The room
 * number ties the parts together, as it names the room, keys the path table and is packed into
 * each creature's parameter.
 */
#include "demodata/DemoAmbient.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/RoomPathWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {

// An argb of 0 means no colour was chosen and selects the stock texture, so 0 itself cannot be
// asked for as a solid colour.
fixtures::Bytes AmbientCreaturePack(const char* id, std::uint32_t argb)
{
    const std::string stem = id;
    const std::vector<cWeaponMesh> meshes = {{0, {0.0f, 0.25f, 0.0f}}, {4, {0.0f, 0.3f, 0.3f}}};
    return fixtures::BuildDat({{stem + ".wmb", "wmb", WeaponPiecesModel(kAmbientBones, meshes, 0.25f)},
                               {stem + ".wtb", "wtb", argb != 0 ? SolidTexture(argb) : TextureImage()}});
}

fixtures::Bytes AmbientHolderPack()
{
    struct cRow {
        const char* number;
        float step;
        bool seq;
    };
    // A non-zero step picks a moving motion, and seq adds a companion file. The 26 rows, 7 of them
    // with seq, give 33 members per family, so 67 in the pack with the effect bank.
    static constexpr cRow kRows[] = {
        {"000", 0.0f, false}, {"002", kAmbientWalkStep, false}, {"030", kAmbientWalkStep, true},
        {"040", kAmbientRunStep, true}, {"041", kAmbientRunStep, true}, {"050", 0.0f, true}, {"060", 0.0f, true},
        {"070", 0.0f, true}, {"071", 0.0f, true}, {"001", 0.0f, false}, {"003", 0.0f, false}, {"004", 0.0f, false},
        {"005", 0.0f, false}, {"006", 0.0f, false}, {"007", 0.0f, false}, {"008", 0.0f, false}, {"009", 0.0f, false},
        {"010", 0.0f, false}, {"011", 0.0f, false}, {"012", 0.0f, false}, {"013", 0.0f, false}, {"051", 0.0f, false},
        {"061", 0.0f, false}, {"080", 0.0f, false}, {"081", 0.0f, false}, {"082", 0.0f, false},
    };
    std::vector<fixtures::DatMember> members;
    // One default sequence is built once and copied under each marked name.
    const fixtures::Bytes seq = fixtures::WriteSeq(fixtures::SeqSpec{});
    for (const char* family : {"pl0101", "pl0102"})
        for (const cRow& r : kRows) {
            // Row "030" of the first family becomes "pl0101_030.mot" and "pl0101_030_0.seq".
            const std::string stem = std::string(family) + "_" + r.number;
            // The flag given to BareMotion is true for number "000" alone. It is tested by
            // character because == on these pointers would compare addresses, not text.
            members.push_back({stem + ".mot", "mot",
                               r.step != 0.0f ? MovingMotion(kAmbientMotionFrames, r.step)
                                              : BareMotion(kAmbientMotionFrames, r.number[0] == '0' && r.number[1] == '0' && r.number[2] == '0')});
            if (r.seq)
                members.push_back({stem + "_0.seq", "seq", seq});
        }
    members.push_back({"pl0100.eff", "eff", WeaponBank({0})});
    return fixtures::BuildDat(members);
}

namespace {

constexpr std::uint32_t kAmbientCreatureId = 0x10101;
constexpr float kAmbientFloor = -10.0f, kAmbientCeiling = 10.0f;

fixtures::Bytes AmbientRoomPack()
{
    // The loops differ only in the sign of kAmbientLoopAhead. Their order in the path table below
    // must stay as path 1, then path 2.
    const auto loop1 = fixtures::RoomPathLoop(0.0f, 0.0f, kAmbientLoopAhead, kAmbientLoopRadius, kAmbientLoopPoints);
    const auto loop2 = fixtures::RoomPathLoop(0.0f, 0.0f, -kAmbientLoopAhead, kAmbientLoopRadius, kAmbientLoopPoints);
    std::vector<fixtures::ObiRecordSpec> records;
    for (int i = 0; i < kAmbientCreatures; ++i) {
        const int path = i < 3 ? 1 : 2;
        // Every second point is used, 0, 2 and 4, so creatures on one loop start apart. Creature i
        // = 4 gets path 2, point 2. A loop needs at least 5 points, and a seventh creature would
        // land on the fourth one's point.
        const fixtures::RoomPathPoint& at = (path == 1 ? loop1 : loop2)[static_cast<std::size_t>(i % 3) * 2];
        fixtures::ObiRecordSpec r;
        r.id = kAmbientCreatureId;
        r.number = i + 1;
        r.position[0] = at[0];
        r.position[1] = at[1];
        r.position[2] = at[2];
        // A path creature: bit 31, the table key in bits 8-23, the path.
        r.parameter = 0x80000000u | (static_cast<std::uint32_t>(kAmbientRoom) << 8) | static_cast<std::uint32_t>(path);
        // For i = 4 the parameter is 0x80024002: the top bit, room 0x240 shifted up by 8, and path
        // 2.
        records.push_back(r);
    }
    const float h = kBattleHalfSize;
    // The corners go round the square in order, as an outline needs; the region spans the whole
    // floor from kAmbientFloor to kAmbientCeiling.
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    fixtures::RoomPackSpec spec;
    spec.room = kAmbientRoom;
    spec.obi = fixtures::BuildObi(records);
    // The path table is numbered with the room, the same key the creatures carry in their
    // parameters, so the two must change together.
    spec.others = {
        fixtures::RoomMember(kAmbientRoom, "rma",
                             fixtures::BuildRma({fixtures::RmaRegion{kAmbientRoom, 0,
                                                                     fixtures::TriggerPrism(c, kAmbientFloor, kAmbientCeiling)}})),
        fixtures::RoomMember(kAmbientRoom, "ctx", fixtures::BuildCtx({TextureImage()})),
        fixtures::RoomMember(kAmbientRoom, "col", BattleFloorCollision()),
        {"path.rpt", "rpt", fixtures::BuildRoomPaths(static_cast<std::uint16_t>(kAmbientRoom), {loop1, loop2})}};
    return fixtures::BuildRoomPack(spec);
}

} // namespace

std::vector<cGameFile> DemoAmbientFiles()
{
    char pad[64];
    // The line takes 23 characters with the present values. snprintf would cut a longer one at 63
    // and lose its newline.
    std::snprintf(pad, sizeof pad, "[DEV_PAD] %d %d 0 0 1\n", kAmbientRunFrom, kAmbientRunFrames);
    const std::string text = PickupSettingsTextOf(kAmbientRoom) + pad;
    return {{kAmbientRoomPath, AmbientRoomPack()},
            {"data/pl/pl0101.dat", AmbientCreaturePack("pl0101", kAmbientArgb)},
            {"data/pl/pl0100.dat", AmbientHolderPack()},
            {kAmbientSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
