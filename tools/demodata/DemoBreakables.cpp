/*
 * Builds the files of the breakables' demo in memory: the room, the packs of the objects placed in
 * it and the settings text that plays the pad. A pack gathers a model and a texture with whatever
 * collision, effects, motions and cues its object has, as named members of one archive. The
 * breakables and the brick wall size their meshes and their collision from the same constants, so
 * the two stay matched. DemoBreakablesFiles runs all the builders and pairs each result with its
 * path.
 */
#include "demodata/DemoBreakables.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoCoins.h"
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
#include <initializer_list>

namespace demodata {
namespace {

using namespace fixtures;

// Makes the three meshes of a breakable on a single root bone. The id text leads each mesh name,
// and the rest of the name tells the part that stays from the body and from the shards that
// replace it.
Bytes BreakableModel(const std::string& idText)
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    WmbBone root;
    root.id = 0;
    m.bones = {root};
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    // The 24 values above are filled up with zeros to ten rows of four.
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    const float h = kBreakableHalf;
    // With a half size of 0.6 and a middle of 0.8, the base spans heights 0 to 0.1, the shards 0.1
    // to 0.3 and the body 0.2 to 1.4. The base and the shards are wider than the body by 0.2 and
    // 0.1 a side.
    const float baseAt[3] = {0.0f, 0.05f, 0.0f}, baseHalf[3] = {h + 0.2f, 0.05f, h + 0.2f};
    const float bodyAt[3] = {0.0f, kBreakableMiddle, 0.0f}, bodyHalf[3] = {h, h, h};
    const float shardsAt[3] = {0.0f, 0.2f, 0.0f}, shardsHalf[3] = {h + 0.1f, 0.1f, h + 0.1f};
    m.meshes.push_back(BoxMeshOn(m, (idText + "_NOTBREAK_base").c_str(), 0, baseAt, baseHalf));
    m.meshes.push_back(BoxMeshOn(m, (idText + "_BREAK00_body").c_str(), 0, bodyAt, bodyHalf));
    m.meshes.push_back(BoxMeshOn(m, (idText + "_BREAK01_shards").c_str(), 0, shardsAt, shardsHalf));
    // Counted only after the last mesh, since each BoxMeshOn call adds its vertices to the model.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

// The body's box: a wall each way round it.
Bytes BreakableCollision()
{
    // The walls rise from the floor to the body's top, 0.8 + 0.6 = 1.4, so they also close the gap
    // of 0.2 below the body.
    const float h = kBreakableHalf, top = kBreakableMiddle + h;
    ColBlockSpec spec;
    // Each wall starts at the corner where the one before it ended, so the four close the square
    // and all wind the same way round. Reversing a single one would break that.
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(2.0f * h, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, 2.0f * h), top);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(-2.0f * h, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -2.0f * h), top);
    return BuildColContainer({BuildColBlock(spec)});
}

// Fills in the id, number and position only; whatever else a record holds keeps its default unless
// the caller sets it afterwards, as the room does with bg1001's variant.
ObiRecordSpec Placed(std::uint32_t id, int number, const float at[3])
{
    ObiRecordSpec r;
    r.id = id;
    r.number = number;
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    return r;
}

// A one-bone model of boxes (name, centre, half size).
struct cDemoBox {
    // Only the pointer is kept, so the string must outlive the BoxesModel call; the callers here
    // pass literals.
    const char* name;
    float at[3];
    float half[3];
};

// Meshes come out in the order of the list, all on bone 0 and sharing one material.
Bytes BoxesModel(const std::vector<cDemoBox>& boxes)
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    WmbBone root;
    root.id = 0;
    m.bones = {root};
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    for (const cDemoBox& b : boxes)
        m.meshes.push_back(BoxMeshOn(m, b.name, 0, b.at, b.half));
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

// An effect bank of one plain effect for each number.
Bytes EffectBank(std::initializer_list<std::uint32_t> numbers)
{
    Ef2Spec bank;
    for (std::uint32_t n : numbers)
        bank.effects1.push_back(Ef2Effect{n, {Ef2Entry{}}});
    return BuildEf2(bank);
}

