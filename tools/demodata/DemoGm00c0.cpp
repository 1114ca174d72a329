/*
 * Builds the files of a demo room with two breakable boxes and a pillar that drops its upper part.
 * DemoGm00c0Files gathers the room pack, the four object packs and a settings text that taps one
 * button over and over. The pillar is split over two packs, gm0050 with the whole post and its
 * stump and gm0051 with the falling piece, which fit together through the shared height and stump
 * constants. A change to those constants moves meshes, collision and pivot together.
 */
#include "demodata/DemoGm00c0.h"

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
#include "fixtures/wmb/WmbWriter.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace demodata {
namespace {

using namespace fixtures;

Bytes Gm00c0Model()
{
    WmbModel m = BoxFrameModel({WmbBone{}});
    const float at[3] = {0.0f, kGm00c0Top * 0.5f, 0.0f};
    const float half[3] = {kGm00c0Half, kGm00c0Top * 0.5f, kGm00c0Half};
    // The damaged look: lower, a chunk gone.
    const float crackedAt[3] = {0.0f, kGm00c0Top * 0.35f, 0.0f};
    // The cracked box is 0.56 high against the body's 0.8 and a fifth thinner in z. Its centre
    // height equals its half height, so it still stands on the floor.
    const float crackedHalf[3] = {kGm00c0Half, kGm00c0Top * 0.35f, kGm00c0Half * 0.8f};
    m.meshes = {BoxMeshOn(m, "gm00c0_body", 0, at, half), BoxMeshOn(m, "gm00c0_cracked", 0, crackedAt, crackedHalf)};
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

// Four walls round a square of half size h, top high.
Bytes Gm00c0SquareCollision(float h, float top)
{
    // Each wall starts where another ends, so the loop closes and the quads share one winding. The
    // gm00c0 and gm0050 packs both use this square.
    ColBlockSpec spec;
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(2.0f * h, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, 2.0f * h), top);
    AddColWallQuad(spec, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(-2.0f * h, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -2.0f * h), top);
    return BuildColContainer({BuildColBlock(spec)});
}

ObiRecordSpec Gm00c0Placed(int number, const float at[3], int variant)
{
    ObiRecordSpec r;
    r.id = kGm00c0Id;
    r.number = number;
    r.variant = static_cast<std::uint32_t>(variant);
    for (int i = 0; i < 3; ++i)
        r.position[i] = at[i];
    return r;
}

} // namespace

Bytes Gm00c0Pack()
{
    // The collision follows the intact body; the lower cracked mesh has no collision file of its
    // own here.
    return BuildDat({{"gm00c0.wmb", "wmb", Gm00c0Model()},
                     {"gm00c0.wtb", "wtb", SolidTexture(kGm00c0Argb)},
                     {"gm00c0.col", "col", Gm00c0SquareCollision(kGm00c0Half, kGm00c0Top)}});
}

Bytes Gm0050Pack()
{
    WmbModel m = BoxFrameModel({WmbBone{}});
    const float postAt[3] = {0.0f, kGm0050Height * 0.5f, 0.0f};
    const float postHalf[3] = {kGm0050Half, kGm0050Height * 0.5f, kGm0050Half};
    // The stump fills the lowest 1.0 of the 4.0 high post; the piece in Gm0051Pack takes the rest,
    // from 1.0 up.
    const float stumpAt[3] = {0.0f, kGm0050Stump * 0.5f, 0.0f};
    const float stumpHalf[3] = {kGm0050Half, kGm0050Stump * 0.5f, kGm0050Half};
    m.meshes = {BoxMeshOn(m, "gm0050_body", 0, postAt, postHalf), BoxMeshOn(m, "gm0050_stump", 0, stumpAt, stumpHalf)};
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return BuildDat({{"gm0050.wmb", "wmb", WriteWmb(m).bytes},
                     {"gm0050.wtb", "wtb", SolidTexture(kGm0050Argb)},
                     {"gm0050.col", "col", Gm00c0SquareCollision(kGm0050Half, kGm0050Height)}});
}

