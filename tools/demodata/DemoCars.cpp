/*
 * Builds the files of the car demo: a room with one car in it, the car's own pack, its companion
 * pack and the settings text that taps the hand button. The car's damage stages are three boxes in
 * one model, told apart by mesh name, and its rocking under a hit comes from two short motions
 * kept in the companion pack. DemoCarFiles collects all of it under the paths the demo uses.
 */
#include "demodata/DemoCars.h"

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

// The heights and names run in parallel: intact 1.4, dented 1.1, wrecked 0.6. Each box is centred
// at half its height, so all three stand on the ground in the same place.
Bytes CarModel()
{
    WmbModel m = BoxFrameModel({WmbBone{}});
    const float heights[3] = {kCarHeight, kCarDentedHeight, kCarWreckedHeight};
    const char* names[3] = {"bm0022_B00_body", "bm0022_A00_body", "bm0022_A01_body"};
    m.meshes.clear();
    for (int n = 0; n < 3; ++n) {
        const float at[3] = {0.0f, heights[n] * 0.5f, 0.0f};
        const float half[3] = {kCarHalfX, heights[n] * 0.5f, kCarHalfZ};
        m.meshes.push_back(BoxMeshOn(m, names[n], 0, at, half));
    }
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

Bytes CarCollision()
{
    // One set of walls, as high as the intact body, goes round the car corner to corner.
    const float x = kCarHalfX, z = kCarHalfZ, top = kCarHeight;
    ColBlockSpec spec;
    AddColWallQuad(spec, D3DXVECTOR3(-x, 0.0f, -z), D3DXVECTOR3(2.0f * x, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(x, 0.0f, -z), D3DXVECTOR3(0.0f, 0.0f, 2.0f * z), top);
    AddColWallQuad(spec, D3DXVECTOR3(x, 0.0f, z), D3DXVECTOR3(-2.0f * x, 0.0f, 0.0f), top);
    AddColWallQuad(spec, D3DXVECTOR3(-x, 0.0f, z), D3DXVECTOR3(0.0f, 0.0f, -2.0f * z), top);
    return BuildColContainer({BuildColBlock(spec)});
}

// Each key gets an effect with one default entry; a key given twice would be added twice.
Bytes Effects(std::initializer_list<std::uint32_t> keys)
{
    Ef2Spec bank;
    for (std::uint32_t key : keys)
        bank.effects1.push_back(Ef2Effect{key, {Ef2Entry{}}});
    return BuildEf2(bank);
}

// A short rock of bone 0 about x (channel 3), there and back.
Bytes RockMotion(float amount)
{
    // Half a sine wave over 12 frames. Dividing by 11 makes both the first and the last frame
    // zero, so the car ends as it began; an amount of 0.08 peaks at about 0.079 on frames 5 and 6.
    std::vector<float> turn(kCarRockFrames);
    for (int f = 0; f < kCarRockFrames; ++f)
        turn[static_cast<std::size_t>(f)] =
            amount * std::sin(3.14159265f * static_cast<float>(f) / static_cast<float>(kCarRockFrames - 1));
    MotSpec mot;
    mot.frameCount = kCarRockFrames;
    mot.curves.push_back(MotFloatCurve(0, 3, turn));
    return WriteMot(mot);
}

} // namespace

Bytes Bm0022Pack()
{
    std::vector<DatMember> members{{"bm0022.wmb", "wmb", CarModel()},
                                   {"bm0022.wtb", "wtb", SolidTexture(kCarArgb)},
                                   {"bm0022.col", "col", CarCollision()},
                                   {"bm0022.eff", "eff", Effects({0, 1, 20, 21})}};
    // The cue member is added only when there is a table to put in it.
    if (Bytes cues = DemoSwishCueTable("bm0022", {std::begin(kCarCues), std::end(kCarCues)}); !cues.empty())
        members.push_back({"bm0022.sdx", "sdx", std::move(cues)});
    return BuildDat(members);
}

// The two motions differ only in sign, so they rock the car opposite ways.
Bytes Gm7000Pack()
{
    return BuildDat({{"gm7000.eff", "eff", Effects({0})},
                     {"gm0022_010.mot", "mot", RockMotion(0.08f)},
                     {"gm0022_011.mot", "mot", RockMotion(-0.08f)}});
}

Bytes CarRoomPack()
{
    ObiRecordSpec car;
    car.id = kBm0022Id;
    car.number = 1;
    for (int i = 0; i < 3; ++i)
        car.position[i] = kCarAhead[i];
    car.rotation[1] = kCarYaw;
    RoomPackSpec spec;
    spec.room = kCarRoom;
    spec.obi = BuildObi({car});
    spec.others = {RoomMember(kCarRoom, "rma", BuildRma({RmaRegion{kCarRoom, 0, BoxRoomSpan()}})),
                   RoomMember(kCarRoom, "ctx", BuildCtx({TextureImage()})),
                   RoomMember(kCarRoom, "col", BoxRoomCollision())};
    return BuildRoomPack(spec);
}

std::string CarSettingsText()
{
    // Each piece is formatted in the small buffer and then appended, so only a single piece has to
    // fit in 64 characters, however many taps there are.
    std::string text;
    char line[64];
    std::snprintf(line, sizeof line, "[INIT_STAGE] %x\n[INIT_ROOM] %x\n[DEV_PAD]", (kCarRoom >> 8) & 0xf,
                  kCarRoom & 0xff);
    text += line;
    for (int k = 0; k < kCarTaps; ++k) {
        // Taps start every 20 frames, from 40 to 40 + 63 * 20 = 1300, and hold for 4, which leaves
        // 16 frames released between them.
        std::snprintf(line, sizeof line, "%s %d %d %x 0 0", k == 0 ? "" : ",", kCarFirstTap + k * kCarTapStride,
                      kCarTapFrames, kCarHandBit);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoCarFiles()
{
    const std::string settings = CarSettingsText();
    return {{kCarRoomPath, CarRoomPack()},
            {kBm0022PackPath, Bm0022Pack()},
            {kGm7000PackPath, Gm7000Pack()},
            {kCarSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