Bytes Bg1001Pack()
{
    ColBlockSpec spec;
    // Each floor lies on the top of the box with the same number: T00 reaches 0.3 + 0.3 = 0.6 and
    // is group 0, T01 reaches 0.6 + 0.6 = 1.2 and is group 1. Change a box's height and its floor
    // must move too.
    AddColFloorQuad(spec, D3DXVECTOR3(-1.0f, 0.6f, -1.0f), 2.0f, 2.0f, 0);
    AddColFloorQuad(spec, D3DXVECTOR3(-1.0f, 1.2f, -1.0f), 2.0f, 2.0f, 1);
    return BuildDat({{"bg1001.wmb", "wmb",
                      BoxesModel({{"bg1001_T00_", {0.0f, 0.3f, 0.0f}, {1.0f, 0.3f, 1.0f}},
                                  {"bg1001_T01_", {0.0f, 0.6f, 0.0f}, {1.0f, 0.6f, 1.0f}},
                                  {"bg1001_TFF_", {0.0f, 0.05f, 0.0f}, {1.4f, 0.05f, 1.4f}}})},
                     {"bg1001.wtb", "wtb", SolidTexture(kBgArgb)},
                     {"bg1001.col", "col", BuildColContainer({BuildColBlock(spec)})},
                     {"bg1001.eff", "eff", EffectBank({0u, 1u})}});
}

Bytes Bg2001Pack()
{
    MotSpec mot;
    mot.frameCount = kBg2001Frames;
    std::vector<float> swing(kBg2001Frames);
    // One whole sine wave, peaking at 0.5 on frame 30 of 120. Dividing by the frame count, not by
    // one less, stops the last frame just short of the start value, so the loop does not hold the
    // same pose twice.
    for (int f = 0; f < kBg2001Frames; ++f)
        swing[static_cast<std::size_t>(f)] = 0.5f * std::sin(6.2831853f * static_cast<float>(f) / kBg2001Frames);
    mot.curves.push_back(MotFloatCurve(0, 4, swing));
    return BuildDat({{"bg2001.wmb", "wmb", BoxesModel({{"bg2001_post", {0.0f, 1.0f, 0.0f}, {0.2f, 1.0f, 0.2f}}})},
                     {"bg2001.wtb", "wtb", SolidTexture(kBgArgb)},
                     {"bg2001.mot", "mot", WriteMot(mot)}});
}

Bytes Bm0302Pack()
{
    return BuildDat({{"bm0302.wmb", "wmb", BoxesModel({{"bm0302_pod", {0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}}})},
                     {"bm0302.wtb", "wtb", SolidTexture(kBm0302Argb)}});
}

Bytes Bm0701Pack()
{
    const float h = 0.5f;
    ColBlockSpec spec;
    // Collision covers just the top of the box, a square of side 1 at height 1.
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 2.0f * h, -h), 2.0f * h, 2.0f * h);
    return BuildDat({{"bm0701.wmb", "wmb", BoxesModel({{"bm0701_box", {0.0f, h, 0.0f}, {h, h, h}}})},
                     {"bm0701.wtb", "wtb", SolidTexture(kBm0701Argb)},
                     {"bm0701.col", "col", BuildColContainer({BuildColBlock(spec)})}});
}

// The wall's bricks: bone i at the middle of brick i (row i / 8, column
// i % 8), its intact and broken boxes on it.
Bytes Gm01b4Model()
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    const float b = kGm01b4Brick;
    // Centres the columns on x = 0: eight bricks of 0.5 have their middles from -1.75 to 1.75.
    // Brick 11, in row 1 and column 3, stands at x = -1.75 + 1.5 = -0.25 and y = 0.25 + 0.5 =
    // 0.75.
    const float left = -0.5f * b * static_cast<float>(kGm01b4Columns - 1);
    for (int i = 0; i < kGm01b4Columns * kGm01b4Rows; ++i) {
        WmbBone bone;
        bone.id = i;
        // Every brick is a root, which is why its relative and absolute positions are the same and
        // it can move without its neighbours.
        bone.parent = -1;
        bone.absolute[0] = bone.relative[0] = left + b * static_cast<float>(i % kGm01b4Columns);
        bone.absolute[1] = bone.relative[1] = 0.5f * b + b * static_cast<float>(i / kGm01b4Columns);
        m.bones.push_back(bone);
    }
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    char name[16];
    // Intact bricks are 0.48 wide in a cell of 0.5, leaving a gap of 0.02 between neighbours; the
    // pieces are 0.3 wide.
    const float whole[3] = {0.48f * b, 0.48f * b, 0.2f}, piece[3] = {0.3f * b, 0.3f * b, 0.12f};
    // The intact set is written first, so meshes 0 to 39 are BR01, 40 to 79 are BR00 and the frame
    // comes last. Mesh i of either set rides on bone i.
    for (int group : {1, 0})
        for (int i = 0; i < kGm01b4Columns * kGm01b4Rows; ++i) {
            const WmbBone& bone = m.bones[static_cast<std::size_t>(i)];
            // The broken pieces lie lower, in front.
            const float at[3] = {bone.absolute[0], group == 1 ? bone.absolute[1] : 0.6f * bone.absolute[1],
                                 group == 1 ? 0.0f : 0.4f};
            std::snprintf(name, sizeof name, "BR%02d_%03d", group, i);
            m.meshes.push_back(BoxMeshOn(m, name, i, at, group == 1 ? whole : piece));
        }
    // The frame reaches 1.75 + 0.5 = 2.25 each way, 0.25 past the wall's ends. It is skinned to
    // bone 0, which it shares with the first brick.
    const float frameAt[3] = {0.0f, 0.05f, -0.3f}, frameHalf[3] = {-left + b, 0.05f, 0.1f};
    m.meshes.push_back(BoxMeshOn(m, "polymsh", 0, frameAt, frameHalf));
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

