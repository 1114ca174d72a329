/*
 * Builds the demo files for the tumbling box: two room packs, the box's own pack and two settings
 * texts. DemoTumbleBoxFiles gathers them all, calling BoxRoomPack once for the area and once for
 * its room, while TumbleBoxPack joins the drawn cube, a texture and the collision cube. Sizes and
 * positions come from the header's constants, so the shape drawn and the shape collided with stay
 * equal. The builders share no mutable state and may run in any order.
 */
#include "demodata/DemoTumbleBox.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

constexpr float kBoxRoomWallHeight = 4.0f;
// The kick settings: B (the kick) pressed three times once the box rests.
constexpr int kKickFrom = 240, kKickEvery = 30, kKicks = 3;
constexpr std::uint32_t kKickBit = 0x20;

// Starts at the face's normal and steps su along u and sv along v, then scales the sum by h. The
// result is relative to the box's centre; su and sv of -1 or 1 give the four corners.
D3DXVECTOR3 Corner(const cBoxFace& f, float su, float sv, float h = kBoxHalfSize)
{
    return D3DXVECTOR3((f.n[0] + su * f.u[0] + sv * f.v[0]) * h, (f.n[1] + su * f.u[1] + sv * f.v[1]) * h,
                       (f.n[2] + su * f.u[2] + sv * f.v[2]) * h);
}

// The box's own collision: its six faces, facing out.
Bytes BoxCollision()
{
    ColBlockSpec spec;
    for (const cBoxFace& f : kBoxFaces) {
        const D3DXVECTOR3 a = Corner(f, -1, -1), b = Corner(f, 1, -1), c = Corner(f, -1, 1), d = Corner(f, 1, 1);
        // (c - a) x (b - a) must point out: v x u is along -n, so a, c, b.
        AddColTriangle(spec, a, c, b);
        // Seen from d, b lies along -v and c along -u. The two signs cancel in the cross product,
        // so this half faces the same way as the first.
        AddColTriangle(spec, d, b, c);
    }
    return BuildColContainer({BuildColBlock(spec)});
}

} // namespace

TriggerVolumeSpec BoxRoomSpan()
{
    const float h = kBoxRoomHalfSize;
    const D3DXVECTOR2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    return TriggerPrism(c, -10.0f, 10.0f);
}

Bytes BoxRoomCollision()
{
    const float h = kBoxRoomHalfSize, s = 2.0f * kBoxRoomHalfSize;
    ColBlockSpec spec;
    // The floor starts at its low corner (-60, 0, -60) and spans 120 each way. The wall runs below
    // join end to end in x and z, (-60, -60) to (-60, 60) to (60, 60) to (60, -60) and back, so
    // all four have the same handedness. Reversing one run would break that.
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), s, s);
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, s), kBoxRoomWallHeight);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -s), kBoxRoomWallHeight);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(-s, 0.0f, 0.0f), kBoxRoomWallHeight);
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(s, 0.0f, 0.0f), kBoxRoomWallHeight);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes TumbleBoxModel() { return BoxModel(kBoxHalfSize); }

// The raise moves the vertices and the bounds but leaves the root bone where it is.
Bytes BoxModel(float halfSize, float raise)
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    WmbBone root;
    root.id = 0;
    m.bones = {root};
    WmbBatch batch;
    batch.hasBones = true;
    batch.bones = {0};
    batch.indices.clear();
    const float centre[3] = {0.0f, raise, 0.0f}, half[3] = {halfSize, halfSize, halfSize};
    AddBoxFaces(m, batch, centre, half);
    batch.vertexStart = 0;
    // This is the index of the last vertex, not a count: 24 vertices would give 23. It has to
    // follow AddBoxFaces, since an empty list would wrap round to a huge value.
    batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    // The 24 values above are padded with zeros to 40, ten groups of four.
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    WmbMesh mesh;
    mesh.name = "box";
    mesh.boundsKind = 1;
    // A cube's corner lies about 1.732 half sizes from its middle, so 1.8 leaves a margin: 2.7
    // against 2.6 for a half size of 1.5. Adding a raise of zero or more keeps the farthest corner
    // within reach of the bone.
    mesh.radius = halfSize * 1.8f + raise;
    for (int i = 0; i < 3; ++i) {
        mesh.boxMax[i] = halfSize;
        mesh.boxMin[i] = -halfSize;
    }
    mesh.boxMax[1] += raise;
    mesh.boxMin[1] += raise;
    mesh.batches = {batch};
    m.meshes = {mesh};
    return WriteWmb(m).bytes;
}

