/*
 * Assembles the opening's room, its moving platform and its closing event as game files. The
 * platform ties the parts together: the room pack places it by id and entry, one soft event names
 * the same id and entry to start its glide, and its own pack holds the model, motion and deck
 * collision. Those values come from the header's constants, and a change to one has to reach each
 * part that uses it. The model and the collision share the deck's size and top, so what is drawn
 * and what is stood on coincide.
 */
#include "demodata/DemoOpening.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEvents.h"
#include "fixtures/ColWriter.h"
#include "fixtures/EventWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/SevWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "fixtures/motion/MotWriter.h"

#include <cstring>

namespace demodata {

using namespace fixtures;

std::vector<EtbSetSpec> OpeningSets()
{
    std::vector<EtbSetSpec> sets;
    // The two sets differ only in number and group; both put four soldiers at the same point.
    for (int n : {0, 1}) {
        EtbSetSpec s;
        s.number = static_cast<std::uint16_t>(n);
        s.group = static_cast<std::uint16_t>(n);
        s.points = {{D3DXVECTOR3(6.0f, 0.0f, 6.0f), 0}};
        EtbEntrySpec soldiers;
        soldiers.variant = 1;
        soldiers.count = kOpeningSetEnemies;
        soldiers.param08 = kBattleEntryKind;
        soldiers.param2c = kBattleSecondFlags;
        EtbSameEntries(s, {soldiers});
        s.limits = {kOpeningSetLimit, kOpeningSetLimit, kOpeningSetLimit, kOpeningSetLimit, kOpeningSetLimit};
        sets.push_back(s);
    }
    return sets;
}

Bytes OpeningFloorCollision()
{
    const float h = kBattleHalfSize, w = 2.0f * kBattleHalfSize, wall = 4.0f;
    ColBlockSpec spec;
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), w, w);
    // Each wall starts at a corner and runs the full width. Taken together the four runs go round
    // the floor in one direction, so the walls turn the same side to the room. Reversing one run
    // would turn that wall round.
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -w), wall);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, w), wall);
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(w, 0.0f, 0.0f), wall);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(-w, 0.0f, 0.0f), wall);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes OpeningDeckCollision()
{
    ColBlockSpec spec;
    // The same bone the deck's mesh is built on, so the collision belongs to the part that is
    // drawn.
    spec.bindBone = 0;
    const float h = kOpeningDeckHalfSize;
    AddColFloorQuad(spec, D3DXVECTOR3(-h, kOpeningDeckTop, -h), 2.0f * h, 2.0f * h);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes OpeningPlatformMotion()
{
    // The root's translation group whole: x and y still, z ahead.
    std::vector<float> z;
    // Frame f is at 0.1 * f, so the last of the 120 frames stands at 11.9, not 12.
    for (int f = 0; f < kOpeningGlideFrames; ++f)
        z.push_back(kOpeningGlideStep * static_cast<float>(f));
    MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(kOpeningGlideFrames);
    spec.curves = {MotConstCurve(-1, 0, 0.0f), MotConstCurve(-1, 1, 0.0f), MotFloatCurve(-1, 2, z)};
    return WriteMot(spec);
}

Bytes OpeningPlatformModel()
{
    WmbModel m = BoxFrameModel({WmbBone{}});
    // The box is given by its centre and half sizes, so the centre lies half a thickness under the
    // top: 0.5 - 0.25 = 0.25, and the deck spans heights 0 to 0.5.
    const float at[3] = {0.0f, kOpeningDeckTop - 0.5f * kOpeningDeckThickness, 0.0f};
    const float half[3] = {kOpeningDeckHalfSize, 0.5f * kOpeningDeckThickness, kOpeningDeckHalfSize};
    m.meshes = {BoxMeshOn(m, "gm01e0_deck", 0, at, half)};
    // Counted after the mesh is made, so that the total takes in the deck's vertices.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

namespace {

// Offsets are those of the whole record, whose first 32 bytes are not in the body: 0x40 lands at
// body byte 32. An offset must be at least 32, and the body must already be long enough for the
// four bytes, as nothing here resizes it.
void PutS32(Bytes& body, std::size_t at, std::int32_t v) { std::memcpy(body.data() + at - 32, &v, 4); }
void PutF32(Bytes& body, std::size_t at, float v) { std::memcpy(body.data() + at - 32, &v, 4); }

} // namespace

// The actor list stays empty and the cut set gets a single cell with one camera entry, so the
// event does nothing but hold the camera.
Bytes OpeningSoftEvent()
{
    EventSpec spec;
    spec.settings.frameRate = 60;
    EventCameraEntry fixed;
    fixed.type = 2;
    fixed.length = static_cast<std::uint16_t>(kDemoSoftEventFrames);
    fixed.points = {0.0f, 8.0f, -14.0f, 0.0f, 1.0f, 4.0f, 0.0f, 0.87266463f};
    spec.cutSet.cells = {{{fixed}}};
    return WriteEvent(spec).bytes;
}

Bytes OpeningGlideEvent()
{
    EventSpec spec;
    spec.settings.frameRate = 60;
    EventActorSpec platform;
    // Id and entry have to equal those of the room's placed object in OpeningRoomPack, as this is
    // how the event refers to the platform.
    platform.id = static_cast<std::int32_t>(kOpeningPlatformId);
    platform.type = kOpeningPlacedLookup;
    platform.entry = kOpeningPlatformEntry;
    spec.actors = {platform};
    // Frame 0: the platform plays its own glide from its pack.
    constexpr std::size_t kMoveBodyBytes = 96, kMotion = 0x27, kPackId = 0x40, kOwnerId = 0x44, kNumber = 0x48,
                          kSpeed = 0x58;
    EventRecordSpec glide;
    glide.actorId = platform.id;
    // Sized and zeroed before the writes below: PutS32 and PutF32 need the room, and the fields
    // not set stay 0. The last write, at 0x58, fills body bytes 56 to 59.
    glide.body.assign(kMoveBodyBytes, 0);
    glide.body[kMotion - 32] = 1;
    // Pack and owner are both the platform itself, and motion number 0 goes with the
    // "gm01e0_000.mot" in its pack.
    PutS32(glide.body, kPackId, platform.id);
    PutS32(glide.body, kOwnerId, platform.id);
    PutS32(glide.body, kNumber, 0);
    PutF32(glide.body, kSpeed, 1.0f);
    spec.tracks = {EventTrackSpec{0, 0, {glide}}};
    EventCameraEntry fixed;
    fixed.type = 2;
    fixed.length = static_cast<std::uint16_t>(kOpeningGlideEventFrames);
    fixed.points = {0.0f, 8.0f, -14.0f, 0.0f, 1.0f, 4.0f, 0.0f, 0.87266463f};
    spec.cutSet.cells = {{{fixed}}};
    return WriteEvent(spec).bytes;
}

Bytes OpeningRoomPack()
{
    RoomPackSpec spec;
    spec.room = kOpeningRoom;
    ObiRecordSpec platform;
    platform.id = kOpeningPlatformId;
    platform.number = kOpeningPlatformEntry;
    spec.obi = BuildObi({platform});
    spec.etb = BuildEtb(OpeningSets());
    // All seven slots start as the plain event, then slot 1 is overwritten. The glide's index must
    // therefore stay below kOpeningSoftEvents.
    std::vector<Bytes> soft(kOpeningSoftEvents, OpeningSoftEvent());
    soft[kOpeningGlideEvent] = OpeningGlideEvent();
    const float h = kBattleHalfSize;
    // The corners go round the square in order; swapping two neighbours would make the outline
    // cross itself. The region covers the same square as the floor, from 10 below to 10 above.
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    spec.others = {RoomMember(kOpeningRoom, "rma", BuildRma({RmaRegion{kOpeningRoom, 0, TriggerPrism(c, -10.0f, 10.0f)}})),
                   RoomMember(kOpeningRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kOpeningRoom, "col", OpeningFloorCollision()),
                   RoomMember(kOpeningRoom, "sev", BuildSev(soft))};
    return BuildRoomPack(spec);
}

// The platform pack's members share the stem "gm01e0", and the final event is the general demo
// event under the opening's path.
std::vector<cGameFile> DemoOpeningFiles()
{
    return {{kOpeningRoomPath, OpeningRoomPack()},
            {kOpeningPlatformPath, BuildDat({{"gm01e0.wmb", "wmb", OpeningPlatformModel()},
                                             {"gm01e0.wtb", "wtb", SolidTexture(kOpeningDeckArgb)},
                                             {"gm01e0_000.mot", "mot", OpeningPlatformMotion()},
                                             {"gm01e0.col", "col", OpeningDeckCollision()}})},
            {kOpeningFinalEventPath, DemoEvent()}};
}

} // namespace demodata
