/*
 * Builds the chapter 2 demo's area pack, box room pack, body and family packs and settings text in
 * memory. The area pack's regions cover the same squares as the box room pack's floors, and both
 * packs take the battle's place and the half sizes from shared constants. Change those constants
 * rather than one pack's numbers, or regions and floors no longer line up.
 */
#include "demodata/DemoChapterTwo.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEm1000.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <cstdio>

namespace demodata {

using namespace fixtures;

namespace {

constexpr float kChapterTwoHalf = 40.0f;
// The set's volumes: tall cylinders round the battle's place.
constexpr float kChapterTwoArm = 30.0f, kChapterTwoReach = 60.0f;

D3DXVECTOR3 BattlePlace(float dy = 0.0f)
{
    return D3DXVECTOR3(kChapterTwoBattlePlace[0], kChapterTwoBattlePlace[1] + dy, kChapterTwoBattlePlace[2]);
}

// A square of the half size round (x, z), from bottom to top.
TriggerVolumeSpec ChapterTwoSpan(float x, float z, float half, float bottom, float top)
{
    // The corners run round the outline in order: a half of 40 at (0, 0) gives (-40, -40), (40,
    // -40), (40, 40), (-40, 40).
    const D3DXVECTOR2 c[4] = {{x - half, z - half}, {x + half, z - half}, {x + half, z + half}, {x - half, z + half}};
    return TriggerPrism(c, bottom, top);
}

} // namespace

Bytes ChapterTwoAreaPack()
{
    RoomPackSpec spec;
    spec.room = kChapterTwoArea;
    const D3DXVECTOR3 at = BattlePlace();
    EtbEntrySpec em1001;
    em1001.objectId = kChapterTwoJaenneId;
    // Both cylinders share one axis, with radii 60 and 30, and the entry stands 6 units off it in
    // z, inside both.
    spec.etb = BuildEtb({SingleEntrySet(kChapterTwoSet,
                                        TriggerCylinder(at, kChapterTwoReach, at.y - 50.0f, at.y + 50.0f),
                                        TriggerCylinder(at, kChapterTwoArm, at.y - 50.0f, at.y + 50.0f),
                                        D3DXVECTOR3(at.x, at.y, at.z + 6.0f), em1001)});
    // Both places are the box room's: room 0x12b keeps the area loaded.
    spec.others = {RoomMember(kChapterTwoArea, "rma",
                              BuildRma({RmaRegion{kBoxRoom, 0, ChapterTwoSpan(0.0f, 0.0f, kBoxRoomHalfSize, -10, 10)},
                                        RmaRegion{kBoxRoom, 0,
                                                  ChapterTwoSpan(at.x, at.z, kChapterTwoHalf, at.y - 10, at.y + 10)}}))};
    return BuildRoomPack(spec);
}

Bytes ChapterTwoBoxRoomPack()
{
    ColBlockSpec floor;
    const float h = kBoxRoomHalfSize;
    AddColFloorQuad(floor, D3DXVECTOR3(-h, 0.0f, -h), 2.0f * h, 2.0f * h);
    const D3DXVECTOR3 at = BattlePlace();
    // The quad takes its low corner and full lengths, so a half size of 40 spans 80 units.
    AddColFloorQuad(floor, D3DXVECTOR3(at.x - kChapterTwoHalf, at.y, at.z - kChapterTwoHalf), 2.0f * kChapterTwoHalf,
                    2.0f * kChapterTwoHalf);
    RoomPackSpec spec;
    spec.room = kBoxRoom;
    spec.others = {RoomMember(kBoxRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kBoxRoom, "col", BuildColContainer({BuildColBlock(floor)}))};
    return BuildRoomPack(spec);
}

std::string ChapterTwoSettingsText()
{
    char text[160];
    // Stage and room are cut from the area number and written in hex: 0x210 would give stage 2 and
    // room 10. The hit's frame and damage are decimal, its id hex. Even the longest numbers leave
    // this text well within the 160 bytes.
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[PHASE] 0\n[DEV_HIT] %d %d %x\n",
                  (kChapterTwoArea >> 8) & 0xf, kChapterTwoArea & 0xff, kChapterTwoHitFrame, kChapterTwoHitDamage,
                  kChapterTwoJaenneId);
    return text;
}

std::vector<cGameFile> DemoChapterTwoFiles()
{
    // Kept in a local so that begin and end below belong to the same string.
    const std::string settings = ChapterTwoSettingsText();
    return {{kChapterTwoAreaPath, ChapterTwoAreaPack()},
            {kBoxRoomPath, ChapterTwoBoxRoomPack()},
            {kChapterTwoJaennePath, Em1000BodyPack("pl0041")},
            {kChapterTwoJaenneFamilyPath, Em100ePack()},
            {kEm100fPackPath, Em100fPack()},
            {kChapterTwoSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
