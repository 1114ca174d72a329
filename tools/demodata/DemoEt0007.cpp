/*
 * Builds the animated room piece's pack and the files of the demo room that shows it. PieceMembers
 * assembles the model, texture and effect bank, and adds the motions and sequences on request, so
 * the full and the model-only pack share the same first three members. DemoPieceRoomFiles derives
 * both the room's path and its settings text from kPieceRoom, which keeps the two in step.
 */
#include "demodata/DemoEt0007.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {
namespace {

using namespace fixtures;

constexpr int kPieceBones = 21;

// Flag n of a sequence's word A (bit 0 the word's top bit).
constexpr std::uint32_t SeqFlag(int n)
{
    // Flags count down from the top bit: flag 2 is 0x20000000, and flags 2, 5 and 6 together are
    // 0x26000000. n must stay within 0 to 31, since a wider shift is undefined.
    return 0x80000000u >> n;
}

Bytes PieceModel()
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    for (int i = 0; i < kPieceBones; ++i) {
        WmbBone b;
        b.id = i;
        // The skeleton is flat: bone 0 is the root and the other twenty hang directly from it.
        b.parent = i == 0 ? -1 : 0;
        m.bones.push_back(b);
    }
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, {}}};
    // Clearing the list leaves the model with just the five meshes pushed below, whatever a new
    // WmbModel starts with.
    m.meshes.clear();
    const char* const names[] = {"part0", "part1", "part2", "glow", "spare"};
    for (int k = 0; k < 5; ++k) {
        // The centres sit at x -2, -1, 0, 1 and 2. Each box is 0.8 wide, which leaves a gap of 0.2
        // between neighbours.
        const float centre[3] = {static_cast<float>(k) - 2.0f, 1.0f, 0.0f};
        const float half[3] = {0.4f, 0.8f, 0.4f};
        WmbBatch batch;
        batch.hasBones = true;
        batch.bones = {0};
        batch.indices.clear();
        // The start is taken before the box's vertices are added and the end after. vertexEnd
        // names the last vertex itself, not the one past it, hence the - 1.
        batch.vertexStart = static_cast<std::uint32_t>(m.vertices.size());
        AddBoxFaces(m, batch, centre, half);
        batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
        WmbMesh mesh;
        mesh.name = names[k];
        mesh.centre[0] = centre[0], mesh.centre[1] = centre[1];
        // A corner lies about 0.98 from the box's centre, so a radius of 1 just encloses it.
        mesh.radius = 1.0f;
        mesh.batches = {batch};
        m.meshes.push_back(mesh);
    }
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

Bytes PieceMotion(int frames)
{
    MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    for (int bone = 18; bone <= 20; ++bone) {
        // Frames count from 0, so the last key of the 24-frame motion is at frame 23. With a
        // single frame both keys would fall on frame 0.
        spec.curves.push_back(MotHermiteCurve(bone, 0, {{0, 0.0f, 0.0f, 0.0f}, {frames - 1, 0.5f, 0.0f, 0.0f}}));
        spec.curves.push_back(MotHermiteCurve(bone, 1, {{0, 0.0f, 0.0f, 0.0f}, {frames - 1, 0.25f, 0.0f, 0.0f}}));
    }
    return WriteMot(spec);
}

Bytes PieceSeq(std::uint32_t flags)
{
    SeqSpec spec;
    // The window covers 10 frames, less than either motion's 24 or 16, so the flags drop before
    // the motion ends.
    spec.flagWindows.push_back({0.0f, static_cast<float>(kEt0007FlagFrames), flags, 0});
    return WriteSeq(spec);
}

std::vector<DatMember> PieceMembers(bool motions)
{
    std::vector<DatMember> members = {{"et0007.wmb", "wmb", PieceModel(), false},
                                      {"et0007.wtb", "wtb", TextureImage(), false},
                                      {"et0007.eff", "eff", WeaponBank({0, 1}), false}};
    if (motions) {
        members.push_back({"et0007_000.mot", "mot", PieceMotion(kEt0007Frames[0]), false});
        members.push_back({"et0007_001.mot", "mot", PieceMotion(kEt0007Frames[1]), false});
        members.push_back({"et0007_000_0.seq", "seq", PieceSeq(SeqFlag(2) | SeqFlag(5) | SeqFlag(6)), false});
        members.push_back({"et0007_001_0.seq", "seq", PieceSeq(SeqFlag(2)), false});
    }
    return members;
}

} // namespace

Bytes Et0007Pack()
{
    return BuildDat(PieceMembers(true));
}

Bytes Et0007ModelOnlyPack()
{
    return BuildDat(PieceMembers(false));
}

std::vector<cGameFile> DemoPieceRoomFiles()
{
    char path[32];
    // For 0x014 this gives "data/st0/r014.dat", and the settings below say stage 0 and room 14,
    // both written in hex.
    std::snprintf(path, sizeof path, "data/st%x/r%03x.dat", (kPieceRoom >> 8) & 0xf, kPieceRoom & 0xfff);
    char text[64];
    std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n", (kPieceRoom >> 8) & 0xf, kPieceRoom & 0xff);
    const std::string settings = text;
    return {{path, BattleRoomPack({}, kPieceRoom)},
            {"data/et/et0007.dat", Et0007Pack()},
            {kPieceSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
