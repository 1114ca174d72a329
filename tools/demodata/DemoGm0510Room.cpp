/*
 * Builds the four files of the rifleman's demo in memory and pairs each with its path in the demo
 * game folder. The room pack places the rifleman, the model pack gives it a figure, the family
 * pack its motions, and the settings text starts the room and times the strike. Placement and
 * strike read the same two offsets, so they move together.
 */
#include "demodata/DemoGm0510Room.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoEnemyReactions.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;


// The rifleman's motions the shared family pack leaves out: the idle and
// the firing motion (its shot flag), the collapses, the throw's tumble,
// fall and slide.
std::vector<cEnemyMotionRow> RiflemanRows()
{
    // Flag 0x80000000 >> 4 is 0x08000000, bit 4 counted from the top, set for frames 20 to 22 of
    // the 40-frame firing motion.
    const std::vector<cEnemyMotionRow> wanted = {
        {0x307, 60, true, 0.0f, 0, 0, 0},
        {0x308, kGm0510FireFrames, false, 0.0f, 0x80000000u >> 4, kGm0510ShotFrom, kGm0510ShotTo},
        {0x03c, 40, false, 0.0f, 0, 0, 0},
        {0x145, 40, false, 0.0f, 0, 0, 0},
        {0x045, 40, false, 0.0f, 0, 0, 0},
        {0x040, 30, false, 0.0f, 0, 0, 0},
        {0x042, 30, false, 0.0f, 0, 0, 0},
        {0x220, 40, false, 0.0f, 0, 0, 0},
    };
    // A number the shared table already has is dropped below, so the pack is not handed a second
    // row for it.
    const std::vector<cEnemyMotionRow> shared = FamilyMotionTable();
    std::vector<cEnemyMotionRow> rows;
    for (const cEnemyMotionRow& r : wanted)
        if (std::none_of(shared.begin(), shared.end(), [&r](const cEnemyMotionRow& s) { return s.number == r.number; }))
            rows.push_back(r);
    return rows;
}

} // namespace

Bytes Gm0510RoomPack()
{
    ObiRecordSpec rifleman;
    rifleman.id = kRoomGm0510;
    rifleman.number = 0;
    // With 4 aside and 10 ahead the yaw below is atan2(-4, -10), about -2.76 radians: the
    // direction from there back to the origin.
    rifleman.position[0] = kGm0510RoomAside;
    rifleman.position[2] = kGm0510RoomAhead;
    // Facing the player's start.
    rifleman.rotation[1] = std::atan2(-kGm0510RoomAside, -kGm0510RoomAhead);
    RoomPackSpec spec;
    spec.room = kGm0510Room;
    spec.obi = BuildObi({rifleman});
    spec.others = {RoomMember(kGm0510Room, "rma", BuildRma({RmaRegion{kGm0510Room, 0, BoxRoomSpan()}})),
                   RoomMember(kGm0510Room, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kGm0510Room, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

Bytes Gm0510DemoPack()
{
    return BuildDat({{"gm0510.wmb", "wmb", SoldierModelImage()}, {"gm0510.wtb", "wtb", SoldierTextureImage()}});
}

Bytes Gm0510FamilyPack()
{
    const std::vector<cEnemyMotionRow> rows = RiflemanRows();
    return FamilyPackAdding(rows);
}

std::string Gm0510SettingsText()
{
    // The room number is split in hex: 0x2d0 gives stage 2 and room d0. The strike line comes out
    // as 400 11 1000 4 1 10 4 1.
    char text[512];
    std::snprintf(text, sizeof text,
                  "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PRELOAD] %x 2000e 30103 30200 60002\n"
                  "[DEV_ATTACK] %d %d %d %g 1 %g %g 1\n",
                  (kGm0510Room >> 8) & 0xf, kGm0510Room & 0xff, kGm0510Room, kGm0510StrikeFrame, kGm0510StrikeType,
                  kGm0510StrikePower, static_cast<double>(kGm0510RoomAside), static_cast<double>(kGm0510RoomAhead), static_cast<double>(kGm0510StrikeRadius));
    return text;
}

std::vector<cGameFile> DemoGm0510RoomFiles()
{
    // Kept in a variable because the byte range below needs begin and end of one and the same
    // string.
    const std::string settings = Gm0510SettingsText();
    return {{kGm0510RoomPath, Gm0510RoomPack()},
            {kGm0510PackPath, Gm0510DemoPack()},
            {kFamilyPackPath, Gm0510FamilyPack()},
            {kGm0510SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
