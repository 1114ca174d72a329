/*
 * Builds a room with a sliding door and a pot, the packs of both objects, and a scripted pad that
 * plays through them. DoorPack combines the model with its texture, collision, effect bank and
 * cues, while PotPack has no model of its own. The room refers to the objects only by id and
 * position, so its pack and theirs are built separately. The script's frame numbers assume the
 * placements in the header, so moving the door or the pot calls for new timings.
 */
#include "demodata/DemoDoorPot.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cstdio>
#include <iterator>

namespace demodata {
namespace {

using namespace fixtures;

Bytes PostCollision()
{
    ColBlockSpec spec;
    // Each post is one unit long in z, and the two run in opposite directions. An open leaf
    // reaches x = 6.4 (3.2 wide, slid by 3.2), which leaves the posts at 7 clear of it.
    AddColWallQuad(spec, D3DXVECTOR3(kPostX, 0.0f, -0.5f), D3DXVECTOR3(0.0f, 0.0f, 1.0f), kLeafHeight);
    AddColWallQuad(spec, D3DXVECTOR3(-kPostX, 0.0f, 0.5f), D3DXVECTOR3(0.0f, 0.0f, -1.0f), kLeafHeight);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes PotCollision()
{
    ColBlockSpec spec;
    AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 0.2f);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes OneEffectBank()
{
    Ef2Spec bank;
    bank.effects1.push_back(Ef2Effect{0, {Ef2Entry{}}});
    return BuildEf2(bank);
}

ObiRecordSpec PlacedAt(std::uint32_t id, int number, const float at[3])
{
    ObiRecordSpec r;
    r.id = id;
    r.number = number;
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    return r;
}

} // namespace

Bytes DoorModel()
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    // 0 the root, 1 leaf A (slides to +x), 2 leaf B (slides to -x).
    WmbBone root, a, b;
    // Both leaves hang directly on the root, so each can slide without moving the other.
    root.id = 0;
    a.id = 1;
    a.parent = 0;
    b.id = 2;
    b.parent = 0;
    m.bones = {root, a, b};
    // The same values as the demo figure's material, which uses the same shader id.
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    const float half[3] = {kLeafWidth * 0.5f, kLeafHeight * 0.5f, kLeafThickness * 0.5f};
    // The leaves meet at x = 0 when closed: A spans 0 to 3.2 and B -3.2 to 0. A centre at half the
    // height puts their lower edges on the floor.
    const float atA[3] = {kLeafWidth * 0.5f, kLeafHeight * 0.5f, 0.0f};
    const float atB[3] = {-kLeafWidth * 0.5f, kLeafHeight * 0.5f, 0.0f};
    m.meshes = {BoxMeshOn(m, "gm0582_leaf_a", 1, atA, half), BoxMeshOn(m, "gm0582_leaf_b", 2, atB, half)};
    // Counted only after both leaves are built, since they supply all of the model's vertices.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

Bytes DoorPack()
{
    std::vector<DatMember> members{{"gm0582.wmb", "wmb", DoorModel()},
                                   {"gm0582.wtb", "wtb", SolidTexture(kDoorArgb)},
                                   {"gm0582.col", "col", PostCollision()},
                                   {"gm0582.eff", "eff", OneEffectBank()}};
    // An empty cue table leaves the member out, and the pack is still built with the other four.
    if (Bytes cues = DemoSwishCueTable("gm0582", {std::begin(kDoorCues), std::end(kDoorCues)}); !cues.empty())
        members.push_back({"gm0582.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes PotPack()
{
    std::vector<DatMember> members{{"gm7f02.col", "col", PotCollision()}, {"gm7f02.eff", "eff", OneEffectBank()}};
    if (Bytes cues = DemoSwishCueTable("gm7f02", {std::begin(kPotCues), std::end(kPotCues)}); !cues.empty())
        members.push_back({"gm7f02.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes DoorPotRoomPack()
{
    RoomPackSpec spec;
    spec.room = kDoorPotRoom;
    spec.obi = BuildObi({PlacedAt(kDoorId, 1, kDoorAt), PlacedAt(kPotId, 2, kPotAt)});
    spec.others = {RoomMember(kDoorPotRoom, "rma", BuildRma({RmaRegion{kDoorPotRoom, 0, BoxRoomSpan()}})),
                   RoomMember(kDoorPotRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kDoorPotRoom, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string DoorPotSettingsText()
{
    char text[512];
    // n is the write position for the next piece. snprintf returns the full length even when it
    // cuts the text, so the whole script must fit the buffer; it now takes about 120 of the 512
    // characters.
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD] %d %d 0 0 1",
                          (kDoorPotRoom >> 8) & 0xf, kDoorPotRoom & 0xff, kDoorWalkFrom, kDoorWalkFrames);
    for (int k = 0; k < kDoorTaps; ++k)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ", %d %d %x 0 0",
                           kDoorFirstTap + k * kDoorTapStride, kDoorTapFrames, kDoorHandBit);
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ", %d %d 0 0 -1\n", kDoorBackFrom,
                  kDoorBackFrames);
    return text;
}

std::vector<cGameFile> DemoDoorPotFiles()
{
    const std::string settings = DoorPotSettingsText();
    return {{kDoorPotRoomPath, DoorPotRoomPack()},
            {kDoorPackPath, DoorPack()},
            {kPotPackPath, PotPack()},
            {kDoorPotSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