Bytes Gm01b4Collision()
{
    // The wall is 4 wide and 2.5 high. Its two quads stand at z = 0.25 and -0.25, just clear of
    // the intact bricks, which are 0.2 deep each way.
    const float half = 0.5f * kGm01b4Brick * static_cast<float>(kGm01b4Columns);
    const float top = kGm01b4Brick * static_cast<float>(kGm01b4Rows);
    ColBlockSpec spec;
    AddColWallQuad(spec, D3DXVECTOR3(-half, 0.0f, 0.25f), D3DXVECTOR3(2.0f * half, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(half, 0.0f, -0.25f), D3DXVECTOR3(-2.0f * half, 0.0f, 0.0f), top);
    return BuildColContainer({BuildColBlock(spec)});
}

// Its effects: the broken set's, the near one's, the parts', the break's
// and the hit's.
Bytes Gm01b4Effects()
{
    return EffectBank({0u, 1u, 2u, 50u, 51u});
}

// A motion that has a length but holds its one curve at zero, with a value for each frame. The
// count is stored in 16 bits, so it must not pass 65535.
Bytes Gm01b4Motion(int frames)
{
    MotSpec mot;
    mot.frameCount = static_cast<std::uint16_t>(frames);
    mot.curves.push_back(MotFloatCurve(0, 0, std::vector<float>(static_cast<std::size_t>(frames), 0.0f)));
    return WriteMot(mot);
}

} // namespace

Bytes Gm01b4Pack()
{
    // The bricks and the pieces share the texture's colour; the glow is the
    // meshes' own.
    std::vector<DatMember> members = {{"gm01b4.wmb", "wmb", Gm01b4Model()},
                                      {"gm01b4.wtb", "wtb", SolidTexture(kGm01b4Argb)},
                                      {"gm01b4.col", "col", Gm01b4Collision()},
                                      {"gm01b4.eff", "eff", Gm01b4Effects()},
                                      {"gm01bb_000.mot", "mot", Gm01b4Motion(60)},
                                      {"gm01bb_100.mot", "mot", Gm01b4Motion(30)},
                                      {"gm01bb_101.mot", "mot", Gm01b4Motion(30)},
                                      {"gm01bb_200.mot", "mot", Gm01b4Motion(40)},
                                      {"gm01bb_201.mot", "mot", Gm01b4Motion(40)}};
    // Its cues 0-10 (the strikes', the settle's, the end's, the bump's, the
    // near loop's).
    std::vector<std::uint32_t> cues;
    for (std::uint32_t c = 0; c <= 10; ++c)
        cues.push_back(c);
    // An empty cue table means the pack goes out without an sdx member rather than with an empty
    // one.
    if (Bytes table = DemoSwishCueTable("gm01b4", cues); !table.empty())
        members.push_back({"gm01b4.sdx", "sdx", std::move(table)});
    return BuildDat(members);
}

// The id text names the members, the meshes and the cue table alike, so one call makes a
// consistent pack for any breakable.
Bytes BreakablePack(const char* idText, std::uint32_t argb)
{
    const std::string id = idText;
    // The break's effect 0 and its cues: 0 the break's, 2-5 and 20 the hits'.
    std::vector<DatMember> members = {{id + ".wmb", "wmb", BreakableModel(id)},
                                      {id + ".wtb", "wtb", SolidTexture(argb)},
                                      {id + ".col", "col", BreakableCollision()},
                                      {id + ".eff", "eff", EffectBank({0u})}};
    if (Bytes table = DemoSwishCueTable(idText, {0u, 2u, 3u, 4u, 5u, 20u}); !table.empty())
        members.push_back({id + ".sdx", "sdx", std::move(table)});
    return BuildDat(members);
}

