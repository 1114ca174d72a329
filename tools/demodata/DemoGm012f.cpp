/*
 * Builds the files of a demo room with two double doors, gm012f and gm0170, and three settings
 * texts that each play a different pad script in that room. Both door packs take their model and
 * collision from the same two functions and differ in colour, cues and member names, so a change
 * to the shape reaches both. The model has one bone per wing, placed at the wing's outer edge, and
 * each wing's box is bound whole to its bone.
 */
#include "demodata/DemoGm012f.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace demodata {
namespace {

using namespace fixtures;

// A wing's box, skinned whole to bone slot `slot`: from the hinge at x
// `hinge` towards the door's middle.
WmbMesh WingMesh(WmbModel& m, int slot, float hinge)
{
    // The sign of the hinge picks the side. With wing width w, a hinge at w puts the centre at w /
    // 2 and one at -w puts it at -w / 2, so the wings span 0 to w and -w to 0 and meet at x 0.
    const float cx = hinge > 0.0f ? hinge - kGm012fWingWidth * 0.5f : hinge + kGm012fWingWidth * 0.5f;
    const float c[3] = {cx, kGm012fWingHeight * 0.5f, 0.0f};
    const float h[3] = {kGm012fWingWidth * 0.5f, kGm012fWingHeight * 0.5f, kGm012fWingThickness * 0.5f};
    WmbBatch batch;
    batch.hasBones = true;
    batch.bones = {static_cast<std::uint8_t>(slot)};
    batch.indices.clear();
    // The start is read before the box is added and the end after it. The end is inclusive, hence
    // the - 1: if a box adds 24 vertices, the first wing holds 0 to 23 and the second 24 to 47.
    batch.vertexStart = static_cast<std::uint32_t>(m.vertices.size());
    AddBoxFaces(m, batch, c, h);
    batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
    WmbMesh mesh;
    mesh.name = slot == 0 ? "wing0" : "wing1";
    mesh.centre[0] = c[0], mesh.centre[1] = c[1], mesh.centre[2] = c[2];
    // Half the box's diagonal, which reaches its corners, plus a margin of 0.5.
    mesh.radius = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]) + 0.5f;
    mesh.batches = {batch};
    return mesh;
}

} // namespace

