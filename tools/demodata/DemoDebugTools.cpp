/*
 * Assembles a small room in which a camera trigger switches on the layer of two boxes, with the
 * room information and the settings text that go with it. SquareTrigger and Boxes meet only
 * through the room and layer pair they both name, so that pair must stay equal in both.
 * DemoDebugToolFiles gathers the results under their game paths.
 */
#include "demodata/DemoDebugTools.h"

#include "demodata/DemoData.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/IscWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomInfoWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

constexpr float kTriggerLow = -20.0f, kTriggerHigh = 60.0f;
// The quick slot: the demo soldier.
constexpr std::uint32_t kQuickSlotId = 0x20000;

// The square across the walk, as high as the eye goes.
TriggerVolumeSpec Square()
{
    const float w = kDebugSquareHalfWidth, a = kDebugSquareFrom, b = kDebugSquareTo;
    // The corners go round the rectangle in order, and the second component is the world's z.
    const D3DXVECTOR2 c[4] = {{-w, a}, {w, a}, {w, b}, {-w, b}};
    return TriggerPrism(c, kTriggerLow, kTriggerHigh);
}

Bytes SquareTrigger()
{
    IscTriggerSpec t;
    t.volumes = {Square()};
    t.roomIds = {kDebugLayerRoom};
    t.onList = {{kDebugLayerRoom, kDebugBoxLayer}};
    return BuildIsc({t});
}

Bytes Boxes()
{
    std::vector<ObiRecordSpec> boxes;
    for (int b = 0; b < 2; ++b) {
        ObiRecordSpec box;
        box.id = kBoxId;
        box.number = 10 + b;
        for (int i = 0; i < 3; ++i)
            box.position[i] = kDebugBoxes[b][i];
        // This key and bit are what the trigger's onList names. If either differs, entering the
        // square no longer reaches the boxes.
        box.visibilityKey = kDebugLayerRoom;
        box.visibilityBit = kDebugBoxLayer;
        boxes.push_back(box);
    }
    return BuildObi(boxes);
}

} // namespace

Bytes DebugAreaPack()
{
    RoomPackSpec spec;
    spec.room = kDebugArea;
    spec.obi = Boxes();
    spec.others = {RoomMember(kDebugArea, "rma", BuildRma({RmaRegion{kDebugArea, 0, BoxRoomSpan()}})),
                   RoomMember(kDebugArea, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kDebugArea, "col", BoxRoomCollision()),
                   RoomMember(kDebugArea, "isc", SquareTrigger())};
    return BuildRoomPack(spec);
}

Bytes DemoRoomInfo()
{
    return BuildRoomInfo({{kDebugArea, kRoomInfoPhase, "debug tools room", "corner trigger"},
                          {0x100, kRoomInfoPhase, "demo area", "walk and tour"}});
}

std::string DebugSettingsText()
{
    char text[256];
    // The area number is split into stage and room, both in hex: 0x1e0 gives stage 1 and room e0.
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_WALK] 0 0 %g\n[DEV_QUICK_SLOTS] %x 0 0\n",
                  (kDebugArea >> 8) & 0xf, kDebugArea & 0xff, kDebugWalkStep, kQuickSlotId);
    return text;
}

std::vector<cGameFile> DemoDebugToolFiles()
{
    // Kept in a local because begin and end must come from the same string. The bytes carry no
    // terminating zero.
    const std::string settings = DebugSettingsText();
    return {{kDebugAreaPath, DebugAreaPack()},
            {kRoomInfoPath, DemoRoomInfo()},
            {kDebugSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
