/*
 * Builds the demo's files in memory: a pack for each of the two gimmicks, the room that places
 * them and the settings text that starts the run. Each gimmick pack is put together from a model,
 * texture, collision, motion and effects, then joined by BuildDat. The room holds only ids,
 * numbers and positions for the gimmicks, not their models. DemoPlatformFiles runs the builders
 * and pairs each result with its path. Shapes, ids and frames come mostly from the header's
 * constants, which keeps the drawn boxes, their collision and their placing in step.
 */
#include "demodata/DemoPlatforms.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoSounds.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cstdio>
#include <string>

namespace demodata {
namespace {

using namespace fixtures;

// The motion file's loop flag.
constexpr std::uint8_t kPlatformDemoLoop = 0x1;

// Effects 0 .. count - 1 of one particle each.
Bytes PlatformDemoEffects(int count)
{
    Ef2Spec bank;
    for (int k = 0; k < count; ++k)
        bank.effects1.push_back(Ef2Effect{static_cast<std::uint32_t>(k), {Ef2Entry{}}});
    return BuildEf2(bank);
}

// A looping motion of `frames` frames: bone `bone` turned about y from 0
// towards `turn`, which the next loop starts from.
Bytes PlatformDemoTurn(int bone, int frames, float turn)
{
    std::vector<float> samples(static_cast<std::size_t>(frames));
    // Dividing by frames rather than frames - 1 leaves the full turn out, so the loop does not
    // show the same pose twice. With 120 frames and a whole turn, frame 30 is at 90 degrees and
    // the last, 119, at 357. The count must fit the 16 bits of frameCount.
    for (int f = 0; f < frames; ++f)
        samples[static_cast<std::size_t>(f)] = turn * static_cast<float>(f) / static_cast<float>(frames);
    MotSpec mot;
    mot.flags = kPlatformDemoLoop;
    mot.frameCount = static_cast<std::uint16_t>(frames);
    // The rotation's three channels in order (x and z stay 0).
    const std::vector<float> none(samples.size(), 0.0f);
    mot.curves.push_back(MotFloatCurve(bone, 3, none));
    mot.curves.push_back(MotFloatCurve(bone, 4, samples));
    mot.curves.push_back(MotFloatCurve(bone, 5, none));
    return WriteMot(mot);
}

// The number tells apart records that share an id: the room's two gm0335 are 1 and 2. Fields not
// set here keep the record's defaults.
ObiRecordSpec PlatformDemoPlaced(std::uint32_t id, int number, const float at[3])
{
    ObiRecordSpec r;
    r.id = id;
    r.number = number;
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    return r;
}

// The room's floor round the pit, the pit's bottom and the walls.
Bytes PlatformDemoRoomCollision()
{
    // The room runs from -h to h in x and z, and the pit must lie inside it, or the strips below
    // get negative sizes.
    const float h = kBoxRoomHalfSize, s = 2.0f * h;
    const float x0 = kPlatformPit[0], z0 = kPlatformPit[1], x1 = kPlatformPit[2], z1 = kPlatformPit[3];
    ColBlockSpec spec;
    // Four strips leave the pit open: two of the room's full width before and behind it, and two
    // at its sides only as deep as the pit (z 4 to 14). A strip reaching over the pit would be
    // floor where the player has to fall.
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), s, z0 + h);
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, z1), s, h - z1);
    AddColFloorQuad(spec, D3DXVECTOR3(-h, 0.0f, z0), x0 + h, z1 - z0);
    AddColFloorQuad(spec, D3DXVECTOR3(x1, 0.0f, z0), h - x1, z1 - z0);
    AddColFloorQuad(spec, D3DXVECTOR3(x0, kPlatformPitBottom, z0), x1 - x0, z1 - z0);
    // Each wall starts at a corner and runs the whole side, so the four close the room. Their
    // spans all go the same way round.
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, s), kPlatformWallHeight);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -s), kPlatformWallHeight);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(-s, 0.0f, 0.0f), kPlatformWallHeight);
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(s, 0.0f, 0.0f), kPlatformWallHeight);
    return BuildColContainer({BuildColBlock(spec)});
}

} // namespace

