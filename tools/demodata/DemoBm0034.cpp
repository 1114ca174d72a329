/*
 * Builds the three files of this demo: the room, the object's pack and the settings text. Part
 * number n ties them together, as the bone's index, the number in the mesh names and, from 1 up,
 * the collision group. The room's record and the attack points both start from kBm0034At, so
 * object and attacks move together when it changes.
 */
#include "demodata/DemoBm0034.h"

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

namespace demodata {
namespace {

using namespace fixtures;

// Bone n at its place, every bone a child of the root.
Bytes Bm0034Model()
{
    std::vector<WmbBone> bones;
    for (int n = 0; n < kBm0034Parts; ++n) {
        WmbBone b;
        b.id = n;
        b.parent = n == 0 ? -1 : 0;
        // The root is at the origin, so a child's place relative to it equals its absolute place;
        // with the root elsewhere the two would differ.
        for (int i = 0; i < 3; ++i) {
            b.absolute[i] = kBm0034Bones[n][i];
            b.relative[i] = kBm0034Bones[n][i];
        }
        bones.push_back(b);
    }
    WmbModel m = BoxFrameModel(bones);
    // BoxFrameModel sets no meshes itself, so this drops whatever a new WmbModel starts with.
    m.meshes.clear();
    const float baseAt[3] = {0.0f, 0.05f, -1.2f}, baseHalf[3] = {3.0f, 0.05f, 0.4f};
    m.meshes.push_back(BoxMeshOn(m, "bm0034_NOTBREAK_base", 0, baseAt, baseHalf));
    char name[32];
    for (int n = 0; n < kBm0034Parts; ++n) {
        // Boxes are placed in model space. Only x comes from the bone and the heights are fixed,
        // so a slab runs from y 0 to 3 though bones 1 to 6 are at y 5.
        const float x = kBm0034Bones[n][0];
        // Part 0 (it never breaks) is a thin post beside part 1.
        const float wholeAt[3] = {n == 0 ? 6.0f : x, kBm0034SlabMiddle, 0.0f};
        const float postHalf[3] = {0.2f, kBm0034SlabHalf[1], 0.2f};
        std::snprintf(name, sizeof name, "bm0034_BREAK00_T%02d_", n);
        m.meshes.push_back(BoxMeshOn(m, name, n, wholeAt, n == 0 ? postHalf : kBm0034SlabHalf));
        // The shards lie low, in front.
        const float shardsAt[3] = {n == 0 ? 6.0f : x, 0.12f, 0.7f};
        const float shardsHalf[3] = {kBm0034SlabHalf[0], 0.12f, 0.45f};
        std::snprintf(name, sizeof name, "bm0034_BREAK01_T%02d_", n);
        m.meshes.push_back(BoxMeshOn(m, name, n, shardsAt, shardsHalf));
    }
    // Counted last, once each BoxMeshOn call has added its vertices to the model.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

// A wall quad of faces of the group (as AddColWallQuad builds one).
void GroupWall(ColBlockSpec& spec, const D3DXVECTOR3& from, const D3DXVECTOR3& along, float height, int group)
{
    const D3DXVECTOR3 up(0.0f, height, 0.0f);
    const auto g = static_cast<std::uint8_t>(group);
    // Both triangles wind the same way and share the edge between from + along and from + up.
    AddColTriangle(spec, from, from + along, from + up, g);
    AddColTriangle(spec, from + along + up, from + up, from + along, g);
}

// Four walls round each part's slab, of the part's group.
Bytes Bm0034Collision()
{
    ColBlockSpec spec;
    const float hx = kBm0034SlabHalf[0], hz = kBm0034SlabHalf[2], top = 2.0f * kBm0034SlabHalf[1];
    // Part 0 has no collision faces. The four walls go round corner by corner: part 1's enclose x
    // -1.2 to 1.2 and z -0.25 to 0.25, 3 high.
    for (int n = 1; n < kBm0034Parts; ++n) {
        const float x = kBm0034Bones[n][0];
        GroupWall(spec, D3DXVECTOR3(x - hx, 0.0f, -hz), D3DXVECTOR3(2.0f * hx, 0.0f, 0.0f), top, n);
        GroupWall(spec, D3DXVECTOR3(x + hx, 0.0f, -hz), D3DXVECTOR3(0.0f, 0.0f, 2.0f * hz), top, n);
        GroupWall(spec, D3DXVECTOR3(x + hx, 0.0f, hz), D3DXVECTOR3(-2.0f * hx, 0.0f, 0.0f), top, n);
        GroupWall(spec, D3DXVECTOR3(x - hx, 0.0f, hz), D3DXVECTOR3(0.0f, 0.0f, -2.0f * hz), top, n);
    }
    return BuildColContainer({BuildColBlock(spec)});
}

Bytes Bm0034Effects()
{
    Ef2Spec bank;
    for (std::uint32_t n = 0; n <= 7; ++n)
        bank.effects1.push_back(Ef2Effect{n, {Ef2Entry{}}});
    return BuildEf2(bank);
}

} // namespace

void Bm0034VolumeCentre(int part, float out[3])
{
    // The table of centres starts at part 1, hence n - 1, and a number outside 1 to 6 counts as
    // part 1. Part 3 gives x -3 + 12 - 1 = 8, y 0 + 5 - 4.5 = 0.5, z 10 + 0 + 0.1 = 10.1.
    const int n = part >= 1 && part < kBm0034Parts ? part : 1;
    for (int i = 0; i < 3; ++i)
        out[i] = kBm0034At[i] + kBm0034Bones[n][i] + kBm0034VolumeCentres[n - 1][i];
}

Bytes Bm0034Pack()
{
    std::vector<DatMember> members = {{"bm0034.wmb", "wmb", Bm0034Model()},
                                      {"bm0034.wtb", "wtb", SolidTexture(kBm0034Argb)},
                                      {"bm0034.col", "col", Bm0034Collision()},
                                      {"bm0034.eff", "eff", Bm0034Effects()}};
    // An empty cue table leaves the sdx member out instead of packing an empty one.
    if (Bytes table = DemoSwishCueTable("bm0034", {0, 1, 2, 3, 4, 5}); !table.empty())
        members.push_back({"bm0034.sdx", "sdx", std::move(table)});
    return BuildDat(members);
}

Bytes Bm0034RoomPack()
{
    RoomPackSpec spec;
    spec.room = kBm0034Room;
    ObiRecordSpec r;
    r.id = kDemoBm0034;
    r.number = 1;
    for (int i = 0; i < 3; ++i)
        r.position[i] = kBm0034At[i];
    spec.obi = BuildObi({r});
    spec.others = {RoomMember(kBm0034Room, "rma", BuildRma({RmaRegion{kBm0034Room, 0, BoxRoomSpan()}})),
                   RoomMember(kBm0034Room, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kBm0034Room, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string Bm0034SettingsText()
{
    char text[1024];
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_ATTACK]", (kBm0034Room >> 8) & 0xf,
                          kBm0034Room & 0xff);
    // One attack for each part from 1 to 6, at frames 60, 90 and so on to 210. The first, on part
    // 1, reads "60 399 100 -2 2.5 8.5 0.5"; n is where the next piece starts, over the last one's
    // closing null.
    for (int k = 0; k < kBm0034Parts - 1; ++k) {
        float at[3];
        Bm0034VolumeCentre(kBm0034Order[k], at);
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%s %d %d %d %g %g %g 0.5",
                           k == 0 ? "" : ",", kBm0034FirstAttack + k * kBm0034AttackStride, kBm0034AttackType,
                           kBm0034AttackPower, static_cast<double>(at[0]), static_cast<double>(at[1]),
                           static_cast<double>(at[2]));
    }
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
    return text;
}

std::vector<cGameFile> DemoBm0034Files()
{
    const std::string settings = Bm0034SettingsText();
    return {{kBm0034RoomPath, Bm0034RoomPack()},
            {kBm0034PackPath, Bm0034Pack()},
            {kBm0034SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