Bytes TumbleBoxPack()
{
    return BuildDat({{"bm0700.wmb", "wmb", TumbleBoxModel()},
                     {"bm0700.wtb", "wtb", TextureImage()},
                     {"bm0700.col", "col", BoxCollision()}});
}

// Both packs carry the same region, which names kBoxRoom even in the area's pack. Only the area
// gets the box's placement, and only the room gets the texture and collision members.
Bytes BoxRoomPack(int room)
{
    RoomPackSpec spec;
    spec.room = room;
    spec.others = {RoomMember(room, "rma", BuildRma({RmaRegion{kBoxRoom, 0, BoxRoomSpan()}}))};
    if (room == kBoxArea) {
        // The area's placements are the common room's (a sub-room's are not read).
        ObiRecordSpec box;
        box.id = kBoxId;
        box.number = 1;
        for (int i = 0; i < 3; ++i)
            box.position[i] = kBoxPosition[i];
        spec.obi = BuildObi({box});
    }
    if (room == kBoxRoom) {
        spec.others.push_back(RoomMember(room, "ctx", BuildCtx({TextureImage()})));
        spec.others.push_back(RoomMember(room, "col", BoxRoomCollision()));
    }
    return BuildRoomPack(spec);
}

std::string BoxSettingsText(bool kick)
{
    char text[256];
    // Phase 2 of room 0x120's story: between its first battle and the cliff,
    // where its trigger chain waits for areas the demo does not have.
    constexpr int kBoxPhase = 2;
    // For 0x120 this writes stage 1 and room 20, in hex without a prefix. n keeps the length so
    // far, so the next write starts on the terminator and continues the text.
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[PHASE] %d\n", (kBoxArea >> 8) & 0xf,
                          kBoxArea & 0xff, kBoxPhase);
    if (!kick) {
        std::snprintf(text + n, sizeof text - n, "[DEV_WALK] %g 0 0\n", kBoxWalkStep);
        return text;
    }
    n += std::snprintf(text + n, sizeof text - n, "[DEV_PAD]");
    // The presses share one line, parted by commas: " 240 4 20 0 0, 270 4 20 0 0, 300 4 20 0 0".
    // The line break is added only after the loop.
    for (int k = 0; k < kKicks; ++k)
        n += std::snprintf(text + n, sizeof text - n, "%s %d 4 %x 0 0", k == 0 ? "" : ",", kKickFrom + k * kKickEvery,
                           kKickBit);
    std::snprintf(text + n, sizeof text - n, "\n");
    return text;
}

std::vector<cGameFile> DemoTumbleBoxFiles()
{
    // Named strings are needed because begin and end must come from the same object; two separate
    // calls would give iterators of two different strings. The files get no terminating zero.
    const std::string walk = BoxSettingsText(false), kick = BoxSettingsText(true);
    return {{kBoxAreaPath, BoxRoomPack(kBoxArea)},
            {kBoxRoomPath, BoxRoomPack(kBoxRoom)},
            {kBoxPackPath, TumbleBoxPack()},
            {kBoxSettingsName, Bytes(walk.begin(), walk.end())},
            {kBoxKickSettingsName, Bytes(kick.begin(), kick.end())}};
}

} // namespace demodata
