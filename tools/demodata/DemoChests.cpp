/*
 * Builds the chest demo's files in memory: the model, collision, effects and cues go into the
 * chest's pack, a room pack places two chests and a piece of scenery, and a settings text scripts
 * the taps. The builders share no state beyond the headers' constants, so changing a body size
 * moves the mesh, the hinge and the collision together. DemoChestFiles calls them and pairs the
 * results with their paths. The model builders add their boxes first and count the vertices
 * afterwards.
 */
#include "demodata/DemoChests.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace demodata {
namespace {

using namespace fixtures;

Bytes ChestCollision()
{
    const float x = kChestHalfX, z = kChestHalfZ, top = kChestTop;
    ColBlockSpec spec;
    AddColWallQuad(spec, D3DXVECTOR3(-x, 0.0f, -z), D3DXVECTOR3(2.0f * x, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(x, 0.0f, -z), D3DXVECTOR3(0.0f, 0.0f, 2.0f * z), top);
    AddColWallQuad(spec, D3DXVECTOR3(x, 0.0f, z), D3DXVECTOR3(-2.0f * x, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(-x, 0.0f, z), D3DXVECTOR3(0.0f, 0.0f, -2.0f * z), top);
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes ChestEffects()
{
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 2; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildEf2(bank);
}

// Turned by pi, the lock on the model's +z side looks towards -z, where the player starts. The
// flags and drop number keep their defaults here; the caller sets them for the chest with a drop.
ObiRecordSpec Placed(int number, const float at[3])
{
    ObiRecordSpec r;
    r.id = kChestId;
    r.number = number;
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    r.rotation[1] = kChestYaw;
    return r;
}

} // namespace

Bytes ChestDropPack(const char* idText)
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    WmbBone root;
    m.bones = {root};
    // Six rows of four values are given, and the resize adds four rows of zeros to reach 40
    // floats.
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    // The box spans 0 to 0.3 in height, so it stands on the model's origin instead of being
    // centred on it.
    const float at[3] = {0.0f, 0.15f, 0.0f}, half[3] = {0.15f, 0.15f, 0.15f};
    m.meshes = {BoxMeshOn(m, "drop", 0, at, half)};
    // BoxMeshOn adds to the model's vertices, so the count is right only after the last box.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    const std::string id = idText;
    return BuildDat({{id + ".wmb", "wmb", WriteWmb(m).bytes}, {id + ".wtb", "wtb", SolidTexture(kChestDropArgb)}});
}

Bytes ChestModel()
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    // 0 the root, 1 the body (the shake), 2 the lid's hinge on the back top edge.
    WmbBone root, body, hinge;
    root.id = 0;
    body.id = 1;
    body.parent = 0;
    hinge.id = 2;
    hinge.parent = 1;
    // Neither bone above the hinge is given an offset, so its absolute and relative places agree:
    // y 0.7, z -0.4. Moving the body bone would make the two differ.
    hinge.absolute[1] = hinge.relative[1] = kChestTop;
    hinge.absolute[2] = hinge.relative[2] = -kChestHalfZ;
    m.bones = {root, body, hinge};
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    const float bodyAt[3] = {0.0f, kChestTop * 0.5f, 0.0f}, bodyHalf[3] = {kChestHalfX, kChestTop * 0.5f, kChestHalfZ};
    // The lid runs from 0.7 to 0.95 in height. Its centre is measured from the model's origin, not
    // from the hinge bone that swings it.
    const float lidAt[3] = {0.0f, kChestTop + kChestLid * 0.5f, 0.0f},
                lidHalf[3] = {kChestHalfX, kChestLid * 0.5f, kChestHalfZ};
    // The lock lies against the front, z 0.4 to 0.5, and covers the seam, y 0.55 to 0.85. It hangs
    // on bone 1, so the swinging lid does not carry it along.
    const float lockAt[3] = {0.0f, kChestTop, kChestHalfZ + 0.05f}, lockHalf[3] = {0.12f, 0.15f, 0.05f};
    m.meshes.push_back(BoxMeshOn(m, "gm0090_body", 1, bodyAt, bodyHalf));
    m.meshes.push_back(BoxMeshOn(m, "gm0090_lid", 2, lidAt, lidHalf));
    m.meshes.push_back(BoxMeshOn(m, "gm0090_BREAK", 1, lockAt, lockHalf));
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

Bytes ChestPack()
{
    std::vector<DatMember> members{{"gm0090.wmb", "wmb", ChestModel()},
                                   {"gm0090.wtb", "wtb", SolidTexture(kChestArgb)},
                                   {"gm0090.col", "col", ChestCollision()},
                                   {"gm0090.eff", "eff", ChestEffects()}};
    // An empty cue table leaves the member out, so the pack never holds an empty "gm0090.sdx".
    if (Bytes cues = DemoSwishCueTable("gm0090", {std::begin(kChestCues), std::end(kChestCues)}); !cues.empty())
        members.push_back({"gm0090.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes SceneryPack()
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    WmbBone root;
    m.bones = {root};
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    // The post reaches up to 2.0, where the cap starts (2.0 to 2.6).
    const float postAt[3] = {0.0f, 1.0f, 0.0f}, postHalf[3] = {0.3f, 1.0f, 0.3f};
    const float capAt[3] = {0.0f, kSceneryCapY, 0.0f}, capHalf[3] = {0.5f, 0.3f, 0.5f};
    const float baseAt[3] = {0.0f, 0.1f, 0.0f}, baseHalf[3] = {0.6f, 0.1f, 0.6f};
    m.meshes = {BoxMeshOn(m, "gm0340_break00", 0, postAt, postHalf), BoxMeshOn(m, "gm0340_VOFF", 0, capAt, capHalf),
                BoxMeshOn(m, "gm0340_break01", 0, baseAt, baseHalf)};
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    std::vector<DatMember> members{{"gm0340.wmb", "wmb", WriteWmb(m).bytes},
                                   {"gm0340.wtb", "wtb", SolidTexture(kSceneryArgb)}};
    // Motions 0-7: the trigger plays the eighth.
    for (int n = 0; n <= kSceneryMotion; ++n) {
        MotSpec mot;
        // The frame count matches the curve's 20 values, so the two change together. The zeros
        // keep the motion still.
        mot.frameCount = 20;
        mot.curves.push_back(MotFloatCurve(0, 1, std::vector<float>(20, 0.0f)));
        members.push_back({"gm0340_" + std::to_string(n) + ".mot", "mot", WriteMot(mot)});
    }
    return BuildDat(members);
}

Bytes ChestRoomPack()
{
    ObiRecordSpec ahead = Placed(1, kChestAhead);
    ahead.flags = 0x200;
    ahead.dropNumber = kChestDropNumber;
    RoomPackSpec spec;
    spec.room = kChestRoom;
    ObiRecordSpec scenery;
    scenery.id = kSceneryId;
    scenery.number = 3;
    scenery.variant = kSceneryVariant;
    for (int i = 0; i < 3; ++i)
        scenery.position[i] = kSceneryAt[i];
    spec.obi = BuildObi({ahead, Placed(2, kChestSide), scenery});
    spec.others = {RoomMember(kChestRoom, "rma", BuildRma({RmaRegion{kChestRoom, 0, BoxRoomSpan()}})),
                   RoomMember(kChestRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kChestRoom, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string ChestSettingsText()
{
    char text[1024];
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD]", (kChestRoom >> 8) & 0xf,
                          kChestRoom & 0xff);
    // The taps start at frames 40, 64, 88 and so on to 592, with 20 released frames between them.
    // snprintf returns the uncut length, so n must stay below the buffer's 1024; 24 taps make 372
    // characters in all.
    for (int k = 0; k < kChestTaps; ++k)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%s %d %d %x 0 0", k == 0 ? "" : ",",
                           kChestFirstTap + k * kChestTapStride, kChestTapFrames, kChestHandBit);
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
    return text;
}

std::vector<cGameFile> DemoChestFiles()
{
    const std::string settings = ChestSettingsText();
    // The drop paths and id texts are paired by hand, so reordering kChestDropPackPaths means
    // reordering the ids here.
    return {{kChestRoomPath, ChestRoomPack()},
            {kChestPackPath, ChestPack()},
            {kSceneryPackPath, SceneryPack()},
            {kChestDropPackPaths[0], ChestDropPack("it0020")},
            {kChestDropPackPaths[1], ChestDropPack("it0006")},
            {kChestSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