Bytes Gm0335Pack()
{
    WmbModel m = BoxFrameModel({WmbBone{}});
    // The box's centre lies half a thickness down, so it fills y -0.5 to 0 and its top coincides
    // with the collision quad at y 0. Change one and the other must follow.
    const float at[3] = {0.0f, -kGm0335Thickness * 0.5f, 0.0f};
    const float half[3] = {kGm0335Half, kGm0335Thickness * 0.5f, kGm0335Half};
    m.meshes = {BoxMeshOn(m, "gm0335_plate", 0, at, half)};
    // Counted after the meshes are built, so that it matches the vertices the model then holds.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    ColBlockSpec top;
    AddColFloorQuad(top, D3DXVECTOR3(-kGm0335Half, 0.0f, -kGm0335Half), 2.0f * kGm0335Half, 2.0f * kGm0335Half);
    // A turn of 0 gives a motion of 60 frames that holds bone 0 still.
    std::vector<DatMember> members{{"gm0335.wmb", "wmb", WriteWmb(m).bytes},
                                   {"gm0335.wtb", "wtb", SolidTexture(kGm0335Argb)},
                                   {"gm0335.col", "col", BuildColContainer({BuildColBlock(top)})},
                                   {"gm0335_000.mot", "mot", PlatformDemoTurn(0, 60, 0.0f)},
                                   {"gm0335.eff", "eff", PlatformDemoEffects(2)}};
    // Without cue bytes the member is left out altogether, rather than packed empty.
    if (Bytes cues = DemoSwishCueTable("gm0335", {0}); !cues.empty())
        members.push_back({"gm0335.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes Gm0303Pack()
{
    // 0 the root, 1 the pivot on the post's top the arm turns about.
    constexpr float kPost = 3.0f, kPostHalf = 0.6f, kArm = 3.0f;
    // The pivot's parent is the root at the origin, so its relative and absolute heights are the
    // same.
    WmbBone root, pivot;
    pivot.id = 1;
    pivot.parent = 0;
    pivot.absolute[1] = pivot.relative[1] = kPost;
    WmbModel m = BoxFrameModel({root, pivot});
    const float postAt[3] = {0.0f, kPost * 0.5f, 0.0f};
    const float postHalf[3] = {kPostHalf, kPost * 0.5f, kPostHalf};
    // Positions are in the model's space, not the bone's: the arm fills x 0 to 3 and y 3 to 3.6.
    // It thus rests on the post's top with one end on the pivot's axis, and sweeps round as bone 1
    // turns.
    const float armAt[3] = {kArm * 0.5f, kPost + 0.3f, 0.0f};
    const float armHalf[3] = {kArm * 0.5f, 0.3f, 0.3f};
    m.meshes = {BoxMeshOn(m, "gm0303_post", 0, postAt, postHalf), BoxMeshOn(m, "gm0303_arm", 1, armAt, armHalf)};
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    ColBlockSpec walls;
    // Only the post gets collision; the arm has none. These spans go round the opposite way to the
    // room's walls, as the post is met from outside and the room from inside.
    AddColWallQuad(walls, D3DXVECTOR3(-kPostHalf, 0.0f, -kPostHalf), D3DXVECTOR3(2.0f * kPostHalf, 0.0f, 0.0f), kPost);
    AddColWallQuad(walls, D3DXVECTOR3(kPostHalf, 0.0f, -kPostHalf), D3DXVECTOR3(0.0f, 0.0f, 2.0f * kPostHalf), kPost);
    AddColWallQuad(walls, D3DXVECTOR3(kPostHalf, 0.0f, kPostHalf), D3DXVECTOR3(-2.0f * kPostHalf, 0.0f, 0.0f), kPost);
    AddColWallQuad(walls, D3DXVECTOR3(-kPostHalf, 0.0f, kPostHalf), D3DXVECTOR3(0.0f, 0.0f, -2.0f * kPostHalf), kPost);
    SeqSpec seq;
    // At frame 30 of 120 the arm has made a quarter of its turn, and the cue comes once in each
    // loop's frames.
    seq.events.push_back(SeqEventSpec{kGm0303CueAt, 0, 0});
    std::vector<DatMember> members{{"gm0303.wmb", "wmb", WriteWmb(m).bytes},
                                   {"gm0303.wtb", "wtb", SolidTexture(kGm0303Argb)},
                                   {"gm0303.col", "col", BuildColContainer({BuildColBlock(walls)})},
                                   {"gm0303_000.mot", "mot", PlatformDemoTurn(1, kGm0303Frames, 6.2831853f)},
                                   {"gm0303_000.seq", "seq", WriteSeq(seq)},
                                   {"gm0303.eff", "eff", PlatformDemoEffects(1)}};
    if (Bytes cues = DemoSwishCueTable("gm0303", {0}); !cues.empty())
        members.push_back({"gm0303.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes PlatformRoomPack()
{
    RoomPackSpec spec;
    spec.room = kPlatformRoom;
    spec.obi = BuildObi({PlatformDemoPlaced(kGm0335Id, 1, kGm0335Near), PlatformDemoPlaced(kGm0335Id, 2, kGm0335Far),
                         PlatformDemoPlaced(kGm0303Id, 3, kGm0303At)});
    spec.others = {RoomMember(kPlatformRoom, "rma", BuildRma({RmaRegion{kPlatformRoom, 0, BoxRoomSpan()}})),
                   RoomMember(kPlatformRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kPlatformRoom, "col", PlatformDemoRoomCollision())};
    return BuildRoomPack(spec);
}

std::string PlatformSettingsText()
{
    char text[256];
    // Stage and room are written in hex without a prefix: 0x2a0 gives "2" and "a0". The walk
    // covers 40 frames from frame 30, so it is over long before the command at 300.
    std::snprintf(text, sizeof text,
                  "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD] %d %d 0 0 1\n[DEV_GIMMICK_COMMAND] %d %d\n",
                  (kPlatformRoom >> 8) & 0xf, kPlatformRoom & 0xff, kPlatformWalkFrom, kPlatformWalkFrames,
                  kPlatformCommandAt, kPlatformCommand);
    return text;
}

std::vector<cGameFile> DemoPlatformFiles()
{
    // Kept in a variable because begin and end must come from the same string; two calls would
    // give iterators into two different ones.
    const std::string settings = PlatformSettingsText();
    return {{kPlatformRoomPath, PlatformRoomPack()},
            {kGm0335PackPath, Gm0335Pack()},
            {kGm0303PackPath, Gm0303Pack()},
            {kPlatformSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
