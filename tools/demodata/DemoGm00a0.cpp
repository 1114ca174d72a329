/*
 * Builds in memory the files of a small demo: a room holding one post with a lever, that object's
 * own pack, and a settings text whose scripted pad works it. DemoGm00a0Files calls the three
 * builders and pairs their bytes with paths. Model, collision and motions share constants and bone
 * numbers, so the walls match the post's mesh and the motions turn the bone the lever hangs on.
 */
#include "demodata/DemoGm00a0.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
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
#include <string>

namespace demodata {
namespace {

using namespace fixtures;

Bytes Gm00a0Model()
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    // 0 the root, 1 the lever's hinge on the post's top.
    WmbBone root, hinge;
    // Id 1 is also the hinge's place in m.bones; the lever's mesh and LeverMotion name the bone by
    // the same 1.
    hinge.id = 1;
    hinge.parent = 0;
    hinge.absolute[1] = hinge.relative[1] = kGm00a0Height;
    m.bones = {root, hinge};
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    // Pads the 24 values above with zeros to ten groups of four, 40 floats.
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    const float postAt[3] = {0.0f, kGm00a0Height * 0.5f, 0.0f};
    const float postHalf[3] = {kGm00a0Half, kGm00a0Height * 0.5f, kGm00a0Half};
    // The centre is one half height, 0.3, above the hinge, so the lever spans 1.1 to 1.7 and turns
    // about its lower end.
    const float leverAt[3] = {0.0f, kGm00a0Height + 0.3f, 0.0f};
    const float leverHalf[3] = {0.05f, 0.3f, 0.05f};
    m.meshes = {BoxMeshOn(m, "gm00a0_post", 0, postAt, postHalf), BoxMeshOn(m, "gm00a0_lever", 1, leverAt, leverHalf)};
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

// The lever's x turn over the motion, from `from` to `to`.
Bytes LeverMotion(float from, float to)
{
    std::vector<float> turn(kGm00a0MotionFrames);
    // Dividing by frames - 1 makes the last frame land on `to`: from 0 to 0.3 over 40 frames,
    // frame 13 gives 0.3 * 13 / 39 = 0.1.
    for (int f = 0; f < kGm00a0MotionFrames; ++f)
        turn[static_cast<std::size_t>(f)] =
            from + (to - from) * static_cast<float>(f) / static_cast<float>(kGm00a0MotionFrames - 1);
    MotSpec mot;
    mot.frameCount = kGm00a0MotionFrames;
    mot.curves.push_back(MotFloatCurve(1, 3, turn));
    return WriteMot(mot);
}

} // namespace

Bytes Gm00a0Pack()
{
    const float h = kGm00a0Half;
    ColBlockSpec col;
    // The edges run head to tail round the post and back to (-h, -h), which winds the four walls
    // alike.
    AddColWallQuad(col, D3DXVECTOR3(-h, 0.0f, -h), D3DXVECTOR3(2.0f * h, 0.0f, 0.0f), kGm00a0Height);
    AddColWallQuad(col, D3DXVECTOR3(h, 0.0f, -h), D3DXVECTOR3(0.0f, 0.0f, 2.0f * h), kGm00a0Height);
    AddColWallQuad(col, D3DXVECTOR3(h, 0.0f, h), D3DXVECTOR3(-2.0f * h, 0.0f, 0.0f), kGm00a0Height);
    AddColWallQuad(col, D3DXVECTOR3(-h, 0.0f, h), D3DXVECTOR3(0.0f, 0.0f, -2.0f * h), kGm00a0Height);
    Ef2Spec bank;
    for (std::uint32_t key = 0; key <= 1; ++key)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    // Taken in number order the motions join up: 060 ends at 0.3 where 061 starts, 061 at -0.6
    // where 062 starts, and 062 returns to the idle's 0.
    return BuildDat({{"gm00a0.wmb", "wmb", Gm00a0Model()},
                     {"gm00a0.wtb", "wtb", SolidTexture(kGm00a0Argb)},
                     {"gm00a0.col", "col", BuildColContainer({BuildColBlock(col)})},
                     {"gm00a0.eff", "eff", BuildEf2(bank)},
                     {"gm00a0_000.mot", "mot", LeverMotion(0.0f, 0.0f)},
                     {"gm00a0_060.mot", "mot", LeverMotion(0.0f, 0.3f)},
                     {"gm00a0_061.mot", "mot", LeverMotion(0.3f, -0.6f)},
                     {"gm00a0_062.mot", "mot", LeverMotion(-0.6f, 0.0f)}});
}

Bytes Gm00a0RoomPack()
{
    ObiRecordSpec lever;
    lever.id = kGm00a0Id;
    lever.number = 1;
    for (int i = 0; i < 3; ++i)
        lever.position[i] = kGm00a0Ahead[i];
    lever.rotation[1] = kGm00a0Yaw;
    RoomPackSpec spec;
    spec.room = kGm00a0Room;
    spec.obi = BuildObi({lever});
    spec.others = {RoomMember(kGm00a0Room, "rma", BuildRma({RmaRegion{kGm00a0Room, 0, BoxRoomSpan()}})),
                   RoomMember(kGm00a0Room, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kGm00a0Room, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string Gm00a0SettingsText()
{
    char text[512];
    // Stage and room are cut from one number and written in hex: 0x270 gives 2 and 70.
    int n = std::snprintf(text, sizeof text, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD]", (kGm00a0Room >> 8) & 0xf,
                          kGm00a0Room & 0xff);
    // snprintf returns the length it wanted, which can pass the buffer's end, so n is checked
    // before the unsigned subtraction could wrap. The presses start at frames 40, 70 and on to
    // 190.
    for (int k = 0; k < kGm00a0Presses && n > 0 && static_cast<std::size_t>(n) < sizeof text; ++k)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%s %d %d %x 0 0", k == 0 ? "" : ",",
                           kGm00a0FirstPress + k * kGm00a0PressStride, kGm00a0PressFrames, kGm00a0PromptBit);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof text)
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\n");
    return text;
}

std::vector<cGameFile> DemoGm00a0Files()
{
    const std::string settings = Gm00a0SettingsText();
    return {{kGm00a0RoomPath, Gm00a0RoomPack()},
            {kGm00a0PackPath, Gm00a0Pack()},
            {kGm00a0SettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