Bytes Gm012fDoorCollision()
{
    const float w = kGm012fWingWidth;
    ColBlockSpec spec;
    // Two quads lie in the same plane across both wings, with their edges run in opposite
    // directions, so the closed door has a wall facing each way.
    AddColWallQuad(spec, D3DXVECTOR3(-w, 0.0f, 0.0f), D3DXVECTOR3(2.0f * w, 0.0f, 0.0f), kGm012fWingHeight);
    AddColWallQuad(spec, D3DXVECTOR3(w, 0.0f, 0.0f), D3DXVECTOR3(-2.0f * w, 0.0f, 0.0f), kGm012fWingHeight);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes Gm012fModel()
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    // The index ties three things together: the hinge's place, the bone's id and the slot that
    // WingMesh binds to.
    const float hinges[2] = {kGm012fWingWidth, -kGm012fWingWidth};
    for (int i = 0; i < 2; ++i) {
        WmbBone b;
        b.id = i;
        b.absolute[0] = b.relative[0] = hinges[i];
        m.bones.push_back(b);
    }
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    // Both wings append to the one vertex list, so the count below has to wait until the loop is
    // done.
    for (int i = 0; i < 2; ++i)
        m.meshes.push_back(WingMesh(m, i, hinges[i]));
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

Bytes Gm012fPack()
{
    std::vector<DatMember> members{{"gm012f.wmb", "wmb", Gm012fModel()},
                                   {"gm012f.wtb", "wtb", SolidTexture(kGm012fArgb)},
                                   {"gm012f.col", "col", Gm012fDoorCollision()}};
    // The sdx member is added just when the cue table has bytes.
    if (Bytes cues = DemoSwishCueTable("gm012f", {std::begin(kGm012fCues), std::end(kGm012fCues)}); !cues.empty())
        members.push_back({"gm012f.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes Gm0170Pack()
{
    std::vector<DatMember> members{{"gm0170.wmb", "wmb", Gm012fModel()},
                                   {"gm0170.wtb", "wtb", SolidTexture(kGm0170Argb)},
                                   {"gm0170.col", "col", Gm012fDoorCollision()}};
    if (Bytes cues = DemoSwishCueTable("gm0170", {std::begin(kGm0170Cues), std::end(kGm0170Cues)}); !cues.empty())
        members.push_back({"gm0170.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes Gm012fRoomPack()
{
    ObiRecordSpec door;
    door.id = kGm012fId;
    door.number = 1;
    for (int i = 0; i < 3; ++i)
        door.position[i] = kGm012fAt[i];
    // The yaw turns the whole door about its middle, since the model is centred on x 0.
    door.rotation[1] = kGm012fYaw;
    ObiRecordSpec oneWay;
    oneWay.id = kGm0170Id;
    oneWay.number = 2;
    for (int i = 0; i < 3; ++i)
        oneWay.position[i] = kGm0170At[i];
    oneWay.rotation[1] = kGm0170Yaw;
    RoomPackSpec spec;
    spec.room = kGm012fRoom;
    spec.obi = BuildObi({door, oneWay});
    spec.others = {RoomMember(kGm012fRoom, "rma", BuildRma({RmaRegion{kGm012fRoom, 0, BoxRoomSpan()}})),
                   RoomMember(kGm012fRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kGm012fRoom, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string Gm012fSettingsText()
{
    char text[512];
    // A pad entry is a start frame, a length in frames, the buttons in hex and two stick values.
    // The walk comes first, so the taps after it can all begin with a comma.
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD] %d %d 0 0.7071 0.7071",
                          (kGm012fRoom >> 8) & 0xf, kGm012fRoom & 0xff, kGm012fWalkFrom, kGm012fWalkFrames);
    for (int k = 0; k < kGm012fTaps; ++k)
        n += std::snprintf(text + n, sizeof text - n, ", %d %d %x 0 0", kGm012fFirstTap + k * kGm012fTapStride,
                           kGm012fTapFrames, kGm012fHandBit);
    // The stick points exactly opposite to the walk in, with no button held.
    std::snprintf(text + n, sizeof text - n, ", %d %d 0 -0.7071 -0.7071\n", kGm012fBackFrom, kGm012fBackFrames);
    return text;
}

std::string Gm012fBehindSettingsText()
{
    // Ahead past the door's end, across and down behind it, turned to face
    // it and three strikes (blocked: nothing happens); back round its other
    // end to stand in front of it, turned to it and two strikes (it opens).
    // The stick is read against the camera, which turns after the player.
    char text[512];
    // The frames and stick directions are fixed numbers that fit where the door stands, so moving
    // or turning it means working out the path again. Entries don't overlap: the first runs from
    // 30 for 38 frames and is over at 68, before the next at 80. The hand bit fills five places,
    // strikes at 150, 170 and 190 behind the door and at 320 and 340 in front.
    std::snprintf(text, sizeof text,
                  "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD] 30 38 0 0 1, 80 26 0 1 0, 115 10 0 0 -1, "
                  "135 2 0 -0.7071 -0.7071, 150 4 %x 0 0, 170 4 %x 0 0, 190 4 %x 0 0, 240 13 0 0.235 -0.972, "
                  "262 11 0 -0.884 -0.466, 278 17 0 -0.468 0.884, 305 2 0 0.637 0.771, 320 4 %x 0 0, 340 4 %x 0 0\n",
                  (kGm012fRoom >> 8) & 0xf, kGm012fRoom & 0xff, kGm012fHandBit, kGm012fHandBit, kGm012fHandBit,
                  kGm012fHandBit, kGm012fHandBit);
    return text;
}

std::string Gm0170SettingsText()
{
    // Up to the door, three strikes, on through it, aside past its edge and
    // back beside it, in front of it again.
    char text[256];
    // The strikes at 70, 90 and 110 are followed by a gap until 200 before the walk goes on in the
    // direction of the approach. The last entry reverses that direction for 60 frames.
    std::snprintf(text, sizeof text,
                  "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD] 30 7 0 -0.7071 0.7071, 70 4 %x 0 0, 90 4 %x 0 0, "
                  "110 4 %x 0 0, 200 90 0 -0.7071 0.7071, 320 40 0 1 0, 380 60 0 0.7071 -0.7071\n",
                  (kGm012fRoom >> 8) & 0xf, kGm012fRoom & 0xff, kGm012fHandBit, kGm012fHandBit, kGm012fHandBit);
    return text;
}

std::vector<cGameFile> DemoGm012fFiles()
{
    // The texts are kept in named strings because begin and end must come from the same object.
    const std::string settings = Gm012fSettingsText();
    const std::string behind = Gm012fBehindSettingsText();
    const std::string oneWay = Gm0170SettingsText();
    return {{kGm012fRoomPath, Gm012fRoomPack()},
            {kGm012fPackPath, Gm012fPack()},
            {kGm0170PackPath, Gm0170Pack()},
            {kGm012fSettingsName, Bytes(settings.begin(), settings.end())},
            {kGm012fBehindSettingsName, Bytes(behind.begin(), behind.end())},
            {kGm0170SettingsName, Bytes(oneWay.begin(), oneWay.end())}};
}

} // namespace demodata