// Each placed object gets a number of its own, 1 to 13 in order. The four bg2001 copies take 6 to
// 9 from the loop, so adding a copy means renumbering what follows.
Bytes BreakablesRoomPack()
{
    RoomPackSpec spec;
    spec.room = kBreakablesRoom;
    std::vector<ObiRecordSpec> placed = {Placed(kDemoBm0001, 1, kBreakableAhead),
                                         Placed(kDemoBm0001, 2, kBreakablesOthers[0]),
                                         Placed(kDemoBm0001, 3, kBreakablesOthers[1]),
                                         Placed(kDemoBm0009, 4, kBreakablesOthers[2])};
    // The background parts, the popping object and the tumbling box.
    ObiRecordSpec bg1001 = Placed(kDemoBg1001, 5, kBg1001At);
    bg1001.variant = 1;
    placed.push_back(bg1001);
    for (int i = 0; i < 4; ++i)
        placed.push_back(Placed(kDemoBg2001, 6 + i, kBg2001At[i]));
    placed.push_back(Placed(kDemoBm0302, 10, kBm0302At));
    placed.push_back(Placed(kDemoBm0701, 11, kBm0701At));
    // The breakable wall behind the start.
    placed.push_back(Placed(kDemoGm01b4, 12, kGm01b4At));
    // The consumable beside the walk back.
    placed.push_back(Placed(kConsumableId, 13, kBreakablesConsumableAt));
    spec.obi = BuildObi(placed);
    spec.others = {RoomMember(kBreakablesRoom, "rma", BuildRma({RmaRegion{kBreakablesRoom, 0, BoxRoomSpan()}})),
                   RoomMember(kBreakablesRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kBreakablesRoom, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string BreakablesSettingsText()
{
    char text[4096];
    // The room number is split into a stage digit and two room digits, both in hex: 0x230 gives 2
    // and 30. The pad's entries then follow on a single line, parted by commas. The sum in n also
    // fixes the space left for each later piece, so the whole text must stay under the buffer's
    // 4096 characters.
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD]", (kBreakablesRoom >> 8) & 0xf,
                          kBreakablesRoom & 0xff);
    // An entry is a first frame, a length in frames, the buttons in hex and two stick values. The
    // sixteen taps start at frames 40 to 400, which ends them before the hit at 450 and the walk
    // at 480. Only the first goes without a comma.
    for (int k = 0; k < kBreakablesTaps; ++k)
        n += std::snprintf(text + n, sizeof text - n, "%s %d %d %x 0 0", k == 0 ? "" : ",",
                           kBreakablesFirstTap + k * kBreakablesTapStride, kBreakablesTapFrames, kBreakablesHandBit);
    n += std::snprintf(text + n, sizeof text - n, ", %d %d 0 0 -1", kBreakablesWalkFrom, kBreakablesWalkFrames);
    // On to the wall, then its strikes.
    n += std::snprintf(text + n, sizeof text - n, ", %d %d 0 0 -1", kGm01b4WalkFrom, kGm01b4WalkFrames);
    // These strikes start at 740, after the second walk ends at 720, and run on to 740 + 39 * 24 =
    // 1676.
    for (int k = 0; k < kGm01b4Taps; ++k)
        n += std::snprintf(text + n, sizeof text - n, ", %d %d %x 0 0", kGm01b4FirstTap + k * kBreakablesTapStride,
                           kBreakablesTapFrames, kBreakablesHandBit);
    // Strikes begin at 764 and 788 and again at 812 and 836, each lasting 4 frames, so answers at
    // 776 and 824 overlap none of them. They are appended after the strikes, so the list is not in
    // frame order.
    for (int frame : kBreakablesAnswerTaps)
        n += std::snprintf(text + n, sizeof text - n, ", %d %d %x 0 0", frame, kBreakablesTapFrames,
                           kBreakablesAnswerBit);
    n += std::snprintf(text + n, sizeof text - n, "\n");
    // A light hit between the strikes and the walk back.
    std::snprintf(text + n, sizeof text - n, "[DEV_HIT] %d %d\n", kBreakablesHitFrame, kBreakablesHitAmount);
    return text;
}

std::vector<cGameFile> DemoBreakablesFiles()
{
    // Held in a named string because begin and end must come from the same object.
    const std::string settings = BreakablesSettingsText();
    return {{kBreakablesRoomPath, BreakablesRoomPack()},
            {kBm0001PackPath, BreakablePack("bm0001", kBm0001Argb)},
            {kBm0009PackPath, BreakablePack("bm0009", kBm0009Argb)},
            {kBg1001PackPath, Bg1001Pack()},
            {kBg2001PackPath, Bg2001Pack()},
            {kBm0302PackPath, Bm0302Pack()},
            {kBm0701PackPath, Bm0701Pack()},
            {kGm01b4PackPath, Gm01b4Pack()},
            {kBreakablesSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