Bytes Gm0051Pack()
{
    // 0 the root, 1 the pivot on the stump's top the piece turns about.
    WmbBone root, pivot;
    pivot.id = 1;
    pivot.parent = 0;
    pivot.absolute[1] = pivot.relative[1] = kGm0050Stump;
    WmbModel m = BoxFrameModel({root, pivot});
    // Positions are in the model's space, not the pivot's: the centre is 1 + 3 * 0.5 = 2.5 and the
    // half height 1.5, so the piece spans 1 to 4 with its foot at the pivot.
    const float pieceAt[3] = {0.0f, kGm0050Stump + (kGm0050Height - kGm0050Stump) * 0.5f, 0.0f};
    const float pieceHalf[3] = {kGm0050Half, (kGm0050Height - kGm0050Stump) * 0.5f, kGm0050Half};
    m.meshes = {BoxMeshOn(m, "gm0051_piece", 1, pieceAt, pieceHalf)};
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    Ef2Spec bank;
    bank.effects1.push_back(Ef2Effect{0, {Ef2Entry{}}});
    std::vector<DatMember> members{{"gm0051.wmb", "wmb", WriteWmb(m).bytes},
                                   {"gm0051.wtb", "wtb", SolidTexture(kGm0050Argb)},
                                   {"gm0051.eff", "eff", BuildEf2(bank)}};
    // The falls: about x forward (000) and back (002), about z (001, 003).
    // A rotation is read as a whole group, channels 3, 4 and 5 in turn.
    struct Fall {
        int channel;
        float to;
    };
    // The index is the number in the motion's file name. 1.45 radians is about 83 degrees, a
    // little short of lying flat.
    const Fall falls[4] = {{3, 1.45f}, {5, -1.45f}, {3, -1.45f}, {5, 1.45f}};
    for (int n = 0; n < 4; ++n) {
        std::vector<float> turn(kGm0051FallFrames);
        // Squaring the frame makes the turn gather speed as a fall does: frame 15 has 225 / 841 of
        // the angle, about 0.39 of 1.45, and the last frame, 29, has the whole.
        for (int f = 0; f < kGm0051FallFrames; ++f)
            turn[static_cast<std::size_t>(f)] =
                falls[n].to * static_cast<float>(f * f) / static_cast<float>((kGm0051FallFrames - 1) * (kGm0051FallFrames - 1));
        MotSpec mot;
        mot.frameCount = kGm0051FallFrames;
        // The two channels that don't turn still get full-length curves of zeros, to complete the
        // group.
        for (int channel = 3; channel <= 5; ++channel)
            mot.curves.push_back(MotFloatCurve(1, channel, channel == falls[n].channel
                                                               ? turn
                                                               : std::vector<float>(turn.size(), 0.0f)));
        char name[24];
        std::snprintf(name, sizeof name, "gm0051_%03d.mot", n);
        members.push_back({name, "mot", WriteMot(mot)});
    }
    return BuildDat(members);
}

Bytes Gm7001Pack()
{
    // Both members below are named after gm00c0, not after the pack that carries them.
    Ef2Spec bank;
    bank.effects1.push_back(Ef2Effect{0, {Ef2Entry{}}});
    std::vector<DatMember> members{{"gm00c0.eff", "eff", BuildEf2(bank)}};
    // An empty cue table is left out, so the pack can come without an sdx member.
    if (Bytes cues = DemoSwishCueTable("gm00c0", {std::begin(kGm00c0Cues), std::end(kGm00c0Cues)}); !cues.empty())
        members.push_back({"gm00c0.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

Bytes Gm00c0RoomPack()
{
    RoomPackSpec spec;
    spec.room = kGm00c0Room;
    ObiRecordSpec pillar;
    pillar.id = kGm0050Id;
    pillar.number = 3;
    for (int i = 0; i < 3; ++i)
        pillar.position[i] = kGm0050At[i];
    // The objects are numbered 1 to 3 within the room. The second box differs from the first in
    // place, number and variant.
    spec.obi = BuildObi({Gm00c0Placed(1, kGm00c0Ahead, 0), Gm00c0Placed(2, kGm00c0Side, 2), pillar});
    spec.others = {RoomMember(kGm00c0Room, "rma", BuildRma({RmaRegion{kGm00c0Room, 0, BoxRoomSpan()}})),
                   RoomMember(kGm00c0Room, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kGm00c0Room, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string Gm00c0SettingsText()
{
    char text[1400];
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD]", (kGm00c0Room >> 8) & 0xf,
                          kGm00c0Room & 0xff);
    // Stops once n reaches the buffer's size, since the space left is an unsigned difference. Taps
    // last 4 frames and start 24 apart, from frame 40 to 736, so the button is up for 20 frames
    // between two strikes.
    for (int k = 0; k < kGm00c0Taps && n > 0 && static_cast<std::size_t>(n) < sizeof text; ++k)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%s %d %d %x 0 0", k == 0 ? "" : ",",
                           kGm00c0FirstTap + k * kGm00c0TapStride, kGm00c0TapFrames, kGm00c0HandBit);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof text)
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
    return text;
}

std::vector<cGameFile> DemoGm00c0Files()
{
    const std::string settings = Gm00c0SettingsText();
    return {{kGm00c0RoomPath, Gm00c0RoomPack()},
            {kGm00c0PackPath, Gm00c0Pack()},
            {kGm7001PackPath, Gm7001Pack()},
            {kGm0050PackPath, Gm0050Pack()},
            {kGm0051PackPath, Gm0051Pack()},
            {kGm00c0SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
